// Every decision template, filled from a register whose texts hold Romanian
// letters and RTF's own characters, read back by LibreOffice Writer.
#include "bazadecizii.h"
#include "decisions/documentdeclaratie.h"
#include "decisions/documentdispozitie.h"
#include "decisions/documentfisa.h"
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
        BD().exec(QStringLiteral("UPDATE DatePrimarie SET AsSocial = ?"), {QStringLiteral("Asistentă {Ș} \\ ț")});
        BD().exec(QStringLiteral("UPDATE Cereri SET NrMembrii = 3, VenitTotal = 300.25 WHERE CerereID = 1"));
        // Members and incomes for the declaration.
        persoana(2, QStringLiteral("Ţuţea}"), QStringLiteral("Îonuţ{"), QStringLiteral("5100101123456"));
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
        BD().exec(QStringLiteral("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, Studii) VALUES (1, 2, 3, 3)"));
        BD().exec(QStringLiteral("INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (1, 4, 250.25), (1, 17, 50)"));
        StrSat = QStringLiteral("str.");
    }
};

} // namespace

TEST_F(DocumentWriter, FiecareSablonCititDeWriter)
{
    const QString acte = QDir(dataDir()).filePath(QStringLiteral("acte"));
    struct Document {
        QString sablon;
        rtf::Valori valori;
        QByteArray corp;
    };
    QList<Document> documente;
    const std::optional<rtf::Valori> dispozitie = ValoriDispozitie(BD(), 1);
    ASSERT_TRUE(dispozitie);
    for (int tip = 1; tip <= 6; ++tip)
        documente.append({SablonDispozitie(tip), *dispozitie, {}});
    const std::optional<rtf::Valori> fisa = ValoriFisa(BD(), 1, QDate(2014, 2, 3));
    ASSERT_TRUE(fisa);
    documente.append({QStringLiteral("fisa.rtf"), *fisa, {}});
    const std::optional<rtf::Valori> declaratie = ValoriDeclaratie(BD(), 1);
    ASSERT_TRUE(declaratie);
    documente.append({QStringLiteral("declaratie.rtf"), *declaratie, {}});
    EXPECT_EQ(declaratie->value("#nume2#"), QStringLiteral("Ţuţea} Îonuţ{"));
    EXPECT_EQ(declaratie->value("#o1#"), QStringLiteral("salariată {ş}"));
    EXPECT_EQ(declaratie->value("#tot#"), QStringLiteral("300.25"));

    QStringList fisiere;
    QList<QByteArray> corpuri;
    QByteArray antetLot;
    for (qsizetype i = 0; i < documente.size(); ++i) {
        Document& d = documente[i];
        std::optional<rtf::Sablon> s = rtf::CitesteSablon(QDir(acte).filePath(d.sablon));
        ASSERT_TRUE(s) << d.sablon.toStdString();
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
        QFile txt(QDir(dir.file(QStringLiteral("iesire"))).filePath(QFileInfo(d.sablon).completeBaseName() + ".txt"));
        ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(txt.readAll());
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("#[A-Za-z0-9/-]+#")))) << text.toStdString();
        // Every value of a placeholder the template holds, exactly as typed.
        int verificate = 0;
        for (auto it = d.valori.cbegin(); it != d.valori.cend(); ++it) {
            if (it.value().isEmpty() || !d.corp.contains(it.key()))
                continue;
            EXPECT_TRUE(text.contains(it.value())) << it.key().constData() << " = " << it.value().toStdString();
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

} // namespace kestrova::test
