// The person-field writers: where each value lands, what a Null or a code
// without a list row leaves, and the marks of the coded fields.

#include "formularfixture.h"
#include "printforms/cerere12.h"
#include "printforms/formular.h"
#include "printforms/scriitori.h"
#include "printforms/pagina2.h"

#include <gtest/gtest.h>
#include <tuple>

using namespace kestrova;
using Tip = OperatieCanvas::Tip;

namespace {

class Scriitori : public test::FormularFixture {
protected:
    static Inregistrare persoana(const test::Campuri& p, const test::Campuri& m = {})
    {
        BD().exec(QStringLiteral("DELETE FROM CereriMembrii"));
        BD().exec(QStringLiteral("DELETE FROM Membrii"));
        membru(1, 5, 1, p, m);
        return *CitestePersoana(1, 5);
    }
    // (x, text) of every text at height y, left to right.
    static QList<QPair<double, QString>> la(const RecordingCanvas& t, double y)
    {
        QList<QPair<double, QString>> r;
        for (const OperatieCanvas& op : t.operatii(Tip::Text))
            if (std::abs(op.y1 - y) < 0.001)
                r.append({op.x1, op.text});
        std::sort(r.begin(), r.end());
        return r;
    }
    // The characters of the row at y, left to right; a value set smaller to
    // keep to its row stands a little lower, on the same base line.
    static QString text(const RecordingCanvas& t, double y)
    {
        QList<QPair<double, QString>> r;
        for (const OperatieCanvas& op : t.operatii(Tip::Text))
            if (op.y1 > y - 0.001 && op.y1 < y + 1.5)
                r.append({op.x1, op.text});
        std::sort(r.begin(), r.end());
        QString s;
        for (const auto& [x, c] : r)
            s += c;
        return s;
    }
    // The text of a row of boxes at y with the line it wraps to above it,
    // line by line.
    static QString textPeLinii(const RecordingCanvas& t, double y)
    {
        QList<std::tuple<double, double, QString>> r;
        for (const OperatieCanvas& op : t.operatii(Tip::Text))
            if (op.y1 > y - 4 && op.y1 < y + 1.5)
                r.append({op.y1, op.x1, op.text});
        std::sort(r.begin(), r.end());
        QString s;
        for (const auto& [sus, x, c] : r)
            s += c;
        return s;
    }
    void SetUp() override
    {
        FormularFixture::SetUp();
        cerereCompleta(1, 5);
    }
};

} // namespace

TEST_F(Scriitori, IdentityMovesOnlyNameAndFirstNameBetweenTheBlocks)
{
    const Inregistrare r = persoana({});
    for (const bool bloc : {false, true}) {
        RecordingCanvas t;
        Cerere12::ScrieIdentitate(t, DateFormular::CitesteListe(), r, 100, 200, bloc);
        SCOPED_TRACE(bloc);
        EXPECT_DOUBLE_EQ(la(t, 215.5).first().first, bloc ? 129.25 : 115.25);
        EXPECT_DOUBLE_EQ(la(t, 220.5).first().first, bloc ? 133.75 : 120.25);
        EXPECT_DOUBLE_EQ(la(t, 225.25).first().first, 141.75);
        EXPECT_EQ(text(t, 225.25), QStringLiteral("1800101080011"));
        // The issue date as eight digits from X + 119.5, one every 4.5 mm.
        const auto data = la(t, 247.5);
        QString cifre;
        for (const auto& [x, c] : data)
            if (x >= 219.5)
                cifre += c;
        EXPECT_EQ(cifre, QStringLiteral("05032010"));
        // The document kind's text from X + 73 (a long text runs on over the series).
        EXPECT_EQ(la(t, 242.5).first(), (QPair<double, QString>(173, QStringLiteral("C"))));
    }
}

TEST_F(Scriitori, CitizenshipMarksAndCountry)
{
    struct Caz {
        Param cetatenie;
        QList<QPair<double, double>> semne;
        bool tara;
    };
    const Caz cazuri[] = {{1, {{19, 35}}, false}, {2, {{58, 30}}, true}, {3, {{58, 35}}, true},
                          {4, {}, false},         {Param(), {}, false}};
    for (const Caz& c : cazuri) {
        const Inregistrare r = persoana({}, {{QStringLiteral("CetatenieID"), c.cetatenie},
                                    {QStringLiteral("TaraCetatenie"), QStringLiteral("GRECIA")}});
        RecordingCanvas t;
        Cerere12::ScrieIdentitate(t, DateFormular::CitesteListe(), r, 0, 0, true);
        QList<QPair<double, double>> semne;
        for (const OperatieCanvas& op : t.operatii(Tip::Text))
            if (op.text == QLatin1String("X"))
                semne.append({op.x1, op.y1});
        EXPECT_EQ(semne, c.semne);
        EXPECT_EQ(text(t, 32) == QLatin1String("GRECIA"), c.tara);
    }
}

