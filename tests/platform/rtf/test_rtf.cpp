/*
 * Follows an RTF template from the file on disk to a finished document. The text is split after
 * its last marker into a header and a body, placeholders in the body are replaced by escaped
 * values, and the header is put back in front of one or more filled bodies. Before that, a
 * template is checked for being whole and for holding the fields its caller needs, and the user is
 * told what to do when it is not. The last tests cover writing the document and telling whether a
 * LibreOffice lock file means it is still open.
 */
#include "platform/rtf/rtf.h"
#include "support/campurirtf.h"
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
// A whole document's start: the marker closes the group before it, as in
// the office's templates.
const QByteArray H = "{\\rtf1{\\*\\pnseclvl1" + M;

// When reusit is false the two expected parts stay empty and are not compared.
struct CazImpartire {
    const char* nume;
    QByteArray text;
    bool reusit;
    QByteArray antet;
    QByteArray corp;
};

} // namespace

// The header keeps everything up to and including the last marker; the body is the rest without
// its last three bytes, the closing brace and CR LF. So a marker followed by exactly three bytes
// gives an empty body, and one followed by two is refused.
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
    // Joining puts the closing brace back but no line break, so the result is the original text
    // less its CR LF.
    const auto x = rtf::imparte("{\\rtf1" + M + "X}\r\n");
    EXPECT_EQ(rtf::document(x->antet, {x->corp}), "{\\rtf1" + M + "X}");
}

TEST(Rtf, CompleteazaIntrOSinguraTrecere)
{
    struct Caz {
        const char* nume;
        QByteArray corp;
        // The keys include their hashes, which is what lets #data# and ##data## be two different
        // placeholders.
        rtf::Valori valori;
        QByteArray asteptat;
    };
    // The filled text is not scanned again: with #A# worth "#Nume#", the output keeps "#Nume#"
    // although that key has a value. Longer keys go first, otherwise "##data##" would come out as
    // "#x#". A doubled hash in front makes an unknown placeholder that is copied as it is, while
    // one behind does not: "#Nume##" gives "Ion#".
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
        {"an unknown one around a known one stays whole", "##Nume## ##Nume# #Nume##",
         {{"#Nume#", "Ion"}}, "##Nume## ##Nume# Ion#"},
        {"an unknown one before a known one", "#Nuxe##Nume#", {{"#Nume#", "Ion"}}, "#Nuxe#Ion"},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        EXPECT_EQ(rtf::completeaza(c.corp, c.valori), c.asteptat);
    }
}

// The placeholder-shaped texts a template holds beside the ones its filler
// fills: what completeaza would print as it stands or fill only in part.
TEST(Rtf, NecunoscuteSuntCeleCeNuSeCompleteazaIntregi)
{
    // Only the doubled form of data is known here.
    const QList<QByteArray> cunoscute = {"#Nume#", "#NrC#", "##data##", "#dl/dna#"};
    struct Caz {
        const char* nume;
        QByteArray corp;
        QList<QByteArray> asteptat;
    };
    // A placeholder starts with a letter after the hash, so "#1#", "#-x#" and "# 5 #" are ordinary
    // text, while a slash or a hyphen further on is allowed. Surplus hashes belong to the name
    // reported: "##Nume##" is listed although #Nume# is known. The result holds each name once, in
    // order of first appearance.
    const QList<Caz> cazuri = {
        {"every one known", "#Nume# #NrC##Nume# ##data## #dl/dna#", {}},
        {"a misspelt one", "doamna #Nume#, #Nuxe#, CNP #NrC#", {"#Nuxe#"}},
        {"doubled hashes around a known one", "##Nume##", {"##Nume##"}},
        {"another case", "#NUME# #nume#", {"#NUME#", "#nume#"}},
        {"unbalanced", "##Nume# #Nuxe##NrC#", {"##Nume#", "#Nuxe#"}},
        {"each once, in order", "#B# #A# #B#", {"#B#", "#A#"}},
        {"a word of other characters", "#dl/dnx# #d-lui#", {"#dl/dnx#", "#d-lui#"}},
        {"no word: not a placeholder", "nr. # 5 # ## #1# #-x#", {}},
        {"RTF around it", "{\\b #Nume#}\\par #Data#}", {"#Data#"}},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        EXPECT_EQ(rtf::Necunoscute(c.corp, cunoscute), c.asteptat);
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
        // The cast is needed where char is signed: a byte such as 0xE3 would be negative there and
        // pass as less than 0x80.
        for (char b : e)
            EXPECT_LT(static_cast<unsigned char>(b), 0x80);
    }
}

