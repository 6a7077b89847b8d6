/*
 * Finds out whether a row held by a window was changed on another PC, words that change in
 * Romanian, and gives applications new marks. A window passes its save to SalvareReusita; inside
 * it VerificaNeschimbat compares the row as loaded with the row now through CampuriSchimbate and
 * throws RandModificat if they differ, and SalvareReusita shows its text. The functions that draw
 * marks only run an UPDATE, so they belong in the transaction of the change they announce.
 */
#include "household/versiunecerere.h"
#include "core/scriererefuzata.h"

#include "core/listedategen.h"
#include "platform/ui/ui.h"

#include <QStringList>
#include <algorithm>

namespace kestrova {

QString MesajModificat(RandTinut ce)
{
    // What was changed, then what the clerk does: the window that holds a
    // record opened by itself says "it", the others "the window".
    const auto deschisa = [](const char* ce) {
        return QString::fromLatin1(ce) + QStringLiteral(" pe alt calculator dupa ce ati deschis-o. "
                                                         "Inchideti si deschideti-o din nou.");
    };
    // The masculine wording, for Dosarul and Motivul; deschisa above agrees with feminine nouns,
    // so a new record kind has to take the helper that fits its noun's gender.
    const auto deschis = [](const char* ce) {
        return QString::fromLatin1(ce) + QStringLiteral(" pe alt calculator dupa ce l-ati deschis. "
                                                         "Inchideti si deschideti-l din nou.");
    };
    const auto fereastra = [](const char* ce) {
        return QString::fromLatin1(ce) + QStringLiteral(" pe alt calculator dupa ce ati deschis fereastra. "
                                                         "Inchideti fereastra si deschideti-o din nou.");
    };
    // There is no default case: a kind added to RandTinut without a sentence here falls through to
    // the empty text at the end, and the clerk would read an empty refusal.
    switch (ce) {
    case RandTinut::Cerere:
        return deschisa("Cererea a fost modificata");
    case RandTinut::Persoana:
        return deschisa("Persoana a fost modificata");
    case RandTinut::Dosar:
        return deschis("Dosarul a fost modificat");
    case RandTinut::Motiv:
        return deschis("Motivul a fost modificat");
    case RandTinut::Strada:
        return deschisa("Aceasta strada / sat a fost modificata");
    case RandTinut::LunaPlata:
        return deschisa("Luna de plata a fost modificata");
    case RandTinut::Primarie:
        return fereastra("Datele primariei au fost modificate");
    case RandTinut::Coeficienti:
        return fereastra("Coeficientii baremului au fost modificati");
    case RandTinut::Praguri:
        return fereastra("Pragurile de venit au fost modificate");
    case RandTinut::Isr:
        return fereastra("Valoarea ISR a fost modificata");
    case RandTinut::Dispozitie:
        return deschisa("Dispozitia a fost modificata");
    case RandTinut::Ancheta:
        return deschisa("Ancheta a fost modificata");
    case RandTinut::Adeverinta:
        return deschisa("Adeverinta a fost modificata");
    }
    return {};
}

QString EtichetaCamp(const QString& titlu)
{
    // A digit before the dot is dropped with or without a blank after it, a letter only with one,
    // so "C.I. seria" stays whole. The size test comes first because the third character is read.
    QString t = titlu.trimmed();
    // The number of its place in a numbered form ("3. ", "5.", "B. ").
    if (t.size() > 2 && t[0].isLetterOrNumber() && t[1] == u'.' && (t[0].isDigit() || t[2].isSpace()))
        t = t.mid(2).trimmed();
    // The endings can stand in either order, so they are peeled off one at a time: "Cod Fiscal (*)
    // :" loses the colon, then the mark, and gives "Cod Fiscal". Each turn shortens the text, so
    // the loop ends.
    for (;;) {
        if (t.endsWith(u':'))
            t = t.chopped(1).trimmed();
        else if (t.endsWith(QStringLiteral("(*)")))
            t = t.chopped(3).trimmed();
        else
            return t;
    }
}

QString TextBifa(bool bifat)
{
    return bifat ? QStringLiteral("da") : QStringLiteral("nu");
}

QString SumaAfisata(const Currency& suma)
{
    return suma.toAmountString().replace(u'.', u',');
}

CampTinut CampCodat(const QString& eticheta, const QString& text, qint64 cod)
{
    // Two codes missing from the list, say 57 and 58, show the same text, and only the kept code
    // tells them apart. For a code the list holds it stays empty, and the text alone is compared.
    return {eticheta, text, text == TextInAfaraListei() ? QString::number(cod) : QString()};
}

QString CampuriSchimbate(const CampuriTinute& incarcat, const CampuriTinute& acum)
{
    const auto valoare = [](const QString& v) {
        return v.trimmed().isEmpty() ? QStringLiteral("nimic") : QStringLiteral("\"%1\"").arg(v.trimmed());
    };
    // Rows of the same fields are compared field by field; otherwise a field
    // is matched by its label: one that is in one row only (a member added,
    // an income removed) counts as empty in the other.
    const bool aceleasiCampuri =
        acum.size() == incarcat.size()
        && std::equal(acum.begin(), acum.end(), incarcat.begin(),
                      [](const CampTinut& a, const CampTinut& b) { return a.eticheta == b.eticheta; });
    // The first field with the label wins. The return type is written out because the braced empty
    // field could not be deduced.
    const auto gaseste = [](const CampuriTinute& c, const QString& eticheta) -> CampTinut {
        for (const CampTinut& t : c)
            if (t.eticheta == eticheta)
                return t;
        return {eticheta, {}, {}};
    };
    QStringList campuri;
    // The code counts only when both texts are equal, so one field never gives two entries.
    const auto compara = [&](const QString& eticheta, const CampTinut& inainte, const CampTinut& dupa) {
        if (inainte.valoare != dupa.valoare)
            campuri << eticheta + u' ' + valoare(inainte.valoare) + QStringLiteral(" a devenit ") + valoare(dupa.valoare);
        else if (inainte.cod != dupa.cod)
            campuri << eticheta + u' ' + valoare(inainte.valoare)
                           + QStringLiteral(" a devenit o alta valoare care nu este in lista");
    };
    if (aceleasiCampuri) {
        // Pairing by position keeps repeated labels apart, each with its own counterpart.
        for (qsizetype i = 0; i < acum.size(); ++i)
            compara(acum[i].eticheta, incarcat[i], acum[i]);
    } else {
        for (const CampTinut& c : acum)
            compara(c.eticheta, gaseste(incarcat, c.eticheta), c);
        // Only labels missing from the row now are left to tell; the others were compared above.
        // Loaded Nume "Pop" and Venit "100,00" against Nume "Rusu" alone gives: Nume "Pop" a
        // devenit "Rusu"; Venit "100,00" a devenit nimic.
        for (const CampTinut& c : incarcat)
            if (std::none_of(acum.begin(), acum.end(), [&c](const CampTinut& a) { return a.eticheta == c.eticheta; }))
                compara(c.eticheta, c, {c.eticheta, {}, {}});
    }
    // VerificaNeschimbat takes an empty text as "unchanged", so the opening words must not be
    // returned alone.
    if (campuri.isEmpty())
        return {};
    return QStringLiteral("Schimbat pe alt calculator: ") + campuri.join(QStringLiteral("; ")) + u'.';
}

QString MesajCerereModificata()
{
    return MesajModificat(RandTinut::Cerere);
}

void MarcheazaCerereModificata(Database& db, qint64 cerereId)
{
    db.exec(QStringLiteral("UPDATE Cereri SET Versiune = marca_noua() WHERE CerereID = ?"), {cerereId});
}

void MarcheazaCereriFamilie(Database& db, qint64 familieId)
{
    db.exec(QStringLiteral("UPDATE Cereri SET Versiune = marca_noua() WHERE FamilieID = ?"), {familieId});
}

void MarcheazaCereriPersoana(Database& db, qint64 membruId)
{
    // The key is bound once for each of the three placeholders. A single statement updates an
    // application once even when the person matches it in several ways.
    db.exec(QStringLiteral("UPDATE Cereri SET Versiune = marca_noua() WHERE CerereID IN "
                           "(SELECT CerereID FROM CereriMembrii WHERE MembruID = ?) OR MembruID1 = ? OR MembruID2 = ?"),
            {membruId, membruId, membruId});
}

bool SalvareReusita(const std::function<void()>& salveaza, const std::function<bool(const DbError&)>& eroare)
{
    // A register made readable only since the window opened is told, and
    // nothing is written.
    if (ScriereRefuzata())
        return false;
    // Nothing is rolled back here, so the save must undo its own transaction when it throws.
    // Exceptions of other types, such as CnpAltaPersoana, pass through to the caller.
    try {
        salveaza();
    } catch (const RandModificat& e) {
        ui().message(e.mesaj());
        return false;
    } catch (const DbError& e) {
        // An empty handler is tested first, since calling it would throw.
        if (!(eroare && eroare(e)))
            showError(e.number(), e.description());
        return false;
    }
    return true;
}

} // namespace kestrova
