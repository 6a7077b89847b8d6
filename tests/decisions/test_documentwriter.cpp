// Every decision template, filled from a register whose texts hold Romanian
// letters and RTF's own characters, read back by LibreOffice Writer.
#include "bazadecizii.h"
#include "decisions/documentdispozitie.h"
#include "platform/rtf/rtf.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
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
        return QStringLiteral("soffice is not installed (scripts/install-deps.sh installs libreoffice-writer-nogui)");
    QProcess p;
    QStringList args = {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                        QStringLiteral("-env:UserInstallation=") +
                            QUrl::fromLocalFile(QDir(lucru).filePath(QStringLiteral("profil"))).toString(),
                        QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"),
                        QDir(lucru).filePath(QStringLiteral("iesire"))};
    args += fisiere;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(soffice, args);
    if (!p.waitForFinished(240000)) {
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
                                 "VALUES ('Primaria', ?, ?, ?, ?, 1)"),
                  {QStringLiteral("Bistriţa-Năsăud"), QStringLiteral("Şanţ {x}"), QStringLiteral("Ștefan Țurcanu \\ Î"),
                   QStringLiteral("Ăâîşţ Secretară")});
        cerereCu(1, 2, 150.5, QDate(2014, 3, 5), {}, {}, 2);
        BD().exec(QStringLiteral("UPDATE Cereri SET VenitPeMembru = 100 WHERE CerereID = 1"));
        BD().exec(QStringLiteral("UPDATE Membrii SET Nume = ?, Prenume = ?, CNP = '2800101123456' WHERE MembruID = 1"),
                  {QStringLiteral("Mureşan{"), QStringLiteral("Ioana}ș")});
        BD().exec(QStringLiteral("UPDATE Familii SET Localitate = ?, Strada = ?, Nr = '5\\A', Judet = 'BN' WHERE FamilieID = 1"),
                  {QStringLiteral("Ţibleş"), QStringLiteral("Tăietura {veche}")});
        dispozitie(1, 1, 12, QDate(2014, 3, 10), 1, 150.5);
        BD().exec(QStringLiteral("UPDATE Dispozitii SET DinData = '2014-04-01', CuantumVechi = 82, "
                                 "Motiv = 'schimbare {a} \\ venit ţ' WHERE DispozitieID = 1"));
        StrSat = QStringLiteral("str.");
    }
};

} // namespace

TEST_F(DocumentWriter, FiecareSablonCititDeWriter)
{
    const QString acte = QDir(dataDir()).filePath(QStringLiteral("acte"));
    QStringList fisiere;
    QList<QByteArray> corpuri;
    QByteArray antetLot;
    const std::optional<rtf::Valori> valori = ValoriDispozitie(BD(), 1);
    ASSERT_TRUE(valori);
    for (int tip = 1; tip <= 6; ++tip) {
        const QString sablon = SablonDispozitie(tip);
        std::optional<rtf::Sablon> s = rtf::CitesteSablon(QDir(acte).filePath(sablon));
        ASSERT_TRUE(s) << sablon.toStdString();
        EXPECT_TRUE(s->corp.startsWith("\\pard\\plain")) << sablon.toStdString();
        const QByteArray corp = rtf::completeaza(s->corp, *valori);
        const QString cale = dir.file(sablon);
        ASSERT_TRUE(rtf::scrie(cale, rtf::document(s->antet, {corp})));
        fisiere << cale;
        if (tip <= 3) {
            antetLot = s->antet;
            corpuri << corp;
        }
    }
    ASSERT_EQ(converteste(fisiere, QStringLiteral("txt:Text (encoded):UTF8"), dir.path()), QString());
    for (const QString& f : fisiere) {
        SCOPED_TRACE(f.toStdString());
        QFile txt(QDir(dir.file(QStringLiteral("iesire"))).filePath(QFileInfo(f).completeBaseName() + ".txt"));
        ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(txt.readAll());
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("#[A-Za-z0-9/-]+#")))) << text.toStdString();
        EXPECT_TRUE(text.contains(valori->value("#Judet#")));
        EXPECT_TRUE(text.contains(valori->value("#Localitate#")));
        EXPECT_TRUE(text.contains(valori->value("#Primar#")));
        EXPECT_TRUE(text.contains(valori->value("#secretar#")));
        EXPECT_TRUE(text.contains(valori->value("#Nume#")));
        EXPECT_TRUE(text.contains(valori->value("#CNP#")));
        EXPECT_TRUE(text.contains(valori->value("#Adresa#")));
        if (!f.endsWith(QStringLiteral("acordare.rtf")) && !f.endsWith(QStringLiteral("reluare.rtf"))) {
            EXPECT_TRUE(text.contains(valori->value("#Motiv#")));
        }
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

} // namespace kestrova::test
