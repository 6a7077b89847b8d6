// The web form printed by a real browser: the data file written for an
// application, the page printed to PDF by headless Chromium and read back
// with pdftotext. Each print takes seconds, so the runs are few.
#include "support/registru.h"
#include "webform/formularweb.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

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
                  "(2, 'Popescu', 'Ana', '6100101123450')", {NumeOstil});
        BD().exec("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, DataCerere, MembruID1, Stare, VenitTotal) "
                  "VALUES (9, 9, 4321, '2024-03-05', 1, 2, 525.5)");
        BD().exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (9, 1, 1), (9, 2, 3)");
        BD().exec("INSERT INTO Anchete (AnchetaID, CerereID, DataAncheta, Intocmitor, Igiena, Nevoi, Motiv) VALUES "
                  "(1, 9, '2024-03-10', 'Maria Asistent', 'Locuinta curata si ingrijita', 'Lemne de foc', 'Se propune acordarea')");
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

} // namespace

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
    EXPECT_TRUE(t.contains("Popescu Ana"));
    EXPECT_TRUE(t.contains("4321"));
    EXPECT_TRUE(t.contains("05.03.2024"));
    EXPECT_TRUE(t.contains("525.5"));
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
    EXPECT_TRUE(t.contains("Maria Asistent"));

    // A blank form: labels and no data of any application.
    setari("3", "1");
    t = tipareste(0, FormularCerere1a);
    EXPECT_TRUE(t.contains("Anexa nr.1a"));
    EXPECT_TRUE(t.contains("Membri care au ieşit din familie"));
    EXPECT_TRUE(t.contains("Nume"));
    for (const char* data : {"1850101123456", "Popescu", "4321", "05.03.2024", "D-12"})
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
