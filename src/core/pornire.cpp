#include "core/pornire.h"
#include "platform/db/eroarebd.h"

#include "core/asteptare.h"
#include "core/frmgeneral.h"
#include "core/frmlogin.h"
#include "core/globals.h"
#include "core/bd/createbd.h"
#include "core/registruinlocuit.h"
#include "core/setari.h"
#include "platform/db/database.h"
#include "platform/db/fisiere.h"
#include "platform/db/identitate.h"
#include "platform/ini/fileinihelper.h"
#include "platform/ui/ui.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <memory>

namespace kestrova {

namespace {
std::unique_ptr<QLockFile>& blocare()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

QString utilizator()
{
    QString nume = qEnvironmentVariable("USER");
    if (nume.isEmpty())
        nume = qEnvironmentVariable("USERNAME");
    if (nume.isEmpty())
        nume = QStringLiteral("utilizator");
    return nume;
}
} // namespace

namespace {

// SQLite found a file that is not a database at all (not a damaged one).
bool nuEsteBaza(const DbError& e)
{
    return e.kind() == DbError::Kind::Damaged && (e.number() & 0xFF) == 26;
}

const QString CopieBD = QStringLiteral("Chemati persoana care se ocupa de calculatoare: baza de date se reface din "
                                       "ultima ei copie.");
const QString AltFisier = QStringLiteral("Verificati ce fisier se afla in folderul bazei de date sau chemati persoana "
                                         "care se ocupa de calculatoare.");

// What the file lacks, as a clause the message goes on from: as the check
// of the tables names it ("fisierul nu are tabela X a programului"), or as a
// statement met it ("nu are tabela X, pe care o cere programul: ..."), the
// data layer's advice, its closing full stop and its "Baza de date" left
// out: the message names the file and gives its own advice.
QString LipsaSchema(const DbError& e)
{
    QString cauza = CauzaEroare(e);
    const QString subiect = QStringLiteral("Baza de date ");
    if (cauza.startsWith(subiect))
        cauza = cauza.mid(subiect.size());
    while (cauza.endsWith(u'.'))
        cauza.chop(1);
    return cauza;
}

// The database at `cale` could not be opened: nothing was written to it.
QString MesajDeschidere(const QString& cale, const DbError& e)
{
    const QString fisier = QDir::toNativeSeparators(cale);
    if (nuEsteBaza(e))
        return QStringLiteral("Fisierul %1 nu este o baza de date a programului. Nu s-a schimbat nimic in fisier. ")
                   .arg(fisier)
               + AltFisier;
    if (e.kind() == DbError::Kind::Damaged)
        return QStringLiteral("Baza de date %1 este deteriorata. Nu s-a schimbat nimic in fisier. ").arg(fisier) + CopieBD;
    return QStringLiteral("Baza de date ") + fisier + u' ' + CauzaEroareBD(e);
}

} // namespace

// Why the database could not be used or brought up to date, for the clerk:
// the cause, then what to do.
QString CauzaEroareBD(const DbError& e)
{
    switch (e.kind()) {
    case DbError::Kind::Busy:
        return QStringLiteral("este blocata de alt calculator sau program. Incercati din nou peste cateva minute.");
    case DbError::Kind::Unreachable:
    case DbError::Kind::Missing:
        return QStringLiteral("nu poate fi citita (verificati reteaua si drepturile de acces).");
    case DbError::Kind::Full:
        return QStringLiteral("nu poate fi scrisa: ") + CauzaEroare(e) + QStringLiteral(" Faceti loc pe disc si porniti din nou programul.");
    case DbError::Kind::Damaged:
        return (nuEsteBaza(e) ? QStringLiteral("nu este o baza de date a programului") : QStringLiteral("este deteriorata"))
               + QStringLiteral(", asa ca programul nu mai scrie nimic in ea si nu porneste. ") + CopieBD;
    case DbError::Kind::Schema:
        return LipsaSchema(e)
               + QStringLiteral(". Nu s-a schimbat nimic in fisier: programul nu completeaza o baza de date careia ii "
                                "lipsesc date. Puneti in locul ei ultima copie buna a bazei de date sau chemati "
                                "persoana care se ocupa de calculatoare.");
    default: {
        QString cauza = CauzaEroare(e);
        if (!cauza.endsWith(u'.'))
            cauza += u'.';
        return cauza + QStringLiteral(" Programul nu porneste. Chemati persoana care se ocupa de calculatoare.");
    }
    }
}

QString CaleBlocareImplicita(const QString& caleProgram, const QString& dosarTemporar)
{
    // One lock per user and program folder: another program folder (another
    // register) on the same PC runs beside this one. The folder is named by
    // its canonical path, so every spelling of it gives the same lock.
    const QFileInfo program(caleProgram);
    QString cale = program.canonicalFilePath();
    if (cale.isEmpty())
        cale = QDir::cleanPath(program.absoluteFilePath());
    const QByteArray amprenta =
        QCryptographicHash::hash(cale.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    const QString dosar = dosarTemporar.isEmpty() ? QDir::tempPath() : dosarTemporar;
    return QDir(dosar).filePath(
        QStringLiteral("Kestrova105-%1-%2.lock").arg(utilizator(), QString::fromLatin1(amprenta)));
}

QString FolderBlocareProprie()
{
    return QDir(QDir::tempPath()).filePath(QStringLiteral("Kestrova105-XXXXXX"));
}

void ElibereazaInstanta()
{
    blocare().reset();
}

RezultatPornire Main(const OptiuniPornire& optiuni)
{
    // 1. One copy per user and program folder: a second copy says so and
    // ends. A restart of the self-update waits for the copy that started it
    // to end.
    auto lock = std::make_unique<QLockFile>(optiuni.caleBlocare);
    lock->setStaleLockTime(0);
    if (!lock->tryLock(optiuni.asteptareBlocareMs)) {
        if (lock->error() != QLockFile::LockFailedError)
            ui().message(QStringLiteral("Programul nu poate porni: fisierul de blocare ")
                         + QDir::toNativeSeparators(optiuni.caleBlocare) + QStringLiteral(" nu poate fi creat."));
        else if (optiuni.asteptareBlocareMs > 0)
            ui().message(QStringLiteral("Actualizarea nu a putut continua: copia anterioara a programului nu s-a "
                                        "inchis in %1 secunde. Porniti din nou programul.")
                             .arg(optiuni.asteptareBlocareMs / 1000));
        else
            ui().message(QStringLiteral("Programul este deja pornit."), MsgIcon::Information);
        return RezultatPornire::Iesire;
    }
    blocare() = std::move(lock);

    // 2.-5. The settings file and the database folder.
    CaleAplicatie = optiuni.caleProgram;
    FileIniHelper ini;
    const QString setari = CaleSetari();
    // A first start: no settings file yet (the run script then makes a new,
    // empty database beside the program).
    const bool primaPornire = !QFileInfo::exists(setari);
    // A settings file that is there but cannot be read (a folder in its
    // place, no right to read it) is told as itself, not as a database
    // missing from a folder it never named.
    if (!primaPornire && ini.FileStatus(setari) != FileIniHelper::StatusOk) {
        ui().message(QStringLiteral("Fisierul de setari %1 ").arg(QDir::toNativeSeparators(setari))
                     + (QFileInfo(setari).isDir()
                            ? QStringLiteral("nu poate fi citit: in locul lui se afla un dosar cu acelasi nume. ")
                            : QStringLiteral("nu poate fi citit (nu aveti dreptul de a-l citi). "))
                     + QStringLiteral("Programul nu a schimbat nimic si nu porneste. Chemati persoana care se ocupa de "
                                      "calculatoare."));
        return RezultatPornire::Iesire;
    }
    // A file that holds no section at all is not a settings file: told as
    // itself and left as it is (never completed with a CaleBD of its own).
    if (!primaPornire) {
        static const QRegularExpression sectiune(QStringLiteral(R"(^\s*\[[^\]\r\n]+\]\s*$)"),
                                                 QRegularExpression::MultilineOption);
        if (const QString text = ini.ReadTextFile(setari); !text.trimmed().isEmpty() && !sectiune.match(text).hasMatch()) {
            ui().message(QStringLiteral("Fisierul de setari %1 nu are forma unui fisier de setari al programului (nu are "
                                        "nicio sectiune, ca [Generale] cu calea bazei de date, CaleBD). Programul nu l-a "
                                        "schimbat si nu porneste. Chemati persoana care se ocupa de calculatoare.")
                             .arg(QDir::toNativeSeparators(setari)));
            return RezultatPornire::Iesire;
        }
    }
    const IniValues valori = ini.ReadAll(setari);
    setariInMemorie().OpresteActualizareAutomata = static_cast<std::uint8_t>(
        NumarInLimite(valori.value(QStringLiteral("Generale"), QStringLiteral("OpresteActualizareAutomata")), 0, 255)
            .value_or(0));
    NumeBD = QStringLiteral("Kestrova105.mdb");
    setariInMemorie().CaleBD = valori.value(QStringLiteral("Generale"), QStringLiteral("CaleBD"));
    if (kestrova::setari().CaleBD.isEmpty()) {
        setariInMemorie().CaleBD = QDir::toNativeSeparators(CaleAplicatie);
        ini.WriteIni(setari, QStringLiteral("Generale"), QStringLiteral("CaleBD"), kestrova::setari().CaleBD);
    }

    // 6. The database file.
    switch (ini.FileStatus(CaleFisierBD())) {
    case FileIniHelper::StatusMissing: {
        const bool alta = ui().ask(QStringLiteral("Baza de date ") + NumeBD + QStringLiteral(" nu a fost gasita in locatia ")
                                       + kestrova::setari().CaleBD + QStringLiteral("\r\nDoriti sa selectati o noua locatie?"),
                                   MsgButtons::YesNo, MsgIcon::Question,
                                   QStringLiteral("Baza de date negasita"))
                          == Answer::Yes;
        if (alta) {
            frmGeneral fereastra;
            fereastra.Tip = 2;
            ui().execDialog(fereastra);
        }
        // A first start that found no database and chose no other folder
        // leaves no settings file behind, so the next start through the run
        // script is still a first start and gets its new database.
        if (primaPornire
            && ini.ReadIni(setari, QStringLiteral("Generale"), QStringLiteral("CaleBD")) == kestrova::setari().CaleBD)
            QFile::remove(setari);
        return RezultatPornire::Iesire;
    }
    case FileIniHelper::StatusOther:
        // The file is there but cannot be used: the clerk is told which and why.
        ui().message(QStringLiteral("Baza de date ") + QDir::toNativeSeparators(CaleFisierBD())
                     + (QFileInfo(CaleFisierBD()).isDir()
                            ? QStringLiteral(" este un dosar, nu un fisier. Verificati!")
                            : QStringLiteral(" nu poate fi citita (verificati drepturile de acces).")));
        return RezultatPornire::Iesire;
    case FileIniHelper::StatusUnreachable:
        ui().message(
            QStringLiteral("Reteaua nu functioneaza sau locatia catre baza de date nu e corecta. Verificati!"));
        return RezultatPornire::Iesire;
    default:
        break;
    }

    // 7. Open it shared; 8. settings; 9. schema. Whatever an earlier start
    // knew of its register is not this start's.
    SeteazaVerificareFisier(BD(), {});
    try {
        BD().open(CaleFisierBD());
    } catch (const DbError& e) {
        ui().message(MesajDeschidere(CaleFisierBD(), e));
        return RezultatPornire::Iesire;
    }
    // A file without the program's tables is another program's: told before
    // anything is written to it.
    try {
        VerificaTabeleProgram();
    } catch (const DbError& e) {
        // Without the applications' or the families' table it is another
        // program's file (as the check names it); a register that lacks a
        // later table or column is told as such.
        bool straina = false;
        if (e.kind() == DbError::Kind::Schema) {
            try {
                straina = !BD().tableExists(QStringLiteral("Cereri")) || !BD().tableExists(QStringLiteral("Familii"));
            } catch (const DbError&) {
            }
        }
        BD().close();
        if (straina)
            ui().message(QStringLiteral("Fisierul %1 nu este o baza de date a programului: %2. Nu s-a schimbat nimic "
                                        "in fisier. ")
                             .arg(QDir::toNativeSeparators(CaleFisierBD()), LipsaSchema(e))
                         + AltFisier);
        else if (e.kind() == DbError::Kind::Schema)
            ui().message(QStringLiteral("Baza de date ") + QDir::toNativeSeparators(CaleFisierBD())
                         + QStringLiteral(" este incompleta: ") + CauzaEroareBD(e));
        else
            ui().message(MesajDeschidere(CaleFisierBD(), e));
        return RezultatPornire::Iesire;
    }
    // Copies of the database that a stopped program left half-made.
    removeBackupLeftovers(CaleFisierBD());
    CitesteSetari(ini);
    // Found damaged (here or on another PC) and not replaced since: told
    // before anything is written to it.
    if (BD().damaged()) {
        ui().message(MesajDeschidere(CaleFisierBD(), EroareDeteriorata()));
        BD().close();
        return RezultatPornire::Iesire;
    }
    IdentitateFisier identitate;
    try {
        if (const std::optional<QString> motiv = VerificaScriere()) {
            ui().message(QStringLiteral("Baza de date ") + QDir::toNativeSeparators(CaleFisierBD())
                         + QStringLiteral(" nu poate fi folosita: ") + *motiv);
            BD().close();
            return RezultatPornire::Iesire;
        }
        // A register of an earlier program is given its identity now, as
        // one made by this program has it from its making.
        identitate = DaIdentitate(BD(), TipFisier::Registru);
        // The tables were checked above, on this file: once per start.
        ActualizareBD(BD(), VerificareSchema::Facuta);
    } catch (const DbError& e) {
        ui().message(QStringLiteral("Baza de date ") + QDir::toNativeSeparators(CaleFisierBD())
                     + QStringLiteral(" nu a putut fi adusa la zi: ") + CauzaEroareBD(e));
        BD().close();
        return RezultatPornire::Iesire;
    }

    // From here on what the clerk starts waits in sight for another PC's write,
    // and a file put in the register's place is opened only once it passes
    // these checks.
    AsteptareInVedere(BD());
    UrmaresteInlocuirea(BD(), identitate);

    // 10. Self-update: it may end this copy to restart into the new program.
    if (kestrova::setari().OpresteActualizareAutomata == 0 && optiuni.pornireActualizare && !optiuni.pornireActualizare()) {
        BD().close();
        return RezultatPornire::Iesire;
    }

    // 11. Login.
    if (!kestrova::setari().Parola.isEmpty()) {
        frmLogin login;
        ui().execDialog(login);
        if (!login.OK) {
            BD().close();
            return RezultatPornire::Iesire;
        }
    }

    // 12.-14.
    InitLuni();
    setariInMemorie().FormatAnexaNou = true;
    if (optiuni.arataFereastraPrincipala)
        optiuni.arataFereastraPrincipala();
    return RezultatPornire::Ruleaza;
}

} // namespace kestrova
