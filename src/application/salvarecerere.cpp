#include "application/salvarecerere.h"
#include "core/scriererefuzata.h"

#include "application/blocaresalvare.h"
#include "application/datecalculbd.h"
#include "application/incarcarecerere.h"
#include "core/bd/catalog.h"
#include "core/functii.h"
#include "core/globals.h"
#include "core/inregistrarestearsa.h"
#include "core/listedategen.h"
#include "household/etichetegospodarie.h"
#include "household/membru.h"
#include "platform/db/citireunitara.h"
#include "platform/ui/ui.h"
#include "platform/ui/valoaretinuta.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <type_traits>
#include <variant>
#include <vector>

namespace kestrova {

namespace {

using Control = Tinta::Control;

Tinta tintaCamp(Camp camp)
{
    return Tinta{Control::Txt, static_cast<int>(camp)};
}

Tinta tintaLista(Lista lista)
{
    return Tinta{Control::Combo, static_cast<int>(lista)};
}

// The message for a text longer than its column, or nothing.
std::optional<QString> textPreaLung(const char* tabela, const char* coloana, const QString& valoare,
                                    const QString& camp)
{
    const catalog::Coloana& c = catalog::ColoanaDupaNume(QString::fromLatin1(tabela), QString::fromLatin1(coloana));
    if (c.tip != catalog::Tip::Text || c.marime <= 0 || valoare.size() <= c.marime)
        return std::nullopt;
    return QStringLiteral("Campul \"%1\" are %2 caractere, iar in baza de date incap cel mult %3. Scurtati-l!")
        .arg(camp)
        .arg(valoare.size())
        .arg(c.marime);
}

// The message for a number outside its column's range, or nothing.
std::optional<QString> numarInAfara(const char* tabela, const char* coloana, qint64 valoare, const QString& camp)
{
    const catalog::Coloana& c = catalog::ColoanaDupaNume(QString::fromLatin1(tabela), QString::fromLatin1(coloana));
    const std::optional<catalog::Interval> i = catalog::IntervalColoana(c);
    if (!i || (valoare >= i->min && valoare <= i->max))
        return std::nullopt;
    return QStringLiteral("Valoarea %1 din campul \"%2\" nu este permisa: trebuie sa fie intre %3 si %4.")
        .arg(valoare)
        .arg(camp)
        .arg(i->min)
        .arg(i->max);
}

// The question when a member's person joined another application after her
// CNP was typed: the member editor's notice, what happened, the choice.
QString MesajPersoanaInAltaCerere(const QString& anunt)
{
    return anunt
        + QStringLiteral("\n\nPersoana a fost trecuta in acea cerere de pe alt calculator dupa ce ati introdus "
                         "CNP-ul. Ea va fi aceeasi persoana in ambele cereri, cu datele de identitate din aceasta "
                         "cerere.\n\nSalvati cererea? (Nu: cererea ramane deschisa, nesalvata.)");
}

// A new key of a table, the largest plus one, inside the save's transaction.
// Keys are 64-bit here: a register past 32,767 families goes on saving.
qint64 cheieNoua(Database& db, const char* tabela, const char* coloana)
{
    return db.nextKey(QString::fromLatin1(tabela), QString::fromLatin1(coloana));
}

QString trim(const QString& s)
{
    return s.trimmed();
}

// A lookup name added to its table when no row has it (in any letter case).
void numeNou(Database& db, const char* tabela, const char* cheie, const QString& nume, bool cuLocalitate)
{
    if (nume.trimmed().isEmpty())
        return;
    const QString t = QString::fromLatin1(tabela);
    if (db.first(QStringLiteral("SELECT 1 FROM %1 WHERE Denumire = ? COLLATE NOCASE LIMIT 1").arg(t), {nume}))
        return;
    const qint64 id = cheieNoua(db, tabela, cheie);
    if (cuLocalitate)
        db.exec(QStringLiteral("INSERT INTO %1 (%2, Denumire, LocalitateID) VALUES (?, ?, 1)")
                    .arg(t, QString::fromLatin1(cheie)),
                {id, nume});
    else
        db.exec(QStringLiteral("INSERT INTO %1 (%2, Denumire) VALUES (?, ?)").arg(t, QString::fromLatin1(cheie)),
                {id, nume});
}

struct Coloane {
    QStringList nume;
    Params valori;
    Coloane& operator()(const char* n, const Param& v)
    {
        nume << QString::fromLatin1(n);
        valori << v;
        return *this;
    }
};

// A row written whole: a new row with its key, or the row of the key changed.
void scrieRand(Database& db, const char* tabela, const char* cheie, qint64 id, bool nou, const Coloane& c)
{
    const QString t = QString::fromLatin1(tabela);
    const QString k = QString::fromLatin1(cheie);
    if (nou) {
        QStringList semne(c.nume.size() + 1, QStringLiteral("?"));
        Params valori{id};
        valori += c.valori;
        db.exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4)").arg(t, k, c.nume.join(QStringLiteral(", ")),
                                                                          semne.join(QStringLiteral(", "))),
                valori);
    } else {
        Params valori = c.valori;
        valori << id;
        db.execOne(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(t, c.nume.join(QStringLiteral(" = ?, ")), k),
                   valori);
    }
}

void insereaza(Database& db, const char* tabela, const Coloane& c)
{
    QStringList semne(c.nume.size(), QStringLiteral("?"));
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(QString::fromLatin1(tabela), c.nume.join(QStringLiteral(", ")), semne.join(QStringLiteral(", "))),
            c.valori);
}

