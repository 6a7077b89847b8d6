// Every document template, each filled with data of its own kind (a
// rejection above the top threshold, a termination with no children) from a
// register whose texts hold Romanian letters and RTF's own characters, read
// back by LibreOffice Writer.
#include "platform/ui/fieldbehaviour.h"
#include "bazadecizii.h"
#include "core/globals.h"
#include "decisions/documentdeclaratie.h"
#include "decisions/documentdispozitie.h"
#include "decisions/documentfisa.h"
#include "decisions/sabloanedocumente.h"
#include "platform/rtf/rtf.h"
#include "support/campurirtf.h"
#include "reference/frmdateprimarie2.h"
#include "support/calcreader.h"
#include "support/textlalimita.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <gtest/gtest.h>

namespace kestrova::test {

namespace {

// One soffice run over all the files; the error text, or nothing.
QString converteste(const QStringList& fisiere, const QString& format, const QString& lucru)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        return QStringLiteral("soffice is not installed (scripts/install-deps.sh installs libreoffice-writer)");
    QProcess p;
    QStringList args = {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                        QStringLiteral("-env:UserInstallation=") +
                            QUrl::fromLocalFile(QDir(lucru).filePath(QStringLiteral("profil"))).toString(),
                        QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"),
                        QDir(lucru).filePath(QStringLiteral("iesire"))};
    args += fisiere;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(soffice, args);
    if (!p.waitForFinished(900000)) { // a ceiling for a hung Writer only
        p.kill();
        p.waitForFinished();
        return QStringLiteral("soffice did not finish");
    }
    return {};
}

class DocumentWriter : public BazaDecizii {
protected:
    void SetUp() override
    {
        BazaDecizii::SetUp();
        BD().exec(QStringLiteral("INSERT INTO DatePrimarie (Denumire, Judet, Localitate, Primar, Secretar, TipLocalitate) "
                                 "VALUES ('Primaria', ?, ?, ?, ?, 2)"),
                  {QStringLiteral("Bistriţa-Năsăud"), QStringLiteral("Şanţ {x}"), QStringLiteral("Ștefan Țurcanu \\ Î"),
                   QStringLiteral("Ăâîşţ Secretară")});
        BD().exec(QStringLiteral("UPDATE DatePrimarie SET AsSocial = ?"), {QStringLiteral("Asistentă {Ș} \\ ț")});
        // A village office's word before the street.
        setariInMemorie().StrSat = QStringLiteral("sat");
        setariInMemorie().MotivDinCereri = 0;
        // Application 1: a family with two children under the top threshold.
        cerereCu(1, 2, 150.5, QDate(2014, 3, 5), {}, {}, 2);
        BD().exec(QStringLiteral("UPDATE Cereri SET VenitPeMembru = 100, NrMembrii = 3, VenitTotal = 300.25 "
                                 "WHERE CerereID = 1"));
        BD().exec(QStringLiteral("UPDATE Membrii SET Nume = ?, Prenume = ?, CNP = '2800101123456' WHERE MembruID = 1"),
                  {QStringLiteral("Mureşan{"), QStringLiteral("Ioana}ș")});
        BD().exec(QStringLiteral("UPDATE Familii SET Localitate = ?, Strada = ?, Nr = '5\\A', Judet = 'BN' WHERE FamilieID = 1"),
                  {QStringLiteral("Ţibleş"), QStringLiteral("Tăietura {veche}")});
        // Application 2: an income per member far above the top threshold.
        cerereCu(2, 4, 0, QDate(2014, 3, 6), {}, {}, 1);
        BD().exec(QStringLiteral("UPDATE Cereri SET VenitPeMembru = 2500 WHERE CerereID = 2"));
        // Application 3: no child left in the family.
        cerereCu(3, 5, 97, QDate(2014, 3, 7), {}, {}, 0);
        BD().exec(QStringLiteral("UPDATE Cereri SET VenitPeMembru = 150 WHERE CerereID = 3"));
        // The same holder and family filed all three.
        BD().exec(QStringLiteral("UPDATE Cereri SET MembruID1 = 1, FamilieID = 1 WHERE CerereID IN (2, 3)"));
        // One decision of each kind, each on the application of its own case.
        const struct {
            int id, cerere, actiune;
            double cuantum;
            std::optional<double> vechi;
        } dispozitii[] = {{1, 1, 1, 150.5, {}}, {2, 1, 2, 150.5, 82}, {3, 1, 3, 150.5, {}},
                          {4, 2, 4, 0, {}},     {5, 3, 5, 97, {}},      {6, 1, 6, 150.5, {}}};
        for (const auto& d : dispozitii) {
            dispozitie(d.id, d.cerere, 10 + d.id, QDate(2014, 3, 10), d.actiune, d.cuantum);
            BD().exec(QStringLiteral("UPDATE Dispozitii SET DinData = '2014-04-01', CuantumVechi = ?, "
                                     "Motiv = 'schimbare {a} \\ venit ţ' WHERE DispozitieID = ?"),
                      {d.vechi ? Param(*d.vechi) : Param(), d.id});
        }
        // Members and incomes for the declaration.
        persoana(4, QStringLiteral("Ţuţea}"), QStringLiteral("Îonuţ{"), QStringLiteral("5100101123456"));
        BD().exec(QStringLiteral("DELETE FROM DateGen WHERE Tip IN (2, 3, 33)"));
        const struct {
            int tip, id;
            const char* text;
        } liste[] = {{2, 1, "Solicitantă"}, {2, 3, "Copil natural (biologic)"}, {3, 5, "Salariată {ş}"},
                     {33, 3, "Elev clasele I-VIII"}};
        for (const auto& l : liste)
            BD().exec(QStringLiteral("INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('L', ?, ?, ?, ?)"),
                      {l.tip, l.id, QString::fromUtf8(l.text), l.id});
        BD().exec(QStringLiteral("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, OcupatieID) VALUES (1, 1, 1, 5)"));
        BD().exec(QStringLiteral("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, Studii) VALUES (1, 4, 3, 3)"));
        BD().exec(QStringLiteral("INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (1, 4, 250.25), (1, 17, 50)"));
    }
};

// The text of a converted document, all on one line (a long paragraph may
// be wrapped by the conversion).
QString TextDocument(const QString& cale)
{
    QFile txt(cale);
    if (!txt.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(txt.readAll()).simplified();
}

} // namespace

TEST_F(DocumentWriter, FiecareSablonCuDateleFeluluiSau)
{
    const QString acte = QDir(dataDir()).filePath(QStringLiteral("acte"));
    struct Document {
        QString sablon;
        rtf::Valori valori;
        QStringList contine;    // texts the clerk must read
        QStringList nuContine;  // texts that must not be there
        QByteArray corp;
    };
    const QString comun = QStringLiteral("PRIMĂRIA ORAȘULUI ȘANȚ {X}");
    const QStringList decizie = {comun, QStringLiteral("Primarul orașului Șanț {x}, județul Bistrița-Năsăud"),
                                 QStringLiteral("domiciliată în Țibleș, sat Tăietura {veche}, nr. 5\\A"),
                                 QStringLiteral("Ordonanța de urgență a Guvernului nr. 57/2019 privind Codul administrativ"),
                                 QStringLiteral("Legii nr. 277/2010 privind alocația pentru susținerea familiei"),
                                 QStringLiteral("JUDEȚUL BISTRIȚA-NĂSĂUD")};
    const QStringList fara = {QStringLiteral("215/2001"), QStringLiteral("comuna"), QStringLiteral("orasul"),
                              QStringLiteral("cuantum de 0"), QStringLiteral("str. Tăietura")};
    const QStringList deTip[] = {
        {QStringLiteral("alocația pentru susținerea familiei, în cuantum de 150,50 lei lunar"),
         QStringLiteral("la baremul de")},
        {QStringLiteral("de la 82,00 lei la 150,50 lei lunar")},
        {QStringLiteral("se suspendă plata alocației pentru susținerea familiei, în cuantum de 150,50 lei lunar")},
        {QStringLiteral("Se respinge cererea nr. 2 din 06.03.2014")},
        {QStringLiteral("încetează dreptul la alocația pentru susținerea familiei, în cuantum de 97,00 lei lunar")},
        {QStringLiteral("se reia plata alocației pentru susținerea familiei, în cuantum de 150,50 lei lunar")},
    };
    QList<Document> documente;
    for (int tip = 1; tip <= 6; ++tip) {
        SCOPED_TRACE(tip);
        const std::optional<rtf::Valori> v = ValoriDispozitie(BD(), tip);
        ASSERT_TRUE(v);
        documente.append({SablonDispozitie(tip), *v, decizie + deTip[tip - 1], fara, {}});
    }
    EXPECT_TRUE(sui->messages().isEmpty()) << sui->messages().join(" | ").toStdString();

    const std::optional<rtf::Valori> fisa = ValoriFisa(BD(), 1, QDate(2014, 2, 3));
    ASSERT_TRUE(fisa);
    documente.append({QStringLiteral("fisa.rtf"), *fisa,
                      {QStringLiteral("PRIMĂRIA ORAȘULUI ȘANȚ {X}"), QStringLiteral("Ștefan Țurcanu \\ Î"),
                       QStringLiteral("cod 4 - Salariul"), QStringLiteral(": 250,25 lei"), QStringLiteral(": 50,00 lei"),
                       QStringLiteral("300,25"), QStringLiteral("până la "), QStringLiteral(" ISR")},
                      {QStringLiteral("300.25")},
                      {}});
    const std::optional<rtf::Valori> declaratie = ValoriDeclaratie(BD(), 1);
    ASSERT_TRUE(declaratie);
    EXPECT_EQ(declaratie->value("#nume2#"), QStringLiteral("Ţuţea} Îonuţ{"));
    EXPECT_EQ(declaratie->value("#o1#"), QStringLiteral("salariată {ş}"));
    documente.append({QStringLiteral("declaratie.rtf"), *declaratie,
                      {comun, QStringLiteral("Subsemnata Mureșan{ Ioana}ș"), QStringLiteral("TOTAL 300,25"),
                       QStringLiteral("cu domiciliul în Țibleș, sat Tăietura {veche}, nr. 5\\A")},
                      {QStringLiteral("Subsemnatul/Subsemnata"), QStringLiteral("str. Tăietura")},
                      {}});

    QStringList fisiere;
    QList<QByteArray> corpuri;
    QByteArray antetLot;
    for (qsizetype i = 0; i < documente.size(); ++i) {
        Document& d = documente[i];
        std::optional<rtf::Sablon> s = rtf::CitesteSablon(QDir(acte).filePath(d.sablon), CampuriSablon(d.sablon));
        ASSERT_TRUE(s) << d.sablon.toStdString();
        // What the program checks a template against is what its filler
        // fills, and every field of the template it ships ("#COD#" is filled
        // with nothing; "##data##" is read as "#data#").
        const QList<QByteArray> campuri = CampuriSablon(d.sablon);
        for (const QByteArray& camp : campuri)
            EXPECT_TRUE(d.valori.contains(camp)) << d.sablon.toStdString() << " " << camp.constData();
        for (const QByteArray& camp : test::CampuriRtf(s->corp))
            EXPECT_TRUE(campuri.contains(camp) || campuri.contains("#" + camp + "#") || camp == "#COD#")
                << d.sablon.toStdString() << " " << camp.constData();
        // A shipped template holds no placeholder its filler does not
        // fill, and the filler fills only those it is known to.
        EXPECT_EQ(rtf::Necunoscute(s->corp, CampuriCompletate(d.sablon)), QList<QByteArray>()) << d.sablon.toStdString();
        for (auto it = d.valori.cbegin(); it != d.valori.cend(); ++it)
            EXPECT_TRUE(CampuriCompletate(d.sablon).contains(it.key())) << d.sablon.toStdString() << " " << it.key().constData();
        EXPECT_TRUE(s->corp.startsWith("\\pard\\plain")) << d.sablon.toStdString();
        d.corp = s->corp;
        const QByteArray corp = rtf::completeaza(s->corp, d.valori);
        const QString cale = dir.file(d.sablon);
        ASSERT_TRUE(rtf::scrie(cale, rtf::document(s->antet, {corp})));
        fisiere << cale;
        if (i < 3) {
            antetLot = s->antet;
            corpuri << corp;
        }
    }
    ASSERT_EQ(converteste(fisiere, QStringLiteral("txt:Text (encoded):UTF8"), dir.path()), QString());
    for (const Document& d : documente) {
        SCOPED_TRACE(d.sablon.toStdString());
        const QString text = TextDocument(
            QDir(dir.file(QStringLiteral("iesire"))).filePath(QFileInfo(d.sablon).completeBaseName() + ".txt"));
        ASSERT_FALSE(text.isEmpty());
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("#[A-Za-z0-9/-]+#")))) << text.toStdString();
        for (const QString& t : d.contine)
            EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
        for (const QString& t : d.nuContine)
            EXPECT_FALSE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
        // Every value of a placeholder the template holds, exactly as typed
        // (a value of several lines, line by line).
        int verificate = 0;
        for (auto it = d.valori.cbegin(); it != d.valori.cend(); ++it) {
            if (it.value().isEmpty() || !d.corp.contains(it.key()))
                continue;
            // s and t typed with the cedilla show with the comma below, as the templates write them.
            const QString valoare = QString(it.value())
                                        .replace(u'\u015F', u'\u0219')
                                        .replace(u'\u015E', u'\u0218')
                                        .replace(u'\u0163', u'\u021B')
                                        .replace(u'\u0162', u'\u021A');
            for (const QString& rand : valoare.split(u'\n'))
                EXPECT_TRUE(text.contains(rand.simplified())) << it.key().constData() << " = " << rand.toStdString();
            ++verificate;
        }
        EXPECT_GE(verificate, 10);
    }
    // A batch of three decisions is three pages.
    const QString lot = dir.file(QStringLiteral("Lot.rtf"));
    ASSERT_TRUE(rtf::scrie(lot, rtf::document(antetLot, corpuri)));
    ASSERT_EQ(converteste({lot}, QStringLiteral("pdf"), dir.path()), QString());
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {QDir(dir.file(QStringLiteral("iesire"))).filePath(QStringLiteral("Lot.pdf"))});
    ASSERT_TRUE(info.waitForFinished(60000));
    EXPECT_TRUE(QString::fromUtf8(info.readAll()).contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\b"))));
}

