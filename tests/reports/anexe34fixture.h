#pragma once
// A register for the decision annexes, working month March 2024: one
// application in each of the states 2, 3, 4, 6, 7 and 8 in March, one of
// March 2023 and one of February 2024 that no annex lists, decisions of
// several dates (two on one date, one without number or date), streets with
// an apostrophe, a "%", one name in two villages and one missing from the
// street list.

#include "core/globals.h"
#include "listefixture.h"
#include "reports/anexe34.h"

#include <optional>

namespace kestrova::test {

class Anexe34Fixture : public ListeFixture {
protected:
    void SetUp() override
    {
        ListeFixture::SetUp();
        // The layout start-up chooses; the older layout's tests clear it.
        setariInMemorie().FormatAnexaNou = true;
        BD().exec(QStringLiteral("UPDATE DatePrimarie SET Str = 'Unirii', Nr = '1', CodPostal = '407280',"
                                 " OfPostal = 'Floresti', CNPAsSocial = '2700101123456'"));
        // Streets: a "%" and an apostrophe are plain characters; "Lunga" is
        // in two villages (the first by key counts), "AxxB" would match the
        // pattern "A%B".
        strada(1, "AxxB", "GRESIT", "999999");
        strada(2, "A%B", "OP2", "400002");
        strada(3, "Dr. O'Neil", "OP1", "400001");
        strada(4, "Lunga", "OPL1", "111111", 1);
        strada(5, "Lunga", "OPL2", "222222", 2);

        aplicatie({1, 2, QDate(2024, 3, 5), 1, "Popescu", "Ion", "1800101123456", "Floresti", "Dr. O'Neil", "2",
                   "B1", "A", "3", "12", 2, 125.5, 101, 300});
        aplicatie({2, 6, QDate(2024, 3, 20), 2, "Albu", "Ana", "2850202123456", "Floresti", "a%b", "10", {}, {}, {},
                   {}, 1, 80, 102, 200});
        aplicatie({3, 3, QDate(2024, 3, 10), 1, "Marin", "Dan", "1900303123456", "Sat Nou", "Lunga", "9", {}, {},
                   {}, {}, 1, 60, 103, 90});
        aplicatie({4, 4, QDate(2024, 3, 12), 3, "Dobre", "Ion", "1750404123456", "Floresti", "Necunoscuta", "12A",
                   {}, {}, {}, {}, 3, 0, 104, 150});
        aplicatie({5, 7, QDate(2024, 3, 15), 1, "Enache", "Vlad", "1770505123456", "Floresti", "LUNGA", "", {}, {},
                   {}, {}, 2, 70, 105, 250});
        aplicatie({6, 8, QDate(2024, 3, 25), 2, "Florea", "Gina", "2880606123456", "Floresti", {}, {}, {}, {}, {},
                   {}, {}, {}, 106, 180});
        // The same month of another year, and another month.
        aplicatie({7, 2, QDate(2023, 3, 5), 1, "Vechi", "An", "1600101123456", "Floresti", "Lunga", "1", {}, {}, {},
                   {}, 1, 10, 107, 100});
        aplicatie({8, 7, QDate(2024, 2, 5), 1, "Alta", "Luna", "1600202123456", "Floresti", "Lunga", "1", {}, {},
                   {}, {}, 1, 10, 108, 100});

        // 1: decisions of 10 January and 15 March: the March one counts.
        decizie(10, 1, 12, QDate(2024, 3, 15), 0, 300);
        decizie(11, 1, 11, QDate(2024, 1, 10), 0, 280);
        // 2: none. 3: one without number or date.
        decizie(30, 3, std::nullopt, QDate(), 100, 90);
        // 4: a termination whose old amount is 0.
        decizie(40, 4, 40, QDate(2024, 3, 12), 0, 150);
        // 5: two on one date (the higher key counts) and one undated.
        decizie(51, 5, 51, QDate(2024, 3, 1), 200.25, 250);
        decizie(50, 5, 50, QDate(2024, 3, 1), 100, 110);
        decizie(52, 5, 52, QDate(), 1, 2);
        // 6: its old amount Null.
        decizie(60, 6, 60, QDate(2024, 2, 20), std::nullopt, 180);
    }

    void TearDown() override
    {
        setariInMemorie().FormatAnexaNou = false;
        ListeFixture::TearDown();
    }

    struct Aplicatie {
        qint64 id;
        int stare;
        QDate dataStare;
        int tipCerere;
        QString nume, prenume, cnp, localitate, strada, nr, bloc, sc, etaj, ap;
        std::optional<int> copii;
        std::optional<double> venit;
        qint64 nrCerere;
        std::optional<double> cuantum;
    };

    static Param opt(const QString& s) { return s.isNull() ? Param() : Param(s); }

    static void strada(qint64 id, const QString& nume, const QString& of, const QString& cod, int localitate = 1)
    {
        BD().exec(QStringLiteral("INSERT INTO Strazi (StradaID, Denumire, LocalitateID, OfPostal, CodPostal)"
                                 " VALUES (?, ?, ?, ?, ?)"),
                  {id, nume, localitate, of, cod});
    }
    static void aplicatie(const Aplicatie& a)
    {
        BD().exec(QStringLiteral("INSERT INTO Familii (FamilieID, Localitate, Strada, Nr, Bloc, Sc, Etaj, Ap)"
                                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {a.id, opt(a.localitate), opt(a.strada), opt(a.nr), opt(a.bloc), opt(a.sc), opt(a.etaj),
                   opt(a.ap)});
        persoana(a.id, a.nume, a.prenume, a.cnp);
        Cerere c;
        c.id = a.id;
        c.nr = a.nrCerere;
        c.stare = a.stare;
        c.tip = a.tipCerere;
        c.data = a.dataStare;
        c.cuantum = a.cuantum;
        c.copii = a.copii;
        cerere(c);
        BD().exec(QStringLiteral("UPDATE Cereri SET DataStare = ?, VenitPeMembru = ? WHERE CerereID = ?"),
                  {a.dataStare, a.venit ? Param(*a.venit) : Param(), a.id});
    }
    static void decizie(qint64 id, qint64 cerere, std::optional<qint64> nr, const QDate& data,
                        std::optional<double> vechi, double cuantum)
    {
        BD().exec(QStringLiteral("INSERT INTO Dispozitii (DispozitieID, CerereID, NrDisp, DataDisp, CuantumVechi,"
                                 " Cuantum) VALUES (?, ?, ?, ?, ?, ?)"),
                  {id, cerere, nr ? Param(*nr) : Param(), data, vechi ? Param(*vechi) : Param(), cuantum});
    }

    grid::Sheet anexa(int cod, rapoarte::Mediu mediu = rapoarte::Mediu::Grila)
    {
        grid::Sheet f;
        EXPECT_TRUE(rapoarte::Anexa34(BD(), f, mediu, o, cod));
        return f;
    }
    // The data rows from row 21, without the closing empty row.
    static QList<QStringList> randuri(const grid::Sheet& f)
    {
        QList<QStringList> rez;
        for (int r = 21; r < f.Rows() - 1; ++r) {
            QStringList rand;
            for (int c = 1; c <= 24; ++c)
                rand << f.text(r, c);
            rez << rand;
        }
        return rez;
    }
};

} // namespace kestrova::test
