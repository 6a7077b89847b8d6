#include "heating/fisierincalzire.h"

#include "core/asteptare.h"
#include "core/bd/createbd.h"
#include "core/scriererefuzata.h"
#include "heating/bazaincalzire.h"
#include "platform/db/database.h"
#include "platform/db/eroarebd.h"
#include "platform/db/fisiere.h"
#include "platform/db/identitate.h"
#include "platform/ini/fileinihelper.h"
#include "platform/ui/intrebareireversibila.h"
#include "platform/ui/ui.h"

#include <QDir>
#include <QFileInfo>

namespace kestrova::incalzire {

namespace {

QString subiect(const QString& fisier)
{
    return QStringLiteral("Baza de date a ajutoarelor de incalzire ") + QDir::toNativeSeparators(fisier);
}

// The question before an empty file (`cum`: "este gol (0 octeti)") is made
// a new heating database; No is the default.
bool facemBazaNoua(const QString& fisier, const QString& cum)
{
    return confirmIrreversible(
        QStringLiteral("Fisierul %1, al bazei de date a ajutoarelor de incalzire, %2: nu are nici o sesiune si nici o "
                       "cerere.\nDoriti sa se faca in el o baza de date noua a ajutoarelor de incalzire, fara date? "
                       "La \"Nu\" fisierul ramane cum este.")
            .arg(QDir::toNativeSeparators(fisier), cum));
}

// A heating file that lacks tables or columns (`lipsuri`): told, never completed.
QString mesajIncomplet(const QString& nativ, const QStringList& lipsuri)
{
    return QStringLiteral("Fisierul %1, al bazei de date a ajutoarelor de incalzire, are alt format decat cel al "
                          "programului: nu are %2. Nu s-a schimbat nimic in fisier: programul nu completeaza un "
                          "fisier caruia ii lipsesc date (situatiile ar arata 0 acolo unde erau cereri). Puneti in "
                          "locul lui ultima copie buna a fisierului sau chemati persoana care se ocupa de "
                          "calculatoare.")
        .arg(nativ, lipsuri.join(QStringLiteral(", ")));
}

// What happened and what to do, of a failure of the heating file. The
// heating window does not open on a damaged file, so the register's "the
// data can still be read" would not be true here.
QString cauza(const DbError& e)
{
    if (e.kind() == DbError::Kind::Damaged)
        return CauzaEroare(e)
               + QStringLiteral(" Nu s-a schimbat nimic in fisier, iar programul nu mai scrie nimic in el. Chemati "
                                "persoana care se ocupa de calculatoare (baza de date se reface din ultima ei copie).");
    return e.description();
}

// The heating file's tables as the statements read them; nothing when they
// are all there, else what the clerk is told of the file `nativ`.
std::optional<QString> lipsaTabele(Database& db, const QString& nativ)
{
    for (const auto& t : Tabele())
        if (TabelaEsentiala(t.nume) && !db.tableExists(t.nume))
            return QStringLiteral("Fisierul %1 nu este o baza de date a ajutoarelor de incalzire: nu are tabela %2. Nu "
                                  "s-a schimbat nimic in fisier. Verificati ce fisier se afla in folderul bazei de date.")
                .arg(nativ, t.nume);
    if (const QStringList lipsuri = Lipsuri(db); !lipsuri.isEmpty())
        return mesajIncomplet(nativ, lipsuri);
    return std::nullopt;
}

// The statements window's words of another file at the path: the statement
// it shows is the former file's, and the window is opened again on the new one.
QString textAltFereastra(const QString& fisier, bool faraIdentitate)
{
    const QString nativ = QDir::toNativeSeparators(fisier);
    const QString cum = faraIdentitate
        ? QStringLiteral("Baza de date a ajutoarelor de incalzire %1 nu mai are semnul de recunoastere al "
                         "fisierului cu care s-a deschis fereastra")
        : QStringLiteral("Baza de date a ajutoarelor de incalzire %1 are alt semn de recunoastere decat fisierul "
                         "cu care s-a deschis fereastra: este alt fisier, sau acelasi fisier caruia i s-a dat alt "
                         "semn");
    return cum.arg(nativ)
        + QStringLiteral(". Programul nu scrie nimic in el: nu s-a salvat nimic, iar situatia afisata este cea a "
                         "fisierului de dinainte. Daca este fisierul cu care lucrati, inchideti fereastra si "
                         "deschideti-o din nou. Numai daca nu este, puneti-l la loc pe cel cu care lucrati.");
}

} // namespace

void UrmaresteFisierul(Database& db, const IdentitateFisier& id,
                       std::function<QString(const QString& fisier, bool faraIdentitate)> textAlt)
{
    VerificareFisier v;
    v.fisierNou = [](Database& d) {
        if (const std::optional<QString> lipsa = lipsaTabele(d, QDir::toNativeSeparators(d.file())))
            throw DbError(DbError::Kind::Replaced, *lipsa);
    };
    v.identitate = id;
    v.numesteFisierul = false;
    if (textAlt)
        v.textAlt = std::move(textAlt);
    else
        v.textAlt = textAltFereastra;
    SeteazaVerificareFisier(db, std::move(v));
}

QString FisierNecitit(const Database& inc, const DbError& e)
{
    // The file whose failure it is: a damage marks the file met damaged, a
    // wait given up names its file.
    const QString registru = BD().isOpen() ? BD().file() : QString();
    const bool dinRegistru = !registru.isEmpty() && registru != inc.file()
                             && ((e.kind() == DbError::Kind::Damaged && BD().damaged() && !inc.damaged())
                                 || e.description().contains(QDir::toNativeSeparators(registru)));
    return dinRegistru ? QStringLiteral("baza de date %1").arg(QDir::toNativeSeparators(registru))
                       : QStringLiteral("baza de date a ajutoarelor de incalzire %1")
                             .arg(QDir::toNativeSeparators(inc.file()));
}

QString MesajNecitit(const Database& inc, const DbError& e, const QString& urmare)
{
    return QStringLiteral("Datele situatiei nu pot fi citite din %1, de aceea %2. ").arg(FisierNecitit(inc, e), urmare)
           + cauza(e);
}

QString MesajEroare(const QString& fisier, const DbError& e)
{
    if (e.kind() == DbError::Kind::Damaged)
        return subiect(fisier) + QStringLiteral(": ") + cauza(e);
    // A description that names the file already (a wait given up) is not
    // preceded by its name again.
    if (e.description().contains(QDir::toNativeSeparators(fisier)))
        return e.description();
    return subiect(fisier) + QStringLiteral(": ") + e.description();
}

QString MesajDoarCitire(const FisierIncalzire& f, const QString& actiune)
{
    return QStringLiteral("Nu se poate face %1: %2").arg(actiune, f.motivDoarCitire);
}

namespace {

// The refusal of `actiune` on a file that, or whose folder, can only be
// read (`motiv`, MotivNescriere's words naming it).
QString mesajNescriere(const QString& actiune, const QString& motiv)
{
    return QStringLiteral("Nu se poate face %1: baza de date a ajutoarelor de incalzire nu poate fi scrisa, pentru ca "
                          "%2. Nu s-a schimbat nimic in fisier. Cereti persoanei care se ocupa de calculatoare sa faca "
                          "din nou posibila scrierea, apoi incercati din nou.")
        .arg(actiune, motiv);
}

} // namespace

bool ScriereRefuzata(const Database& inc, const QString& actiune)
{
    return kestrova::ScriereRefuzata(inc, [&](const MotivRefuz& m) {
        return m.deteriorat ? MesajEroare(inc.file(), EroareDeteriorata()) : mesajNescriere(actiune, m.nescriere);
    });
}

std::optional<FisierIncalzire> DeschideFisier(Database& db, const QString& folder)
{
    // Another PC's lock on the file is waited for in sight from the first
    // read on, with "Renunt", as the register's are.
    AsteptareInVedere(db);
    const QString cale = CaleFisier(folder);
    const QString nativ = QDir::toNativeSeparators(cale);
    // What was known of a file opened before on `db` is not this one's.
    SeteazaVerificareFisier(db, {});
    switch (FileIniHelper().FileStatus(cale)) {
    case FileIniHelper::StatusMissing:
        // Never made in its place: another folder may hold the real one.
        ui().message(QStringLiteral("Nu exista baza de date a ajutoarelor de incalzire \"") + NumeFisier()
                         + QStringLiteral("\" in folderul ") + QDir::toNativeSeparators(folder) + u'.',
                     MsgIcon::Warning);
        return std::nullopt;
    case FileIniHelper::StatusUnreachable:
        ui().message(subiect(cale)
                         + QStringLiteral(" nu poate fi gasita: reteaua nu functioneaza sau locatia catre baza de date "
                                          "nu e corecta. Verificati!"),
                     MsgIcon::Critical);
        return std::nullopt;
    case FileIniHelper::StatusOther:
        ui().message(subiect(cale)
                         + (QFileInfo(cale).isDir() ? QStringLiteral(" este un dosar, nu un fisier. Verificati!")
                                                    : QStringLiteral(" nu poate fi citita (verificati drepturile de "
                                                                     "acces).")),
                     MsgIcon::Critical);
        return std::nullopt;
    default:
        break;
    }

    // An empty file is made a heating database only when the clerk says so,
    // and asked about only when it could be made one: a file or folder that
    // cannot be written is told without a question.
    bool nou = false;
    const bool gol = QFileInfo(cale).size() == 0;
    try {
        // Opening writes nothing; the file is checked before anything is.
        db.open(cale);
        QString fara; // how the file is empty, for the question
        if (gol) {
            fara = QStringLiteral("este gol (0 octeti)");
        } else {
            // Found damaged here or on another PC, and not replaced since.
            if (db.damaged())
                throw EroareDeteriorata();
            // A damaged page is found before anything is written to the file.
            if (!databaseProblems(db, 1).isEmpty()) {
                db.markDamaged();
                throw EroareDeteriorata();
            }
            const QStringList tabele = db.tables();
            if (tabele.isEmpty()) {
                fara = QStringLiteral("nu are nici o tabela");
            } else if (const std::optional<QString> lipsa = lipsaTabele(db, nativ)) {
                db.close();
                ui().message(*lipsa, MsgIcon::Critical);
                return std::nullopt;
            }
        }
        const std::optional<QString> motiv = VerificaScriere(db);
        if (!fara.isEmpty()) {
            if (motiv) {
                db.close();
                ui().message(QStringLiteral("Fisierul %1, al bazei de date a ajutoarelor de incalzire, %2: nu are nici "
                                            "o sesiune si nici o cerere. Baza de date noua a ajutoarelor de incalzire "
                                            "nu poate fi facuta in el: %3 Nu s-a schimbat nimic in fisier.")
                                 .arg(nativ, fara, *motiv),
                             MsgIcon::Critical);
                return std::nullopt;
            }
            if (!facemBazaNoua(cale, fara)) {
                db.close();
                return std::nullopt;
            }
            nou = true;
        } else if (motiv) {
            // Read only: nothing, not even a journal, is written beside it.
            db.open(cale, Database::OpenMode::ReadOnly);
            UrmaresteFisierul(db, CitesteIdentitate(db));
            return FisierIncalzire{true, *motiv};
        }
        if (nou)
            CreeazaSchema(db);
        else
            CompleteazaSchema(db);
        // A file of an earlier program is given its identity now.
        UrmaresteFisierul(db, DaIdentitate(db, TipFisier::Incalzire));
        return FisierIncalzire{};
    } catch (const DbError& e) {
        db.close();
        ui().message(MesajEroare(cale, e), MsgIcon::Critical);
        return std::nullopt;
    }
}

} // namespace kestrova::incalzire
