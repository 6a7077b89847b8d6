/*
 * Builds the list of applications filed in one calendar month and the lists of children and
 * adults, all limited to the application states in StariInPlata. Each builder picks a CadruLista
 * for the medium, opens a ScriereLista on the sheet and runs an ordered query. The month list
 * hands its rows to ScriePersoane, while children and adults share listaPersoane, which works out
 * the ages, writes the rows itself and closes with Incheie. A refused month count or a stopped row
 * loop returns false.
 */
#include "reports/listebeneficiari.h"

#include "core/functii.h"
#include "core/raport/panourapoarte.h"
#include "core/setari.h"
#include "household/adeverintebd.h"
#include "platform/ui/ui.h"
#include "reports/cadrulista.h"

#include <algorithm>

namespace kestrova::rapoarte {

namespace {

using grid::ValueKind;
constexpr Aliniere St = Aliniere::Stanga, Ce = Aliniere::Centru, Dr = Aliniere::Dreapta;

// The states of the applications in payment.
const QString StariInPlata = QStringLiteral("C.Stare IN (1,2,6,7,8)");

QDate inceputLuna(int luna, int an)
{
    // QDate gives an invalid date for a month outside 1..12, so the month is held to that range: 0
    // becomes January and 13 becomes December of the same year, not January of the next.
    return QDate(an, std::clamp(luna, 1, 12), 1);
}

// Six columns; the footer of the grid in column 5 of rows merged over the
// last two, that of the workbook in column 4 over the last three.
const CadruLista& cadruCereri6Luni(Mediu mediu)
{
    // Each variant is built once and kept in a static, so the reference returned stays valid for
    // as long as a ScriereLista works with it.
    static const auto fa = [](bool grila) {
        CadruLista k;
        k.titlu = QStringLiteral("LISTA");
        k.subtitlu = QStringLiteral("cererilor care implinesc 6 luni ");
        k.coloane = ColoaneListaPersoane();
        k.coloanaSubsol = grila ? 5 : 4;
        k.subsolDe = grila ? 5 : 4;
        k.subsolPana = 6;
        return k;
    };
    static const CadruLista grila = fa(true), foaie = fa(false);
    return mediu == Mediu::Grila ? grila : foaie;
}

// Eight columns; the footer's label and name stand in the first column of
// their merged range (columns 5 to 8 in the grid, 6 to 8 in the workbook).
CadruLista cadruPersoane(bool copii, Mediu mediu)
{
    const bool grila = mediu == Mediu::Grila;
    CadruLista k;
    k.titlu = copii ? QStringLiteral("LISTA COPII") : QStringLiteral("LISTA ADULTI");
    k.titluFoaie = copii ? QStringLiteral("Lista copii") : QStringLiteral("Lista adulti");
    k.subtitlu = grila ? QStringLiteral(" ") : QString();
    const QString nume = copii ? QStringLiteral("Nume si prenume copil") : QStringLiteral("Nume si prenume adult");
    const QString numeFoaie = copii ? nume : QStringLiteral("Nume si prenume");
    // The order of these entries must match the values given to lista.Rand in listaPersoane. That
    // call passes seven values for eight columns, starting at "Nr dosar"; the running number is
    // not among them.
    k.coloane = {
        {QStringLiteral("Nr. Crt."), 30, Dr, 4, Dr, ValueKind::Number},
        {QStringLiteral("Nr dosar"), 60, Dr, 6, Dr, ValueKind::Number},
        {QStringLiteral("Nr/Data cerere"), 130, Dr, 16, Dr, ValueKind::Text},
        {nume, 200, St, 31, St, ValueKind::Text, numeFoaie},
        {copii ? QStringLiteral("CNP copil") : QStringLiteral("CNP"), 120, Ce, 14, Ce, ValueKind::Text},
        {QStringLiteral("Adresa"), 250, St, 34, St, ValueKind::Text, {}, true},
        {QStringLiteral("Titular cerere"), 200, St, 31, St, ValueKind::Text},
        {QStringLiteral("Varsta"), 60, Ce, 6, Ce, ValueKind::Number},
    };
    k.coloanaSubsol = grila ? 5 : 6;
    k.subsolDe = grila ? 5 : 6;
    k.subsolPana = 8;
    return k;
}

// Rows come from the CereriMembrii links, so a person linked to two selected applications is
// listed twice. `copii` chooses the frame, the kinship codes and the extra count messages.
bool listaPersoane(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o, bool copii)
{
    // Held in a local for the whole method: the list is built from it, and its column count is
    // needed again after Incheie.
    const CadruLista cadru = cadruPersoane(copii, mediu);
    ScriereLista lista(db, foaie, mediu, cadru, o);

    // The columns read, by position; the holder (T) may have no row.
    enum { NrDosar, NrCerere, DataCerere, Nume, Prenume, Cnp, Localitate, Strada, Nr, Sc, Ap, TitularID, TNume,
           TPrenume, CerereID, Versiune };
    // The SELECT list must keep the order of the enum above, because the values are fetched by
    // position. The holder comes through a LEFT JOIN, so a member whose application has no holder
    // row is still listed.
    const Rows rows = db.query(
        QStringLiteral("SELECT F.NrDosar, C.NrCerere, C.DataCerere, M.Nume, M.Prenume, M.CNP, F.Localitate,"
                       " F.Strada, F.Nr, F.Sc, F.Ap, T.MembruID, T.Nume, T.Prenume, C.CerereID, C.Versiune"
                       " FROM Familii AS F JOIN Cereri AS C ON F.FamilieID = C.FamilieID"
                       " JOIN CereriMembrii AS CM ON C.CerereID = CM.CerereID"
                       " JOIN Membrii AS M ON M.MembruID = CM.MembruID"
                       " LEFT JOIN Membrii AS T ON T.MembruID = C.MembruID1"
                       " WHERE ")
            + StariInPlata
            + (copii ? QStringLiteral(" AND CM.RudenieID IN (3,6,7,8,9,10)") : QStringLiteral(" AND CM.RudenieID IN (1,2,4,5)"))
            + ClauzaOrdonare(o.ordine0, o.ordine1, QStringLiteral("C.CerereID, CM.MembruID")));

    // Depends only on the working month and year, so the ages do not change with the day the
    // report is run.
    const QDate referinta = adeverinte::DataVarsta(o.luna, o.an);
    const int total = int(rows.size());
    int semnalate = 0;
    for (int i = 0; i < total; ++i) {
        // A false result ends the report at once, without Incheie and without the closing
        // messages.
        if (!lista.Pas(i + 1, total))
            return false;
        const Row& r = rows[i];
        const QString cnp = TextLaPozitie(r, Cnp);
        const VarstaLista varsta = VarstaInLista(cnp, referinta);
        if (varsta.semnalata)
            ++semnalate;
        // The test is on the joined id and not on the name, so a missing holder row gives an empty
        // cell.
        const QString titular = r.value(TitularID).isNull()
                                    ? QString()
                                    : TextNume(TextLaPozitie(r, TNume), TextLaPozitie(r, TPrenume));
        lista.Rand({TextLaPozitie(r, NrDosar), TextNrDataCerere(r, NrCerere, DataCerere),
                    TextNume(TextLaPozitie(r, Nume), TextLaPozitie(r, Prenume)), cnp,
                    TextAdresa({TextLaPozitie(r, Localitate), TextLaPozitie(r, Strada), TextLaPozitie(r, Nr),
                                TextLaPozitie(r, Sc), TextLaPozitie(r, Ap)}),
                    titular, varsta.text});
        // The application goes by its holder's name; when that is empty, the name of the person on
        // this row stands in for it.
        lista.Cerere(r.value(CerereID).toLongLong(), r.value(Versiune), TextLaPozitie(r, NrCerere),
                     titular.isEmpty() ? TextNume(TextLaPozitie(r, Nume), TextLaPozitie(r, Prenume)) : titular);
    }

    const bool grila = mediu == Mediu::Grila;
    if (copii && grila && !o.pentruFoaie) {
        // The rows listed, then the children the allowance counts in the
        // same applications when they differ (every child member is listed,
        // whatever the age).
        ui().message(QString::number(total));
        // NrCopii is summed without joining the members, since such a join would add an
        // application's count once for each of its members.
        const QVariant suma = db.scalar(
            QStringLiteral("SELECT SUM(C.NrCopii) FROM Familii AS F JOIN Cereri AS C ON F.FamilieID = C.FamilieID"
                           " WHERE ")
            + StariInPlata);
        // With 12 rows and a sum of 10 the clerk sees "12" and then "Sunt 10 copii"; equal values
        // show only the first message. SUM is Null when there is nothing to add, and then nothing
        // is compared.
        if (!suma.isNull() && suma.toLongLong() != total)
            ui().message(QStringLiteral("Sunt ") + QString::number(suma.toLongLong()) + QStringLiteral(" copii"));
    }

    // Taken before Incheie, so that it still names the last row written by the loop whatever the
    // closing step does to the sheet.
    const int ultimul = foaie.Rows() - 1;
    lista.Incheie();
    if (copii && grila)
        foaie.Range(ultimul, 1, ultimul, int(cadru.coloane.size())).SetBorders(grid::EdgeLeft, grid::Thick);

    if (semnalate > 0)
        ui().message(QStringLiteral("%1 persoane din lista au CNP-ul incorect (varsta lor a ramas necompletata)"
                                    " sau varsta negativa pentru ca Luna setata este anterioara lunii nasterii!")
                         .arg(semnalate));
    return true;
}

} // namespace

std::optional<int> NrLuniCereri6Luni(const QString& text)
{
    const NumarCitit n = CitesteNumar(text, FormatNrLuni());
    // Tested before ok(), so that an empty field counts as 0 and is not refused.
    if (n.gol)
        return 0; // no count: the working month
    if (!n.ok())
        return std::nullopt;
    return int(n.intreg());
}

QDate LunaCereri6Luni(int nrLuni, int luna, int an)
{
    // addMonths carries over the year: a count of 6 from March 2013 gives 1 September 2012.
    return inceputLuna(luna, an).addMonths(-nrLuni);
}

bool Cereri6Luni(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o)
{
    // One calendar month, the one the count gives, in the grid and in the
    // workbook alike.
    const std::optional<int> n = NrLuniCereri6Luni(o.nrLuni);
    if (!n) {
        ui().message(QStringLiteral("Numarul de luni trebuie sa fie intre 0 si 600!"));
        return false;
    }
    // The range is half open, so no month length is needed: from 1 September 2012 it takes dates
    // up to, but not including, 1 October 2012. The two values in `p` follow the order of the
    // placeholders in `perioada`.
    const QDate de = LunaCereri6Luni(*n, o.luna, o.an);
    const Params p = {de, de.addMonths(1)};
    const QString perioada = QStringLiteral(" AND C.DataCerere >= ? AND C.DataCerere < ?");

    ScriereLista lista(db, foaie, mediu, cadruCereri6Luni(mediu), o);
    const Rows rows = db.query(
        QStringLiteral("SELECT ") + ColoanePersoane()
            + QStringLiteral(" FROM Familii AS F JOIN Cereri AS C ON F.FamilieID = C.FamilieID"
                             " JOIN Membrii AS M ON C.MembruID1 = M.MembruID WHERE ")
            + StariInPlata + perioada + ClauzaOrdonare(o.ordine0, o.ordine1),
        p);
    return ScriePersoane(lista, rows);
}

VarstaLista VarstaInLista(const QString& cnp, const QDate& referinta)
{
    VarstaLista v;
    const QDate nastere = Functii::DataNasteriiDinCNP(cnp, false, false);
    // A year before 1900 is treated like an unreadable date: the age text stays empty and the row
    // is flagged.
    if (!nastere.isValid() || nastere.year() < 1900) {
        v.semnalata = true;
        return v;
    }
    const int varsta = Functii::VarstaInAni(referinta, nastere);
    // A negative age is still written as text; the flag only makes listaPersoane count the row in
    // its closing message.
    v.text = QString::number(varsta);
    v.semnalata = varsta < 0;
    return v;
}

bool ListaCopii(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o)
{
    return listaPersoane(db, foaie, mediu, o, true);
}

bool ListaAdulti(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o)
{
    return listaPersoane(db, foaie, mediu, o, false);
}

} // namespace kestrova::rapoarte
