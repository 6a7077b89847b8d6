#pragma once
// A new database as the installer leaves it (the legal scales, ISR "525.5",
// thresholds "210.2|557.03"), opened as BD(), with a scripted Ui.

#include "core/bd/bazanoua.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace kestrova::test {

inline Currency C(const char* text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

struct BazaReferinta : ::testing::Test {
    TempFolder dir;
    std::unique_ptr<ScopedBD> deschisa;
    std::unique_ptr<ScopedUi> sui;

    void SetUp() override
    {
        ResetGlobals();
        InitLuni();
        setariInMemorie().CaleBD = dir.path();
        lunaActivaInMemorie().Luna = 3;
        lunaActivaInMemorie().An = 2015;
        deschisa = std::make_unique<ScopedBD>(CreeazaBazaNoua(dir.path(), dataDir()));
        sui = std::make_unique<ScopedUi>();
    }
    void TearDown() override
    {
        sui.reset();
        deschisa.reset();
        ResetGlobals();
    }
    ScriptedUi& ecran() { return **sui; }

    static QString isr()
    {
        return BD().scalar("SELECT Continut FROM DateGen WHERE Denumire = 'ISR'").toString();
    }
};

} // namespace kestrova::test
