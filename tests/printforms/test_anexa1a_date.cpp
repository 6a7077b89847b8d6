// The changed-members list of the modification form, its entries read back
// as records, and the form's page plan.

#include "printforms/cererem12pag2.h"
#include "printforms/dictmembrii.h"
#include "printforms/paginim.h"
#include "anexa1afixture.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace kestrova {
namespace {

using test::Anexa1aFixture;

class DictMembriiTest : public Anexa1aFixture {};

TEST_F(DictMembriiTest, LeftMembersFirstThenEnteredEachGroupByKey)
{
    aplicatie();
    persoanaCompleta(7, QStringLiteral("A"), QStringLiteral("A"));
    persoanaCompleta(3, QStringLiteral("B"), QStringLiteral("B"));
    persoanaCompleta(5, QStringLiteral("C"), QStringLiteral("C"));
    persoanaCompleta(9, QStringLiteral("D"), QStringLiteral("D"));
    iesit(7, 2, 5, 1234.5, 4);
    iesit(3, 4, 3, 0, 1);
    intrat(5, 3, 1, 0, 1);
    intrat(9, 3, 1, 0, 1, 1); // a member who did not enter: not listed
    // A Null field is an empty piece.
    BD().exec(QStringLiteral("UPDATE CMIesiti SET TipValuta = NULL WHERE MembruID = 3"));

    const DictMembrii d = DictMembrii::Citeste(Cerere);
    ASSERT_EQ(d.Count(), 3);
    EXPECT_EQ(d.Item(1), QStringLiteral("3|4|3|0||iesit"));
    EXPECT_EQ(d.Item(2), QStringLiteral("7|2|5|1234.5|4|iesit"));
    EXPECT_EQ(d.Item(3), QStringLiteral("5|3|1|0|1|intrat"));
    EXPECT_FALSE(d.Exists(0));
    EXPECT_FALSE(d.Exists(4));
    EXPECT_EQ(d.Item(4), QString());
    EXPECT_EQ(DictMembrii::Citeste(0).Count(), 0);
}

TEST_F(DictMembriiTest, AmountReadBackUnchangedUnderACommaLocale)
{
    aplicatie();
    persoanaCompleta(7, QStringLiteral("A"), QStringLiteral("A"));
    iesit(7, 2, 5, 1234.5678, 4);
    const QLocale inainte;
    QLocale::setDefault(QLocale(QLocale::Romanian, QLocale::Romania));
    const DictMembrii d = DictMembrii::Citeste(Cerere);
    const CerereM12::MembruA1 m = CerereM12::convertMembrii(d.Item(1));
    QLocale::setDefault(inainte);
    EXPECT_EQ(d.Item(1), QStringLiteral("7|2|5|1234.5678|4|iesit"));
    EXPECT_EQ(m.suma, *Currency::parse(u"1234.5678"));
    EXPECT_TRUE(sui->messages().isEmpty());
}

class ConvertMembriiTest : public test::Registru {};

TEST_F(ConvertMembriiTest, EntriesGoodAndMalformed)
{
    struct Caz {
        const char* intrare;
        qint64 membru;
        int rudenie;
        const char* motiv;
        const char* suma;
        int valuta;
        const char* sens;
        bool mesaj;
    };
    const Caz cazuri[] = {
        {"12|3|1|0|1|intrat", 12, 3, "1", "0", 1, "intrat", false},
        // MembruID beyond 32 bits.
        {"5000000000|2|4|1234.5|4|iesit", 5000000000, 2, "4", "1234.5", 4, "iesit", false},
        // A reason written with a leading zero loses it.
        {"12|3|03|0|1|intrat", 12, 3, "3", "0", 1, "intrat", false},
        // "," is read like ".".
        {"12|3|1|1234,5|2|intrat", 12, 3, "1", "1234.5", 2, "intrat", false},
        // Pieces beyond the sixth are ignored.
        {"12|3|1|0|1|intrat|x", 12, 3, "1", "0", 1, "intrat", false},
        // Five pieces: the first five kept, no entered/left.
        {"12|3|1|7|2", 12, 3, "1", "7", 2, "", true},
        // No income from work: an empty amount, with or without its currency.
        {"12|3|1||1|intrat", 12, 3, "1", "0", 1, "intrat", false},
        {"12|3|1|||iesit", 12, 3, "1", "0", 0, "iesit", false},
        // No reason recorded (older or imported rows): none, and the rest read.
        {"12|3||0|1|iesit", 12, 3, "", "0", 1, "iesit", false},
        {"12|4||||iesit", 12, 4, "", "0", 0, "iesit", false},
        // An amount that is no number: the fields before it kept.
        {"12|3|1|abc|1|intrat", 12, 3, "1", "0", 0, "", true},
        // An empty first piece: nothing read.
        {"|3|1|0|1|intrat", 0, 0, "", "0", 0, "", true},
        // A kinship out of a byte's range.
        {"12|300|1|0|1|intrat", 12, 0, "", "0", 0, "", true},
        {"12|3|x|0|1|intrat", 12, 3, "", "0", 0, "", true},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.intrare);
        sui->clear();
        const CerereM12::MembruA1 m = CerereM12::convertMembrii(QString::fromUtf8(c.intrare));
        EXPECT_EQ(m.MembruID, c.membru);
        EXPECT_EQ(m.RudenieID, c.rudenie);
        EXPECT_EQ(m.MotivID, QString::fromUtf8(c.motiv));
        EXPECT_EQ(m.suma, *Currency::parse(QString::fromUtf8(c.suma)));
        EXPECT_EQ(m.TipValuta, c.valuta);
        EXPECT_EQ(m.IntratIesit, QString::fromUtf8(c.sens));
        ASSERT_EQ(sui->shown().size(), c.mesaj ? 1 : 0);
        if (c.mesaj) {
            EXPECT_EQ(sui->shown().front().title, QStringLiteral("convertMembrii error"));
            EXPECT_EQ(sui->shown().front().icon, MsgIcon::Critical);
            // The description in Romanian; its number and source go to the log.
            EXPECT_FALSE(sui->shown().front().text.isEmpty());
            EXPECT_FALSE(sui->shown().front().text.at(0).isDigit()) << sui->shown().front().text.toStdString();
            EXPECT_FALSE(sui->shown().front().text.contains(QStringLiteral("Kestrova105")));
        }
    }
}

