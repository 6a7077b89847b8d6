#pragma once
// The register the editors' keyboard tests open their windows on: the
// application 7 of Pop Ana in March 2015, an empty working set with one
// member, and the member editor an act window writes into.

#include "core/lunaactiva.h"
#include "household/frmaddmembru.h"
#include "household/workingset.h"
#include "support/registru.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

#include <memory>

namespace kestrova::test {

class FixturaEditoare : public Registru {
protected:
    SetLucruCerere set;
    std::unique_ptr<frmAddMembru> membruPentruAct; // the editor the act window writes into

    void SetUp() override
    {
        Registru::SetUp();
        lunaActivaInMemorie().Luna = 3;
        lunaActivaInMemorie().An = 2015;
        SetLucru().Goleste();
        dosar(7, QStringLiteral("Pop"), QStringLiteral("Ana"), QStringLiteral("2850315091234"));
        set.MembriCerere.resize(1);
    }
    void TearDown() override
    {
        membruPentruAct.reset();
        SetLucru().Goleste();
        Registru::TearDown();
    }

    static void arata(QDialog& d)
    {
        d.show();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    }
};

} // namespace kestrova::test
