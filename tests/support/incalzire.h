#pragma once
// The heating-aid fixture: a temporary program folder with a new system
// database opened as BD() (its DatePrimarie left empty) and "Incalzire.db"
// beside it, made by the program's own schema code and opened as inc, and
// helpers that add sessions, scales, persons, applications, gas contracts,
// second periods and centralizers.
//
// Standard() loads one small data set that covers the cases the heating
// statements tell apart. The active month is January (LunaSetata 1) of
// session 2 (AnActiv 2007, Activ); session 1 (AnActiv 2006) is the one
// before. Keys by range:
//   wood (TipID 1), session 2, January, unless said:
//     101 new, Cuantum 54, NrLuni 5, CentralizatorID 0
//     102 new, Cuantum 50, NrLuni 4, CentralizatorID Null
//     103 new, Cuantum 45, archived in centralizer 5
//     104 modification, Diferenta +4, Cuantum 40
//     105 modification, Diferenta -4, Cuantum 36, CentralizatorID Null
//     106 modification, Diferenta 0, Cuantum 32
//     107 new, Cuantum 0
//     108 modification, Diferenta +5, Cuantum Null, NrLuni Null
//     109 new, December, Cuantum 54
//     110 new, session 1, Cuantum 54
//     111 new, December, archived in centralizer 5
//   individual gas (TipID 2, TipAbonatGaz False), session 2, January:
//     201 new, Cuantum 262, code "GZ1001", NumeAbonat ""
//     202 new, Cuantum 190, code "GZ1002", NumeAbonat Null, CentralizatorID Null
//     203 modification, Diferenta +30, Cuantum 150, NumeAbonat "Vasile Ana"
//     204 modification, Diferenta 0, Cuantum 120
//     205 modification (cessation), Diferenta -90, Cuantum 0
//     206 new, Cuantum 90, archived in centralizer 6
//     207 new, December, Cuantum 262
//     208 new, session 1, Cuantum 262
//   collective gas (TipAbonatGaz True), session 2, January:
//     301 new, Cuantum 90, code "A%1"
//     302 modification, Diferenta -10, Cuantum 70, code "A%1", CentralizatorID Null
//     303 new, Cuantum 45, code "AB1" (what LIKE 'A%1' would also take)
//     304 new, Cuantum 25, code "O'N", NumeAbonat Null
//     305 new, Cuantum 90, code "A%1", archived in centralizer 7
//     306 modification (cessation), Diferenta -25, Cuantum 0, code "O'N"
//   centralizers 5 (wood), 6 (individual gas), 7 (collective gas).
//   scale: 9 rows per kind for sessions 1 and 2, min -1 first; the wood
//   rows' Cuantum2 Null, the gas lowest row's Cuantum2 282.
// The applicant of application N is person N, with CNP "2" + N padded to
// 13 digits ("0" first for the wood ones: "0700101000101").

#include "core/bd/bazanoua.h"
#include "core/globals.h"
#include "heating/bazaincalzire.h"
#include "platform/currency/currency.h"
#include "platform/db/database.h"
#include "support/testsupport.h"

#include <QDate>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace kestrova::test {

struct CerereIncalzire {
    qint64 id = 0;
    int tipID = 1;          // 1 wood, 2 gas
    int tipCerere = 1;      // 1 new, 2 modification
    std::optional<double> cuantum = 50;
    std::optional<int> nrLuni = 5;
    std::optional<double> diferenta = 0;
    std::optional<qint64> centralizator = 0;
    qint64 sesiune = 2;
    QDate dataCurenta = QDate(2008, 1, 15);
    QDate data = QDate(2007, 10, 20);
    int nrMembrii = 2;
    bool lege416 = false;
    bool finalizat = false;
    // Null: the application's id.
    std::optional<qint64> nrCerere;
    // Null text: "D" + id.
    QString nrDispozitie;
    QDate dataDispozitie = QDate(2008, 1, 5);
    QString localitate = QStringLiteral("Valea Mare");
    QString strada = QStringLiteral("Garii");
    QString nr = QStringLiteral("12");
    QString sc;
    QString ap;
    QString sector;
};

struct GazIncalzire {
    QString cod;
    std::optional<QString> numeAbonat = QString();
    std::optional<QString> adresa;
    bool colectiv = false;
};

class FixtureIncalzire : public ::testing::Test {
protected:
    TempFolder dir;
    ScopedUi sui;
    std::unique_ptr<ScopedBD> bd;
    Database inc;