TEST(PaginiM, PageCountsAndMemberKeys)
{
    struct Caz {
        int membri;
        int ultimaPagM3;
        int pagini;
    };
    const Caz cazuri[] = {{0, 2, 4}, {1, 2, 4}, {4, 2, 4}, {5, 3, 5}, {7, 3, 5}, {8, 4, 6}, {300, 101, 103}};
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.membri);
        EXPECT_EQ(PaginiM::UltimaPagM3(c.membri), c.ultimaPagM3);
        EXPECT_EQ(PaginiM::NumarPagini(c.membri, false), c.pagini);
        EXPECT_EQ(PaginiM::NumarPagini(c.membri, true), c.pagini + 1);
    }
    EXPECT_EQ(PaginiM::IndexMembruA1(1), 1);
    EXPECT_EQ(PaginiM::IndexMembruA1(2), 2);
    EXPECT_EQ(PaginiM::IndexMembruA1(3), 5);
    EXPECT_EQ(PaginiM::IndexMembruA1(4), 8);

    // Page 2 without the first member: three members to a member page from key 1.
    const Caz faraPag2[] = {{0, 2, 4}, {3, 2, 4}, {4, 3, 5}, {6, 3, 5}, {7, 4, 6}, {300, 101, 103}};
    for (const Caz& c : faraPag2) {
        SCOPED_TRACE(c.membri);
        EXPECT_EQ(PaginiM::UltimaPagM3(c.membri, false), c.ultimaPagM3);
        EXPECT_EQ(PaginiM::NumarPagini(c.membri, false, false), c.pagini);
        EXPECT_EQ(PaginiM::NumarPagini(c.membri, true, false), c.pagini + 1);
    }
    EXPECT_EQ(PaginiM::IndexMembruA1(1, false), 1);
    EXPECT_EQ(PaginiM::IndexMembruA1(2, false), 1);
    EXPECT_EQ(PaginiM::IndexMembruA1(3, false), 4);
    EXPECT_EQ(PaginiM::IndexMembruA1(4, false), 7);
}

} // namespace
} // namespace kestrova
