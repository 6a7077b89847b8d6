// The stored application as its editor and household dialogs show it, field
// by field: what a save refused because another PC changed the application
// names (CampuriCerereAfisate, salvarecerere.h).

#include "application/campuricerere.h"
#include "application/salvarecerere.h"
#include "core/functii.h"
#include "core/listedategen.h"
#include "household/adeverinte.h"
#include "household/adeverintebd.h"
#include "household/etichetegospodarie.h"
#include "household/listegospodarie.h"

namespace kestrova {

namespace {

QString eticheta(const char* titlu)
{
    return EtichetaCamp(QString::fromLatin1(titlu));
}

// A button's caption without the mark of its Alt key: the dialog it opens.
QString dialog(const char* buton)
{
    return QString::fromLatin1(buton).remove(u'&');
}

// A text field of the editor as it shows its stored column.
QString textCamp(const CampEditor& d, const Row& r)
{
    const QString coloana = QString::fromLatin1(d.coloana);
    if (!r.has(coloana))
        return {};
    if (d.fel == FelCamp::Suma && !r.isNull(coloana))
        return SumaAfisata(r.currency(coloana));
    return TextDinRand(d, r);
}

} // namespace

CampuriTinute CampuriCerereAfisate(Database& db, const Row& cerere, const std::optional<Row>& familie,
                                   const SetLucruCerere& set)
{
    namespace e = eticheteeditor;
    TexteDateGen liste(db);
    CampuriTinute c;
    const auto camp = [&c](const QString& eticheta, const QString& valoare) { c.push_back({eticheta, valoare}); };
    const auto text = [&cerere](const char* coloana) {
        const QString k = QString::fromLatin1(coloana);
        return cerere.has(k) ? cerere.text(k) : QString();
    };
    const auto cod = [&cerere](const char* coloana) {
        const QString k = QString::fromLatin1(coloana);
        return cerere.has(k) ? cerere.integer(k) : 0;
    };
    const auto data = [&cerere](const char* coloana) {
        const QString k = QString::fromLatin1(coloana);
        return cerere.has(k) ? Functii::TextDataScurta(cerere.date(k)) : QString();
    };
    const auto bifa = [&cerere](const char* coloana) {
        const QString k = QString::fromLatin1(coloana);
        return TextBifa(cerere.has(k) && cerere.boolean(k));
    };

    // The editor's text fields and typed lists, the family's first (none
    // when the family is gone).
    for (const CampEditor& d : CampuriEditor) {
        const bool aFamiliei = QLatin1StringView(d.tabela) == QLatin1StringView("Familii");
        if (aFamiliei && !familie)
            continue;
        camp(QString::fromLatin1(d.eticheta), textCamp(d, aFamiliei ? *familie : cerere));
    }
    for (const TextLista& l : TexteListe) {
        const bool aFamiliei = QLatin1StringView(l.tabela) == QLatin1StringView("Familii");
        if (aFamiliei && !familie)
            continue;
        const Row& r = aFamiliei ? *familie : cerere;
        const QString k = QString::fromLatin1(l.coloana);
        camp(QString::fromLatin1(l.eticheta), r.has(k) ? r.text(k) : QString());
    }

    // The application's coded lists by their texts, its dates and boxes.
    camp(eticheta(e::DataCerere), data("DataCerere"));
    const qint64 tip = cod("TipCerere");
    camp(eticheta(e::TipCerere), tip == 0 ? QString()
                                 : tip >= 1 && tip <= qint64(TipuriCerere.size())
                                     ? QString::fromLatin1(TipuriCerere[std::size_t(tip - 1)])
                                     : TextInAfaraListei());
    camp(eticheta(e::ReprLegal), liste.text(ListaReprLegal, cod("ReprLegal")));
    camp(eticheta(e::ModPlata), liste.text(ListaModPlata, cod("ModPlata")));
    camp(eticheta(e::Stare), liste.text(ListaStare, cod("Stare")));
    camp(eticheta(e::Stare) + QStringLiteral(" (data)"), data("DataStare"));
    const char* const beneficii[] = {"VMG", "Inc", "Supl"};
    const QString solicita = text("A1Solicita");
    for (std::size_t i = 0; i < e::Beneficii.size(); ++i) {
        camp(eticheta(e::Beneficii[i]) + QStringLiteral(" (") + eticheta(e::Beneficiaza) + u')', bifa(beneficii[i]));
        camp(eticheta(e::Solicitate[i]) + QStringLiteral(" (") + eticheta(e::Solicita) + u')',
             TextBifa(qsizetype(i) < solicita.size() && solicita[qsizetype(i)] == u'1'));
    }

    // The members: the fields of each that are the application's, and her
    // certificates as the member editor's grid shows them.
    for (const MembruCerere& m : set.MembriCerere) {
        const QString cine = QStringLiteral("Membrul %1 %2 (CNP %3)").arg(m.Nume, m.Prenume, m.CNP).simplified();
        AdaugaCampuriMembru(c, cine, liste, m);
        for (const AdeverintaMembru& a : m.Adeverinte) {
            QStringList parti{eticheta(adeverinte::AntetTip) + u' ' + liste.text(adeverinte::ListaTipuri, a.TipAdeverinta)};
            const std::pair<const char*, QDate> date[] = {{adeverinte::AntetData, a.DataAdeverinta},
                                                          {adeverinte::AntetDepunere, a.DataDepunerii},
                                                          {adeverinte::AntetExpirare, a.DataExpAdev}};
            for (const auto& [antet, d] : date)
                if (d.isValid())
                    parti << eticheta(antet) + u' ' + Functii::TextDataScurta(d);
            camp(cine + QStringLiteral(": ") + eticheta(adeverinte::AntetNr) + u' ' + a.NrAdev, parti.join(QStringLiteral(", ")));
        }
    }

    // The household dialogs, each field named after the dialog's button.
    // The incomes and the goods with a value: those the application has.
    const std::vector<RandNumerotat> tipuriVenit = TipuriVenit(db);
    for (const RandNumerotat& t : tipuriVenit)
        if (t.Nr >= 1 && t.Nr <= UltimulCodVenit && set.VenituriCerere[std::size_t(t.Nr - 1)] > Currency())
            camp(dialog(e::Venituri) + QStringLiteral(": ") + t.Denumire.simplified(),
                 SumaAfisata(set.VenituriCerere[std::size_t(t.Nr - 1)]));
    const QString bunuri = dialog(e::Bunuri);
    const std::vector<RandNumerotat> excludere = BifeExcludere(db, PrimaBifaValoare);
    for (std::size_t k = 0; k < excludere.size(); ++k)
        camp(bunuri + QStringLiteral(": ") + excludere[k].Denumire.simplified(),
             TextBifa(qsizetype(k) < set.Bife.size() && set.Bife[qsizetype(k)] == u'1'));
    const int ultimulBun = PrimaBifaValoare + int(SetLucruCerere::NrBifeValori) - 1;
    for (const BunCuValoare& b : BunuriCuValoare(db, PrimaBifaValoare, ultimulBun)) {
        const Currency q = set.BifeValori[std::size_t(b.NrBifa - PrimaBifaValoare)];
        if (!q.isZero())
            camp(bunuri + QStringLiteral(": ") + b.Denumire.simplified(), q.toPlainString().replace(u'.', u','));
    }
    AdaugaCampuriLocuinta(c, dialog(e::Locuinta), liste, set.LocuinteCerere, set.LocuintaCerere);
    const std::vector<RandNumerotat> acte = ActeNecesare(db);
    for (std::size_t k = 0; k < acte.size(); ++k)
        camp(dialog(e::Acte) + QStringLiteral(": ") + acte[k].Denumire.simplified(),
             TextBifa(qsizetype(k) < set.ActeBife.size() && set.ActeBife[qsizetype(k)] == u'1'));

    // The members who left, as their list shows them and the reason they
    // left was given.
    for (const MembruIesit& m : set.MembriIesiti) {
        QStringList parti{
            // The kinship as the list stores it, as the list of those who left shows it.
            eticheta(e::ColoaneMembri[5]) + u' ' + liste.text(TipListaMembru(campmembru::Rudenie), m.RudenieID),
            eticheta(etichetemembru::MotivSchimbare) + u' ' + TextListaMembru(liste, campmembru::MotivSchimbare, m.MotivID),
            eticheta(e::ColoaneMembri[6]) + u' '
                + (SumaAfisata(m.Suma) + u' ' + TextListaMembru(liste, campmembru::Valuta, m.TipValuta)).trimmed(),
        };
        camp(QStringLiteral("Membrul iesit %1 %2 (CNP %3)").arg(m.Coloane[1], m.Coloane[2], m.Coloane[3]).simplified(),
             parti.join(QStringLiteral(", ")));
    }
    return c;
}

} // namespace kestrova
