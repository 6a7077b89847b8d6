#pragma once
// A register for the list reports: the town hall row, the working month and
// helpers that build a list into a sheet and read its record rows back.

#include "core/globals.h"
#include "platform/grid/sheet.h"
#include "reports/raport.h"
#include "support/registru.h"

#include <QStringList>

namespace kestrova::test {

class ListeFixture : public Registru {
protected:
    void SetUp() override
    {
        Registru::SetUp();
        setariInMemorie().StrSat = QStringLiteral("str.");
        BD().exec(QStringLiteral("DELETE FROM DatePrimarie"));
        BD().exec(QStringLiteral("INSERT INTO DatePrimarie (Denumire, Localitate, Judet, AsSocial, CodFiscal) "
                                 "VALUES ('Primaria', 'Floresti', 'Cluj', 'Maria Ionescu', 'RO123')"));
        o.luna = 3;
        o.an = 2024;
    }

    rapoarte::OptiuniRaport o;

    static void nrDosar(qint64 familie, qint64 nr)
    {
        BD().exec(QStringLiteral("UPDATE Familii SET NrDosar = ? WHERE FamilieID = ?"), {nr, familie});
    }
    static void membru(qint64 cerere, qint64 membru, int rudenie, const QDate& data18 = {})
    {
        BD().exec(QStringLiteral("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, Data18Ani) VALUES (?, ?, ?, ?)"),
                  {cerere, membru, rudenie, data18});
    }

    // The list of the type built into a fresh sheet; false when cancelled.
    bool construieste(int tip, grid::Sheet& foaie, rapoarte::Mediu mediu = rapoarte::Mediu::Grila)
    {
        const rapoarte::Constructor c = rapoarte::ConstructorPentru(tip);
        EXPECT_TRUE(bool(c)) << tip;
        return c(BD(), foaie, mediu, o);
    }
    grid::Sheet lista(int tip, rapoarte::Mediu mediu = rapoarte::Mediu::Grila)
    {
        grid::Sheet foaie;
        EXPECT_TRUE(construieste(tip, foaie, mediu));
        return foaie;
    }
    // The sheet rows of the records: from row 9 to the footer (four rows in
    // the grid, three in a workbook).
    static int randuriSubsol(rapoarte::Mediu mediu) { return mediu == rapoarte::Mediu::Grila ? 4 : 3; }
    static QList<QStringList> inregistrari(const grid::Sheet& f, rapoarte::Mediu mediu = rapoarte::Mediu::Grila)
    {
        QList<QStringList> rez;
        for (int r = 9; r < f.Rows() - randuriSubsol(mediu); ++r) {
            QStringList rand;
            for (int c = 1; c < f.Cols(); ++c)
                rand << f.text(r, c);
            rez << rand;
        }
        return rez;
    }
    // One column of the records.
    static QStringList coloana(const grid::Sheet& f, int c, rapoarte::Mediu mediu = rapoarte::Mediu::Grila)
    {
        QStringList rez;
        for (const QStringList& r : inregistrari(f, mediu))
            rez << r.value(c - 1);
        return rez;
    }
};

} // namespace kestrova::test
