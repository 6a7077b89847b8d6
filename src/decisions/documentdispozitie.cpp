/*
 * Turns a stored decision into the placeholder values of its document and fills the template with
 * them. The reading goes from the decision to its application, then to the holder and family, and
 * the scale amount is worked out from the application's income and the decision's start date.
 * Messages go to the screen or to the caller's list. The helpers for amounts, address, locality
 * and sex, and the wrapper that runs a reading step and reports database errors, also serve the
 * income declaration, so a change to them shows in both documents.
 */
#include "decisions/documentdispozitie.h"

#include "application/calculcuantum.h"
#include "application/datecalculbd.h"
#include "core/adresa.h"
#include "core/functii.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"

#include <QDate>

namespace kestrova {

QString SablonDispozitie(int actiune)
{
    // The order must follow the Actiune codes, since the kind less one is the index: 4 gives
    // nume[3], "respingere.rtf". The range check below keeps 0 (no kind chosen) and unknown codes
    // from reading outside the array.
    static const char* const nume[] = {"acordare.rtf", "modificare.rtf", "suspendare.rtf",
                                       "respingere.rtf", "incetare.rtf", "reluare.rtf"};
    if (actiune < 1 || actiune > 6)
        return {};
    return QString::fromLatin1(nume[actiune - 1]);
}

// Used for the scale amount, while the decision's own amounts go through TextSuma and the format
// of Functii::FormatSuma.
QString TextNumar(const Currency& valoare)
{
    return valoare.toPlainString().replace(u'.', u',');
}

QString TextSuma(const Currency& suma)
{
    return Functii::FormatSuma(suma);
}

// In ValoriDispozitie this answer decides whether a missing start date, an income without a scale
// class or an application without children stops the document.
bool ArataBarem(int actiune)
{
    return actiune == 1 || actiune == 2 || actiune == 6;
}

// A null kind and an unknown code both give the empty pair; LocalitateGenitiv relies on the empty
// genitive to print the name alone.
TipLocalitate TipulLocalitatii(const Row& primarie)
{
    if (primarie.isNull(QStringLiteral("TipLocalitate")))
        return {};
    switch (primarie.integer(QStringLiteral("TipLocalitate"))) {
    case 1: return {QStringLiteral("comuna"), QStringLiteral("comunei")};
    case 2: return {QStringLiteral("orașul"), QStringLiteral("orașului")};
    case 3: return {QStringLiteral("municipiul"), QStringLiteral("municipiului")};
    default: return {};
    }
}

namespace {

// Word forms by the holder's sex: placeholder, male, female.
struct FormaSex {
    const char* cheie;
    const char* barbat;
    const char* femeie;
};

// Several forms are reachable under two keys, a short one and one that spells out both words, and
// their texts must stay the same. The texts hold diacritics and are read as UTF-8. A row added
// here is picked up by both ValoriDispozitie and CampuriSex.
const FormaSex kFormeSex[] = {
    {"#sex#", "d-lui", "d-nei"},
    {"#sex0#", "domnului", "doamnei"},
    {"#sex1#", "domnul", "doamna"},
    {"#sex2#", "Domnul", "Doamna"},
    {"#numit#", "numitului", "numitei"},
    {"#numit1#", "numitul", "numita"},
    {"#susnumit#", "susnumitul", "susnumita"},
    {"#solicitant#", "solicitantului", "solicitantei"},
    {"#titular#", "titularul", "titulara"},
    {"#domiciliul#", "domiciliat", "domiciliată"},
    {"#dl/dna#", "dl", "dna"},
    {"#dlui/dnei#", "dlui", "dnei"},
    {"#d-lui/d-nei#", "d-lui", "d-nei"},
    {"#domnului/doamnei#", "domnului", "doamnei"},
    {"#domnul/doamna#", "domnul", "doamna"},
    {"#Domnul/Doamna#", "Domnul", "Doamna"},
    {"#numitul/numita#", "numitul", "numita"},
    {"#numitului/numitei#", "numitului", "numitei"},
    {"#susnumitul/susnumita#", "susnumitul", "susnumita"},
    {"#solicitantului/solicitantei#", "solicitantului", "solicitantei"},
    {"#titularul/titulara#", "titularul", "titulara"},
    {"#domiciliat/domiciliata#", "domiciliat", "domiciliată"},
};

} // namespace

// An empty CNP is compared as a null character, since at(0) needs at least one character. It then
// counts as not male, so the documents take the feminine forms.
bool EsteBarbat(const QString& cnp)
{
    const QChar c = cnp.isEmpty() ? QChar() : cnp.at(0);
    return c == u'1' || c == u'3' || c == u'5' || c == u'7';
}

QString LocalitateGenitiv(const Row& primarie)
{
    const QString genitiv = TipulLocalitatii(primarie).genitiv;
    const QString localitate = primarie.text(QStringLiteral("Localitate"));
    return genitiv.isEmpty() ? localitate : genitiv + QLatin1Char(' ') + localitate;
}

QString AdresaFamiliei(const Row& f)
{
    return AdresaDinRand(f, CuvantStradaSauStr(setari().StrSat));
}

std::optional<rtf::Valori> ValoriDispozitie(Database& db, qint64 dispozitieID, QStringList* mesaje)
{
    // Every message of this function passes through here. With a list given, nothing is shown on
    // screen and the caller must read the list, even when values are returned, because a warning
    // may be in it.
    const auto spune = [mesaje](const QString& text) {
        if (mesaje)
            mesaje->append(text);
        else
            ui().message(text);
    };
    const std::optional<Row> disp =
        db.first(QStringLiteral("SELECT * FROM Dispozitii WHERE DispozitieID = ?"), {dispozitieID});
    if (!disp) {
        spune(QStringLiteral("Dispozitia nu a fost gasita."));
        return std::nullopt;
    }
    const QString numeDisp = QStringLiteral("Dispozitia nr. ") + QString::number(disp->integer(QStringLiteral("NrDisp")));
    const std::optional<Row> primarie = db.first(QStringLiteral("SELECT * FROM DatePrimarie LIMIT 1"));
    if (!primarie) {
        spune(QStringLiteral("Introduceti mai intai datele primariei!"));
        return std::nullopt;
    }
    const std::optional<Row> cerere =
        db.first(QStringLiteral("SELECT * FROM Cereri WHERE CerereID = ?"), {disp->integer(QStringLiteral("CerereID"))});
    if (!cerere) {
        spune(numeDisp + QStringLiteral(": cererea dispozitiei nu a fost gasita."));
        return std::nullopt;
    }
    // From here on the messages carry both numbers, as in "Dispozitia nr. 15 (cererea nr. 12)".
    const QString numeCerere = numeDisp + QStringLiteral(" (cererea nr. ")
                               + QString::number(cerere->integer(QStringLiteral("NrCerere"))) + QStringLiteral(")");
    // May be invalid. Only the kinds that print the scale amount are refused for it, further down.
    const QDate dinData = disp->date(QStringLiteral("DinData"));
    const std::optional<Row> titular = db.first(QStringLiteral("SELECT * FROM Membrii WHERE MembruID = ?"),
                                                {cerere->integer(QStringLiteral("MembruID1"))});
    if (!titular) {
        spune(numeCerere + QStringLiteral(": titularul cererii nu a fost gasit."));
        return std::nullopt;
    }
    const std::optional<Row> familie = db.first(QStringLiteral("SELECT * FROM Familii WHERE FamilieID = ?"),
                                                {cerere->integer(QStringLiteral("FamilieID"))});
    if (!familie) {
        spune(numeCerere + QStringLiteral(": familia cererii nu a fost gasita."));
        return std::nullopt;
    }

    rtf::Valori v;
    // Town hall.
    v.insert("#Judet#", primarie->text(QStringLiteral("Judet")));
    v.insert("#JUDET#", primarie->text(QStringLiteral("Judet")).toUpper());
    v.insert("#COD#", QString());
    v.insert("#CodFiscal#", primarie->text(QStringLiteral("CodFiscal")));
    v.insert("#Localitate#", primarie->text(QStringLiteral("Localitate")));
    v.insert("#Primar#", primarie->text(QStringLiteral("Primar")));
    v.insert("#secretar#", primarie->text(QStringLiteral("Secretar")));
    // The kind of place: "comuna X" where the text names it, "comunei X" where
    // the grammar asks for the genitive; a kind not set prints the name alone.
    const QString localitateG = LocalitateGenitiv(*primarie);
    v.insert("#TipLoc#", TipulLocalitatii(*primarie).nominativ);
    v.insert("#LocalitateG#", localitateG);
    v.insert("#LOCALITATEG#", localitateG.toUpper());

    // Application.
    const int tip = static_cast<int>(cerere->integer(QStringLiteral("TipCerere")));
    const qint64 nrCopii = cerere->integer(QStringLiteral("NrCopii"));
    v.insert("#NrC#", QString::number(cerere->integer(QStringLiteral("NrCerere"))));
    v.insert("#DataC#", Functii::TextDataScurta(cerere->date(QStringLiteral("DataCerere"))));
    if (tip == 1) {
        v.insert("#tip#", QStringLiteral("complementară"));
        v.insert("#TipFamilie#", QStringLiteral("familie cu ambii părinți"));
    } else if (tip == 2) {
        v.insert("#tip#", QStringLiteral("monoparentală"));
        v.insert("#TipFamilie#", QStringLiteral("familie monoparentală"));
    }
    v.insert("#NrCopii#", QString::number(nrCopii));
    // The singular is for exactly one child; 0 takes the plural, as 2 does.
    v.insert("#copii#", nrCopii == 1 ? QStringLiteral("copil") : QStringLiteral("copii"));
    v.insert("#locuit#", nrCopii == 1 ? QStringLiteral("locuiește") : QStringLiteral("locuiesc"));

    // Decision.
    const qint64 nrDisp = disp->integer(QStringLiteral("NrDisp"));
    // A stored number of 0 means none was given yet, so dots are printed in its place, as they are
    // below for a missing date.
    v.insert("#Nr#", nrDisp == 0 ? QStringLiteral(".......") : QString::number(nrDisp));
    const QDate dataDisp = disp->date(QStringLiteral("DataDisp"));
    v.insert("#DataDisp#", dataDisp.isValid() ? Functii::TextDataScurta(dataDisp) : QStringLiteral(".................."));
    v.insert("#DinData#", Functii::TextDataScurta(dinData));
    v.insert("#suma#", TextSuma(disp->currency(QStringLiteral("Cuantum"))));
    v.insert("#sumav#", TextSuma(disp->currency(QStringLiteral("CuantumVechi"))));

    // Scale: the income class of the calculation itself, then the row. Only
    // the kinds that print the scale amount need one; a rejection above the
    // top threshold or a termination with no children is printed as it is.
    const bool cuBarem = ArataBarem(static_cast<int>(disp->integer(QStringLiteral("Actiune"))));
    // The income class and the scale row are both looked up by this date, so these kinds cannot go
    // on without it. The other kinds continue with no class worked out.
    if (cuBarem && !dinData.isValid()) {
        spune(numeCerere + QStringLiteral(": dispozitia nu are data de la care se aplica."));
        return std::nullopt;
    }
    DateCalculBD date(db);
    std::vector<MesajCalcul> mesajeCalcul;
    // A null income is passed on as absent and not as 0, which would be a real income and could be
    // given a class.
    const std::optional<Currency> venit = cerere->isNull(QStringLiteral("VenitPeMembru"))
                                              ? std::nullopt
                                              : std::optional<Currency>(cerere->currency(QStringLiteral("VenitPeMembru")));
    // The default result is used only by kinds that do not print the scale amount, as the others
    // have already returned when the date is invalid.
    const RezultatClasa clasa = dinData.isValid() ? ClasaVenit(venit, dinData, date, mesajeCalcul) : RezultatClasa{};
    // Any state other than Calculat refuses the document. What ClasaVenit reported is added under
    // the general sentence, each message on its own line, so the clerk sees the particular cause.
    if (cuBarem && clasa.Stare != StareBarem::Calculat) {
        QString motiv = numeCerere + QStringLiteral(": venitul pe membru depaseste pragul maxim al baremului, "
                                                    "nu se poate tipari dispozitia.");
        for (const MesajCalcul& m : mesajeCalcul)
            motiv += QStringLiteral("\r\n") + m.Text;
        spune(motiv);
        return std::nullopt;
    }
    // Comes after the income check, so an application that fails both is told only about the
    // income.
    if (cuBarem && nrCopii == 0) {
        spune(QStringLiteral("Nu exista copii in cerere, motiv pentru care nu se poate tipari dispozitia."));
        return std::nullopt;
    }
    // Also reached by kinds that do not need the scale: they get the amount when it can be found
    // and go on silently when it cannot.
    if (clasa.Stare == StareBarem::Calculat && nrCopii != 0) {
        // The scale is asked for 1 to 4 children, where 4 stands for four or more: 2 stays 2 and 6
        // becomes 4. A negative count is also sent to 4. The comparison is made on the 64-bit
        // value, so only 1, 2 or 3 is ever cast to int.
        const int nrPers = nrCopii >= 4 || nrCopii < 0 ? 4 : static_cast<int>(nrCopii);
        const std::optional<Currency> barem = date.Barem(tip, nrPers, clasa.Clasa, dinData);
        // A missing scale row does not stop the document, unlike the checks above: "#barem#" gets
        // no value and the clerk is asked to verify the result.
        if (barem)
            v.insert("#barem#", TextNumar(*barem));
        else if (cuBarem)
            spune(numeCerere + QStringLiteral(": nu exista barem pentru tipul cererii, numarul de copii si data; "
                                              "verificati documentul."));
    }

    // Reason.
    v.insert("#Motiv#", setari().MotivDinCereri != 0 ? cerere->text(QStringLiteral("MotivStare"))
                                            : disp->text(QStringLiteral("Motiv")));

    // Holder.
    const QString nume = titular->text(QStringLiteral("Nume"));
    v.insert("#NumeF#", nume);
    v.insert("#Nume#", nume + QLatin1Char(' ') + titular->text(QStringLiteral("Prenume")));
    const QString cnp = titular->text(QStringLiteral("CNP"));
    // Worked out once, so that all the word forms in a document agree with each other.
    const bool barbat = EsteBarbat(cnp);
    for (const FormaSex& f : kFormeSex)
        v.insert(f.cheie, QString::fromUtf8(barbat ? f.barbat : f.femeie));
    v.insert("#CNP#", cnp);
    v.insert("#Adresa#", AdresaFamiliei(*familie));
    v.insert("#JudetD#", familie->text(QStringLiteral("Judet")));
    // The day of printing, not the decision's date in "#DataDisp#"; a document made again later
    // carries a new one.
    v.insert("#Data#", Functii::TextDataScurta(QDate::currentDate()));
    return v;
}

// `corp` comes in as the template and is replaced only once the values are read and filled in, so
// it is unchanged whenever the result is false.
bool CompleteazaCorp(QByteArray& corp, const std::function<std::optional<rtf::Valori>(Database&)>& valori)
{
    try {
        // BD() is called inside the try, so a DbError it throws is reported like one from the
        // queries. Exceptions of other types pass on to the caller.
        const std::optional<rtf::Valori> v = valori(BD());
        if (!v)
            return false;
        corp = rtf::completeaza(corp, *v);
        return true;
    } catch (const DbError& e) {
        showError(e.number(), e.description());
        return false;
    }
}

// No message list is passed, so refusals and warnings appear on screen. A warning does not make
// the result false.
bool CompleteazaDispozitie(qint64 dispozitieID, QByteArray& corp)
{
    return CompleteazaCorp(corp, [&](Database& db) { return ValoriDispozitie(db, dispozitieID); });
}

// The keys come in table order with their "#" marks, just as ValoriDispozitie inserts them.
QList<QByteArray> CampuriSex()
{
    QList<QByteArray> l;
    for (const FormaSex& f : kFormeSex)
        l.append(QByteArray(f.cheie));
    return l;
}

} // namespace kestrova