// The page break stands only between bodies, not after the last. With no bodies the header is
// closed at once.
TEST(Rtf, DocumentCuMaiMultePagini)
{
    EXPECT_EQ(rtf::document("H", {"a", "b", "c"}), "Ha\\pageb\\pagec}");
    EXPECT_EQ(rtf::document("H", {}), "H}");
}

TEST(Rtf, SablonulIntregEsteVerificatPanaLaSfarsit)
{
    // Every template the program ships is whole, with the fields of its body.
    const QDir acte(test::dataDir() + "/acte");
    const QStringList sabloane = acte.entryList({"*.rtf"}, QDir::Files);
    // The exact count must be changed when a template is added or removed.
    ASSERT_EQ(sabloane.size(), 8);
    QByteArray declaratie;
    for (const QString& nume : sabloane) {
        QFile f(acte.filePath(nume));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        const QList<QByteArray> campuri = test::CampuriRtf(rtf::imparte(text)->corp);
        // The field list comes from the template itself, so checking the template against it could
        // not notice a reader that finds nothing. This lower limit does.
        EXPECT_GE(campuri.size(), 15) << nume.toStdString();
        EXPECT_EQ(rtf::DefectSablon(text, campuri), QString()) << nume.toStdString();
        if (nume == "declaratie.rtf")
            declaratie = text;
    }
    const QList<QByteArray> campuri = test::CampuriRtf(rtf::imparte(declaratie)->corp);
    // The damaged copies below are made by replacing #tot#; if the template did not hold it, they
    // would be undamaged.
    EXPECT_TRUE(campuri.contains("#tot#"));
    EXPECT_TRUE(campuri.contains("#nume12#"));

    QByteArray faraTotal = declaratie;
    faraTotal.replace("#tot#", "total");
    // A formatting group inside the name splits it. The page would still show #tot#, but the bytes
    // can no longer be found and filled.
    QByteArray campRupt = declaratie;
    campRupt.replace("#tot#", "#t{\\b ot}#");
    // The group depth decides whether a document is whole: it must come back to zero at the end,
    // neither earlier nor not at all. Escaped braces do not count, and neither does raw data:
    // after "\bin4 " the four bytes "}}{{" are skipped, and the next brace closes the picture's
    // group.
    const struct {
        const char* nume;
        QByteArray text;
        // Empty for a whole template; otherwise the phrase that goes in brackets into the message
        // to the user.
        QString defect;
    } cazuri[] = {
        // "head -c": cut anywhere, the document is not whole.
        {"cut at 40 %", declaratie.left(declaratie.size() * 4 / 10), "se opreste inainte de sfarsitul documentului"},
        {"cut at 99 %", declaratie.left(declaratie.size() * 99 / 100), "se opreste inainte de sfarsitul documentului"},
        {"last brace gone", declaratie.left(declaratie.lastIndexOf('}')), "se opreste inainte de sfarsitul documentului"},
        {"a field gone", faraTotal, "nu are campul #tot#"},
        {"a field broken by a format", campRupt, "nu are campul #tot#"},
        {"random bytes", QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11), "nu este un document RTF"},
        {"empty", "", "nu este un document RTF"},
        {"one brace too many", H + "\\pard}}\r\n", "are text dupa sfarsitul documentului"},
        {"two documents", H + "a}{\\rtf1 b}\r\n", "are text dupa sfarsitul documentului"},
        {"no marker", "{\\rtf1 {\\pntxta ) }\\pard}\r\n", "nu are antetul documentelor programului"},
        // Whole: escaped braces and binary data are no group's, a line break may follow.
        {"escaped braces", H + "\\pard \\{ \\} \\\\}\r\n", ""},
        {"binary data", H + "{\\pict\\bin4 }}{{}\\pard}\r\n", ""},
        {"no line break", H + "\\pard x}", ""},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        // Only the rows made from the shipped template begin with its first 100 bytes, and only
        // they are asked for its fields. The small handmade documents have none and are judged by
        // their structure alone.
        const bool cuCampuri = c.text.startsWith(declaratie.left(100));
        EXPECT_EQ(rtf::DefectSablon(c.text, cuCampuri ? campuri : QList<QByteArray>{}), c.defect);
    }
    // The helper gives each field once, with single hashes, so ##data## is listed as #data#. A
    // closing hash does not open the next field, which is why "#y_2#z#" gives only #y_2#, and a
    // name with a space is no field.
    EXPECT_EQ(test::CampuriRtf("a #x# #y_2#z# ##data## #x# # b #c d#"),
              (QList<QByteArray>{"#x#", "#y_2#", "#data#"}));
}

