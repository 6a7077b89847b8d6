// The web form printed by a real browser: the data file written for an
// application, the page printed to PDF by headless Chromium and read back
// with pdftotext. Each print takes seconds, so the runs are few.
#include "core/bd/catalog.h"
#include "support/registru.h"
#include "webform/formularweb.h"

#include <QFile>
#include <QImage>
#include <QRectF>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <cmath>

using namespace kestrova;
using namespace kestrova::test;
using namespace kestrova::Functii;

namespace {

// Quotes, a backslash, a line end, a script end and an image whose error
// handler would write a word that the name itself never spells out.
const QString NumeOstil = QStringLiteral("Pop\"es'cu\\X\n</script><script>document.body.append(['IN','JECT'].join(''))</script>"
                                         "<img src=x onerror=\"document.body.textContent=['PWN','ED'].join('')\">");

class Tiparire : public Registru {
protected:
    void SetUp() override
    {
        Registru::SetUp();
        ASSERT_FALSE(QStandardPaths::findExecutable("chromium").isEmpty()) << "chromium is missing: run scripts/install-deps.sh";
        ASSERT_FALSE(QStandardPaths::findExecutable("pdftotext").isEmpty());
        ASSERT_TRUE(QFile::copy(dataDir() + "/StartCerereWeb.html", dir.file("StartCerereWeb.html")));
        QFile sql(dataDir() + "/Acte/sql_cerere.txt");
        ASSERT_TRUE(sql.open(QIODevice::ReadOnly));
        dir.write("Acte/sql_cerere.txt", sql.readAll());
        setariInMemorie().ServerCerere = "https://formular.example/cerere";

        BD().exec("INSERT INTO DatePrimarie (Denumire, Judet, Localitate) VALUES ('Primaria Vadeni', 'Brasov', 'Vadeni')");
        BD().exec("INSERT INTO Familii (FamilieID, NrDosar2, Localitate, Strada) VALUES (9, 'D-12', 'Vadeni', 'Lunga')");
        BD().exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (1, ?, 'Ion', '1850101123456'), "
                  "(2, ?, ?, '6100101123450')",
                  {NumeOstil, QString::fromUtf8("Ibáñez"), QString::fromUtf8("Conceição")});
        BD().exec("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, DataCerere, MembruID1, Stare, VenitTotal) "
                  "VALUES (9, 9, 4321, '2024-03-05', 1, 2, 525.5)");
        BD().exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (9, 1, 1), (9, 2, 3)");
        BD().exec("INSERT INTO Anchete (AnchetaID, CerereID, DataAncheta, Intocmitor, Igiena, Nevoi, Motiv) VALUES "
                  "(1, 9, '2024-03-10', ?, 'Locuinta curata si ingrijita', 'Lemne de foc', 'Se propune acordarea')",
                  {QString::fromUtf8("Ștefania Løvås")});
    }

    void setari(const char* dct, const char* nct)
    {
        dir.write("setari105.ini", QByteArray("[Generale]\r\nDataCerereTiparita=") + dct + "\r\nNrCerereTiparita=" + nct + "\r\n");
    }

    // Writes the data file through the command's own procedure, prints the
    // page it opens and gives the PDF's text.
    QString tipareste(qint64 id, const QString& tip)
    {
        sui->clear();
        DeschideFormularWeb(id, tip, "Kestrova105");
        EXPECT_TRUE(sui->messages().isEmpty()) << sui->messages().join("|").toStdString();
        const auto& shown = sui->shown();
        if (shown.isEmpty() || shown.last().kind != ScriptedUi::Kind::OpenExternal) {
            ADD_FAILURE() << "the page was not opened";
            return {};
        }
        QTemporaryDir profil;
        const QString pdf = dir.file("formular.pdf");
        QFile::remove(pdf);
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start("chromium", {"--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                             "--disable-background-networking", "--disable-component-update", "--disable-sync",
                             "--user-data-dir=" + profil.path(), "--no-pdf-header-footer", "--print-to-pdf=" + pdf,
                             QUrl::fromLocalFile(shown.last().text).toString()});
        if (!p.waitForFinished(600000)) { // a ceiling for a hung browser only
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << "chromium did not finish";
            return {};
        }
        QProcess t;
        t.start("pdftotext", {pdf, "-"});
        t.waitForFinished(30000);
        const QString text = QString::fromUtf8(t.readAllStandardOutput());
        EXPECT_FALSE(text.isEmpty()) << p.readAll().toStdString();
        return text;
    }
};

// A word of the PDF, in points from the page's top left corner.
struct Cuvant {
    QString text;
    QRectF loc;
    int pagina; // from 1
};

