/*
 * Checks the list window and its model with rows held in memory instead of a table. A test changes
 * the rows of ListaProba and calls Reincarca, which fetches them through CitesteRanduri and then
 * selects by key or, failing that, by position. Sorting by a heading has to outlive such a
 * reading, with the selection following its key. The model's own sort is compared with
 * std::stable_sort over the same texts.
 */
#include "reference/fereastralista.h"
#include "support/testsupport.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>
#include <numeric>

using namespace kestrova;

namespace {

// A list over rows held in memory; counts what the clerk asked for.
class ListaProba : public FereastraLista {
public:
    // Two headings and two widths are given, but the window puts a hidden key column in front, so
    // a row's text i is in column i + 1.
    ListaProba() : FereastraLista("Proba", "Evidenta Proba", {"Nume", "Cod"}, {2000, 1000}) {}
    struct Rand {
        qint64 cheie;
        QStringList texte;
    };
    // Changing this does not touch the window; the change shows after the next Reincarca.
    std::vector<Rand> randuri;
    int adaugari = 0, modificari = 0, stergeri = 0;
    // The three actions only count, so no key or click in a test alters the rows by itself.
    void cmdAdd_Click() override { ++adaugari; }
    void cmdEdit_Click() override { ++modificari; }
    void cmdDelete_Click() override { ++stergeri; }

protected:
    // Reached through Reincarca on a finished object; a call from the base constructor would not
    // arrive at this override.
    RanduriLista CitesteRanduri() override
    {
        RanduriLista v;
        for (const Rand& r : randuri)
            v.Adauga(r.cheie, r.texte);
        return v;
    }
};

QStringList nume(const ListaProba& l)
{
    QStringList n;
    for (int r = 0; r < l.model->rowCount(); ++r)
        n << l.model->Text(r, 1);
    return n;
}

} // namespace

TEST(FereastraLista, KeysSelectionAfterReReadingAndHeaderSort)
{
    test::ScopedUi sui;
    ListaProba l;
    l.show();
    l.Reincarca();
    EXPECT_FALSE(l.cmdEdit->isEnabled());
    EXPECT_FALSE(l.cmdDelete->isEnabled());
    EXPECT_TRUE(l.lvw->isColumnHidden(0));

    l.randuri = {{7, {"Marin", "b"}}, {3, {"Albu", "c"}}, {9, {"Zaharia", "a"}}};
    l.Reincarca(9);
    EXPECT_TRUE(l.cmdEdit->isEnabled());
    EXPECT_EQ(l.CheieSelectata(), 9);
    EXPECT_EQ(l.PozitieSelectata(), 2);

    // Sorted by a heading, the saved row is still found by its key.
    l.PermiteSortare(true);
    // The header receives its mouse events on the viewport. The point lies five pixels inside the
    // section of column 1, the first visible one.
    QTest::mouseClick(l.lvw->header()->viewport(), Qt::LeftButton, {},
                      QPoint(l.lvw->header()->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(nume(l), (QStringList{"Albu", "Marin", "Zaharia"}));
    l.randuri.push_back({4, {"Barbu", "d"}});
    l.Reincarca(4);
    EXPECT_EQ(nume(l), (QStringList{"Albu", "Barbu", "Marin", "Zaharia"}));
    EXPECT_EQ(l.CheieSelectata(), 4);

    // A key that is gone selects the same position, the last row at most.
    l.randuri.erase(l.randuri.begin());
    // Marin (key 7) has just been erased, leaving three rows, so position 3 is past the end and
    // the last one, 2, is taken.
    l.Reincarca(7, 3);
    EXPECT_EQ(l.PozitieSelectata(), 2);

    QTest::keyClick(l.lvw, Qt::Key_Return);
    QTest::keyClick(l.lvw, Qt::Key_Delete);
    // Column 1 is used because the hidden column 0 has no visible rectangle to click in.
    const QPoint rand = l.lvw->visualRect(l.model->index(0, 1)).center();
    QTest::mouseClick(l.lvw->viewport(), Qt::LeftButton, {}, rand);
    QTest::mouseDClick(l.lvw->viewport(), Qt::LeftButton, {}, rand);
    // Return and the double click make two; the single click before it only selects.
    EXPECT_EQ(l.modificari, 2);
    EXPECT_EQ(l.stergeri, 1);
    l.cmdAdd->click();
    EXPECT_EQ(l.adaugari, 1);
}

TEST(FereastraLista, HeadingsStillSortAfterTheRowsAreReadAgain)
{
    test::ScopedUi sui;
    ListaProba l;
    l.show();
    l.PermiteSortare(true);
    const int latime = l.lvw->columnWidth(1);
    l.randuri = {{7, {"Marin", "b"}}, {3, {"Albu", "c"}}, {9, {"Zaharia", "a"}}};
    l.Reincarca();
    EXPECT_TRUE(l.lvw->isColumnHidden(0));
    EXPECT_EQ(l.lvw->columnWidth(1), latime);
    QHeaderView* h = l.lvw->header();
    const auto clic = [&](int coloana) {
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(coloana) + 5, 5));
    };
    clic(2);
    EXPECT_EQ(nume(l), (QStringList{"Zaharia", "Marin", "Albu"}));
    // The code "0" sorts before "a", so by column 2 the row read last must come first.
    l.randuri.push_back({4, {"Barbu", "0"}});
    l.Reincarca(3);
    EXPECT_EQ(nume(l), (QStringList{"Barbu", "Zaharia", "Marin", "Albu"}));
    EXPECT_EQ(l.CheieSelectata(), 3);
    clic(1);
    EXPECT_EQ(nume(l), (QStringList{"Albu", "Barbu", "Marin", "Zaharia"}));
    EXPECT_EQ(l.CheieSelectata(), 3);
    // A second click on the same heading reverses the order, while the first click on another
    // heading starts ascending.
    clic(1);
    EXPECT_EQ(nume(l), (QStringList{"Zaharia", "Marin", "Barbu", "Albu"}));
    EXPECT_EQ(l.CheieSelectata(), 3);
    // Read again: still in that order, the selection on its row, the key hidden.
    l.randuri.push_back({5, {"Lazar", "e"}});
    // Without a key the position decides: row 1 of the descending order is Marin, key 7.
    l.Reincarca(std::nullopt, 1);
    EXPECT_EQ(nume(l), (QStringList{"Zaharia", "Marin", "Lazar", "Barbu", "Albu"}));
    EXPECT_EQ(l.CheieSelectata(), 7);
    EXPECT_TRUE(l.lvw->isColumnHidden(0));
    EXPECT_EQ(l.lvw->columnWidth(1), latime);
}

