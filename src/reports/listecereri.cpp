/*
 * Builds the list of applications by state and the lists of members turning 18 or 7. CereriStare
 * writes its own rows, because it can place the other members under each holder; the age lists
 * only supply a frame, a condition and its parameters to listaPersoane, which leaves the rows to
 * ScriePersoane. Conditions travel as SQL text beside a Params list, and the order of the
 * placeholders must match the order of the values.
 */
#include "reports/listecereri.h"

#include "reports/cadrulista.h"

#include <QHash>

namespace kestrova::rapoarte {

namespace {

using grid::ValueKind;
constexpr Aliniere St = Aliniere::Stanga, Ce = Aliniere::Centru, Dr = Aliniere::Dreapta;

const CadruLista& cadruCereri()
{
    // The lambda runs once, on first use, and the static keeps the frame alive for the reference
    // returned below.
    static const CadruLista c = [] {
        CadruLista k;
        k.titlu = QStringLiteral("LISTA");
        k.titluFoaie = QStringLiteral("Lista");
        k.subtitlu = QStringLiteral("persoanelor");
        k.coloane = ColoaneListaPersoane(Ce, 14, QStringLiteral("Nume si prenume"));
        // The address is added after the shared columns and becomes the seventh, which is why the
        // footer range ends at 7.
        k.coloane.push_back({QStringLiteral("Adresa"), 250, St, 36, St, ValueKind::Text, {}, true});
        k.coloanaSubsol = 5;
        k.subsolDe = 5;
        k.subsolPana = 7;
        return k;
    }();
    return c;
}

CadruLista cadruCopii(const QString& subtitlu, bool doarGrila)
{
    CadruLista k;
    k.titlu = QStringLiteral("LISTA");
    k.subtitlu = subtitlu;
    k.coloane = ColoaneListaPersoane(Dr, 16, QStringLiteral("Nume si prenume"));
    k.coloanaSubsol = 5;
    k.subsolDe = 4;
    k.subsolPana = 6;
    k.doarGrila = doarGrila;
    return k;
}

// The state part of the selection by the state code: 0 every application,
// 2 those in payment (states 2, 6, 7 and 8, never 1), any other one state.
QString conditieStare(int stare, Params& p)
{
    if (stare == 0)
        return {};
    if (stare == 2)
        return QStringLiteral(" AND C.Stare IN (2,6,7,8)");
    // The value is appended in the same step as its placeholder, so the two stay paired. The other
    // branches add neither a placeholder nor a value.
    p << stare;
    return QStringLiteral(" AND C.Stare = ?");
}

QString conditieTip(int tipCerere, Params& p)
{
    // Only the two family types narrow the list; position 0 (Toate) and -1 (none chosen) leave it
    // whole.
    if (tipCerere != 1 && tipCerere != 2)
        return {};
    p << tipCerere;
    return QStringLiteral(" AND C.TipCerere = ?");
}

// The persons of a list of members: one row per link to an application.
bool listaPersoane(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o, const CadruLista& cadru,
                   const QString& conditie, const Params& p)
{
    // `conditie` is placed straight after WHERE, so it must not be empty or start with AND, unlike
    // the fragments made by conditieStare and conditieTip. `p` holds its values in placeholder
    // order.
    ScriereLista lista(db, foaie, mediu, cadru, o);
    const Rows rows = db.query(
        QStringLiteral("SELECT ") + ColoanePersoane()
            + QStringLiteral(" FROM Familii AS F JOIN Cereri AS C ON F.FamilieID = C.FamilieID"
                             " JOIN CereriMembrii AS CM ON C.CerereID = CM.CerereID"
                             " JOIN Membrii AS M ON CM.MembruID = M.MembruID WHERE ")
            + conditie + ClauzaOrdonare(o.ordine0, o.ordine1, QStringLiteral("C.CerereID, CM.MembruID")),
        p);
    return ScriePersoane(lista, rows);
}

} // namespace

// Reads the applications first, then, if members are wanted, all their other members in one query,
// and joins the two in memory by application id while writing.
bool CereriStare(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o, int stare)
{
    const CadruLista& cadru = cadruCereri();
    ScriereLista lista(db, foaie, mediu, cadru, o);

    // The columns read, by position.
    enum { CerereID, NrCerere, DataCerere, NrCopii, NrDosar, Localitate, Strada, Nr, Sc, Ap, Nume, Prenume, Cnp,
           Versiune };
    Params p;
    // The two calls stand in separate statements because both append to `p`, and C++ does not fix
    // the order in which operands of + are evaluated. State 3 with type 1 must give the values 3,
    // 1 to match the text.
    QString conditii = conditieStare(stare, p);
    conditii += conditieTip(o.tipCerere, p);
    // "WHERE 1 = 1" lets every fragment begin with AND, and keeps the statement valid when there
    // is none. The columns must follow the enum above.
    const Rows cereri = db.query(
        QStringLiteral("SELECT C.CerereID, C.NrCerere, C.DataCerere, C.NrCopii, F.NrDosar, F.Localitate, F.Strada,"
                       " F.Nr, F.Sc, F.Ap, M.Nume, M.Prenume, M.CNP, C.Versiune"
                       " FROM Cereri AS C JOIN Familii AS F ON F.FamilieID = C.FamilieID"
                       " JOIN Membrii AS M ON M.MembruID = C.MembruID1 WHERE 1 = 1")
            + conditii + ClauzaOrdonare(o.ordine0, o.ordine1),
        p);

    // The other members of the listed applications, by application and name.
    struct Membru {
        QString nume, cnp;
    };
    QHash<qint64, QList<Membru>> membri;
    if (o.membrii) {
        // The subquery repeats the same conditions with the same parameters, so members are loaded
        // just for the applications selected above; it must keep the alias C, which the conditions
        // name. RudenieID > 1 leaves out links of kinship 1, and the ORDER BY fixes the order in
        // which members are appended.
        db.forEach(QStringLiteral("SELECT CM.CerereID, M.Nume, M.Prenume, M.CNP"
                                  " FROM CereriMembrii AS CM JOIN Membrii AS M ON CM.MembruID = M.MembruID"
                                  " WHERE CM.RudenieID > 1 AND CM.CerereID IN (SELECT C.CerereID FROM Cereri AS C"
                                  " WHERE 1 = 1")
                       + conditii + QStringLiteral(") ORDER BY CM.CerereID, M.Nume, M.Prenume, M.MembruID"),
                   p, [&](const Row& r) {
                       membri[r.value(0).toLongLong()].append(
                           {TextNume(TextLaPozitie(r, 1), TextLaPozitie(r, 2)), TextLaPozitie(r, 3)});
                   });
    }

    const int total = int(cereri.size());
    for (int i = 0; i < total; ++i) {
        if (!lista.Pas(i + 1, total))
            return false;
        const Row& c = cereri[i];
        const QString dosar = TextLaPozitie(c, NrDosar);
        const QString nrData = TextNrDataCerere(c, NrCerere, DataCerere);
        const QString copii = TextLaPozitie(c, NrCopii);
        const QString adresa = TextAdresa({TextLaPozitie(c, Localitate), TextLaPozitie(c, Strada), TextLaPozitie(c, Nr),
                                           TextLaPozitie(c, Sc), TextLaPozitie(c, Ap)});
        const QString titular = TextNume(TextLaPozitie(c, Nume), TextLaPozitie(c, Prenume));
        // The row number returned is needed below to format the holder's cell.
        const int rand = lista.Rand({dosar, nrData, titular, TextLaPozitie(c, Cnp), copii, adresa});
        if (o.afisate)
            o.afisate->Adauga(c.value(CerereID).toLongLong(), c.value(Versiune),
                              CereriAfisate::Nume(TextLaPozitie(c, NrCerere), titular));
        if (o.membrii) {
            // Column 4 is the name column, the first being the running number. Bold marks the
            // holder only when member rows may follow.
            foaie.Cell(rand, 4).Font().SetBold(true);
            // value() gives an empty list for an application without other members, so no row is
            // added. Member rows repeat the file, application, children and address values of the
            // holder.
            for (const Membru& m : membri.value(c.value(CerereID).toLongLong()))
                lista.Rand({dosar, nrData, m.nume, m.cnp, copii, adresa});
        }
    }
    lista.Incheie();
    return true;
}

bool Copii18Ani(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o)
{
    // The subtitle and columns do not depend on the options, so one static frame serves every
    // call.
    static const CadruLista cadru = cadruCopii(QStringLiteral("persoanelor care implinesc 18 ani "), true);
    // The members turning 18 in the month after the working month.
    const QDate inceput = QDate(o.an, std::clamp(o.luna, 1, 12), 1).addMonths(1);
    // For working month December 2013 the range runs from 1 January 2014 up to, but not including,
    // 1 February 2014; addMonths carries the year.
    return listaPersoane(db, foaie, mediu, o, cadru, QStringLiteral("CM.Data18Ani >= ? AND CM.Data18Ani < ?"),
                         {inceput, inceput.addMonths(1)});
}

namespace {

// `cnpIntreg` only adds the length condition; frame, parameters and order are common to both
// public variants.
bool copii7Ani(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o, bool cnpIntreg)
{
    static const CadruLista cadru = cadruCopii(QStringLiteral("copiilor care implinesc 7 ani "), false);
    // The persons whose CNP gives the working month and, in its two year
    // digits, the working year less seven (only those two digits count:
    // the century is not looked at). Each piece counts by its leading number.
    const int an = static_cast<std::int16_t>(o.an - 2007);
    // The casts make "06" compare equal to the number 6. For June 2013 both values are 6 (2013 -
    // 2007, and the month), so a CNP with "06" in characters 2-3 and again in 4-5 is listed.
    return listaPersoane(db, foaie, mediu, o, cadru,
                         QStringLiteral("CAST(substr(M.CNP, 2, 2) AS INTEGER) = ?"
                                        " AND CAST(substr(M.CNP, 4, 2) AS INTEGER) = ?")
                             + (cnpIntreg ? QStringLiteral(" AND length(M.CNP) >= 13") : QString()),
                         {an, o.luna});
}

} // namespace

bool Copii7Ani(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o)
{
    return copii7Ani(db, foaie, mediu, o, false);
}

bool Copii7AniCnpIntreg(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o)
{
    return copii7Ani(db, foaie, mediu, o, true);
}

} // namespace kestrova::rapoarte