    void SetUp() override
    {
        ResetGlobals();
        InitLuni();
        CaleAplicatie = dir.path();
        setariInMemorie().CaleBD = dir.path();
        lunaActivaInMemorie().Luna = 1;
        bd = std::make_unique<ScopedBD>(CreeazaBazaNoua(dir.path(), dataDir()));
        BD().exec(QStringLiteral("DELETE FROM DatePrimarie"));
        incalzire::DeschideBaza(inc, dir.path());
    }
    void TearDown() override
    {
        inc.close();
        bd.reset();
        ResetGlobals();
    }

    // The town hall's row in BD().
    static void primarie(const QString& judet, const QString& localitate, const QString& primar)
    {
        BD().exec(QStringLiteral("INSERT INTO DatePrimarie (Judet, Localitate, Primar) VALUES (?, ?, ?)"),
                  {judet, localitate, primar});
    }
    void sesiune(qint64 id, std::optional<int> an, bool activ)
    {
        inc.exec(QStringLiteral("INSERT INTO Sesiuni (SesiuneID, AnActiv, Activ) VALUES (?, ?, ?)"), {id, an, activ});
    }
    void persoana(qint64 id, const QString& nume, const QString& prenume, const QString& cnp,
                  const QString& serie = QStringLiteral("VM"), const QString& nr = QStringLiteral("123456"))
    {
        inc.exec(QStringLiteral("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP, Serie, Nr) VALUES (?, ?, ?, ?, ?, ?)"),
                 {id, nume, prenume, cnp, serie, nr});
    }
    // The application and, unless there is one already, its applicant
    // (person id, "Nume<id>", "Prenume<id>").
    void cerere(const CerereIncalzire& c)
    {
        if (!inc.first(QStringLiteral("SELECT 1 FROM Membrii WHERE MembruID = ?"), {c.id}))
            persoana(c.id, QStringLiteral("Nume%1").arg(c.id), QStringLiteral("Prenume%1").arg(c.id),
                     (c.tipID == 1 ? QStringLiteral("0700101") : QStringLiteral("2")) +
                         QString::number(c.id).rightJustified(c.tipID == 1 ? 6 : 12, QLatin1Char('0')));
        const auto bani = [](std::optional<double> v) { return v ? Param(Currency::fromDouble(*v)) : Param(); };
        inc.exec(QStringLiteral("INSERT INTO Cereri (CerereID, MembruID, SesiuneID, TipID, TipCerere, Finalizat, "
                                "Lege416, NrLuni, Cuantum, NrMembrii, Data, DataCurenta, Diferenta, CentralizatorID, "
                                "NrCerere, NrDispozitie, DataDispozitie, Localitate, Strada, Nr, Sc, Ap, Sector) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {c.id, c.id, c.sesiune, c.tipID, c.tipCerere, c.finalizat, c.lege416, c.nrLuni, bani(c.cuantum),
                  c.nrMembrii, c.data, c.dataCurenta, bani(c.diferenta), c.centralizator,
                  c.nrCerere ? *c.nrCerere : c.id,
                  c.nrDispozitie.isNull() ? QStringLiteral("D%1").arg(c.id) : c.nrDispozitie, c.dataDispozitie,
                  c.localitate, c.strada, c.nr, c.sc, c.ap, c.sector});
    }
    void gaz(qint64 cerere, const GazIncalzire& g)
    {
        inc.exec(QStringLiteral("INSERT INTO CereriGaz (CerereID, CodAbonat, NumeAbonat, AdresaAbonat, TipAbonatGaz) "
                                "VALUES (?, ?, ?, ?, ?)"),
                 {cerere, g.cod, g.numeAbonat, g.adresa, g.colectiv});
    }
    void velna(qint64 cerere, std::optional<double> cuantum2, std::optional<int> nrLuni2)
    {
        inc.exec(QStringLiteral("INSERT INTO CereriVelna (CerereID, Cuantum2, NrLuni2) VALUES (?, ?, ?)"),
                 {cerere, cuantum2 ? Param(Currency::fromDouble(*cuantum2)) : Param(), nrLuni2});
    }
    void centralizator(qint64 id, const QString& denumire, int tip, const QDate& data = QDate(2008, 2, 1))
    {
        inc.exec(QStringLiteral("INSERT INTO Centralizatoare (CentralizatorID, Denumire, Data, Tip) VALUES (?, ?, ?, ?)"),
                 {id, denumire, data, tip});
    }
    // A 9-row scale of the kind and session: min -1 first, amounts
    // `cuantum[0]` (the highest) down; Cuantum2 on the first row only.
    void barem(int tip, qint64 sesiune, const std::array<double, 9>& cuantum, std::optional<double> cuantum2)
    {
        static const double limite[9] = {155, 210, 260, 310, 355, 425, 480, 540, 615};
        for (int i = 0; i < 9; ++i)
            inc.exec(QStringLiteral("INSERT INTO Barem (Tip, SesiuneID, \"min\", \"max\", Cuantum, Cuantum2) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     {tip, sesiune, i == 0 ? -1.0 : limite[i - 1] + 0.01, limite[i], Currency::fromDouble(cuantum[i]),
                      i == 0 && cuantum2 ? Param(Currency::fromDouble(*cuantum2)) : Param()});
    }

