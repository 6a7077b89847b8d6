#include "core/globals.h"
#include "platform/grid/grid.h"
#include "platform/grid/printers.h"
#include "platform/grid/raportgrid.h"
#include "platform/ui/dataoptionala.h"
#include "platform/ui/fieldbehaviour.h"
#include "reports/anexe34.h"
#include "reports/fereastrarapoarte.h"
#include "reports/frmrapoarte.h"
#include "reports/listebeneficiari.h"
#include "support/altpcscrie.h"
#include "support/registru.h"
#include "support/tastare.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>
#include <vector>

using namespace kestrova;
using namespace kestrova::rapoarte;

namespace {

// What a fake builder was asked to build.
struct Apel {
    int tip;
    Mediu mediu;
    bool peGrila; // into the window's grid (not a scratch sheet)
};

class FereastraRapoarte : public test::Registru {
protected:
    void SetUp() override
    {
        test::Registru::SetUp();
        setariInMemorie().FontSize[0] = 10;
        setariInMemorie().HeightRowRaport = 36;
        setariInMemorie().AppWord = 1;
        lunaActivaInMemorie().Luna = 3;
        lunaActivaInMemorie().An = 2026;
        BD().exec("INSERT INTO DatePrimarie (Denumire, Localitate, CodFiscal) VALUES ('Primaria Vadeni', 'Vadeni', 4305)");
        m_home = qgetenv("HOME");
        m_path = qgetenv("PATH");
        m_config = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(dir.file("home")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.file("home/.config")));
        // Only a stand-in LibreOffice is installed.
        const QString f = dir.write("bin/soffice", "#!/bin/sh\n");
        QFile::setPermissions(f, QFile::permissions(f) | QFile::ExeOwner | QFile::ExeUser);
        qputenv("PATH", QFile::encodeName(dir.file("bin")));
    }
    void TearDown() override
    {
        qputenv("HOME", m_home);
        qputenv("PATH", m_path);
        qputenv("XDG_CONFIG_HOME", m_config);
        test::Registru::TearDown();
    }

    // Builders for the given types: each records its call, writes its type
    // into cell (1, 1) and answers `rezultat` (or throws when `eroare`).
    frmRapoarte::Constructori constructori(QList<int> tipuri)
    {
        return [this, tipuri](int tip) -> Constructor {
            if (!tipuri.contains(tip))
                return {};
            return [this, tip](Database&, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o) {
                m_apeluri.append({tip, mediu, m_fereastra && &foaie == &m_fereastra->grid->sheet()});
                m_optiuni = o;
                if (o.dupaRecalculareActe)
                    o.dupaRecalculareActe();
                if (eroare)
                    throw DbError(DbError::Kind::Busy, "baza ocupata", 5);
                foaie.SetCols(4);
                foaie.SetRows(12);
                foaie.Cell(1, 1).SetText(QString::number(tip));
                return rezultat;
            };
        };
    }
    static QList<int> toate()
    {
        QList<int> l;
        for (int t = 0; t < 22; ++t)
            l.append(t);
        return l;
    }
    frmRapoarte& deschide(const QList<int>& tipuri = toate())
    {
        m_fereastra = std::make_unique<frmRapoarte>([this] { ++m_notificari; }, nullptr, constructori(tipuri));
        return *m_fereastra;
    }
    static void alege(frmRapoarte& w, int tip)
    {
        w.cboTipRaport->setCurrentIndex(tip);
        w.cboTipRaport_Click();
    }
    QStringList fisiere() const
    {
        return QDir(dir.file("home/Documents")).entryList({"*.xlsx", "*.ods"}, QDir::Files);
    }
    static bool grilaGoala(Grid& g)
    {
        for (int r = 1; r < g.Rows(); ++r)
            for (int c = 1; c < g.Cols(); ++c)
                if (!g.Cell(r, c).Text().isEmpty())
                    return false;
        return true;
    }

    bool rezultat = true;
    bool eroare = false;
    QList<Apel> m_apeluri;
    OptiuniRaport m_optiuni;
    int m_notificari = 0;
    std::unique_ptr<frmRapoarte> m_fereastra;
    QByteArray m_home, m_path, m_config;
};

} // namespace

TEST_F(FereastraRapoarte, OpensWithTheDefaultOptions)
{
    frmRapoarte& w = deschide({0, 1, 8});
    EXPECT_EQ(w.windowTitle(), "Rapoarte");
    EXPECT_EQ(w.cboFormatPagina->currentText(), "A4");
    EXPECT_FALSE(w.chkPortret->isChecked());
    // The printers and the PDF file, chosen when no printer is installed.
    EXPECT_EQ(w.cboPrinter->currentText(), CurrentPrinter().isEmpty() ? QString("Fisier PDF...") : CurrentPrinter());
    EXPECT_EQ(w.cboPrinter->count(), InstalledPrinters().size() + 1);
    EXPECT_EQ(w.cboPrinter->itemText(w.cboPrinter->count() - 1), "Fisier PDF...");
    EXPECT_EQ(w.dtpBorderou->data(), QDate::currentDate());
    EXPECT_EQ(w.txtNrLuni->text(), "6");
    EXPECT_TRUE(w.txtNrBord->text().isEmpty());
    EXPECT_EQ(w.cboTipRaport->currentIndex(), -1);
    EXPECT_EQ(w.cboTipCerere->currentIndex(), -1);
    EXPECT_EQ(w.cboOrd[0]->currentIndex(), -1);
    EXPECT_EQ(w.cboOrd[1]->currentIndex(), -1);
    EXPECT_EQ(w.cboOrd[0]->count(), 4);
    EXPECT_EQ(w.cboOrd[1]->itemText(4), "Nr");
    EXPECT_EQ(w.cboTipRaport->count(), 22);
    EXPECT_EQ(w.cboTipRaport->itemText(16), "Lista acte care expira in luna curenta");
    for (QComboBox* c : {w.cboTipRaport, w.cboTipCerere, w.cboFormatPagina, w.cboOrd[0], w.cboOrd[1]})
        EXPECT_FALSE(c->isEditable()) << c->objectName().toStdString();

    // The states of list 1 by Ordine, with their codes; positions 1, 2, 6, 7 chosen.
    const Rows stari = BD().query("SELECT DataID, Continut FROM DateGen WHERE Tip = 1 ORDER BY Ordine, DataID");
    ASSERT_EQ(w.lstStare->count(), stari.size());
    ASSERT_GE(stari.size(), 8);
    QList<int> alese;
    for (int i = 0; i < w.lstStare->count(); ++i) {
        EXPECT_EQ(w.lstStare->item(i)->text(), stari[i].text("Continut"));
        EXPECT_EQ(w.lstStare->item(i)->data(Qt::UserRole).toLongLong(), stari[i].integer("DataID"));
        if (w.lstStare->item(i)->isSelected())
            alese.append(i);
    }
    EXPECT_EQ(alese, (QList<int>{1, 2, 6, 7}));
    EXPECT_EQ(w.Optiuni().stari.size(), 4);

    // Types without a builder cannot be chosen.
    auto* model = qobject_cast<QStandardItemModel*>(w.cboTipRaport->model());
    ASSERT_NE(model, nullptr);
    for (int t = 0; t < 22; ++t)
        EXPECT_EQ(model->item(t)->isEnabled(), t == 0 || t == 1 || t == 8) << t;

    // Hidden at opening; the grid empty, 30 rows and 5 columns; no message.
    for (QWidget* c : {static_cast<QWidget*>(w.lblNrLuni), static_cast<QWidget*>(w.txtNrLuni),
                       static_cast<QWidget*>(w.chkMembrii), static_cast<QWidget*>(w.dataNrFrame),
                       static_cast<QWidget*>(w.lblMesaj), static_cast<QWidget*>(w.cmdBAS[0]),
                       static_cast<QWidget*>(w.cmdBAS[1])})
        EXPECT_TRUE(c->isHidden()) << c->objectName().toStdString();
    EXPECT_EQ(w.grid->Rows(), 30);
    EXPECT_EQ(w.grid->Cols(), 5);
    EXPECT_EQ(w.findChildren<QPushButton*>(QString(), Qt::FindChildrenRecursively).size(), 8); // no grid-save button
    EXPECT_TRUE(sui->messages().isEmpty());
}

