/*
 * Selects and shapes the rows of the decision annexes 3 and 4. An annex code picks the application
 * states, Interogare turns them with the working month into one query, and RanduriAnexa reads its
 * result into RandAnexa records. ValoriAnexa then lays a record out as the cells of one sheet row.
 * The position of a value in that list is its column, so its order must match the titles, widths
 * and number columns that Anexa34 sets up. The remaining functions derive the code, builder, file
 * name and message for a report type.
 */
#include "reports/anexe34.h"

#include "core/functii.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "reports/cadrulista.h"

#include <utility>

namespace kestrova::rapoarte {

namespace {

// The states each code lists, as a fixed fragment.
QString conditieStare(int cod)
{
    // Code 1 is the union of codes 3 and 4. An unknown code, such as the 0 that CodAnexa returns
    // for other types, gets a condition that is false for each row, so the annex has no records
    // and the SQL stays valid.
    switch (cod) {
    case 1: return QStringLiteral("C.Stare IN (2,6)");
    case 3: return QStringLiteral("C.Stare = 2");
    case 4: return QStringLiteral("C.Stare = 6");
    case 2: return QStringLiteral("C.Stare IN (4,7,8)");
    case 5: return QStringLiteral("C.Stare = 3");
    case 6: return QStringLiteral("C.Stare IN (3,4,6,7,8)");
    default: return QStringLiteral("0 = 1");
    }
}

// Null gives an empty cell; a stored zero still goes through FormatSuma.
QString suma(const Row& r, const QString& coloana)
{
    return r.isNull(coloana) ? QString() : Functii::FormatSuma(r.currency(coloana));
}

QString tipFamilie(const Row& r)
{
    if (r.isNull(QStringLiteral("TipCerere")))
        return {};
    // The stored type and the printed figure run opposite ways: 1 prints "2" and 2 prints "1".
    // Null and other values leave the cell empty.
    switch (r.integer(QStringLiteral("TipCerere"))) {
    case 1: return QStringLiteral("2");
    case 2: return QStringLiteral("1");
    default: return {};
    }
}

} // namespace

int CodAnexa(int tip)
{
    const DescriereRaport* d = DescrierePentru(tip);
    return d ? d->codAnexa : 0;
}

int NumarAnexa(int cod)
{
    return cod == 1 || cod == 3 || cod == 4 ? 3 : 4;
}

InterogareAnexa Interogare(int cod, const OptiuniRaport& o)
{
    // The month is a half-open interval from its first day to the first day of the next, so its
    // length and the year's end need no special case: month 12 of 2024 gives 2024-12-01 up to, but
    // without, 2025-01-01. A month outside 1 to 12 is brought to the nearest end.
    const QDate inceput(o.an, std::clamp(o.luna, 1, 12), 1);
    const QString conditie =
        conditieStare(cod) + QStringLiteral(" AND C.DataStare >= ? AND C.DataStare < ?");
    // The latest decision of each listed application: by date, an undated
    // one after every dated one, ties to the highest key, looked up by its
    // key for each row, so that the plan stays a search whatever the order
    // chosen (a window numbering over the decisions, joined on its rank,
    // lost its automatic index when the rows were sorted by name or
    // street). The street: the first of that name (by key) in any letter
    // case, whatever its village.
    const QString sql = QStringLiteral(
        "WITH S AS (SELECT Denumire, OfPostal, CodPostal,"
        " ROW_NUMBER() OVER (PARTITION BY Denumire COLLATE NOCASE ORDER BY StradaID) AS Pozitie FROM Strazi)"
        " SELECT C.CerereID, C.Versiune, C.Stare, C.DataStare, C.TipCerere, C.NrCopii, C.VenitPeMembru, C.NrCerere,"
        " C.Cuantum AS CuantumCerere, F.Strada, F.Nr, F.Bloc, F.Sc, F.Etaj, F.Ap, F.Localitate,"
        " M.Nume, M.Prenume, M.CNP, D.NrDisp, D.DataDisp, D.CuantumVechi, D.Cuantum AS CuantumDisp,"
        " S.OfPostal, S.CodPostal"
        " FROM Cereri AS C JOIN Familii AS F ON F.FamilieID = C.FamilieID"
        " JOIN Membrii AS M ON M.MembruID = C.MembruID1"
        " LEFT JOIN Dispozitii AS D ON D.DispozitieID = (SELECT X.DispozitieID FROM Dispozitii AS X"
        " WHERE X.CerereID = C.CerereID ORDER BY X.DataDisp IS NULL, X.DataDisp DESC, X.DispozitieID DESC LIMIT 1)"
        " LEFT JOIN S ON S.Denumire = F.Strada COLLATE NOCASE AND S.Pozitie = 1"
        " WHERE ") + conditie + ClauzaOrdonare(o.ordine0, o.ordine1);
    // The two dates bind to the placeholders in conditie, lower bound first.
    return {sql, {inceput, inceput.addMonths(1)}};
}

namespace {

// The fields of a row read as they are stored.
const std::pair<QString RandAnexa::*, const char*> kTexteAnexa[] = {
    {&RandAnexa::nume, "Nume"},       {&RandAnexa::prenume, "Prenume"},       {&RandAnexa::cnp, "CNP"},
    {&RandAnexa::strada, "Strada"},   {&RandAnexa::nr, "Nr"},                 {&RandAnexa::bloc, "Bloc"},
    {&RandAnexa::sc, "Sc"},           {&RandAnexa::etaj, "Etaj"},             {&RandAnexa::ap, "Ap"},
    {&RandAnexa::localitate, "Localitate"}, {&RandAnexa::ofPostal, "OfPostal"}, {&RandAnexa::codPostal, "CodPostal"},
    {&RandAnexa::nrCopii, "NrCopii"}, {&RandAnexa::nrCerere, "NrCerere"},     {&RandAnexa::nrDisp, "NrDisp"}};

} // namespace

std::vector<RandAnexa> RanduriAnexa(Database& db, int cod, const OptiuniRaport& o)
{
    const InterogareAnexa q = Interogare(cod, o);
    std::vector<RandAnexa> randuri;
    db.forEach(q.sql, q.parametri, [&](const Row& r) {
        RandAnexa a;
        a.cerereId = r.integer(QStringLiteral("CerereID"));
        a.versiune = r.integer(QStringLiteral("Versiune"));
        a.stare = int(r.integer(QStringLiteral("Stare")));
        // Each pair ties a member to a result column, so a new text field needs both a pair in the
        // table and a column in the SELECT.
        for (const auto& [camp, coloana] : kTexteAnexa)
            a.*camp = r.text(QString::fromLatin1(coloana));
        a.tipFamilie = tipFamilie(r);
        a.venit = suma(r, QStringLiteral("VenitPeMembru"));
        a.cuantumCerere = suma(r, QStringLiteral("CuantumCerere"));
        a.dataStart = Functii::TextDataScurta(r.date(QStringLiteral("DataStare")));
        a.dataDisp = Functii::TextDataScurta(r.date(QStringLiteral("DataDisp")));
        // The old amount is set only when it is not zero, since suma alone would hand a zero on to
        // be formatted.
        if (!r.currency(QStringLiteral("CuantumVechi")).isZero())
            a.cuantumVechi = suma(r, QStringLiteral("CuantumVechi"));
        a.cuantumDisp = suma(r, QStringLiteral("CuantumDisp"));
        a.dispozitie = {r.value(QStringLiteral("NrDisp")), r.value(QStringLiteral("DataDisp")),
                        r.value(QStringLiteral("CuantumVechi")), r.value(QStringLiteral("CuantumDisp"))};
        randuri.push_back(std::move(a));
    });
    return randuri;
}

QStringList ValoriAnexa(const RandAnexa& r, int cod, int nrCrt, Mediu mediu, FormatAnexa format)
{
    const bool cuDate = format == FormatAnexa::Nou;
    const QString x = QStringLiteral("X");
    // These fill columns 1 to 16, common to both annexes. The empty text holds column 11 ("Sect");
    // without it the locality and what follows would move one column left.
    QStringList v = {QString::number(nrCrt), r.nume, r.prenume, r.cnp, r.strada, r.nr, r.bloc, r.sc, r.etaj, r.ap,
                     QString(), r.localitate, r.ofPostal, r.codPostal, r.nrCopii, r.tipFamilie};
    if (NumarAnexa(cod) == 3) {
        v << r.venit << r.nrCerere << r.nrDisp;
        // The two dates go in before the amount, which therefore lands in column 22 here and in
        // column 20 of the older layout.
        if (cuDate)
            v << r.dataDisp << r.dataStart;
        v << r.cuantumCerere << x << x;
        return v;
    }
    v << r.nrDisp;
    if (cuDate)
        v << r.dataDisp << r.dataStart;
    // These five close the row in a fixed order, and unused ones stay as empty cells so that the
    // rest keep their columns: 20 to 24, or 18 to 22 in the older layout.
    QString vechi, nou, incetare, suspendare, reluare;
    const bool modificare = r.stare == 7 || r.stare == 8;
    // Code 6 mixes the kinds of decision, so each row fills only its own columns: state 7 shows
    // the old and new amounts without an X, state 4 just an X under termination.
    if (cod == 6) {
        if (modificare) {
            vechi = r.cuantumVechi;
            nou = r.cuantumDisp;
        }
        if (r.stare == 4)
            incetare = x;
        else if (r.stare == 3)
            suspendare = x;
        else if (r.stare == 6)
            reluare = x;
    } else {
        // Codes 2 and 5: the new amount on every row; the old one on the
        // changes, and in the workbook on every row.
        nou = r.cuantumDisp;
        if (modificare || mediu == Mediu::Foaie)
            vechi = r.cuantumVechi;
        if (r.stare == 3 || r.stare == 4) {
            // A suspension of code 5 is marked here too, because for that code the heading of this
            // column reads "Suspendare drept" and the two columns after it are hidden.
            incetare = x;
            if (!cuDate && mediu == Mediu::Grila)
                nou.clear();
        }
    }
    v << vechi << nou << incetare << suspendare << reluare;
    return v;
}

Constructor ConstructorAnexa(int cod)
{
    // The code is captured by value, so the builder stays usable after this function returns.
    return [cod](Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o) {
        return Anexa34(db, foaie, mediu, o, cod, setari().FormatAnexaNou ? FormatAnexa::Nou : FormatAnexa::Vechi);
    };
}

QString NumeFisierAnexa(int tip, const QString& textTip)
{
    QString nume = textTip.mid(9);
    // A slash would be taken as a folder separator in the file name.
    nume.replace(u'/', u'+');
    return QStringLiteral("Asf_Anexa%1_").arg(NumarAnexa(CodAnexa(tip))) + nume;
}

QString MesajAnexaDeschisa(const QString& textTip)
{
    return QStringLiteral("Inchideti mai intai ") + textTip + QStringLiteral(" !");
}

} // namespace kestrova::rapoarte
