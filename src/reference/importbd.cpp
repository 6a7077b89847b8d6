#include "reference/importbd.h"
#include "reference/importstrain.h"

#include "core/bd/catalog.h"
#include "core/bd/createbd.h"
#include "core/globals.h"
#include "core/scrierebloc.h"
#include "platform/db/fisiere.h"
#include "platform/ui/ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <memory>

namespace kestrova {

namespace {

const QString Membrii = QStringLiteral("Membrii");
const QString Familii = QStringLiteral("Familii");
const QString Cereri = QStringLiteral("Cereri");
const QString CereriMembrii = QStringLiteral("CereriMembrii");

QString nativ(const QString& fisier)
{
    return QDir::toNativeSeparators(QFileInfo(fisier).absoluteFilePath());
}

// The columns a table has in this database that the copy has too, in this
// database's order.
QStringList coloaneComune(const Database& db, const Database& sursa, const QString& tabela)
{
    QSet<QString> dinSursa;
    for (const ColumnInfo& c : sursa.columns(tabela))
        dinSursa.insert(c.name.toLower());
    QStringList comune;
    for (const ColumnInfo& c : db.columns(tabela))
        if (dinSursa.contains(c.name.toLower()))
            comune << c.name;
    return comune;
}

QString cheia(const QString& tabela)
{
    const catalog::Coloana* c = catalog::TabelaDupaNume(tabela).cheie();
    return c ? c->nume : QString();
}

// One table of the copy read whole, and the statement that writes its rows here.
struct Tabel {
    QStringList coloane;
    Rows randuri;

