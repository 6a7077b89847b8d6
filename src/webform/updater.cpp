#include "webform/updater.h"
#include "core/scriererefuzata.h"

#include "core/functii.h"
#include "core/globals.h"
#include "core/praguri.h"
#include "webform/formularweb.h"
#include "platform/ini/jurnal.h"
#include "platform/db/database.h"
#include "platform/ini/scriereintreaga.h"
#include "platform/ui/ui.h"
#include "webform/frmupdate.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringDecoder>
#include <QThread>
#include <QWidget>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kestrova::Updater {

namespace {

const QString NumeNou = QStringLiteral("new.exe");
const QString NumeSemnatura = QStringLiteral("new.exe.sig");
const QString SufixSemnatura = QStringLiteral(".sig");
constexpr qint64 LimitaSemnatura = 64 * 1024;

QString cale(const Mediu& m, const QString& nume)
{
    return QDir(m.dosar).filePath(nume);
}

QString fisierProgram(const Mediu& m)
{
    return cale(m, m.numeProgram);
}

QString fisierVechi(const Mediu& m)
{
    return cale(m, m.numeProgram + QStringLiteral(".old"));
}

std::optional<QByteArray> citeste(const QString& fisier)
{
    QFile f(fisier);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

// The file's bytes after `antet`, in one buffer: what a signature covers,
// read without a second copy of the file.
std::optional<QByteArray> citesteDupa(const QString& fisier, const QByteArray& antet)
{
    QFile f(fisier);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray tot = antet;
    tot.resize(antet.size() + f.size());
    if (f.read(tot.data() + antet.size(), f.size()) != f.size())
        return std::nullopt;
    return tot;
}

// Bytes held elsewhere, lent without a copy while they live.
QByteArray imprumut(QByteArrayView octeti)
{
    return QByteArray::fromRawData(octeti.data(), octeti.size());
}

// What the signature covers for an answer asked with `antet` before its
// body: the answer's own buffer (no copy) when it holds it.
QByteArray mesaj(const net::Raspuns& r, const QByteArray& antet)
{
    if (r.inainte == antet.size() && r.corp.startsWith(antet))
        return r.corp;
    return antet + r.continut().toByteArray();
}

// Why a request brought nothing to use: its own reason, else the status.
QString motivCerere(const net::Raspuns& r)
{
    if (!r.eroare.isEmpty())
        return r.eroare;
    if (r.status != 200)
        return QStringLiteral("Serverul a raspuns cu codul %1").arg(r.status);
    return QStringLiteral("Raspunsul nu a venit intreg");
}

// The update's own log: what could not be written there, until the log
// window says it.
QMutex jurnalMutex;
QString jurnalNescris;

// Why the log could not be written, in Romanian: first what stands at its
// name when that is no file (it is never followed nor written into).
QString cauzaJurnal(const QString& fisier, int cod)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(fisier).constData(), &st) == 0) {
        if (S_ISLNK(st.st_mode))
            return QStringLiteral("in locul lui este o legatura simbolica.");
        if (S_ISDIR(st.st_mode))
            return QStringLiteral("in locul lui este un folder.");
        if (!S_ISREG(st.st_mode))
            return QStringLiteral("in locul lui este altceva decat un fisier.");
    }
    const QFileInfo info(fisier);
    if (info.isFile() && !info.isWritable())
        return CauzaFisierDoarCitire(fisier);
    return CauzaSistem(cod, info.absolutePath());
}

