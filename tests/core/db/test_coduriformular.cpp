// The income list and the coded lists say what the forms print, and an
// older database's stored codes move to that meaning once.

#include "core/bd/bazanoua.h"
#include "core/bd/liste.h"
#include "core/venituriformular.h"
#include "support/registru.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace kestrova {
namespace {

// Reads the file as Latin-1, one character per byte, and cuts it at CR LF. A file that cannot be
// opened gives no lines, so the caller's check of the line count fails instead of the reading.
QStringList LiniiFisier(const QString& cale)
{
    QFile f(cale);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList l = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    // A file that ends with CR LF leaves an empty piece after its last line. Without dropping it,
    // a file of n lines would count as n + 1. One piece at most is dropped, so a blank line before
    // the end still counts.
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

TEST(ListaVenituri, TheShippedFileIsTheFormsIncomeTable)
{
    const QStringList linii = LiniiFisier(QDir(test::dataDir()).filePath(QStringLiteral("venituri.txt")));
    // Fatal on purpose: the loop below indexes linii by code, so a shorter file must end the test
    // here.
    ASSERT_EQ(linii.size(), venituriformular::CoduriLista);
    QSet<QString> vazute;
    for (int cod = 1; cod <= venituriformular::CoduriLista; ++cod) {
        SCOPED_TRACE(cod);
        // Code and line number are the same thing: code 1 is the first line, linii[0].
        EXPECT_EQ(linii[cod - 1], venituriformular::TextLista(cod));
        // Two codes never read alike in the list, even where the form tells
        // them apart by a heading only (the military pensions).
        EXPECT_FALSE(vazute.contains(linii[cod - 1]));
        vazute.insert(linii[cod - 1]);
        EXPECT_FALSE(linii[cod - 1].contains(QLatin1Char('\'')));
    }
    // The form's rows of special rights have no category and no list line.
    for (int cod = venituriformular::CoduriLista + 1; cod <= venituriformular::UltimulCod; ++cod)
        EXPECT_TRUE(venituriformular::RandCod(cod).linii.empty()) << cod;
}

// The tests start from the new database, or turn it into an older one with faVeche(). They store
// codes, run ActualizeazaCoduriFormular() and check single rows, or the whole of stare() where
// nothing may move.
class CoduriFormular : public test::Registru {
protected:
    // The id given to familie() is also the application's id, so the SQL in the tests can name the
    // application of dosar(1) as CerereID = 1.
    static void dosar(qint64 id)
    {
        familie(id);
        test::Cerere c;
        c.id = id;
        cerere(c);
    }
    // A database as the earlier installer and income file left it.
    void faVeche()
    {
        QString eroare;
        const auto vechi = CitesteFisierLista(
            ListaFisier::Venituri, QDir(QStringLiteral(KESTROVA_TEST_DIR)).filePath(QStringLiteral("venituri_vechi.txt")),
            &eroare);
        // Ends faVeche() before the result is dereferenced, with the reader's own reason as the
        // failure text.
        ASSERT_TRUE(vechi) << eroare.toStdString();
        ScrieLista(BD(), ListaFisier::Venituri, *vechi);
        // Types 5 and 21 go whole. Of type 6 only codes 1 to 3 go, so code 4 keeps the new
        // database's row. The CODURI_FORMULAR row goes as well, since it records a change that an
        // older database has not had.
        BD().exec(QStringLiteral("DELETE FROM DateGen WHERE Tip IN (5, 21) OR (Tip = 6 AND DataID < 4) "
                                 "OR Denumire = 'CODURI_FORMULAR'"));
        // The old numbering differs from the form's in three ways: single and married are swapped,
        // as are divorced and widowed; wood and district heating are swapped; and renting has two
        // codes, 3 and 4, where the form has one.
        const struct {
            const char* denumire;
            int tip;
            int cod;
            const char* text;
        } randuri[] = {
            {"STARECIVILA", 21, 1, "NECASATORIT(A)"}, {"STARECIVILA", 21, 2, "CASATORIT(A)"},
            {"STARECIVILA", 21, 3, "DIVORTAT(A)"}, {"STARECIVILA", 21, 4, "VADUV(A)"},
            {"STARECIVILA", 21, 5, "DESPARTIT(A) IN FAPT"}, {"STARECIVILA", 21, 6, "UNIUNE CONSENSUALA"},
            {"INCALZIRE", 6, 1, "LEMNE, CARBUNI, COMBUSTIBILI PETROLIERI"}, {"INCALZIRE", 6, 2, "GAZE NATURALE"},
            {"INCALZIRE", 6, 3, "ENERGIE TERMICA IN SISTEM CENTRALIZAT"},
            {"REGIMJURIDIC", 5, 1, "PROPRIETATE PERSONALA"}, {"REGIMJURIDIC", 5, 2, "PROPRIETATE COMUNA"},
            {"REGIMJURIDIC", 5, 3, "INCHIRIATA DE LA STAT"}, {"REGIMJURIDIC", 5, 4, "INCHIRIATA DE LA PERSOANE FIZICE"},
            {"REGIMJURIDIC", 5, 5, "IN COMODAT"}, {"REGIMJURIDIC", 5, 6, "ALTA SITUATIE"},
        };
        // The code is bound twice, as DataID and as Ordine, because the old lists were shown in
        // the order of their codes.
        for (const auto& r : randuri)
            BD().exec(QStringLiteral("INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES (?, ?, ?, ?, ?)"),
                      {r.denumire, r.tip, r.cod, r.text, r.cod});
    }
    // A code without a row gives a null QString, which is how a test sees that a code has left its
    // list.
    static QString text(int tip, int cod)
    {
        const auto r = BD().first(QStringLiteral("SELECT Continut FROM DateGen WHERE Tip = ? AND DataID = ?"), {tip, cod});
        return r ? r->text(QStringLiteral("Continut")) : QString();
    }
    // Every stored code this change touches, as one text to compare runs by.
    static QString stare()
    {
        QStringList s;
        // Each query has its own ORDER BY, so equal data gives equal text whatever order the rows
        // were written in. Tip > 0 must leave out the CODURI_FORMULAR row: the tests compare a
        // state without that row to one where the run has put it back.
        for (const char* sql :
             {"SELECT CerereID, CodVenit, Valoare FROM Venituri ORDER BY CerereID, CodVenit",
              "SELECT CodVenit, Denumire FROM ListaVenituri ORDER BY CodVenit",
              "SELECT Tip, DataID, Continut, Ordine FROM DateGen WHERE Tip > 0 ORDER BY Tip, DataID",
              "SELECT MembruID, StCivila, TipIncalzTrecut FROM CereriMembrii ORDER BY MembruID",
              "SELECT CerereID, TipIncalzire, RegimJuridLoc FROM Cereri ORDER BY CerereID",
              "SELECT AnchetaID, RegimJuridic FROM Anchete ORDER BY AnchetaID"})
            for (const Row& r : BD().query(QString::fromLatin1(sql))) {
                QStringList v;
                for (int i = 0; i < r.size(); ++i)
                    v << r.value(i).toString();
                s << v.join(u'|');
            }
        return s.join(u'\n');
    }
};

// No faVeche() here: the database is checked as it was created, first its texts, then its display
// order, then that a run leaves its codes alone.
TEST_F(CoduriFormular, NewDatabaseListsMeanWhatTheFormsPrintAndAreNotMovedAgain)
{
    for (int cod = 1; cod <= venituriformular::CoduriLista; ++cod)
        EXPECT_EQ(BD().one(QStringLiteral("SELECT Denumire FROM ListaVenituri WHERE CodVenit = ?"), {cod})
                      .text(QStringLiteral("Denumire")),
                  venituriformular::TextLista(cod))
            << cod;
    const struct {
        int tip;
        int cod;
        const char* text;
    } coduri[] = {
        {21, 1, "CASATORIT(A)"}, {21, 2, "NECASATORIT(A)"}, {21, 3, "VADUV(A)"}, {21, 4, "DIVORTAT(A)"},
        {21, 5, "DESPARTIT(A) IN FAPT"}, {21, 6, "UNIUNE CONSENSUALA"},
        {6, 1, "ENERGIE TERMICA IN SISTEM CENTRALIZAT"}, {6, 2, "GAZE NATURALE"},
        {6, 3, "LEMNE, CARBUNI, COMBUSTIBILI PETROLIERI"}, {6, 4, "EN. ELECTRICA"},
        {5, 1, "PROPRIETATE PERSONALA"}, {5, 2, "IN INCHIRIERE (PUBLIC/PRIVAT)"},
    };
    for (const auto& c : coduri)
        EXPECT_EQ(text(c.tip, c.cod), QString::fromLatin1(c.text)) << c.tip << "/" << c.cod;
    // On screen the lists keep the order they always had.
    EXPECT_EQ(BD().one(QStringLiteral("SELECT DataID FROM DateGen WHERE Tip = 21 ORDER BY Ordine LIMIT 1"))
                  .integer(QStringLiteral("DataID")),
              2);
    // Likewise code 3 is wood, first in the old list under code 1.
    EXPECT_EQ(BD().one(QStringLiteral("SELECT DataID FROM DateGen WHERE Tip = 6 ORDER BY Ordine LIMIT 1"))
                  .integer(QStringLiteral("DataID")),
              3);

    // The change is recorded, and a new register's codes are never moved.
    dosar(1);
    // Both codes are ones that a move would change, 36 to 47 and 22 to 2, so a move made by
    // mistake shows in stare().
    BD().exec(QStringLiteral("INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (1, 36, 680.5), (1, 22, 10)"));
    // With the record deleted, the function cannot lean on it to know that this database needs no
    // move.
    BD().exec(QStringLiteral("DELETE FROM DateGen WHERE Denumire = 'CODURI_FORMULAR'"));
    const QString inainte = stare();
    ActualizeazaCoduriFormular(BD());
    EXPECT_EQ(stare(), inainte);
    // The run writes the record again even though it moved nothing, and writes it once.
    EXPECT_EQ(BD().scalar(QStringLiteral("SELECT COUNT(*) FROM DateGen WHERE Denumire = 'CODURI_FORMULAR'")).toInt(), 1);
}

// Fills each column that holds a moved code with old values, runs the change once and checks the
// results, then runs it twice more to see that they stay.
TEST_F(CoduriFormular, OlderDatabaseMovesEveryStoredCodeOnce)
{
    faVeche();
    dosar(1);
    dosar(2);
    // Old codes: 2 and 22 (contract work) meet in the form's code 2; 36
    // child raising, 53 court-ordered maintenance, 24 old-age pension.
    BD().exec(QStringLiteral("INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES "
                             "(1, 2, 100.25), (1, 22, 50.5), (1, 36, 680.5), (1, 53, 300), (1, 5, 1200), "
                             "(2, 24, 1500), (2, 9, 250)"));
    // Members 11 to 16, one for each index of the two arrays below.
    for (qint64 m = 11; m <= 16; ++m)
        persoana(m, QStringLiteral("NUME"), QStringLiteral("PRENUME"));
    // Members of civil status 1 to 4 (old codes) and 5, and past heating kinds.
    const int civila[] = {1, 2, 3, 4, 5, 0};
    // Member 11 + i takes entry i of both arrays. A 0 is stored as it is here, while a 0 in civila
    // is bound as NULL, so both kinds of empty value are covered.
    const int incalzit[] = {1, 2, 3, 4, 0, 1};
    for (int i = 0; i < 6; ++i)
        BD().exec(QStringLiteral("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, OcupatieID, StCivila, "
                                 "TipIncalzTrecut) VALUES (1, ?, 1, 1, ?, ?)"),
                  {11 + i, civila[i] ? QVariant(civila[i]) : QVariant(), incalzit[i]});
    // The two applications hold opposite values, heating 1 against 3 and regime 3 against 2. Each
    // old value has to be mapped once: changing 1 to 3 and then 3 to 1 in two passes would leave
    // both applications at 1.
    BD().exec(QStringLiteral("UPDATE Cereri SET TipIncalzire = 1, RegimJuridLoc = 3 WHERE CerereID = 1"));
    BD().exec(QStringLiteral("UPDATE Cereri SET TipIncalzire = 3, RegimJuridLoc = 2 WHERE CerereID = 2"));
    ancheta(1, 1, QDate(2024, 1, 10));
    ancheta(2, 2, QDate(2024, 1, 10));
    // Survey 1 gets the second of the two old renting codes, survey 2 the last code of the old
    // list.
    BD().exec(QStringLiteral("UPDATE Anchete SET RegimJuridic = CASE AnchetaID WHEN 1 THEN 4 ELSE 6 END"));

    ActualizeazaCoduriFormular(BD());

    const Rows venituri = BD().query(QStringLiteral("SELECT CerereID, CodVenit, Valoare FROM Venituri "
                                                    "ORDER BY CerereID, CodVenit"));
    // Each row becomes "application:code=amount", so that one comparison covers rows, codes and
    // sums together.
    QStringList v;
    for (const Row& r : venituri)
        v << QStringLiteral("%1:%2=%3")
                 .arg(r.integer(QStringLiteral("CerereID")))
                 .arg(r.integer(QStringLiteral("CodVenit")))
                 .arg(r.currency(QStringLiteral("Valoare")).toPlainString());
    // Codes 2 and 22 of application 1 end in one row, 100.25 + 50.5 = 150.75. Code 36 becomes 47,
    // 53 becomes 74 and 24 becomes 31, while 5 and 9 keep their numbers.
    EXPECT_EQ(v, QStringList({"1:2=150.75", "1:5=1200", "1:47=680.5", "1:74=300", "2:9=250", "2:31=1500"}));
    for (int cod = 1; cod <= venituriformular::CoduriLista; ++cod)
        EXPECT_EQ(BD().one(QStringLiteral("SELECT Denumire FROM ListaVenituri WHERE CodVenit = ?"), {cod})
                      .text(QStringLiteral("Denumire")),
                  venituriformular::TextLista(cod))
            << cod;

    QList<int> st, inc;
    for (const Row& r : BD().query(QStringLiteral("SELECT StCivila, TipIncalzTrecut FROM CereriMembrii ORDER BY MembruID"))) {
        st << int(r.integer(QStringLiteral("StCivila")));
        inc << int(r.integer(QStringLiteral("TipIncalzTrecut")));
    }
    // Single 1 -> 2, married 2 -> 1, divorced 3 -> 4, widowed 4 -> 3; wood 1 <-> district heating 3.
    EXPECT_EQ(st, QList<int>({2, 1, 4, 3, 5, 0}));
    // Kinds 2 and 4 and the empty 0 stay; only 1 and 3 change places.
    EXPECT_EQ(inc, QList<int>({3, 2, 1, 4, 0, 3}));
    // integer() gave 0 for this member above, which a stored 0 would give too. Only isNull() shows
    // that the NULL was kept.
    EXPECT_TRUE(BD().one(QStringLiteral("SELECT StCivila FROM CereriMembrii WHERE MembruID = 16")).isNull(
        QStringLiteral("StCivila")));
    const auto cerereRow = [](qint64 id) {
        return BD().one(QStringLiteral("SELECT TipIncalzire, RegimJuridLoc FROM Cereri WHERE CerereID = ?"), {id});
    };
    EXPECT_EQ(cerereRow(1).integer(QStringLiteral("TipIncalzire")), 3);
    EXPECT_EQ(cerereRow(1).integer(QStringLiteral("RegimJuridLoc")), 2); // rented from the state
    EXPECT_EQ(cerereRow(2).integer(QStringLiteral("TipIncalzire")), 1);
    EXPECT_EQ(cerereRow(2).integer(QStringLiteral("RegimJuridLoc")), 3); // joint property
    // Old code 4 meets old code 3 in the form's single renting code 2.
    EXPECT_EQ(BD().one(QStringLiteral("SELECT RegimJuridic FROM Anchete WHERE AnchetaID = 1")).integer(
                  QStringLiteral("RegimJuridic")),
              2);
    // With two codes joined in one, the last regime goes from 6 to 5.
    EXPECT_EQ(BD().one(QStringLiteral("SELECT RegimJuridic FROM Anchete WHERE AnchetaID = 2")).integer(
                  QStringLiteral("RegimJuridic")),
              5);
    EXPECT_EQ(text(21, 1), QStringLiteral("CASATORIT(A)"));
    EXPECT_EQ(text(6, 1), QStringLiteral("ENERGIE TERMICA IN SISTEM CENTRALIZAT"));
    EXPECT_EQ(text(5, 2), QStringLiteral("IN INCHIRIERE (PUBLIC/PRIVAT)"));
    // Five regimes are left of the six, so code 6 must have no row.
    EXPECT_EQ(text(5, 6), QString());

    // A second run, with or without the record of the first, moves nothing.
    const QString dupa = stare();
    ActualizeazaCoduriFormular(BD());
    EXPECT_EQ(stare(), dupa);
    BD().exec(QStringLiteral("DELETE FROM DateGen WHERE Denumire = 'CODURI_FORMULAR'"));
    ActualizeazaCoduriFormular(BD());
    EXPECT_EQ(stare(), dupa);
}

// Here the office has changed two lists, civil status and incomes. Each list is judged by its own
// texts: these two and the codes stored under them stay, and the others are moved.
TEST_F(CoduriFormular, ListsTheOfficeRewroteKeepTheirCodes)
{
    faVeche();
    // One changed text out of six is enough to keep the whole civil status list.
    BD().exec(QStringLiteral("UPDATE DateGen SET Continut = 'CELIBATAR' WHERE Tip = 21 AND DataID = 1"));
    BD().exec(QStringLiteral("UPDATE ListaVenituri SET Denumire = 'Venit ' || CodVenit"));
    dosar(1);
    BD().exec(QStringLiteral("INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (1, 36, 680.5)"));
    persoana(11, QStringLiteral("NUME"), QStringLiteral("PRENUME"));
    BD().exec(QStringLiteral("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, OcupatieID, StCivila) "
                             "VALUES (1, 11, 1, 1, 1)"));
    ActualizeazaCoduriFormular(BD());
    // The move would have made this 47, and the civil status below 2. Each table holds a single
    // row, so the queries need no WHERE.
    EXPECT_EQ(BD().scalar(QStringLiteral("SELECT CodVenit FROM Venituri")).toInt(), 36);
    EXPECT_EQ(BD().scalar(QStringLiteral("SELECT StCivila FROM CereriMembrii")).toInt(), 1);
    EXPECT_EQ(text(21, 1), QStringLiteral("CELIBATAR"));
    // The lists still as they were installed are moved all the same.
    EXPECT_EQ(text(6, 1), QStringLiteral("ENERGIE TERMICA IN SISTEM CENTRALIZAT"));
}

} // namespace
} // namespace kestrova
