#pragma once
// A new database in a temporary folder, the working set emptied and a
// scripted Ui, for the member editor and its certificate dialogs.

#include "core/bd/bazanoua.h"
#include "core/globals.h"
#include "household/workingset.h"
#include "platform/db/database.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace kestrova::test {

// A CNP that passes the full check: the twelve digits and their control digit.
inline QString CnpValid(const QString& douasprezece)
{
    static const int ponderi[12] = {2, 7, 9, 1, 4, 6, 3, 5, 8, 2, 7, 9};
    int suma = 0;
    for (int i = 0; i < 12; ++i)
        suma += (douasprezece[i].unicode() - u'0') * ponderi[i];
    int control = suma % 11;
    if (control == 10)
        control = 1;
    return douasprezece + QString::number(control);
}

struct BazaMembri : ::testing::Test {
    TempFolder dir;
    std::unique_ptr<ScopedBD> bd;
    std::unique_ptr<ScopedUi> sui;
    SetLucruCerere set;

    void SetUp() override
    {
        ResetGlobals();
        setariInMemorie().CaleBD = dir.path();
        NumeBD = QStringLiteral("Kestrova105.mdb");
        lunaActivaInMemorie().Luna = 3;
        lunaActivaInMemorie().An = 2015;
        for (const char* f : {"venituri.txt", "bife.txt", "acte.txt"})
            ASSERT_TRUE(QFile::copy(QDir(dataDir()).filePath(f), dir.file(f))) << f;
        sui = std::make_unique<ScopedUi>();
        CreeazaBazaNoua(dir.path());
        bd = std::make_unique<ScopedBD>(dir.file("Kestrova105.mdb"));
        set.Goleste();
    }
    void TearDown() override
    {
        bd.reset();
        sui.reset();
        ResetGlobals();
    }
    ScriptedUi& ecran() { return **sui; }

    // A person of Membrii, optionally a member of an application with the number.
    void persoana(qint64 id, const QString& nume, const QString& prenume, const QString& cnp, qint64 nrCerere = 0)
    {
        BD().exec(QStringLiteral("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP, TipAct, SerieBI, NrBI, Eliberat, "
                                 "DataElib, Dizabilitate) VALUES (?, ?, ?, ?, 0, 'XB', '123456', 'SPCLEP Arad', ?, 1)"),
                  {id, nume, prenume, cnp, QDate(2010, 6, 1)});
        if (nrCerere) {
            BD().exec(QStringLiteral("INSERT INTO Cereri (CerereID, NrCerere) VALUES (?, ?)"), {nrCerere + 1000, nrCerere});
            BD().exec(QStringLiteral("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (?, ?, 1)"),
                      {nrCerere + 1000, id});
        }
    }
};

} // namespace kestrova::test