// The message when the number in `camp` already belongs to another row than
// the one being changed; `sql` finds the row with that number as ID.
std::optional<QString> numarAlocat(Database& db, const CampuriCerere& c, Camp camp, const QString& sql,
                                   qint64 idPropriu, const QString& altui)
{
    const std::optional<Row> r = db.first(sql, {ValoareNumar(c.text(camp))});
    if (!r || (c.ModCerere == ModEditare::Modificare && r->integer(QStringLiteral("ID")) == idPropriu))
        return std::nullopt;
    return QStringLiteral("Numarul ") + c.text(camp) + QStringLiteral(" a fost alocat ") + altui;
}

std::optional<QString> nrDosarAlocat(Database& db, const CampuriCerere& c)
{
    return numarAlocat(db, c, Camp::NrDosar,
                       QStringLiteral("SELECT FamilieID AS ID FROM Familii WHERE NrDosar = ? ORDER BY rowid LIMIT 1"),
                       c.FamilieID, QStringLiteral("altui dosar"));
}

std::optional<QString> nrCerereAlocat(Database& db, const CampuriCerere& c)
{
    return numarAlocat(db, c, Camp::NrCerere,
                       QStringLiteral("SELECT CerereID AS ID FROM Cereri WHERE NrCerere = ? ORDER BY rowid LIMIT 1"),
                       c.CerereID, QStringLiteral("altei cereri"));
}

// Deletes the application's rows of a table of amounts, then stores each
// amount above zero; position k gets the number k + primulCod.
template <std::size_t N>
void rescrieSume(Database& db, qint64 cerereId, const QString& sterge, const QString& adauga,
                 const std::array<Currency, N>& sume, qint64 primulCod)
{
    db.exec(sterge, {cerereId});
    for (std::size_t k = 0; k < N; ++k)
        if (sume[k] > Currency())
            db.exec(adauga, {cerereId, static_cast<qint64>(k) + primulCod, sume[k]});
}

bool oData(const AdeverintaMembru& a)
{
    return a.DataAdeverinta.isValid() || a.DataDepunerii.isValid() || a.DataExpAdev.isValid();
}

// Every value the save writes, against its column: the first that does not
// fit, with the control to correct.
std::optional<std::pair<QString, Tinta>> primaDepasire(const CampuriCerere& c, const SetLucruCerere& set)
{
    for (const CampEditor& d : CampuriEditor)
        if (d.fel == FelCamp::Text)
            if (auto m = textPreaLung(d.tabela, d.coloana, ValoareDeSalvat(d, c.text(d.camp)).value().toString(),
                                      QString::fromLatin1(d.eticheta)))
                return std::pair{*m, tintaCamp(d.camp)};
    for (const TextLista& l : TexteListe) {
        const QString v = trim(c.text(l.lista));
        const QString eticheta = QString::fromLatin1(l.eticheta);
        if (auto m = textPreaLung(l.tabela, l.coloana, v, eticheta))
            return std::pair{*m, tintaLista(l.lista)};
        if (l.tabelaNume)
            if (auto m = textPreaLung(l.tabelaNume, "Denumire", v, eticheta))
                return std::pair{*m, tintaLista(l.lista)};
    }
    // A number is read whole, as typed: a text that is not one number of its
    // field is refused, never read by its first digits.
    for (const CampEditor& d : CampuriEditor)
        if (d.fel != FelCamp::Text && !d.calculat)
            if (const NumarCitit n = CitesteNumar(c.text(d.camp), FormatCitit(d)); !n.gol && !n.ok())
                return std::pair{QStringLiteral("Campul \"%1\": ").arg(QString::fromLatin1(d.eticheta))
                                     + TextTinut(c.text(d.camp), n.motiv, FelTextNumar(c.text(d.camp), FormatCitit(d))),
                                 tintaCamp(d.camp)};
    for (const CampEditor& d : CampuriEditor)
        if (d.fel == FelCamp::Numar && !d.calculat)
            if (auto m = numarInAfara(d.tabela, d.coloana, ValoareNumar(c.text(d.camp)), QString::fromLatin1(d.eticheta)))
                return std::pair{*m, tintaCamp(d.camp)};

    // The dwelling and the flags, set by the household dialogs.
    const DateLocuinta& loc = set.LocuintaCerere;
    const std::pair<const char*, const QString*> cereri[] = {
        {"SocietatePolita", &loc.SocietatePolita}, {"NrPolita", &loc.NrPolita},
        {"Bife", &set.Bife}, {"ActeBife", &set.ActeBife},
    };
    for (const auto& [coloana, v] : cereri)
        if (auto m = textPreaLung("Cereri", coloana, *v, QString::fromLatin1(coloana)))
            return std::pair{*m, Tinta{Control::Niciunul, 0}};

    // The members, their certificates and the names they add to the lookup lists.
    for (std::size_t i = 0; i < set.MembriCerere.size(); ++i) {
        const MembruCerere& m = set.MembriCerere[i];
        const QString cine = QStringLiteral("Membrul %1 %2: ").arg(m.Nume, m.Prenume);
        const Tinta rand{Control::Lvw, static_cast<int>(i)};
        for (const ColoanaMembru& k : ColoaneMembru) {
            const auto* camp = std::get_if<QString MembruCerere::*>(&k.camp);
            if (!camp)
                continue;
            const QString nume = QString::fromLatin1(k.coloana);
            if (auto msg = textPreaLung(k.tabela, k.coloana, m.**camp, nume))
                return std::pair{cine + *msg, rand};
            if (k.tabelaNume)
                if (auto msg = textPreaLung(k.tabelaNume, "Denumire", m.**camp, nume))
                    return std::pair{cine + *msg, rand};
        }
        for (const AdeverintaMembru& a : m.Adeverinte)
            if (oData(a))
                if (auto msg = textPreaLung("Adeverinte", "NrAdev", a.NrAdev, QStringLiteral("NrAdev")))
                    return std::pair{cine + *msg, rand};
    }
    return std::nullopt;
}

