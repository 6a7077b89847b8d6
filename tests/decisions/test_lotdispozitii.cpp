// Batches of decisions: which decisions, in which order, and that a batch
// leaves out, and names, the decisions it cannot fill.
#include "bazadecizii.h"
#include "core/globals.h"
#include "decisions/documentdispozitie.h"
#include "decisions/lotdispozitii.h"
#include "platform/rtf/rtf.h"
#include "scriptedui/scriptedui.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace kestrova::test {

namespace {

const QString Gol = QStringLiteral("Nu exista nici o dispozitie de tiparit. Faceti o alta selectie!");

QByteArray citeste(const QString& cale)
{
    QFile f(cale);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class LotDispozitii : public BazaDecizii {
protected:
    QString disp;

    void SetUp() override
    {
        BazaDecizii::SetUp();
        primarie(QStringLiteral("P"));
        QDir().mkpath(dir.file(QStringLiteral("acte")));
        for (int tip = 1; tip <= 6; ++tip)
            QFile::copy(QDir(dataDir()).filePath(QStringLiteral("acte/") + SablonDispozitie(tip)),
                        dir.file(QStringLiteral("acte/") + SablonDispozitie(tip)));
        // Grants of March 2024 numbered 30, 10, 20 (entered in that order),
        // on applications 1 to 3 of two-parent families.
        const int numere[] = {30, 10, 20};
        for (int i = 1; i <= 3; ++i) {
            cerereCu(i, 2, 100, QDate(2024, 2, 1), {}, {}, 2);
            BD().exec(QStringLiteral("UPDATE Cereri SET VenitPeMembru = 100, NrCerere = ? WHERE CerereID = ?"),
                      {100 + i, i});
            dispozitieDin(i, i, numere[i - 1], 1, QDate(2024, 3, 1));
        }
        disp = dir.file(QStringLiteral("Disp.rtf"));
    }
    static void dispozitieDin(qint64 id, qint64 cerere, qint64 nr, int actiune, const QDate& dinData,
                              const QDate& data = QDate(2024, 2, 20))
    {
        dispozitie(id, cerere, nr, data, actiune, 50 + id);
        BD().exec(QStringLiteral("UPDATE Dispozitii SET DinData = ? WHERE DispozitieID = ?"), {dinData, id});
    }
    static SelectieLot dupaNumar(qint64 min = 1, qint64 max = 100)
    {
        SelectieLot s;
        s.Actiune = 1;
        s.NrMin = min;
        s.NrMax = max;
        s.Luna = 3;
        s.An = 2024;
        s.TipCerere = 1;
        return s;
    }
    // The body of the grant template filled for a decision.
    QByteArray corp(qint64 dispozitieID)
    {
        const auto s = rtf::imparte(citeste(dir.file(QStringLiteral("acte/acordare.rtf"))));
        const auto v = ValoriDispozitie(BD(), dispozitieID);
        return s && v ? rtf::completeaza(s->corp, *v) : QByteArray();
    }
    QByteArray antet() { return rtf::imparte(citeste(dir.file(QStringLiteral("acte/acordare.rtf"))))->antet; }
};

} // namespace

TEST_F(LotDispozitii, InOrdineaNumerelorCuSalturiDePagina)
{
    // Not printed: another month, another year, another kind, another
    // family type, a number outside the range.
    dispozitieDin(4, 1, 11, 1, QDate(2024, 4, 1));
    dispozitieDin(5, 2, 12, 1, QDate(2023, 3, 1));
    dispozitieDin(6, 3, 13, 2, QDate(2024, 3, 15));
    cerereCu(7, 2, 100, QDate(2024, 2, 1), {}, {}, 2, 2);
    dispozitieDin(7, 7, 14, 1, QDate(2024, 3, 1));
    dispozitieDin(8, 1, 101, 1, QDate(2024, 3, 1));

    const std::optional<RezultatLot> r = ScrieLotDispozitii(dupaNumar(), disp, QStringLiteral("Titlu"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->numar, 3);
    EXPECT_TRUE(sui->messages().isEmpty()) << sui->messages().join('|').toStdString();
    // Numbers 10, 20, 30 are decisions 2, 3, 1; no page break before the end.
    EXPECT_EQ(citeste(disp), antet() + corp(2) + "\\page" + corp(3) + "\\page" + corp(1) + "}");
    // Through the progress window, whose Cancel stops the printing.
    ASSERT_EQ(sui->shown().size(), 1);
    EXPECT_EQ(sui->shown()[0].kind, ScriptedUi::Kind::Progress);
    EXPECT_EQ(sui->shown()[0].cancelText, "Opreste tiparirea");
    EXPECT_EQ(sui->shown()[0].maximum, 3);
    EXPECT_EQ(sui->shown()[0].lastStep, 3);

    // One decision: the same document as the single-decision command's.
    sui->clear();
    ASSERT_TRUE(ScrieLotDispozitii(dupaNumar(20, 20), disp));
    EXPECT_EQ(citeste(disp), antet() + corp(3) + "}");

    // Without scale rows the batch is written and the clerk warned once,
    // after the progress window.
    BD().exec(QStringLiteral("DELETE FROM Barem"));
    sui->clear();
    ASSERT_TRUE(ScrieLotDispozitii(dupaNumar(), disp));
    ASSERT_EQ(sui->shown().size(), 2);
    EXPECT_EQ(sui->shown()[0].kind, ScriptedUi::Kind::Progress);
    EXPECT_EQ(sui->shown()[1].text.count("nu exista barem"), 3);
    EXPECT_EQ(citeste(disp).count("#barem#"), 3);
}

// A template that would print a placeholder-shaped text the program does not
// fill is used only when the clerk says so, told which texts and in which
// file; "Nu" (the default) makes no document. Those texts stay as they are.
TEST_F(LotDispozitii, UnSablonCuUnCampNecunoscutEsteFolositDoarCuDa)
{
    const QString sablon = dir.file(QStringLiteral("acte/acordare.rtf"));
    QByteArray text = citeste(sablon);
    // The first "#Nume#" of three misspelt, and one written with two hashes.
    text.replace(text.indexOf("#Nume#"), 6, "#Nuxe#");
    text.replace(text.lastIndexOf("#Nume#"), 6, "##Nume##");
    ASSERT_TRUE(rtf::scrie(sablon, text));
    for (const Answer raspuns : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(raspuns == Answer::Yes ? "Da" : "Nu");
        QFile::remove(disp);
        sui->clear();
        sui->answer(raspuns);
        const std::optional<RezultatLot> r = ScrieLotDispozitii(dupaNumar(), disp, QStringLiteral("Titlu"));
        EXPECT_TRUE(sui->allRepliesUsed());
        ASSERT_FALSE(sui->shown().isEmpty());
        const ScriptedUi::Shown& intrebare = sui->shown()[0];
        EXPECT_EQ(intrebare.buttons, MsgButtons::YesNo);
        EXPECT_EQ(intrebare.defaultButton, Answer::No);
        EXPECT_EQ(intrebare.text,
                  QStringLiteral("Sablonul %1 contine textele #Nuxe#, ##Nume##, pe care programul nu le completeaza: "
                                 "documentul le-ar tipari asa cum sunt.\nCorectati sablonul sau luati copia "
                                 "programului din %2.\n\nFaceti documentul asa?")
                      .arg(QDir::toNativeSeparators(sablon),
                           QDir::toNativeSeparators(QDir(CaleAplicatie).filePath(QStringLiteral("acte/acordare.rtf")))));
        if (raspuns == Answer::No) {
            EXPECT_FALSE(r);
            EXPECT_FALSE(QFile::exists(disp));
            EXPECT_EQ(sui->shown().size(), 1);
        } else {
            ASSERT_TRUE(r);
            EXPECT_EQ(r->numar, 3);
            const QByteArray scris = citeste(disp);
            EXPECT_EQ(scris.count("#Nuxe#"), 3);
            EXPECT_EQ(scris.count("##Nume##"), 3);
        }
    }
}

// Rejections and terminations exist for families above the top threshold or
// without children: a batch of them prints every one.
TEST_F(LotDispozitii, RespingeriSiIncetariPesteBaremSiFaraCopii)
{
    cerereCu(4, 4, 0, QDate(2024, 2, 1), {}, {}, 2);
    BD().exec(QStringLiteral("UPDATE Cereri SET VenitPeMembru = 5000, NrCerere = 104 WHERE CerereID = 4"));
    cerereCu(5, 4, 0, QDate(2024, 2, 1), {}, {}, 0);
    BD().exec(QStringLiteral("UPDATE Cereri SET VenitPeMembru = 100, NrCerere = 105 WHERE CerereID = 5"));
    cerereCu(6, 4, 0, QDate(2024, 2, 1), {}, {}, 1);
    BD().exec(QStringLiteral("UPDATE Cereri SET VenitPeMembru = NULL, NrCerere = 106 WHERE CerereID = 6"));
    for (const int actiune : {4, 5}) {
        SCOPED_TRACE(actiune);
        for (qint64 c = 4; c <= 6; ++c)
            dispozitieDin(10 * actiune + c, c, 10 * actiune + c, actiune, QDate(2024, 3, 1));
        SelectieLot s = dupaNumar();
        s.Actiune = actiune;
        sui->clear();
        const std::optional<RezultatLot> r = ScrieLotDispozitii(s, disp);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->numar, 3);
        EXPECT_TRUE(sui->messages().isEmpty()) << sui->messages().join('|').toStdString();
        EXPECT_EQ(citeste(disp).count("\\page"), 2);
    }
}

TEST_F(LotDispozitii, NimicScrisCandLotulNuSeTermina)
{
    cerereCu(4, 2, 100, QDate(2024, 2, 1), {}, {}, 0);
    BD().exec(QStringLiteral("UPDATE Cereri SET VenitPeMembru = 100, NrCerere = 104 WHERE CerereID = 4"));
    dispozitieDin(4, 4, 25, 1, QDate(2024, 3, 1));
    QFile vechi(disp);
    ASSERT_TRUE(vechi.open(QIODevice::WriteOnly));
    vechi.write("vechi");
    vechi.close();

    struct Caz {
        const char* nume;
        SelectieLot selectie;
        std::optional<int> anuleazaLa;
        bool blocat;
        QStringList mesaje;
    };
    SelectieLot alteLuni = dupaNumar();
    alteLuni.Luna = 5;
    SelectieLot tipGresit = dupaNumar();
    tipGresit.Actiune = 7;
    const QList<Caz> cazuri = {
        {"nothing matches", alteLuni, {}, false, {Gol}},
        {"kind outside 1 to 6", tipGresit, {}, false, {"Tip Dispozitie incorect. Selectati un tip din lista!"}},
        {"the only one has no children", dupaNumar(25, 25), {}, false,
         {"Nu a putut fi tiparita nici o dispozitie. Nu a fost scris nici un document.\r\n"
          "Dispozitia nr. 25 (cererea nr. 104): Nu exista copii in cerere, motiv pentru care nu se poate tipari "
          "dispozitia."}},
        {"cancelled at the second", dupaNumar(1, 20), 1, false,
         {"Tiparirea a fost oprita inainte de dispozitia nr. 20 (cererea nr. 103). Nu a fost scris nici un document."}},
        {"the last document still open", dupaNumar(1, 20), {}, true,
         {"Inchideti documentul deschis anterior!\r\n(" + QDir::toNativeSeparators(dir.file(".~lock.Disp.rtf#")) + ")"}},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        sui->clear();
        if (c.anuleazaLa)
            sui->cancelProgressAt(*c.anuleazaLa);
        QFile blocare(dir.file(QStringLiteral(".~lock.Disp.rtf#")));
        if (c.blocat) {
            ASSERT_TRUE(blocare.open(QIODevice::WriteOnly));
            blocare.close();
        }
        EXPECT_FALSE(ScrieLotDispozitii(c.selectie, disp));
        EXPECT_EQ(sui->messages(), c.mesaje);
        EXPECT_EQ(citeste(disp), "vechi");
        blocare.remove();
        // The batch's read is over.
        EXPECT_FALSE(BD().inTransaction());
    }
}

// Decisions that cannot be filled any more (the family's income now above the
// top threshold, no children left) are left out and named after the batch;
// every other one is printed, whether the batch goes by decision or by
// application numbers.
TEST_F(LotDispozitii, ONetiparitaEsteSarita)
{
    cerereCu(4, 2, 100, QDate(2024, 2, 1), {}, {}, 2);
    BD().exec(QStringLiteral("UPDATE Cereri SET VenitPeMembru = 5000, NrCerere = 104 WHERE CerereID = 4"));
    dispozitieDin(4, 4, 15, 1, QDate(2024, 3, 1));
    cerereCu(5, 2, 100, QDate(2024, 2, 1), {}, {}, 0);
    BD().exec(QStringLiteral("UPDATE Cereri SET VenitPeMembru = 100, NrCerere = 105 WHERE CerereID = 5"));
    dispozitieDin(5, 5, 25, 1, QDate(2024, 3, 1));
    const QString peste = "Dispozitia nr. 15 (cererea nr. 104): venitul pe membru depaseste pragul maxim al baremului, "
                          "nu se poate tipari dispozitia.";
    const QString faraCopii = "Dispozitia nr. 25 (cererea nr. 105): Nu exista copii in cerere, motiv pentru care nu se "
                              "poate tipari dispozitia.";

    SelectieLot dupaCerere;
    dupaCerere.mod = SelectieLot::Mod::DupaNrCerere;
    dupaCerere.Actiune = 1;
    dupaCerere.NrMin = 101;
    dupaCerere.NrMax = 105;
    const struct {
        const char* ce;
        SelectieLot selectie;
        QByteArray document;
    } cazuri[] = {
        {"by decision numbers", dupaNumar(),
         antet() + corp(2) + "\\page" + corp(3) + "\\page" + corp(1) + "}"},
        {"by application numbers", dupaCerere,
         antet() + corp(1) + "\\page" + corp(2) + "\\page" + corp(3) + "}"},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.ce);
        sui->clear();
        const std::optional<RezultatLot> r = ScrieLotDispozitii(c.selectie, disp);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->numar, 3);
        EXPECT_EQ(r->netiparite, (QList<qint64>{4, 5}));
        EXPECT_EQ(citeste(disp), c.document);
        ASSERT_EQ(sui->messages().size(), 1);
        const QStringList randuri = sui->messages()[0].split("\r\n");
        EXPECT_EQ(randuri.value(0), "Nu au putut fi tiparite 2 dispozitii; celelalte 3 sunt in document.");
        EXPECT_EQ(randuri.mid(1, 1), QStringList{peste});
        EXPECT_EQ(randuri.last(), faraCopii);
        EXPECT_EQ(sui->shown().last().icon, MsgIcon::Warning);
    }
}