TEST_F(FereastraRapoarte, WithoutTownHallDataItWarnsAndStillOpens)
{
    BD().exec("DELETE FROM DatePrimarie");
    setariInMemorie().LocalitateBAS = "Vadeni";
    frmRapoarte& w = deschide();
    EXPECT_EQ(sui->messages(), QStringList{"Introduceti mai intai datele primariei si abia apoi continuati!"});
    EXPECT_EQ(sui->shown().front().title, QString());
    EXPECT_TRUE(w.cmdBAS[0]->isHidden());
}

TEST_F(FereastraRapoarte, EachTypeShowsItsOptions)
{
    struct Case {
        int tip;
        bool tipCerere, membrii, nrLuni, borderou;
    };
    // In this order, as the clerk moves through the list.
    const Case cases[] = {
        {1, true, true, false, false},   {2, true, false, false, false},  {15, false, false, true, false},
        {20, false, false, false, true}, {0, true, false, false, false},  {4, true, false, false, false},
        {5, false, false, false, false}, {16, false, false, false, false}, {21, false, false, false, false},
        {9, false, false, false, false}, {19, false, false, false, false},
    };
    frmRapoarte& w = deschide();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        alege(w, c.tip);
        EXPECT_EQ(!w.cboTipCerere->isHidden(), c.tipCerere);
        EXPECT_EQ(!w.chkMembrii->isHidden(), c.membrii);
        EXPECT_EQ(!w.lblNrLuni->isHidden(), c.nrLuni);
        EXPECT_EQ(!w.txtNrLuni->isHidden(), c.nrLuni);
        EXPECT_EQ(!w.dataNrFrame->isHidden(), c.borderou);
    }

    // The options keep what the clerk set; "Titular + membrii" counts only while shown.
    alege(w, 1);
    w.chkMembrii->setChecked(true);
    w.cboTipCerere->setCurrentIndex(2);
    EXPECT_TRUE(w.Optiuni().membrii);
    alege(w, 2);
    EXPECT_FALSE(w.Optiuni().membrii);
    alege(w, 1);
    EXPECT_TRUE(w.chkMembrii->isChecked());
    EXPECT_EQ(w.Optiuni().tipCerere, 2);
}

TEST_F(FereastraRapoarte, NoTypeChosenIsToldAndNothingIsBuilt)
{
    frmRapoarte& w = deschide();
    w.grid->Cell(3, 2).SetText("raportul de dinainte");
    w.cmdOK->click();
    w.cmdExport->click();
    EXPECT_EQ(sui->messages(), QStringList(2, "Selectati din lista un tip de raport!"));
    EXPECT_EQ(sui->shown().front().title, QString());
    EXPECT_TRUE(m_apeluri.isEmpty());
    EXPECT_EQ(w.grid->Cell(3, 2).Text(), "raportul de dinainte");
    EXPECT_TRUE(fisiere().isEmpty());
}

TEST_F(FereastraRapoarte, PrintOnePageReadsTheAnswerAsANumber)
{
    struct Case {
        std::optional<QString> raspuns; // nothing: Cancel
        int pagina;                     // 0: nothing printed
        bool mesaj = false;             // the answer is named: it is no page number
    };
    // Read whole, never its first digits nor rounded.
    const Case cases[] = {{"3", 3},          {" 3", 3},         {"3abc", 0, true}, {"2.5", 0, true},
                          {"3.5", 0, true},  {"2,5", 0, true},  {"2e1", 0, true},  {"1e3", 0, true},
                          {"", 0},           {"abc", 0, true},  {std::nullopt, 0}};
    frmRapoarte& w = deschide();
    QList<int> tiparite;
    w.tiparire().tipareste = [&](int pagina) {
        tiparite.append(pagina);
        return true;
    };
    w.cboFormatPagina->setCurrentIndex(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raspuns.value_or("<Renunt>").toStdString());
        tiparite.clear();
        sui->clear();
        w.grid->PageSetup() = grid::PageSettings{};
        if (c.raspuns)
            sui->text(*c.raspuns);
        else
            sui->cancelText();
        w.cmdPrintPage->click();
        EXPECT_EQ(sui->messages().size(), c.mesaj ? 1 : 0) << sui->messages().join("; ").toStdString();
        if (c.mesaj) {
            // The prompt named, the text quoted as the box held it.
            EXPECT_TRUE(sui->messages()[0].startsWith(
                "Campul \"Introduceti nr paginii pe care doriti sa o tipariti\": \"" + *c.raspuns + "\" nu "))
                << sui->messages()[0].toStdString();
        }
        // Compared as a vector: Qt 6.4 compares an emptied list through a null pointer.
        EXPECT_EQ(std::vector<int>(tiparite.begin(), tiparite.end()),
                  c.pagina ? std::vector<int>{c.pagina} : std::vector<int>{});
        // The page is set up only when something prints.
        EXPECT_EQ(w.grid->PageSetup().PaperSize, c.pagina ? grid::PaperA5 : grid::PaperA4);
        if (c.pagina) {
            EXPECT_EQ(w.grid->PageSetup().Orientation, grid::Landscape);
            EXPECT_EQ(w.grid->PageSetup().LeftMargin, 1.4);
            EXPECT_EQ(w.grid->PageSetup().BottomMargin, 1.0);
        }
    }
    EXPECT_TRUE(sui->allRepliesUsed());

    // Print all: No prints nothing, Yes the whole grid.
    tiparite.clear();
    sui->answer(Answer::No).answer(Answer::Yes);
    w.cmdPrint->click();
    w.cmdPrint->click();
    EXPECT_EQ(tiparite, QList<int>{0});
}

