// The signature beside each signed file: which file, which version and which
// bytes it binds, and what is refused.

#include "platform/net/net.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kestrova;

namespace {

// Relative to the release folder, with forward slashes. The hand-written signature texts in the
// table below repeat it as bytes, so a change here must be made there too.
const QString kProgram = QStringLiteral("Kestrova105/Kestrova105.exe");
// The length 12 counts the 0x7f byte and the eleven characters of "ELF program"; the literal is
// split so that the E is not read as part of the hex escape. With 3000 zero bytes and the 7 of
// "sfarsit" the content is 3019 bytes, so a check that stopped at the first zero byte would miss a
// change at the end.
const QByteArray kContinut = QByteArray("\x7f" "ELF program", 12) + QByteArray(3000, '\0') + "sfarsit";

// One departure from a good signature per row. The signing is the same for every row; only what is
// handed to the verification differs.
struct CazSemnatura {
    const char* nume;
    bool altaCheie;
    QString cale;       // asked for
    QString versiune;   // asked for
    int octetSchimbat;  // -1: none
    QByteArray sig;     // replaces the signature file when not empty
    bool bun;
};

// Holds no state. The plain tests of the same name below do not use it; the parameterised ones are
// listed under the prefix Cazuri/.
class Semnatura : public ::testing::TestWithParam<CazSemnatura> {};

TEST_P(Semnatura, PassesOnlyForTheRightKeyPathVersionAndBytes)
{
    const CazSemnatura& c = GetParam();
    const net::PerecheChei chei = net::GenereazaChei();
    // A second genuine pair, so the WrongKey row is refused for the key itself and not for a
    // malformed one.
    const net::PerecheChei alte = net::GenereazaChei();
    ASSERT_EQ(chei.publica.size(), 32);
    ASSERT_EQ(chei.secreta.size(), 64);
    const QByteArray sig = net::Semneaza(chei.secreta, kProgram, QStringLiteral("1.0.6"), kContinut);
    ASSERT_FALSE(sig.isEmpty());

    QByteArray continut = kContinut;
    // Flips the lowest bit, which is sure to give a different byte: at index 0, 0x7f becomes 0x7e.
    // The signature was made from the unchanged content.
    if (c.octetSchimbat >= 0)
        continut[c.octetSchimbat] = char(continut[c.octetSchimbat] ^ 1);
    QString motiv;
    const bool bun = net::VerificaSemnatura(c.altaCheie ? alte.publica : chei.publica, c.sig.isEmpty() ? sig : c.sig,
                                            c.cale, c.versiune, continut, &motiv);
    EXPECT_EQ(bun, c.bun) << motiv.toStdString();
    // The reason is filled in exactly when the signature is refused; success must leave it empty.
    EXPECT_EQ(motiv.isEmpty(), c.bun);
}

const QString kV = QStringLiteral("1.0.6");
// Valid base64 of the right decoded length, 64 bytes, which no key has made. It gets past the
// checks of form, so ForgedSignature can fail only in the cryptographic check.
const QByteArray kBase64Bun = QByteArray(64, 'a').toBase64();

// A well-formed file is path, version and base64, one to a line. The Empty row holds a lone
// newline because an empty value would select the real signature. The names become part of the
// test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cazuri, Semnatura, ::testing::Values(
    CazSemnatura{"Good", false, kProgram, kV, -1, {}, true},
    CazSemnatura{"WrongKey", true, kProgram, kV, -1, {}, false},
    CazSemnatura{"OtherPath", false, QStringLiteral("prag-asf.txt"), kV, -1, {}, false},
    CazSemnatura{"OtherVersion", false, kProgram, QStringLiteral("1.0.7"), -1, {}, false},
    CazSemnatura{"NoVersion", false, kProgram, QString(), -1, {}, false},
    CazSemnatura{"FirstByteChanged", false, kProgram, kV, 0, {}, false},
    CazSemnatura{"LastByteChanged", false, kProgram, kV, int(kContinut.size()) - 1, {}, false},
    CazSemnatura{"Empty", false, kProgram, kV, -1, "\n", false},
    CazSemnatura{"TwoLines", false, kProgram, kV, -1, "Kestrova105/Kestrova105.exe\n" + kBase64Bun + "\n", false},
    CazSemnatura{"FourLines", false, kProgram, kV, -1, "Kestrova105/Kestrova105.exe\n1.0.6\n" + kBase64Bun + "\nx\n", false},
    CazSemnatura{"NotBase64", false, kProgram, kV, -1, "Kestrova105/Kestrova105.exe\n1.0.6\n*" + kBase64Bun + "\n", false},
    CazSemnatura{"ShortSignature", false, kProgram, kV, -1, "Kestrova105/Kestrova105.exe\n1.0.6\nYWJj\n", false},
    CazSemnatura{"ForgedSignature", false, kProgram, kV, -1, "Kestrova105/Kestrova105.exe\n1.0.6\n" + kBase64Bun + "\n", false}),
    [](const auto& info) { return std::string(info.param.nume); });