// The log opened as the program's own file: a regular file at its very
// name (a symbolic link there is not followed, and a pipe or a device
// neither waits nor is written into); -1 with errno set otherwise.
int deschideJurnal(const QString& fisier, int mod)
{
    const int fd = ::open(QFile::encodeName(fisier).constData(), mod | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// A line added at the end of the log; a log that would grow past its bound
// keeps its newest lines, half the bound of them, and the new one.
bool adaugaInJurnal(const QString& fisier, const QByteArray& linie, QString* cauza)
{
    struct stat st {};
    const bool exista = ::lstat(QFile::encodeName(fisier).constData(), &st) == 0;
    const qint64 marime = exista && S_ISREG(st.st_mode) ? qint64(st.st_size) : 0;
    QFile f;
    errno = 0;
    if (marime + linie.size() <= LimitaJurnal) {
        const int fd = deschideJurnal(fisier, O_WRONLY | O_APPEND | O_CREAT);
        if (fd >= 0 && f.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)
            && f.write(linie) == linie.size() && f.flush())
            return true;
        const int cod = errno;
        if (fd >= 0 && !f.isOpen())
            ::close(fd);
        *cauza = cauzaJurnal(fisier, cod);
        return false;
    }
    const int fd = deschideJurnal(fisier, O_RDONLY);
    if (fd < 0 || !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        const int cod = errno;
        if (fd >= 0)
            ::close(fd);
        *cauza = cauzaJurnal(fisier, cod);
        return false;
    }
    const QByteArray vechi = f.read(marime);
    f.close();
    qsizetype inceput = std::max<qsizetype>(0, vechi.size() - (LimitaJurnal / 2 - linie.size()));
    // From the start of a line.
    if (inceput > 0) {
        const qsizetype rand = vechi.indexOf('\n', inceput - 1);
        inceput = rand < 0 ? vechi.size() : rand + 1;
    }
    // Written beside it and renamed over it: the name, not what it named.
    const RezultatScriere scris = ScrieOcteti(fisier, vechi.mid(inceput) + linie);
    if (!scris)
        *cauza = scris.eroare;
    return scris.ok;
}

// One line of the update's own log beside the program: when, which server
// file, and why it was not taken; the clerk is told nothing. Each line is
// one plain line of at most LungimeLinieJurnal characters, whatever the
// cause holds (what came from the server is quoted short where it is put
// in it, net::CitatServer).
Rezultat noteaza(const Mediu& m, const QString& caleServer, Rezultat r, const QString& motiv)
{
    if (r == Rezultat::Facut || r == Rezultat::Neschimbat || r == Rezultat::FaraCheie || m.dosar.isEmpty())
        return r;
    QString linie = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + u' '
        + net::LiniePlana(caleServer) + QStringLiteral(": ") + net::LiniePlana(motiv);
    if (linie.size() > LungimeLinieJurnal) {
        linie.truncate(LungimeLinieJurnal - 3);
        if (linie.back().isHighSurrogate())
            linie.chop(1);
        linie += QStringLiteral("...");
    }
    const QMutexLocker lock(&jurnalMutex);
    const QString fisier = QDir(m.dosar).filePath(FisierJurnal);
    QString cauza;
    if (!adaugaInJurnal(fisier, linie.toUtf8() + '\n', &cauza) && jurnalNescris.isEmpty()) {
        jurnalNescris = QStringLiteral("Jurnalul actualizarilor %1 nu a putut fi scris: %2")
                            .arg(QDir::toNativeSeparators(fisier), cauza);
        JurnalizeazaEroare(jurnalNescris + QStringLiteral(" Randul nescris: ") + linie);
    }
    return r;
}

// The whole file or nothing: written beside, then renamed over the old one.
bool scrieAtomic(const QString& fisier, const QByteArray& continut, bool executabil = false)
{
    if (!ScrieOcteti(fisier, continut))
        return false;
    if (executabil)
        return QFile::setPermissions(fisier, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                 | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                                 | QFileDevice::ReadOther | QFileDevice::ExeOther);
    return true;
}

// A question of the occasion: at most `limita` bytes, by its deadline.
net::OptiuniCerere intrebare(const Ocazie& o, qint64 limita)
{
    net::OptiuniCerere c;
    c.limitaOcteti = limita;
    c.sfarsit = o.sfarsit;
    c.oprire = o.oprire;
    return c;
}

bool oprit(const Ocazie& o)
{
    return o.oprire && o.oprire->load();
}

// The signature of `cale` (server path) over `mesaj` (AntetSemnat, then the
// content), fetched from the server and checked with the office's key.
Rezultat verificaMesaj(const Mediu& m, const Ocazie& o, const QString& caleServer, const QString& versiune,
                       QByteArrayView mesaj, QString* motiv, QByteArray* semnatura = nullptr)
{
    const net::Raspuns sig = m.descarca(caleServer + SufixSemnatura, intrebare(o, LimitaSemnatura));
    if (!sig.ok()) {
        *motiv = QStringLiteral("semnatura: ") + motivCerere(sig);
        return Rezultat::SemnaturaGresita;
    }
    QString refuz;
    if (!net::VerificaMesaj(m.cheie, sig.corp, caleServer, versiune, mesaj, &refuz)) {
        *motiv = QStringLiteral("Semnatura a fost refuzata: ") + refuz;
        return Rezultat::SemnaturaGresita;
    }
    if (semnatura)
        *semnatura = sig.corp;
    return Rezultat::Facut;
}

Rezultat verificaSemnatura(const Mediu& m, const Ocazie& o, const QString& caleServer, const QString& versiune,
                           const QByteArray& continut, QString* motiv)
{
    return verificaMesaj(m, o, caleServer, versiune, net::AntetSemnat(caleServer, versiune) + continut, motiv);
}

// A signed file of the server: its bytes when the answer is whole and the
// signature passes (checked where the answer lies).
struct Descarcat {
    Rezultat rezultat = Rezultat::FaraCheie;
    int status = 0;
    net::Raspuns raspuns;
    QByteArrayView continut() const { return raspuns.continut(); }
};
Descarcat descarcaSemnat(const Mediu& m, const Ocazie& o, const QString& caleServer, qint64 limita)
{
    Descarcat d;
    if (m.cheie.isEmpty() || !m.descarca)
        return d;
    net::OptiuniCerere c = intrebare(o, limita);
    c.inainte = net::AntetSemnat(caleServer, QString());
    d.raspuns = m.descarca(caleServer, c);
    d.status = d.raspuns.status;
    QString motiv;
    if (!d.raspuns.ok())
        d.rezultat = noteaza(m, caleServer, Rezultat::CerereEsuata, motivCerere(d.raspuns));
    else
        d.rezultat = noteaza(m, caleServer,
                             verificaMesaj(m, o, caleServer, QString(), mesaj(d.raspuns, c.inainte), &motiv), motiv);
    return d;
}

QByteArray faraCrLf(QByteArray text)
{
    return text.replace("\r\n", QByteArray());
}

// A version or thresholds text of the server, normalised as it is signed.
QString versiuneInText(const QByteArray& octeti)
{
    return net::TextNormalizat(octeti);
}

bool redenumeste(const Mediu& m, const QString& din, const QString& in)
{
    if (m.redenumeste)
        return m.redenumeste(din, in);
    // POSIX rename puts the new file in place in one step, over the old one.
    return std::rename(QFile::encodeName(din).constData(), QFile::encodeName(in).constData()) == 0;
}

// A second name for the old program, or else a copy of it.
bool pastreaza(const QString& din, const QString& in)
{
    QFile::remove(in);
    if (::link(QFile::encodeName(din).constData(), QFile::encodeName(in).constData()) == 0)
        return true;
    return CopiazaFisier(din, in).ok;
}

// What a restart leaves beside the program until its last step.
QStringList Ramasite(const Mediu& m)
{
    return {cale(m, NumeNou), cale(m, NumeSemnatura), fisierVechi(m), cale(m, m.numeProgram + QStringLiteral(".nou"))};
}

} // namespace