// A stored value as the program reads it back: NULL, an empty text and a
// zero number are one value ("", 0 and no date all read so); a number is
// compared as a number, whether stored whole or not.
QString valoareCitita(const QVariant& v)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::UInt:
        return v.toLongLong() == 0 ? QString() : QStringLiteral("n") + QString::number(v.toLongLong());
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (d == 0)
            return {};
        if (d == std::trunc(d) && std::fabs(d) < 1e15)
            return QStringLiteral("n") + QString::number(static_cast<qint64>(d));
        return QStringLiteral("n") + QString::number(d, 'g', 17);
    }
    case QMetaType::QByteArray:
        return v.toByteArray().isEmpty() ? QString() : QStringLiteral("b") + QString::fromLatin1(v.toByteArray().toHex());
    default:
        break;
    }
    const QString t = v.toString();
    return t.isEmpty() ? QString() : QStringLiteral("t") + t;
}

// The application's rows the save writes, as the program reads them, in the
// order its load reads them: the same before and after the writes means the
// save changed nothing. The lookup names are left out: they are not the
// application's, and a save that changes nothing of it adds none.
QStringList randuriCerere(Database& db, qint64 cerereId, qint64 familieId)
{
    struct Interogare {
        const char* sql;
        bool familie;
    };
    static const Interogare interogari[] = {
        {"SELECT * FROM Familii WHERE FamilieID = ?", true},
        {"SELECT * FROM Cereri WHERE CerereID = ?", false},
        {"SELECT * FROM CereriMembrii WHERE CerereID = ? ORDER BY RudenieID, rowid", false},
        {"SELECT * FROM Membrii WHERE MembruID IN (SELECT MembruID FROM CereriMembrii WHERE CerereID = ?) "
         "ORDER BY MembruID",
         false},
        {"SELECT * FROM Adeverinte WHERE CerereID = ? ORDER BY AdevID, rowid", false},
        {"SELECT * FROM Venituri WHERE CerereID = ? ORDER BY CodVenit, rowid", false},
        {"SELECT * FROM Locuinte WHERE CerereID = ? ORDER BY Cod, rowid", false},
        {"SELECT * FROM BifeText WHERE CerereID = ? ORDER BY NrBifa, rowid", false},
        {"SELECT * FROM CMIesiti WHERE CerereID = ? ORDER BY rowid", false},
    };
    QStringList randuri;
    for (const Interogare& q : interogari) {
        randuri << QString::fromLatin1(q.sql);
        for (const Row& r : db.query(QString::fromLatin1(q.sql), {q.familie ? familieId : cerereId})) {
            QString rand;
            for (int i = 0; i < r.size(); ++i)
                rand += valoareCitita(r.value(i)) + u'\x1f';
            randuri << rand;
        }
    }
    return randuri;
}

// The message of a check that failed unexpectedly: what happened, what
// stayed and what to do, as the error says it.
void eroareVerificare(const DbError& e)
{
    showError(e.number(), e.description());
}

// ---- a person's identity (her Membrii row) ----

bool deIdentitate(const ColoanaMembru& k)
{
    return QLatin1StringView(k.tabela) == QLatin1StringView("Membrii");
}

// The two members hold the same value in the column, as it would read back.
bool aceeasi(const MembruCerere& a, const MembruCerere& b, const ColoanaMembru& k)
{
    return valoareCitita(ValoareColoana(a, k).value()) == valoareCitita(ValoareColoana(b, k).value());
}

// The person's row as it is now, in a member's identity fields; nothing
// when it is gone.
std::optional<MembruCerere> persoanaStocata(Database& db, qint64 membruId)
{
    const std::optional<Row> r = db.first(QStringLiteral("SELECT * FROM Membrii WHERE MembruID = ?"), {membruId});
    if (!r)
        return std::nullopt;
    MembruCerere p;
    for (const ColoanaMembru& k : ColoaneMembru)
        if (deIdentitate(k))
            CitesteColoana(*r, k, p);
    return p;
}

// An identity field by the member editor's caption.
QString etichetaIdentitate(const ColoanaMembru& k)
{
    namespace e = etichetemembru;
    static const std::pair<const char*, const char*> etichete[] = {
        {"Nume", e::Nume},         {"Prenume", e::Prenume}, {"CNP", e::CNP},
        {"TipAct", e::TipAct},     {"SerieBI", e::Seria},   {"NrBI", e::Nr},
        {"Eliberat", e::Eliberat}, {"DataElib", nullptr},   {"Dizabilitate", e::Dizabilitate},
    };
    for (const auto& [coloana, eticheta] : etichete)
        if (QLatin1StringView(coloana) == QLatin1StringView(k.coloana))
            // The document's date has the caption "Data", beside "Eliberat".
            return eticheta ? EtichetaCamp(QString::fromLatin1(eticheta))
                            : EtichetaCamp(QString::fromLatin1(e::DataElib)) + QStringLiteral(" (")
                                  + EtichetaCamp(QString::fromLatin1(e::Eliberat)).toLower() + u')';
    return {};
}