    // The standard data set described above.
    void Standard()
    {
        Tranzactie tr(inc);
        sesiune(1, 2006, false);
        sesiune(2, 2007, true);
        for (qint64 s : {1, 2}) {
            barem(1, s, {54, 50, 45, 40, 36, 32, 28, 24, 16}, std::nullopt);
            barem(2, s, {262, 190, 150, 120, 90, 70, 45, 25, 10}, 282);
        }
        const QDate decembrie(2007, 12, 10);
        const auto lemn = [&](qint64 id, int tipCerere, std::optional<double> cuantum, std::optional<double> dif,
                              std::optional<qint64> centr, std::optional<int> nrLuni = 5, qint64 ses = 2,
                              QDate dc = QDate(2008, 1, 15)) {
            CerereIncalzire c;
            c.id = id;
            c.tipCerere = tipCerere;
            c.cuantum = cuantum;
            c.diferenta = dif;
            c.centralizator = centr;
            c.nrLuni = nrLuni;
            c.sesiune = ses;
            c.dataCurenta = dc;
            cerere(c);
        };
        lemn(101, 1, 54, 0, 0);
        lemn(102, 1, 50, 0, std::nullopt, 4);
        lemn(103, 1, 45, 0, 5);
        lemn(104, 2, 40, 4, 0);
        lemn(105, 2, 36, -4, std::nullopt);
        lemn(106, 2, 32, 0, 0);
        lemn(107, 1, 0, 0, 0);
        lemn(108, 2, std::nullopt, 5, 0, std::nullopt);
        lemn(109, 1, 54, 0, 0, 5, 2, decembrie);
        lemn(110, 1, 54, 0, 0, 5, 1, QDate(2007, 1, 15));
        lemn(111, 1, 50, 0, 5, 5, 2, decembrie);

        const auto gz = [&](qint64 id, int tipCerere, double cuantum, double dif, std::optional<qint64> centr,
                            GazIncalzire g, qint64 ses = 2, QDate dc = QDate(2008, 1, 15)) {
            CerereIncalzire c;
            c.id = id;
            c.tipID = 2;
            c.tipCerere = tipCerere;
            c.cuantum = cuantum;
            c.diferenta = dif;
            c.centralizator = centr;
            c.sesiune = ses;
            c.dataCurenta = dc;
            cerere(c);
            gaz(id, g);
        };
        const auto ind = [](const char* cod, std::optional<QString> nume = QString()) {
            return GazIncalzire{QString::fromLatin1(cod), nume, std::nullopt, false};
        };
        const auto col = [](const char* cod, std::optional<QString> nume) {
            return GazIncalzire{QString::fromUtf8(cod), nume, QStringLiteral("Str. Garii bl. A1"), true};
        };
        gz(201, 1, 262, 0, 0, ind("GZ1001"));
        gz(202, 1, 190, 0, std::nullopt, ind("GZ1002", std::nullopt));
        gz(203, 2, 150, 30, 0, ind("GZ1003", QStringLiteral("Vasile Ana")));
        gz(204, 2, 120, 0, 0, ind("GZ1004"));
        gz(205, 2, 0, -90, 0, ind("GZ1005"));
        gz(206, 1, 90, 0, 6, ind("GZ1006"));
        gz(207, 1, 262, 0, 0, ind("GZ1007"), 2, decembrie);
        gz(208, 1, 262, 0, 0, ind("GZ1008"), 1, QDate(2007, 1, 15));
        const QString asoc = QStringLiteral("Asociatia de proprietari nr. 1");
        gz(301, 1, 90, 0, 0, col("A%1", asoc));
        gz(302, 2, 70, -10, std::nullopt, col("A%1", asoc));
        gz(303, 1, 45, 0, 0, col("AB1", QStringLiteral("Asociatia AB")));
        gz(304, 1, 25, 0, 0, col("O'N", std::nullopt));
        gz(305, 1, 90, 0, 7, col("A%1", asoc));
        gz(306, 2, 0, -25, 0, col("O'N", std::nullopt));
        centralizator(5, QStringLiteral("Lemne ianuarie"), 1);
        centralizator(6, QStringLiteral("Gaz individual ianuarie"), 2);
        centralizator(7, QStringLiteral("Gaz colectiv ianuarie"), 3);
        tr.commit();
    }
};

} // namespace kestrova::test