QList<Cuvant> Cuvinte(const QString& pdf)
{
    QProcess t;
    t.start("pdftotext", {"-bbox", pdf, "-"});
    t.waitForFinished(60000);
    const QString html = QString::fromUtf8(t.readAllStandardOutput());
    QList<Cuvant> cuvinte;
    int pagina = 0;
    static const QRegularExpression re(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++pagina;
            continue;
        }
        QString text = m.captured(5);
        text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
        cuvinte.append({text, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                     QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())), pagina});
    }
    return cuvinte;
}

// The page drawn in grey at `dpi`.
QImage Desen(const QString& pdf, int pagina, int dpi)
{
    const QString baza = pdf + QStringLiteral("-%1").arg(pagina);
    QProcess p;
    p.start("pdftoppm", {"-r", QString::number(dpi), "-gray", "-png", "-singlefile", "-f", QString::number(pagina), "-l",
                         QString::number(pagina), pdf, baza});
    p.waitForFinished(60000);
    return QImage(baza + ".png").convertToFormat(QImage::Format_Grayscale8);
}

// The words that cross a table's rule or a box's side: a dark column of
// pixels running from above the word's line to below it, inside the word.
QStringList PesteLinii(const QList<Cuvant>& cuvinte, const QString& pdf)
{
    constexpr int Dpi = 150;
    constexpr double Scara = Dpi / 72.0;
    QStringList peste;
    QMap<int, QImage> desene;
    static const QRegularExpression cifre(QStringLiteral("^\\d+$"));
    for (const Cuvant& c : cuvinte) {
        // A CNP's digits, one a box, may be read as one word across the boxes.
        if (cifre.match(c.text).hasMatch())
            continue;
        if (!desene.contains(c.pagina))
            desene[c.pagina] = Desen(pdf, c.pagina, Dpi);
        const QImage& d = desene[c.pagina];
        if (d.isNull())
            return {QStringLiteral("pagina %1 nu a fost desenata").arg(c.pagina)};
        const int x0 = int(std::ceil(c.loc.left() * Scara)) + 1;
        const int x1 = int(std::floor(c.loc.right() * Scara)) - 1;
        const int y0 = std::max(0, int(std::floor(c.loc.top() * Scara)) - 2);
        const int y1 = std::min(d.height() - 1, int(std::ceil(c.loc.bottom() * Scara)) + 2);
        for (int x = std::max(x0, 0); x <= std::min(x1, d.width() - 1); ++x) {
            bool linie = true;
            for (int y = y0; y <= y1 && linie; ++y)
                linie = d.constScanLine(y)[x] < 160;
            if (linie) {
                peste << QStringLiteral("%1 (pagina %2, x %3 mm)").arg(c.text).arg(c.pagina).arg(x / Scara * 25.4 / 72, 0, 'f', 1);
                break;
            }
        }
    }
    return peste;
}

// Words printed over one another.
QStringList Suprapuse(const QList<Cuvant>& cuvinte)
{
    QStringList peste;
    for (qsizetype i = 0; i < cuvinte.size(); ++i)
        for (qsizetype j = i + 1; j < cuvinte.size(); ++j) {
            const Cuvant& a = cuvinte[i];
            const Cuvant& b = cuvinte[j];
            if (a.pagina == b.pagina && a.loc.adjusted(1, 1, -1, -1).intersects(b.loc.adjusted(1, 1, -1, -1)))
                peste << a.text + QStringLiteral(" / ") + b.text;
        }
    return peste;
}

} // namespace

