#include "core/bd/bazanoua.h"
#include "platform/db/identitate.h"

#include "core/bd/catalog.h"
#include "core/bd/createbd.h"
#include "core/bd/liste.h"
#include "core/venituriformular.h"
#include "core/globals.h"
#include "platform/ini/jurnal.h"
#include "platform/ini/scriereintreaga.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <map>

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
    // The forms tick 1 own property, 2 rented and "Altele" for the rest.
    {"REGIMJURIDIC", 5, {{1, "PROPRIETATE PERSONALA", 1}, {3, "PROPRIETATE COMUNA", 2},
                         {2, "IN INCHIRIERE (PUBLIC/PRIVAT)", 3}, {4, "IN COMODAT", 4}, {5, "ALTA SITUATIE", 5}}},
    // The forms' heating boxes: 1 district heating, 2 gas, 3 solid and liquid
    // fuels (4, electricity, is seeded); the list shows wood first.
    {"INCALZIRE", 6, {{3, "LEMNE, CARBUNI, COMBUSTIBILI PETROLIERI", 1}, {2, "GAZE NATURALE", 2},
                      {1, "ENERGIE TERMICA IN SISTEM CENTRALIZAT", 3}}},
    {"TIPLOCUIRE", 7, {{1, "NU LOCUIESTE CU ALTE PERSOANE", 1}, {2, "CU ALTE PERSOANE", 2}, {3, "CU ALTE FAMILII", 3}}},
    {"TIPDETINERE", 8, {{1, "IN PROPRIETATE", 1}, {2, "IN FOLOSINTA", 2}}},
    {"RESEDINTA", 11, {{1, "NU", 1}, {2, "DA", 2}}},
    {"MODPLATA", 12, {{1, "MANDAT POSTAL", 1}, {2, "CONT BANCAR", 2}}},
    {"ACTIUNE", 20, {{1, "ACORDARE", 1}, {2, "MODIFICARE", 2}, {3, "SUSPENDARE", 3}, {4, "RESPINGERE", 4},
                     {5, "INCETARE", 5}, {6, "REPUNERE IN PLATA", 6}}},
    // The codes of the forms' civil status boxes, shown in the list's order.
    {"STARECIVILA", 21, {{2, "NECASATORIT(A)", 1}, {1, "CASATORIT(A)", 2}, {4, "DIVORTAT(A)", 3}, {3, "VADUV(A)", 4},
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

namespace {

// The marker of the change of codes below, a parameter row of DateGen.
constexpr const char* MarcajCoduri = "CODURI_FORMULAR";

// The income list as the earlier file had it from code 21 on (codes 1 to 20
// were already the form's), with the form's code of the same income. An
// income the form has no row of its own for goes to the nearest row, or to
// 78 "Alte venituri".
struct VenitVechi {
    int cod;
    int codNou;
    const char* text;
};
const VenitVechi VenituriVechi[] = {
    {21, 24, "Alte drepturi salariale (sporuri, prime, premii, tichete de masa) neincluse in salariu"},
    {22, 2, "Venituri din activitati desfasurate pe baza de contract de prestari servicii sau conventie civila"},
    {23, 78, "Venituri realizate ca zilier"},
    {24, 31, "Pensia pentru limita de varsta"},
    {25, 32, "Pensia anticipata"},
    {26, 33, "Pensia anticipata partiala"},
    {27, 34, "Pensia de invaliditate"},
    {28, 35, "Pensia de urmas"},
    {29, 36, "Pensia de agricultor"},
    {30, 38, "Pensia militara de stat"},
    {31, 41, "Pensia de invalid, orfan sau vaduva de razboi"},
    {32, 78, "Pensia acordata de alte sisteme de asigurari sociale (avocati, culte)"},
    {33, 37, "Indemnizatia sociala pentru pensionari"},
    {34, 72, "Pensii sau rente primite din strainatate"},
    {35, 77, "Renta viagera agricola"},
    {36, 47, "Indemnizatia pentru cresterea copilului"},
    {37, 48, "Stimulentul de insertie"},
    {38, 46, "Indemnizatia de maternitate"},
    {39, 44, "Indemnizatia pentru incapacitate temporara de munca"},
    {40, 44, "Indemnizatia pentru ingrijirea copilului bolnav"},
    {41, 55, "Indemnizatia lunara pentru persoana adulta cu handicap grav sau accentuat"},
    {42, 55, "Bugetul personal complementar lunar pentru persoana cu handicap"},
    {43, 43, "Indemnizatia lunara de insotitor pentru persoana cu handicap vizual grav"},
    {44, 5, "Indemnizatia lunara pentru ingrijitorul persoanei cu handicap grav, acordata in locul asistentului personal"},
    {45, 73, "Alocatia lunara de plasament"},
    {46, 52, "Indemnizatia lunara acordata veteranilor si vaduvelor de razboi"},
    {47, 51, "Drepturile persoanelor persecutate din motive politice (Decretul-lege nr. 118/1990)"},
    {48, 51, "Drepturile persoanelor deportate in strainatate sau constituite in prizonieri (Legea nr. 309/2002)"},
    {49, 56, "Indemnizatia si renta lunara a luptatorilor pentru victoria Revolutiei din Decembrie 1989 (Legea nr. 341/2004)"},
    {50, 43, "Indemnizatia pentru insotitor acordata pensionarilor de invaliditate de gradul I"},
    {51, 78, "Ajutoare banesti ocazionale acordate de angajator sau de alte institutii"},
    {52, 78, "Bursa de studiu sau bursa sociala a elevului sau studentului"},
    {53, 74, "Pensia de intretinere stabilita prin hotarare judecatoreasca"},
    {54, 78, "Sume primite pentru intretinere de la persoane care nu fac parte din familie"},
    {55, 25, "Venituri din cedarea folosintei bunurilor (chirii)"},
    {56, 25, "Venituri din arendarea terenurilor agricole"},
    {57, 26, "Dividende"},
    {58, 27, "Dobanzi la depozite bancare"},
    {59, 28, "Venituri din transferul titlurilor de valoare (actiuni, parti sociale)"},
    {60, 66, "Venituri din vanzarea de bunuri mobile sau imobile"},
    {61, 64, "Venituri din premii si castiguri din jocuri de noroc"},
    {62, 63, "Venituri din cultivarea si valorificarea cerealelor, a plantelor tehnice si a cartofului"},
    {63, 60, "Venituri din cultivarea si valorificarea legumelor in camp, in sere si in solarii"},
    {64, 63, "Venituri din cultivarea si valorificarea pomilor fructiferi si a vitei de vie"},
    {65, 60, "Venituri din cultivarea si valorificarea florilor si plantelor ornamentale"},
    {66, 63, "Venituri din vanzarea animalelor si pasarilor"},
    {67, 63, "Venituri din valorificarea produselor animaliere (lapte, oua, lana, carne)"},
    {68, 63, "Venituri din apicultura"},
    {69, 63, "Venituri din piscicultura"},
    {70, 63, "Venituri din silvicultura si din valorificarea produselor forestiere"},
    {71, 2, "Venituri din prestari de servicii agricole cu utilaje proprii"},
    {72, 78, "Subventii si plati directe pentru agricultura"},
    {73, 72, "Venituri din activitati agricole desfasurate in strainatate"},
    {74, 72, "Salarii si alte venituri din munca realizate in strainatate"},
    {75, 72, "Alocatii, indemnizatii si alte prestatii sociale primite din strainatate"},
    {76, 78, "Venituri din activitati ocazionale (munca cu ziua, prestari de servicii)"},
    {77, 78, "Sume primite ca sprijin de la rude sau de la alte persoane"},
    {78, 78, "Alte venituri"},
};

// A DateGen list whose codes the earlier installer gave other meanings than
// the forms print: its texts then with the code each old code becomes (in
// the place of the order), and the columns that store the list's codes.
struct ListaRenumerotata {
    int tip;
    std::initializer_list<Valoare> vechi;
    std::initializer_list<std::pair<const char*, const char*>> coloane;
};
const ListaRenumerotata ListeRenumerotate[] = {
    {21,
     {{1, "NECASATORIT(A)", 2}, {2, "CASATORIT(A)", 1}, {3, "DIVORTAT(A)", 4}, {4, "VADUV(A)", 3}},
     {{"CereriMembrii", "StCivila"}}},
    {6,
     {{1, "LEMNE, CARBUNI, COMBUSTIBILI PETROLIERI", 3}, {2, "GAZE NATURALE", 2},
      {3, "ENERGIE TERMICA IN SISTEM CENTRALIZAT", 1}},
     {{"Cereri", "TipIncalzire"}, {"CereriMembrii", "TipIncalzTrecut"}}},
    {5,
     {{1, "PROPRIETATE PERSONALA", 1}, {2, "PROPRIETATE COMUNA", 3}, {3, "INCHIRIATA DE LA STAT", 2},
      {4, "INCHIRIATA DE LA PERSOANE FIZICE", 2}, {5, "IN COMODAT", 4}, {6, "ALTA SITUATIE", 5}},
     {{"Cereri", "RegimJuridLoc"}, {"Anchete", "RegimJuridic"}}},
};

bool acelasiText(const QString& a, const char* b)
{
    return a.trimmed().compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The incomes of a database whose ListaVenituri is still the earlier file
// move to the form's codes: the amounts of old codes that meet in one code
// are added up, and the list takes today's texts.
void RenumeroteazaVenituri(Database& db)
{
    int potrivite = 0;
    for (const Row& r : db.query(QStringLiteral("SELECT CodVenit, Denumire FROM ListaVenituri"))) {
        const qint64 cod = r.integer(QStringLiteral("CodVenit"));
        for (const VenitVechi& v : VenituriVechi)
            if (v.cod == cod && acelasiText(r.text(QStringLiteral("Denumire")), v.text))
                ++potrivite;
    }
    // A list the office retouched here and there is still the earlier one; a
    // list of other texts is not, and its codes stay as they are.
    if (potrivite * 10 < int(std::size(VenituriVechi)) * 9)
        return;

    std::map<int, int> codNou;
    for (const VenitVechi& v : VenituriVechi)
        codNou[v.cod] = v.codNou;
    // Per application, in the order its rows were written: the new code and its total.
    std::map<qint64, std::vector<std::pair<int, Currency>>> cereri;
    for (const Row& r : db.query(QStringLiteral("SELECT CerereID, CodVenit, Valoare FROM Venituri "
                                                "WHERE CerereID IN (SELECT CerereID FROM Venituri "
                                                "WHERE CodVenit BETWEEN 21 AND 78) ORDER BY CerereID, rowid"))) {
        const int vechi = int(r.integer(QStringLiteral("CodVenit")));
        const auto it = codNou.find(vechi);
        const int cod = it == codNou.end() ? vechi : it->second;
        auto& sume = cereri[r.integer(QStringLiteral("CerereID"))];
        const auto la = std::find_if(sume.begin(), sume.end(), [cod](const auto& s) { return s.first == cod; });
        const Currency valoare = r.currency(QStringLiteral("Valoare"));
        if (la == sume.end())
            sume.emplace_back(cod, valoare);
        else
            la->second += valoare;
    }
    for (const auto& [cerere, sume] : cereri) {
        db.exec(QStringLiteral("DELETE FROM Venituri WHERE CerereID = ?"), {cerere});
        for (const auto& [cod, valoare] : sume)
            db.exec(QStringLiteral("INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (?, ?, ?)"),
                    {cerere, cod, valoare});
    }
    for (int cod = 1; cod <= venituriformular::CoduriLista; ++cod)
        db.exec(QStringLiteral("UPDATE ListaVenituri SET Denumire = ? WHERE CodVenit = ?"),
                {venituriformular::TextLista(cod), cod});
}

// A list still as the earlier installer wrote it (the text of every old
// code it holds) takes the forms' codes, and so does every column storing it.
void RenumeroteazaLista(Database& db, const ListaRenumerotata& l)
{
    int gasite = 0;
    for (const Valoare& v : l.vechi) {
        const std::optional<Row> r =
            db.first(QStringLiteral("SELECT Continut FROM DateGen WHERE Tip = ? AND DataID = ?"), {l.tip, v.dataId});
        if (!r)
            continue;
        if (!acelasiText(r->text(QStringLiteral("Continut")), v.continut))
            return;
        ++gasite;
    }
    if (gasite == 0)
        return;

    QString cazuri;
    QStringList semne;
    Params perechi;
    Params vechi;
    for (const Valoare& v : l.vechi) {
        cazuri += QStringLiteral(" WHEN ? THEN ?");
        semne << QStringLiteral("?");
        perechi << v.dataId << v.ordine;
        vechi << v.dataId;
    }
    const QString inLista = semne.join(QLatin1Char(','));
    for (const auto& [tabela, coloana] : l.coloane) {
        const QString t = QString::fromLatin1(tabela);
        const QString c = Database::quoteName(QString::fromLatin1(coloana));
        if (!db.tableExists(t) || !db.columnExists(t, QString::fromLatin1(coloana)))
            continue;
        // One statement, so a code is moved once even where old and new codes cross.
        db.exec(QStringLiteral("UPDATE %1 SET %2 = CASE %2%3 END WHERE %2 IN (%4)")
                    .arg(Database::quoteName(t), c, cazuri, inLista),
                perechi + vechi);
    }

    const ListaInstalata* noua = nullptr;
    for (const ListaInstalata& li : Liste)
        if (li.tip == l.tip)
            noua = &li;
    db.exec(QStringLiteral("DELETE FROM DateGen WHERE Tip = ? AND DataID IN (%1)").arg(inLista),
            Params{l.tip} + vechi);
    for (const Valoare& v : noua->valori)
        db.exec(QStringLiteral("INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES (?, ?, ?, ?, ?)"),
                {noua->denumire, noua->tip, v.dataId, v.continut, v.ordine});
}

} // namespace

void ActualizeazaCoduriFormular(Database& db)
{
    Tranzactie tr(db);
    if (db.first(QStringLiteral("SELECT 1 FROM DateGen WHERE Denumire = ?"), {MarcajCoduri})) {
        tr.commit();
        return;
    }
    RenumeroteazaVenituri(db);
    for (const ListaRenumerotata& l : ListeRenumerotate)
        RenumeroteazaLista(db, l);
    db.exec(QStringLiteral("INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES (?, 0, 0, ?, 0)"),
            {MarcajCoduri, QDate::currentDate()});
    tr.commit();
}

QString GasesteFolderListe(const QString& folder)
{
    QStringList candidati{folder, CaleAplicatie};
    if (QCoreApplication::instance()) {
        const QString exe = QCoreApplication::applicationDirPath();
        candidati << exe << QDir(exe).filePath(QStringLiteral("../bin"));
    }
    for (const QString& c : candidati)
        if (areListe(c))
            return QDir(c).absolutePath();
    return {};
}

QString CreeazaBazaNoua(const QString& folder, const QString& folderListe, const std::function<void()>& dupaTabele)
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
        auto randuri = CitesteFisierLista(l, CaleFisierLista(liste, l), &eroare,
                                          QStringLiteral("baza de date nu s-a facut"));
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
        if (!f.open()) {
            JurnalizeazaEroare(QStringLiteral("Baza de date noua in %1: %2").arg(numeDosar, f.errorString()));
            throw DbError(DbError::Kind::Unreachable,
                          QStringLiteral("In dosarul %1 nu se poate scrie: %2 Verificati drepturile de acces si "
                                         "incercati din nou.")
                              .arg(numeDosar, MotivNescris(folder, QStringLiteral("dosarul nu permite scrierea."))));
        }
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
        if (dupaTabele)
            dupaTabele();
        DateInstalate(db);
        for (const auto& [lista, randuri] : continut)
            ScrieLista(db, lista, randuri);
        DaIdentitate(db, TipFisier::Registru);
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
        if (!CopiazaFisier(sursa.filePath(nume), cale))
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
    // The list files the database was filled from, which the start-up check
    // reloads its lists from.
    const QString liste = GasesteFolderListe(folderBD);
    if (liste.isEmpty()) {
        erori << QStringLiteral("fisierele venituri.txt, bife.txt si acte.txt nu au fost gasite");
        return erori;
    }
    for (ListaFisier l : {ListaFisier::Venituri, ListaFisier::Bife, ListaFisier::Acte}) {
        if (!CaleFisierLista(folderBD, l).isEmpty())
            continue;
        if (!CopiazaFisier(CaleFisierLista(liste, l), QDir(folderBD).filePath(NumeFisierLista(l))))
            erori << QStringLiteral("fisierul %1 nu poate fi copiat").arg(NumeFisierLista(l));
    }
    return erori;
}

} // namespace kestrova
