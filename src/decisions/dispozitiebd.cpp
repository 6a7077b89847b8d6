/*
 * Carries a decision between the database and its editor: prefills a new one from its application,
 * reads a stored one back, checks it and saves it. DispozitieDinCerere and CitesteDispozitie fill
 * the same DateDispozitie, whose number, year and amounts stay text until SalveazaDispozitie
 * converts them. VerificaDispozitie has to run before the save, since that conversion silently
 * turns an unreadable number into 0. The save repeats the checks for deleted and changed rows
 * inside its transaction, because another PC may write between the two calls, and it alone refuses
 * a decision number already used in the same year.
 */
#include "decisions/dispozitiebd.h"

#include "platform/ui/numartastat.h"

#include "core/functii.h"
#include "core/globals.h"
#include "core/inregistrarestearsa.h"
#include "decisions/campuri.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "platform/ui/valoaretinuta.h"

namespace kestrova {

using decizii::ValoareIntreaga;
using decizii::ValoareNumerica;

namespace {

// An amount as the editor shows it; empty when there is none.
QString textSuma(const Row& r, const QString& coloana)
{
    return r.isNull(coloana) ? QString() : r.currency(coloana).toPlainString();
}

// A stored decision unchanged since its window loaded it (inside the
// caller's transaction when it writes).
void verificaNeschimbata(Database& db, const DateDispozitie& d, const std::optional<DateDispozitie>& incarcat)
{
    // A new decision has no stored row to compare with, and without a loaded copy there is nothing
    // to compare against; both cases pass.
    if (d.DispozitieID != 0 && incarcat) {
        TexteDateGen liste(db);
        // The row is read again now and compared with the loaded copy, not with the clerk's edits
        // in `d`. The reason's caption is fixed from the type in `d`, so it stays the same for
        // whichever record is turned into fields.
        VerificaNeschimbat(CitesteDispozitie(db, d.DispozitieID), *incarcat, RandTinut::Dispozitie,
                           [&liste, motiv = EtichetaMotiv(d.Actiune)](const DateDispozitie& x) {
                               return CampuriDispozitie(liste, x, motiv);
                           });
    }
}

} // namespace

// Maps the application's state to the type of decision it calls for. States 7 and 8 both lead to a
// modification; a state without a decision gives 0, which VerificaDispozitie refuses as no type
// chosen.
int ActiuneDinStare(qint64 stare)
{
    switch (stare) {
    case 2: return ActiuneAcordare;
    case 3: return ActiuneSuspendare;
    case 4: return ActiuneIncetare;
    case 5: return ActiuneRespingere;
    case 6: return ActiuneReluare;
    case 7:
    case 8: return ActiuneModificare;
    default: return 0;
    }
}

std::optional<DateDispozitie> DispozitieDinCerere(Database& db, qint64 cerereId)
{
    const std::optional<Row> c = db.first(
        QStringLiteral("SELECT NrCerere, DataCerere, DataStare, Cuantum, Stare, MotivStare FROM Cereri WHERE CerereID = ?"),
        {cerereId});
    if (!c)
        return std::nullopt;
    DateDispozitie d;
    d.CerereID = cerereId;
    d.NrCerere = c->text(QStringLiteral("NrCerere"));
    d.DataCerere = c->date(QStringLiteral("DataCerere"));
    const qint64 stare = c->integer(QStringLiteral("Stare"));
    // For a modification the application already holds the new amount, so the old one comes from
    // the decision with the largest key. With 200 in that decision and 250 in the application,
    // Suma is 200 and SumaNoua 250. Without an earlier decision Suma is left unset.
    if (stare == 7 || stare == 8) {
        const std::optional<Row> ultima = db.first(
            QStringLiteral("SELECT Cuantum FROM Dispozitii WHERE CerereID = ? ORDER BY DispozitieID DESC"), {cerereId});
        if (ultima)
            d.Suma = textSuma(*ultima, QStringLiteral("Cuantum"));
        d.SumaNoua = textSuma(*c, QStringLiteral("Cuantum"));
    } else {
        d.Suma = textSuma(*c, QStringLiteral("Cuantum"));
    }
    d.Actiune = ActiuneDinStare(stare);
    const QDate dataStare = c->date(QStringLiteral("DataStare"));
    // Without a state date the month and year keep their initial values and the clerk has to
    // supply them.
    if (dataStare.isValid()) {
        d.Luna = dataStare.month();
        d.An = QString::number(dataStare.year());
    }
    d.Motiv = c->text(QStringLiteral("MotivStare"));
    return d;
}

std::optional<DateDispozitie> CitesteDispozitie(Database& db, qint64 dispozitieId)
{
    const std::optional<Row> r =
        db.first(QStringLiteral("SELECT * FROM Dispozitii WHERE DispozitieID = ?"), {dispozitieId});
    if (!r)
        return std::nullopt;
    DateDispozitie d;
    d.DispozitieID = dispozitieId;
    d.CerereID = r->integer(QStringLiteral("CerereID"));
    d.Actiune = static_cast<int>(r->integer(QStringLiteral("Actiune")));
    d.NrDisp = r->isNull(QStringLiteral("NrDisp")) ? QString() : r->text(QStringLiteral("NrDisp"));
    d.DataDisp = r->date(QStringLiteral("DataDisp"));
    // SalveazaDispozitie stores DinData as the first day of the chosen month, so only its month
    // and year are taken back into the editor.
    const QDate din = r->date(QStringLiteral("DinData"));
    if (din.isValid()) {
        d.Luna = din.month();
        d.An = QString::number(din.year());
    }
    // Cuantum holds the amount the decision sets. For a modification that is the new amount and
    // the previous one sits in CuantumVechi; the save writes them by the same rule, so the two
    // must change together.
    if (d.Actiune == ActiuneModificare) {
        d.SumaNoua = textSuma(*r, QStringLiteral("Cuantum"));
        d.Suma = textSuma(*r, QStringLiteral("CuantumVechi"));
    } else {
        d.Suma = textSuma(*r, QStringLiteral("Cuantum"));
    }
    d.Motiv = r->text(QStringLiteral("Motiv"));
    // A decision whose application is gone is still returned, just without the application's
    // number and date.
    if (const std::optional<Row> c =
            db.first(QStringLiteral("SELECT NrCerere, DataCerere FROM Cereri WHERE CerereID = ?"), {d.CerereID})) {
        d.NrCerere = c->text(QStringLiteral("NrCerere"));
        d.DataCerere = c->date(QStringLiteral("DataCerere"));
    }
    return d;
}

QString EtichetaMotiv(int actiune)
{
    switch (actiune) {
    case ActiuneModificare: return QStringLiteral("Motivul modificarii");
    case ActiuneRespingere: return QStringLiteral("Motivul respingerii");
    case ActiuneIncetare: return QStringLiteral("Motivul incetarii");
    case ActiuneReluare: return QStringLiteral("Motivul reluarii");
    // The caption the window opens with (a grant shows no reason).
    default: return QStringLiteral("Motivul suspendarii");
    }
}

CampuriTinute CampuriDispozitie(TexteDateGen& liste, const DateDispozitie& d, const QString& etichetaMotiv)
{
    // Amounts go through Currency so that two spellings of one value give the same text and do not
    // look like a change. A text that can't be parsed is kept as typed.
    const auto suma = [](const QString& text) {
        const std::optional<Currency> s = Currency::parse(text);
        return s ? SumaAfisata(*s) : text;
    };
    const auto eticheta = [](const char* titlu) { return EtichetaCamp(QString::fromLatin1(titlu)); };
    // A month outside 1 to 12 gets a substitute text, because indexing NumeLuni with it would read
    // past the names; month 0 shows as empty.
    return {
        CampCodat(eticheta(EtichetaTip), liste.text(ListaTipuri, d.Actiune, OrdineLista::DupaOrdine, LitereLista::Mici),
                  d.Actiune),
        {eticheta(EtichetaNrDisp), d.NrDisp},
        {eticheta(EtichetaDataDisp), Functii::TextDataScurta(d.DataDisp)},
        CampCodat(eticheta(EtichetaLuna),
                  d.Luna == 0 ? QString() : d.Luna >= 1 && d.Luna <= 12 ? NumeLuni[std::size_t(d.Luna)] : TextInAfaraListei(),
                  d.Luna),
        {eticheta(EtichetaAn), d.An},
        {eticheta(EtichetaSuma), suma(d.Suma)},
        {eticheta(EtichetaSumaNoua), suma(d.SumaNoua)},
        {etichetaMotiv, d.Motiv},
    };
}

// Runs from the checks that throw (row gone, application gone, changed elsewhere) to those that
// send the clerk to a field. The first failure ends the run, so later checks can rely on earlier
// ones: the year is known to be a readable number before it is compared with the application's.
std::optional<RefuzDispozitie> VerificaDispozitie(Database& db, const DateDispozitie& d,
                                                  const std::optional<DateDispozitie>& incarcat)
{
    if (d.DispozitieID != 0)
        CereInregistrarea(db, QStringLiteral("Dispozitii"), QStringLiteral("DispozitieID"), d.DispozitieID);
    CereCererea(db, d.CerereID);
    // A save certain to be refused is refused before the clerk is sent to a field.
    verificaNeschimbata(db, d, incarcat);
    if (d.Actiune == 0)
        return RefuzDispozitie{QStringLiteral("Tip Dispozitie incorect. Selectati un tip din lista!"), CampDispozitie::Tip};
    if (d.Luna == 0)
        return RefuzDispozitie{QStringLiteral("Selectati o luna corecta!"), CampDispozitie::Luna};
    if (d.An.trimmed().isEmpty())
        return RefuzDispozitie{QStringLiteral("Nu puteti salva datele inainte de a introduce Anul"), CampDispozitie::An};
    // Each number is read whole, as typed: a text that is not one number of
    // its field is refused, never read by its first digits.
    const struct {
        // A reference into `d`, not a copy; the table lives only within this call, so the texts
        // outlast it.
        const QString& text;
        FormatNumar format;
        const char* nume;
        CampDispozitie camp;
    } numere[] = {{d.An, {0, false, 4}, "An", CampDispozitie::An},
                  {d.NrDisp, {0, false, 8}, "Nr dispozitie", CampDispozitie::NrDisp},
                  {d.Suma, {4}, EtichetaSuma, CampDispozitie::Suma},
                  {d.SumaNoua, {4}, EtichetaSumaNoua, CampDispozitie::SumaNoua}};
    for (const auto& n : numere) {
        const NumarCitit citit = CitesteNumar(n.text, n.format);
        // An empty text passes: the decision number and the amounts may be left blank, while a
        // blank year was already refused above.
        if (!citit.gol && !citit.ok())
            return RefuzDispozitie{QString::fromLatin1(n.nume) + QStringLiteral(": ")
                                       + TextTinut(n.text, citit.motiv, FelTextNumar(n.text, n.format)),
                                   n.camp};
    }
    try {
        const Row c = db.one(QStringLiteral("SELECT DataCerere FROM Cereri WHERE CerereID = ?"), {d.CerereID});
        const QDate dataCerere = c.date(QStringLiteral("DataCerere"));
        const Currency an = ValoareNumerica(d.An);
        // An application without a valid date counts as year 0, so the year check lets the
        // decision through, and the month check below is skipped.
        const Currency anCerere = Currency::fromLei(dataCerere.isValid() ? dataCerere.year() : 0);
        if (anCerere > an)
            return RefuzDispozitie{QStringLiteral("Anul dispozitiei nu poate fi mai mic decat anul depunerii cererii"),
                                   CampDispozitie::An};
        // The month matters only within the application's own year. For an application of May
        // 2023, a decision for March 2023 is refused and one for March 2024 is accepted.
        if (dataCerere.isValid() && d.Luna < dataCerere.month() && !(an > anCerere))
            return RefuzDispozitie{QStringLiteral("Luna dispozitiei nu poate fi mai mica decat luna depunerii cererii"),
                                   CampDispozitie::Luna};
    } catch (const DbError& e) {
        if (e.kind() == DbError::Kind::RowGone)
            throw CerereStearsa(); // deleted between the check above and this read
        // Other database errors become a refusal that points to no field, so the clerk gets the
        // error's text instead of an exception.
        return RefuzDispozitie{TextEroare(e.number(), e.description()), CampDispozitie::Niciunul};
    }
    return std::nullopt;
}

// Finds the lowest number in the range already given in year `an`. A decision belongs to the year
// of its DataDisp, or of its An column when it has no date. The LEFT JOIN keeps decisions whose
// application is gone, since their numbers are still taken. `afara` is the key of a decision to
// ignore, so that a stored one does not clash with itself.
std::optional<NumarOcupat> PrimulNumarOcupat(Database& db, qint64 nrMin, qint64 nrMax, int an, qint64 afara)
{
    if (nrMin > nrMax)
        return std::nullopt;
    // Dispozitii has no index: one pass over it.
    const std::optional<Row> r = db.first(
        QStringLiteral("SELECT D.NrDisp, C.NrCerere FROM Dispozitii AS D LEFT JOIN Cereri AS C ON C.CerereID = D.CerereID "
                       "WHERE D.NrDisp >= ? AND D.NrDisp <= ? AND D.DispozitieID <> ? AND ((D.DataDisp >= ? AND "
                       "D.DataDisp <= ?) OR (D.DataDisp IS NULL AND D.An = ?)) ORDER BY D.NrDisp LIMIT 1"),
        {nrMin, nrMax, afara, QDate(an, 1, 1), QDate(an, 12, 31), an});
    if (!r)
        return std::nullopt;
    return NumarOcupat{r->integer(QStringLiteral("NrDisp")), r->integer(QStringLiteral("NrCerere")), an};
}

QString MesajNumarOcupat(const NumarOcupat& o)
{
    return QStringLiteral("Numarul de dispozitie %1 a fost deja dat in anul %2 (cererea nr. %3).")
        .arg(o.nrDisp)
        .arg(o.an)
        .arg(o.nrCerere);
}

// Converts the texts, then does the remaining checks and the write in one transaction. A taken
// number comes back as key 0 with the clash described; a deleted or changed row is thrown. Either
// way the commit is not reached.
SalvareDispozitie SalveazaDispozitie(Database& db, const DateDispozitie& d, const std::optional<DateDispozitie>& incarcat)
{
    const qint32 an = ValoareIntreaga(d.An);
    const QDate dinData(an, d.Luna, 1);
    const Currency suma = ValoareNumerica(d.Suma);
    const bool modificare = d.Actiune == ActiuneModificare;
    const Currency cuantum = modificare ? ValoareNumerica(d.SumaNoua) : suma;
    const qint32 nrDisp = ValoareIntreaga(d.NrDisp);
    // The order must match the column lists of both the UPDATE and the INSERT below, as the values
    // are bound by position.
    const Params comune{nrDisp, d.DataDisp, dinData, d.Luna, an, d.Actiune, cuantum, d.Motiv};
    // The same year rule as in PrimulNumarOcupat: a decision dated 05.01.2024 that applies from
    // December 2023 is numbered in 2024.
    const int anNumerotare = d.DataDisp.isValid() ? d.DataDisp.year() : an;
    Tranzactie t(db);
    // Deleted on another PC after the checks: nothing is written under it.
    if (d.DispozitieID != 0)
        CereInregistrarea(db, QStringLiteral("Dispozitii"), QStringLiteral("DispozitieID"), d.DispozitieID);
    CereCererea(db, d.CerereID);
    // Changed on another PC since the window loaded it: refused, naming what changed.
    verificaNeschimbata(db, d, incarcat);
    qint64 id = d.DispozitieID;
    // A blank number reads as 0 and is not checked, so several decisions can be without a number.
    if (nrDisp != 0) {
        bool alNumarului = false; // the number and year it already has
        if (id != 0)
            if (const std::optional<Row> s = db.first(
                    QStringLiteral("SELECT NrDisp, DataDisp, An FROM Dispozitii WHERE DispozitieID = ?"), {id})) {
                const QDate data = s->date(QStringLiteral("DataDisp"));
                // A stored decision that keeps its number and year is not checked again, so it can
                // still be edited even if another decision already shares that number. Changing
                // either one brings the check back.
                alNumarului = !s->isNull(QStringLiteral("NrDisp")) && s->integer(QStringLiteral("NrDisp")) == nrDisp
                              && (data.isValid() ? data.year() : s->integer(QStringLiteral("An"))) == anNumerotare;
            }
        if (!alNumarului)
            if (std::optional<NumarOcupat> ocupat = PrimulNumarOcupat(db, nrDisp, nrDisp, anNumerotare, id))
                return {0, ocupat}; // the transaction rolls back
    }
    if (id != 0) {
        Params p = comune;
        QString sql = QStringLiteral("UPDATE Dispozitii SET NrDisp = ?, DataDisp = ?, DinData = ?, Luna = ?, An = ?, "
                                     "Actiune = ?, Cuantum = ?, Motiv = ?");
        // The old amount is added before the key, because the WHERE placeholder comes last. Other
        // types leave CuantumVechi untouched, and CitesteDispozitie reads it only for a
        // modification.
        if (modificare) {
            sql += QStringLiteral(", CuantumVechi = ?");
            p.push_back(suma);
        }
        sql += QStringLiteral(" WHERE DispozitieID = ?");
        p.push_back(id);
        db.execOne(sql, p);
    } else {
        // The key is chosen inside the same transaction as the insert that uses it. The
        // application's key is written only here; an update does not move a decision to another
        // application.
        id = db.nextKey(QStringLiteral("Dispozitii"), QStringLiteral("DispozitieID"));
        Params p{id, d.CerereID};
        p.append(comune);
        p.push_back(modificare ? Param(suma) : Param(nullptr));
        db.exec(QStringLiteral("INSERT INTO Dispozitii (DispozitieID, CerereID, NrDisp, DataDisp, DinData, Luna, An, "
                               "Actiune, Cuantum, Motiv, CuantumVechi) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                p);
    }
    t.commit();
    return {id, std::nullopt};
}

} // namespace kestrova