// Every member at the longest values the editors take (names of wide
// letters as long as their fields, the lists' longest kinship, occupation
// and identity-document texts) prints inside its own cell: no word runs over
// a rule or a CNP box or over another word, and every CNP is whole; the
// amounts print in lei with two decimals and a comma.
TEST_F(Tiparire, TheLongestValuesWrapInsideTheirOwnCellsAndAmountsPrintInLei)
{
    const auto lung = [](const QString& model, int limita) {
        QString t;
        while (t.size() < limita)
            t += model;
        return t.left(limita);
    };
    const QString nume = lung(QString::fromUtf8("MMMWWWȘȚĂ"), catalog::LimitaText("Membrii", "Nume"));
    const QString prenume = lung(QString::fromUtf8("WWMMȘĂȚ"), catalog::LimitaText("Membrii", "Prenume"));
    const QString serie = lung("XX", catalog::LimitaText("Membrii", "SerieBI"));
    const QString numar = lung("9", catalog::LimitaText("Membrii", "NrBI"));
    const auto celeMaiLungi = [](int tip) {
        QList<qint64> id;
        for (const Row& r : BD().query("SELECT DataID FROM DateGen WHERE Tip = ? ORDER BY length(Continut) DESC, DataID", {tip}))
            id << r.integer("DataID");
        return id;
    };
    const QList<qint64> rudenii = celeMaiLungi(2), ocupatii = celeMaiLungi(3), acte = celeMaiLungi(28),
                        motive = celeMaiLungi(35);
    ASSERT_FALSE(rudenii.isEmpty() || ocupatii.isEmpty() || acte.isEmpty() || motive.isEmpty());
    BD().exec("DELETE FROM CereriMembrii WHERE CerereID = 9");
    QStringList cnp;
    for (int i = 0; i < 6; ++i) {
        cnp << QStringLiteral("18501011234%1").arg(50 + i);
        BD().exec("INSERT OR REPLACE INTO Membrii (MembruID, Nume, Prenume, CNP, TipAct, SerieBI, NrBI) VALUES (?, ?, ?, ?, ?, ?, ?)",
                  {20 + i, nume, prenume, cnp.last(), acte.value(i % acte.size()), serie, numar});
        if (i < 5)
            BD().exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, OcupatieID, Data18Ani) VALUES (9, ?, ?, ?, '2030-01-01')",
                      {20 + i, i == 0 ? 1 : rudenii.value(i % rudenii.size()), ocupatii.value(i % ocupatii.size())});
        else
            BD().exec("INSERT INTO CMIesiti (CerereID, MembruID, RudenieID, MotivID) VALUES (9, ?, ?, ?)",
                      {20 + i, rudenii.first(), motive.first()});
    }
    BD().exec("UPDATE Cereri SET VenitTotal = 1268.22, VenitPeMembru = 252.1075 WHERE CerereID = 9");
    BD().exec("INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (9, 1, 260.3), (9, 2, 1007.92)");

    const auto cifre = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); };
    for (const QString& tip : {FormularCerere, FormularCerere1a, FormularAncheta}) {
        SCOPED_TRACE(tip.toStdString());
        const QString text = tipareste(9, tip);
        const QString pdf = dir.file("formular.pdf");
        const QList<Cuvant> cuvinte = Cuvinte(pdf);
        ASSERT_FALSE(cuvinte.isEmpty());
        EXPECT_EQ(PesteLinii(cuvinte, pdf), QStringList{});
        EXPECT_EQ(Suprapuse(cuvinte), QStringList{});
        for (int i = 0; i < (tip == FormularCerere1a ? 6 : 5); ++i)
            EXPECT_TRUE(cifre(text).contains(cnp[i])) << cnp[i].toStdString();
        // The names whole, wrapped inside their cells: every letter printed.
        EXPECT_GE(text.count(u'W'), 5 * (nume.count(u'W') + prenume.count(u'W'))) << text.toStdString();
        if (tip == FormularCerere) {
            EXPECT_TRUE(text.contains("1268,22")) << text.toStdString();
            EXPECT_TRUE(text.contains("260,30"));
            EXPECT_TRUE(text.contains("1007,92"));
            EXPECT_TRUE(text.simplified().contains("Venit pe membru 252,11"));
        }
    }
}