// An identity field's value as the member editor shows it.
QString valoareIdentitate(TexteDateGen& liste, const MembruCerere& m, const ColoanaMembru& k)
{
    const auto ghilimele = [](const QString& v) {
        return v.isEmpty() ? QStringLiteral("nimic") : QStringLiteral("\"%1\"").arg(v);
    };
    return std::visit(
        [&](auto camp) -> QString {
            using T = std::remove_cvref_t<decltype(m.*camp)>;
            if constexpr (std::is_same_v<T, QString>)
                return ghilimele(m.*camp);
            else if constexpr (std::is_same_v<T, QDate>)
                return ghilimele(Functii::TextDataScurta(m.*camp));
            else if constexpr (std::is_same_v<T, std::uint8_t>)
                return QLatin1StringView(k.coloana) == QLatin1StringView("Dizabilitate")
                           ? ghilimele(TextBifa(m.*camp != 0))
                           : ghilimele(TextListaMembru(liste, campmembru::TipAct, m.*camp));
            else
                return QString();
        },
        k.camp);
}

// "Nume, Prenume (CNP ...)" of a person.
QString numePersoana(const MembruCerere& p)
{
    return (p.Nume + u' ' + p.Prenume).trimmed() + QStringLiteral(" (CNP ") + p.CNP + u')';
}

// For a refusal of an application changed on another PC: what was changed
// there of the persons it holds, as far as their rows tell.
QString persoaneSchimbate(Database& db, const std::vector<MembruCerere>& membri)
{
    TexteDateGen liste(db);
    QStringList persoane;
    for (const MembruCerere& m : membri) {
        if (!m.IdentitateIncarcata)
            continue;
        const std::optional<MembruCerere> acum = persoanaStocata(db, m.IdentitateIncarcata->MembruID);
        if (!acum)
            continue;
        MembruCerere incarcata;
        PuneIdentitate(*m.IdentitateIncarcata, incarcata);
        QStringList campuri;
        for (const ColoanaMembru& k : ColoaneMembru)
            if (deIdentitate(k) && !aceeasi(*acum, incarcata, k))
                campuri << etichetaIdentitate(k) + u' ' + valoareIdentitate(liste, incarcata, k)
                               + QStringLiteral(" a devenit ") + valoareIdentitate(liste, *acum, k);
        if (!campuri.isEmpty())
            persoane << QStringLiteral("Datele persoanei ") + numePersoana(incarcata)
                            + QStringLiteral(" au fost schimbate pe alt calculator: ") + campuri.join(QStringLiteral("; "))
                            + u'.';
    }
    return persoane.isEmpty() ? QString() : QStringLiteral("\n\n") + persoane.join(u'\n');
}

// What another PC changed of the application since the editor loaded it,
// field by field; empty when the editor kept nothing to compare with.
QString cerereSchimbata(Database& db, qint64 cerereId, const SetLucruCerere& set)
{
    if (set.CampuriIncarcate.isEmpty())
        return {};
    const std::optional<RanduriCerere> r = CitesteRanduriCerere(db, cerereId);
    if (!r)
        return {};
    SetLucruCerere acum;
    IncarcaDateCerere(db, r->cerere, acum);
    const ListeMembri liste = ListeMembri::Citeste(db);
    acum.MembriCerere = IncarcaMembri(db, cerereId, liste, false).membri;
    acum.MembriIesiti = IncarcaIesiti(db, cerereId, liste);
    const QString campuri = CampuriSchimbate(set.CampuriIncarcate, CampuriCerereAfisate(db, r->cerere, r->familie, acum));
    return campuri.isEmpty() ? QString() : QStringLiteral("\n\n") + campuri;
}

} // namespace

bool VerificaNrDosar(Database& db, const CampuriCerere& c)
{
    if (const std::optional<QString> m = nrDosarAlocat(db, c)) {
        ui().message(*m);
        return false;
    }
    return true;
}

bool VerificaNrCerere(Database& db, const CampuriCerere& c)
{
    if (const std::optional<QString> m = nrCerereAlocat(db, c)) {
        ui().message(*m);
        return false;
    }
    return true;
}