TEST_F(LotDispozitii, DupaNumarulCereriiUltimaDispozitieAFelului)
{
    // Application 1 also has a later grant and a later modification; 3 has
    // only a modification; 102 is outside the range's end below.
    dispozitieDin(4, 1, 40, 1, QDate(2024, 5, 1), QDate(2024, 4, 20));
    dispozitieDin(5, 1, 41, 2, QDate(2024, 6, 1), QDate(2024, 5, 20));
    BD().exec(QStringLiteral("UPDATE Dispozitii SET Actiune = 2 WHERE DispozitieID = 3"));
    SelectieLot s;
    s.mod = SelectieLot::Mod::DupaNrCerere;
    s.Actiune = 1;
    s.NrMin = 101;
    s.NrMax = 103;
    const std::optional<RezultatLot> r = ScrieLotDispozitii(s, disp);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->numar, 2);
    EXPECT_EQ(r->faraDispozitie, QList<qint64>{103});
    EXPECT_EQ(sui->messages(), QStringList{"Cererea nr 103 nu are dispozitie!"});
    EXPECT_EQ(citeste(disp), antet() + corp(4) + "\\page" + corp(2) + "}");

    // Every application without a decision of the kind: nothing to print.
    sui->clear();
    s.Actiune = 6;
    EXPECT_FALSE(ScrieLotDispozitii(s, disp));
    EXPECT_EQ(sui->messages(), (QStringList{"Cererea nr 101 nu are dispozitie!\r\nCererea nr 102 nu are dispozitie!\r\n"
                                            "Cererea nr 103 nu are dispozitie!",
                                            Gol}));
}

TEST(LotDispozitiiMesaje, FaraDispozitieLaMultePeUnRand)
{
    EXPECT_EQ(MesajFaraDispozitie({}), QString());
    QList<qint64> multe;
    for (int i = 1; i <= 25; ++i)
        multe << i;
    // Every application named (the box shows the start, its "Detalii" the
    // whole message).
    const QStringList randuri = MesajFaraDispozitie(multe).split("\r\n");
    ASSERT_EQ(randuri.size(), 25);
    for (int i = 1; i <= 25; ++i)
        EXPECT_EQ(randuri[i - 1], QStringLiteral("Cererea nr %1 nu are dispozitie!").arg(i));
}

} // namespace kestrova::test