// "Nr luni" is typed as a number field of 0 to 600: a text that is no such
// number keeps the field with its tip and OK builds nothing.
TEST_F(FereastraRapoarte, NrLuniHoldsWhatIsNoMonthCount)
{
    frmRapoarte& w = deschide();
    w.show();
    test::Activa(&w);
    alege(w, 15);
    ASSERT_TRUE(w.txtNrLuni->isVisible());
    const struct {
        const char* tastat;
        QString sfat;
    } cazuri[] = {
        {"1e3", "Campul primeste doar cifre."},
        {"2e1", "Campul primeste doar cifre."},
        {"2,5", "Campul primeste un numar intreg, fara zecimale."},
        {"601", "Campul primeste un numar intre 0 si 600."},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.tastat);
        ASSERT_TRUE(test::Intra(test::Intrare::Click, w.txtNrLuni));
        QTest::keyClick(w.txtNrLuni, Qt::Key_A, Qt::ControlModifier);
        test::Tasteaza(QString::fromLatin1(c.tastat));
        EXPECT_EQ(w.txtNrLuni->text(), QString::fromLatin1(c.tastat));
        QTest::keyClick(w.txtNrLuni, Qt::Key_Tab);
        EXPECT_TRUE(w.txtNrLuni->hasFocus());
        EXPECT_TRUE(QTest::qWaitFor([&] { return QToolTip::isVisible() && QToolTip::text() == SfatCuEsc(c.sfat); }, 5000))
            << QToolTip::text().toStdString();
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        EXPECT_TRUE(m_apeluri.isEmpty());
        EXPECT_FALSE(rapoarte::NrLuniCereri6Luni(QString::fromLatin1(c.tastat)).has_value());
        QTest::keyClick(w.txtNrLuni, Qt::Key_Escape);
        EXPECT_EQ(w.txtNrLuni->text(), "6");
    }
    ASSERT_TRUE(test::Intra(test::Intrare::Click, w.txtNrLuni));
    QTest::keyClick(w.txtNrLuni, Qt::Key_A, Qt::ControlModifier);
    test::Tasteaza("12");
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    ASSERT_EQ(m_apeluri.size(), 1);
    EXPECT_EQ(m_optiuni.nrLuni, "12");
    EXPECT_EQ(rapoarte::NrLuniCereri6Luni(" 12 "), 12);
}

TEST_F(FereastraRapoarte, PreviewAndPrintFaultsLeaveTheWindowOpen)
{
    frmRapoarte& w = deschide();
    // A report on the grid (an empty grid says there is nothing to print).
    w.grid->Cell(3, 2).SetText("un raport");
    int pagini = -1;
    sui->onDialog("PrintPreview", [&](QDialog& d) {
        pagini = 1;
        d.reject();
        return d.result();
    });
    w.cmdPreview->click();
    EXPECT_EQ(pagini, 1);
    if (!InstalledPrinters().isEmpty())
        return;
    // No printer: the pages go to a PDF file the clerk names; cancelled, or
    // a file that cannot be written (told), the window is still there.
    EXPECT_EQ(w.cboPrinter->currentText(), "Fisier PDF...");
    sui->answer(Answer::Yes);
    sui->reply(std::optional<QString>());
    w.show();
    w.cmdPrint->click();
    EXPECT_EQ(sui->shown().last().kind, ScriptedUi::Kind::SaveFile);
    sui->answer(Answer::Yes);
    sui->text(dir.file(QStringLiteral("nu/exista/raport.pdf")));
    w.cmdPrint->click();
    EXPECT_TRUE(sui->messages().last().contains("nu a putut fi scris"));
    EXPECT_TRUE(w.isVisible());
}

TEST_F(FereastraRapoarte, StatementButtonsShowForTheConfiguredTownHall)
{
    struct Case {
        const char* localitate; // the town hall's row; nullptr: no row
        const char* codFiscal;
        const char* localitateBAS;
        const char* codFiscalBAS;
        bool arata;
    };
    const Case cases[] = {
        {"Vadeni", "4305", "", "", false},                 // nothing configured
        {"  vADENI ", "4305", "Vadeni", "", true},         // case and blanks
        {"Vadeni", "4305", " vadeni ", "", true},
        {"Vadeni Noi", "4305", "Vadeni", "", false},
        {"Altundeva", "4305", "", "4305", true},           // the fiscal code as text
        {"Altundeva", " 4305 ", "Vadeni", "4305", true},
        {"Altundeva", "RO4305", "", "4305", false},
        {"Altundeva", "43050", "", "4305", false},
        {nullptr, nullptr, "Vadeni", "4305", false},       // no town-hall row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.localitate ? c.localitate : "<fara rand>");
        BD().exec("DELETE FROM DatePrimarie");
        if (c.localitate)
            BD().exec("INSERT INTO DatePrimarie (Denumire, Localitate, CodFiscal) VALUES ('P', ?, ?)",
                      {QString(c.localitate), QString(c.codFiscal)});
        setariInMemorie().LocalitateBAS = c.localitateBAS;
        setariInMemorie().CodFiscalBAS = c.codFiscalBAS;
        sui->clear();
        frmRapoarte& w = deschide();
        EXPECT_EQ(!w.cmdBAS[0]->isHidden(), c.arata);
        EXPECT_EQ(!w.cmdBAS[1]->isHidden(), c.arata);
        EXPECT_TRUE(w.cmdBAS[0]->isEnabled());
        EXPECT_TRUE(w.cmdBAS[1]->isEnabled());
        EXPECT_EQ(w.cmdBAS[0]->text(), "A23 BAS");
        EXPECT_EQ(w.cmdBAS[1]->text(), "A25 BAS");
    }
}

