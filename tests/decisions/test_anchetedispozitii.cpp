// The inquiries and decisions of an application without a window: which rows
// belong to it and in what order, and what a deletion takes away.
#include "bazadecizii.h"
#include "decisions/anchetedispozitii.h"

using namespace kestrova;
using namespace kestrova::test;

namespace {

// Checks the queries and deletions for inquiries and decisions directly against the database, with
// no form involved. SetUp stores two applications with rows of both kinds, so a query or deletion
// that reached too far would show up in the other application's keys. The tests reduce results to
// lists of keys: chei keeps the order a query returned, while toate reads a whole table sorted by
// key to show what is left.
class AncheteDispozitii : public BazaDecizii {
protected:
    void SetUp() override
    {
        BazaDecizii::SetUp();
        cerereCu(1, 2, 100, QDate(2024, 1, 10));
        cerereCu(2, 2, 100, QDate(2024, 1, 11));
        // The dates do not follow the keys: newest first gives 12, 11, 13, which sorting by key in
        // either direction would not.
        ancheta(11, 1, QDate(2024, 1, 15));
        ancheta(12, 1, QDate(2024, 3, 1));
        ancheta(13, 1, QDate(2023, 12, 1));
        ancheta(21, 2, QDate(2024, 2, 1));
        dispozitie(31, 1, 5, QDate(2024, 2, 1), 1);
        dispozitie(32, 1, 9, QDate(2024, 4, 1), 2);
        dispozitie(41, 2, 7, QDate(2024, 5, 1), 1);
    }
    static QList<qint64> chei(const Rows& randuri, const QString& cheie)
    {
        QList<qint64> out;
        for (const Row& r : randuri)
            out << r.integer(cheie);
        return out;
    }
    static QList<qint64> toate(const QString& tabela, const QString& cheie)
    {
        return chei(BD().query(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(cheie, tabela)), cheie);
    }
};

} // namespace

TEST_F(AncheteDispozitii, OnlyTheApplicationsRowsNewestFirstAndOneDecisionByItsKey)
{
    EXPECT_EQ(chei(decizii::AncheteCerere(BD(), 1), "AnchetaID"), (QList<qint64>{12, 11, 13}));
    EXPECT_EQ(chei(decizii::AncheteCerere(BD(), 2), "AnchetaID"), QList<qint64>{21});
    EXPECT_EQ(chei(decizii::DispozitiiCerere(BD(), 1), "DispozitieID"), (QList<qint64>{32, 31}));
    // No application 3 exists; the answer is an empty list, not an error.
    EXPECT_TRUE(decizii::AncheteCerere(BD(), 3).isEmpty());
    EXPECT_TRUE(decizii::DispozitiiCerere(BD(), 3).isEmpty());
    ASSERT_TRUE(decizii::Dispozitia(BD(), 32));
    EXPECT_EQ(decizii::Dispozitia(BD(), 32)->integer("Actiune"), 2);
    EXPECT_FALSE(decizii::Dispozitia(BD(), 99));
}

TEST_F(AncheteDispozitii, ADeletionTakesExactlyItsRowAndARowAlreadyGoneIsNoError)
{
    decizii::StergeAncheta(BD(), 12);
    EXPECT_EQ(toate("Anchete", "AnchetaID"), (QList<qint64>{11, 13, 21}));
    decizii::StergeDispozitie(BD(), 31);
    EXPECT_EQ(toate("Dispozitii", "DispozitieID"), (QList<qint64>{32, 41}));

    // Inquiry 12 was deleted above and decision 99 never existed; neither call may throw or touch
    // the remaining rows.
    EXPECT_NO_THROW(decizii::StergeAncheta(BD(), 12));
    EXPECT_NO_THROW(decizii::StergeDispozitie(BD(), 99));
    EXPECT_EQ(toate("Anchete", "AnchetaID"), (QList<qint64>{11, 13, 21}));
    EXPECT_EQ(toate("Dispozitii", "DispozitieID"), (QList<qint64>{32, 41}));
}