TEST(Rtf, CitesteSablonSpuneDeCeNu)
{
    test::ScopedUi scoped;
    QTemporaryDir dir;
    // Makes the parent folders too and returns the path, so that a table row can create its file
    // and name it in one expression.
    const auto scrie = [&](const QString& nume, const QByteArray& text) {
        const QString cale = dir.filePath(nume);
        QDir().mkpath(QFileInfo(cale).absolutePath());
        QFile f(cale);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return cale;
    };
    const QString ceFaceti = QStringLiteral(" sau chemati persoana care se ocupa de calculatoare.");
    // The fields the caller knows the body must hold, and the program's own copy.
    const QList<QByteArray> campuri{"#A#", "#B#"};
    const QString copie = scrie("program/acte/s.rtf", H + "\\pard #A# {\\b #B#}}\r\n");
    // Advice for when the program's copy is sound: copy it over the template's folder. The other
    // advice, to reinstall, is for when there is no copy to rely on.
    const QString copiaMea = QStringLiteral(" Copiati fisierul ") + copie + QStringLiteral(" al programului in folderul ")
                           + dir.path() + ceFaceti;
    const QString reinstalati = QStringLiteral(" Reinstalati programul") + ceFaceti;
    // A folder with a template's name exists but cannot be read, which must give another message
    // than a missing file.
    const QString folder = dir.filePath("folder.rtf");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The default set-up: the database in the program's folder, so the
    // template is the program's copy itself; its fields are checked all the same.
    const QString acelasi = scrie("acelasi/acte/s.rtf", H + "\\pard #A# {\\b #Bx#}}\r\n");
    // Each message says what is wrong, that the document was not made, and what to do. The copy is
    // offered only if one is given and it passes the same check for wholeness and fields. One
    // missing field is named in the singular form, several in the plural as a list.
    const struct {
        const char* nume;
        QString sablon;
        QString copie;
        QString mesaj;
    } cazuri[] = {
        {"missing, no copy", dir.filePath("lipsa.rtf"), {},
         "Fisierul " + dir.filePath("lipsa.rtf") + " nu exista, asa ca documentul nu s-a facut." + reinstalati},
        {"missing", dir.filePath("lipsa.rtf"), copie,
         "Fisierul " + dir.filePath("lipsa.rtf") + " nu exista, asa ca documentul nu s-a facut." + copiaMea},
        {"a folder", folder, copie, "Fisierul " + folder + " nu poate fi citit, asa ca documentul nu s-a facut." + copiaMea},
        {"cut short", scrie("taiat.rtf", H + "\\pard #A# {\\b #B"), copie,
         "Fisierul " + dir.filePath("taiat.rtf")
             + " este deteriorat (se opreste inainte de sfarsitul documentului), asa ca documentul nu s-a facut."
             + copiaMea},
        {"a field gone", scrie("camp.rtf", H + "\\pard #A#}\r\n"), copie,
         "Fisierul " + dir.filePath("camp.rtf") + " este deteriorat (nu are campul #B#), asa ca documentul nu s-a facut."
             + copiaMea},
        {"every field renamed", scrie("redenumit.rtf", H + "\\pard #a# #Bx#}\r\n"), copie,
         "Fisierul " + dir.filePath("redenumit.rtf")
             + " este deteriorat (nu are campurile #A#, #B#), asa ca documentul nu s-a facut." + copiaMea},
        {"a field renamed in the program's own copy", acelasi, acelasi,
         "Fisierul " + acelasi + " este deteriorat (nu are campul #B#), asa ca documentul nu s-a facut." + reinstalati},
        // The program's copy damaged too: not offered.
        {"the copy damaged too", scrie("taiat2.rtf", H + "\\pard"),
         scrie("program2/acte/taiat2.rtf", H + "\\pard"),
         "Fisierul " + dir.filePath("taiat2.rtf")
             + " este deteriorat (se opreste inainte de sfarsitul documentului), asa ca documentul nu s-a facut."
             + reinstalati},
        {"the copy lacking a field too", scrie("camp2.rtf", H + "\\pard #A#}\r\n"),
         scrie("program3/acte/camp2.rtf", H + "\\pard #A#}\r\n"),
         "Fisierul " + dir.filePath("camp2.rtf") + " este deteriorat (nu are campul #B#), asa ca documentul nu s-a facut."
             + reinstalati},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        // One message list serves all the rows, so without this the earlier messages would still
        // be in the comparison, which expects exactly one.
        scoped->clear();
        EXPECT_FALSE(rtf::CitesteSablon(c.sablon, campuri, c.copie));
        EXPECT_EQ(scoped->messages(), QStringList{c.mesaj});
    }

    // A whole template with the fields is split, whatever else it holds.
    scoped->clear();
    // The order of the fields does not matter and the extra #C# is accepted. Success shows no
    // message.
    const auto s = rtf::CitesteSablon(scrie("bun.rtf", H + "\\pard\\plain #B# #A# #C#}\r\n"), campuri, copie);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->corp, "\\pard\\plain #B# #A# #C#");
    EXPECT_EQ(scoped->messages(), QStringList{});
}

