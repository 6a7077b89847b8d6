#include "platform/rtf/rtf.h"
#include "scriptedui/scriptedui.h"
#include "support/testsupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kestrova;

namespace {

const QByteArray M = rtf::kMarcaj;

struct CazImpartire {
    const char* nume;
    QByteArray text;
    bool reusit;
    QByteArray antet;
    QByteArray corp;
};

} // namespace

TEST(Rtf, ImparteLaUltimulMarcaj)
{
    const QList<CazImpartire> cazuri = {
        {"several markers", "{\\rtf1 " + M + " a " + M + "\\pard\\plain Text}\r\n", true,
         "{\\rtf1 " + M + " a " + M, "\\pard\\plain Text"},
        {"marker first", M + "abc}\r\n", true, M, "abc"},
        {"X brace CR LF", "{\\rtf1" + M + "X}\r\n", true, "{\\rtf1" + M, "X"},
        {"exactly three after", M + "}\r\n", true, M, ""},
        {"too short", M + "}\r", false, {}, {}},
        {"no marker", "{\\rtf1 {\\pntxta ) }}\\pard}\r\n", false, {}, {}},
        {"empty", "", false, {}, {}},
    };
    for (const CazImpartire& c : cazuri) {
        SCOPED_TRACE(c.nume);
        const auto s = rtf::imparte(c.text);
        ASSERT_EQ(s.has_value(), c.reusit);
        if (!s)
            continue;
        EXPECT_EQ(s->antet, c.antet);
        EXPECT_EQ(s->corp, c.corp);
        // Nothing is lost but the three closing bytes.
        EXPECT_EQ(s->antet.size() + s->corp.size() + 3, c.text.size());
    }
    const auto x = rtf::imparte("{\\rtf1" + M + "X}\r\n");
    EXPECT_EQ(rtf::document(x->antet, {x->corp}), "{\\rtf1" + M + "X}");
}

TEST(Rtf, CompleteazaIntrOSinguraTrecere)
{
    struct Caz {
        const char* nume;
        QByteArray corp;
        rtf::Valori valori;
        QByteArray asteptat;
    };
    const QList<Caz> cazuri = {
        {"three occurrences", "#NrC#-#NrC#-#NrC#", {{"#NrC#", "7"}}, "7-7-7"},
        {"other case stays", "#nrc# #NrC#", {{"#NrC#", "7"}}, "#nrc# 7"},
        {"unknown stays", "#Necunoscut# #A#", {{"#A#", "1"}}, "#Necunoscut# 1"},
        {"value holding a placeholder is not rescanned", "#A# #Nume#",
         {{"#A#", "#Nume#"}, {"#Nume#", "Ion"}}, "#Nume# Ion"},
        {"longest wins", "##data## #data#", {{"#data#", "x"}, {"##data##", "12.01.2026"}}, "12.01.2026 x"},
        {"lone hash and hash at end", "a # b #", {{"#A#", "1"}}, "a # b #"},
        {"value escaped", "<#V#>", {{"#V#", "a{b}\\c"}}, "<a\\{b\\}\\\\c>"},
        {"adjacent", "#A##B#", {{"#A#", "1"}, {"#B#", "2"}}, "12"},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        EXPECT_EQ(rtf::completeaza(c.corp, c.valori), c.asteptat);
    }
}

TEST(Rtf, EscapeRamaneSapteBiti)
{
    struct Caz {
        QString valoare;
        QByteArray asteptat;
    };
    const QList<Caz> cazuri = {
        {QStringLiteral("Ion Pop"), "Ion Pop"},
        {QStringLiteral("a\\b{c}d"), "a\\\\b\\{c\\}d"},
        {QStringLiteral("r1\r\nr2\nr3\rr4"), "r1\\line r2\\line r3\\line r4"},
        {QStringLiteral("a\tb"), "a\\tab b"},
        {QStringLiteral("a\x01\x1f\x7f" "b"), "ab"},
        {QStringLiteral("ă"), "\\u259\\'e3"},
        {QStringLiteral("ş"), "\\u537\\'ba"}, // cedilla written with the comma below, as the templates
        {QStringLiteral("Ţara Ştefăneşti"), "\\u538\\'deara \\u536\\'aatef\\u259\\'e3ne\\u537\\'bati"},
        {QStringLiteral("ș"), "\\u537\\'ba"}, // comma below: Unicode kept, ANSI fallback ş
        {QStringLiteral("Ț"), "\\u538\\'de"},
        {QStringLiteral("€"), "\\u8364\\'80"},
        {QStringLiteral("中"), "\\u20013?"},
        {QString(QChar(0xFFFD)), "\\u-3?"},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.valoare.toStdString());
        const QByteArray e = rtf::escape(c.valoare);
        EXPECT_EQ(e, c.asteptat);
        for (char b : e)
            EXPECT_LT(static_cast<unsigned char>(b), 0x80);
    }
}

TEST(Rtf, DocumentCuMaiMultePagini)
{
    EXPECT_EQ(rtf::document("H", {"a", "b", "c"}), "Ha\\pageb\\pagec}");
    EXPECT_EQ(rtf::document("H", {}), "H}");
}