TEST(ModelLista, SortsAsTextComparisonDoesAndKeepsTheOrderOfEqualTexts)
{
    // Texts alike in their first letters, longer and shorter than eight, and repeated.
    const QStringList texte = {"Popescu-Ionescu", "Pop", "Popescu", "", "Popescu-Ionesc", "Popescul", "Popescu",
                               "Pop ", "popescu", "Zaharia", "Popescu-Ionescu", "Popa", "2800101123456",
                               "2800101123455", "28001011"};
    RanduriLista randuri;
    // The keys run down from 100, so 100 minus a key gives back the place in texte, which tells
    // equal texts apart.
    for (qsizetype i = 0; i < texte.size(); ++i)
        randuri.Adauga(100 - i, {texte[i]});
    ModelLista m({"ID", "Nume"});
    m.Incarca(randuri);

    std::vector<qsizetype> asteptat(static_cast<std::size_t>(texte.size()));
    std::iota(asteptat.begin(), asteptat.end(), 0);
    const auto ordine = [&m] {
        std::vector<qsizetype> o;
        for (int p = 0; p < m.rowCount(); ++p)
            o.push_back(100 - m.Cheie(p));
        return o;
    };
    // Equal texts must stay in the order read: "Popescu" at 2 before the one at 6,
    // "Popescu-Ionescu" at 0 before 10.
    std::stable_sort(asteptat.begin(), asteptat.end(), [&](qsizetype a, qsizetype b) { return texte[a] < texte[b]; });
    m.sort(1, Qt::AscendingOrder);
    EXPECT_EQ(ordine(), asteptat);

    std::iota(asteptat.begin(), asteptat.end(), 0);
    // The operands are swapped rather than the ascending result reversed, because a reversal would
    // also turn equal texts round and put 10 before 0.
    std::stable_sort(asteptat.begin(), asteptat.end(), [&](qsizetype a, qsizetype b) { return texte[b] < texte[a]; });
    m.Incarca(randuri);  // read again: sorted again by the same column
    m.sort(1, Qt::DescendingOrder);
    EXPECT_EQ(ordine(), asteptat);

    // The key column by number; -1 back to the order as read.
    m.sort(0, Qt::AscendingOrder);
    // The 15 rows have the keys 100 down to 86. By number 86 comes first; compared as text, "100"
    // would.
    EXPECT_EQ(m.Cheie(0), 100 - (texte.size() - 1));
    m.sort(-1);
    EXPECT_EQ(m.Text(0, 1), "Popescu-Ionescu");
    EXPECT_EQ(m.Text(0, 0), "100");
    EXPECT_EQ(m.Text(0, 2), "");  // past the row's texts
}