TEST_F(Scriitori, SocialAssistanceAnswerRightsAndLastSeasonsHeating)
{
    struct Caz {
        int raspuns;
        int vmg, alocatie, incalzire;
        int tipIncalzire;
        QList<QPair<double, double>> semne;
    };
    const Caz cazuri[] = {
        // Every right, heated with wood last season: the answer, three rights, the kind.
        {2, 1, 1, 1, 3, {{7, 18}, {41, 12}, {41, 18}, {41, 24}, {106, 34}}},
        {2, 0, 0, 1, 1, {{7, 18}, {41, 24}, {7, 34}}},
        // Without the heating aid its kind is not looked at.
        {2, 1, 0, 0, 2, {{7, 18}, {41, 12}}},
        {1, 1, 1, 1, 3, {{7, 6}}},
        {3, 1, 1, 1, 3, {{7, 12}}},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(testing::Message() << c.raspuns << " " << c.vmg << c.alocatie << c.incalzire << " " << c.tipIncalzire);
        const Inregistrare r = persoana({}, {{QStringLiteral("DrAsSociala"), c.raspuns},
                                    {QStringLiteral("VMG"), c.vmg},
                                    {QStringLiteral("Alocatie"), c.alocatie},
                                    {QStringLiteral("Incalzire"), c.incalzire},
                                    {QStringLiteral("TipIncalzTrecut"), c.tipIncalzire}});
        RecordingCanvas t;
        Cerere12::ScrieDrepturiAsistenta(t, r, 0, 0);
        QList<QPair<double, double>> semne;
        for (const OperatieCanvas& op : t.operatii(Tip::Text))
            if (op.text == QLatin1String("X"))
                semne.append({op.x1, op.y1});
        EXPECT_EQ(semne, c.semne);
    }
}

TEST_F(Scriitori, AddressRightAlignsStaircaseAndFlat)
{
    const auto familie = CitesteFamilie(1);
    ASSERT_TRUE(familie);
    RecordingCanvas t;
    Cerere12::ScrieDomiciliu(t, *familie, 0, 0);
    // Sc "12": the 2 at X + 81, the 1 4.5 mm to its left; Ap "7" at X + 132.5.
    const auto rand = la(t, 8);
    EXPECT_TRUE(rand.contains(QPair<double, QString>(76.5, QStringLiteral("1"))));
    EXPECT_TRUE(rand.contains(QPair<double, QString>(81, QStringLiteral("2"))));
    EXPECT_TRUE(rand.contains(QPair<double, QString>(132.5, QStringLiteral("7"))));
    EXPECT_EQ(text(t, 1), QStringLiteral("Morii"));
    EXPECT_EQ(text(t, 23), QStringLiteral("0268111222"));
}

TEST_F(Scriitori, IncomeRightAlignedAtItsLastCell)
{
    const std::pair<Param, QList<double>> cazuri[] = {
        {Currency::fromLei(0), {120}},
        {Currency::fromLei(1500), {106.5, 111, 115.5, 120}},
        {Param(), {}},
    };
    for (const auto& [venit, pozitii] : cazuri) {
        const Inregistrare r = persoana({}, {{QStringLiteral("Venit"), venit}});
        RecordingCanvas t;
        Cerere12::ScrieVenit(t, r, 0, 0);
        QList<double> x;
        for (const auto& [px, c] : la(t, 2.5))
            x.append(px);
        EXPECT_EQ(x, pozitii);
    }
}