TEST_F(FereastraRapoarte, OkBuildsTheGridVersionWithTheWindowsOptions)
{
    frmRapoarte& w = deschide();
    w.grid->Range(2, 1, 2, 4).Merge();
    alege(w, 1);
    w.cboOrd[0]->setCurrentIndex(2);
    w.cboOrd[1]->setCurrentIndex(4);
    w.cboTipCerere->setCurrentIndex(1);
    w.chkMembrii->setChecked(true);
    w.cmdOK->click();
    ASSERT_EQ(m_apeluri.size(), 1);
    EXPECT_EQ(m_apeluri[0].tip, 1);
    EXPECT_EQ(m_apeluri[0].mediu, Mediu::Grila);
    EXPECT_TRUE(m_apeluri[0].peGrila);
    EXPECT_EQ(m_optiuni.tip, 1);
    EXPECT_EQ(m_optiuni.ordine0, 2);
    EXPECT_EQ(m_optiuni.ordine1, 4);
    EXPECT_EQ(m_optiuni.tipCerere, 1);
    EXPECT_TRUE(m_optiuni.membrii);
    EXPECT_EQ(m_optiuni.luna, 3);
    EXPECT_EQ(m_optiuni.an, 2026);
    EXPECT_EQ(w.grid->Cell(1, 1).Text(), "1");
    EXPECT_TRUE(w.grid->AutoRedraw());
    EXPECT_EQ(w.grid->Style(), grid::StilRaport());
    EXPECT_EQ(w.grid->DefaultRowHeight(), 36);
    EXPECT_TRUE(fisiere().isEmpty());
    EXPECT_TRUE(sui->messages().isEmpty());
}

TEST_F(FereastraRapoarte, CancelOrADatabaseErrorLeavesTheGridEmpty)
{
    struct Case {
        const char* nume;
        bool rezultat, eroare;
        int tip;
        bool exporta;
        QStringList mesaje;
    };
    const QStringList eroareBD = {"5 baza ocupata Kestrova105"};
    const Case cases[] = {
        {"renunt, OK", false, false, 0, false, {}},
        {"eroare, OK", true, true, 0, false, eroareBD},
        {"renunt, asteptare", false, false, TipActeExpira, false, {}},
        {"eroare, Calc", true, true, 3, true, eroareBD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nume);
        rezultat = c.rezultat;
        eroare = c.eroare;
        setariInMemorie().AppWord = 2;
        sui->clear();
        frmRapoarte& w = deschide();
        w.show();
        w.grid->Cell(5, 3).SetText("raportul de dinainte");
        alege(w, c.tip);
        (c.exporta ? w.cmdExport : w.cmdOK)->click();
        if (c.tip == TipActeExpira)
            w.Timer1_Timer();
        EXPECT_TRUE(grilaGoala(*w.grid));
        EXPECT_TRUE(w.grid->AutoRedraw());
        EXPECT_TRUE(w.grid->isVisible());
        EXPECT_FALSE(w.lblMesaj->isVisible());
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(fisiere().isEmpty());
        QStringList mesaje = sui->messages();
        for (QString& m : mesaje)
            m = m.simplified();
        EXPECT_EQ(mesaje.size(), c.mesaje.size());
        if (!c.mesaje.isEmpty() && !mesaje.isEmpty()) {
            EXPECT_TRUE(mesaje[0].contains("baza ocupata"));
        }
    }
}

