/*
 * Knows, for each template file name, which placeholders its document needs, and reads a template
 * only after checking it against that knowledge. CampuriSablon gives the required list and
 * CampuriCompletate widens it with what the filler can also fill. CitesteSablonDocument hands the
 * first to the RTF reader and compares the body with the second. The lists are fixed here, so a
 * change to a filler's placeholders has to be repeated in them.
 */
#include "decisions/sabloanedocumente.h"

#include "core/globals.h"
#include "decisions/documentdeclaratie.h"
#include "decisions/documentdispozitie.h"
#include "platform/ui/ui.h"

#include <QDir>

namespace kestrova {

namespace {

QList<QByteArray> Lista(std::initializer_list<const char*> campuri)
{
    QList<QByteArray> l;
    for (const char* c : campuri)
        l.append(QByteArray(c));
    return l;
}

// What every decision prints: the town hall, the application, the decision
// and its holder.
QList<QByteArray> CampuriDecizie()
{
    return Lista({"#JUDET#", "#LOCALITATEG#", "#Primar#", "#CodFiscal#", "#Nr#", "#DataDisp#", "#NrC#", "#DataC#",
                  "#sex1#", "#Nume#", "#CNP#", "#domiciliul#", "#Adresa#", "#JudetD#", "#NrCopii#", "#copii#",
                  "#locuit#", "#TipFamilie#", "#solicitant#", "#titular#", "#sex0#", "#Judet#", "#LocalitateG#",
                  "#secretar#", "#Data#"});
}

} // namespace

QList<QByteArray> CampuriSablon(const QString& numeSablon)
{
    const QString nume = numeSablon.toLower();
    if (nume == u"fisa.rtf")
        return Lista({"#JUD#", "#LOCALITATEG#", "#NrC#", "#DataCerere#", "#Titular#", "#NrMembrii#", "#NrCopii#",
                      "#Venituri#", "#VenitTotal#", "#VenitpeMembru#", "#ISR#", "#Praguri#", "#ClasaVenit#",
                      "#CoefBarem#", "#Cuantum#", "##data##", "#AsSocial#", "#Primar#"});
    if (nume == u"declaratie.rtf") {
        // Row 1 adds "#n1#", "#nume1#" up to "#cu1#"; eight names for each of twelve rows, with
        // the nine single fields, make 105.
        QList<QByteArray> l = Lista({"#JUDET#", "#LOCALITATEG#", "#NrC#", "#DataC#", "#Subsemnatul#", "#nume#",
                                     "#cnp#", "#adresa#", "#tot#"});
        // The declaration's twelve member rows and twelve income rows.
        for (int rand = 1; rand <= kRanduriDeclaratie; ++rand)
            for (const char* coloana : {"n", "nume", "cnp", "r", "o", "c", "den", "cu"})
                l.append(QByteArray("#") + coloana + QByteArray::number(rand) + '#');
        return l;
    }
    // The decisions: each kind adds what it says of the allowance.
    QList<QByteArray> l = CampuriDecizie();
    if (nume == u"acordare.rtf" || nume == u"reluare.rtf")
        return l + Lista({"#DinData#", "#suma#", "#barem#"});
    if (nume == u"modificare.rtf")
        return l + Lista({"#DinData#", "#suma#", "#sumav#", "#barem#", "#Motiv#"});
    if (nume == u"suspendare.rtf" || nume == u"incetare.rtf")
        return l + Lista({"#DinData#", "#suma#", "#Motiv#"});
    if (nume == u"respingere.rtf")
        return l + Lista({"#Motiv#"});
    // The common decision fields in `l` are dropped here, because an empty list is how callers
    // recognise an unknown name.
    return {};
}

QList<QByteArray> CampuriCompletate(const QString& numeSablon)
{
    const QString nume = numeSablon.toLower();
    QList<QByteArray> l = CampuriSablon(numeSablon);
    // Without this stop an unknown name would receive the decision extras below and no longer come
    // back empty.
    if (l.isEmpty())
        return l;
    if (nume == u"fisa.rtf")
        return l + Lista({"#Jud#", "#Loc#"});
    if (nume == u"declaratie.rtf")
        return l + Lista({"#Judet#", "#Localitate#"});
    // One filler serves every kind of decision.
    l += Lista({"#DinData#", "#suma#", "#sumav#", "#barem#", "#Motiv#", "#COD#", "#Localitate#", "#TipLoc#", "#tip#",
                "#NumeF#"});
    // Only the word forms are checked for repeats; texts added just above can stand twice, as
    // "#DinData#" does for "acordare.rtf", so the list's size is not a count of distinct
    // placeholders.
    for (const QByteArray& c : CampuriSex())
        if (!l.contains(c))
            l.append(c);
    return l;
}

std::optional<rtf::Sablon> CitesteSablonDocument(const QString& numeSablon)
{
    // The name keeps its given case here, although the lists match it in lower case: on a
    // case-sensitive file system "Fisa.rtf" gets the right list but must also be spelled that way
    // on disk.
    const QString cale = QStringLiteral("acte/") + numeSablon;
    const QString fisier = QDir(setari().CaleBD).filePath(cale);
    std::optional<rtf::Sablon> s = rtf::CitesteSablon(fisier, CampuriSablon(numeSablon), QDir(CaleAplicatie).filePath(cale));
    if (!s)
        return s;
    const QList<QByteArray> necunoscute = rtf::Necunoscute(s->corp, CampuriCompletate(numeSablon));
    if (necunoscute.isEmpty())
        return s;
    QStringList texte;
    for (const QByteArray& t : necunoscute)
        texte << QString::fromLatin1(t);
    // Each arg() applies to its own literal before the two are joined, so "%1" is the checked file
    // in the first and the program's copy in the second. Passing both values in one arg() call
    // keeps a "%2" inside the path from being replaced.
    const QString text =
        (necunoscute.size() == 1
             ? QStringLiteral("Sablonul %1 contine textul %2, pe care programul nu il completeaza: documentul l-ar "
                              "tipari asa cum este.")
             : QStringLiteral("Sablonul %1 contine textele %2, pe care programul nu le completeaza: documentul le-ar "
                              "tipari asa cum sunt."))
            .arg(QDir::toNativeSeparators(fisier), texte.join(QStringLiteral(", ")))
        + QStringLiteral("\nCorectati sablonul sau luati copia programului din %1.\n\nFaceti documentul asa?")
              .arg(QDir::toNativeSeparators(QDir(CaleAplicatie).filePath(cale)));
    // A refusal gives the same empty result as a failed read, so the caller handles both alike.
    if (!ui().yesNo(text, MsgIcon::Warning, {}, Answer::No))
        return std::nullopt;
    return s;
}

} // namespace kestrova