Verificare VerificaControale(Database& db, const CampuriCerere& c, const SetLucruCerere& set)
{
    const auto stop = [](Tinta tinta) {
        Verificare v;
        v.ok = false;
        v.tinta = tinta;
        return v;
    };
    const auto mesaj = [&](const char* text, Tinta tinta) {
        ui().message(QString::fromLatin1(text));
        return stop(tinta);
    };

    // 1. The application is still there (another PC may have deleted it).
    if (c.ModCerere == ModEditare::Modificare) {
        try {
            const qint64 nr =
                db.scalar(QStringLiteral("SELECT COUNT(CerereID) FROM Cereri WHERE CerereID = ?"), {c.CerereID})
                    .toLongLong();
            if (nr == 0) {
                SpuneCerereStearsa(MesajInregistrareStearsa(QStringLiteral("cerere")));
                Verificare v = stop(Tinta{});
                v.inchide = true;
                return v;
            }
            if (nr > 1)
                ui().message(QStringLiteral("Baza de date are mai multe cereri cu aceeasi cheie. Chemati persoana care "
                                            "se ocupa de calculatoare."));
        } catch (const DbError& e) {
            eroareVerificare(e);
            return stop(Tinta{});
        }
    }

    try {
        const auto gol = [&c](Camp camp) { return c.text(camp).trimmed().isEmpty(); };
        if (gol(Camp::NrDosar))
            return mesaj("Nu puteti salva datele inainte de a introduce Numarul Dosarului", tintaCamp(Camp::NrDosar));
        if (gol(Camp::NrCerere))
            return mesaj("Nu puteti salva datele inainte de a introduce Numarul Cererii", tintaCamp(Camp::NrCerere));
        if (!VerificaNrDosar(db, c))
            return stop(tintaCamp(Camp::NrDosar));
        if (!VerificaNrCerere(db, c))
            return stop(tintaCamp(Camp::NrCerere));
        if (!c.dtpData[0].isValid())
            return mesaj(MesajFaraDataCerere, Tinta{Control::Data, 0});
        if (gol(Camp::Localitate))
            return mesaj("Nu puteti salva datele inainte de a introduce Localitatea", tintaCamp(Camp::Localitate));
        if (gol(Camp::Judet))
            return mesaj("Nu puteti salva datele inainte de a introduce Judetul", tintaCamp(Camp::Judet));
        if (!c.cod(Lista::ReprLegal))
            return mesaj("Selectati din lista: Reprezentant legal!", tintaLista(Lista::ReprLegal));
        if (!c.cod(Lista::ModPlata))
            return mesaj("Selectati din lista: Modalitati de plata!", tintaLista(Lista::ModPlata));
        if (!c.cod(Lista::TipCerere))
            return mesaj("Tip cerere incorect. Selectati din lista: famile cu sot/sotie sau famile monoparentala!",
                         tintaLista(Lista::TipCerere));
        if (!c.cod(Lista::Stare))
            return mesaj("Statut incorect. Selectati din lista un statut corect", tintaLista(Lista::Stare));
        if (!c.dtpData[1].isValid())
            return mesaj("Nu puteti salva datele inainte de a scrie Data Aprobarii/Repunerii/etc", Tinta{Control::Data, 1});
        if (c.randuriLvw == 0)
            return mesaj("Este obligatorie adaugarea titularului cererii", Tinta{Control::CmdAdd});

        int titulari = 0, parteneri = 0, copii = 0, adulti = 0;
        for (const MembruCerere& m : set.MembriCerere) {
            switch (m.RudenieID) {
            case 1: ++titulari; break;
            case 2: ++parteneri; break;
            case 3: case 6: case 7: case 8: case 9: case 10: ++copii; break;
            case 4: case 5: ++adulti; break;
            default: break;
            }
        }
        if (titulari != 1)
            return mesaj("Cererea trebuie sa aiba exact un titular. Corectati", Tinta{Control::Lvw, -1});
        if (set.MembriCerere.size() > 1 && parteneri > 1)
            return mesaj("Cererea nu poate sa aiba mai mult de un partener. Corectati", Tinta{Control::Lvw, -1});
        if (c.randuriLvw != titulari + parteneri + copii + adulti)
            return mesaj("Un membru din lista nu are grad de rudenie (titular, sot/sotie, copil sau alt adult). "
                         "Deschideti-l si alegeti gradul de rudenie!",
                         Tinta{Control::Lvw, -1});

        // Every value against its column: SQLite would keep what the columns cannot.
        if (const auto d = primaDepasire(c, set)) {
            ui().message(d->first);
            return stop(d->second);
        }
    } catch (const DbError& e) {
        eroareVerificare(e);
        return stop(Tinta{});
    }
    return {};
}