TEST(Rtf, CitesteSablonSpuneDeCeNu)
{
    test::ScopedUi scoped;
    QTemporaryDir dir;
    const QString lipsa = dir.filePath("lipsa.rtf");
    EXPECT_FALSE(rtf::CitesteSablon(lipsa));
    // The program's own copy of it named, where it has one.
    const QString copie = dir.filePath("program/acte/lipsa.rtf");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("program/acte")));
    {
        QFile f(copie);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1" + M + "\\pard}\r\n");
    }
    EXPECT_FALSE(rtf::CitesteSablon(lipsa, copie));
    // A folder of its name is there, and cannot be read.
    const QString folder = dir.filePath("folder.rtf");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_FALSE(rtf::CitesteSablon(folder));
    const QString gresit = dir.filePath("gresit.rtf");
    {
        QFile f(gresit);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1 fara marcaj}\r\n");
    }
    EXPECT_FALSE(rtf::CitesteSablon(gresit));
    const QString bun = dir.filePath("bun.rtf");
    {
        QFile f(bun);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1" + M + "\\pard\\plain #A#}\r\n");
    }
    const auto s = rtf::CitesteSablon(bun);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->corp, "\\pard\\plain #A#");
    EXPECT_EQ(scoped->messages(),
              QStringList({QStringLiteral("Fisierul ") + lipsa
                               + QStringLiteral(" nu exista, asa ca documentul nu s-a facut. Reinstalati programul sau "
                                                "chemati persoana care se ocupa de calculatoare."),
                           QStringLiteral("Fisierul ") + lipsa
                               + QStringLiteral(" nu exista, asa ca documentul nu s-a facut. Copiati fisierul ") + copie
                               + QStringLiteral(" al programului in folderul ") + dir.path()
                               + QStringLiteral(" sau chemati persoana care se ocupa de calculatoare."),
                           QStringLiteral("Fisierul sablon ") + folder
                               + QStringLiteral(" nu poate fi citit, asa ca documentul nu s-a facut. Inlocuiti-l cu "
                                                "sablonul cu acelasi nume din folderul acte al programului sau chemati "
                                                "persoana care se ocupa de calculatoare."),
                           QStringLiteral("Fisierul sablon ") + gresit
                               + QStringLiteral(" are format gresit (nu este un document RTF intreg), asa ca documentul "
                                                "nu s-a facut. Inlocuiti-l cu sablonul cu acelasi nume din folderul acte "
                                                "al programului sau chemati persoana care se ocupa de calculatoare.")}));
}

TEST(Rtf, ScrieInlocuiesteSiRecunoasteDocumentulDeschis)
{
    QTemporaryDir dir;
    const QString cale = dir.filePath("Disp.rtf");
    ASSERT_TRUE(rtf::scrie(cale, "vechi"));
    ASSERT_TRUE(rtf::scrie(cale, "nou"));
    QFile f(cale);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "nou");
    f.close();
    EXPECT_FALSE(rtf::documentDeschis(cale));
    QFile lock(dir.filePath(".~lock.Disp.rtf#"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    EXPECT_TRUE(rtf::documentDeschis(cale));
    // A lock written before the system started belongs to a LibreOffice that
    // is gone: removed, and the document can be written.
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(",cineva,alt-pc,01.01.2020 10:00,file:///home/cineva/.config/libreoffice/4;");
    lock.close();
    const QDateTime pornire = rtf::mediuCurent().pornireSistem;
    ASSERT_TRUE(pornire.isValid());
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lock.setFileTime(pornire.addSecs(-3600), QFileDevice::FileModificationTime));
    lock.close();
    QString blocare;
    EXPECT_FALSE(rtf::documentDeschis(cale, &blocare));
    EXPECT_EQ(blocare, lock.fileName());
    EXPECT_FALSE(QFileInfo::exists(lock.fileName()));
    QString eroare;
    EXPECT_FALSE(rtf::scrie(dir.filePath("nu/exista/Disp.rtf"), "x", &eroare));
    EXPECT_FALSE(eroare.isEmpty());
}

// Whether a lock's LibreOffice is gone: LibreOffice writes
// "name,user,host,time,profile;".
TEST(Rtf, BlocareParasita)
{
    const QDateTime pornire(QDate(2024, 5, 1), QTime(8, 0));
    const struct {
        const char* nume;
        QByteArray continut;
        QDateTime scris;
        bool sofficePornit;
        bool parasita;
    } cazuri[] = {
        {"this host, no LibreOffice running", ",ana,pc1,01.05.2024 09:00,file:///home/ana;", pornire.addSecs(3600), false, true},
        {"this host, LibreOffice running", ",ana,pc1,01.05.2024 09:00,file:///home/ana;", pornire.addSecs(3600), true, false},
        {"host in other case", ",ana,PC1,01.05.2024 09:00,file:///home/ana;", pornire.addSecs(3600), false, true},
        {"another host", ",ana,pc2,01.05.2024 09:00,file:///home/ana;", pornire.addSecs(3600), false, false},
        {"another host, before the start", ",ana,pc2,30.04.2024 17:00,file:///home/ana;", pornire.addSecs(-3600), true, true},
        {"empty lock", "", pornire.addSecs(3600), false, false},
        {"empty lock, before the start", "", pornire.addSecs(-60), false, true},
        {"no host written", ",ana,,01.05.2024 09:00,;", pornire.addSecs(3600), false, false},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        EXPECT_EQ(rtf::blocareParasita(c.continut, c.scris, {QStringLiteral("pc1"), pornire, c.sofficePornit}), c.parasita);
    }
}
