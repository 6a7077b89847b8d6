/*
 * Reads, compares, checks and saves one social inquiry, a row of Anchete tied to an application in
 * Cereri. Two tables of member pointers link the coded and the text fields to their columns, and
 * the same loops over them serve reading, comparison and saving. A window loads a DateAncheta,
 * keeps that copy, and passes it back with the edited one: VerificaAncheta runs the checks that
 * talk to the clerk, then SalveazaAncheta repeats the existence and change checks inside its
 * transaction before writing. An AnchetaID of 0 marks an inquiry not yet stored.
 */
#include "decisions/anchetabd.h"

#include "core/bd/catalog.h"
#include "core/functii.h"
#include "core/inregistrarestearsa.h"
#include "decisions/campuri.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"

#include <QStringList>

namespace kestrova {

using decizii::ValoareIntreaga;
using decizii::ValoareNumerica;

// Each entry gives the member, its column, the number of the list its code is looked up in and the
// label used when a change is reported. An entry added here is read, compared and saved without
// further code, but the array size must grow with it.
const std::array<CodAncheta, 4> CoduriAncheta{{
    {&DateAncheta::TipLocuinta, "TipLocuinta", 4, "Tipul locuintei:"},
    {&DateAncheta::RegimJuridic, "RegimJuridic", 5, "Regim juridic:"},
    {&DateAncheta::TipLocuire, "TipLocuire", 7, "3. Locuieste impreuna cu alte"},
    {&DateAncheta::TipDetinere, "TipDetinere", 8, "4. Familia detine in proprietate"},
}};

// The last number is the text limit that LimitaTextAncheta hands to the catalog for that column.
const std::array<TextAncheta, 11> TexteAncheta{{
    {&DateAncheta::NrCamere, "NrCamere", "Nr camere(*):", 2},
    {&DateAncheta::SuprUtila, "SuprUtila", "Suprafata (mp):", 5},
    {&DateAncheta::Bunuri, "Bunuri", "Bunuri folosinta indelungata:", 255},
    {&DateAncheta::Igiena, "Igiena", "Conditii de igiena:", 255},
    {&DateAncheta::Teren, "Teren", "Terenuri", 50},
    {&DateAncheta::Cladiri, "Cladiri", "Cladiri:", 50},
    {&DateAncheta::Spatii, "Spatii", "Spatii locative:", 50},
    {&DateAncheta::AlteBunuri, "AlteBunuri", "Alte bunuri:", 50},
    {&DateAncheta::StareSanatate, "StareSanatate", "5.Starea de sanatate a membrilor", 50},
    {&DateAncheta::Nevoi, "Nevoi", "6. Nevoi speciale ale membrilor", 50},
    {&DateAncheta::Aspecte, "Aspecte", "B. Alte aspecte constatate", 50},
}};

int LimitaTextAncheta(const QString& coloana)
{
    const QString tabela = QStringLiteral("Anchete");
    // Intocmitor is not in TexteAncheta, so its limit is looked up apart. Column names are
    // compared without regard to letter case, and a column found in neither place gets the size
    // the catalog gives.
    if (coloana.compare(QLatin1String("Intocmitor"), Qt::CaseInsensitive) == 0)
        return catalog::LimitaText(tabela, coloana, LimitaIntocmitor);
    for (const TextAncheta& t : TexteAncheta)
        if (coloana.compare(QLatin1String(t.coloana), Qt::CaseInsensitive) == 0)
            return catalog::LimitaText(tabela, coloana, t.limita);
    return catalog::MarimeText(tabela, coloana);
}

std::optional<DateAncheta> CitesteAncheta(Database& db, qint64 anchetaId)
{
    const std::optional<Row> r = db.first(QStringLiteral("SELECT * FROM Anchete WHERE AnchetaID = ?"), {anchetaId});
    if (!r)
        return std::nullopt;
    DateAncheta a;
    a.AnchetaID = anchetaId;
    a.CerereID = r->integer(QStringLiteral("CerereID"));
    a.DataAncheta = r->date(QStringLiteral("DataAncheta"));
    a.Intocmitor = r->text(QStringLiteral("Intocmitor"));
    a.DataExpirarii = r->date(QStringLiteral("DataExpirarii"));
    a.Motiv = r->text(QStringLiteral("Motiv"));
    a.NrMembrii = r->text(QStringLiteral("NrMembrii"));
    a.NrCopii = r->text(QStringLiteral("NrCopii"));
    // c.camp is a pointer to a member, so a.*c.camp is the field of this inquiry that belongs to
    // the column.
    for (const CodAncheta& c : CoduriAncheta)
        a.*c.camp = r->integer(QString::fromLatin1(c.coloana));
    for (const TextAncheta& t : TexteAncheta)
        a.*t.camp = r->text(QString::fromLatin1(t.coloana));
    return a;
}

namespace {

// A stored inquiry unchanged since its window loaded it (inside the
// caller's transaction when it writes).
void verificaNeschimbata(Database& db, const DateAncheta& a, const std::optional<DateAncheta>& incarcat)
{
    // A new inquiry has no stored row, and a caller that passes no loaded copy asks for no
    // comparison; both go through unchecked.
    if (a.AnchetaID != 0 && incarcat) {
        TexteDateGen liste(db);
        // The row is read again now and both versions are turned into labelled texts by the same
        // function, so a difference can be named by its label.
        VerificaNeschimbat(CitesteAncheta(db, a.AnchetaID), *incarcat, RandTinut::Ancheta,
                           [&liste](const DateAncheta& x) { return CampuriAncheta(liste, x); });
    }
}

} // namespace

CampuriTinute CampuriAncheta(TexteDateGen& liste, const DateAncheta& a)
{
    const auto eticheta = [](const char* titlu) { return EtichetaCamp(QString::fromLatin1(titlu)); };
    // Holds the fields CitesteAncheta fills apart from the two keys. A field left out here could
    // be changed on another PC without verificaNeschimbata noticing, and the save would then
    // overwrite it.
    CampuriTinute c{
        {eticheta(EtichetaDataAncheta), Functii::TextDataScurta(a.DataAncheta)},
        {eticheta(EtichetaIntocmitor), a.Intocmitor},
        {eticheta(EtichetaDataExpirarii), Functii::TextDataScurta(a.DataExpirarii)},
        {eticheta(EtichetaMotivExpirarii), a.Motiv},
        {eticheta(EtichetaNrMembrii), a.NrMembrii},
        {eticheta(EtichetaNrCopii), a.NrCopii},
    };
    // The lists by their texts, as the editor shows them (in lower case).
    for (const CodAncheta& k : CoduriAncheta)
        c.push_back(CampCodat(eticheta(k.eticheta),
                              liste.text(k.listaDateGen, a.*k.camp, OrdineLista::DupaOrdine, LitereLista::Mici),
                              a.*k.camp));
    for (const TextAncheta& t : TexteAncheta)
        c.push_back({eticheta(t.eticheta), a.*t.camp});
    return c;
}

std::optional<RefuzAncheta> VerificaAncheta(Database& db, const DateAncheta& a, const std::function<Expirare()>& recalculeaza,
                                            const std::optional<DateAncheta>& incarcat)
{
    // The inquiry and its application before anything else: the checks
    // below would read a deleted application as one without children.
    if (a.AnchetaID != 0)
        CereInregistrarea(db, QStringLiteral("Anchete"), QStringLiteral("AnchetaID"), a.AnchetaID);
    CereCererea(db, a.CerereID);
    // A save certain to be refused is refused before any warning.
    verificaNeschimbata(db, a, incarcat);
    // A database error in this block becomes a refusal tied to no field, except RowGone, which
    // goes on to the caller like the errors thrown by the checks above.
    try {
        const std::optional<Row> c =
            db.first(QStringLiteral("SELECT NrCopii FROM Cereri WHERE CerereID = ?"), {a.CerereID});
        const qint64 copiiCerere = c ? c->integer(QStringLiteral("NrCopii")) : 0;
        // NrCopii is kept as text in the inquiry, so it is converted before the comparison. A
        // difference only warns, and the checks go on.
        if (ValoareIntreaga(a.NrCopii) != copiiCerere)
            ui().message(QStringLiteral("Numarul de copii din Ancheta nu coincide cu numarul de copii din Cerere. "
                                        "Verificati cauza in Cerere!"));
        if (!a.DataAncheta.isValid())
            return RefuzAncheta{QStringLiteral("Nu puteti salva datele inainte de a Data Ancheta"), CampAncheta::Data};
        // Reached with a valid date only. The callback recalculates the expiry, and an inquiry
        // with no children left at that date brings a warning, not a refusal.
        if (recalculeaza().motiv == Expirare::Motiv::Incetata)
            ui().message(QStringLiteral("Pentru Data Selectata nu mai sunt copii, asa ca ancheta nu are sens! Fie "
                                        "schimbati Data Anchetei, fie Renuntati"));
    } catch (const DbError& e) {
        if (e.kind() == DbError::Kind::RowGone)
            throw;
        return RefuzAncheta{TextEroare(e.number(), e.description()), CampAncheta::Niciunul};
    }
    // The conditions are worked out together while the array is built, and its order is the order
    // in which the clerk meets the refusals. TipLocuire is not asked for and may stay 0.
    const struct {
        bool greseala;
        const char* mesaj;
        CampAncheta camp;
    } verificari[] = {
        {a.Intocmitor.trimmed().isEmpty(), "Nu puteti salva datele inainte de a introduce Numele Intocmitorului",
         CampAncheta::Intocmitor},
        {ValoareNumerica(a.NrCamere).isZero(), "Nu puteti salva datele inainte de a introduce Numarul de camere",
         CampAncheta::NrCamere},
        {ValoareNumerica(a.SuprUtila).isZero(), "Nu puteti salva datele inainte de a introduce Suprafata",
         CampAncheta::SuprUtila},
        {a.TipLocuinta == 0, "Tipul locuintei incorect. Selectati din lista!", CampAncheta::TipLocuinta},
        {a.RegimJuridic == 0, "Regim juridic incorect. Selectati un Regim juridic din lista!", CampAncheta::RegimJuridic},
        {a.TipDetinere == 0, "Detine in proprietate incorect. Selectati din lista: 'in proprietate' sau 'in folosinta'!",
         CampAncheta::TipDetinere},
    };
    // Stops at the first failure: with both Intocmitor and NrCamere missing, only Intocmitor is
    // reported.
    for (const auto& v : verificari)
        if (v.greseala)
            return RefuzAncheta{QString::fromLatin1(v.mesaj), v.camp};
    return std::nullopt;
}

qint64 SalveazaAncheta(Database& db, const DateAncheta& a, const std::optional<DateAncheta>& incarcat)
{
    // The two lists grow in step, the value at each position belonging to the column at the same
    // position; the statements below are built from that order.
    QStringList coloane{QStringLiteral("DataAncheta"), QStringLiteral("Intocmitor"), QStringLiteral("DataExpirarii"),
                        QStringLiteral("Motiv"),       QStringLiteral("NrMembrii"),  QStringLiteral("NrCopii")};
    Params valori{a.DataAncheta, a.Intocmitor.trimmed(), a.DataExpirarii, a.Motiv, a.NrMembrii, a.NrCopii};
    for (const CodAncheta& c : CoduriAncheta) {
        coloane << QString::fromLatin1(c.coloana);
        const qint64 cod = a.*c.camp;
        // A code of 0 means nothing was chosen and is stored as NULL.
        valori.push_back(cod == 0 ? Param(nullptr) : Param(cod));
    }
    for (const TextAncheta& t : TexteAncheta) {
        coloane << QString::fromLatin1(t.coloana);
        valori.push_back((a.*t.camp).trimmed());
    }

    // The checks are repeated inside the transaction that writes, since the clerk may have spent
    // time on the messages in between. An error thrown before commit() leaves the row as it was.
    Tranzactie tr(db);
    // Deleted on another PC after the checks: nothing is written under it.
    if (a.AnchetaID != 0)
        CereInregistrarea(db, QStringLiteral("Anchete"), QStringLiteral("AnchetaID"), a.AnchetaID);
    CereCererea(db, a.CerereID);
    // Changed on another PC since the window loaded it: refused, naming what changed.
    verificaNeschimbata(db, a, incarcat);
    qint64 id = a.AnchetaID;
    if (id != 0) {
        // The key goes last because its placeholder, in the WHERE clause, is the last one.
        valori.push_back(id);
        // The separator supplies " = ?" for each column but the last, which gets it from the text
        // that follows: "DataAncheta = ?, Intocmitor = ?, ... Aspecte = ? WHERE AnchetaID = ?".
        db.execOne(QStringLiteral("UPDATE Anchete SET ") + coloane.join(QStringLiteral(" = ?, "))
                       + QStringLiteral(" = ? WHERE AnchetaID = ?"),
                   valori);
    } else {
        id = db.nextKey(QStringLiteral("Anchete"), QStringLiteral("AnchetaID"));
        // Prepending reverses the order, so CerereID goes in before AnchetaID in both lists, and
        // each then begins with AnchetaID, CerereID.
        valori.prepend(a.CerereID);
        valori.prepend(id);
        coloane.prepend(QStringLiteral("CerereID"));
        coloane.prepend(QStringLiteral("AnchetaID"));
        const QStringList semne(coloane.size(), QStringLiteral("?"));
        db.exec(QStringLiteral("INSERT INTO Anchete (") + coloane.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                    + semne.join(QStringLiteral(", ")) + u')',
                valori);
    }
    tr.commit();
    // The caller's inquiry is not changed. After an insert it must keep this id, because saving
    // again with AnchetaID 0 would add a second row.
    return id;
}

} // namespace kestrova