TEST_F(FereastraRapoarte, ExpiringCertificatesAreBuiltAfterTheWaitMessage)
{
    frmRapoarte& w = deschide();
    w.show();
    alege(w, TipActeExpira);
    w.cmdOK->click();
    // First the wait message; the report comes with the timer.
    EXPECT_TRUE(m_apeluri.isEmpty());
    EXPECT_FALSE(w.grid->isVisible());
    EXPECT_TRUE(w.lblMesaj->isVisible());
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_EQ(w.Timer1->interval(), 50);
    EXPECT_TRUE(w.Timer1->isSingleShot());
    QElapsedTimer t;
    t.start();
    while (m_apeluri.isEmpty() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(m_apeluri.size(), 1);
    EXPECT_TRUE(m_apeluri[0].peGrila);
    EXPECT_EQ(m_notificari, 1); // the opener's notice, through the options
    EXPECT_TRUE(w.grid->isVisible());
    EXPECT_FALSE(w.lblMesaj->isVisible());
    EXPECT_EQ(w.grid->Cell(1, 1).Text(), "16");
}

// Every type writes a workbook and opens it in Calc: the grid's copy, or
// the workbook version for the annexes and the lists that have a layout of
// their own (15, 20, 21).
TEST_F(FereastraRapoarte, WithLibreOfficeEveryTypeWritesItsWorkbook)
{
    setariInMemorie().AppWord = 2;
    QDir().mkpath(dir.file("Acte"));
    ASSERT_TRUE(QFile::copy(test::dataDir() + "/Acte/Borderou_beneficiari.cel", dir.file("Acte/Borderou_beneficiari.cel")));
    frmRapoarte& w = deschide();
    for (int tip = 0; tip < 22; ++tip) {
        SCOPED_TRACE(tip);
        m_apeluri.clear();
        sui->clear();
        const QStringList inainte = fisiere();
        alege(w, tip);
        w.cmdExport->click();
        if (tip == TipActeExpira) {
            EXPECT_TRUE(m_apeluri.isEmpty()); // the copy waits for the list
            w.Timer1_Timer();
        }
        const bool anexa = tip >= 9 && tip <= 14;
        const bool proprie = tip == 15 || tip == 20 || tip == 21;
        // Type 20 goes through its own writer, not through a builder.
        if (tip != 20) {
            ASSERT_EQ(m_apeluri.size(), 1);
            EXPECT_EQ(m_apeluri[0].mediu, anexa || proprie ? Mediu::Foaie : Mediu::Grila);
            EXPECT_EQ(m_apeluri[0].peGrila, !anexa && !proprie);
        }
        if (!anexa && !proprie) {
            EXPECT_EQ(w.grid->Cell(1, 1).Text(), QString::number(tip));
        }
        EXPECT_EQ(fisiere().size(), inainte.size() + 1) << sui->messages().join("\n").toStdString();
        ASSERT_FALSE(sui->shown().isEmpty());
        const auto deschis = sui->shown().back();
        EXPECT_EQ(deschis.kind, ScriptedUi::Kind::StartProgram);
        ASSERT_EQ(deschis.arguments.size(), 1);
        EXPECT_TRUE(deschis.arguments[0].endsWith(".ods"));
        if (anexa) {
            EXPECT_EQ(QFileInfo(deschis.arguments[0]).fileName(),
                      NumeFisierAnexa(tip, w.cboTipRaport->itemText(tip)) + ".ods");
        } else if (tip == 20) {
            EXPECT_EQ(QFileInfo(deschis.arguments[0]).fileName(), "borderou_ASF_Vadeni.ods");
        } else {
            EXPECT_TRUE(QFileInfo(deschis.arguments[0]).fileName().startsWith(w.cboTipRaport->itemText(tip).left(10)));
        }
        EXPECT_TRUE(sui->messages().isEmpty());
    }
}

TEST_F(FereastraRapoarte, ExportWritesTheWorkbookVersionWithoutTouchingTheGrid)
{
    setariInMemorie().AppWord = 1;
    frmRapoarte& w = deschide();
    struct Case {
        int tip;
        Mediu mediu;
    };
    // Types 5 to 7 have no workbook version of their own: their grid version
    // goes. (Type 20 writes a file of its own: test_borderou.)
    const Case cases[] = {{0, Mediu::Foaie}, {5, Mediu::Grila}, {6, Mediu::Grila}, {7, Mediu::Grila},
                          {8, Mediu::Foaie}, {16, Mediu::Foaie}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        m_apeluri.clear();
        sui->clear();
        w.grid->Cell(2, 2).SetText("grila");
        alege(w, c.tip);
        w.cmdExport->click();
        ASSERT_EQ(m_apeluri.size(), 1);
        EXPECT_EQ(m_apeluri[0].mediu, c.mediu);
        EXPECT_FALSE(m_apeluri[0].peGrila);
        EXPECT_EQ(w.grid->Cell(2, 2).Text(), "grila");
        ASSERT_FALSE(sui->shown().isEmpty());
        const auto deschis = sui->shown().back();
        EXPECT_EQ(deschis.kind, ScriptedUi::Kind::OpenExternal);
        EXPECT_TRUE(deschis.text.endsWith(".xlsx"));
        EXPECT_TRUE(QFileInfo(deschis.text).fileName().startsWith(w.cboTipRaport->itemText(c.tip).left(10)));
        EXPECT_TRUE(sui->messages().isEmpty());
    }
    EXPECT_EQ(fisiere().size(), 6);
}

// A type's value is its position in the list: a row out of place would give
// one type another type's builder, options or export.
TEST(TabelRapoarte, EachRowStandsAtItsTypesPosition)
{
    const auto tabel = TabelRapoarte();
    ASSERT_EQ(tabel.size(), size_t(TipRaport::ListaMembrii) + 1);
    for (size_t i = 0; i < tabel.size(); ++i) {
        EXPECT_EQ(int(tabel[i].tip), int(i));
        EXPECT_EQ(DescrierePentru(int(i)), &tabel[i]);
    }
    EXPECT_EQ(DescrierePentru(-1), nullptr);
    EXPECT_EQ(DescrierePentru(int(tabel.size())), nullptr);
}

// A list laid out in the grid, then an application of it deleted or
// changed on another PC: the print asks first, naming it out of the list's
// count; "Nu" writes no PDF, "Da" the pages as the grid shows them. An
// application the list does not show is not asked about.
TEST_F(FereastraRapoarte, PrintAsksAboutApplicationsOfTheListChangedElsewhere)
{
    ASSERT_TRUE(SetCurrentPrinter(FisierPdf()));
    for (qint64 id : {1, 5, 7}) {
        dosar(id, id == 5 ? "Lazar" : "Pop", id == 5 ? "Carmen" : "Ana", QStringLiteral("28001011234%1").arg(id, 2, 10, QChar('0')),
              id == 7 ? 2 : 3);
        BD().exec("UPDATE Cereri SET DataStare = '2026-03-05' WHERE CerereID = ?", {id});
    }
    BD().exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (7, 7, 1)");
    struct Caz {
        const char* nume;
        int tip;
        const char* sql;
        int cereri;        // the list's applications
        const char* spus;  // empty: no question
        const char* inainte = nullptr; // run before the list is laid out
    };
    const Caz cazuri[] = {
        {"every application, one deleted", int(rapoarte::TipRaport::ToateCererile),
         "DELETE FROM Cereri WHERE CerereID = 5", 3, "(Lazar Carmen) a fost stearsa"},
        {"every application, one changed", int(rapoarte::TipRaport::ToateCererile),
         "UPDATE Cereri SET Versiune = IFNULL(Versiune, 0) + 1 WHERE CerereID = 7", 2, "a fost modificata"},
        {"annex 4 of suspensions, its application changed", int(rapoarte::TipRaport::Anexa4Suspendari),
         "UPDATE Cereri SET Versiune = IFNULL(Versiune, 0) + 1 WHERE CerereID = 1", 1, "a fost modificata"},
        {"annex 4 of suspensions, an application it does not list changed",
         int(rapoarte::TipRaport::Anexa4Suspendari),
         "UPDATE Cereri SET Versiune = IFNULL(Versiune, 0) + 1 WHERE CerereID = 7", 1, ""},
        {"every beneficiary, its application changed", int(rapoarte::TipRaport::ListaBeneficiari),
         "UPDATE Cereri SET Versiune = IFNULL(Versiune, 0) + 1 WHERE CerereID = 7", 1, "(Pop Ana) a fost modificata"},
        {"every beneficiary, an application it does not list changed", int(rapoarte::TipRaport::ListaBeneficiari),
         "UPDATE Cereri SET Versiune = IFNULL(Versiune, 0) + 1 WHERE CerereID = 1", 1, ""},
        {"the adults, their application changed", int(rapoarte::TipRaport::ListaAdulti),
         "UPDATE Cereri SET Versiune = IFNULL(Versiune, 0) + 1 WHERE CerereID = 7", 1, "(Pop Ana) a fost modificata"},
        {"the members, their application changed", int(rapoarte::TipRaport::ListaMembrii),
         "UPDATE Cereri SET Versiune = IFNULL(Versiune, 0) + 1 WHERE CerereID = 7", 1, "(Pop Ana) a fost modificata"},
        {"the members, an application they do not list deleted", int(rapoarte::TipRaport::ListaMembrii),
         "DELETE FROM Cereri WHERE CerereID = 1", 1, ""},
        // The certificates' flags are recomputed as the list is laid out,
        // which changes application 7: that is no change made elsewhere.
        {"expiring certificates, recomputed as laid out", TipActeExpira, "SELECT 1", 1, "",
         "UPDATE Adeverinte SET AdvCurenta = 0"},
        {"expiring certificates, their application changed", TipActeExpira,
         "UPDATE Cereri SET Versiune = IFNULL(Versiune, 0) + 1 WHERE CerereID = 7", 1, "(Pop Ana) a fost modificata",
         "UPDATE Adeverinte SET AdvCurenta = 0"},
    };
    adeverinta(1, 7, 7, QDate(2026, 3, 20));
    frmRapoarte w([] {}, nullptr, {});
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        sui->clear();
        if (c.inainte)
            BD().exec(QString::fromLatin1(c.inainte));
        alege(w, c.tip);
        w.cmdOK->click();
        // The certificates' list is laid out once the wait message shows.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.Timer1->isActive(); }, 10000));
        ASSERT_GT(w.grid->Rows(), 2);
        test::ScrieAltPC(QString::fromLatin1(c.sql));
        const QString pdf = dir.file(QString::fromLatin1(c.nume).replace(u' ', u'_').replace(u',', u'_') + ".pdf");
        if (!*c.spus) {
            sui->answer(Answer::Yes).text(pdf);
            w.cmdPrint->click();
            EXPECT_TRUE(sui->allRepliesUsed());
            EXPECT_TRUE(QFile::exists(pdf));
            continue;
        }
        sui->answer(Answer::Yes).text(pdf).answer(Answer::No);
        w.cmdPrint->click();
        EXPECT_FALSE(QFile::exists(pdf));
        ASSERT_FALSE(sui->messages().isEmpty());
        const QString intrebare = sui->messages().last();
        EXPECT_TRUE(intrebare.startsWith(
            QStringLiteral("Lista afisata are %1; pe alt calculator")
                .arg(c.cereri == 1 ? QStringLiteral("1 cerere") : QStringLiteral("%1 cereri").arg(c.cereri))))
            << intrebare.toStdString();
        EXPECT_TRUE(intrebare.contains(QString::fromUtf8(c.spus))) << intrebare.toStdString();
        sui->answer(Answer::Yes).text(pdf).answer(Answer::Yes);
        w.cmdPrint->click();
        EXPECT_TRUE(sui->allRepliesUsed());
        EXPECT_TRUE(QFile::exists(pdf));
    }
}

