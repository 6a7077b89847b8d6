/*
 * Reads, checks, saves and deletes the dossiers of the Familii table, whose edited fields travel
 * as an array of texts indexed by Camp. Campuri ties each field to its column, label and limit,
 * and both the reading and the checks go through it. Verifica must have accepted a dossier before
 * Salveaza gets it, because the save converts the number without testing the result. Salveaza and
 * Sterge each do their checks and their writes inside one transaction.
 */
#include "reference/dosare.h"

#include "core/bd/catalog.h"
#include "household/versiunecerere.h"

#include <QRegularExpression>

namespace kestrova::dosare {

namespace {

const QString Tabela = QStringLiteral("Familii");

// Each column named in Campuri must be listed here, because dinRand reads the fields from the row
// by those names.
const QString Coloane = QStringLiteral("FamilieID, NrDosar, Judet, Localitate, Strada, Nr, Sc, Ap");

Dosar dinRand(const Row& r)
{
    Dosar d;
    d.cheie = r.integer(QStringLiteral("FamilieID"));
    for (int i = 0; i < NrCampuri; ++i)
        d.texte[static_cast<std::size_t>(i)] = r.text(QString::fromLatin1(Campuri()[static_cast<std::size_t>(i)].coloana));
    return d;
}

// The dossier's fields as its editor shows them: what a refusal names and
// what tells a save that changes nothing.
CampuriTinute campuri(const Dosar& d)
{
    CampuriTinute c;
    for (int i = 0; i < NrCampuri; ++i)
        c.push_back({EtichetaCamp(QString::fromLatin1(Campuri()[static_cast<std::size_t>(i)].eticheta)),
                     d.texte[static_cast<std::size_t>(i)]});
    return c;
}

} // namespace

// The rows stand in the order of Camp, since a field's number is its index both here and in
// Dosar::texte.
const std::array<CampDosar, NrCampuri>& Campuri()
{
    static const std::array<CampDosar, NrCampuri> campuri = {{
        {"NrDosar", "Nr dosar:", 5},
        {"Judet", "Judet:", 50},
        {"Localitate", "Localitate:", 50},
        {"Strada", "Strada:", 50},
        {"Nr", "Nr:", 6},
        {"Sc", "Scara :", 5},
        {"Ap", "Ap :", 5},
    }};
    return campuri;
}

int Limita(Camp c)
{
    const CampDosar& cd = Campuri()[static_cast<std::size_t>(c)];
    return catalog::LimitaText(Tabela, QString::fromLatin1(cd.coloana), cd.limita);
}

std::vector<Dosar> Toate(Database& db)
{
    std::vector<Dosar> v;
    for (const Row& r : db.query(QStringLiteral("SELECT %1 FROM Familii ORDER BY FamilieID").arg(Coloane)))
        v.push_back(dinRand(r));
    return v;
}

std::optional<Dosar> Citeste(Database& db, qint64 cheie)
{
    const std::optional<Row> r =
        db.first(QStringLiteral("SELECT %1 FROM Familii WHERE FamilieID = ?").arg(Coloane), {cheie});
    if (!r)
        return std::nullopt;
    return dinRand(*r);
}

std::optional<Refuz> Verifica(const Dosar& d)
{
    static const struct {
        Camp camp;
        const char* mesaj;
    } obligatorii[] = {
        {NrDosar, "Nu puteti salva datele inainte de a introduce Nr. Dosarului"},
        {Judet, "Nu puteti salva datele inainte de a introduce Judetul"},
        {Localitate, "Nu puteti salva datele inainte de a introduce Localitatea"},
    };
    // A text of blanks alone counts as empty, and the first missing field in this order is the one
    // reported.
    for (const auto& o : obligatorii)
        if (d.texte[static_cast<std::size_t>(o.camp)].trimmed().isEmpty())
            return Refuz{o.camp, QString::fromLatin1(o.mesaj)};
    // The number is digits only and fits its column.
    const QString& nr = d.texte[NrDosar];
    bool ok = false;
    const qint64 n = nr.trimmed().toLongLong(&ok);
    const std::optional<catalog::Interval> interval =
        catalog::IntervalColoana(catalog::ColoanaDupaNume(Tabela, QStringLiteral("NrDosar")));
    // The pattern refuses what the conversion alone would accept, such as "+12" or "-12"; the
    // conversion in turn refuses digits too many for 64 bits.
    static const QRegularExpression cifre(QStringLiteral("^\\s*[0-9]+\\s*$"));
    if (!cifre.match(nr).hasMatch() || !ok || (interval && (n < interval->min || n > interval->max)))
        return Refuz{NrDosar, QStringLiteral("Nr. Dosarului trebuie sa fie un numar!")};
    for (int i = 0; i < NrCampuri; ++i) {
        // The length counted is that of the text as typed, blanks included; a limit of 0 or less
        // means no check.
        const int limita = Limita(static_cast<Camp>(i));
        if (limita > 0 && d.texte[static_cast<std::size_t>(i)].size() > limita)
            return Refuz{static_cast<Camp>(i),
                         QStringLiteral("Campul %1 poate avea cel mult %2 caractere!")
                             .arg(EtichetaCamp(QString::fromLatin1(Campuri()[static_cast<std::size_t>(i)].eticheta)))
                             .arg(limita)};
    }
    return std::nullopt;
}

qint64 Salveaza(Database& db, const Dosar& d, bool adaugare, const std::optional<Dosar>& incarcat)
{
    // The order is that of the columns in both statements below: the key is put before these
    // values for the INSERT and after them for the UPDATE.
    const Params valori = {d.texte[NrDosar].trimmed().toLongLong(), d.texte[Judet], d.texte[Localitate],
                           d.texte[Strada], d.texte[Nr], d.texte[Sc], d.texte[Ap]};
    Tranzactie t(db);
    qint64 cheie = d.cheie;
    if (adaugare) {
        // A new dossier ignores the key it came with; the one taken here is stored and returned.
        cheie = db.nextKey(Tabela, QStringLiteral("FamilieID"));
        db.exec(QStringLiteral("INSERT INTO Familii (FamilieID, NrDosar, Judet, Localitate, Strada, Nr, Sc, Ap)"
                               " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                Params{cheie} + valori);
    } else {
        // Read again inside the transaction, so the comparisons use what is stored at the moment
        // of saving. Without `incarcat` there is no refusal for changes made meanwhile.
        const std::optional<Dosar> acum = Citeste(db, cheie);
        if (incarcat)
            VerificaNeschimbat(acum, *incarcat, RandTinut::Dosar, campuri);
        // The dossier as it would read back after the save: when it shows
        // alike, nothing is written and its applications keep their version.
        Dosar scris = d;
        // The number is compared in the form it will be stored in: "007" typed over a stored 7
        // becomes "7" and counts as no change. The other texts are compared exactly, blanks
        // included.
        scris.texte[NrDosar] = QString::number(valori[0].value().toLongLong());
        if (acum && campuri(scris) == campuri(*acum))
            return cheie;
        db.execOne(QStringLiteral("UPDATE Familii SET NrDosar = ?, Judet = ?, Localitate = ?, Strada = ?, Nr = ?,"
                                  " Sc = ?, Ap = ? WHERE FamilieID = ?"),
                   valori + Params{cheie});
        // Done between the update and the commit, so the new address and the raised versions of
        // the applications are stored together or not at all.
        MarcheazaCereriFamilie(db, cheie);
    }
    t.commit();
    return cheie;
}

QStringList CereriDosar(Database& db, qint64 cheie)
{
    QStringList v;
    // The key settles the order of applications that share a number, so the list comes out the
    // same each time.
    for (const Row& r : db.query(
             QStringLiteral("SELECT NrCerere FROM Cereri WHERE FamilieID = ? ORDER BY NrCerere, CerereID"), {cheie}))
        v << r.text(QStringLiteral("NrCerere"));
    return v;
}

std::optional<QString> Sterge(Database& db, qint64 cheie, const QString& nrDosar)
{
    // The check and the deletion under one write lock: no application can
    // be added to the dossier in between.
    Tranzactie t(db);
    const QStringList cereri = CereriDosar(db, cheie);
    // Leaves without a commit, as nothing was written. Both texts go in through a single arg call,
    // so a "%2" inside the dossier's number would not be taken for a placeholder.
    if (!cereri.isEmpty())
        return QStringLiteral("Dosarul %1 nu poate fi sters pentru ca exista cereri nesterse in el (cererile nr. %2)")
            .arg(nrDosar, cereri.join(QStringLiteral(", ")));
    db.execOne(QStringLiteral("DELETE FROM Familii WHERE FamilieID = ?"), {cheie});
    t.commit();
    return std::nullopt;
}

} // namespace kestrova::dosare
