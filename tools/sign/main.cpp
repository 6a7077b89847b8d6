// kestrova-sign: the office's keys and the signatures of an update release.
//   kestrova-sign genkey SECRET PUBLIC   a new key pair (never overwrites;
//                                        the secret file is readable by its owner only)
//   kestrova-sign sign SECRET FOLDER     signs every signed file of the release
//                                        folder, writing P.sig beside each P
//   kestrova-sign verify PUBLIC FOLDER   exit 0 only when every signed file of
//                                        the folder has a signature that verifies
// FOLDER is laid out as the update server serves it (see README.md).

#include "platform/ini/scriereintreaga.h"
#include "platform/net/net.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

using namespace kestrova;

namespace {

const QString kProgram = QStringLiteral("Kestrova105");

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

std::optional<QByteArray> Citeste(const QString& cale)
{
    QFile f(cale);
    if (!f.open(QIODevice::ReadOnly)) {
        err() << "Eroare: " << cale << " nu poate fi citit: " << f.errorString() << Qt::endl;
        return std::nullopt;
    }
    return f.readAll();
}

// Creates a new file (never replacing one) with these permissions.
bool ScrieNou(const QString& cale, const QByteArray& continut, QFileDevice::Permissions drepturi)
{
    QFile f(cale);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, drepturi)) {
        err() << "Eroare: " << cale << " nu poate fi creat: " << f.errorString() << Qt::endl;
        return false;
    }
    if (f.write(continut) != continut.size() || !f.flush()) {
        err() << "Eroare: " << cale << " nu poate fi scris: " << f.errorString() << Qt::endl;
        f.remove();
        return false;
    }
    return true;
}

int Genkey(const QString& secret, const QString& publica)
{
    for (const QString& cale : {secret, publica}) {
        if (QFileInfo::exists(cale)) {
            err() << "Eroare: " << cale << " exista deja; nu este inlocuit" << Qt::endl;
            return 1;
        }
    }
    const net::PerecheChei chei = net::GenereazaChei();
    if (chei.secreta.isEmpty()) {
        err() << "Eroare: cheile nu pot fi generate" << Qt::endl;
        return 1;
    }
    if (!ScrieNou(secret, net::TextCheieSecreta(chei.secreta), QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return 1;
    if (!ScrieNou(publica, net::TextCheiePublica(chei.publica),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther)) {
        QFile::remove(secret);
        return 1;
    }
    out() << "Cheie secreta: " << secret << "\nCheie publica: " << publica << Qt::endl;
    return 0;
}

struct FisierRelease {
    QString cale;      // path on the server, relative to FOLDER
    QString versiune;  // the program's version, else empty
};

// The signed files present in the release folder, with the version the
// program's signature names; nullopt when the folder cannot be used.
std::optional<QList<FisierRelease>> FisiereRelease(const QString& folder)
{
    if (!QFileInfo(folder).isDir()) {
        err() << "Eroare: " << folder << " nu este un folder" << Qt::endl;
        return std::nullopt;
    }
    const QDir dir(folder);
    const QStringList cai = net::CaiSemnate(kProgram);
    QList<FisierRelease> fisiere;
    for (const QString& cale : cai) {
        if (!QFileInfo(dir.filePath(cale)).isFile())
            continue;
        FisierRelease f{cale, {}};
        if (cale == cai.first()) {
            const QString caleVersiune = kProgram + QStringLiteral("/version.txt");
            QFile v(dir.filePath(caleVersiune));
            if (v.open(QIODevice::ReadOnly))
                f.versiune = net::TextNormalizat(v.readAll());
            if (f.versiune.isEmpty()) {
                err() << "Eroare: programul " << cale << " nu are versiunea in " << caleVersiune << Qt::endl;
                return std::nullopt;
            }
        }
        fisiere.append(f);
    }
    if (fisiere.isEmpty()) {
        err() << "Eroare: " << folder << " nu contine niciun fisier de semnat (" << cai.join(QStringLiteral(", "))
              << ")" << Qt::endl;
        return std::nullopt;
    }
    return fisiere;
}

// The key held in a key file; empty (and said) when the file is not one of that kind.
QByteArray CitesteCheie(const QString& fisier, QByteArray (*citeste)(const QByteArray&), const char* fel)
{
    const auto text = Citeste(fisier);
    if (!text)
        return {};
    const QByteArray cheie = citeste(*text);
    if (cheie.isEmpty())
        err() << "Eroare: " << fisier << " nu este o cheie " << fel << " kestrova-sign" << Qt::endl;
    return cheie;
}

int Sign(const QString& fisierSecret, const QString& folder)
{
    const QByteArray secreta = CitesteCheie(fisierSecret, net::CitesteCheieSecreta, "secreta");
    const auto fisiere = secreta.isEmpty() ? std::nullopt : FisiereRelease(folder);
    if (!fisiere)
        return 1;
    const QDir dir(folder);
    for (const FisierRelease& f : *fisiere) {
        const auto continut = Citeste(dir.filePath(f.cale));
        if (!continut)
            return 1;
        const QByteArray sig = net::Semneaza(secreta, f.cale, f.versiune, *continut);
        const QString iesire = dir.filePath(f.cale + QStringLiteral(".sig"));
        const RezultatScriere scris = sig.isEmpty() ? RezultatScriere::Esuat(QStringLiteral("semnatura nu a putut fi facuta"))
                                                    : ScrieOcteti(iesire, sig);
        if (!scris) {
            err() << "Eroare: " << iesire << " nu poate fi scris: " << scris.eroare << Qt::endl;
            return 1;
        }
        out() << "semnat " << f.cale << (f.versiune.isEmpty() ? QString() : QStringLiteral(" (versiunea ") + f.versiune + ')')
              << Qt::endl;
    }
    return 0;
}

int Verify(const QString& fisierPublic, const QString& folder)
{
    const QByteArray publica = CitesteCheie(fisierPublic, net::CitesteCheiePublica, "publica");
    const auto fisiere = publica.isEmpty() ? std::nullopt : FisiereRelease(folder);
    if (!fisiere)
        return 1;
    const QDir dir(folder);
    bool toate = true;
    for (const FisierRelease& f : *fisiere) {
        QString motiv = QStringLiteral("fisierul nu poate fi citit");
        QFile continut(dir.filePath(f.cale));
        QFile sig(dir.filePath(f.cale + QStringLiteral(".sig")));
        bool bun = false;
        if (!sig.open(QIODevice::ReadOnly))
            motiv = QStringLiteral("lipseste ") + f.cale + QStringLiteral(".sig");
        else if (continut.open(QIODevice::ReadOnly))
            bun = net::VerificaSemnatura(publica, sig.readAll(), f.cale, f.versiune, continut.readAll(), &motiv);
        if (bun)
            out() << "bun " << f.cale << Qt::endl;
        else
            err() << "GRESIT " << f.cale << ": " << motiv << Qt::endl;
        toate = toate && bun;
    }
    return toate ? 0 : 1;
}

int Utilizare()
{
    err() << "Utilizare:\n"
             "  kestrova-sign genkey SECRET PUBLIC\n"
             "  kestrova-sign sign SECRET FOLDER\n"
             "  kestrova-sign verify PUBLIC FOLDER\n";
    err().flush();
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 4)
        return Utilizare();
    if (a[1] == QLatin1String("genkey"))
        return Genkey(a[2], a[3]);
    if (a[1] == QLatin1String("sign"))
        return Sign(a[2], a[3]);
    if (a[1] == QLatin1String("verify"))
        return Verify(a[2], a[3]);
    return Utilizare();
}