// A save on this PC after the list was laid out is no change made
// elsewhere, even once another PC has committed since: the question names
// only what the other PC changed, and nothing when it changed nothing the
// list shows. A mark another program counted on from this PC's own is the
// other PC's change.
TEST_F(FereastraRapoarte, ASaveOnThisPcIsNeverAskedAboutWhenAnotherPcCommitsToo)
{
    ASSERT_TRUE(SetCurrentPrinter(FisierPdf()));
    for (qint64 id : {1, 5, 7}) {
        dosar(id, "Pop", "Ana", QStringLiteral("28001011234%1").arg(id, 2, 10, QChar('0')), 3);
        BD().exec("UPDATE Cereri SET DataStare = '2026-03-05' WHERE CerereID = ?", {id});
    }
    struct Caz {
        const char* nume;
        const char* altPC;
        const char* spus; // empty: no question
    };
    const Caz cazuri[] = {
        {"another application changed there", "UPDATE Cereri SET Versiune = random() WHERE CerereID = 7",
         "cererea nr. 7 (Pop Ana) a fost modificata"},
        {"nothing the list shows changed there", "UPDATE Cereri SET DataStare = DataStare WHERE CerereID = 5", ""},
        {"this PC's mark counted on there", "UPDATE Cereri SET Versiune = Versiune + 1 WHERE CerereID = 1",
         "cererea nr. 1 (Pop Ana) a fost modificata"},
    };
    frmRapoarte w([] {}, nullptr, {});
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        sui->clear();
        alege(w, int(rapoarte::TipRaport::ToateCererile));
        w.cmdOK->click();
        ASSERT_GT(w.grid->Rows(), 2);
        // The clerk saves application 1 here, as every writer marks it.
        BD().exec("UPDATE Cereri SET Versiune = marca_noua() WHERE CerereID = 1");
        test::ScrieAltPC(QString::fromLatin1(c.altPC));
        const QString pdf = dir.file(QString::fromLatin1(c.nume).replace(u' ', u'_').replace(u'\'', u'_') + ".pdf");
        if (!*c.spus) {
            sui->answer(Answer::Yes).text(pdf);
            w.cmdPrint->click();
            EXPECT_TRUE(sui->allRepliesUsed()) << sui->messages().join(u'|').toStdString();
            EXPECT_TRUE(QFile::exists(pdf));
            continue;
        }
        sui->answer(Answer::Yes).text(pdf).answer(Answer::No);
        w.cmdPrint->click();
        EXPECT_FALSE(QFile::exists(pdf));
        ASSERT_FALSE(sui->messages().isEmpty());
        const QString intrebare = sui->messages().last();
        EXPECT_TRUE(intrebare.contains(QString::fromUtf8(c.spus))) << intrebare.toStdString();
        EXPECT_EQ(intrebare.count(QStringLiteral("a fost modificata")), 1) << intrebare.toStdString();
    }
}

