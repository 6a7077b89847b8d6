/*
 * Moves a member's certificates between AdeverintaMembru records and a grid with one certificate
 * per row below header row 0. PregatesteGrid must come first, since AfisAdeverinte only appends
 * rows; AdeverinteDinGrid then reads them back. Zero-width columns carry the id and the current
 * mark, and the cell tag carries the type number. AdeverintaCurenta sets the marks again from the
 * expiry dates in the grid.
 */
#include "household/adeverinte.h"

#include "core/functii.h"
#include "platform/db/database.h"

#include <optional>

namespace kestrova::adeverinte {

namespace {
const QString FormatData = QStringLiteral("dd.MM.yyyy");
}

// Empty text and text that is no real date, such as 31.02.2020, both give an invalid QDate, so
// callers cannot tell them apart.
QDate DataDinText(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QDate() : QDate::fromString(t, FormatData);
}

QHash<int, QString> TipuriAdeverinte()
{
    QHash<int, QString> tipuri;
    // If a DataID occurs twice, the first row by Ordine is kept and later ones are ignored.
    for (const Row& r : BD().query(QStringLiteral("SELECT DataID, Continut FROM DateGen WHERE Tip = 30 ORDER BY Ordine")))
        if (!tipuri.contains(int(r.integer("DataID"))))
            tipuri.insert(int(r.integer("DataID")), r.text("Continut"));
    return tipuri;
}

void PregatesteGrid(grid::Sheet& g)
{
    g.SetRows(1);
    g.SetCols(NrColoane);
    const struct { int col; const char* antet; int latime; } coloane[] = {
        {ColID, "", 0}, {ColTip, AntetTip, 190}, {ColNr, AntetNr, 70}, {ColData, AntetData, 105},
        {ColDepunere, AntetDepunere, 105}, {ColExpirare, AntetExpirare, 105}, {ColCurenta, "", 0},
    };
    for (const auto& c : coloane) {
        g.Column(c.col).SetWidth(c.latime);
        g.Cell(0, c.col).SetText(QString::fromLatin1(c.antet));
    }
}

void AfisAdeverinte(grid::Sheet& g, const std::vector<AdeverintaMembru>& adeverinte, const QHash<int, QString>& tipuri)
{
    for (const AdeverintaMembru& a : adeverinte) {
        g.SetRows(g.Rows() + 1);
        const int r = g.Rows() - 1;
        // Id 0 is shown as empty text, which AdeverinteDinGrid turns back into 0.
        g.Cell(r, ColID).SetText(a.AdevID ? QString::number(a.AdevID) : QString());
        g.Cell(r, ColTip).SetText(tipuri.value(a.TipAdeverinta));
        // The number is kept beside the name because the name is empty for a type not in `tipuri`;
        // reading back uses only this tag.
        g.Cell(r, ColTip).SetTag(QString::number(a.TipAdeverinta));
        g.Cell(r, ColNr).SetText(a.NrAdev);
        g.Cell(r, ColData).SetText(Functii::TextDataScurta(a.DataAdeverinta));
        g.Cell(r, ColDepunere).SetText(Functii::TextDataScurta(a.DataDepunerii));
        g.Cell(r, ColExpirare).SetText(Functii::TextDataScurta(a.DataExpAdev));
        g.Cell(r, ColCurenta).SetText(QString::number(a.AdvCurenta));
    }
}

std::vector<AdeverintaMembru> AdeverinteDinGrid(const grid::Sheet& g)
{
    std::vector<AdeverintaMembru> v;
    for (int r = 1; r < g.Rows(); ++r) {
        AdeverintaMembru a;
        a.AdevID = g.text(r, ColID).trimmed().toLongLong();
        a.TipAdeverinta = static_cast<std::uint8_t>(g.tag(r, ColTip).trimmed().toInt());
        a.NrAdev = g.text(r, ColNr);
        a.DataAdeverinta = DataDinText(g.text(r, ColData));
        a.DataDepunerii = DataDinText(g.text(r, ColDepunere));
        a.DataExpAdev = DataDinText(g.text(r, ColExpirare));
        a.AdvCurenta = g.text(r, ColCurenta).trimmed() == QLatin1String("1") ? 1 : 0;
        v.push_back(a);
    }
    return v;
}

std::vector<bool> Curente(const std::vector<QDate>& expirari)
{
    std::optional<QDate> ultima;
    // The first date is taken even when invalid, so `ultima` is set for any non-empty list. After
    // that a valid date replaces an invalid or earlier one.
    for (const QDate& d : expirari)
        if (!ultima || (d.isValid() && (!ultima->isValid() || d > *ultima)))
            ultima = d;
    std::vector<bool> curente;
    curente.reserve(expirari.size());
    for (const QDate& d : expirari)
        curente.push_back(d.isValid() ? d == *ultima : !ultima->isValid());
    return curente;
}

void AdeverintaCurenta(grid::Sheet& g, const QString& tip)
{
    std::vector<int> randuri;
    std::vector<QDate> expirari;
    for (int r = 1; r < g.Rows(); ++r) {
        // Types are matched by the displayed name, not by the tag, so two types with the same name
        // are ranked together.
        if (g.text(r, ColTip) != tip)
            continue;
        randuri.push_back(r);
        expirari.push_back(DataDinText(g.text(r, ColExpirare)));
    }
    const std::vector<bool> curente = Curente(expirari);
    for (std::size_t i = 0; i < randuri.size(); ++i)
        g.Cell(randuri[i], ColCurenta).SetText(curente[i] ? QStringLiteral("1") : QStringLiteral("0"));
}

int NumarAdeverinte(const QString& tip, const grid::Sheet& g)
{
    int n = 0;
    for (int r = 1; r < g.Rows(); ++r)
        if (g.text(r, ColTip) == tip)
            ++n;
    return n;
}

QString MesajAdeverintaExistenta(const QString& tip, const QDate& expirare)
{
    return QStringLiteral("Exista o adeverinta ") + tip + QStringLiteral("\r\n cu data expirarii ")
           + Functii::TextDataScurta(expirare);
}

} // namespace kestrova::adeverinte