// ---------------------------------------------------------------------------

Descarcare DescarcareDe(const QString& baza, const QList<QSslCertificate>& autoritati, const net::Termen& termen)
{
    QString b = baza.trimmed();
    if (!b.isEmpty() && !b.endsWith(u'/'))
        b += u'/';
    return [b, autoritati, termen](const QString& caleServer, const net::OptiuniCerere& optiuni) {
        net::OptiuniCerere o = optiuni;
        o.autoritati = autoritati;
        o.termen = termen;
        return net::Cere(QUrl(b + caleServer), o);
    };
}

namespace {
IncredereTest incredereTest;
} // namespace

void SeteazaIncredereTest(const IncredereTest& incredere)
{
    incredereTest = incredere;
}

Mediu MediuProgram()
{
    Mediu m;
    // The program folder is the executable's (tests point CaleAplicatie
    // elsewhere); a program run from another folder is never a restart.
    m.dosar = CaleAplicatie.isEmpty() ? QCoreApplication::applicationDirPath() : CaleAplicatie;
    m.numeProgram = QCoreApplication::applicationName();
    const QFileInfo executabil(QCoreApplication::applicationFilePath());
    m.fisierCurent = QFileInfo(m.dosar) == QFileInfo(executabil.absolutePath()) ? executabil.fileName()
                                                                                 : executabil.absoluteFilePath();
    m.argumente = QCoreApplication::arguments().mid(1);
    m.versiuneProprie = QStringLiteral("%1.%2.%3")
                            .arg(KESTROVA_VERSION_MAJOR)
                            .arg(KESTROVA_VERSION_MINOR)
                            .arg(KESTROVA_VERSION_PATCH);
    m.cheie = net::CheieBirou();
    QList<QSslCertificate> autoritati;
    if (!incredereTest.autoritati.isEmpty())
        autoritati = incredereTest.autoritati;
    if (!incredereTest.cheie.isEmpty())
        m.cheie = incredereTest.cheie;
    m.descarca = DescarcareDe(setari().ServerActualizare, autoritati);
    return m;
}

