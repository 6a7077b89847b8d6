// The one way every file is written: whole or not at all.

#include "platform/ini/fileinihelper.h"
#include "platform/ini/scriereintreaga.h"
#include "support/testsupport.h"
#include "support/textromana.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <sys/stat.h>

using namespace kestrova;

namespace {

QByteArray citeste(const QString& cale)
{
    QFile f(cale);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(lipsa)");
}

QStringList fisiere(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

int mod(const QString& cale)
{
    struct stat st {};
    return ::stat(QFile::encodeName(cale).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

} // namespace

// Whatever the writer does to the temporary file, the final name holds the
// older file until the writer succeeds; nothing else is left in the folder.
TEST(ScriereIntreaga, TheOlderFileStaysUntilTheWriterSucceeds)
{
    const auto scrieJumatate = [](const QString& temporar) {
        QFile f(temporar);
        f.open(QIODevice::WriteOnly);
        f.write("jumatate de fisier");
    };
    const struct {
        const char* nume;
        std::function<RezultatScriere(const QString&)> scrie;
        bool scris;
        bool anulat;
        const char* eroare; // the message's reason
    } cazuri[] = {
        {"written", [&](const QString& t) { scrieJumatate(t); return RezultatScriere::Reusit(); }, true, false, ""},
        {"failed with its reason", [&](const QString& t) { scrieJumatate(t); return RezultatScriere::Esuat("Scriitorul a esuat."); },
         false, false, "Scriitorul a esuat."},
        {"failed without a reason", [&](const QString& t) { scrieJumatate(t); return RezultatScriere::Esuat(); }, false,
         false, "Fisierul nu a putut fi scris complet."},
        {"cancelled", [&](const QString& t) { scrieJumatate(t); return RezultatScriere::Anulat(); }, false, true, ""},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        test::TempFolder dir;
        const QString cale = dir.write("raport.pdf", "vechi");
        const RezultatScriere r = ScrieIntreg(cale, c.scrie);
        EXPECT_EQ(r.ok, c.scris);
        EXPECT_EQ(r.anulat, c.anulat);
        EXPECT_EQ(r.eroare, QString::fromUtf8(c.eroare));
        EXPECT_EQ(citeste(cale), c.scris ? QByteArray("jumatate de fisier") : QByteArray("vechi"));
        EXPECT_EQ(fisiere(dir.path()), QStringList{"raport.pdf"});
    }
    // A writer that throws leaves no temporary file either.
    test::TempFolder dir;
    const QString cale = dir.write("raport.pdf", "vechi");
    EXPECT_THROW(ScrieIntreg(cale, [&](const QString& t) -> RezultatScriere {
                     scrieJumatate(t);
                     throw std::runtime_error("oprit");
                 }),
                 std::runtime_error);
    EXPECT_EQ(citeste(cale), QByteArray("vechi"));
    EXPECT_EQ(fisiere(dir.path()), QStringList{"raport.pdf"});
}

// Where the file cannot be written at all the reason is Romanian and names
// the folder; the message names the file.
TEST(ScriereIntreaga, AFolderThatIsNotThereOrAFolderNamedIsRefused)
{
    test::TempFolder dir;
    const QString lipsa = dir.file("lipsa/raport.xlsx");
    const RezultatScriere r = ScrieOcteti(lipsa, "abc");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.eroare, QStringLiteral("Folderul %1 nu exista.").arg(QDir::toNativeSeparators(dir.file("lipsa"))));
    EXPECT_EQ(MesajNescris(lipsa, r), QStringLiteral("Fisierul %1 nu a putut fi scris:\n%2\nNu a ramas niciun fisier cu "
                                                     "acest nume. Alegeti alt folder sau incercati din nou.")
                                          .arg(QDir::toNativeSeparators(lipsa), r.eroare));
    ASSERT_TRUE(QDir().mkpath(dir.file("folder")));
    EXPECT_FALSE(ScrieOcteti(dir.file("folder"), "abc").ok);
    EXPECT_TRUE(QFileInfo(dir.file("folder")).isDir());
}

// A failed write is told in Romanian: the reason, the older file that
// stayed as it was (or that none is left under the name) and what to do; a
// system error of no known cause names no number and no English, which go
// to the log.
TEST(ScriereIntreaga, AFailureIsToldInRomanianWithTheOlderFileAndWhatToDo)
{
    test::TempFolder dir;
    const QString vechi = dir.write("vechi.xlsx", "vechi");
    const QString nou = dir.file("nou.xlsx");
    const QString folder = QDir::toNativeSeparators(dir.path());
    const test::JurnalPrins jurnal;
    const QString necunoscuta = CauzaSistem(ETXTBSY, dir.path());
    EXPECT_EQ(necunoscuta, QStringLiteral("Discul folderului %1 nu a primit datele.").arg(folder));
    ASSERT_EQ(jurnal.linii().size(), 1);
    EXPECT_TRUE(jurnal.linii()[0].contains(QString::number(ETXTBSY))) << jurnal.linii()[0].toStdString();
    EXPECT_TRUE(jurnal.linii()[0].contains(QString::fromLocal8Bit(std::strerror(ETXTBSY))));

    const struct {
        const char* nume;
        QString tinta, motiv, mesaj;
    } cazuri[] = {
        {"a full disk, an older file", vechi, "Discul este plin.",
         "Fisierul " + QDir::toNativeSeparators(vechi) + " nu a putut fi scris:\nDiscul este plin.\nFisierul mai "
         "vechi cu acest nume a ramas cum era. Faceti loc pe disc sau alegeti alt folder, apoi incercati din nou."},
        {"a read-only disk, no older file", nou, CauzaSistem(EROFS, dir.path()),
         "Fisierul " + QDir::toNativeSeparators(nou) + " nu a putut fi scris:\nFolderul " + folder
             + " se afla pe un disc care poate fi doar citit.\nNu a ramas niciun fisier cu acest nume. Alegeti alt "
               "folder sau incercati din nou."},
        {"no rights, an older file", vechi, CauzaSistem(EACCES, dir.path()),
         "Fisierul " + QDir::toNativeSeparators(vechi) + " nu a putut fi scris:\nNu aveti dreptul de a scrie in "
         "folderul " + folder + ".\nFisierul mai vechi cu acest nume a ramas cum era. Alegeti alt folder sau "
         "incercati din nou."},
        {"an unknown system error", nou, necunoscuta,
         "Fisierul " + QDir::toNativeSeparators(nou) + " nu a putut fi scris:\n" + necunoscuta
             + "\nNu a ramas niciun fisier cu acest nume. Alegeti alt folder sau incercati din nou."},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        const QString mesaj = MesajNescris(c.tinta, RezultatScriere::Esuat(c.motiv));
        EXPECT_EQ(mesaj, c.mesaj);
        EXPECT_EQ(test::MotivNeromanesc(mesaj), QString());
    }
}

// The written file is read as any new file of the user; a file written over
// keeps the permissions it had; a private one is its user's alone; a copy
// is read (and run) as its source.
TEST(ScriereIntreaga, PermissionsOfTheWrittenFile)
{
    test::TempFolder dir;
    const mode_t masca = ::umask(022);
    EXPECT_TRUE(ScrieOcteti(dir.file("nou.txt"), "x").ok);
    EXPECT_EQ(mod(dir.file("nou.txt")), 0644);

    const QString vechi = dir.write("vechi.ini", "a");
    ASSERT_EQ(::chmod(QFile::encodeName(vechi).constData(), 0640), 0);
    EXPECT_TRUE(ScrieOcteti(vechi, "b").ok);
    EXPECT_EQ(mod(vechi), 0640);

    EXPECT_TRUE(ScrieOcteti(dir.file("privat.mdb"), "x", AccesFisier::Privat).ok);
    EXPECT_EQ(mod(dir.file("privat.mdb")), 0600);

    const QString program = dir.write("program", QByteArray(200000, 'p'));
    ASSERT_EQ(::chmod(QFile::encodeName(program).constData(), 0755), 0);
    EXPECT_TRUE(CopiazaFisier(program, dir.file("program.vechi")).ok);
    EXPECT_EQ(mod(dir.file("program.vechi")), 0755);
    EXPECT_EQ(citeste(dir.file("program.vechi")), QByteArray(200000, 'p'));
    EXPECT_FALSE(CopiazaFisier(dir.file("nu-exista"), dir.file("copie")).ok);
    EXPECT_FALSE(QFileInfo::exists(dir.file("copie")));
    ::umask(masca);
}

// A file marked to be only read, in a folder that may be written (the
// settings file set so by its administrator): not replaced, and told as the
// file's own protection, not as the folder's rights; the settings writer
// says the same, and the file keeps its text.
TEST(ScriereIntreaga, AFileMarkedReadOnlyIsNotReplacedAndSaysSo)
{
    test::TempFolder dir;
    const QString setari = dir.write("setari105.ini", "[Generale]\r\nCaleBD=x\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(setari).constData(), 0444), 0);
    const RezultatScriere r = ScrieOcteti(setari, "[Generale]\r\nCaleBD=y\r\n");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.eroare, CauzaFisierDoarCitire(setari));
    EXPECT_EQ(citeste(setari), QByteArray("[Generale]\r\nCaleBD=x\r\n"));
    const QString mesaj = MesajNescris(setari, r);
    EXPECT_EQ(mesaj, "Fisierul " + QDir::toNativeSeparators(setari) + " nu a putut fi scris:\nFisierul "
                         + QDir::toNativeSeparators(setari)
                         + " poate fi doar citit (este protejat la scriere).\nFisierul mai vechi cu acest nume a ramas "
                           "cum era. Scoateti protectia la scriere a fisierului (din proprietatile lui) sau chemati "
                           "persoana care se ocupa de calculatoare, apoi incercati din nou.");
    EXPECT_FALSE(mesaj.contains("folder"));
    EXPECT_EQ(test::MotivNeromanesc(mesaj), QString());

    QString motiv;
    EXPECT_EQ(FileIniHelper().WriteIni(setari, QStringLiteral("Generale"), QStringLiteral("CaleBD"), QStringLiteral("y"),
                                       &motiv),
              0);
    EXPECT_EQ(motiv, CauzaFisierDoarCitire(setari));
    EXPECT_EQ(citeste(setari), QByteArray("[Generale]\r\nCaleBD=x\r\n"));

    // Writable again: written as ever.
    ASSERT_EQ(::chmod(QFile::encodeName(setari).constData(), 0644), 0);
    EXPECT_TRUE(ScrieOcteti(setari, "z").ok);
    EXPECT_EQ(citeste(setari), QByteArray("z"));
}