TEST(Rtf, ScrieInlocuiesteSiRecunoasteDocumentulDeschis)
{
    QTemporaryDir dir;
    const QString cale = dir.filePath("Disp.rtf");
    ASSERT_TRUE(rtf::scrie(cale, "vechi"));
    // The second text is shorter on purpose: writing over the old one without truncating would
    // leave "nouhi".
    ASSERT_TRUE(rtf::scrie(cale, "nou"));
    QFile f(cale);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "nou");
    f.close();
    EXPECT_FALSE(rtf::documentDeschis(cale));
    // LibreOffice puts its lock beside the document, named after it. This one is empty and just
    // written, so it names no owner and must be taken as a sign that the document is open.
    QFile lock(dir.filePath(".~lock.Disp.rtf#"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    EXPECT_TRUE(rtf::documentDeschis(cale));
    // A lock written before the system started belongs to a LibreOffice that
    // is gone: removed, and the document can be written.
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(",cineva,alt-pc,01.01.2020 10:00,file:///home/cineva/.config/libreoffice/4;");
    lock.close();
    // Without a valid start time the age of a lock could not be judged.
    const QDateTime pornire = rtf::mediuCurent().pornireSistem;
    ASSERT_TRUE(pornire.isValid());
    // Opened for reading as well, because Qt empties a file opened for writing only. The time is
    // set last, after the content is written and closed, since a later write would make the file
    // new again.
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lock.setFileTime(pornire.addSecs(-3600), QFileDevice::FileModificationTime));
    lock.close();
    // Receives the path of the lock even though the lock was stale and has been removed.
    QString blocare;
    EXPECT_FALSE(rtf::documentDeschis(cale, &blocare));
    EXPECT_EQ(blocare, lock.fileName());
    EXPECT_FALSE(QFileInfo::exists(lock.fileName()));
    QString eroare;
    // The missing folders are not created; the write fails and gives a reason.
    EXPECT_FALSE(rtf::scrie(dir.filePath("nu/exista/Disp.rtf"), "x", &eroare));
    EXPECT_FALSE(eroare.isEmpty());
}

// Whether a lock's LibreOffice is gone: LibreOffice writes
// "name,user,host,time,profile;".
TEST(Rtf, BlocareParasita)
{
    // A fixed start time, so the rows do not depend on the machine or the moment of the run.
    const QDateTime pornire(QDate(2024, 5, 1), QTime(8, 0));
    // A lock older than the system start is stale whatever host it names, even with LibreOffice
    // running. A newer one is stale only if it names this host, in any letter case, and no
    // LibreOffice runs here. With no host written the owner is unknown, so a newer lock is
    // respected.
    const struct {
        const char* nume;
        QByteArray continut;
        // When the lock file was written, passed separately from the time inside its content; an
        // empty lock can therefore still be judged by age.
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
