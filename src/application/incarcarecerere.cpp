/*
 * Turns the stored rows of one application into the structures the editor works on, and reads the
 * lookup names it offers. CitesteRanduriCerere fetches the Cereri row, which the caller hands to
 * IncarcaDateCerere; that one adds the goods, dwelling kinds and incomes by the CerereID in the
 * row. IncarcaMembri and IncarcaIesiti need only the CerereID and the kinship, occupation and
 * schooling names in ListeMembri. Nothing here writes to the database. The save in
 * salvarecerere.cpp runs the same readers again to tell the clerk what another PC changed.
 */
#include "application/incarcarecerere.h"

#include "application/campuricerere.h"

#include "core/functii.h"
#include "core/globals.h"
#include "platform/ui/ui.h"

namespace kestrova {

namespace {

std::uint8_t octet(const Row& r, const char* coloana)
{
    const QString c = QString::fromLatin1(coloana);
    return Octet(r.integer(c), c);
}

// Spreads the amounts of rows numbered from `primulCod` on into `valori`;
// of rows with the same number the first one counts.
template <std::size_t N>
void valoriDupaCod(const Rows& randuri, const QString& coloanaCod, qint64 primulCod, std::array<Currency, N>& valori)
{
    // Kept apart from the amounts, because a first row with amount zero also counts as found and
    // must not give way to a later row with the same number.
    std::array<bool, N> gasit{};
    for (const Row& r : randuri) {
        // No bounds check is made here: the query has to limit the numbers to primulCod up to
        // primulCod + N - 1. With primulCod 9, number 9 gives position 0 and 83 gives 74; a number
        // below primulCod would wrap to a huge index.
        const auto k = static_cast<std::size_t>(r.integer(coloanaCod) - primulCod);
        if (!gasit[k]) {
            gasit[k] = true;
            valori[k] = r.currency(QStringLiteral("Valoare"));
        }
    }
}

// The number two characters of the CNP begin with; 0 when they begin with no digit.
int douaCifre(const QString& text)
{
    // "03" gives 0, then 0 * 10 + 3 = 3; "1x" stops at the x and gives 1.
    int v = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            break;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

} // namespace

std::optional<RanduriCerere> CitesteRanduriCerere(Database& db, qint64 cerereId)
{
    std::optional<Row> cerere = db.first(QStringLiteral("SELECT * FROM Cereri WHERE CerereID = ?"), {cerereId});
    if (!cerere)
        return std::nullopt;
    RanduriCerere r{*cerere, db.first(QStringLiteral("SELECT * FROM Familii WHERE FamilieID = ?"),
                                      {cerere->integer(QStringLiteral("FamilieID"))})};
    return r;
}

namespace {
NumeLista numeLista(Database& db, const QString& sql)
{
    // The query must select the key first and the name second, as both are read by position. Each
    // row adds one entry to both lists, so the same index in them belongs to the same row.
    NumeLista l;
    for (const Row& r : db.query(sql)) {
        l.coduri << r.value(0).toLongLong();
        l.texte << r.value(1).toString();
    }
    return l;
}

QString primulNume(Database& db, const QString& sql)
{
    const std::optional<Row> r = db.first(sql);
    return r ? r->text(QStringLiteral("Denumire")) : QString();
}
} // namespace

NumeLista CitesteStrazi(Database& db)
{
    return numeLista(db, QStringLiteral("SELECT StradaID, Denumire FROM Strazi ORDER BY rowid"));
}

NumeLista CitesteMotive(Database& db)
{
    return numeLista(db, QStringLiteral("SELECT MotivID, Denumire FROM Motive ORDER BY rowid"));
}

LocImplicit CitesteLocImplicit(Database& db)
{
    return {primulNume(db, QStringLiteral("SELECT Denumire FROM Judete ORDER BY rowid")),
            primulNume(db, QStringLiteral("SELECT Denumire FROM Localitati ORDER BY rowid"))};
}

bool RudenieDeCopil(const QString& rudenieText)
{
    return rudenieText.contains(QStringLiteral("COPIL"), Qt::CaseInsensitive);
}

void IncarcaDateCerere(Database& db, const Row& c, SetLucruCerere& set)
{
    const qint64 id = c.integer(QStringLiteral("CerereID"));

    // ScrieCerere compares this number with the stored one and refuses to save when they differ,
    // so it must come from the same row as the fields below.
    set.VersiuneCerere = c.integer(QStringLiteral("Versiune"));
    set.LunaGospod = octet(c, "LunaGospod");
    DateLocuinta& loc = set.LocuintaCerere;
    loc.GospodLoc = octet(c, "GospodLoc");
    if (loc.GospodLoc == 3) // the third choice of older versions is the second one now
        loc.GospodLoc = 2;
    loc.NrCamere = octet(c, "NrCamere");
    loc.RegimJuridLoc = octet(c, "RegimJuridLoc");
    loc.TipDobandire = octet(c, "TipDobandire");
    loc.TipIncalzire = octet(c, "TipIncalzire");
    loc.TipLocuinta = octet(c, "TipLocuinta");
    loc.Polita = c.boolean(QStringLiteral("Polita"));
    loc.SocietatePolita = c.text(QStringLiteral("SocietatePolita"));
    loc.NrPolita = c.text(QStringLiteral("NrPolita"));
    loc.DataStartPolita = c.date(QStringLiteral("DataStartPolita"));
    loc.DataStopPolita = c.date(QStringLiteral("DataStopPolita"));
    loc.AcoperaRiscuri = c.boolean(QStringLiteral("AcoperaRiscuri"));
    // An empty stored text leaves what the working set already holds, here and for ActeBife.
    if (const QString bife = c.text(QStringLiteral("Bife")); !bife.isEmpty())
        set.Bife = bife;
    if (const QString acte = c.text(QStringLiteral("ActeBife")); !acte.isEmpty())
        set.ActeBife = acte;

    // Goods: BifeText.NrBifa k + 9 is position k. The first row of a number counts.
    valoriDupaCod(db.query(QStringLiteral("SELECT NrBifa, Valoare FROM BifeText WHERE CerereID = ? "
                                          "AND NrBifa BETWEEN 9 AND 83 ORDER BY rowid"),
                           {id}),
                  QStringLiteral("NrBifa"), 9, set.BifeValori);
    // Set only after the rows are in place, since a DbError from the query leaves the function
    // before this line. The same order holds for the two parts below.
    set.Marcheaza(ParteCerere::Bunuri, true);
    // Dwelling kinds: Locuinte.Cod k + 1 ticks position k.
    for (const Row& r : db.query(QStringLiteral("SELECT Cod FROM Locuinte WHERE CerereID = ? AND Cod BETWEEN 1 AND 8"),
                                 {id}))
        set.LocuinteCerere[static_cast<std::size_t>(r.integer(QStringLiteral("Cod")) - 1)].Bifat = true;
    set.Marcheaza(ParteCerere::Locuinte, true);
    // Incomes: Venituri.CodVenit k + 1 is position k.
    valoriDupaCod(db.query(QStringLiteral("SELECT CodVenit, Valoare FROM Venituri WHERE CerereID = ? "
                                          "AND CodVenit BETWEEN 1 AND 79 ORDER BY rowid"),
                           {id}),
                  QStringLiteral("CodVenit"), 1, set.VenituriCerere);
    set.Marcheaza(ParteCerere::Venituri, true);
}

void DataNasteriiLaIncarcare(const QString& cnp, QDate& data, QString& text)
{
    // Both results are cleared first, so an empty CNP or one of the wrong length leaves no date or
    // text from an earlier call.
    data = QDate();
    text.clear();
    if (cnp.isEmpty())
        return;
    if (cnp.size() != 13) {
        ui().message(QStringLiteral("CNP gresit!"));
        return;
    }
    // After the century digit and two digits of the year come the month and the day: 2850305 at
    // the start gives month 3 and day 5.
    const int luna = douaCifre(cnp.mid(3, 2));
    const int zi = douaCifre(cnp.mid(5, 2));
    // The year by the century digit, as everywhere else a CNP is read.
    const QDate an = Functii::DataNasteriiDinCNP(cnp.left(3) + QStringLiteral("0101") + cnp.mid(7), false);
    // The year was read with 0101 in place of the month and day, so a wrong month or day cannot
    // spoil it. Counting on from 1 January always gives a real date: day 31 of month 2 in 1985
    // becomes 3 March 1985.
    if (an.isValid())
        data = QDate(an.year(), 1, 1).addMonths(luna - 1).addDays(zi - 1);
    // This must stay ahead of the month name below, which uses the month as an index.
    if (luna < 1 || luna > 12) {
        ui().message(QStringLiteral("CNP este gresit. Va rog sa corectati!"));
        text = QStringLiteral("GRESIT");
        return;
    }
    // The month names are shared and filled on first use; an empty first name means InitLuni has
    // not run yet.
    if (NumeLuni[1].isEmpty())
        InitLuni();
    // As the member editor writes it: "5 Martie 1985".
    text = QString::number(zi) + u' ' + NumeLuni[static_cast<std::size_t>(luna)] + u' '
           + (an.isValid() ? QString::number(an.year()) : cnp.mid(1, 2));
}

// Reads all certificates with one query and groups them by MembruID, then reads the members and
// gives each its group, which saves a query per member. The save passes false for mesaje when it
// reloads the members only to compare them.
MembriIncarcati IncarcaMembri(Database& db, qint64 cerereId, const ListeMembri& liste, bool mesaje)
{
    // The certificates of every member of the application, latest expiry first.
    QHash<qint64, std::vector<AdeverintaMembru>> adeverinte;
    // Rows are appended as they arrive, so this order becomes the order within each member's list.
    // SQLite sorts NULL lowest, which puts certificates without an expiry date last.
    for (const Row& r : db.query(QStringLiteral("SELECT * FROM Adeverinte WHERE CerereID = ? "
                                                "ORDER BY MembruID, DataExpAdev DESC, rowid"),
                                 {cerereId})) {
        AdeverintaMembru a;
        a.AdevID = r.integer(QStringLiteral("AdevID"));
        a.TipAdeverinta = octet(r, "TipAdeverinta");
        a.NrAdev = r.text(QStringLiteral("NrAdev"));
        a.DataAdeverinta = r.date(QStringLiteral("DataAdeverinta"));
        a.DataDepunerii = r.date(QStringLiteral("DataDepunerii"));
        a.DataExpAdev = r.date(QStringLiteral("DataExpAdev"));
        a.AdvCurenta = octet(r, "AdvCurenta");
        adeverinte[r.integer(QStringLiteral("MembruID"))].push_back(std::move(a));
    }

    MembriIncarcati rez;
    // The inner join drops a link whose person has no Membrii row.
    const Rows randuri = db.query(
        QStringLiteral("SELECT M.*, CM.* FROM Membrii AS M INNER JOIN CereriMembrii AS CM ON M.MembruID = CM.MembruID "
                       "WHERE CM.CerereID = ? ORDER BY CM.RudenieID, CM.rowid"),
        {cerereId});
    rez.membri.reserve(static_cast<std::size_t>(randuri.size()));
    rez.coloanaOcupatie.reserve(static_cast<std::size_t>(randuri.size()));
    for (const Row& r : randuri) {
        MembruCerere m;
        // Both tables have MembruID; the person's comes first in the row.
        m.MembruID = r.integer(QStringLiteral("MembruID"));
        for (const ColoanaMembru& k : ColoaneMembru)
            CitesteColoana(r, k, m);
        // The kinship and occupation codes come from the column loop above, so the texts can only
        // be looked up after it.
        m.RudenieText = liste.Rudenie(m.RudenieID);
        m.OcupatieText = m.OcupatieID == 0 ? QString() : liste.Ocupatie(m.OcupatieID);
        // The birth date last, with its messages.
        if (mesaje)
            DataNasteriiLaIncarcare(m.CNP, m.DataNasterii, m.DataNasteriiText);
        // A member without certificates gets an empty list.
        m.Adeverinte = adeverinte.value(m.MembruID);
        // The identity as loaded, taken before the clerk can edit it. ScrieCerere compares against
        // it to tell the clerk's changes from those of another PC, and keeps the stored value of a
        // field the clerk left alone.
        m.IdentitateIncarcata = IdentitateMembru(m, m.MembruID);

        // Has to come before the move below, which empties m. The two lists grow together, so
        // index i means the same member in both.
        rez.coloanaOcupatie.push_back(RudenieDeCopil(m.RudenieText) ? liste.Scolarizare(m.Studii) : m.OcupatieText);
        rez.membri.push_back(std::move(m));
    }
    return rez;
}

std::vector<MembruIesit> IncarcaIesiti(Database& db, qint64 cerereId, const ListeMembri& liste)
{
    std::vector<MembruIesit> iesiti;
    // The left join keeps a row whose person is gone from Membrii, and MembruID is taken from
    // CMIesiti so that it survives. ScrieCerere passes over such a member, so the next save that
    // writes the application drops the row.
    const Rows randuri = db.query(
        QStringLiteral("SELECT I.MembruID, I.RudenieID, I.MotivID, I.Suma, I.TipValuta, M.Nume, M.Prenume, M.CNP, "
                       "M.SerieBI, M.NrBI FROM CMIesiti AS I LEFT JOIN Membrii AS M ON M.MembruID = I.MembruID "
                       "WHERE I.CerereID = ? ORDER BY I.rowid"),
        {cerereId});
    iesiti.reserve(static_cast<std::size_t>(randuri.size()));
    for (const Row& r : randuri) {
        MembruIesit m;
        m.MembruID = r.integer(QStringLiteral("MembruID"));
        m.RudenieID = r.integer(QStringLiteral("RudenieID"));
        m.MotivID = r.integer(QStringLiteral("MotivID"));
        m.Suma = r.currency(QStringLiteral("Suma"));
        m.TipValuta = r.integer(QStringLiteral("TipValuta"));
        // The positions are fixed column numbers of the row; those not assigned here keep their
        // initial value.
        m.Coloane[1] = r.text(QStringLiteral("Nume"));
        m.Coloane[2] = r.text(QStringLiteral("Prenume"));
        m.Coloane[3] = r.text(QStringLiteral("CNP"));
        m.Coloane[5] = liste.Rudenie(m.RudenieID);
        m.Coloane[6] = m.Suma.toPlainString();
        m.Coloane[11] = r.text(QStringLiteral("SerieBI"));
        m.Coloane[12] = r.text(QStringLiteral("NrBI"));
        iesiti.push_back(std::move(m));
    }
    return iesiti;
}

} // namespace kestrova