// The signatures of the decisions and of the calculation sheet with the
// longest names the town hall's window takes: each name stays in its own
// column of the page Writer prints, wrapping inside it, the mayor's never
// running into the secretary's column nor the secretary's back under the
// mayor's. The PDFs are left in the build folder's artefacte/semnaturi.
TEST_F(DocumentWriter, SemnaturileRamanFiecareInColoanaEi)
{
    // The window's fields filled to their limits with realistic words.
    QString primar, secretar, asSocial;
    {
        frmDatePrimarie2 fereastra;
        const auto camp = [&](const char* coloana) {
            for (int i = 0; i < frmDatePrimarie2::NrCampuri; ++i)
                if (qstrcmp(frmDatePrimarie2::Coloane[i], coloana) == 0)
                    return fereastra.txtText[i];
            ADD_FAILURE() << coloana;
            return fereastra.txtText[0];
        };
        primar = textAtLimit(LimitaTastare(camp("Primar")), {"Constantin", "Alexandru", "Popescu-Dumitrescu", "Stanciulescu"});
        secretar = textAtLimit(LimitaTastare(camp("Secretar")), {"Ecaterina", "Magdalena", "Ionescu-Vladimirescu", "Georgescu"});
        asSocial = textAtLimit(LimitaTastare(camp("AsSocial")), {"Mariana", "Alexandra", "Popescu-Dumitrescu", "Ecaterina"});
    }
    ASSERT_GE(primar.size(), 40);
    BD().exec(QStringLiteral("UPDATE DatePrimarie SET Primar = ?, Secretar = ?, AsSocial = ?"),
              {primar, secretar, asSocial});

    // The two columns: the words of the left one's name, the heading that
    // opens the right one and the words of the right one's name.
    struct Semnaturi {
        QString sablon;
        rtf::Valori valori;
        QString stanga, dreapta; // the names
        QString capDreapta;      // the first word of the right column
    };
    const QString acte = QDir(dataDir()).filePath(QStringLiteral("acte"));
    QList<Semnaturi> documente;
    for (int tip = 1; tip <= 6; ++tip) {
        const std::optional<rtf::Valori> v = ValoriDispozitie(BD(), tip);
        ASSERT_TRUE(v) << tip;
        documente.append({SablonDispozitie(tip), *v, primar, secretar, QStringLiteral("Contrasemnează")});
    }
    const std::optional<rtf::Valori> fisa = ValoriFisa(BD(), 1, QDate(2014, 2, 3));
    ASSERT_TRUE(fisa);
    documente.append({QStringLiteral("fisa.rtf"), *fisa, asSocial, primar, QStringLiteral("Verificat,")});

    const QString lucru = dir.file(QStringLiteral("semnaturi"));
    QDir().mkpath(lucru);
    QStringList fisiere;
    for (const Semnaturi& d : documente) {
        const std::optional<rtf::Sablon> s = rtf::CitesteSablon(QDir(acte).filePath(d.sablon), CampuriSablon(d.sablon));
        ASSERT_TRUE(s) << d.sablon.toStdString();
        const QString cale = QDir(lucru).filePath(d.sablon);
        ASSERT_TRUE(rtf::scrie(cale, rtf::document(s->antet, {rtf::completeaza(s->corp, d.valori)})));
        fisiere << cale;
    }
    ASSERT_EQ(converteste(fisiere, QStringLiteral("pdf"), lucru), QString());

    for (const Semnaturi& d : documente) {
        SCOPED_TRACE(d.sablon.toStdString());
        const QString pdf = QDir(QDir(lucru).filePath(QStringLiteral("iesire")))
                                .filePath(QFileInfo(d.sablon).completeBaseName() + QStringLiteral(".pdf"));
        const QList<PdfWord> cuvinte = pdfWords(pdf);
        ASSERT_FALSE(cuvinte.isEmpty());
        // Kept to look at.
        const QString pastrat = keepPages(pdf, QStringLiteral(KESTROVA_ARTEFACTE));
        EXPECT_TRUE(pastrat.isEmpty()) << pastrat.toStdString();
        // The right column starts where its heading does, on the page of
        // the signatures.
        const auto cap = std::find_if(cuvinte.begin(), cuvinte.end(),
                                      [&](const PdfWord& c) { return c.text == d.capDreapta; });
        ASSERT_NE(cap, cuvinte.end());
        const double coloana = cap->x1;
        const double sus = cap->y1;
        // Each name's words, in order, below the heading's line: the left
        // one's all before the right column, the right one's all in it.
        const auto verifica = [&](const QString& nume, bool dreapta) {
            // Read word by word (a line may break after a hyphen).
            QString rest = QString(nume).remove(u' ');
            double primaLinie = 1e9, ultimaLinie = -1;
            for (const PdfWord& c : cuvinte) {
                if (c.page != cap->page || c.y1 < sus - 1 || rest.isEmpty() || !rest.startsWith(c.text))
                    continue;
                rest.remove(0, c.text.size());
                primaLinie = std::min(primaLinie, c.y1);
                ultimaLinie = std::max(ultimaLinie, c.y1);
                if (dreapta)
                    EXPECT_GE(c.x1, coloana - 0.5) << c.text.toStdString() << " left of the column";
                else
                    EXPECT_LT(c.x2, coloana - 2) << c.text.toStdString() << " runs into the right column";
            }
            EXPECT_TRUE(rest.isEmpty()) << "not whole: " << nume.toStdString() << ", missing " << rest.toStdString();
            // The long name wraps inside its column (the case this guards).
            EXPECT_GT(ultimaLinie, primaLinie) << nume.toStdString();
        };
        verifica(d.stanga, false);
        verifica(d.dreapta, true);
    }
}

} // namespace kestrova::test
