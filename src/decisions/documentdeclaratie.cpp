/*
 * Reads one application from the database and turns it into the placeholder values of its income
 * declaration. The records are looked up in turn, and the first one missing ends the work with a
 * message and no values. After that the numbered cells are filled, with empty text where there is
 * no income or member, and whatever does not fit is reported while the document is still made. The
 * entry point at the end hands this reading step to CompleteazaCorp, which supplies the database,
 * fills the template and reports database errors.
 */
#include "decisions/documentdeclaratie.h"

#include "application/calculcuantum.h"
#include "core/functii.h"
#include "decisions/documentdispozitie.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"

namespace kestrova {

namespace {

// Stands in for a county or locality that is blank in the town hall's data.
const QString kPuncte = QStringLiteral(".....................");

// Builds the key of a numbered cell: Cheie("den", 3) gives "#den3#". The closing mark keeps row 1
// ("#c1#") from being the beginning of row 12 ("#c12#").
QByteArray Cheie(const char* nume, int rand)
{
    return QByteArray("#") + nume + QByteArray::number(rand) + '#';
}

// A list text as the declaration writes it: before any "(", trimmed, in lower case.
QString TextLista(const QHash<qint64, QString>& lista, qint64 cod)
{
    // A code that is not in the list gives empty text, so the cell prints blank and nothing is
    // reported.
    const auto it = lista.constFind(cod);
    return it == lista.cend() ? QString() : Functii::TaieParanteza(*it).toLower();
}

} // namespace

std::optional<rtf::Valori> ValoriDeclaratie(Database& db, qint64 cerereID)
{
    const std::optional<Row> primarie = db.first(QStringLiteral("SELECT * FROM DatePrimarie LIMIT 1"));
    if (!primarie) {
        ui().message(QStringLiteral("Introduceti mai intai datele primariei!"));
        return std::nullopt;
    }
    const std::optional<Row> cerere = db.first(QStringLiteral("SELECT * FROM Cereri WHERE CerereID = ?"), {cerereID});
    if (!cerere) {
        ui().message(QStringLiteral("Cererea nu a fost gasita."));
        return std::nullopt;
    }
    // Opens the later messages, so the clerk knows which application they concern.
    const QString numeCerere = QStringLiteral("Cererea nr. ") + QString::number(cerere->integer(QStringLiteral("NrCerere")));
    const qint64 titularID = cerere->integer(QStringLiteral("MembruID1"));
    const std::optional<Row> familie = db.first(QStringLiteral("SELECT * FROM Familii WHERE FamilieID = ?"),
                                                {cerere->integer(QStringLiteral("FamilieID"))});
    if (!familie) {
        ui().message(numeCerere + QStringLiteral(": familia cererii nu a fost gasita."));
        return std::nullopt;
    }
    const std::optional<Row> titular =
        db.first(QStringLiteral("SELECT * FROM Membrii WHERE MembruID = ?"), {titularID});
    if (!titular) {
        ui().message(numeCerere + QStringLiteral(": titularul cererii nu a fost gasit."));
        return std::nullopt;
    }
    // The LEFT JOIN keeps a member whose person record is gone, with Gasit null, where an inner
    // join would drop the row silently. The CASE puts the holder first whatever the kinship code,
    // and MembruID settles ties so that the order is the same at each printing.
    const Rows membri = db.query(
        QStringLiteral("SELECT CM.MembruID, CM.RudenieID, CM.OcupatieID, CM.Studii, M.MembruID AS Gasit, M.Nume, "
                       "M.Prenume, M.CNP FROM CereriMembrii AS CM LEFT JOIN Membrii AS M ON M.MembruID = CM.MembruID "
                       "WHERE CM.CerereID = ? ORDER BY CASE WHEN CM.MembruID = ? THEN 0 ELSE 1 END, "
                       "CM.RudenieID, CM.MembruID"),
        {cerereID, titularID});
    // One member without a person record refuses the whole declaration, even when that member
    // stands past the twelfth row.
    for (const Row& m : membri)
        if (m.isNull(QStringLiteral("Gasit"))) {
            ui().message(numeCerere + QStringLiteral(": un membru al cererii nu a fost gasit."));
            return std::nullopt;
        }
    // An income whose code is not in ListaVenituri stays in the result with a null name: its value
    // is still printed and counted. The rowid fixes the order of several incomes with the same
    // code.
    const Rows venituri = db.query(
        QStringLiteral("SELECT V.CodVenit, V.Valoare, L.Denumire FROM Venituri AS V LEFT JOIN ListaVenituri AS L "
                       "ON L.CodVenit = V.CodVenit WHERE V.CerereID = ? ORDER BY V.CodVenit, V.rowid"),
        {cerereID});
    // The kinship, occupation and schooling lists.
    QHash<qint64, QString> liste[3];
    // One query fills the three maps: Tip 2 goes to liste[0], 3 to liste[1] and the remaining 33
    // to liste[2]. The last branch takes whatever is left, so another Tip added to the IN list
    // would land among the schooling texts unless this choice changes too.
    for (const Row& r : db.query(QStringLiteral("SELECT Tip, DataID, Continut FROM DateGen WHERE Tip IN (2, 3, 33)"))) {
        const qint64 tip = r.integer(QStringLiteral("Tip"));
        liste[tip == 2 ? 0 : tip == 3 ? 1 : 2].insert(r.integer(QStringLiteral("DataID")), r.text(QStringLiteral("Continut")));
    }
    const QHash<qint64, QString>& rudenii = liste[0];
    const QHash<qint64, QString>& ocupatii = liste[1];
    const QHash<qint64, QString>& studii = liste[2];

    rtf::Valori v;
    const QString judet = primarie->text(QStringLiteral("Judet"));
    const QString localitate = primarie->text(QStringLiteral("Localitate"));
    // Text made only of spaces counts as blank; other text is inserted as stored, untrimmed.
    v.insert("#Judet#", judet.trimmed().isEmpty() ? kPuncte : judet);
    v.insert("#JUDET#", judet.trimmed().isEmpty() ? kPuncte : judet.toUpper());
    v.insert("#Localitate#", localitate.trimmed().isEmpty() ? kPuncte : localitate);
    // The test is on the locality itself: with a kind set, LocalitateGenitiv returns "comunei "
    // even for an empty name, so its result would not show the blank.
    v.insert("#LOCALITATEG#", localitate.trimmed().isEmpty() ? kPuncte : LocalitateGenitiv(*primarie).toUpper());
    v.insert("#NrC#", QString::number(cerere->integer(QStringLiteral("NrCerere"))));
    v.insert("#DataC#", Functii::TextDataScurta(cerere->date(QStringLiteral("DataCerere"))));

    Currency total;
    // Every row gets its three keys: with 3 incomes, rows 4 to 12 are given empty text.
    for (int i = 1; i <= kRanduriDeclaratie; ++i) {
        QString cod;
        QString denumire;
        QString valoare;
        if (i <= venituri.size()) {
            const Row& r = venituri[i - 1];
            if (!r.isNull(QStringLiteral("CodVenit")))
                cod = QString::number(r.integer(QStringLiteral("CodVenit")));
            denumire = r.text(QStringLiteral("Denumire"));
            valoare = TextSuma(r.currency(QStringLiteral("Valoare")));
        }
        v.insert(Cheie("c", i), cod);
        v.insert(Cheie("den", i), denumire);
        v.insert(Cheie("cu", i), valoare);
    }
    // A loop of its own, because the one above stops at the twelfth row: with 14 incomes the total
    // also holds the two that are not printed.
    for (const Row& r : venituri)
        total += r.currency(QStringLiteral("Valoare"));
    v.insert("#tot#", TextSuma(total));

    v.insert("#adresa#", AdresaFamiliei(*familie));
    v.insert("#nume#", titular->text(QStringLiteral("Nume")) + QLatin1Char(' ') + titular->text(QStringLiteral("Prenume")));
    v.insert("#cnp#", titular->text(QStringLiteral("CNP")));
    // The CNP alone decides; an empty one gives the feminine form.
    v.insert("#Subsemnatul#", EsteBarbat(titular->text(QStringLiteral("CNP"))) ? QStringLiteral("Subsemnatul")
                                                                             : QStringLiteral("Subsemnata"));

    for (int n = 1; n <= kRanduriDeclaratie; ++n) {
        QString nume, cnp, nr, rudenie, ocupatie;
        if (n <= membri.size()) {
            const Row& m = membri[n - 1];
            nume = m.text(QStringLiteral("Nume")) + QLatin1Char(' ') + m.text(QStringLiteral("Prenume"));
            cnp = m.text(QStringLiteral("CNP"));
            nr = QString::number(n);
            const qint64 rudenieID = m.integer(QStringLiteral("RudenieID"));
            rudenie = TextLista(rudenii, rudenieID);
            const qint64 ocupatieID = m.integer(QStringLiteral("OcupatieID"));
            // An occupation found in its list comes first. Failing that, a child shows the
            // schooling instead, and any other member gets an empty cell.
            if (ocupatii.contains(ocupatieID))
                ocupatie = TextLista(ocupatii, ocupatieID);
            else if (EsteCopil(static_cast<std::uint8_t>(rudenieID)))
                ocupatie = TextLista(studii, m.integer(QStringLiteral("Studii")));
        }
        v.insert(Cheie("nume", n), nume);
        v.insert(Cheie("cnp", n), cnp);
        v.insert(Cheie("n", n), nr);
        v.insert(Cheie("r", n), rudenie);
        v.insert(Cheie("o", n), ocupatie);
    }

    // Too many rows only warn; the values are still returned. With 14 incomes the text says "2
    // venituri (de la al 13-lea)", and a shortage of member rows is joined to it by " si ".
    QStringList lipsa;
    if (venituri.size() > kRanduriDeclaratie)
        lipsa << QStringLiteral("%1 venituri (de la al %2-lea), cuprinse totusi in total")
                     .arg(venituri.size() - kRanduriDeclaratie)
                     .arg(kRanduriDeclaratie + 1);
    if (membri.size() > kRanduriDeclaratie)
        lipsa << QStringLiteral("%1 membri (de la al %2-lea)").arg(membri.size() - kRanduriDeclaratie).arg(kRanduriDeclaratie + 1);
    if (!lipsa.isEmpty())
        ui().message(numeCerere + QStringLiteral(": declaratia are loc pentru %1 randuri; lipsesc din document ")
                                      .arg(kRanduriDeclaratie) +
                         lipsa.join(QStringLiteral(" si ")) + QStringLiteral(". Completati-le de mana."),
                     MsgIcon::Warning);
    return v;
}

// On entry `corp` holds the template's body. The lambda may capture by reference, since
// CompleteazaCorp calls it before returning.
bool CompleteazaDeclaratie(qint64 cerereID, QByteArray& corp)
{
    return CompleteazaCorp(corp, [&](Database& db) { return ValoriDeclaratie(db, cerereID); });
}

} // namespace kestrova
