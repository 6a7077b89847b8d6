#include "core/bd/bazanoua.h"

#include "core/bd/catalog.h"
#include "core/bd/createbd.h"
#include "core/bd/liste.h"
#include "core/globals.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>

namespace kestrova {

namespace {

struct Valoare {
    int dataId;
    const char* continut;
    int ordine;
};

struct ListaInstalata {
    const char* denumire;
    int tip;
    std::initializer_list<Valoare> valori;
};

// The texts of the codes the system relies on; the values that later
// versions added come from the seed of the upgrade.
const ListaInstalata Liste[] = {
    {"STATUT", 1, {{1, "IN PLATA", 1}, {2, "ACORDAT", 2}, {3, "SUSPENDAT", 3}, {4, "INCETAT", 4},
                   {5, "RESPINS", 5}, {6, "REPUS IN PLATA", 6}}},
    {"RUDENIE", 2, {{1, "SOLICITANT", 1}, {2, "PARTENER", 2}, {4, "ALTA RUDA ADULTA", 3},
                    {5, "ALTA PERSOANA ADULTA", 4}, {3, "COPIL NATURAL", 6}}},
    // The occupation codes the printed lists rely on (1-5, 8-10); 6, 7 and 11
    // keep the remaining texts of the earlier list.
    {"OCUPATIE", 3, {{1, "SALARIAT", 1}, {2, "LUCRATOR INDEPENDENT", 2}, {3, "SOMER", 3},
                     {4, "LUCRATOR OCAZIONAL", 4}, {5, "PENSIONAR", 5}, {6, "CASNIC(A)", 6},
                     {7, "IN CONCEDIU PENTRU CRESTEREA COPILULUI", 7}, {8, "ELEV", 8}, {9, "STUDENT", 9},
                     {10, "LUCRATOR AGRICOL", 10}, {11, "FARA OCUPATIE", 11}}},
    {"TIPLOCUINTAANCHETA", 4, {{1, "CASA CU CURTE", 1}, {2, "CASA FARA CURTE", 2}, {3, "APARTAMENT LA BLOC", 3},
                               {4, "LOCUINTA SOCIALA", 4}, {5, "LOCUINTA DE SERVICIU", 5},
                               {6, "LOCUINTA DE NECESITATE", 6}, {7, "INSTITUTIONALIZAT/NU ARE LOCUINTA", 7}}},
    {"REGIMJURIDIC", 5, {{1, "PROPRIETATE PERSONALA", 1}, {2, "PROPRIETATE COMUNA", 2}, {3, "INCHIRIATA DE LA STAT", 3},
                         {4, "INCHIRIATA DE LA PERSOANE FIZICE", 4}, {5, "IN COMODAT", 5}, {6, "ALTA SITUATIE", 6}}},
    {"INCALZIRE", 6, {{1, "LEMNE, CARBUNI, COMBUSTIBILI PETROLIERI", 1}, {2, "GAZE NATURALE", 2},
                      {3, "ENERGIE TERMICA IN SISTEM CENTRALIZAT", 3}}},
    {"TIPLOCUIRE", 7, {{1, "NU LOCUIESTE CU ALTE PERSOANE", 1}, {2, "CU ALTE PERSOANE", 2}, {3, "CU ALTE FAMILII", 3}}},
    {"TIPDETINERE", 8, {{1, "IN PROPRIETATE", 1}, {2, "IN FOLOSINTA", 2}}},
    {"RESEDINTA", 11, {{1, "NU", 1}, {2, "DA", 2}}},
    {"MODPLATA", 12, {{1, "MANDAT POSTAL", 1}, {2, "CONT BANCAR", 2}}},
    {"ACTIUNE", 20, {{1, "ACORDARE", 1}, {2, "MODIFICARE", 2}, {3, "SUSPENDARE", 3}, {4, "RESPINGERE", 4},
                     {5, "INCETARE", 5}, {6, "REPUNERE IN PLATA", 6}}},
    {"STARECIVILA", 21, {{1, "NECASATORIT(A)", 1}, {2, "CASATORIT(A)", 2}, {3, "DIVORTAT(A)", 3}, {4, "VADUV(A)", 4},
                         {5, "DESPARTIT(A) IN FAPT", 5}, {6, "UNIUNE CONSENSUALA", 6}}},
    {"SITSCOLARA", 22, {{1, "FARA STUDII", 1}, {2, "STUDII GENERALE", 2}, {3, "STUDII MEDII", 3}}},
    {"DRASSOCIALA", 24, {{1, "NU", 1}, {2, "DA, IN ROMANIA", 2}, {3, "DA, IN ALTE STATE", 3}}},
    {"CETATENIE", 25, {{1, "ROMANA", 1}, {2, "A UNUI STAT MEMBRU UE/SEE", 2}, {3, "A UNUI STAT DIN AFARA UE/SEE", 3}}},
    {"LOCUIESTE", 26, {{1, "NUMAI CU MEMBRII FAMILIEI", 1}, {2, "IMPREUNA CU ALTA PERSOANA SINGURA SAU FAMILIE", 2}}},
    {"REPREZENTANT", 27, {{1, "IN CALITATE DE REPREZENTANT AL FAMILIEI", 1},
                          {2, "IN NUMELE PERSOANEI INDREPTATITE", 2}}},
    {"TIPACTIDENTITATE", 28, {{1, "CARTE DE IDENTITATE", 1}, {2, "BULETIN DE IDENTITATE", 2},
                              {3, "CARTE DE IDENTITATE PROVIZORIE", 3}, {4, "CERTIFICAT DE NASTERE", 4},
                              {5, "PASAPORT", 5}, {6, "PERMIS DE SEDERE", 6}}},
};

// The occupations as the earlier installer wrote them.
const Valoare OcupatiiVechi[] = {
    {1, "SALARIAT", 1}, {2, "PENSIONAR", 2}, {3, "SOMER INDEMNIZAT", 3}, {4, "SOMER NEINDEMNIZAT", 4},
    {5, "LUCRATOR AGRICOL", 5}, {6, "LUCRATOR PE CONT PROPRIU", 6}, {7, "CASNIC(A)", 7}, {8, "ELEV/STUDENT", 8},
    {9, "IN CONCEDIU PENTRU CRESTEREA COPILULUI", 9}, {10, "FARA OCUPATIE", 10},
};

// Short names of the identity documents, with the codes of list 28.
const Valoare TipuriActe[] = {
    {1, "CI", 0}, {2, "BI", 0}, {3, "CIP", 0}, {4, "CN", 0}, {5, "PAS", 0}, {6, "PS", 0},
};

bool areListe(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    for (ListaFisier l : {ListaFisier::Venituri, ListaFisier::Bife, ListaFisier::Acte})
        if (CaleFisierLista(folder, l).isEmpty())
            return false;
    return true;
}

// Tests that stop kestrova-initdb half-way: with KESTROVA_PAUZA_INITDB set to
// a file name, the build writes that file once the tables exist and waits
// there (at most five minutes) to be stopped.
void PauzaDeTest()
{
    const QString semnal = qEnvironmentVariable("KESTROVA_PAUZA_INITDB");
    if (semnal.isEmpty())
        return;
    QFile f(semnal);
    if (f.open(QIODevice::WriteOnly))
        f.close();
    QThread::sleep(300);
}

} // namespace

void DateInstalate(Database& db)
{
    Tranzactie tr(db);
    for (const ListaInstalata& l : Liste)
        for (const Valoare& v : l.valori)
            db.exec(QStringLiteral("INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES (?, ?, ?, ?, ?)"),
                    {l.denumire, l.tip, v.dataId, v.continut, v.ordine});
    for (const Valoare& v : TipuriActe)
        db.exec(QStringLiteral("INSERT INTO TipuriActe (TipActID, DenScurt) VALUES (?, ?)"), {v.dataId, v.continut});
    // The payment months of the year it is installed in: today's month can
    // be the active month from the first start.
    const int an = QDate::currentDate().year();
    for (int luna = 1; luna <= 12; ++luna)
        db.exec(QStringLiteral("INSERT INTO StatePlata (StatPlataID, Luna, An) VALUES (?, ?, ?)"), {luna, luna, an});
    tr.commit();
}

void ActualizeazaOcupatii(Database& db)
{
    const Rows randuri = db.query(QStringLiteral("SELECT DataID, Continut FROM DateGen WHERE Tip = 3 ORDER BY DataID"));
    if (randuri.size() != int(std::size(OcupatiiVechi)))
        return;
    for (int i = 0; i < randuri.size(); ++i)
        if (randuri[i].integer("DataID") != OcupatiiVechi[i].dataId
            || randuri[i].text("Continut").compare(QLatin1String(OcupatiiVechi[i].continut), Qt::CaseSensitive) != 0)
            return;
    // Codes 2 to 11 change meaning: members that already hold one keep the list as it is.
    if (db.first(QStringLiteral("SELECT 1 FROM CereriMembrii WHERE OcupatieID BETWEEN 2 AND 11"))) {
        qWarning("Lista ocupatiilor (DateGen, Tip 3) a ramas cea veche: membri ai cererilor folosesc deja "
                 "codurile 2-11.");
        return;
    }
    const ListaInstalata* ocupatii = nullptr;
    for (const ListaInstalata& l : Liste)
        if (l.tip == 3)
            ocupatii = &l;
    Tranzactie tr(db);
    db.exec(QStringLiteral("DELETE FROM DateGen WHERE Tip = 3"));
    for (const Valoare& v : ocupatii->valori)
        db.exec(QStringLiteral("INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES (?, ?, ?, ?, ?)"),
                {ocupatii->denumire, ocupatii->tip, v.dataId, v.continut, v.ordine});
    tr.commit();
}

QString GasesteFolderListe(const QString& folder)
{
    QStringList candidati{folder, CaleAplicatie};
    if (QCoreApplication::instance()) {
        const QString exe = QCoreApplication::applicationDirPath();
        candidati << exe << QDir(exe).filePath(QStringLiteral("../bin"));
    }
    candidati << qEnvironmentVariable("KESTROVA_DATA_DIR");
    for (const QString& c : candidati)
        if (areListe(c))
            return QDir(c).absolutePath();
    return {};
}

QString CreeazaBazaNoua(const QString& folder, const QString& folderListe)
{
    const QFileInfo dosar(folder);
    const QString numeDosar = QDir::toNativeSeparators(dosar.absoluteFilePath());
    if (dosar.exists() && !dosar.isDir())
        throw DbError(DbError::Kind::Unreachable, QStringLiteral("%1 exista, dar nu este un dosar").arg(numeDosar));
    if (!dosar.isDir())
        throw DbError(DbError::Kind::Unreachable, QStringLiteral("Dosarul %1 nu exista").arg(numeDosar));
    const QString cale = QDir(folder).absoluteFilePath(QStringLiteral("Kestrova105.mdb"));
    if (QFileInfo::exists(cale))
        throw DbError(DbError::Kind::Other, QStringLiteral("Baza de date %1 exista deja").arg(cale));

    const QString liste = folderListe.isEmpty() ? GasesteFolderListe(folder) : folderListe;
    if (!areListe(liste))
        throw DbError(DbError::Kind::Other,
                      QStringLiteral("Fisierele venituri.txt, bife.txt si acte.txt nu au fost gasite%1")
                          .arg(liste.isEmpty() ? QString() : QStringLiteral(" in ") + liste));
    std::vector<std::pair<ListaFisier, std::vector<RandLista>>> continut;
    for (ListaFisier l : {ListaFisier::Venituri, ListaFisier::Bife, ListaFisier::Acte}) {
        QString eroare;
        auto randuri = CitesteFisierLista(l, CaleFisierLista(liste, l), &eroare);
        if (!randuri)
            throw DbError(DbError::Kind::Other, eroare);
        continut.emplace_back(l, std::move(*randuri));
    }

    // The database is built under a name of its own in the same folder and
    // takes its real name only when it is complete: a build that is stopped
    // half-way leaves no "Kestrova105.mdb" behind.
    QString temporar;
    {
        QTemporaryFile f(QDir(folder).absoluteFilePath(QStringLiteral("Kestrova105-noua-XXXXXX.tmp")));
        if (!f.open())
            throw DbError(DbError::Kind::Unreachable,
                          QStringLiteral("In dosarul %1 nu se poate scrie (%2)").arg(numeDosar, f.errorString()));
        // The permissions SQLite gives a new database, not a temporary file's owner-only ones.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                         | QFileDevice::ReadOther);
        f.setAutoRemove(false);
        temporar = f.fileName();
    }
    const auto stergeTemporar = [&] {
        QFile::remove(temporar);
        QFile::remove(temporar + QStringLiteral("-journal"));
    };

    Database db;
    try {
        db.open(temporar, Database::OpenMode::Existing);
        catalog::CreeazaSchema(db, catalog::Generatie::Completa);
        PauzaDeTest();
        DateInstalate(db);
        for (const auto& [lista, randuri] : continut)
            ScrieLista(db, lista, randuri);
        ActualizareBD(db);
        db.close();
    } catch (...) {
        db.close();
        stergeTemporar();
        throw;
    }
    // Renaming never replaces a file: a database made meanwhile by someone else stays.
    if (!QFile::rename(temporar, cale)) {
        stergeTemporar();
        if (QFileInfo::exists(cale))
            throw DbError(DbError::Kind::Other, QStringLiteral("Baza de date %1 exista deja").arg(cale));
        throw DbError(DbError::Kind::Unreachable, QStringLiteral("Baza de date %1 nu a putut fi creata").arg(cale));
    }
    return cale;
}

namespace {

// The templates of one folder beside the program go into the folder of the
// same name in the database folder; one already there stays.
void copiazaFolder(const QString& folderBD, const QString& folder, const QString& filtru, QStringList& erori)
{
    const QDir sursa(QDir(CaleAplicatie).filePath(folder));
    const QDir tinta(QDir(folderBD).filePath(folder));
    if (!QDir().mkpath(tinta.path())) {
        erori << QStringLiteral("folderul %1 nu poate fi creat").arg(tinta.path());
        return;
    }
    for (const QString& nume : sursa.entryList({filtru}, QDir::Files)) {
        const QString cale = tinta.filePath(nume);
        if (QFileInfo::exists(cale))
            continue;
        if (!QFile::copy(sursa.filePath(nume), cale))
            erori << QStringLiteral("sablonul %1 nu poate fi copiat").arg(nume);
    }
}

} // namespace

QStringList CopiazaSabloane(const QString& folderBD)
{
    QStringList erori;
    copiazaFolder(folderBD, QStringLiteral("acte"), QStringLiteral("*.rtf"), erori);
    // The report templates of the second reports window.
    copiazaFolder(folderBD, QStringLiteral("Rapoarte"), QStringLiteral("*.xml"), erori);
    return erori;
}

} // namespace kestrova
