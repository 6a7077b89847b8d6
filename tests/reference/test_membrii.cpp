/*
 * Checks the list of persons from the query up to the window. The query and the prefix search are
 * called directly as free functions; the window tests then cover sorting, selection, messages and
 * column widths through real widgets. Fixture tests write their rows to the database before they
 * build the window, because its model is read right after construction.
 */
#include "reference/frmmembrii.h"
#include "reference/membrii.h"
#include "support/registru.h"
#include "support/textintreg.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <optional>

using namespace kestrova;
using namespace kestrova::test;

namespace {

struct Membrii : Registru {
    // Updates a row that must already exist: for an unknown id the UPDATE changes nothing and
    // raises no complaint here. An omitted series or number is a null QString and is stored as
    // NULL, while an empty but non-null string would be stored as text.
    static void act(qint64 id, std::optional<int> tip, const QString& serie = {}, const QString& nr = {})
    {
        BD().exec("UPDATE Membrii SET TipAct = ?, SerieBI = ?, NrBI = ? WHERE MembruID = ?",
                  {tip, serie.isNull() ? Param() : Param(serie), nr.isNull() ? Param() : Param(nr), id});
    }
    static QString selectat(const frmMembrii& f, int coloana)
    {
        // A negative position means no selection; the marker text keeps the model from being asked
        // for row -1 and makes a failed comparison readable.
        const int p = f.PozitieSelectata();
        return p < 0 ? QStringLiteral("<nimic>") : f.model->Text(p, coloana);
    }
    static QStringList coloana(const frmMembrii& f, int c)
    {
        // Follows the model's current row order, so the result shows the sort as well as the
        // contents.
        QStringList l;
        for (int r = 0; r < f.model->rowCount(); ++r)
            l << f.model->Text(r, c);
        return l;
    }
};

} // namespace

TEST_F(Membrii, OneRowPerPersonWithTheDocumentKindJoined)
{
    persoana(1, "Pop", "Ana", "2800101123456");
    persoana(2, "Rus", "Ion");
    persoana(3, "Lup", "Dan");
    persoana(4, "Sas", "Eva");
    BD().exec("INSERT INTO Membrii (MembruID) VALUES (5)");  // nothing but the key
    act(1, 1, "KX", "123456");
    act(2, 99, "AB");   // a kind TipuriActe does not hold
    act(3, std::nullopt);
    act(4, 5);
    struct Persoana {
        qint64 cheie;
        QStringList texte;
    };
    std::vector<Persoana> p;
    // The rows are gathered first so that their number is asserted before any is read by index.
    membrii::Toate(BD(), [&p](qint64 cheie, const QStringList& texte) { p.push_back({cheie, texte}); });
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].texte, (QStringList{"Pop", "Ana", "2800101123456", "CI", "KX", "123456"}));
    // The unknown kind 99 empties only the kind's name: the person stays in the list and the
    // series AB is still returned.
    EXPECT_EQ(p[1].texte, (QStringList{"Rus", "Ion", "", "", "AB", ""}));
    EXPECT_EQ(p[2].texte[3], "");
    EXPECT_EQ(p[3].texte[3], "PAS");
    EXPECT_EQ(p[4].cheie, 5);
    EXPECT_EQ(p[4].texte, (QStringList{"", "", "", "", "", ""}));
}

// Blanks around a name, typed or stored, count for nothing, as in the search.
TEST(PotrivireMembri, TheFirstCellThatBeginsWithTheTrimmedTextWhateverItsCase)
{
    QStringList chei;
    for (const char* t : {"", " pop", "Ștefan", "popa", "Popescu", "pop", "2800101"})
        chei << CheieCautare(QString::fromUtf8(t));
    // The earliest match wins: "po" stops at " pop" (1) although "popa" and "Popescu" also fit,
    // and "pope" passes over "popa" to reach 4. Empty text begins every cell, hence 0. Diacritics
    // are folded, and %, _ and ' are ordinary characters, not wildcards.
    const struct {
        const char* text;
        int pozitie;
    } cazuri[] = {
        {"", 0},        {"   ", 0},       {"po", 1},      {"PO", 1},      {"  pop  ", 1}, {"pope", 4},
        {"popx", -1},   {"stef", 2},      {"ȘTEF", 2},    {"şt", 2},      {"280", 6},     {" 2800101 ", 6},
        {"%", -1},      {"_", -1},        {"p%", -1},     {"'", -1},
    };
    for (const auto& c : cazuri)
        EXPECT_EQ(membrii::PrimaPotrivire(
                      static_cast<int>(chei.size()), [&chei](int i) { return QStringView(chei[i]); },
                      QString::fromUtf8(c.text)),
                  c.pozitie)
            << c.text;
}

TEST_F(Membrii, AnEmptyRegisterLeavesChangeAndDeleteDisabled)
{
    frmMembrii f;
    EXPECT_EQ(f.windowTitle(), "Persoane (membrii familiilor)");
    EXPECT_EQ(f.lblInfo->text(), "Membrii familiilor");
    EXPECT_EQ(f.model->rowCount(), 0);
    EXPECT_FALSE(f.cmdEdit->isEnabled());
    EXPECT_FALSE(f.cmdDelete->isEnabled());
    // With no rows there is nothing to match, so typing must leave the selection at -1.
    QTest::keyClicks(f.Txt[0], "po");
    EXPECT_EQ(f.PozitieSelectata(), -1);
}