TEST(Semnatura, FileHoldsPathVersionAndSignatureAndToleratesCrLf)
{
    const net::PerecheChei chei = net::GenereazaChei();
    const QByteArray sig = net::Semneaza(chei.secreta, QStringLiteral("prag-asf.txt"), QString(), "210.2|557.03\r\n");
    const QList<QByteArray> linii = sig.split('\n');
    // Three lines, each ended by a newline, split into four pieces, the last one empty.
    ASSERT_EQ(linii.size(), 4);
    EXPECT_EQ(linii[0], QByteArray("prag-asf.txt"));
    // A missing version keeps its line, empty, so the signature is still the third line.
    EXPECT_EQ(linii[1], QByteArray(""));
    EXPECT_EQ(linii[3], QByteArray(""));
    const auto citita = net::CitesteSemnatura(sig);
    ASSERT_TRUE(citita);
    EXPECT_EQ(citita->cale, QStringLiteral("prag-asf.txt"));
    EXPECT_TRUE(citita->versiune.isEmpty());
    EXPECT_EQ(citita->semnatura.size(), 64);

    QByteArray crlf = sig;
    crlf.replace("\n", "\r\n");
    // Only the line ends of the signature file change here; the signed content is passed exactly
    // as before.
    EXPECT_TRUE(net::VerificaSemnatura(chei.publica, crlf, QStringLiteral("prag-asf.txt"), QString(), "210.2|557.03\r\n"));
    // The signed text is the whole message: another key of the same size fails.
    EXPECT_FALSE(net::VerificaSemnatura(QByteArray(32, '\0'), sig, QStringLiteral("prag-asf.txt"), QString(), "210.2|557.03\r\n"));
    EXPECT_FALSE(net::VerificaSemnatura(chei.publica.left(31), sig, QStringLiteral("prag-asf.txt"), QString(), "210.2|557.03\r\n"));
    // The 32-byte public key is not a 64-byte secret one. Signing reports the failure by returning
    // an empty array.
    EXPECT_TRUE(net::Semneaza(chei.publica, QStringLiteral("prag-asf.txt"), QString(), "x").isEmpty());
}

TEST(Semnatura, KeyFilesReadBackOnlyAsTheirKind)
{
    const net::PerecheChei chei = net::GenereazaChei();
    const QByteArray publica = net::TextCheiePublica(chei.publica);
    const QByteArray secreta = net::TextCheieSecreta(chei.secreta);
    EXPECT_EQ(net::CitesteCheiePublica(publica), chei.publica);
    EXPECT_EQ(net::CitesteCheieSecreta(secreta), chei.secreta);
    EXPECT_TRUE(net::CitesteCheiePublica(secreta).isEmpty());
    EXPECT_TRUE(net::CitesteCheieSecreta(publica).isEmpty());
    // A key text cut short must read as no key, not as a shorter one.
    EXPECT_TRUE(net::CitesteCheiePublica(publica.left(publica.size() - 5) + "\n").isEmpty());
    EXPECT_TRUE(net::CitesteCheiePublica("").isEmpty());
}

// The key the build was configured with (KESTROVA_CHEIE_ACTUALIZARE) is the
// one compiled in; without one, none.
TEST(Semnatura, OfficeKeyIsTheConfiguredOne)
{
    // Path of the public key file, set by the build; empty when no key was configured.
    const QString fisier = QStringLiteral(CHEIE_ACTUALIZARE_CONFIGURATA);
    if (fisier.isEmpty()) {
        EXPECT_TRUE(net::CheieBirou().isEmpty());
        return;
    }
    QFile f(fisier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray cheie = net::CitesteCheiePublica(f.readAll());
    // Checked first, so that two empty arrays cannot pass for a match on the next line.
    ASSERT_EQ(cheie.size(), 32);
    EXPECT_EQ(net::CheieBirou(), cheie);
}

// CR LF pairs vanish, joining "1.2" and "3" into "1.23", while a bare LF inside the text stays.
// Spaces are trimmed only at the two ends.
TEST(TextNormalizat, JoinsTrimmedCrLfLines)
{
    const struct {
        QByteArray text;
        QString rezultat;
    } cazuri[] = {
        {"1.2\r\n\r\n", QStringLiteral("1.2")},
        {"1.2\r\n3", QStringLiteral("1.23")},
        {"210.2|557.03\r\n", QStringLiteral("210.2|557.03")},
        {"  1.0.6  ", QStringLiteral("1.0.6")},
        {" 1.0.6 \r\n \r\n", QStringLiteral("1.0.6")},
        {"1.2\n3", QStringLiteral("1.2\n3")},
        {"", QString()},
        {"\r\n", QString()},
    };
    for (const auto& c : cazuri)
        EXPECT_EQ(net::TextNormalizat(c.text), c.rezultat) << c.text.toStdString();
}

} // namespace
