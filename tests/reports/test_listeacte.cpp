// The lists of certificates over a small register: the holders whose pupil
// has or has not a valid school certificate, and the expiring certificates
// after the recompute of the current flags (grid and workbook versions,
// cancel, the notice callback).

#include "household/adeverinte.h"
#include "household/adeverintebd.h"
#include "listefixture.h"
#include "platform/sheetfile/sheetfile.h"

#include <QMap>
#include <gtest/gtest.h>
#include <tuple>

using namespace kestrova;
using namespace kestrova::test;
using rapoarte::Mediu;

namespace {

struct Act {
    qint64 id = 0, cerere = 0, membru = 0; // membru 0: Null
    std::optional<int> tip = 3;
    QDate expira;
    QDate depunere = {}, emitere = {};
    std::optional<int> curenta = std::nullopt;
};

struct ListeActe : ListeFixture {
    static void elev(qint64 cerere, qint64 membru, int rudenie, std::optional<int> studii)
    {
        BD().exec(QStringLiteral("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, Studii) VALUES (?, ?, ?, ?)"),
                  {cerere, membru, rudenie, studii});
    }
    static void act(const Act& a)
    {
        BD().exec(QStringLiteral("INSERT INTO Adeverinte (AdevID, CerereID, MembruID, TipAdeverinta, DataExpAdev, "
                                 "DataDepunerii, DataAdeverinta, AdvCurenta) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {a.id, a.cerere, a.membru ? Param(a.membru) : Param(), a.tip, a.expira, a.depunere, a.emitere, a.curenta});
    }
    // The stored flags by certificate key (Null as -1).
    static QMap<qint64, int> flaguri()
    {
        QMap<qint64, int> f;
        for (const Row& r : BD().query(QStringLiteral("SELECT AdevID, AdvCurenta FROM Adeverinte")))
            f.insert(r.integer("AdevID"), r.isNull("AdvCurenta") ? -1 : int(r.integer("AdvCurenta")));
        return f;
    }
    // The rows of the expiring list: from row 7 to the empty closing row.
    static QList<QStringList> randuriActe(const grid::Sheet& f)
    {
        QList<QStringList> rez;
        for (int r = 7; r < f.Rows() - 1; ++r) {
            QStringList rand;
            for (int c = 1; c <= 10; ++c)
                rand << f.text(r, c);
            rez << rand;
        }
        return rez;
    }
};

} // namespace

// ---- pupils with and without a valid certificate ----

TEST_F(ListeActe, PupilsByTheExaminedPupilsCertificates)
{
    o.azi = QDate(2024, 3, 15);
    const QDate ieri(2024, 3, 14), azi = o.azi, maine(2024, 3, 16);
    // One application per case, its holder named after the case; the
    // holder's key is the application's, the children's 100 + 10 * id + n.
    struct Caz {
        const char* titular;
        int lista; // 6, 7 or 0 for neither
        std::function<void(qint64 cerere)> date;
    };
    qint64 adev = 0;
    const auto copil = [](qint64 c, int n) { return 100 + 10 * c + n; };
    const QList<Caz> cazuri = {
        {"Aa fara elevi", 0, [&](qint64 c) {
             elev(c, copil(c, 1), 3, 1);
             elev(c, copil(c, 2), 6, 2);
             act({++adev, c, copil(c, 1), 3, maine});
         }},
        {"Ab adult elev", 0, [&](qint64 c) {
             elev(c, copil(c, 1), 2, 3);
             elev(c, copil(c, 2), 4, 4);
             elev(c, c, 1, 3);
             act({++adev, c, copil(c, 1), 3, maine});
         }},
        {"Ac copil studii nule", 0, [&](qint64 c) { elev(c, copil(c, 1), 3, std::nullopt); }},
        {"Ba fara adeverinta", 7, [&](qint64 c) { elev(c, copil(c, 1), 3, 3); }},
        {"Bb expira azi", 7, [&](qint64 c) {
             elev(c, copil(c, 1), 3, 3);
             act({++adev, c, copil(c, 1), 3, azi});
         }},
        {"Bc expira maine", 6, [&](qint64 c) {
             elev(c, copil(c, 1), 7, 4);
             act({++adev, c, copil(c, 1), 3, maine});
         }},
        {"Bd fara data", 7, [&](qint64 c) {
             elev(c, copil(c, 1), 8, 3);
             act({++adev, c, copil(c, 1), 3, {}});
         }},
        {"Be expirata apoi valabila", 6, [&](qint64 c) {
             elev(c, copil(c, 1), 9, 3);
             act({++adev, c, copil(c, 1), 3, ieri});
             act({++adev, c, copil(c, 1), 3, maine});
         }},
        {"Bf valabila apoi expirata", 6, [&](qint64 c) {
             elev(c, copil(c, 1), 10, 4);
             act({++adev, c, copil(c, 1), 3, maine});
             act({++adev, c, copil(c, 1), 3, ieri});
         }},
        {"Bg alt fel de act", 6, [&](qint64 c) {
             elev(c, copil(c, 1), 3, 3);
             act({++adev, c, copil(c, 1), 5, maine});
         }},
        {"Bh fel nul", 6, [&](qint64 c) {
             elev(c, copil(c, 1), 3, 3);
             act({++adev, c, copil(c, 1), std::nullopt, maine});
         }},
        // The certificate recorded under another application does not count.
        {"Bi act la alta cerere", 7, [&](qint64 c) {
             elev(c, copil(c, 1), 3, 3);
             act({++adev, c - 1, copil(c, 1), 3, maine});
         }},
        // Two pupils: the lowest MembruID is examined, whatever the order
        // the links were stored in.
        {"Ca primul elev fara act", 7, [&](qint64 c) {
             elev(c, copil(c, 2), 3, 3);
             elev(c, copil(c, 1), 3, 3);
             act({++adev, c, copil(c, 2), 3, maine});
         }},
        {"Cb primul elev cu act", 6, [&](qint64 c) {
             elev(c, copil(c, 2), 3, 3);
             elev(c, copil(c, 1), 3, 3);
             act({++adev, c, copil(c, 1), 3, maine});
         }},
        // A child who is no pupil does not count as the lowest key.
        {"Cc prescolar inainte", 6, [&](qint64 c) {
             elev(c, copil(c, 1), 3, 1);
             elev(c, copil(c, 2), 3, 4);
             act({++adev, c, copil(c, 2), 3, maine});
         }},
    };
    QStringList lista6, lista7;
    for (qsizetype i = 0; i < cazuri.size(); ++i) {
        const qint64 c = 10 + i;
        // Every state takes part: terminated and rejected ones too.
        dosar(c, QString::fromLatin1(cazuri[i].titular).section(' ', 0, 0),
              QString::fromLatin1(cazuri[i].titular).section(' ', 1), QStringLiteral("1800101%1").arg(c, 6, 10, QLatin1Char('0')),
              i % 3 == 0 ? 4 : i % 3 == 1 ? 5 : 2);
        for (int n = 1; n <= 2; ++n)
            persoana(copil(c, n), QStringLiteral("Copil"), QString::number(n));
        cazuri[i].date(c);
        const QString nume = QString::fromLatin1(cazuri[i].titular);
        if (cazuri[i].lista == 6)
            lista6 << nume;
        if (cazuri[i].lista == 7)
            lista7 << nume;
    }
    // A holder with two applications that both qualify has two rows.
    Cerere a;
    a.id = 90;
    a.titular = 15; // "Bc expira maine"
    familie(90);
    cerere(a);
    elev(90, 901, 3, 3);
    persoana(901, "Copil", "Doi");
    act({++adev, 90, 901, 3, maine});
    lista6.insert(lista6.indexOf("Bc expira maine") + 1, QStringLiteral("Bc expira maine"));

    o.ordine0 = 2; // by the holder's name
    for (const auto& [tip, asteptat] : {std::pair{6, lista6}, std::pair{7, lista7}}) {
        SCOPED_TRACE(tip);
        const grid::Sheet f = lista(tip);
        EXPECT_EQ(coloana(f, 2), asteptat);
        QStringList nr;
        for (int i = 1; i <= asteptat.size(); ++i)
            nr << QString::number(i);
        EXPECT_EQ(coloana(f, 1), nr);
        // The CNP of the holder, columns 4 and 5 empty.
        for (const QStringList& r : inregistrari(f)) {
            EXPECT_TRUE(r[2].startsWith("1800101")) << r.join('|').toStdString();
            EXPECT_EQ(r[3], "");
            EXPECT_EQ(r[4], "");
        }
    }
}

TEST_F(ListeActe, PupilsListFrameAndTheWorkbookGetsTheGridVersion)
{
    o.azi = QDate(2024, 3, 15);
    dosar(1, "Popescu", "Ion", "1800101123456");
    elev(1, 101, 3, 3);
    persoana(101, "Popescu", "Mic");
    dosar(2, "Albu", "Ana", "2850202123456");
    elev(2, 201, 3, 4);
    persoana(201, "Albu", "Mic");
    act({1, 2, 201, 3, QDate(2025, 1, 1)});

    struct Caz {
        int tip;
        QString subtitlu;
        QList<QStringList> randuri;
    };
    const QList<Caz> cazuri = {
        {6, "elevi care au adeverinta de scolarizare ", {{"1", "Albu Ana", "2850202123456", "", ""}}},
        {7, "elevi fara adeverinta de scolarizare ", {{"1", "Popescu Ion", "1800101123456", "", ""}}},
    };
    for (const Caz& k : cazuri) {
        SCOPED_TRACE(k.tip);
        const grid::Sheet g = lista(k.tip, Mediu::Grila);
        const grid::Sheet x = lista(k.tip, Mediu::Foaie);
        for (const grid::Sheet* f : {&g, &x}) {
            EXPECT_EQ(f->Cols(), 6);
            EXPECT_EQ(f->text(4, 1), "LISTA");
            EXPECT_EQ(f->text(5, 1), k.subtitlu);
            EXPECT_EQ(f->text(6, 1), "Luna Martie anul 2024");
            EXPECT_EQ((QStringList{f->text(8, 1), f->text(8, 2), f->text(8, 3), f->text(8, 4), f->text(8, 5)}),
                      (QStringList{"Nr. Crt.", "Titular", "CNP", "", ""}));
            EXPECT_EQ(f->columnWidth(1), 30);
            EXPECT_EQ(f->columnWidth(2), 200);
            EXPECT_EQ(f->columnWidth(3), 200);
            EXPECT_FALSE(f->columnHasOwnWidth(4));
            EXPECT_FALSE(f->columnHasOwnWidth(5));
            EXPECT_EQ(f->columnAlignment(1), grid::Align::RightMiddle);
            EXPECT_EQ(f->columnAlignment(3), grid::Align::CenterMiddle);
            EXPECT_EQ(inregistrari(*f), k.randuri);
            EXPECT_EQ(f->kind(9, 1), grid::ValueKind::Number);
            for (int c = 1; c <= 5; ++c)
                EXPECT_EQ(f->hLine(10, c), grid::Thick);
            // The footer in column 5 of rows merged over columns 3 to 5.
            EXPECT_EQ(f->text(11, 5), "As Social,");
            EXPECT_EQ(*f->mergeAt(11, 5), (grid::CellRange{11, 3, 11, 5}));
            EXPECT_EQ(f->text(12, 5), "Maria Ionescu");
        }
        // The workbook gets the grid version, row for row.
        EXPECT_EQ(x.Rows(), g.Rows());
    }
}

// ---- the expiring certificates ----

// The flags after the report are the program's one rule (adeverinte::Curente
// per application, member and kind; no kind: never current), whatever they
// were before; the editor's recompute of one group agrees.
TEST_F(ListeActe, RecomputeGivesTheRuleOfEveryGroup)
{
    dosar(1, "Pop", "Ion", "1");
    dosar(2, "Pop", "Ana", "2");
    for (int m = 11; m <= 16; ++m)
        persoana(m, "Membru", QString::number(m));
    const QDate ian(2024, 1, 10), mar(2024, 3, 20);
    const QList<Act> acte = {
        // Member 11, kind 2: 10 January, 20 March and no date: 20 March.
        {1, 1, 11, 2, ian, {}, {}, 1}, {2, 1, 11, 2, mar, {}, {}, std::nullopt}, {3, 1, 11, 2, {}, {}, {}, 1},
        // Member 12, kind 2, no dates at all: all of them.
        {4, 1, 12, 2, {}}, {5, 1, 12, 2, {}, {}, {}, 0},
        // Ties on the latest date: all of them.
        {6, 1, 13, 4, mar, {}, {}, 0}, {7, 1, 13, 4, mar}, {8, 1, 13, 4, ian, {}, {}, 1},
        // Kinds 1 and 3 of one member: one each.
        {9, 1, 14, 1, ian}, {10, 1, 14, 3, mar},
        // One member under two applications: each application its own.
        {11, 1, 15, 3, ian}, {12, 2, 15, 3, mar},
        // No kind, kind 0, a kind list 30 lacks.
        {13, 1, 16, std::nullopt, mar, {}, {}, 1}, {14, 1, 16, 0, mar}, {15, 1, 16, 99, mar},
    };
    for (const Act& a : acte)
        act(a);

    int apeluri = 0;
    o.dupaRecalculareActe = [&] { ++apeluri; };
    grid::Sheet f;
    ASSERT_TRUE(construieste(16, f));
    EXPECT_EQ(apeluri, 1);

    // The rule, group by group.
    std::map<std::tuple<qint64, qint64, int>, std::vector<std::pair<qint64, QDate>>> grupe;
    for (const Act& a : acte)
        if (a.tip)
            grupe[{a.cerere, a.membru, *a.tip}].push_back({a.id, a.expira});
    QMap<qint64, int> asteptat;
    for (const Act& a : acte)
        asteptat.insert(a.id, 0);
    for (const auto& [cheie, v] : grupe) {
        std::vector<QDate> date;
        for (const auto& p : v)
            date.push_back(p.second);
        const std::vector<bool> c = adeverinte::Curente(date);
        for (std::size_t i = 0; i < v.size(); ++i)
            asteptat[v[i].first] = c[i] ? 1 : 0;
    }
    EXPECT_EQ(flaguri(), asteptat);
    // The cases told above, spelled out.
    const QMap<qint64, int> fl = flaguri();
    EXPECT_EQ((QList<int>{fl[1], fl[2], fl[3]}), (QList<int>{0, 1, 0}));
    EXPECT_EQ((QList<int>{fl[4], fl[5], fl[6], fl[7], fl[8]}), (QList<int>{1, 1, 1, 1, 0}));
    EXPECT_EQ((QList<int>{fl[11], fl[12], fl[13]}), (QList<int>{1, 1, 0}));

    // The certificate editor's recompute of one group changes nothing.
    {
        Tranzactie t(BD());
        for (const auto& [cheie, v] : grupe)
            adeverinte::RecalculeazaCurenta(BD(), std::get<0>(cheie), std::get<1>(cheie), std::get<2>(cheie));
        t.commit();
    }
    EXPECT_EQ(flaguri(), asteptat);
    EXPECT_EQ(adeverinte::NumaraCurenteTabela(BD()).schimbate, 0);
}

// Only the flags that change are written, and only their applications are
// marked changed for an editor open on them; run again, nothing is written.
TEST_F(ListeActe, RecomputeWritesOnlyWhatChanges)
{
    for (int i = 1; i <= 3; ++i)
        dosar(i, "Pop", QString::number(i), "1");
    const QDate ian(2024, 1, 10), mar(2024, 3, 20);
    act({1, 1, 1, 3, ian, {}, {}, 1}); // application 1: both flags wrong
    act({2, 1, 1, 3, mar, {}, {}, 0});
    act({3, 2, 2, 3, ian, {}, {}, 0}); // application 2: right already
    act({4, 2, 2, 3, mar, {}, {}, 1});
    act({5, 3, 3, 3, mar, {}, {}, std::nullopt}); // application 3: a Null flag
    const auto versiuni = [] {
        QMap<qint64, qint64> v;
        for (const Row& r : BD().query(QStringLiteral("SELECT CerereID, Versiune FROM Cereri")))
            v.insert(r.integer("CerereID"), r.integer("Versiune"));
        return v;
    };
    const QMap<qint64, qint64> inainte = versiuni();

    const adeverinte::CurenteTabela prima = adeverinte::RecalculeazaCurenteTabela(BD());
    EXPECT_EQ(prima.schimbate, 3);
    EXPECT_EQ(prima.curente, 3);
    EXPECT_EQ(flaguri(), (QMap<qint64, int>{{1, 0}, {2, 1}, {3, 0}, {4, 1}, {5, 1}}));
    // Applications 1 and 3 drew new marks, 2 kept its own.
    const QMap<qint64, qint64> dupa = versiuni();
    EXPECT_NE(dupa.value(1), inainte.value(1));
    EXPECT_EQ(dupa.value(2), inainte.value(2));
    EXPECT_NE(dupa.value(3), inainte.value(3));

    const adeverinte::CurenteTabela a2a = adeverinte::RecalculeazaCurenteTabela(BD());
    EXPECT_EQ(a2a.schimbate, 0);
    EXPECT_EQ(a2a.curente, 3);
    EXPECT_EQ(versiuni(), dupa);
}

TEST_F(ListeActe, ExpiringListOfTheWorkingMonth)
{
    struct Caz {
        int luna, an;
        QStringList expirari; // the expiry texts listed, by application number
    };
    // Application numbers follow the expiry dates, so the list's order is theirs.
    const QList<QDate> date = {QDate(2024, 10, 31), QDate(2024, 11, 1), QDate(2024, 11, 30), QDate(2024, 12, 1),
                               QDate(2024, 12, 31), QDate(2025, 1, 1),  QDate(2025, 1, 31),  QDate(2025, 2, 1)};
    for (int i = 0; i < date.size(); ++i) {
        dosar(i + 1, "Pop", QString::number(i + 1), "1", 2, 100 - i);
        // The list orders by the application number: reversed keys.
        act({i + 1, i + 1, i + 1, 3, date[i]});
    }
    const QList<Caz> cazuri = {
        {11, 2024, {"30.11.2024", "01.11.2024"}},
        {12, 2024, {"31.12.2024", "01.12.2024"}},
        {1, 2025, {"31.01.2025", "01.01.2025"}},
    };
    for (const Caz& k : cazuri) {
        SCOPED_TRACE(k.luna);
        o.luna = k.luna;
        o.an = k.an;
        QStringList exp;
        for (const QStringList& r : randuriActe(lista(16)))
            exp << r[8];
        EXPECT_EQ(exp, k.expirari);
    }
}

TEST_F(ListeActe, ExpiringListRowsInTheGridAndTheWorkbook)
{
    setariInMemorie().StrSat = QStringLiteral("str.");
    o.luna = 3;
    o.an = 2014;
    const QDate exp(2014, 3, 5), dep(2013, 3, 5);
    // States: 2, 3, 6, 7, 8 listed; 1, 4, 5 not.
    const QList<int> stari = {2, 3, 6, 7, 8, 1, 4, 5};
    for (int i = 0; i < stari.size(); ++i) {
        familie(i + 1, i == 1 ? QString() : QStringLiteral("Floresti"), i == 1 ? QStringLiteral("Lunga") : QString(),
                i == 2 ? QStringLiteral("7") : QString(), QString(), i == 2 ? QStringLiteral("3") : QString());
        persoana(i + 1, "Pop", QString::number(i + 1), QStringLiteral("0%1").arg(i + 1));
        Cerere c;
        c.id = i + 1;
        c.nr = i + 1;
        c.stare = stari[i];
        cerere(c);
        BD().exec("UPDATE Cereri SET MotivStare = ? WHERE CerereID = ?", {QStringLiteral("motiv %1").arg(i + 1), i + 1});
    }
    act({1, 1, 1, 3, exp, dep, dep});
    // Superseded by a later one of the same member, kind and application:
    // listed in neither.
    act({2, 2, 2, 5, exp, dep, {}});
    act({3, 2, 2, 5, QDate(2014, 9, 1)});
    // A kind list 30 lacks; no kind and no member: never current.
    act({4, 3, 3, 99, exp});
    act({5, 4, 4, std::nullopt, exp});
    act({6, 5, 0, 3, exp});
    act({7, 6, 6, 3, exp});
    for (int i = 6; i < 9; ++i)
        act({i + 2, i, i, 1, exp});

    const grid::Sheet g = lista(16, Mediu::Grila);
    const grid::Sheet x = lista(16, Mediu::Foaie);
    EXPECT_EQ(randuriActe(g),
              (QList<QStringList>{
                  {"1", "Pop", "1", "01", "Floresti", "de la scoala (pt elevi)", "05.03.2013", "05.03.2013", "05.03.2014", "motiv 1"},
                  {"2", "Pop", "3", "03", "Floresti, nr. 7, ap. 3", "necunoscut", "", "", "05.03.2014", "motiv 3"},
              }));
    // The workbook lists what the grid lists, row for row.
    EXPECT_EQ(randuriActe(x), randuriActe(g));

    for (const auto& [f, latimi] : {std::pair{&g, QList<int>{38, 80, 110, 100, 160, 100, 100}},
                                    std::pair{&x, QList<int>{sheetfile::PixeliLatime(5), sheetfile::PixeliLatime(10.6),
                                                             sheetfile::PixeliLatime(14.6), sheetfile::PixeliLatime(13.2),
                                                             sheetfile::PixeliLatime(20), sheetfile::PixeliLatime(13.2),
                                                             sheetfile::PixeliLatime(13.2)}}}) {
        EXPECT_EQ(f->Cols(), 11);
        EXPECT_EQ(f->text(2, 1), "LISTA ACTE CARE EXPIRA IN LUNA MARTIE");
        EXPECT_EQ(*f->mergeAt(2, 1), (grid::CellRange{2, 1, 2, 10}));
        EXPECT_TRUE(f->cellFont(2, 1).bold);
        EXPECT_EQ(f->cellFont(2, 1).size, 12);
        for (int r : {1, 3, 4, 5})
            EXPECT_FALSE(f->rowHasText(r));
        const QStringList titluri = {"Nr. Crt.", "Numele", "Prenumele", "CNP", "Adresa", "Tip act",
                                     "Data Dep", "Data Act", "Data expirarii", "Motivul"};
        for (int c = 1; c <= 10; ++c) {
            EXPECT_EQ(f->text(6, c), titluri[c - 1]);
            EXPECT_TRUE(f->cellFont(6, c).bold);
            EXPECT_TRUE(f->wrap(6, c));
        }
        for (int c = 1; c <= 7; ++c)
            EXPECT_EQ(f->columnWidth(c), latimi[c - 1]) << c;
        for (int c = 8; c <= 10; ++c)
            EXPECT_FALSE(f->columnHasOwnWidth(c));
        EXPECT_EQ(grid::Align::horizontal(f->columnAlignment(1)), grid::Align::Right);
        EXPECT_EQ(grid::Align::horizontal(f->columnAlignment(4)), grid::Align::Center);
        EXPECT_EQ(f->kind(7, 1), grid::ValueKind::Number);
        EXPECT_EQ(f->kind(7, 4), grid::ValueKind::Text);
        // The empty closing row, boxed: thick around, thick above it,
        // right of the names and of the address; thin inside.
        const int l = f->Rows() - 1;
        EXPECT_FALSE(f->rowHasText(l));
        for (int c = 1; c <= 10; ++c) {
            EXPECT_EQ(f->hLine(6, c), grid::Thick);
            EXPECT_EQ(f->hLine(7, c), grid::Thin);
            EXPECT_EQ(f->hLine(l, c), grid::Thick);
            EXPECT_EQ(f->hLine(l + 1, c), grid::Thick);
        }
        for (int r = 6; r <= l; ++r) {
            EXPECT_EQ(f->vLine(r, 1), grid::Thick);
            EXPECT_EQ(f->vLine(r, 11), grid::Thick);
            EXPECT_EQ(f->vLine(r, 4), grid::Thin);
        }
        for (int r = 6; r < l; ++r) {
            EXPECT_EQ(f->vLine(r, 3), grid::Thick);
            EXPECT_EQ(f->vLine(r, 6), grid::Thick);
        }
        EXPECT_EQ(f->vLine(l, 3), grid::Thin);
    }
}

TEST_F(ListeActe, NoCertificateExpiringLeavesTheBoxedEmptyRow)
{
    dosar(1, "Pop", "Ion", "1");
    act({1, 1, 1, 3, QDate(2024, 4, 1)});
    for (Mediu m : {Mediu::Grila, Mediu::Foaie}) {
        const grid::Sheet f = lista(16, m);
        EXPECT_EQ(f.Rows(), 8);
        EXPECT_FALSE(f.rowHasText(7));
        EXPECT_EQ(f.hLine(8, 1), grid::Thick);
        EXPECT_EQ(f.hLine(7, 1), grid::Thick);
    }
    EXPECT_TRUE(sui->messages().isEmpty());
}

// Cancel at the recompute's step or in the list: the flags stay as they
// were, the sheet is left empty and the notice is not raised.
TEST_F(ListeActe, CancelRollsTheFlagsBack)
{
    for (int i = 1; i <= 3; ++i)
        dosar(i, "Pop", QString::number(i), "1");
    act({1, 1, 1, 3, QDate(2024, 3, 1), {}, {}, std::nullopt});
    act({2, 1, 1, 3, QDate(2024, 3, 9), {}, {}, 0});
    act({3, 2, 2, 3, QDate(2024, 3, 9), {}, {}, 1});
    act({4, 3, 3, 3, {}, {}, {}, 0});
    const QMap<qint64, int> inainte = flaguri();
    ASSERT_NE(adeverinte::NumaraCurenteTabela(BD()).schimbate, 0);

    int apeluri = 0;
    o.dupaRecalculareActe = [&] { ++apeluri; };
    for (int pas : {1, 2, 3}) {
        SCOPED_TRACE(pas);
        for (Mediu m : {Mediu::Grila, Mediu::Foaie}) {
            grid::Sheet f;
            f.SetCols(4);
            f.SetRows(3);
            f.Cell(1, 1).SetText("vechi");
            sui->cancelProgressAt(pas);
            EXPECT_FALSE(construieste(16, f, m));
            EXPECT_EQ(f.Rows(), 1);
            EXPECT_EQ(flaguri(), inainte);
            EXPECT_FALSE(BD().inTransaction());
        }
    }
    EXPECT_EQ(apeluri, 0);

    // Not cancelled: the flags change and the notice runs once.
    sui->clear();
    grid::Sheet f;
    EXPECT_TRUE(construieste(16, f));
    EXPECT_NE(flaguri(), inainte);
    EXPECT_EQ(apeluri, 1);
    EXPECT_EQ(randuriActe(f).size(), 2);
}

// The register made readable only after it was opened (the program's
// connection could still write into the file): the expiring list whose
// recompute is due writes nothing into it and says why, naming the file; a
// list whose flags are as the rule leaves them needs no write and is laid
// out from them. Root, whom the permission bits do not stop, is stopped by
// the immutable attribute (DoarCitire).
TEST_F(ListeActe, TheExpiringListWritesNothingIntoARegisterMadeReadOnly)
{
    o.azi = QDate(2024, 3, 10);
    dosar(1, "Pop", "Ion", "1");
    act({1, 1, 1, 3, QDate(2024, 3, 20)});
    const QString cale = BD().file();
    const QString nativ = QDir::toNativeSeparators(cale);
    const auto octeti = [&] {
        QFile q(cale);
        return q.open(QIODevice::ReadOnly) ? q.readAll() : QByteArray();
    };
    // A recompute due: the flag was written wrong.
    BD().exec("UPDATE Adeverinte SET AdvCurenta = 0");
    {
        const QByteArray inainte = octeti();
        DoarCitire blocat(cale, false);
        if (!blocat.ok())
            GTEST_SKIP() << "the register cannot be made read-only here";
        grid::Sheet f;
        try {
            construieste(16, f);
            ADD_FAILURE() << "the list was laid out";
        } catch (const DbError& e) {
            EXPECT_EQ(e.description(), "Baza de date " + nativ + " nu poate fi scrisa: fisierul " + nativ
                                           + " este doar pentru citire. Nu s-a salvat nimic, iar datele se pot citi "
                                             "in continuare. Cereti persoanei care se ocupa de calculatoare sa faca "
                                             "din nou posibila scrierea, apoi incercati din nou.");
        }
        EXPECT_FALSE(BD().inTransaction());
        EXPECT_EQ(octeti(), inainte);
        EXPECT_FALSE(QFile::exists(cale + "-journal"));
    }
    // Written again: the recompute is made and recorded; the list it left
    // needs no write and is laid out while the file can only be read.
    ASSERT_EQ(randuriActe(lista(16)).size(), 1);
    DoarCitire blocat(cale, false);
    ASSERT_TRUE(blocat.ok());
    EXPECT_EQ(randuriActe(lista(16)).size(), 1);
}

// The flags of the whole table are set again only when a certificate was
// written since the last recompute (from this PC or another) or on another
// day; a list that skips the recompute gives what a forced one gives.
TEST_F(ListeActe, ExpiringListRecomputesOnlyAfterAWriteOrOnAnotherDay)
{
    o.azi = QDate(2024, 3, 10);
    for (int i = 1; i <= 3; ++i)
        dosar(i, "Pop", QString::number(i), QString::number(i));
    const QString fisier = BD().file();
    // Run on another connection to the same file, as another PC would.
    const auto altPc = [&fisier](const char* sql, const Params& p = {}) {
        Database alta;
        alta.open(fisier);
        alta.exec(QString::fromLatin1(sql), p);
        alta.close();
    };
    struct Caz {
        const char* nume;
        std::function<void()> schimbare;
        bool recalculeaza;
    };
    const QList<Caz> cazuri = {
        {"nothing written", [] {}, false},
        {"a write elsewhere only", [] { BD().exec("UPDATE Cereri SET MotivStare = 'x' WHERE CerereID = 1"); }, false},
        {"expiry changed by another PC",
         [&] { altPc("UPDATE Adeverinte SET DataExpAdev = '2024-03-25' WHERE AdevID = 1"); }, true},
        {"certificate added by another PC",
         [&] {
             altPc("INSERT INTO Adeverinte (AdevID, CerereID, MembruID, TipAdeverinta, DataExpAdev, AdvCurenta)"
                   " VALUES (9, 2, 2, 3, '2024-03-28', 0)");
         },
         true},
        {"certificate deleted by another PC", [&] { altPc("DELETE FROM Adeverinte WHERE AdevID = 9"); }, true},
        {"a flag written wrong", [] { BD().exec("UPDATE Adeverinte SET AdvCurenta = 0"); }, true},
        {"saved by the certificate editor",
         [] {
             std::optional<adeverinte::Adeverinta> a = adeverinte::CitesteAdeverinta(2);
             ASSERT_TRUE(a);
             a->DataExpAdev = QDate(2024, 3, 30);
             adeverinte::SalveazaAdeverinta(BD(), *a);
         },
         true},
        {"the application deleted with its certificates",
         [] { BD().exec("DELETE FROM Cereri WHERE CerereID = 3"); }, true},
        {"another day", [this] { o.azi = o.azi.addDays(1); }, true},
    };
    act({1, 1, 1, 3, QDate(2024, 3, 5)});
    act({2, 1, 1, 3, QDate(2024, 3, 20)});
    act({3, 2, 2, 3, QDate(2024, 3, 15)});
    act({4, 3, 3, 3, QDate(2024, 3, 12)});
    ASSERT_TRUE(adeverinte::RecalculeazaCurenteTabelaLaNevoie(BD(), o.azi));
    const auto expirari = [this] {
        QStringList v;
        for (const QStringList& r : randuriActe(lista(16)))
            v << r[2] + " " + r[8];
        return v;
    };
    for (const Caz& k : cazuri) {
        SCOPED_TRACE(k.nume);
        k.schimbare();
        // The decision alone, rolled back.
        {
            Tranzactie t(BD());
            EXPECT_EQ(adeverinte::RecalculeazaCurenteTabelaLaNevoie(BD(), o.azi).has_value(), k.recalculeaza);
        }
        const QStringList prin = expirari();
        EXPECT_FALSE(adeverinte::RecalculeazaCurenteTabelaLaNevoie(BD(), o.azi)) << "the list recorded its recompute";
        EXPECT_EQ(adeverinte::NumaraCurenteTabela(BD()).schimbate, 0);
        adeverinte::RecalculeazaCurenteTabela(BD(), o.azi);
        EXPECT_EQ(expirari(), prin);
    }
    // The last state, spelled out: certificate 1 moved past 2 and 2 to
    // the 30th, so 2 is current; 3 stays; 4 went with its application.
    EXPECT_EQ(expirari(), (QStringList{"1 30.03.2024", "2 15.03.2024"}));
}