    int pozitie(const QString& coloana) const
    {
        for (int i = 0; i < coloane.size(); ++i)
            if (coloane[i].compare(coloana, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    QString insert(const QString& tabela) const
    {
        QStringList nume, semne;
        for (const QString& c : coloane) {
            nume << Database::quoteName(c);
            semne << QStringLiteral("?");
        }
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(Database::quoteName(tabela), nume.join(QStringLiteral(", ")), semne.join(QStringLiteral(", ")));
    }
};

Tabel citeste(const Database& db, const Database& sursa, const QString& tabela, const QString& ordine)
{
    Tabel t;
    t.coloane = coloaneComune(db, sursa, tabela);
    QStringList nume;
    for (const QString& c : t.coloane)
        nume << Database::quoteName(c);
    t.randuri = sursa.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                .arg(nume.join(QStringLiteral(", ")), Database::quoteName(tabela), ordine));
    return t;
}

// The values of a row as they are stored, ready to be bound.
Params valori(const Row& r)
{
    Params p;
    p.reserve(r.size());
    for (int i = 0; i < r.size(); ++i)
        p << Param(r.value(i));
    return p;
}

std::optional<qint64> numar(const Row& r, int pozitie)
{
    if (pozitie < 0 || r.value(pozitie).isNull())
        return std::nullopt;
    return r.value(pozitie).toLongLong();
}

bool gol(const Row& r, int pozitie)
{
    return pozitie < 0 || r.value(pozitie).toString().trimmed().isEmpty();
}

// The first value of a row that the program's own save would not store,
// in words, or nothing. Keys and references are replaced by the import and
// are not looked at.
std::optional<QString> randNepermis(const Tabel& t, const QString& tabela, const Row& r, const QStringList& inlocuite)
{
    for (int i = 0; i < t.coloane.size(); ++i) {
        if (inlocuite.contains(t.coloane[i], Qt::CaseInsensitive))
            continue;
        if (const std::optional<QString> m = ValoareNepermisa(tabela, t.coloane[i], r.value(i)))
            return m;
    }
    return std::nullopt;
}

RezultatImport refuz(const QString& motiv)
{
    RezultatImport r;
    r.stare = RezultatImport::Stare::Refuzat;
    r.motiv = motiv;
    return r;
}

RezultatImport renuntat()
{
    RezultatImport r;
    r.stare = RezultatImport::Stare::Renuntat;
    return r;
}

// The rows of the copy written into db, inside the caller's transaction.
RezultatImport scrie(Database& db, const Database& sursa)
{
    RezultatImport rez;
    const Tabel persoane = citeste(db, sursa, Membrii, QStringLiteral("MembruID"));
    const Tabel dosare = citeste(db, sursa, Familii, QStringLiteral("FamilieID"));
    const Tabel cereri = citeste(db, sursa, Cereri, QStringLiteral("CerereID"));
    const Tabel legaturi = citeste(db, sursa, CereriMembrii, QStringLiteral("CerereID, MembruID, rowid"));

    const int total = static_cast<int>(persoane.randuri.size() + dosare.randuri.size() + cereri.randuri.size()
                                       + legaturi.randuri.size());
    std::unique_ptr<Progress> progres =
        ui().progress(QStringLiteral("Se importa persoanele, dosarele si cererile..."), total, QStringLiteral("Import"));
    ScriereBlocuri scriere(db, *progres);

    // Persons, then dossiers, under keys above this database's largest. An
    // application takes its dossier's key, so the dossiers start above the
    // largest of both.
    // An application's state is one of this register's states (the list
    // of states, when it has any): the lists and payments go by it.
    QSet<qint64> stari;
    for (const Row& r : db.query(QStringLiteral("SELECT DataID FROM DateGen WHERE Tip = 1")))
        stari.insert(r.integer(QStringLiteral("DataID")));
    const auto stareNecunoscuta = [&stari](const Row& r, int pozitie) -> std::optional<QString> {
        const std::optional<qint64> s = numar(r, pozitie);
        if (stari.isEmpty() || !s || stari.contains(*s))
            return std::nullopt;
        return QStringLiteral("Stare: starea %1 nu exista in lista starilor").arg(*s);
    };

    QHash<qint64, qint64> membru, dosar, cerere;
    qint64 urmatorul = db.nextKey(Membrii, cheia(Membrii));
    {
        const int k = persoane.pozitie(cheia(Membrii));
        const QString sql = persoane.insert(Membrii);
        for (const Row& r : persoane.randuri) {
            if (const std::optional<QString> gresit = randNepermis(persoane, Membrii, r, {cheia(Membrii)})) {
                rez.Omise << QStringLiteral("persoana %1: ").arg(r.value(k).toLongLong()) + *gresit;
                if (!scriere.sari())
                    return renuntat();
                continue;
            }
            const qint64 nou = urmatorul++;
            membru.insert(r.value(k).toLongLong(), nou);
            Params p = valori(r);
            p[k] = nou;
            if (!scriere.adauga(sql, std::move(p)))
                return renuntat();
            ++rez.Persoane;
        }
    }
    urmatorul = std::max(db.nextKey(Familii, cheia(Familii)), db.nextKey(Cereri, cheia(Cereri)));
    {
        const int k = dosare.pozitie(cheia(Familii));
        const int nr = dosare.pozitie(QStringLiteral("Nr"));
        const int ap = dosare.pozitie(QStringLiteral("Ap"));
        const QString sql = dosare.insert(Familii);
        for (const Row& r : dosare.randuri) {
            if (const std::optional<QString> gresit = randNepermis(dosare, Familii, r, {cheia(Familii)})) {
                rez.Omise << QStringLiteral("dosarul %1: ").arg(r.value(k).toLongLong()) + *gresit;
                if (!scriere.sari())
                    return renuntat();
                continue;
            }
            const qint64 nou = urmatorul++;
            dosar.insert(r.value(k).toLongLong(), nou);
            Params p = valori(r);
            p[k] = nou;
            if (!scriere.adauga(sql, std::move(p)))
                return renuntat();
            ++rez.Dosare;
            if (gol(r, nr))
                ++rez.FaraNrCasa;
            if (gol(r, ap))
                ++rez.FaraNrAp;
        }
    }
    {
        const int k = cereri.pozitie(cheia(Cereri));
        const int fam = cereri.pozitie(QStringLiteral("FamilieID"));
        const int nrCerere = cereri.pozitie(QStringLiteral("NrCerere"));
        const int titulari[] = {cereri.pozitie(QStringLiteral("MembruID1")), cereri.pozitie(QStringLiteral("MembruID2"))};
        const QString sql = cereri.insert(Cereri);
        QSet<qint64> dosareCuCerere;
        for (const Row& r : cereri.randuri) {
            const qint64 vechi = r.value(k).toLongLong();
            const QString numeCerere = QStringLiteral("cererea %1 (nr. %2)").arg(vechi).arg(numar(r, nrCerere).value_or(0));
            const std::optional<qint64> f = numar(r, fam);
            QString lipsa;
            if (const std::optional<QString> gresit =
                    randNepermis(cereri, Cereri, r,
                                 {cheia(Cereri), QStringLiteral("FamilieID"), QStringLiteral("MembruID1"),
                                  QStringLiteral("MembruID2")}))
                lipsa = *gresit;
            else if (const std::optional<QString> stare = stareNecunoscuta(r, cereri.pozitie(QStringLiteral("Stare"))))
                lipsa = *stare;
            else if (!f || !dosar.contains(*f))
                lipsa = QStringLiteral("dosarul %1 lipseste").arg(f.value_or(0));
            else if (dosareCuCerere.contains(*f))
                lipsa = QStringLiteral("dosarul %1 are deja o cerere").arg(*f);
            Params p = valori(r);
            for (const int t : titulari) {
                const std::optional<qint64> m = numar(r, t);
                if (!m || *m == 0 || !lipsa.isEmpty())
                    continue;
                if (!membru.contains(*m))
                    lipsa = QStringLiteral("persoana %1 lipseste").arg(*m);
                else
                    p[t] = membru.value(*m);
            }
            if (!lipsa.isEmpty()) {
                rez.Omise << numeCerere + QStringLiteral(": ") + lipsa;
                if (!scriere.sari())
                    return renuntat();
                continue;
            }
            dosareCuCerere.insert(*f);
            const qint64 nou = dosar.value(*f);
            cerere.insert(vechi, nou);
            p[k] = nou;
            p[fam] = nou;
            if (!scriere.adauga(sql, std::move(p)))
                return renuntat();
            ++rez.Cereri;
        }
    }
    {
        const int c = legaturi.pozitie(QStringLiteral("CerereID"));
        const int m = legaturi.pozitie(QStringLiteral("MembruID"));
        const QString sql = legaturi.insert(CereriMembrii);
        for (const Row& r : legaturi.randuri) {
            const std::optional<qint64> cer = numar(r, c);
            const std::optional<qint64> pers = numar(r, m);
            QString lipsa;
            if (const std::optional<QString> gresit = randNepermis(legaturi, CereriMembrii, r,
                                                                   {QStringLiteral("CerereID"), QStringLiteral("MembruID")}))
                lipsa = *gresit;
            else if (!cer || !cerere.contains(*cer))
                lipsa = QStringLiteral("cererea %1 lipseste sau nu a fost importata").arg(cer.value_or(0));
            else if (!pers || !membru.contains(*pers))
                lipsa = QStringLiteral("persoana %1 lipseste").arg(pers.value_or(0));
            if (!lipsa.isEmpty()) {
                rez.Omise << QStringLiteral("membrul %1 al cererii %2: ").arg(pers.value_or(0)).arg(cer.value_or(0))
                                 + lipsa;
                if (!scriere.sari())
                    return renuntat();
                continue;
            }
            Params p = valori(r);
            p[c] = cerere.value(*cer);
            p[m] = membru.value(*pers);
            if (!scriere.adauga(sql, std::move(p)))
                return renuntat();
            ++rez.Legaturi;
        }
    }
    if (!scriere.goleste() || !progres->step(total))
        return renuntat();
    rez.stare = RezultatImport::Stare::Importat;
    return rez;
}

// NrCerere, DataCerere and the holder's CNP of every application, as one text each.
QList<QString> semnaturiCereri(const Database& db)
{
    QList<QString> v;
    db.forEach(QStringLiteral("SELECT C.NrCerere, C.DataCerere, M.CNP FROM Cereri AS C "
                              "LEFT JOIN Membrii AS M ON M.MembruID = C.MembruID1"),
               {}, [&](const Row& r) {
                   v << QStringLiteral("%1|%2|%3")
                            .arg(r.integer(QStringLiteral("NrCerere")))
                            .arg(r.date(QStringLiteral("DataCerere")).toString(Qt::ISODate),
                                 r.text(QStringLiteral("CNP")).trimmed());
               });
    return v;
}

} // namespace

std::optional<QString> RefuzaFisierul(const Database& db, const QString& fisier)
{
    QFile f(fisier);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("Fisierul %1 nu poate fi citit: %2").arg(nativ(fisier), f.errorString());
    const QByteArray antet = f.read(16);
    f.close();
    if (antet != QByteArray("SQLite format 3\0", 16))
        return QStringLiteral("Fisierul %1 nu este o baza de date SQLite. Alegeti o baza de date Kestrova105.")
            .arg(nativ(fisier));
    if (QFileInfo(fisier).canonicalFilePath() == QFileInfo(db.file()).canonicalFilePath())
        return QStringLiteral("Fisierul %1 este chiar baza de date in care lucrati. Alegeti baza de date din care "
                              "se importa.")
            .arg(nativ(fisier));
    return std::nullopt;
}

int CereriExistente(const Database& db, const Database& sursa)
{
    const QList<QString> aici = semnaturiCereri(db);
    const QSet<QString> existente(aici.begin(), aici.end());
    int n = 0;
    for (const QString& s : semnaturiCereri(sursa))
        if (existente.contains(s))
            ++n;
    return n;
}

std::optional<QString> ValoareNepermisa(const QString& tabela, const QString& coloana, const QVariant& v)
{
    const catalog::Coloana* c = nullptr;
    try {
        c = catalog::TabelaDupaNume(tabela).coloana(coloana);
    } catch (const std::out_of_range&) {
    }
    if (!c || v.isNull())
        return std::nullopt;
    const QString text = v.toString();
    const QString arata = text.size() > 40 ? text.left(40) + QStringLiteral("...") : text;
    const auto nepermis = [&](const QString& deCe) {
        return std::optional<QString>(QStringLiteral("%1: valoarea \"%2\" %3").arg(c->nume, arata, deCe));
    };
    if (v.typeId() == QMetaType::QByteArray)
        return nepermis(QStringLiteral("nu este un text sau un numar"));
    switch (c->tip) {
    case catalog::Tip::Boolean:
    case catalog::Tip::Byte:
    case catalog::Tip::Integer:
    case catalog::Tip::Long: {
        // As the program reads them: a whole number, a number with no
        // fraction, or a text of digits; an empty text is no value.
        bool ok = false;
        qint64 n = 0;
        if (v.typeId() == QMetaType::Double) {
            const double d = v.toDouble();
            ok = std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 9e15;
            n = static_cast<qint64>(d);
        } else if (text.trimmed().isEmpty()) {
            return std::nullopt;
        } else {
            n = text.trimmed().toLongLong(&ok);
        }
        if (!ok)
            return nepermis(QStringLiteral("nu este un numar intreg"));
        const std::optional<catalog::Interval> i = catalog::IntervalColoana(*c);
        if (i && (n < i->min || n > i->max))
            return nepermis(QStringLiteral("nu este intre %1 si %2").arg(i->min).arg(i->max));
        return std::nullopt;
    }
    case catalog::Tip::Currency:
        try {
            currencyFromDb(v);
        } catch (const DbError&) {
            return nepermis(QStringLiteral("nu este o suma de bani"));
        }
        return std::nullopt;
    case catalog::Tip::Single:
    case catalog::Tip::Double: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            return nepermis(QStringLiteral("nu este un numar"));
        return std::nullopt;
    }
    case catalog::Tip::Date:
        // ISO text; a year below 1900 is the stored form of no date.
        if (v.typeId() != QMetaType::QString
            || (!text.trimmed().isEmpty() && !QDate::fromString(text.left(10), Qt::ISODate).isValid()))
            return nepermis(QStringLiteral("nu este o data"));
        return std::nullopt;
    case catalog::Tip::Text:
    case catalog::Tip::Memo:
        if (c->marime > 0 && text.size() > c->marime)
            return std::optional<QString>(QStringLiteral("%1: textul \"%2\" are %3 caractere, iar in baza de date incap cel mult %4")
                                              .arg(c->nume, arata)
                                              .arg(text.size())
                                              .arg(c->marime));
        if (!c->permiteGol && text.isEmpty())
            return std::optional<QString>(QStringLiteral("%1: nu poate fi gol").arg(c->nume));
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<QString> CopiazaPentruImport(const Database& db, const QString& fisier, const QString& copie)
{
    if (const std::optional<QString> motiv = RefuzaFisierul(db, fisier))
        return motiv;
    // Copied as a reader of it sees it: rows another program has committed,
    // also those still in a log beside the file, and nothing half-written.
    try {
        copyDatabaseFile(fisier, copie);
    } catch (const DbError& e) {
        return QStringLiteral("Fisierul %1 nu poate fi importat: %2").arg(nativ(fisier), e.description());
    }
    // A file that is read-only where it lies (a share, a disc) gives a copy that the upgrade can write.
    QFile::setPermissions(copie, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A damaged file would come in with rows missing: nothing of it is read.
    QStringList probleme;
    try {
        Database c;
        c.open(copie);
        probleme = databaseProblems(c, 5);
    } catch (const DbError& e) {
        probleme << e.description();
    }
    if (!probleme.isEmpty())
        return QStringLiteral("Fisierul %1 este deteriorat si nu poate fi importat. Nu s-a importat nimic.\n"
                              "Verificarea lui a gasit:\n%2")
            .arg(nativ(fisier), probleme.join(u'\n'));
    return std::nullopt;
}

RezultatImport ImportaBaza(Database& db, const QString& fisier)
{
    QTemporaryDir temporar;
    if (!temporar.isValid())
        return refuz(QStringLiteral("Nu s-a putut face copia temporara a fisierului %1: %2")
                         .arg(nativ(fisier), temporar.errorString()));
    const QString copie = temporar.filePath(QStringLiteral("Kestrova105.mdb"));
    if (const std::optional<QString> motiv = CopiazaPentruImport(db, fisier, copie))
        return refuz(*motiv);
    return ImportaCopie(db, copie, fisier);
}

RezultatImport ImportaCopie(Database& db, const QString& copie, const QString& fisier)
{
    // The upgrade works on the copy.
    Database sursa;
    const QString neimportabil = QStringLiteral("Fisierul %1 nu poate fi importat: ").arg(nativ(fisier));
    try {
        sursa.open(copie);
        VerificaTabeleProgram(sursa);
        if (!sursa.tableExists(CereriMembrii))
            return refuz(neimportabil + QStringLiteral("fisierul nu are tabela %1 a programului").arg(CereriMembrii));
        ActualizareSchema(sursa);
    } catch (const DbError& e) {
        return refuz(neimportabil + e.description());
    }

    // The write lock first, then the test: of two PCs importing the same
    // file at once the second finds the first one's rows.
    Tranzactie tranzactie(db);
    const int existente = CereriExistente(db, sursa);
    if (existente > 0)
        return refuz(QStringLiteral("%1 cereri din fisierul %2 exista deja in baza de date (acelasi numar, aceeasi "
                                    "data si acelasi CNP al titularului): fisierul pare importat deja. Nu s-a "
                                    "importat nimic.")
                         .arg(existente)
                         .arg(nativ(fisier)));
    RezultatImport r = scrie(db, sursa);
    if (r.stare == RezultatImport::Stare::Importat)
        tranzactie.commit();
    return r;
}

QString MesajImport(const RezultatImport& r)
{
    // The two counts of dossiers without a number read " fara numar de casa"
    // alone when every number was found.
    const auto numar = [](int n) { return n > 0 ? QString::number(n) : QString(); };
    QString text = QStringLiteral("Import terminat.\nPersoane: %1\nDosare: %2\nCereri: %3\nMembri in cereri: %4\n")
                       .arg(r.Persoane)
                       .arg(r.Dosare)
                       .arg(r.Cereri)
                       .arg(r.Legaturi);
    if (r.Venituri > 0)
        text += QStringLiteral("Venituri: %1\n").arg(r.Venituri);
    text += numar(r.FaraNrCasa) + QStringLiteral(" fara numar de casa\n");
    text += numar(r.FaraNrAp) + QStringLiteral(" fara numar apartament");
    if (!r.Omise.isEmpty()) {
        constexpr int Afisate = 20;
        text += QStringLiteral("\n\nRanduri neimportate (cu cheile din fisier): %1")
                    .arg(r.Omise.size());
        for (int i = 0; i < std::min<int>(Afisate, r.Omise.size()); ++i)
            text += QStringLiteral("\n- ") + r.Omise[i];
        if (r.Omise.size() > Afisate)
            text += QStringLiteral("\n... si inca %1").arg(r.Omise.size() - Afisate);
    }
    return text;
}

namespace {

void arata(const RezultatImport& r)
{
    switch (r.stare) {
    case RezultatImport::Stare::Refuzat:
        ui().message(r.motiv, MsgIcon::Warning);
        break;
    case RezultatImport::Stare::Renuntat:
        ui().message(QStringLiteral("Importul a fost oprit. Nu s-a importat nimic."));
        break;
    case RezultatImport::Stare::Importat:
        ui().message(MesajImport(r), MsgIcon::Information);
        break;
    }
}

QString intrebareStrain(const MarimeStraina& m)
{
    return QStringLiteral("%1 persoane si %2 familii. Se vor adauga in registru persoanele, cate un dosar si o cerere "
                          "aprobata pentru fiecare familie, cu membrii si veniturile lor.")
        .arg(m.persoane)
        .arg(m.familii);
}

} // namespace

void ImportDinAltaBaza()
{
    try {
        // The foreign register's tables brought into this database file.
        if (AreTabeleStraine(BD())) {
            const std::optional<QString> lipsa = LipsuriStraine(BD());
            const Answer a = ui().ask(
                QStringLiteral("Baza de date contine tabelele dbo_ ale unui registru strain")
                    + (lipsa ? QStringLiteral(", dar incomplete.\n") + *lipsa
                             : QStringLiteral(": ") + intrebareStrain(NumaraStrain(BD())))
                    + QStringLiteral("\n\nImportati registrul strain?\nDa: se importa acum.\nNu: alegeti o alta baza "
                                     "de date din care se importa."),
                MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Import"));
            if (a == Answer::Yes) {
                arata(ImportaRegistruStrain(BD()));
                return;
            }
            if (a != Answer::No)
                return;
        }

        const QString fisier = ui().chooseOpenFile(QStringLiteral("Alegeti baza de date din care se importa"), setari().CaleBD,
                                                   QStringLiteral("Baze de date (*.mdb *.db);;Toate fisierele (*)"));
        if (fisier.isEmpty())
            return;
        QTemporaryDir temporar;
        if (!temporar.isValid()) {
            arata(refuz(QStringLiteral("Nu s-a putut face copia temporara a fisierului %1: %2")
                            .arg(nativ(fisier), temporar.errorString())));
            return;
        }
        const QString copie = temporar.filePath(QStringLiteral("Kestrova105.mdb"));
        if (const std::optional<QString> motiv = CopiazaPentruImport(BD(), fisier, copie)) {
            arata(refuz(*motiv));
            return;
        }
        std::optional<MarimeStraina> strain;
        {
            Database c;
            c.open(copie);
            if (AreTabeleStraine(c)) {
                if (const std::optional<QString> lipsa = LipsuriStraine(c)) {
                    arata(refuz(*lipsa));
                    return;
                }
                strain = NumaraStrain(c);
            }
        }
        if (!strain) {
            arata(ImportaCopie(BD(), copie, fisier));
            return;
        }
        if (ui().yesNo(QStringLiteral("Fisierul %1 contine tabelele dbo_ ale unui registru strain: ").arg(nativ(fisier))
                           + intrebareStrain(*strain) + QStringLiteral("\n\nImportati registrul strain?"),
                       MsgIcon::Question, QStringLiteral("Import")))
            arata(ImportaRegistruStrainDinCopie(BD(), copie, fisier));
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
}

} // namespace kestrova