// A workbook the export reads anew from the register (a list's own, an
// annex's under LibreOffice, every list under another office program),
// while the grid shows that list with the same choices: what another PC
// changed since it was laid out is asked about first, the question saying
// the document is read from the register; "Nu" writes nothing. Another
// list in the grid: no question.
TEST_F(FereastraRapoarte, AWorkbookReadAnewAsksAboutApplicationsOfTheListShown)
{
    for (qint64 id : {1, 5, 7}) {
        dosar(id, id == 5 ? "Lazar" : "Pop", id == 5 ? "Carmen" : "Ana", QStringLiteral("28001011234%1").arg(id, 2, 10, QChar('0')),
              id == 7 ? 2 : 3);
        BD().exec("UPDATE Cereri SET DataStare = '2026-03-05' WHERE CerereID = ?", {id});
    }
    BD().exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (7, 7, 1)");
    struct Caz {
        const char* nume;
        int appWord;
        int tip;
        const char* sql;
        const char* spus;
    };
    const Caz cazuri[] = {
        {"the members' own workbook", 2, int(rapoarte::TipRaport::ListaMembrii),
         "UPDATE Cereri SET Versiune = IFNULL(Versiune, 0) + 1 WHERE CerereID = 7", "(Pop Ana) a fost modificata"},
        {"annex 4 of suspensions under LibreOffice", 2, int(rapoarte::TipRaport::Anexa4Suspendari),
         "UPDATE Cereri SET Versiune = IFNULL(Versiune, 0) + 1 WHERE CerereID = 1", "(Pop Ana) a fost modificata"},
        {"every application, another office program", 1, int(rapoarte::TipRaport::ToateCererile),
         "DELETE FROM Cereri WHERE CerereID = 5", "(Lazar Carmen) a fost stearsa"},
    };
    frmRapoarte w([] {}, nullptr, {});
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        setariInMemorie().AppWord = c.appWord;
        alege(w, c.tip);
        w.cmdOK->click();
        test::ScrieAltPC(QString::fromLatin1(c.sql));
        const qsizetype inainte = fisiere().size();
        sui->clear();
        sui->answer(Answer::No);
        w.cmdExport->click();
        EXPECT_EQ(fisiere().size(), inainte);
        ASSERT_FALSE(sui->messages().isEmpty());
        const QString intrebare = sui->messages().last();
        EXPECT_TRUE(intrebare.contains(QString::fromUtf8(c.spus))) << intrebare.toStdString();
        EXPECT_TRUE(intrebare.endsWith("Documentul se face din registru, asa cum este acum. Doriti totusi exportul?"))
            << intrebare.toStdString();
        sui->answer(Answer::Yes);
        w.cmdExport->click();
        EXPECT_EQ(fisiere().size(), inainte + 1);
        EXPECT_TRUE(sui->allRepliesUsed());

        // Another list in the grid: the workbook asks nothing.
        alege(w, int(rapoarte::TipRaport::Respinse));
        w.cmdOK->click();
        alege(w, c.tip);
        sui->clear();
        w.cmdExport->click();
        EXPECT_GE(fisiere().size(), inainte + 1);
        ASSERT_FALSE(sui->shown().isEmpty());
        EXPECT_NE(sui->shown().back().kind, ScriptedUi::Kind::Message);
        for (const QString& m : sui->messages())
            EXPECT_FALSE(m.contains("pe alt calculator")) << m.toStdString();
    }

    // The window on Annex 7: its workbook "ANEXA7" is read anew too.
    setariInMemorie().AppWord = 1;
    BD().exec("UPDATE Cereri SET Cuantum = 100, DataStart = '2026-01-01', NrLucratori = 1 WHERE CerereID = 7");
    QDir().mkpath(dir.file("Acte"));
    ASSERT_TRUE(QFile::copy(test::dataDir() + "/Acte/ANEXA7.cel", dir.file("Acte/ANEXA7.cel")));
    frmRapoarte a([] {}, nullptr, {});
    a.ArataAnexa7();
    ASSERT_TRUE(sui->messages().isEmpty()) << sui->messages().join('\n').toStdString();
    test::ScrieAltPC("UPDATE Cereri SET Versiune = IFNULL(Versiune, 0) + 1 WHERE CerereID = 7");
    const qsizetype inainte = fisiere().size();
    sui->clear();
    sui->answer(Answer::No).answer(Answer::Yes);
    a.cmdExport->click();
    EXPECT_EQ(fisiere().size(), inainte);
    ASSERT_FALSE(sui->messages().isEmpty());
    EXPECT_TRUE(sui->messages().last().startsWith("Lista afisata are 1 cerere;")) << sui->messages().last().toStdString();
    EXPECT_TRUE(sui->messages().last().contains("(Pop Ana) a fost modificata"));
    a.cmdExport->click();
    EXPECT_EQ(fisiere().size(), inainte + 1);
    EXPECT_TRUE(sui->allRepliesUsed());
}

// With LibreOffice the workbook of a list is the grid's copy: while the
// choices stand, the list the grid shows is written as it was laid out,
// after the question naming what another PC deleted ("Nu" writes nothing);
// other choices lay the list out anew first.
TEST_F(FereastraRapoarte, TheLibreOfficeWorkbookIsTheGridAsLaidOut)
{
    setariInMemorie().AppWord = 2;
    for (qint64 id : {1, 5})
        dosar(id, id == 5 ? "Lazar" : "Pop", id == 5 ? "Carmen" : "Ana",
              QStringLiteral("28001011234%1").arg(id, 2, 10, QChar('0')), 2);
    frmRapoarte w([] {}, nullptr, {});
    alege(w, int(rapoarte::TipRaport::ToateCererile));
    w.cmdOK->click();
    const grid::Sheet afisat = w.grid->sheet();
    test::ScrieAltPC("DELETE FROM Cereri WHERE CerereID = 5");
    sui->clear();
    sui->answer(Answer::No);
    w.cmdExport->click();
    EXPECT_TRUE(fisiere().isEmpty());
    ASSERT_FALSE(sui->messages().isEmpty());
    EXPECT_TRUE(sui->messages().last().contains("(Lazar Carmen) a fost stearsa")) << sui->messages().last().toStdString();
    sui->answer(Answer::Yes);
    w.cmdExport->click();
    EXPECT_EQ(fisiere().size(), 1);
    EXPECT_TRUE(w.grid->sheet() == afisat) << "the list was laid out again";
    EXPECT_TRUE(sui->allRepliesUsed());

    // Another order: laid out anew (without her), no question.
    w.cboOrd[0]->setCurrentIndex(1);
    sui->clear();
    w.cmdExport->click();
    EXPECT_EQ(fisiere().size(), 2);
    EXPECT_FALSE(w.grid->sheet() == afisat);
    for (const QString& m : sui->messages())
        EXPECT_FALSE(m.contains("a fost stearsa"));
}