TEST_F(Membrii, TypingSortsByTheBoxsColumnAndSelectsTheFirstMatch)
{
    persoana(1, "Zaharia", "Ana", "1900101000001");
    persoana(2, "POPESCU", "Maria", "2900101000002");
    persoana(3, "popa", "Ion", "1700101000003");
    persoana(4, "Albu", "Dan", "2600101000004");
    persoana(5, " Pop", "Eva", "1800101000005");
    act(1, 2);
    act(2, 1);
    act(4, 5);
    frmMembrii f;
    // As the database returns them until a column is chosen.
    EXPECT_EQ(coloana(f, 0), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_TRUE(f.cmdEdit->isEnabled());

    // Each step: the box, the text it holds, the column the list is sorted by, the row selected.
    const struct {
        int box;
        const char* text;
        int sortat;
        const char* rand;  // Nume of the selected row
    } pasi[] = {
        {0, "po", 1, " Pop"},     {0, "pope", 1, "POPESCU"}, {0, "popex", 1, "POPESCU"},  // a miss changes nothing
        {0, "", 1, "Albu"},       {0, "  alb ", 1, "Albu"},  {1, "m", 2, "POPESCU"},
        {2, "17", 3, "popa"},     {2, "2", 3, "Albu"},       {0, "z", 1, "Zaharia"},
    };
    // The steps share one window, so their order matters: "popex" keeps POPESCU only because
    // "pope" selected it. Box n sorts by column n + 1, column 0 being the key. With "2" the CNP
    // order puts 2600101000004 before 2900101000002, which gives Albu.
    for (const auto& p : pasi) {
        // setText emits textChanged but not textEdited, and nothing when the text is unchanged, so
        // a step that returns to a box needs a new text.
        f.Txt[static_cast<std::size_t>(p.box)]->setText(QString::fromLatin1(p.text));
        EXPECT_EQ(f.ColoanaSortare(), p.sortat) << p.text;
        EXPECT_EQ(selectat(f, 1), QString::fromLatin1(p.rand)) << p.text;
    }
    // The surname column in order, whatever the case and the blanks around a name.
    f.Txt[0]->setText("");
    // Compared trimmed and without case, "pop" comes before "popa" and "popa" before "popescu".
    EXPECT_EQ(coloana(f, 1), (QStringList{"Albu", " Pop", "popa", "POPESCU", "Zaharia"}));

    // The "Tip Act" heading sorts by the documents' short names.
    f.show();
    QHeaderView* h = f.lvw->header();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(4) + 5, 5));
    // By code the kinds would run 1, 2, 5, that is CI, BI, PAS; BI ahead of CI proves that the
    // names are compared. The two persons without a document come first.
    EXPECT_EQ(coloana(f, 4), (QStringList{"", "", "BI", "CI", "PAS"}));
    EXPECT_EQ(f.ColoanaSortare(), 4);
}

TEST_F(Membrii, EnterOnAMissQuotesTheTextAsTyped)
{
    persoana(1, "Pop", "Ana", "1900101000001");
    frmMembrii f;
    const struct {
        int box;
        const char* text;
        const char* mesaj;
    } cazuri[] = {
        {0, "Rus", "Nu s-a gasit Numele: Rus"},
        {1, " Ion ", "Nu s-a gasit Prenumele:  Ion "},
        {2, "2", "Nu s-a gasit CNP-ul: 2"},
        {1, " ana ", nullptr},  // found: nothing shown
    };
    for (const auto& c : cazuri) {
        (*sui).clear();
        // The search trims the text but the message does not, so " Ion " leaves two blanks after
        // the colon.
        f.Txt[static_cast<std::size_t>(c.box)]->setText(QString::fromLatin1(c.text));
        QTest::keyClick(f.Txt[static_cast<std::size_t>(c.box)], Qt::Key_Return);
        EXPECT_EQ((*sui).messages(), c.mesaj ? QStringList{QString::fromLatin1(c.mesaj)} : QStringList{}) << c.text;
    }
    // Enter, Delete and the buttons change nothing.
    QTest::keyClick(f.lvw, Qt::Key_Delete);
    f.cmdEdit->click();
    f.cmdDelete->click();
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Membrii").toInt(), 1);
    // The last case above found its row and left no message, so this covers just the key and the
    // two buttons.
    EXPECT_TRUE((*sui).messages().isEmpty());
}

// At its opening size, in the application's font and in bold, the list
// shows every cell whole (a CNP, a long name, the document) and each
// heading whole beside its sort mark.
TEST_F(Membrii, CellsAndHeadingsWholeAtTheOpeningSize)
{
    persoana(1, "Costea", "Raluca", "2880520270034");
    persoana(2, "Moldovan", "Ioana", "2650915054738");
    persoana(3, "Constantinescu-Dumitrescu", "Ana-Maria Alexandra", "6200910270031");
    act(1, 1, "XR", "506004");
    act(3, 5, "WW", "00000000");
    for (const bool bold : {false, true}) {
        SCOPED_TRACE(bold ? "bold" : "normal");
        // Declared before the window so that the bold font is set when the window is built and
        // outlives it.
        std::optional<FontAplicatieBold> gros;
        if (bold)
            gros.emplace();
        frmMembrii f;
        f.show();
        QCoreApplication::processEvents();
        for (int r = 0; r < f.model->rowCount(); ++r)
            for (int c = 1; c <= 6; ++c)
                EXPECT_TRUE(CelulaIntreaga(*f.lvw, f.model->index(r, c))) << f.model->Text(r, c).toStdString();
        QHeaderView* h = f.lvw->header();
        // The size hint includes room for the sort mark only while the mark is shown.
        h->setSortIndicatorShown(true);
        for (int c = 1; c <= 6; ++c)
            EXPECT_GE(h->sectionSize(c), h->sectionSizeHint(c)) << c;
    }
}