TEST_F(Scriitori, OccupationMarkListTextOrMessage)
{
    struct Caz {
        int cod;
        bool faraRand; // the list row removed
        QList<QPair<double, double>> semne;
        QString text;
        bool mesaj;
    };
    const Caz cazuri[] = {
        {1, false, {{40, 3}}, {}, false},          {9, false, {{140, 3}}, {}, false},
        {10, false, {{73.75, 8}}, {}, false},      {6, false, {}, QStringLiteral("CASNIC(A)"), false},
        {11, false, {}, QStringLiteral("FARA OCUPATIE"), false}, {1, true, {}, {}, true},
        {42, false, {}, {}, true},
    };
    for (const Caz& c : cazuri) {
        sui->clear();
        if (c.faraRand)
            BD().exec(QStringLiteral("DELETE FROM DateGen WHERE Tip = 3 AND DataID = ?"), {c.cod});
        const Inregistrare r = persoana({}, {{QStringLiteral("OcupatieID"), c.cod}});
        RecordingCanvas t;
        Cerere12::ScrieOcupatie(t, DateFormular::CitesteListe(), r, 0, 0);
        QList<QPair<double, double>> semne;
        for (const OperatieCanvas& op : t.operatii(Tip::Text))
            if (op.text == QLatin1String("X"))
                semne.append({op.x1, op.y1});
        SCOPED_TRACE(c.cod);
        EXPECT_EQ(semne, c.semne);
        EXPECT_EQ(text(t, 12.5), c.text);
        EXPECT_EQ(sui->messages() == QStringList{QStringLiteral("Unul dintre membrii nu are selectata ocupatia!")},
                  c.mesaj);
    }
}

TEST_F(Scriitori, AbroadAnswersAndPeriods)
{
    struct Caz {
        Param raspuns;
        QList<QPair<double, double>> semne;
        bool perioade;
    };
    const Caz cazuri[] = {{false, {{78.25, 1}}, false}, {true, {{8, 10}}, true}, {Param(), {}, false}};
    for (const Caz& c : cazuri) {
        const Inregistrare r = persoana({}, {{QStringLiteral("LucreazaAfara"), c.raspuns},
                                    {QStringLiteral("Perioada1"), QStringLiteral("2019")},
                                    {QStringLiteral("TaraAfara2"), QStringLiteral("IRLANDA")}});
        RecordingCanvas t;
        Cerere12::ScrieLucratStrainatate(t, r, 0, 0);
        QList<QPair<double, double>> semne;
        for (const OperatieCanvas& op : t.operatii(Tip::Text))
            if (op.text == QLatin1String("X"))
                semne.append({op.x1, op.y1});
        EXPECT_EQ(semne, c.semne);
        EXPECT_EQ(text(t, 6) == QLatin1String("2019"), c.perioade);
        // The second row holds the country alone: its Null period writes nothing.
        EXPECT_EQ(text(t, 12) == QLatin1String("IRLANDA"), c.perioade);
    }
}

TEST_F(Scriitori, DocumentKindWithoutAListRowIsReported)
{
    const Inregistrare r = persoana({{QStringLiteral("TipAct"), 77}});
    RecordingCanvas t;
    Cerere12::ScrieIdentitate(t, DateFormular::CitesteListe(), r, 0, 0, true);
    EXPECT_EQ(sui->messages(),
              QStringList{QStringLiteral("Pentru TipAct = 77 nu exista date in tabela DateGen. Sunati la 0700-111222")});
    // The series goes on.
    EXPECT_EQ(la(t, 42.5).first(), (QPair<double, QString>(99, QStringLiteral("B"))));
}

TEST_F(Scriitori, DocumentKindFitsItsCellsByItsShortName)
{
    // The kind's cells hold a few letters: the short name where the code has
    // one, the list text where it has none.
    BD().exec(QStringLiteral("DELETE FROM TipuriActe WHERE TipActID = 5"));
    const QString lista5 = BD().first(QStringLiteral("SELECT Continut FROM DateGen WHERE Tip = 28 AND DataID = 5"))
                               ->text(QStringLiteral("Continut"));
    const struct {
        int tipAct;
        QString scris;
    } cazuri[] = {{1, QStringLiteral("CI")}, {2, QStringLiteral("BI")}, {5, lista5}};
    for (const auto& c : cazuri) {
        RecordingCanvas t;
        Cerere12::ScrieIdentitate(t, DateFormular::CitesteListe(),
                                  persoana({{QStringLiteral("TipAct"), c.tipAct},
                                            {QStringLiteral("SerieBI"), QString()},
                                            {QStringLiteral("NrBI"), QString()}}),
                                  0, 0, true);
        // A list text longer than the three cells wraps over them, never
        // below the least size a form prints.
        EXPECT_EQ(textPeLinii(t, 42.5), c.scris) << c.tipAct;
        for (const OperatieCanvas& op : t.operatii(Tip::Text))
            EXPECT_GE(op.stare.FontSize, MarimeMinima) << op.text.toStdString();
    }
    EXPECT_TRUE(sui->messages().isEmpty());
}