// Every value a list prints is in the check before its print: for each list
// and each table its values come from (the application, its family, its
// persons, their certificates; the town hall's data of its heading, the
// street's postal data and the latest decision of the annexes, the
// certificate kind's text), another PC saves a value a list shows as its
// windows save it (the value, and a new mark for every application that
// holds it): the print names it, "Nu" writes no PDF. A table whose values
// the list does not print asks nothing, nor does a change made through this
// PC's own connection, nor nothing committed elsewhere.
TEST_F(FereastraRapoarte, EveryTableAListPrintsIsInTheCheckBeforeItsPrint)
{
    ASSERT_TRUE(SetCurrentPrinter(FisierPdf()));
    BD().exec("UPDATE DatePrimarie SET Judet = 'Arges', AsSocial = 'Ion Pop'");
    for (qint64 id : {1, 7}) {
        dosar(id, "Pop", "Ana", QStringLiteral("28001011234%1").arg(id, 2, 10, QChar('0')), id == 7 ? 2 : 3);
        BD().exec("UPDATE Cereri SET DataStare = '2026-03-05' WHERE CerereID = ?", {id});
        BD().exec("UPDATE Familii SET Strada = 'Lalelelor' WHERE FamilieID = ?", {id});
    }
    for (const char* strada : {"Lalelelor", "Alta"})
        BD().exec("INSERT INTO Strazi (StradaID, Denumire, OfPostal, CodPostal) "
                  "VALUES ((SELECT IFNULL(MAX(StradaID), 0) + 1 FROM Strazi), ?, 'Pitesti 1', '110001')",
                  {strada});
    dispozitie(1, 1, 12, QDate(2026, 3, 4), 3, 150);
    BD().exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (7, 7, 1)");
    adeverinta(1, 7, 7, QDate(2026, 3, 20));
    BD().exec("UPDATE Adeverinte SET AdvCurenta = 0");
    BD().exec("DELETE FROM DateGen WHERE Tip = 30 AND DataID = 3");
    BD().exec("INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('Acte', 30, 3, 'Adeverinta elev', 3)");
    // What another PC's save writes, by table: the value, then the new mark.
    const QString marcaCererii = QStringLiteral("UPDATE Cereri SET Versiune = random() WHERE CerereID = %1");
    const QString marcaPersoanei = QStringLiteral(
        "UPDATE Cereri SET Versiune = random() WHERE MembruID1 = %1 OR CerereID IN "
        "(SELECT CerereID FROM CereriMembrii WHERE MembruID = %1)");
    const QString marcaFamiliei = QStringLiteral("UPDATE Cereri SET Versiune = random() WHERE FamilieID = %1");
    const int toateCererile = int(rapoarte::TipRaport::ToateCererile), anexa4 = int(rapoarte::TipRaport::Anexa4Suspendari),
              beneficiari = int(rapoarte::TipRaport::ListaBeneficiari), adulti = int(rapoarte::TipRaport::ListaAdulti),
              membrii = int(rapoarte::TipRaport::ListaMembrii);
    struct Tabela {
        const char* nume;
        QStringList sql;     // on application (family, person) N: %1
        QList<int> liste;    // the lists that print its values; empty: every list
        QStringList spus;    // what the question says of it
    };
    const Tabela tabele[] = {
        {"the application", {QStringLiteral("UPDATE Cereri SET NrCopii = 4 WHERE CerereID = %1"), marcaCererii}, {},
         {" a fost modificata"}},
        {"its family", {QStringLiteral("UPDATE Familii SET Strada = 'Alta' WHERE FamilieID = %1"), marcaFamiliei}, {},
         {" a fost modificata"}},
        {"its person", {QStringLiteral("UPDATE Membrii SET Nume = 'Altul' WHERE MembruID = %1"), marcaPersoanei}, {},
         {" a fost modificata"}},
        {"a certificate", {QStringLiteral("UPDATE Adeverinte SET DataExpAdev = '2026-03-21' WHERE CerereID = %1"),
                           marcaCererii}, {}, {" a fost modificata"}},
        {"the social worker of the footer", {QStringLiteral("UPDATE DatePrimarie SET AsSocial = AsSocial || 'x'")},
         {toateCererile, anexa4, beneficiari, adulti, membrii},
         {"- datele primariei au fost modificate (asistentul social)"}},
        {"the county of the heading", {QStringLiteral("UPDATE DatePrimarie SET Judet = Judet || 'x'")},
         {toateCererile, anexa4, adulti, membrii}, {"- datele primariei au fost modificate (judetul)"}},
        {"the town hall's name of the heading", {QStringLiteral("UPDATE DatePrimarie SET Denumire = Denumire || 'x'")},
         {beneficiari}, {"- datele primariei au fost modificate (denumirea)"}},
        {"the town hall's data no list prints", {QStringLiteral("UPDATE DatePrimarie SET Email = 'x@y.ro'")},
         {-1}, {}},
        {"the street's postal data",
         {QStringLiteral("UPDATE Strazi SET CodPostal = CodPostal || '9' WHERE Denumire = "
                         "(SELECT Strada FROM Familii WHERE FamilieID = %1)")},
         {anexa4}, {"- strada ", " a fost modificata (codul postal)"}},
        {"the latest decision", {QStringLiteral("UPDATE Dispozitii SET NrDisp = NrDisp + 1 WHERE CerereID = %1")},
         {anexa4}, {"- dispozitia pentru cererea nr. 1 (", " a fost modificata (numarul)"}},
        {"the certificate kind's text",
         {QStringLiteral("UPDATE DateGen SET Continut = Continut || 'x' WHERE Tip = 30 AND DataID = 3")},
         {TipActeExpira}, {"- tipul de act \"Adeverinta elev", "\" a fost modificat"}},
    };
    struct Lista {
        const char* nume;
        int tip;
        qint64 cerere; // an application the list shows
    };
    const Lista liste[] = {
        {"every application", toateCererile, 7}, {"annex 4 of suspensions", anexa4, 1},
        {"every beneficiary", beneficiari, 7},   {"the adults", adulti, 7},
        {"the members", membrii, 7},             {"expiring certificates", TipActeExpira, 7},
    };
    frmRapoarte w([] {}, nullptr, {});
    int n = 0;
    for (const Lista& l : liste) {
        for (const Tabela& t : tabele) {
            SCOPED_TRACE(std::string(l.nume) + ", " + t.nume);
            alege(w, l.tip);
            w.cmdOK->click();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !w.Timer1->isActive(); }, 10000));
            ASSERT_GT(w.grid->Rows(), 2);
            const QString pdf = dir.file(QStringLiteral("lista%1.pdf").arg(++n));
            // This PC's own change, and nothing elsewhere: no question.
            const auto pe = [&](const QString& s) { return s.contains("%1") ? s.arg(l.cerere) : s; };
            for (const QString& s : t.sql)
                BD().exec(pe(s));
            sui->clear();
            sui->answer(Answer::Yes).text(pdf);
            w.cmdPrint->click();
            EXPECT_TRUE(sui->allRepliesUsed());
            EXPECT_TRUE(QFile::remove(pdf));

            for (const QString& s : t.sql)
                test::ScrieAltPC(pe(s));
            sui->clear();
            if (!t.liste.isEmpty() && !t.liste.contains(l.tip)) {
                // Values this list does not print: nothing to ask.
                sui->answer(Answer::Yes).text(pdf);
                w.cmdPrint->click();
                EXPECT_TRUE(sui->allRepliesUsed());
                EXPECT_TRUE(QFile::remove(pdf));
                for (const QString& m : sui->messages())
                    EXPECT_FALSE(m.contains("pe alt calculator")) << m.toStdString();
                continue;
            }
            sui->answer(Answer::Yes).text(pdf).answer(Answer::No);
            w.cmdPrint->click();
            EXPECT_FALSE(QFile::exists(pdf));
            ASSERT_FALSE(sui->messages().isEmpty());
            const QString intrebare = sui->messages().last();
            EXPECT_TRUE(intrebare.startsWith(QStringLiteral("Lista afisata are "))) << intrebare.toStdString();
            for (const QString& spus : t.spus)
                EXPECT_TRUE(intrebare.contains(spus)) << intrebare.toStdString();
            if (t.liste.isEmpty())
                EXPECT_TRUE(intrebare.contains(QStringLiteral("- cererea nr. "))) << intrebare.toStdString();
            else
                EXPECT_FALSE(intrebare.contains(QStringLiteral("- cererea nr. "))) << intrebare.toStdString();
            EXPECT_TRUE(sui->allRepliesUsed());
        }
    }
}