TEST_F(Tiparire, FilledAndBlankFormsPrintTheirDataAsText)
{
    // The application form, number and date printed.
    setari("2", "1");
    QString t = tipareste(9, FormularCerere);
    EXPECT_TRUE(t.contains("Anexa nr.1")) << t.toStdString();
    EXPECT_TRUE(t.contains("Primaria Vadeni"));
    // A CNP is printed digit by digit, one box each.
    const auto cifreCnp = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); };
    EXPECT_TRUE(cifreCnp(t).contains("1850101123456"));
    EXPECT_TRUE(cifreCnp(t).contains("6100101123450"));
    // Every letter as typed, those no Windows code page holds too.
    EXPECT_TRUE(t.contains(QString::fromUtf8("Ibáñez Conceição"))) << t.toStdString();
    EXPECT_FALSE(t.contains(u'?'));
    EXPECT_TRUE(t.contains("4321"));
    EXPECT_TRUE(t.contains("05.03.2024"));
    EXPECT_TRUE(t.contains("525,50"));
    // The hostile name is printed as text and nothing in it ran.
    EXPECT_TRUE(t.contains("Pop\"es'cu\\X"));
    EXPECT_TRUE(t.contains("['IN','JECT']"));
    EXPECT_TRUE(t.contains("onerror="));
    EXPECT_FALSE(t.contains("INJECT"));
    EXPECT_FALSE(t.contains("PWNED"));
    EXPECT_FALSE(t.contains("Formular necunoscut"));

    // Neither number nor date when the settings say so.
    QFile::remove(dir.file("setari105.ini"));
    t = tipareste(9, FormularCerere);
    EXPECT_TRUE(t.contains("Anexa nr.1"));
    EXPECT_TRUE(cifreCnp(t).contains("1850101123456"));
    EXPECT_FALSE(t.contains("4321"));
    EXPECT_FALSE(t.contains("05.03.2024"));

    // The inquiry with its findings.
    t = tipareste(9, FormularAncheta);
    EXPECT_TRUE(t.contains("Anexa nr.2"));
    EXPECT_TRUE(t.contains("Locuinta curata si ingrijita"));
    EXPECT_TRUE(t.contains("Lemne de foc"));
    EXPECT_TRUE(t.contains("Se propune acordarea"));
    EXPECT_TRUE(t.contains(QString::fromUtf8("Ștefania Løvås"))) << t.toStdString();

    // A blank form: labels and no data of any application.
    setari("3", "1");
    t = tipareste(0, FormularCerere1a);
    EXPECT_TRUE(t.contains("Anexa nr.1a"));
    EXPECT_TRUE(t.contains("Membri care au ieşit din familie"));
    EXPECT_TRUE(t.contains("Nume"));
    for (const char* data : {"1850101123456", "Ib", "4321", "05.03.2024", "D-12"})
        EXPECT_FALSE(cifreCnp(t).contains(data)) << data;

    // The blank application form, filled by hand: headings with their
    // diacritics, every kind of dwelling and the whole goods list by name.
    t = tipareste(0, FormularCerere);
    for (const QString& text : {QStringLiteral("Cerere şi declaraţie pe propria răspundere"),
                                QStringLiteral("Bunuri deţinute de familie"), QStringLiteral("Casă cu curte"),
                                QStringLiteral("Instituţionalizat / nu are locuinţă")})
        EXPECT_TRUE(t.contains(text)) << text.toStdString();
    const Rows bunuri = BD().query("SELECT Denumire FROM ListaBife ORDER BY NrBifa");
    ASSERT_GT(bunuri.size(), 50);
    for (const Row& b : bunuri) {
        // A long name may be wrapped: its first words are enough.
        const QString inceput = b.text("Denumire").section(u' ', 0, 2);
        EXPECT_TRUE(t.simplified().contains(inceput)) << inceput.toStdString();
    }
}

// A family too large for the first page: the members' table runs on to the
// next page between two rows, never through one. Each member's names and
// school are made of one letter of its own, so every word of a row is
// known by its letter.
TEST_F(Tiparire, AMembersRowKeepsTogetherOnOnePage)
{
    const QString litere = QStringLiteral("QYZKJFGHBWRT");
    // The holder (printed apart too) and after him the others.
    BD().exec("DELETE FROM CereriMembrii WHERE CerereID = 9 AND MembruID <> 1");
    for (int i = 0; i < litere.size(); ++i) {
        const QString litera(litere[i]);
        BD().exec("INSERT OR REPLACE INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (?, ?, ?, ?)",
                  {40 + i, litera.repeated(28), litera.repeated(22), QStringLiteral("18501011234%1").arg(10 + i)});
        BD().exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, UScolara, Clasa) VALUES (9, ?, 3, ?, 'a IX-a')",
                  {40 + i, litera.repeated(50)});
    }
    tipareste(9, FormularCerere);
    const QList<Cuvant> cuvinte = Cuvinte(dir.file("formular.pdf"));
    ASSERT_FALSE(cuvinte.isEmpty());

    QSet<int> paginiTabel;
    for (const QChar litera : litere) {
        // The school is followed by its class: "QQQ…Q," ends with a comma.
        const QRegularExpression alLui(QStringLiteral("^%1+,?$").arg(litera));
        QSet<int> pagini;
        qsizetype tiparite = 0;
        for (const Cuvant& c : cuvinte)
            if (alLui.match(c.text).hasMatch()) {
                pagini.insert(c.pagina);
                tiparite += c.text.count(litera);
            }
        // The row whole (both names and the school, every letter) and on one page.
        EXPECT_EQ(tiparite, 28 + 22 + 50) << QString(litera).toStdString();
        EXPECT_EQ(pagini.size(), 1) << QString(litera).toStdString() << " is on " << pagini.size() << " pages";
        paginiTabel += pagini;
    }
    // The table does cross a page's end: the check above had a row to split.
    EXPECT_GE(paginiTabel.size(), 2);
}
