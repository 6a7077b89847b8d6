#pragma once
// A register for the payment list: the town hall row, the working month and
// helpers that give an application its law 416 mark, date and amount.

#include "core/globals.h"
#include "payments/listaplata.h"
#include "platform/grid/sheet.h"
#include "support/registru.h"

#include <QStringList>

namespace kestrova::test {

class FixturaPlata : public Registru {
protected:
    void SetUp() override
    {
        Registru::SetUp();
        // A village office: its word before the street.
        setariInMemorie().StrSat = QStringLiteral("sat");
        setariInMemorie().FontSize[0] = 10;
        setariInMemorie().HeightRowBorderou = 36;
        lunaActivaInMemorie().Luna = 3;
        lunaActivaInMemorie().An = 2024;
        BD().exec(QStringLiteral("DELETE FROM DatePrimarie"));
        BD().exec(QStringLiteral("INSERT INTO DatePrimarie (Denumire, Localitate, Judet, AsSocial, CodFiscal) "
                                 "VALUES ('Primaria Floresti', 'Floresti', 'Cluj', 'Maria Ionescu', '4305')"));
        o.stare = 0;
        o.textStare = QStringLiteral("Toate cererile");
        o.tip = 0;
        o.luna = 3;
        o.an = 2024;
    }

    plati::OptiuniListaPlata o;

    static void seteaza(qint64 cerere, const char* coloana, const Param& valoare)
    {
        BD().exec(QStringLiteral("UPDATE Cereri SET %1 = ? WHERE CerereID = ?").arg(QLatin1String(coloana)),
                  {valoare, cerere});
    }

    // The record rows of a grid list: from row 9 to the footer's four rows
    // (three in a workbook).
    static QList<QStringList> inregistrari(const grid::Sheet& f, rapoarte::Mediu mediu = rapoarte::Mediu::Grila)
    {
        const int subsol = mediu == rapoarte::Mediu::Grila ? 4 : 3;
        QList<QStringList> rez;
        for (int r = 9; r < f.Rows() - subsol; ++r) {
            QStringList rand;
            for (int c = 1; c < f.Cols(); ++c)
                rand << f.text(r, c);
            rez << rand;
        }
        return rez;
    }
};

} // namespace kestrova::test