// ---- versions ----

QString ParseVersiune(const QString& text)
{
    return net::TextNormalizat(text.toUtf8());
}

QList<int> NumereVersiune(const QString& text)
{
    QList<int> numere;
    if (text.isEmpty())
        return numere;
    for (const QString& bucata : text.split(u'.')) {
        if (bucata.isEmpty() || bucata.size() > 9)
            return {};
        for (const QChar c : bucata)
            if (c < u'0' || c > u'9')
                return {};
        numere.append(bucata.toInt());
    }
    return numere;
}

int ComparaVersiuni(const QList<int>& a, const QList<int>& b)
{
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const int x = a.value(i);
        const int y = b.value(i);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

QString VersiuneInstalata(const Mediu& m)
{
    if (const auto text = citeste(cale(m, QStringLiteral("version.txt")))) {
        const QString v = versiuneInText(*text);
        if (!NumereVersiune(v).isEmpty())
            return v;
    }
    return m.versiuneProprie;
}

QString CaleVersiune(const QString& numeProgram)
{
    return numeProgram + QStringLiteral("/version.txt");
}

QString CaleProgram(const QString& numeProgram)
{
    return net::CaiSemnate(numeProgram).first();
}

QString CaleIstoric(const QString& numeProgram)
{
    return numeProgram + QStringLiteral("/update-log.txt");
}

// ---- the restart ----

Repornire CitesteRepornire(const Mediu& m)
{
    if (m.argumente.size() != 1)
        return Repornire::Niciuna;
    const QString& arg = m.argumente.first();
    if (m.fisierCurent == NumeNou && arg == QStringLiteral("--clone@") + m.numeProgram)
        return Repornire::Clone;
    if (m.fisierCurent == m.numeProgram && arg == QStringLiteral("--delete@new"))
        return Repornire::Delete;
    return Repornire::Niciuna;
}

bool EsteRepornire(const QStringList& argumente, const QString& fisierCurent, const QString& numeProgram)
{
    Mediu m;
    m.argumente = argumente;
    m.fisierCurent = fisierCurent;
    m.numeProgram = numeProgram;
    return CitesteRepornire(m) != Repornire::Niciuna;
}

Rezultat DescarcaProgram(const Mediu& m, const Ocazie& o)
{
    if (m.cheie.isEmpty() || !m.descarca)
        return Rezultat::FaraCheie;
    const QString caleVersiune = CaleVersiune(m.numeProgram);
    const net::Raspuns v = m.descarca(caleVersiune, intrebare(o, LimitaSemnatura));
    if (!v.ok())
        return noteaza(m, caleVersiune, oprit(o) ? Rezultat::Renuntat : Rezultat::CerereEsuata, motivCerere(v));
    const QString server = versiuneInText(v.corp);
    const QList<int> numereServer = NumereVersiune(server);
    if (numereServer.isEmpty())
        return noteaza(m, caleVersiune, Rezultat::TextIlizibil,
                       QStringLiteral("nu este o versiune: %1").arg(net::CitatServer(v.continut().trimmed(), 40)));
    if (ComparaVersiuni(numereServer, NumereVersiune(VersiuneInstalata(m))) <= 0)
        return Rezultat::Neschimbat;

    // The program: as long as it keeps coming, or until "Renunt". It comes
    // after the header of what its signature covers, in the same buffer.
    const QString caleServer = CaleProgram(m.numeProgram);
    net::OptiuniCerere descarcare;
    descarcare.inainte = net::AntetSemnat(caleServer, server);
    descarcare.limitaOcteti = LimitaProgram;
    descarcare.asteptareMs = AsteptareProgramMs;
    descarcare.progresMinim = ProgresMinimProgram;
    // The clerk watches it and may end it: no whole deadline beside the window.
    descarcare.termenIntreg = false;
    descarcare.oprire = o.oprire;
    descarcare.progres = o.progresProgram;
    // Begun: told before the server answers, so "Renunt" shows meanwhile.
    if (o.progresProgram)
        o.progresProgram(0, -1);
    net::Raspuns program = m.descarca(caleServer, descarcare);
    if (!program.ok())
        return noteaza(m, caleServer, oprit(o) ? Rezultat::Renuntat : Rezultat::CerereEsuata, motivCerere(program));
    // Its signature is a question again, with a deadline of its own.
    Ocazie semnare = o;
    semnare.sfarsit = QDeadlineTimer(TermenIntrebariMs);
    QByteArray semnatura;
    QString motiv;
    program.corp = mesaj(program, descarcare.inainte);
    program.inainte = descarcare.inainte.size();
    if (verificaMesaj(m, semnare, caleServer, server, program.corp, &motiv, &semnatura) != Rezultat::Facut)
        return noteaza(m, caleServer, oprit(o) ? Rezultat::Renuntat : Rezultat::SemnaturaGresita, motiv);

    const QString nou = cale(m, NumeNou);
    const QString sig = cale(m, NumeSemnatura);
    if (oprit(o))
        return noteaza(m, caleServer, Rezultat::Renuntat, QStringLiteral("Schimbul a fost oprit"));
    if (!scrieAtomic(nou, imprumut(program.continut()), true) || !scrieAtomic(sig, semnatura)) {
        StergeProgramNou(m);
        return noteaza(m, caleServer, Rezultat::ScriereEsuata,
                       QStringLiteral("%1 nu a putut fi scris").arg(QDir::toNativeSeparators(nou)));
    }
    return Rezultat::Facut;
}

void StergeProgramNou(const Mediu& m)
{
    // The signature first: without it no restart counts as begun.
    QFile::remove(cale(m, NumeSemnatura));
    QFile::remove(cale(m, NumeNou));
}

Rezultat PornesteProgramNou(const Mediu& m)
{
    if (!ui().startProgram(cale(m, NumeNou), {QStringLiteral("--clone@") + m.numeProgram})) {
        StergeProgramNou(m);
        return Rezultat::PornireEsuata;
    }
    return Rezultat::Facut;
}

RezultatInstalare InstaleazaProgram(const Mediu& m)
{
    const QString nou = cale(m, NumeNou);
    const QString sig = cale(m, NumeSemnatura);
    const QString program = fisierProgram(m);
    const QString vechi = fisierVechi(m);
    const QString inLucru = cale(m, m.numeProgram + QStringLiteral(".nou"));
    bool inlocuit = false;

    auto esec = [&](Rezultat r, const QString& motiv) {
        if (inlocuit)
            redenumeste(m, vechi, program);
        QFile::remove(inLucru);
        QFile::remove(nou);
        QFile::remove(sig);
        if (!inlocuit)
            QFile::remove(vechi);
        return RezultatInstalare{r, motiv};
    };

    const std::optional<QByteArray> semnatura = citeste(sig);
    const std::optional<net::Semnatura> s = semnatura ? net::CitesteSemnatura(*semnatura) : std::nullopt;
    const QByteArray antet = net::AntetSemnat(CaleProgram(m.numeProgram), s ? s->versiune : QString());
    const std::optional<QByteArray> continut = citesteDupa(nou, antet);
    if (!continut || !semnatura)
        return esec(Rezultat::ScriereEsuata, QStringLiteral("programul descarcat nu mai este in dosarul programului"));
    if (m.cheie.isEmpty() || !s
        || !net::VerificaMesaj(m.cheie, *semnatura, CaleProgram(m.numeProgram), s->versiune, *continut))
        return esec(Rezultat::SemnaturaGresita, QStringLiteral("semnatura programului descarcat nu este valida"));
    if (ComparaVersiuni(NumereVersiune(s->versiune), NumereVersiune(VersiuneInstalata(m))) <= 0)
        return esec(Rezultat::Neschimbat, QStringLiteral("programul descarcat nu este mai nou"));

    if (!scrieAtomic(inLucru, imprumut(QByteArrayView(*continut).sliced(antet.size())), true))
        return esec(Rezultat::ScriereEsuata, QStringLiteral("noul program nu a putut fi scris"));
    if (!pastreaza(program, vechi))
        return esec(Rezultat::ScriereEsuata, QStringLiteral("programul vechi nu a putut fi pastrat"));
    if (!redenumeste(m, inLucru, program))
        return esec(Rezultat::ScriereEsuata, QStringLiteral("programul nu a putut fi inlocuit"));
    inlocuit = true;
    if (!ui().startProgram(program, {QStringLiteral("--delete@new")}))
        return esec(Rezultat::PornireEsuata, QStringLiteral("noul program nu a putut fi pornit"));
    return {Rezultat::Facut, {}};
}

Rezultat FinalizeazaActualizarea(const Mediu& m)
{
    Rezultat r = Rezultat::SemnaturaGresita;
    const std::optional<QByteArray> semnatura = citeste(cale(m, NumeSemnatura));
    const std::optional<net::Semnatura> s = semnatura ? net::CitesteSemnatura(*semnatura) : std::nullopt;
    const std::optional<QByteArray> program =
        s ? citesteDupa(fisierProgram(m), net::AntetSemnat(CaleProgram(m.numeProgram), s->versiune)) : std::nullopt;
    if (!m.cheie.isEmpty() && s && program
        && net::VerificaMesaj(m.cheie, *semnatura, CaleProgram(m.numeProgram), s->versiune, *program)) {
        r = scrieAtomic(cale(m, QStringLiteral("version.txt")), s->versiune.toLatin1() + "\r\n")
                ? Rezultat::Facut
                : Rezultat::ScriereEsuata;
    }
    for (const QString& f : Ramasite(m))
        QFile::remove(f);
    return r;
}

bool RamasDinActualizare(const Mediu& m)
{
    // Process 1 writes the signature last: without it no restart began.
    return QFileInfo::exists(cale(m, NumeSemnatura));
}

QString PraguriStocate()
{
    try {
        return BD().scalar(QStringLiteral("SELECT Continut FROM DateGen WHERE Denumire = 'PRAGURI_VENIT'")).toString();
    } catch (const DbError&) {
        return {};
    }
}

PraguriServer DescarcaPraguri(const Mediu& m, const Ocazie& o)
{
    const Descarcat d = descarcaSemnat(m, o, CalePraguri, LimitaFisier);
    if (d.rezultat != Rezultat::Facut)
        return {d.rezultat, {}};
    const QString praguri = versiuneInText(d.continut().toByteArray());
    if (Functii::VerificaPraguri(praguri) != Functii::StarePraguri::Valide)
        return {noteaza(m, CalePraguri, Rezultat::TextIlizibil, QStringLiteral("pragurile nu sunt valide")), {}};
    return {Rezultat::Facut, praguri};
}

Rezultat StocheazaPraguri(const PraguriServer& server, const QString& pastrate)
{
    if (server.rezultat != Rezultat::Facut)
        return server.rezultat;
    if (server.text == pastrate)
        return Rezultat::Neschimbat;
    // A register that cannot be written now is not written into.
    if (MotivRefuzScriere(BD()))
        return Rezultat::ScriereEsuata;
    try {
        // A write transaction of its own, so the register is looked at inside its lock as by every writer.
        Tranzactie t(BD());
        if (BD().exec(QStringLiteral("UPDATE DateGen SET Continut = ? WHERE Denumire = 'PRAGURI_VENIT'"), {server.text})
            == 0)
            return Rezultat::ScriereEsuata;
        t.commit();
    } catch (const DbError&) {
        return Rezultat::ScriereEsuata;
    }
    return Rezultat::Facut;
}

// ---- the hook ----

Desfasurare PornireActualizare(const Mediu& m)
{
    Desfasurare d;
    d.repornire = CitesteRepornire(m);
    if (d.repornire == Repornire::Clone) {
        // The second process shows no window: it puts the new program in
        // place and hands over to it.
        d.instalare = InstaleazaProgram(m);
        if (d.instalare.rezultat == Rezultat::Facut) {
            d.continua = false;
            return d;
        }
        ui().message(QStringLiteral("Actualizarea nu a putut fi instalata: ") + d.instalare.motiv
                     + QStringLiteral(". Programul ramane la versiunea ") + VersiuneInstalata(m) + u'.');
        // This process is the downloaded program: the session is the
        // installed one's, which also removes what could not be removed here.
        ui().startProgram(fisierProgram(m), {QStringLiteral("--delete@new")});
        d.continua = false;
        return d;
    }
    // The last step of a restart, or of one cut short before it (the
    // program ended between the swap and the last step): version.txt names
    // the program in place when it is the one signed, and the leftovers go.
    bool programNou = false;
    if (d.repornire == Repornire::Delete || RamasDinActualizare(m)) {
        d.finalizare = FinalizeazaActualizarea(m);
        programNou = d.finalizare == Rezultat::Facut;
    }
    // A third process whose program was not put in place (the swap failed)
    // is the installed program: it says nothing of an update and does not
    // fetch the same program again in this session.
    const bool swapEsuat = d.repornire == Repornire::Delete && !programNou;

    frmUpdate fereastra(m, d.repornire == Repornire::Delete && programNou, !swapEsuat);
    d.fereastra = true;
    ui().execDialog(fereastra);
    d.program = fereastra.RezultatProgram;
    d.praguri = fereastra.RezultatPraguri;
    d.continua = d.program != Rezultat::Facut;
    return d;
}

bool PornireActualizare()
{
    return PornireActualizare(MediuProgram()).continua;
}

// ---- web-form files, font, log ----

bool ButoaneFaraServer(int NrCereri, const Mediu& m)
{
    return NrCereri >= 1 && QFileInfo(cale(m, Functii::FisierPaginaWeb)).isFile()
        && QFileInfo(cale(m, Functii::FisierInterogariWeb)).isFile();
}

RezultatFormular FisiereFormularWeb(int NrCereri, const Mediu& m, const Ocazie& o)
{
    RezultatFormular r;
    // Saves a signed file of the server: 200 only once it is on disk.
    const auto salveaza = [&](const QString& caleServer, const QString& fisier) {
        const Descarcat d = descarcaSemnat(m, o, caleServer, LimitaFisier);
        if (d.rezultat != Rezultat::Facut)
            return d.status == 200 ? 0 : d.status;
        QDir().mkpath(QFileInfo(fisier).absolutePath());
        return scrieAtomic(fisier, imprumut(d.continut())) ? 200 : 0;
    };

    const QString pagina = cale(m, Functii::FisierPaginaWeb);
    const QString interogari = cale(m, Functii::FisierInterogariWeb);
    r.statusPagina = QFileInfo(pagina).isFile() ? 200 : salveaza(CalePagina, pagina);

    if (!QFileInfo(interogari).isFile()) {
        r.statusInterogari = salveaza(CaleInterogari, interogari);
        r.butoane = NrCereri > 0 && r.statusPagina == 200 && r.statusInterogari == 200;
        return r;
    }

    r.butoane = NrCereri >= 1 && r.statusPagina == 200;
    // One request: the copy compared is the copy saved.
    if (m.cheie.isEmpty() || !m.descarca) {
        r.interogari = Rezultat::FaraCheie;
        return r;
    }
    // The file replaces the one on disk when it came whole, is not empty
    // and its signature passes: what the answer's Date header stood for (an
    // answer of the server itself) the office's signature says, so an
    // answer without one is taken as well.
    const QByteArray local = faraCrLf(citeste(interogari).value_or(QByteArray()));
    const net::Raspuns server = m.descarca(CaleInterogari, intrebare(o, LimitaFisier));
    const QByteArray text = faraCrLf(server.corp);
    if (!server.ok() || text.isEmpty()) {
        r.interogari = noteaza(m, CaleInterogari, Rezultat::CerereEsuata,
                               !server.ok() ? motivCerere(server) : QStringLiteral("Serverul a trimis un fisier gol"));
        return r;
    }
    if (text == local) {
        r.interogari = Rezultat::Neschimbat;
        return r;
    }
    QString motiv;
    r.interogari = noteaza(m, CaleInterogari, verificaSemnatura(m, o, CaleInterogari, QString(), server.corp, &motiv),
                           motiv);
    if (r.interogari == Rezultat::Facut && !scrieAtomic(interogari, server.corp))
        r.interogari = noteaza(m, CaleInterogari, Rezultat::ScriereEsuata,
                               QStringLiteral("%1 nu a putut fi scris").arg(QDir::toNativeSeparators(interogari)));
    return r;
}

VerificareFormularWeb::VerificareFormularWeb(QWidget* ButonCerere, QWidget* ButonSelect, int NrCereri, bool font,
                                             const Mediu& m, QObject* parent)
    : QObject(parent), m_butonCerere(ButonCerere), m_butonSelect(ButonSelect), m_mediu(m), m_cuFont(font)
{
    setObjectName(QStringLiteral("VerificareFormularWeb"));
    // The files on disk serve at once; the server's copy comes later.
    if (ButoaneFaraServer(NrCereri, m)) {
        m_butonCerere->setEnabled(true);
        m_butonSelect->setEnabled(true);
    }
    m_fir.reset(QThread::create([this, NrCereri] {
        const Ocazie o{QDeadlineTimer(QDeadlineTimer::Forever), &m_oprire, {}};
        m_rezultat = FisiereFormularWeb(NrCereri, m_mediu, o);
        if (m_cuFont && !m_oprire.load())
            m_font = DescarcaFont(m_mediu, o);
    }));
    m_fir->setObjectName(QStringLiteral("VerificareFormularWeb"));
    connect(m_fir.get(), &QThread::finished, this, &VerificareFormularWeb::sfarsit);
    m_fir->start();
}

VerificareFormularWeb::~VerificareFormularWeb()
{
    m_oprire = true;
    m_fir->wait();
}

void VerificareFormularWeb::sfarsit()
{
    m_terminata = true;
    if (m_rezultat.butoane) {
        m_butonCerere->setEnabled(true);
        m_butonSelect->setEnabled(true);
    }
    if (m_cuFont && m_font == Rezultat::Facut)
        m_font = DeschideFont(m_mediu);
    emit gata();
}

QString FontFormular()
{
    for (const QString& familie : {QStringLiteral("Monotype Corsiva"), QStringLiteral("Z003")})
        if (Functii::FontInstalat(familie))
            return familie;
    return {};
}

Rezultat DescarcaFont(const Mediu& m, const Ocazie& o)
{
    const QString fisier = cale(m, FisierFont);
    if (QFileInfo(fisier).isFile())
        return Rezultat::Facut;
    const Descarcat d = descarcaSemnat(m, o, CaleFont, LimitaFisier);
    if (d.rezultat != Rezultat::Facut)
        return d.rezultat;
    QDir().mkpath(QFileInfo(fisier).absolutePath());
    return scrieAtomic(fisier, imprumut(d.continut())) ? Rezultat::Facut : Rezultat::ScriereEsuata;
}

Rezultat DeschideFont(const Mediu& m)
{
    // The desktop's font viewer, where the clerk installs it.
    return ui().openExternal(cale(m, FisierFont)) ? Rezultat::Facut : Rezultat::PornireEsuata;
}

QString JurnalNescris()
{
    const QMutexLocker lock(&jurnalMutex);
    return std::exchange(jurnalNescris, QString());
}

namespace {

QString istoricServer(const Mediu& m)
{
    if (m.cheie.isEmpty() || !m.descarca)
        return QStringLiteral("Istoricul actualizarilor nu poate fi cerut: programul nu are cheia serverului de "
                              "actualizare.");
    const Ocazie fereastra{QDeadlineTimer(TermenFereastraMs), nullptr, {}};
    const net::Raspuns r = m.descarca(CaleIstoric(m.numeProgram), intrebare(fereastra, LimitaFisier));
    if (r.status == 0 || (r.status == 200 && !r.ok())) {
        if (!r.eroare.isEmpty())
            JurnalizeazaEroare(QStringLiteral("Istoricul actualizarilor: ") + r.eroare);
        return QStringLiteral("Istoricul actualizarilor nu a putut fi descarcat. Verificati legatura la internet si "
                              "incercati din nou.");
    }
    QStringDecoder ansi("windows-1250");
    return ansi.decode(r.corp);
}

} // namespace

QString IstoricActualizari(const Mediu& m)
{
    const QString istoric = istoricServer(m);
    const QString nescris = JurnalNescris();
    return nescris.isEmpty() ? istoric : nescris + QStringLiteral("\n\n") + istoric;
}

} // namespace kestrova::Updater