qint64 ScrieCerere(Database& db, const CampuriCerere& c, const SetLucruCerere& set, const CalculeSalvare& calcule,
                  bool* scrisa, Rescriere rescriere, const std::set<std::size_t>* acceptate,
                  const std::set<std::size_t>* identitateAcceptata)
{
    if (scrisa)
        *scrisa = false;
    Tranzactie tr(db);
    const bool nou = c.ModCerere == ModEditare::Adaugare;

    // The application as it was loaded: another PC's change since then is
    // kept, and this save writes nothing.
    if (!nou) {
        const std::optional<Row> r =
            db.first(QStringLiteral("SELECT COALESCE(Versiune, 0) AS V FROM Cereri WHERE CerereID = ?"), {c.CerereID});
        // Deleted by another PC while this save waited for its turn to write.
        if (!r)
            throw CerereStearsa();
        if (r->integer(QStringLiteral("V")) != set.VersiuneCerere)
            throw RefuzSalvare(MesajCerereModificata() + cerereSchimbata(db, c.CerereID, set)
                                   + persoaneSchimbate(db, set.MembriCerere),
                               Tinta{});
    }

    // The numbers again, now that no other PC can write: one of them may
    // have been taken since the check.
    if (const std::optional<QString> m = nrDosarAlocat(db, c))
        throw RefuzSalvare(*m, Tinta{Control::Txt, 0});
    if (const std::optional<QString> m = nrCerereAlocat(db, c))
        throw RefuzSalvare(*m, Tinta{Control::Txt, 1});
    // A person is shared by the applications that list her; the clerk is
    // asked only about an application another PC put her into after she
    // typed the CNP, which the member editor could not tell her of.
    const auto& membri = set.MembriCerere;
    if (acceptate)
        for (std::size_t i = 0; i < membri.size(); ++i)
            if (!membri[i].CNP.isEmpty() && !membri[i].InAltaCerere && !acceptate->contains(i))
                if (const std::optional<QString> m =
                        MesajCnpInCerere(CnpInAltaCerere(db, membri[i].CNP, nou ? 0 : c.CerereID), true, 0))
                    throw PersoanaInAltaCerere(i, *m);

    // New lookup names, each list walked whole before the next.
    numeNou(db, "Strazi", "StradaID", trim(c.text(Lista::Strada)), true);
    for (const MembruCerere& m : membri)
        numeNou(db, "Politii", "PolitiaID", m.Eliberat, true);
    for (const MembruCerere& m : membri)
        numeNou(db, "Scoli", "ScoalaID", m.UScolara, true);
    for (const MembruCerere& m : membri)
        numeNou(db, "LocScolare", "LocScolaraID", m.LocScoala, false);
    numeNou(db, "Motive", "MotivID", trim(c.text(Lista::MotivStare)), false);
    for (const MembruCerere& m : membri)
        numeNou(db, "Motive", "MotivID", m.MotivStare, false);

    // The family and the application: a new application shares its new key
    // with its family. Older registers hold applications whose family was
    // deleted, so the key is beyond both tables' largest.
    qint64 familieId = c.FamilieID;
    qint64 cerereId = c.CerereID;
    if (nou) {
        familieId = std::max(cheieNoua(db, "Familii", "FamilieID"), cheieNoua(db, "Cereri", "CerereID"));
        cerereId = familieId;
    }
    // An edited application as stored, to tell whether this save changes it.
    const QStringList inainte =
        nou || rescriere == Rescriere::Intotdeauna ? QStringList() : randuriCerere(db, cerereId, familieId);
    // The fields by the table, then what the lists, dates, boxes and the
    // household dialogs hold.
    Coloane familie, cerere;
    if (nou)
        cerere("FamilieID", familieId);
    for (const CampEditor& d : CampuriEditor)
        if (!d.calculat)
            (QLatin1StringView(d.tabela) == QLatin1StringView("Familii") ? familie : cerere)(
                d.coloana, ValoareDeSalvat(d, c.text(d.camp)));
    for (const TextLista& l : TexteListe)
        (QLatin1StringView(l.tabela) == QLatin1StringView("Familii") ? familie : cerere)(l.coloana,
                                                                                          trim(c.text(l.lista)));
    scrieRand(db, "Familii", "FamilieID", familieId, nou, familie);

    const DateLocuinta& loc = set.LocuintaCerere;
    const auto bifa = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    cerere("DataCerere", c.dtpData[0])("MembruID1", 0)("MembruID2", 0)("Stare", c.cod(Lista::Stare).value_or(0))(
        "DataStare", c.dtpData[1])("NrMembrii", static_cast<qint64>(membri.size()))("NrCopii", calcule.NrCopii)(
        "Cuantum", calcule.Cuantum)("TipCerere", c.cod(Lista::TipCerere).value_or(0))(
        "ReprLegal", c.cod(Lista::ReprLegal).value_or(0))("ModPlata", c.cod(Lista::ModPlata).value_or(0))(
        "Gospodarire", set.Gospodarire)("LunaGospod", set.LunaGospod)("GospodLoc", loc.GospodLoc)(
        "NrCamere", loc.NrCamere)("TipDobandire", loc.TipDobandire)("RegimJuridLoc", loc.RegimJuridLoc)(
        "TipIncalzire", loc.TipIncalzire)("TipLocuinta", loc.TipLocuinta)("Polita", loc.Polita)(
        "SocietatePolita", loc.SocietatePolita)("NrPolita", loc.NrPolita)("DataStartPolita", loc.DataStartPolita)(
        "DataStopPolita", loc.DataStopPolita)("AcoperaRiscuri", loc.AcoperaRiscuri)("Bife", set.Bife)(
        "ActeBife", set.ActeBife)("VMG", c.chkVmg)("Inc", c.chkIncalzire)("Supl", c.chkSupl)(
        "A1Solicita", bifa(c.chkVmg_s) + bifa(c.chkIncalzire_s) + bifa(c.chkSupl_s));
    scrieRand(db, "Cereri", "CerereID", cerereId, nou, cerere);

    // The members: the person found by CNP (an empty CNP finds nobody) or
    // added, the member's link and the member's certificates.
    db.exec(QStringLiteral("DELETE FROM CereriMembrii WHERE CerereID = ?"), {cerereId});
    qint64 titular = 0, partener = 0;
    bool areTitular = false, arePartener = false;
    // What a question about a person's identity names its values with.
    TexteDateGen liste(db);
    for (std::size_t i = 0; i < membri.size(); ++i) {
        const MembruCerere& m = membri[i];
        std::optional<qint64> membruId;
        if (!m.CNP.isEmpty())
            if (const std::optional<Row> r = db.first(
                    QStringLiteral("SELECT MembruID FROM Membrii WHERE CNP = ? ORDER BY rowid LIMIT 1"), {m.CNP}))
                membruId = r->integer(QStringLiteral("MembruID"));
        const bool persoanaNoua = !membruId;
        if (persoanaNoua)
            membruId = cheieNoua(db, "Membrii", "MembruID");
        // The identity written: for a person taken over, what the clerk
        // changed over her row as it is now.
        MembruCerere scris = m;
        bool persoanaSchimbata = persoanaNoua;
        if (!persoanaNoua) {
            const std::optional<MembruCerere> acum = persoanaStocata(db, *membruId);
            std::optional<MembruCerere> luata;
            if (m.IdentitateIncarcata && m.IdentitateIncarcata->MembruID == *membruId) {
                luata.emplace();
                PuneIdentitate(*m.IdentitateIncarcata, *luata);
            }
            QStringList schimbari;
            bool pesteAltPC = false;
            for (const ColoanaMembru& k : ColoaneMembru) {
                if (!deIdentitate(k))
                    continue;
                if (luata && aceeasi(m, *luata, k)) {
                    std::visit([&](auto camp) { scris.*camp = (*acum).*camp; }, k.camp);
                    continue;
                }
                if (aceeasi(m, *acum, k))
                    continue;
                const bool altPC = luata && !aceeasi(*acum, *luata, k);
                pesteAltPC = pesteAltPC || altPC;
                schimbari << QStringLiteral("- ") + etichetaIdentitate(k) + QStringLiteral(": ")
                                 + valoareIdentitate(liste, *acum, k)
                                 + (altPC ? QStringLiteral(" (scris pe alt calculator dupa ce ati preluat persoana)")
                                          : QString())
                                 + QStringLiteral(" devine ") + valoareIdentitate(liste, m, k);
            }
            persoanaSchimbata = !schimbari.isEmpty();
            // A member asked about as a person another PC put into another
            // application was told her identity is this application's.
            if (persoanaSchimbata && identitateAcceptata && !identitateAcceptata->contains(i)
                && !(acceptate && acceptate->contains(i))) {
                const QStringList alte = NumereCereriPersoana(db, *membruId, cerereId);
                if (!alte.isEmpty() || pesteAltPC)
                    throw IdentitateDeConfirmat(
                        i, IntrebareIdentitate(numePersoana(*acum), schimbari, alte,
                                               QStringLiteral("Salvati cererea? (Nu: va intoarceti la cerere, nesalvata.)")));
            }
        }
        Coloane persoana, legatura;
        legatura("CerereID", cerereId)("MembruID", *membruId);
        for (const ColoanaMembru& k : ColoaneMembru)
            (deIdentitate(k) ? persoana : legatura)(k.coloana, ValoareColoana(scris, k));
        if (persoanaSchimbata)
            scrieRand(db, "Membrii", "MembruID", *membruId, persoanaNoua, persoana);
        // Every application that lists her shows her changed: an editor
        // opened on one of them before cannot write her old identity back.
        if (persoanaSchimbata && !persoanaNoua)
            MarcheazaCereriPersoana(db, *membruId);
        if (m.RudenieID == 1) {
            titular = *membruId;
            areTitular = true;
        } else if (m.RudenieID == 2) {
            partener = *membruId;
            arePartener = true;
        }
        insereaza(db, "CereriMembrii", legatura);

        db.exec(QStringLiteral("DELETE FROM Adeverinte WHERE CerereID = ? AND MembruID = ?"), {cerereId, *membruId});
        for (const AdeverintaMembru& a : m.Adeverinte) {
            if (!oData(a))
                continue; // a row without any date says nothing
            // A loaded key stays unless another row has it (the member's CNP
            // changed: the old person keeps its certificates).
            qint64 adevId = a.AdevID;
            if (adevId <= 0
                || db.first(QStringLiteral("SELECT 1 FROM Adeverinte WHERE AdevID = ?"), {adevId}).has_value())
                adevId = cheieNoua(db, "Adeverinte", "AdevID");
            insereaza(db, "Adeverinte",
                      Coloane{}("AdevID", adevId)("CerereID", cerereId)("MembruID", *membruId)(
                          "TipAdeverinta", a.TipAdeverinta)("NrAdev", a.NrAdev)("DataAdeverinta", a.DataAdeverinta)(
                          "DataExpAdev", a.DataExpAdev)("DataDepunerii", a.DataDepunerii)(
                          "AdvCurenta", a.AdvCurenta));
        }
    }
    if (areTitular || arePartener)
        db.execOne(QStringLiteral("UPDATE Cereri SET MembruID1 = ?, MembruID2 = ? WHERE CerereID = ?"),
                   {titular, partener, cerereId});

    // Incomes, dwelling kinds and goods quantities, rewritten whole.
    rescrieSume(db, cerereId, QStringLiteral("DELETE FROM Venituri WHERE CerereID = ?"),
                QStringLiteral("INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (?, ?, ?)"),
                set.VenituriCerere, 1);
    db.exec(QStringLiteral("DELETE FROM Locuinte WHERE CerereID = ?"), {cerereId});
    for (std::size_t k = 0; k < set.LocuinteCerere.size(); ++k)
        if (set.LocuinteCerere[k].Bifat)
            db.exec(QStringLiteral("INSERT INTO Locuinte (CerereID, Cod) VALUES (?, ?)"),
                    {cerereId, static_cast<qint64>(k + 1)});
    rescrieSume(db, cerereId, QStringLiteral("DELETE FROM BifeText WHERE CerereID = ?"),
                QStringLiteral("INSERT INTO BifeText (CerereID, NrBifa, Valoare) VALUES (?, ?, ?)"),
                set.BifeValori, 9);

    // The members who left, under this application; one who was never
    // stored as a person names nobody and is passed over.
    db.exec(QStringLiteral("DELETE FROM CMIesiti WHERE CerereID = ?"), {cerereId});
    for (const MembruIesit& m : set.MembriIesiti) {
        if (m.MembruID <= 0 || !db.first(QStringLiteral("SELECT 1 FROM Membrii WHERE MembruID = ?"), {m.MembruID}))
            continue;
        db.exec(QStringLiteral("INSERT INTO CMIesiti (CerereID, MembruID, RudenieID, MotivID, Suma, TipValuta) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {cerereId, m.MembruID, m.RudenieID, m.MotivID, m.Suma, m.TipValuta});
    }

    // An edited application whose rows read as they did before: nothing is
    // written (the transaction is rolled back) and its version stays, so
    // another PC that holds it open can still save it.
    if (!nou && rescriere == Rescriere::DacaSeSchimba && randuriCerere(db, cerereId, familieId) == inainte)
        return cerereId;
    // A new application gets its first mark the same way: a key written
    // again after a backup was put back never comes with a mark it had.
    MarcheazaCerereModificata(db, cerereId);
    tr.commit();
    if (scrisa)
        *scrisa = true;
    return cerereId;
}

QString MesajMembriNepotriviti()
{
    return QStringLiteral("Lista membrilor din fereastra nu are tot atatia membri cati tine programul pentru aceasta "
                          "cerere. Verificati membrii inainte de a salva. Sunati la 0700-111222!");
}

Salvare SalveazaCerere(Database& db, const CampuriCerere& c, const SetLucruCerere& set)
{
    Salvare s;
    // The check's reads, and the amount's below, each from one look at the
    // register (platform/db/citireunitara.h).
    const Verificare v = [&] {
        const CitireUnitara citire(db);
        return VerificaControale(db, c, set);
    }();
    if (!v.ok) {
        s.rezultat = v.inchide ? RezultatSalvare::Inchide : RezultatSalvare::Oprit;
        s.tinta = v.tinta;
        return s;
    }

    // A register found damaged is not written: told before the questions.
    if (ScriereRefuzata(db))
        return s;

    std::optional<BlocareSalvare> blocare;
    if (setari().ReteaSetat != 0) {
        blocare.emplace(setari().CaleBD);
        if (!blocare->Ia()) {
            ui().message(QStringLiteral("Tocmai se salveaza pe alt calculator. Asteptati putin si dati 'OK' din nou!"));
            return s;
        }
        if (!ui().yesNo(QStringLiteral("Salvati?"), MsgIcon::None))
            return s; // the lock goes with `blocare`
    }

    CalculeSalvare calcule;
    calcule.NrCopii = ValoareNumar(c.text(Camp::NrCopii));
    if (static_cast<std::size_t>(c.randuriLvw) != set.MembriCerere.size())
        ui().message(MesajMembriNepotriviti());
    // The members the clerk agreed to save though another PC put them into
    // another application after their CNP was typed.
    std::set<std::size_t> acceptate, identitateAcceptata;
    try {
        calcule.Cuantum = [&] {
            const CitireUnitara citire(db);
            return CalculCuantum(set, c.text(Camp::VenitPeMembru), c.cod(Lista::TipCerere).value_or(0), c.dtpData[1]);
        }().Cuantum;
        for (;;) {
            try {
                s.CerereID = ScrieCerere(db, c, set, calcule, &s.Scrisa, Rescriere::DacaSeSchimba, &acceptate,
                                         &identitateAcceptata);
                break;
            } catch (const PersoanaInAltaCerere& p) {
                // Asked with nothing written and no write lock held; Yes
                // writes again, with the answers given so far.
                if (!ui().yesNo(MesajPersoanaInAltaCerere(p.mesaj()), MsgIcon::Question)) {
                    blocare.reset();
                    s.tinta = Tinta{Control::Lvw, static_cast<int>(p.membru())};
                    return s;
                }
                acceptate.insert(p.membru());
            } catch (const IdentitateDeConfirmat& p) {
                if (!ui().yesNo(p.intrebare(), MsgIcon::Question)) {
                    blocare.reset();
                    s.tinta = Tinta{Control::Lvw, static_cast<int>(p.membru())};
                    return s;
                }
                identitateAcceptata.insert(p.membru());
            }
        }
    } catch (const RefuzSalvare& r) {
        blocare.reset();
        ui().message(r.mesaj());
        s.tinta = r.tinta();
        return s;
    } catch (const CerereStearsa&) {
        // Deleted on another PC after the check above found it: the same
        // message as when the check finds it gone, and the editor closes.
        blocare.reset();
        SpuneCerereStearsa(MesajInregistrareStearsa(QStringLiteral("cerere")));
        s.rezultat = RezultatSalvare::Inchide;
        return s;
    } catch (const DbError& e) {
        blocare.reset();
        showError(e.number(), e.description());
        s.rezultat = RezultatSalvare::Eroare;
        return s;
    }
    blocare.reset();

    const QDate stare = c.dtpData[1];
    if (stare.isValid() && stare.day() > 1) {
        if (NumeLuni[1].isEmpty())
            InitLuni();
        ui().message(QStringLiteral("Data aprobarii este diferita  de : 01-")
                         + NumeLuni[static_cast<std::size_t>(stare.month())] + u'-' + QString::number(stare.year()),
                     MsgIcon::Information, QString());
    }
    s.rezultat = RezultatSalvare::Salvat;
    return s;
}

void StergeCerere(Database& db, qint64 cerereId)
{
    Tranzactie tr(db);
    const Row cerere =
        db.one(QStringLiteral("SELECT CerereID, FamilieID FROM Cereri WHERE CerereID = ?"), {cerereId});
    const qint64 familieId = cerere.integer(QStringLiteral("FamilieID"));
    std::vector<qint64> persoane;
    for (const Row& r :
         db.query(QStringLiteral("SELECT DISTINCT MembruID FROM CereriMembrii WHERE CerereID = ?"), {cerereId}))
        persoane.push_back(r.integer(QStringLiteral("MembruID")));

    // The application's own rows; the relations of a full database would
    // remove some of them, an older one may lack them.
    for (const char* tabela : {"Anchete", "Dispozitii", "CereriMembrii", "Venituri", "Locuinte", "BifeText",
                               "Adeverinte", "CMIesiti", "IstoricCereri"})
        db.exec(QStringLiteral("DELETE FROM %1 WHERE CerereID = ?").arg(QString::fromLatin1(tabela)), {cerereId});
    db.exec(QStringLiteral("DELETE FROM Cereri WHERE CerereID = ?"), {cerereId});

    // A person stays while another application names it: as a member, as a
    // member who left, or by a certificate (deleting the person would take
    // those rows of the other application with it).
    for (const qint64 id : persoane) {
        const bool folosita = db.first(QStringLiteral("SELECT 1 FROM CereriMembrii WHERE MembruID = ? "
                                                      "UNION ALL SELECT 1 FROM CMIesiti WHERE MembruID = ? "
                                                      "UNION ALL SELECT 1 FROM Adeverinte WHERE MembruID = ? LIMIT 1"),
                                       {id, id, id})
                                  .has_value();
        if (!folosita)
            db.exec(QStringLiteral("DELETE FROM Membrii WHERE MembruID = ?"), {id});
    }
    if (!db.first(QStringLiteral("SELECT 1 FROM Cereri WHERE FamilieID = ? LIMIT 1"), {familieId}))
        db.exec(QStringLiteral("DELETE FROM Familii WHERE FamilieID = ?"), {familieId});
    tr.commit();
}

} // namespace kestrova
