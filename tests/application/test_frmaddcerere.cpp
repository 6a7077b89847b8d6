// The application editor over a new database: loading a stored application
// into the window and the working set, the defaults of a new one, the field
// events, the members list with the members who left, and closing.
#include "application/datecalculbd.h"
#include "application/frmaddcerere.h"
#include "application/incarcarecerere.h"
#include "application/blocaresalvare.h"
#include "application/salvarecerere.h"
#include "core/bd/bazanoua.h"
#include "core/registruinlocuit.h"
#include "core/functii.h"
#include "core/globals.h"
#include "household/workingset.h"
#include "mainwindow/frmmain.h"
#include "support/altpcscrie.h"
#include "support/frmmaintest.h"
#include "mainwindow/listacereri.h"
#include "mainwindow/modelcereri.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/db/database.h"
#include "platform/db/identitate.h"
#include "platform/ui/renuntare.h"
#include "support/altpclaintrebare.h"
#include "support/dialogreal.h"
#include "support/registru.h"
#include "support/tabelastricata.h"
#include "support/tastare.h"
#include "support/textromana.h"
#include "platform/ui/dataoptionala.h"
#include "support/testsupport.h"
#include "support/textintreg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QScrollArea>
#include "platform/ui/ecran.h"
#include <QTreeWidget>
#include <QHeaderView>
#include <functional>
#include <map>
#include <optional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

using namespace kestrova;

namespace {

Currency C(const char* text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

// The editor with stand-ins for the household dialogs: each does what the
// test gives it, as the real dialog would, on the working set.
class EditorTest : public frmAddCerere {
public:
    using frmAddCerere::frmAddCerere;
    std::function<void(EditorTest&)> membru;
    std::function<void(EditorTest&)> motiv;
    std::function<void(EditorTest&)> venituri;
    QList<DialogGospodarie> aratate;

protected:
    void ArataDialog(DialogGospodarie d) override
    {
        aratate << d;
        if (d == DialogGospodarie::Membru && membru)
            membru(*this);
        else if (d == DialogGospodarie::Motiv && motiv)
            motiv(*this);
        else if (d == DialogGospodarie::Venituri && venituri)
            venituri(*this);
    }
};

// What the member dialog stores on OK: the member at the end (add) or at ElemMat (edit).
void salveazaMembru(EditorTest& e, const MembruCerere& m)
{
    auto& membri = SetLucru().MembriCerere;
    if (e.Adaug == ModEditare::Adaugare) {
        membri.push_back(m);
        e.ElemMat = static_cast<int>(membri.size()) - 1;
    } else {
        membri[static_cast<std::size_t>(e.ElemMat)] = m;
    }
    e.ESTE_OK = true;
}

MembruCerere membruCerere(qint64 id, const char* nume, const char* prenume, std::uint8_t rudenie, const QDate& la18 = {})
{
    MembruCerere m;
    m.MembruID = id;
    m.Nume = QString::fromLatin1(nume);
    m.Prenume = QString::fromLatin1(prenume);
    m.RudenieID = rudenie;
    m.RudenieText = rudenie == 1 ? QStringLiteral("SOLICITANT") : rudenie == 2 ? QStringLiteral("PARTENER")
                                                                               : QStringLiteral("COPIL NATURAL");
    m.Data18Ani = la18;
    return m;
}

class Editor : public test::Registru {
protected:
    std::unique_ptr<EditorTest> w;

    void SetUp() override
    {
        Registru::SetUp();
        lunaActivaInMemorie().Luna = 3;
        lunaActivaInMemorie().An = 2015;
        SetLucru().Goleste();
    }
    void TearDown() override
    {
        w.reset();
        Registru::TearDown();
        SetLucru().Goleste();
    }

    EditorTest& deschide(ModEditare mod, qint64 cerere = 0)
    {
        w.reset();
        w = std::make_unique<EditorTest>(mod, cerere);
        w->Form_Load();
        return *w;
    }
    QString txt(Camp c) const { return w->txt(c)->text(); }
    QStringList coloana(QTreeWidget* l, int c) const
    {
        QStringList out;
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            out << l->topLevelItem(i)->text(c);
        return out;
    }

    // The fixture application 7 with its family, three members (holder,
    // partner, a child), certificates, incomes, dwelling kinds, goods and
    // one member who left.
    static void fixtura()
    {
        BD().exec(QStringLiteral("INSERT INTO Familii (FamilieID, NrDosar, NrDosar2, Judet, Localitate, Strada, Nr, Bloc, Sc, "
                                 "Ap, Telefon, Mobil, JudetR, LocalitateR, StradaR, NrR, BlocR, ScR, ApR) "
                                 "VALUES (7, 123, 'N7', 'Braila', 'Vadeni', 'Ulmului', '12A', 'B3', 'C', '14', '0239111222', "
                                 "'0722333444', 'Galati', 'Tecuci', 'Garii', '5', 'R1', 'S2', '9')"));
        BD().exec(QStringLiteral("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, NrCerere2, DataCerere, Stare, MotivStare, "
                                 "DataStare, VenitTotal, VenitPeMembru, NrMembrii, NrCopii, Cuantum, TipCerere, ReprLegal, "
                                 "ModPlata, NumeTitularCont, Cont, Banca, Gospodarire, LunaGospod, GospodLoc, RegimJuridLoc, "
                                 "TipIncalzire, TipLocuinta, Bife, Polita, SocietatePolita, NrPolita, DataStartPolita, "
                                 "DataStopPolita, AcoperaRiscuri, NrCamere, ActeBife, TipDobandire, LuniRetro, VMG, Inc, "
                                 "Supl, A1Solicita) "
                                 "VALUES (7, 7, 456, 'C7', '2015-01-15', 2, 'Venituri mici', '2015-02-01', 1000.5, 1, 3, 1, "
                                 "164.25, 1, 2, 2, 'Pop Ana', 'RO49BTRL0000', 'BT', 0, 4, 3, 2, 3, 1, '0000000000', 1, "
                                 "'Asirom', 'P-9', '2014-05-01', '2015-04-30', 1, 3, '1010', 2, 5, 1, 0, 1, '101')"));
        BD().exec(QStringLiteral("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP, TipAct, SerieBI, NrBI, Eliberat, DataElib, "
                                 "Dizabilitate) VALUES "
                                 "(11, 'Pop', 'Ana', '2850315091234', 1, 'XR', '123456', 'SPCLEP Braila', '2010-06-01', 0), "
                                 "(12, 'Pop', 'Ion', '1820704091234', 1, 'XR', '654321', 'SPCLEP Braila', NULL, 1), "
                                 "(13, 'Pop', 'Mihai', '5100223091234', 4, NULL, NULL, NULL, NULL, NULL), "
                                 "(14, 'Pop', 'Elena', '6050101091234', 4, NULL, NULL, NULL, NULL, NULL)"));
        BD().exec(QStringLiteral("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, OcupatieID, CetatenieID, Studii, "
                                 "DrAsSociala, Data18Ani, Motiv, Repetent, Venit, MotivID, Suma, TipValuta, StareMembru, "
                                 "UScolara, LocuitAfara, Perioada11, VMG, Diminuare20) VALUES "
                                 "(7, 13, 3, 0, 1, 3, 1, '2028-02-23', 'Majorat', 0, NULL, NULL, NULL, NULL, 1, 'Scoala 1', 0, NULL, 0, 1), "
                                 "(7, 11, 1, 1, 1, 2, 1, NULL, NULL, NULL, 850.75, NULL, NULL, NULL, 1, NULL, 1, '2013', 1, 0), "
                                 "(7, 12, 2, 2, NULL, 3, 2, NULL, NULL, NULL, NULL, 2, 300.5, 4, 2, NULL, 0, NULL, 0, 0)"));
        BD().exec(QStringLiteral("INSERT INTO Adeverinte (AdevID, CerereID, MembruID, TipAdeverinta, NrAdev, DataAdeverinta, "
                                 "DataExpAdev, DataDepunerii, AdvCurenta) VALUES "
                                 "(101, 7, 13, 3, '15', '2014-09-15', '2015-06-30', '2014-09-20', 0), "
                                 "(102, 7, 13, 3, '40', '2015-01-10', '2015-12-31', '2015-01-12', 1), "
                                 "(103, 7, 13, 3, NULL, NULL, NULL, NULL, NULL)"));
        BD().exec(QStringLiteral("INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (7, 1, 600.5), (7, 78, 400), "
                                 "(7, 79, 1.25), (7, 80, 9)"));
        BD().exec(QStringLiteral("INSERT INTO Locuinte (CerereID, Cod) VALUES (7, 2), (7, 8), (7, 9)"));
        BD().exec(QStringLiteral("INSERT INTO BifeText (CerereID, NrBifa, Valoare) VALUES (7, 9, 1.5), (7, 83, 2), (7, 8, 5), "
                                 "(7, 84, 5)"));
        BD().exec(QStringLiteral("INSERT INTO CMIesiti (CerereID, MembruID, RudenieID, MotivID, Suma, TipValuta) "
                                 "VALUES (7, 14, 3, 3, 120.4, 1)"));
    }
};

} // namespace

TEST_F(Editor, LoadShowsTheStoredApplicationInEveryControl)
{
    fixtura();
    EditorTest& e = deschide(ModEditare::Modificare, 7);
    EXPECT_TRUE(e.IncarcareCompleta());
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Modificare cerere"));
    EXPECT_TRUE(e.cmdOK->isEnabled());

    using enum Camp;
    const std::pair<Camp, const char*> texte[] = {
        {NrDosar, "123"}, {NrCerere, "456"}, {NrDosar2, "N7"}, {NrCerere2, "C7"}, {Nr, "12A"}, {Bloc, "B3"},
        {Sc, "C"}, {Ap, "14"}, {Localitate, "Vadeni"}, {Judet, "Braila"}, {Telefon, "0239111222"},
        {Mobil, "0722333444"}, {NrR, "5"}, {BlocR, "R1"}, {ScR, "S2"}, {ApR, "9"}, {LocalitateR, "Tecuci"},
        {JudetR, "Galati"}, {NumeTitularCont, "Pop Ana"}, {Cont, "RO49BTRL0000"}, {Banca, "BT"},
        {VenitTotal, "1000.5"}, {VenitPeMembru, "333.5"}, {NrMembrii, "3"}, {LuniRetro, "5"},
    };
    for (const auto& [camp, t] : texte)
        EXPECT_EQ(txt(camp), QString::fromLatin1(t)) << "txtCerere(" << Index(camp) << ")";
    // The amount as the save would compute it now, not the stored 164.25.
    EXPECT_EQ(txt(Camp::Cuantum), frmAddCerere::TextSuma(CalculCuantum(SetLucru(), e.VenitPeMembru(), e.Cod(3), e.DataStare()).Cuantum));
    EXPECT_EQ(e.cbo(Lista::Strada)->currentText(), QStringLiteral("Ulmului"));
    EXPECT_EQ(e.cbo(Lista::StradaR)->currentText(), QStringLiteral("Garii"));
    EXPECT_EQ(e.cbo(Lista::MotivStare)->currentText(), QStringLiteral("Venituri mici"));
    EXPECT_EQ(e.Cod(1), 2);
    EXPECT_EQ(e.Cod(2), 2);
    EXPECT_EQ(e.Cod(3), 1);
    EXPECT_EQ(e.Cod(4), 2);
    EXPECT_EQ(e.cbo(Lista::Stare)->currentText(), QStringLiteral("ACORDAT"));
    EXPECT_FALSE(e.picPlata->isHidden()); // payment by bank account
    EXPECT_EQ(e.DataCerere(), QDate(2015, 1, 15));
    EXPECT_EQ(e.DataStare(), QDate(2015, 2, 1)); // the stored date, not the rule's
    EXPECT_EQ(e.dtpData[0]->text(), QStringLiteral("15.01.2015"));
    EXPECT_TRUE(e.chkVmg->isChecked());
    EXPECT_FALSE(e.chkIncalzire->isChecked());
    EXPECT_TRUE(e.chkSupl->isChecked());
    EXPECT_TRUE(e.chkVmg_s->isChecked());
    EXPECT_FALSE(e.chkIncalzire_s->isChecked());
    EXPECT_TRUE(e.chkSupl_s->isChecked());

    // Members: holder, partner, child, with the list's texts.
    EXPECT_EQ(coloana(e.lvw, 0), (QStringList{"11", "12", "13"}));
    EXPECT_EQ(coloana(e.lvw, 2), (QStringList{"Ana", "Ion", "Mihai"}));
    EXPECT_EQ(coloana(e.lvw, 4), (QStringList{"SALARIAT", "LUCRATOR INDEPENDENT", "ELEV CL I-VIII"}));
    EXPECT_EQ(coloana(e.lvw, 5), (QStringList{"SOLICITANT", "PARTENER", "COPIL NATURAL"}));
    EXPECT_EQ(coloana(e.lvw, 10), (QStringList{"15 Martie 1985", "4 Iulie 1982", "23 Februarie 2010"}));
    EXPECT_EQ(coloana(e.lvw, 11), (QStringList{"XR", "XR", ""}));
    for (int c = 6; c <= 9; ++c)
        EXPECT_EQ(coloana(e.lvw, c), (QStringList{"", "", ""})) << "column " << c;
    EXPECT_TRUE(e.lvw->isColumnHidden(0));
    EXPECT_TRUE(e.cmdDelete->isEnabled());

    // The member who left, in red, with its hidden codes.
    ASSERT_EQ(e.lvwIesiti->topLevelItemCount(), 1);
    const QTreeWidgetItem* iesit = e.lvwIesiti->topLevelItem(0);
    EXPECT_EQ(iesit->text(0), QStringLiteral("14"));
    EXPECT_EQ(iesit->text(2), QStringLiteral("Elena"));
    EXPECT_EQ(iesit->text(5), QStringLiteral("COPIL NATURAL"));
    EXPECT_EQ(iesit->text(6), QStringLiteral("120.4"));
    EXPECT_EQ((QStringList{iesit->text(13), iesit->text(14), iesit->text(15), iesit->text(16)}),
              (QStringList{"3", "3", "120.4", "1"}));
    EXPECT_EQ(iesit->foreground(1).color(), QColor(255, 0, 0));
    EXPECT_TRUE(e.lvwIesiti->isColumnHidden(13));
    // The stored count (1) is what the recount finds: no warning.
    EXPECT_EQ(txt(Camp::NrCopii), QStringLiteral("1"));
    EXPECT_TRUE(sui->messages().isEmpty()) << sui->messages().join(" | ").toStdString();
}

// A register with a table of the application damaged: the load says the
// database's error, OK stays disabled, and each part that could not be read
// (the damaged table's, and those the load had not reached) is told as
// unreadable when its dialog is asked for, the dialog not shown; the total
// income, the income per member, the count of members and the amount keep
// what the application's own row holds, never a figure made of the parts
// not read (no "0"); the amount is not computed from members or goods not
// read.
TEST_F(Editor, APartThatCannotBeReadIsToldNeverShownAsAFigure)
{
    using D = frmAddCerere::DialogGospodarie;
    const std::map<D, std::function<void(EditorTest&)>> comenzi = {
        {D::Venituri, [](EditorTest& e) { e.cmdVenit_Click(); }},
        {D::Bife, [](EditorTest& e) { e.cmdBife_Click(); }},
        {D::Locuinta, [](EditorTest& e) { e.cmdLocuinta_Click(); }},
        {D::Membru, [](EditorTest& e) { e.cmdAdd_Click(); }},
    };
    const struct {
        const char* tabela;
        QList<std::pair<D, ParteCerere>> refuzate;
        QList<D> aratate;
    } cazuri[] = {
        {"Venituri", {{D::Venituri, ParteCerere::Venituri}}, {D::Bife, D::Locuinta, D::Membru}},
        {"Locuinte", {{D::Locuinta, ParteCerere::Locuinte}, {D::Venituri, ParteCerere::Venituri}}, {D::Bife, D::Membru}},
        {"BifeText",
         {{D::Bife, ParteCerere::Bunuri}, {D::Locuinta, ParteCerere::Locuinte}, {D::Venituri, ParteCerere::Venituri}},
         {D::Membru}},
        {"CereriMembrii", {{D::Membru, ParteCerere::Membri}}, {D::Venituri, D::Bife, D::Locuinta}},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.tabela);
        test::TempFolder folder;
        bd.reset();
        bd = std::make_unique<ScopedBD>(CreeazaBazaNoua(folder.path(), test::dataDir()));
        SetLucru().Goleste();
        fixtura();
        test::StricaTabela(BD().file(), c.tabela);
        sui->clear();
        EditorTest& e = deschide(ModEditare::Modificare, 7);
        ASSERT_EQ(sui->messages().size(), 1) << sui->messages().join(" | ").toStdString();
        EXPECT_EQ(test::MotivNeromanesc(sui->messages()[0]), QString());
        EXPECT_FALSE(e.cmdOK->isEnabled());
        const QString cuantum = txt(Camp::Cuantum);
        // Each dialog the stubs stand for leaves the working set as it was.
        e.venituri = [](EditorTest&) {};
        for (const auto& [dialog, parte] : c.refuzate) {
            sui->clear();
            e.aratate.clear();
            comenzi.at(dialog)(e);
            EXPECT_EQ(sui->messages(), QStringList{MesajParteNecitita(parte)});
            EXPECT_TRUE(e.aratate.isEmpty());
        }
        for (const D dialog : c.aratate) {
            e.aratate.clear();
            comenzi.at(dialog)(e);
            EXPECT_EQ(e.aratate, QList<D>{dialog});
        }
        EXPECT_EQ(txt(Camp::VenitTotal), "1000.5");
        EXPECT_EQ(txt(Camp::VenitPeMembru), "333.5");
        EXPECT_EQ(txt(Camp::NrMembrii), "3");
        // The amount is computed from the members and the goods: while
        // either is unread the stored one stays.
        if (!SetLucru().Citit(ParteCerere::Membri) || !SetLucru().Citit(ParteCerere::Bunuri)) {
            EXPECT_EQ(txt(Camp::Cuantum), cuantum);
        }
        w.reset();
        bd.reset();
    }
}

// The scale cannot be read when the amount is computed again (a damaged
// page): the error is told and the amount is empty, not the one shown
// before the change.
TEST_F(Editor, AnAmountTheScaleCannotGiveIsEmpty)
{
    fixtura();
    EditorTest& e = deschide(ModEditare::Modificare, 7);
    ASSERT_FALSE(txt(Camp::Cuantum).isEmpty());
    test::StricaTabela(BD().file(), "Barem");
    sui->clear();
    e.cboCerere_Click(static_cast<int>(Lista::TipCerere));
    EXPECT_FALSE(sui->messages().isEmpty());
    EXPECT_EQ(txt(Camp::Cuantum), "");
}

TEST_F(Editor, LoadFillsTheWorkingSetAsTheRowsHoldIt)
{
    fixtura();
    deschide(ModEditare::Modificare, 7);
    const SetLucruCerere& s = SetLucru();

    // Children rows: every stored row in range lands at its position; others are never read.
    for (const Row& r : BD().query(QStringLiteral("SELECT CodVenit, Valoare FROM Venituri WHERE CerereID = 7 AND CodVenit <= 79")))
        EXPECT_EQ(s.VenituriCerere[static_cast<std::size_t>(r.integer("CodVenit") - 1)], r.currency("Valoare"));
    Currency venituri;
    for (const Currency& v : s.VenituriCerere)
        venituri += v;
    EXPECT_EQ(venituri, C("1001.75"));
    EXPECT_EQ(s.BifeValori[0], C("1.5"));
    EXPECT_EQ(s.BifeValori[74], C("2"));
    int bunuri = 0;
    for (const Currency& b : s.BifeValori)
        bunuri += b.isZero() ? 0 : 1;
    EXPECT_EQ(bunuri, 2);
    std::vector<int> bifate;
    for (std::size_t k = 0; k < s.LocuinteCerere.size(); ++k)
        if (s.LocuinteCerere[k].Bifat)
            bifate.push_back(static_cast<int>(k));
    EXPECT_EQ(bifate, (std::vector<int>{1, 7}));

    // The application's own columns.
    EXPECT_EQ(s.Bife, QStringLiteral("0000000000"));
    EXPECT_EQ(s.ActeBife, QStringLiteral("1010"));
    EXPECT_EQ(s.LunaGospod, 4);
    EXPECT_EQ(s.LocuintaCerere.GospodLoc, 2); // a stored 3 is the second choice
    EXPECT_EQ(s.LocuintaCerere.RegimJuridLoc, 2);
    EXPECT_EQ(s.LocuintaCerere.TipIncalzire, 3);
    EXPECT_EQ(s.LocuintaCerere.TipLocuinta, 1);
    EXPECT_EQ(s.LocuintaCerere.NrCamere, 3);
    EXPECT_EQ(s.LocuintaCerere.TipDobandire, 2);
    EXPECT_TRUE(s.LocuintaCerere.Polita);
    EXPECT_EQ(s.LocuintaCerere.SocietatePolita, QStringLiteral("Asirom"));
    EXPECT_EQ(s.LocuintaCerere.NrPolita, QStringLiteral("P-9"));
    EXPECT_EQ(s.LocuintaCerere.DataStartPolita, QDate(2014, 5, 1));
    EXPECT_EQ(s.LocuintaCerere.DataStopPolita, QDate(2015, 4, 30));
    EXPECT_TRUE(s.LocuintaCerere.AcoperaRiscuri);

    // Every member field against its stored row.
    ASSERT_EQ(s.MembriCerere.size(), 3u);
    for (const MembruCerere& m : s.MembriCerere) {
        const Row p = BD().one(QStringLiteral("SELECT * FROM Membrii WHERE MembruID = ?"), {m.MembruID});
        const Row l = BD().one(QStringLiteral("SELECT * FROM CereriMembrii WHERE CerereID = 7 AND MembruID = ?"), {m.MembruID});
        SCOPED_TRACE(m.MembruID);
        EXPECT_EQ(m.Nume, p.text("Nume"));
        EXPECT_EQ(m.CNP, p.text("CNP"));
        EXPECT_EQ(m.TipAct, p.integer("TipAct"));
        EXPECT_EQ(m.SerieBI, p.text("SerieBI"));
        EXPECT_EQ(m.Eliberat, p.text("Eliberat"));
        EXPECT_EQ(m.DataElib, p.date("DataElib"));
        EXPECT_EQ(m.Dizabilitate, p.integer("Dizabilitate"));
        EXPECT_EQ(m.RudenieID, l.integer("RudenieID"));
        EXPECT_EQ(m.OcupatieID, l.integer("OcupatieID"));
        EXPECT_EQ(m.CetatenieID, l.integer("CetatenieID"));
        EXPECT_EQ(m.Studii, l.integer("Studii"));
        EXPECT_EQ(m.DrAsSociala, l.integer("DrAsSociala"));
        EXPECT_EQ(m.Data18Ani, l.date("Data18Ani"));
        EXPECT_EQ(m.Motiv, l.text("Motiv"));
        EXPECT_EQ(m.Venit, l.currency("Venit"));
        EXPECT_EQ(m.MotivID, l.integer("MotivID"));
        EXPECT_EQ(m.suma, l.currency("Suma"));
        EXPECT_EQ(m.TipValuta, l.integer("TipValuta"));
        EXPECT_EQ(m.StareMembru, l.integer("StareMembru"));
        EXPECT_EQ(m.UScolara, l.text("UScolara"));
        EXPECT_EQ(m.LocuitAfara, l.boolean("LocuitAfara"));
        EXPECT_EQ(m.Perioada11, l.text("Perioada11"));
        EXPECT_EQ(m.VMG, l.integer("VMG"));
        EXPECT_EQ(m.Diminuare20, l.integer("Diminuare20"));
    }
    EXPECT_EQ(s.MembriCerere[0].OcupatieText, QStringLiteral("SALARIAT"));
    EXPECT_EQ(s.MembriCerere[2].OcupatieText, QString()); // a child's code 0
    EXPECT_EQ(s.MembriCerere[0].DataNasterii, QDate(1985, 3, 15));
    // Certificates: latest expiry first, the one without dates last; Null fields as 0 and "".
    const auto& adev = s.MembriCerere[2].Adeverinte;
    ASSERT_EQ(adev.size(), 3u);
    EXPECT_EQ((std::vector<qint64>{adev[0].AdevID, adev[1].AdevID, adev[2].AdevID}), (std::vector<qint64>{102, 101, 103}));
    EXPECT_EQ(adev[0].NrAdev, QStringLiteral("40"));
    EXPECT_EQ(adev[0].DataDepunerii, QDate(2015, 1, 12));
    EXPECT_EQ(adev[0].AdvCurenta, 1);
    EXPECT_EQ(adev[2].NrAdev, QString());
    EXPECT_FALSE(adev[2].DataExpAdev.isValid());
    EXPECT_TRUE(s.MembriCerere[0].Adeverinte.empty());

    // The member who left.
    ASSERT_EQ(s.MembriIesiti.size(), 1u);
    EXPECT_EQ(s.MembriIesiti[0].MembruID, 14);
    EXPECT_EQ(s.MembriIesiti[0].MotivID, 3);
    EXPECT_EQ(s.MembriIesiti[0].Suma, C("120.4"));
    EXPECT_EQ(s.MembriIesiti[0].TipValuta, 1);
}

// Another PC changes the phone of the application open in the editor and
// one of its incomes: the clerk's OK is refused naming those two fields,
// each as the editor loaded it and as it is now, and nothing else: what the
// editor keeps as loaded reads as the register does.
TEST_F(Editor, ARefusedOkNamesEachFieldAnotherPcChangedAndNothingElse)
{
    fixtura();
    EditorTest& e = deschide(ModEditare::Modificare, 7);
    e.show();
    ASSERT_TRUE(e.cmdOK->isEnabled());
    const Row venit = BD().one("SELECT CodVenit, Valoare FROM Venituri WHERE CerereID = 7 AND Valoare > 0 ORDER BY CodVenit LIMIT 1");
    const Currency inainte = venit.currency("Valoare");
    BD().exec("UPDATE Familii SET Telefon = '0744555666' WHERE FamilieID = 7");
    BD().exec("UPDATE Venituri SET Valoare = Valoare + 1 WHERE CerereID = 7 AND CodVenit = ?", {venit.integer("CodVenit")});
    BD().exec("UPDATE Cereri SET Versiune = COALESCE(Versiune, 0) + 1 WHERE CerereID = 7");

    e.txt(Camp::Mobil)->setText(QStringLiteral("0700000000"));
    sui->clear();
    e.cmdOK_Click();
    const auto suma = [](const Currency& c) { return c.toAmountString().replace(u'.', u','); };
    // The income by the name the incomes dialog shows it under.
    const QString tipVenit =
        BD().scalar("SELECT Denumire FROM ListaVenituri WHERE CodVenit = ?", {venit.integer("CodVenit")}).toString();
    EXPECT_EQ(sui->messages(),
              QStringList{MesajCerereModificata()
                          + QStringLiteral("\n\nSchimbat pe alt calculator: Telefon \"0239111222\" a devenit "
                                           "\"0744555666\"; Venituri: %1 \"%2\" a devenit \"%3\".")
                                .arg(tipVenit.simplified(), suma(inainte), suma(inainte + Currency::fromLei(1)))});
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(BD().scalar("SELECT Mobil FROM Familii WHERE FamilieID = 7").toString(), QStringLiteral("0722333444"));
}

TEST_F(Editor, AmountsAreReadBackAsStoredWithEitherSeparator)
{
    fixtura();
    BD().exec(QStringLiteral("UPDATE Cereri SET VenitTotal = 1234.5678, Cuantum = 0.1, NrMembrii = NULL, VenitPeMembru = 77.0101 "
                             "WHERE CerereID = 7"));
    EditorTest& e = deschide(ModEditare::Modificare, 7);
    const Row c = BD().one(QStringLiteral("SELECT * FROM Cereri WHERE CerereID = 7"));
    EXPECT_EQ(frmAddCerere::ValoareCamp(e.txt(Camp::VenitTotal)), c.currency("VenitTotal"));
    // No members count: the stored income per member is kept whole and shown with two decimals.
    EXPECT_EQ(Currency::parse(e.VenitPeMembru()), c.currency("VenitPeMembru"));
    EXPECT_EQ(txt(Camp::VenitPeMembru), QStringLiteral("77.01"));
    EXPECT_EQ(txt(Camp::NrMembrii), QString());
    e.txt(Camp::VenitTotal)->setText(QStringLiteral("12,5"));
    EXPECT_EQ(frmAddCerere::ValoareCamp(e.txt(Camp::VenitTotal)), C("12.5"));
}

TEST_F(Editor, ChildrenRecountFollowsTheCalculationsRule)
{
    // Active month March 2015. The stored count, the children's 18th
    // birthdays and school flags, the count shown and whether the clerk is warned.
    struct Caz {
        std::optional<int> salvat;
        std::vector<std::pair<QDate, int>> copii; // 18th birthday, Repetent
        const char* aratat;
        bool avertizare;
    };
    const Caz cazuri[] = {
        {1, {{QDate(2020, 1, 1), 0}}, "1", false},
        {2, {{QDate(2020, 1, 1), 0}, {QDate(2015, 2, 28), 0}}, "1", true},  // 18 in the month before
        {1, {{QDate(2015, 1, 31), 0}}, "0", true},                          // two months before
        {1, {{QDate(2015, 3, 1), 0}}, "1", false},                          // in the active month
        {1, {{QDate(2020, 1, 1), 1}}, "0", true},                           // repeats a year
        {std::nullopt, {}, "0", false},                                     // nobody counted, nothing stored
    };
    for (const Caz& caz : cazuri) {
        SCOPED_TRACE(caz.aratat);
        BD().exec(QStringLiteral("DELETE FROM CereriMembrii"));
        BD().exec(QStringLiteral("DELETE FROM Cereri"));
        BD().exec(QStringLiteral("DELETE FROM Familii"));
        BD().exec(QStringLiteral("DELETE FROM Membrii"));
        BD().exec(QStringLiteral("INSERT INTO Familii (FamilieID) VALUES (1)"));
        BD().exec(QStringLiteral("INSERT INTO Cereri (CerereID, FamilieID, NrCopii, VenitTotal, Cuantum) VALUES (1, 1, ?, 0, 0)"),
                  {caz.salvat});
        BD().exec(QStringLiteral("INSERT INTO Membrii (MembruID, Nume) VALUES (1, 'Titular')"));
        BD().exec(QStringLiteral("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, OcupatieID) VALUES (1, 1, 1, 0)"));
        int id = 2;
        for (const auto& [la18, repetent] : caz.copii) {
            BD().exec(QStringLiteral("INSERT INTO Membrii (MembruID, Nume) VALUES (?, 'Copil')"), {id});
            BD().exec(QStringLiteral("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, OcupatieID, Data18Ani, Repetent) "
                                     "VALUES (1, ?, 3, 0, ?, ?)"),
                      {id, la18, repetent});
            ++id;
        }
        sui->clear();
        deschide(ModEditare::Modificare, 1);
        EXPECT_EQ(txt(Camp::NrCopii), QString::fromLatin1(caz.aratat));
        const QStringList mesaje = sui->messages();
        EXPECT_EQ(mesaje.contains(QStringLiteral("Numarul de copii salvati in baza de date este diferit\r\nsi se va recalcula.")),
                  caz.avertizare);
    }
}

TEST_F(Editor, AChildWhoCameOfAgeGivesTheAmountTheSaveWouldStore)
{
    // The child of application 7 turned 18 in January, before the active month:
    // stored with one child and its amount, opened with none.
    fixtura();
    const Currency stocat = BD().one(QStringLiteral("SELECT Cuantum FROM Cereri WHERE CerereID = 7")).currency("Cuantum");
    const QDate copil = QDate(2015, 1, 10);
    BD().exec(QStringLiteral("UPDATE CereriMembrii SET Data18Ani = ? WHERE MembruID = 13"), {copil});
    EditorTest& e = deschide(ModEditare::Modificare, 7);
    EXPECT_EQ(txt(Camp::NrCopii), QStringLiteral("0"));
    const Currency calculat = CalculCuantum(SetLucru(), e.VenitPeMembru(), e.Cod(3), e.DataStare()).Cuantum;
    EXPECT_EQ(txt(Camp::Cuantum), frmAddCerere::TextSuma(calculat));
    EXPECT_NE(frmAddCerere::ValoareCamp(e.txt(Camp::Cuantum)), stocat);
    // What the window shows is what the save stores.
    e.txt(Camp::NrDosar)->setText(QStringLiteral("123"));
    e.cmdOK_Click();
    ASSERT_EQ(e.result(), int(QDialog::Accepted)) << sui->messages().join(QStringLiteral("; ")).toStdString();
    const Row c = BD().one(QStringLiteral("SELECT NrCopii, Cuantum FROM Cereri WHERE CerereID = 7"));
    EXPECT_EQ(c.integer("NrCopii"), 0);
    EXPECT_EQ(c.currency("Cuantum"), calculat);
}

TEST_F(Editor, ChildrenStoredWithoutASchoolSituationAreNamedOnceAndWhileTheyAreLeftOut)
{
    // Pop Mihai was stored before the member editor asked for a school
    // situation: none, so Repetent 1, and the amount leaves him out.
    fixtura();
    BD().exec(QStringLiteral("UPDATE CereriMembrii SET Studii = 0, Repetent = 1 WHERE MembruID = 13"));
    const QString mesaj = QStringLiteral("Copiii fara Situatie scolara nu sunt numarati la alocatie:"
                                         "\r\nPop Mihai\r\nAlegeti Situatia scolara la Modificare membru.");
    EditorTest& e = deschide(ModEditare::Modificare, 7);
    e.show();
    EXPECT_EQ(txt(Camp::NrCopii), QStringLiteral("0"));
    EXPECT_EQ(sui->messages().count(mesaj), 1) << sui->messages().join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(e.lblCopiiNenumarati->isVisible());
    EXPECT_EQ(e.lblCopiiNenumarati->text(),
              QStringLiteral("Nu sunt numarati la alocatie, fara Situatie scolara: Pop Mihai"));

    // Every later calculation keeps the line and asks nothing more.
    e.txt(Camp::VenitTotal)->setText(QStringLiteral("900"));
    e.txt(Camp::VenitTotal)->setText(QStringLiteral("901"));
    e.cboCerere_Click(static_cast<int>(Lista::TipCerere));
    EXPECT_EQ(sui->messages().count(mesaj), 1);
    EXPECT_TRUE(e.lblCopiiNenumarati->isVisible());

    // Given a school situation in the member editor, he counts and the line goes.
    const auto& membri = SetLucru().MembriCerere;
    const std::size_t pozitie = static_cast<std::size_t>(
        std::find_if(membri.begin(), membri.end(), [](const MembruCerere& m) { return m.MembruID == 13; }) - membri.begin());
    ASSERT_LT(pozitie, membri.size());
    e.lvw->setCurrentItem(e.lvw->topLevelItem(static_cast<int>(pozitie)));
    e.membru = [&](EditorTest& ed) {
        MembruCerere m = SetLucru().MembriCerere[pozitie];
        m.Studii = 3;
        m.Repetent = 0;
        salveazaMembru(ed, m);
    };
    e.cmdEdit_Click();
    EXPECT_EQ(txt(Camp::NrCopii), QStringLiteral("1"));
    EXPECT_FALSE(e.lblCopiiNenumarati->isVisible());
    EXPECT_EQ(sui->messages().count(mesaj), 1);

    // A child out for another reason (left school) or a pupil who repeats a
    // year is not named: a school situation was given, or it is not the reason.
    BD().exec(QStringLiteral("UPDATE CereriMembrii SET Studii = 3, Repetent = 1 WHERE MembruID = 13"));
    sui->clear();
    EditorTest& repetent = deschide(ModEditare::Modificare, 7);
    EXPECT_FALSE(sui->messages().contains(mesaj));
    EXPECT_TRUE(repetent.lblCopiiNenumarati->isHidden());
    BD().exec(QStringLiteral("UPDATE CereriMembrii SET Studii = 0, Repetent = 1, Abandon = 1 WHERE MembruID = 13"));
    sui->clear();
    EditorTest& abandon = deschide(ModEditare::Modificare, 7);
    EXPECT_FALSE(sui->messages().contains(mesaj));
    EXPECT_TRUE(abandon.lblCopiiNenumarati->isHidden());
}

TEST_F(Editor, BirthDateOfALoadedMemberFollowsTheCnp)
{
    struct Caz {
        const char* cnp;
        QDate data;
        const char* text;
        const char* mesaj;
    };
    const Caz cazuri[] = {
        {"1250101123456", QDate(1925, 1, 1), "1 Ianuarie 1925", nullptr},      // century digit 1: 1925
        {"5250101123456", QDate(2025, 1, 1), "1 Ianuarie 2025", nullptr},
        {"2851231123456", QDate(1985, 12, 31), "31 Decembrie 1985", nullptr},
        {"285123112345", QDate(), "", "CNP gresit!"},                         // 12 characters
        {"2851301123456", QDate(1986, 1, 1), "GRESIT", "CNP este gresit. Va rog sa corectati!"},
        {"", QDate(), "", nullptr},
    };
    for (const Caz& caz : cazuri) {
        SCOPED_TRACE(caz.cnp);
        sui->clear();
        QDate data;
        QString text;
        DataNasteriiLaIncarcare(QString::fromLatin1(caz.cnp), data, text);
        EXPECT_EQ(data, caz.data);
        EXPECT_EQ(text, QString::fromLatin1(caz.text));
        EXPECT_EQ(sui->messages(), caz.mesaj ? QStringList{QString::fromLatin1(caz.mesaj)} : QStringList{});
    }
}

TEST_F(Editor, NullCodesLoadAsZeroAndAMemberListHasNoLengthLimit)
{
    BD().exec(QStringLiteral("INSERT INTO Familii (FamilieID) VALUES (1)"));
    BD().exec(QStringLiteral("INSERT INTO Cereri (CerereID, FamilieID, VenitTotal, Cuantum) VALUES (1, 1, 0, 0)"));
    Tranzactie t(BD());
    for (int i = 1; i <= 300; ++i) {
        BD().exec(QStringLiteral("INSERT INTO Membrii (MembruID, Nume) VALUES (?, 'X')"), {i});
        BD().exec(QStringLiteral("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, OcupatieID) VALUES (1, ?, ?, NULL)"),
                  {i, i == 1 ? Param(1) : Param()});
    }
    t.commit();
    EditorTest& e = deschide(ModEditare::Modificare, 1);
    EXPECT_TRUE(e.IncarcareCompleta());
    ASSERT_EQ(SetLucru().MembriCerere.size(), 300u);
    EXPECT_EQ(e.lvw->topLevelItemCount(), 300);
    // A Null kinship is 0 and sorts before the entitled person's 1.
    EXPECT_EQ(SetLucru().MembriCerere.back().RudenieID, 1);
    EXPECT_EQ(SetLucru().MembriCerere[0].RudenieID, 0);
    EXPECT_EQ(SetLucru().MembriCerere[0].RudenieText, QString());
    EXPECT_EQ(SetLucru().MembriCerere[0].OcupatieID, 0);
    EXPECT_EQ(SetLucru().MembriCerere[0].OcupatieText, QString());
}

TEST_F(Editor, ALoadThatFailsPartWayIsReportedAndCannotBeSaved)
{
    fixtura();
    BD().exec(QStringLiteral("UPDATE Cereri SET NrCamere = 300 WHERE CerereID = 7"));
    EditorTest& e = deschide(ModEditare::Modificare, 7);
    EXPECT_FALSE(e.IncarcareCompleta());
    ASSERT_FALSE(sui->messages().isEmpty());
    // What happened, without the name of the routine that read it.
    EXPECT_TRUE(sui->messages().first().startsWith(QStringLiteral("Valoarea 300 din coloana NrCamere")))
        << sui->messages().first().toStdString();
    EXPECT_FALSE(e.cmdOK->isEnabled());
    // The members still load.
    EXPECT_EQ(e.lvw->topLevelItemCount(), 3);

    // An application deleted meanwhile.
    sui->clear();
    EditorTest& f = deschide(ModEditare::Modificare, 99);
    EXPECT_FALSE(f.IncarcareCompleta());
    EXPECT_EQ(sui->messages().size(), 1);
    EXPECT_EQ(f.lvw->topLevelItemCount(), 0);
}

// A stored application without a representative or payment mode shows the
// usual rows, as a new one does; so does one whose load failed. A stored
// code is shown as stored, and the bank account panel follows the row shown.
TEST_F(Editor, UsualRepresentativeAndPaymentRowsWhereTheStoredApplicationHasNone)
{
    fixtura();
    // A third payment mode before the two seeded: the usual third row is the bank account.
    BD().exec(QStringLiteral("INSERT INTO DateGen (Tip, DataID, Continut, Ordine) VALUES (12, 3, 'NUMERAR', 0)"));
    BD().exec(QStringLiteral("INSERT INTO Cereri (CerereID, FamilieID, VenitTotal, Cuantum) VALUES (8, 7, 0, 0)"));
    BD().exec(QStringLiteral("INSERT INTO Cereri (CerereID, FamilieID, VenitTotal, Cuantum, ReprLegal, ModPlata) "
                             "VALUES (9, 7, 0, 0, 1, 1)"));
    EditorTest& nou = deschide(ModEditare::Adaugare);
    const int reprNou = nou.cbo(Lista::ReprLegal)->currentIndex();
    const int plataNou = nou.cbo(Lista::ModPlata)->currentIndex();
    ASSERT_EQ(reprNou, 0);
    ASSERT_EQ(plataNou, 2);
    ASSERT_FALSE(nou.picPlata->isHidden());

    struct Caz {
        qint64 cerere;
        int repr, plata;
        bool panouAscuns;
    };
    const auto randCod = [&nou](Lista l, qint64 cod) { return nou.cbo(l)->findData(QVariant::fromValue<qint64>(cod)); };
    const Caz cazuri[] = {
        {8, reprNou, plataNou, false},
        {99, reprNou, plataNou, false}, // deleted meanwhile: the load fails
        {7, randCod(Lista::ReprLegal, 2), randCod(Lista::ModPlata, 2), false},
        {9, randCod(Lista::ReprLegal, 1), randCod(Lista::ModPlata, 1), true},
    };
    for (const Caz& c : cazuri) {
        sui->clear();
        EditorTest& e = deschide(ModEditare::Modificare, c.cerere);
        EXPECT_EQ(e.cbo(Lista::ReprLegal)->currentIndex(), c.repr) << "application " << c.cerere;
        EXPECT_EQ(e.cbo(Lista::ModPlata)->currentIndex(), c.plata) << "application " << c.cerere;
        EXPECT_EQ(e.picPlata->isHidden(), c.panouAscuns) << "application " << c.cerere;
    }
}

TEST_F(Editor, NewApplicationStartsFromItsDefaults)
{
    BD().exec(QStringLiteral("INSERT INTO Judete (JudetID, Denumire) VALUES (1, 'Braila')"));
    BD().exec(QStringLiteral("INSERT INTO Localitati (LocalitateID, Denumire) VALUES (1, 'Vadeni')"));
    SetLucru().LunaGospod = 9; // left over by an earlier application
    EditorTest& e = deschide(ModEditare::Adaugare);
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Adaugare cerere"));
    EXPECT_EQ(txt(Camp::Judet), QStringLiteral("Braila"));
    EXPECT_EQ(txt(Camp::Localitate), QStringLiteral("Vadeni"));
    EXPECT_EQ(txt(Camp::LuniRetro), QStringLiteral("0"));
    EXPECT_EQ(e.DataCerere(), QDate::currentDate());
    EXPECT_EQ(e.DataStare(), frmAddCerere::PrimaZiLunaUrmatoare(QDate::currentDate()));
    EXPECT_EQ(e.DataStare().day(), 1);
    EXPECT_EQ(SetLucru().LunaGospod, 0);
    EXPECT_TRUE(SetLucru().Bife.isEmpty());
    EXPECT_EQ(e.Cod(3), 0);
    EXPECT_EQ(e.Cod(4), 0);
    EXPECT_EQ(e.cbo(Lista::ReprLegal)->currentIndex(), 0);
    EXPECT_EQ(e.lvwIesiti->topLevelItemCount(), 0);
    EXPECT_FALSE(e.cmdEdit->isEnabled());
    EXPECT_FALSE(e.cmdDelete->isEnabled());
    // Every household dialog opens from a new application.
    for (QPushButton* b : {e.cmdAdd, e.cmdVenit, e.cmdBife, e.cmdLocuinta, e.cmdActe})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(e.cmdCancel->isEnabled());
}

TEST_F(Editor, StatusDateIsTheFirstOfTheNextMonth)
{
    const std::pair<QDate, QDate> cazuri[] = {
        {QDate(2015, 1, 15), QDate(2015, 2, 1)},  {QDate(2015, 12, 31), QDate(2016, 1, 1)},
        {QDate(2015, 2, 28), QDate(2015, 3, 1)},  {QDate(2016, 2, 15), QDate(2016, 3, 1)},
        {QDate(2016, 2, 29), QDate(2016, 3, 1)},  {QDate(2100, 2, 28), QDate(2100, 3, 1)},
        {QDate(2012, 2, 29), QDate(2012, 3, 1)},  {QDate(2000, 2, 15), QDate(2000, 3, 1)},
        {QDate(2013, 2, 28), QDate(2013, 3, 1)},  {QDate(1900, 2, 28), QDate(1900, 3, 1)},
        {QDate(2024, 4, 30), QDate(2024, 5, 1)},
    };
    EditorTest& e = deschide(ModEditare::Adaugare);
    for (const auto& [cerere, stare] : cazuri) {
        e.dtpData[0]->setDate(cerere);
        EXPECT_EQ(e.DataStare(), stare) << cerere.toString(Qt::ISODate).toStdString();
    }
    // A change of the status date itself changes nothing else.
    e.dtpData[1]->setDate(QDate(2020, 5, 5));
    EXPECT_EQ(e.DataCerere(), QDate(2024, 4, 30));
}

TEST_F(Editor, FieldLimitsAndDigitsOnlyNumbers)
{
    EditorTest& e = deschide(ModEditare::Adaugare);
    using enum Camp;
    const std::pair<Camp, int> limite[] = {{NrDosar, 9}, {NrCerere, 9}, {Nr, 10}, {Sc, 10}, {Ap, 10},
                                           {Localitate, 50}, {Judet, 50}, {Telefon, 15}, {NumeTitularCont, 34},
                                           {Cont, 32}, {Banca, 30}, {Bloc, 15}, {NrDosar2, 10}, {NrCerere2, 10}};
    // The numbers count their digits, not the field's characters (below).
    for (const auto& [camp, n] : limite) {
        if (camp != NrDosar && camp != NrCerere) {
            EXPECT_EQ(LimitaTastare(e.txt(camp)), n) << "txtCerere(" << Index(camp) << ")";
        }
    }
    EXPECT_EQ(LimitaTastare(e.cbo(Lista::Strada)->lineEdit()), 50);

    e.show();
    e.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    const auto sfat = [](const char* text) {
        return QTest::qWaitFor([&] { return QToolTip::isVisible() && QToolTip::text() == SfatCuEsc(text); }, 5000);
    };
    for (Camp camp : {Camp::NrDosar, Camp::NrCerere}) {
        QLineEdit* t = e.txt(camp);
        t->setFocus();
        // Every key shows; a text that is not a number of nine digits keeps
        // the field with a tip until it is corrected or dropped (Esc).
        QTest::keyClicks(t, QStringLiteral("12a -3"));
        EXPECT_EQ(t->text(), QStringLiteral("12a -3"));
        QTest::keyClick(t, Qt::Key_Tab);
        EXPECT_TRUE(t->hasFocus());
        EXPECT_TRUE(sfat("Campul primeste doar cifre.")) << QToolTip::text().toStdString();
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(t, Qt::Key_Backspace);
        EXPECT_EQ(t->text(), QStringLiteral("12"));
        QTest::keyClicks(t, QStringLiteral("34567890123"));
        QTest::keyClick(t, Qt::Key_Tab);
        EXPECT_TRUE(t->hasFocus());
        EXPECT_TRUE(sfat("Campul primeste cel mult 9 cifre.")) << QToolTip::text().toStdString();
        QTest::keyClick(t, Qt::Key_Escape);
        EXPECT_EQ(t->text(), QString());
        QTest::keyClicks(t, QStringLiteral("123456789"));
        QTest::keyClick(t, Qt::Key_Tab);
        EXPECT_FALSE(t->hasFocus());
    }
    // Enter moves on without entering anything.
    e.txt(Camp::Nr)->setFocus();
    QTest::keyClicks(e.txt(Camp::Nr), QStringLiteral("7"));
    QTest::keyClick(e.txt(Camp::Nr), Qt::Key_Return);
    EXPECT_EQ(e.txt(Camp::Nr)->text(), QStringLiteral("7"));
    EXPECT_FALSE(e.txt(Camp::Nr)->hasFocus());
}

TEST_F(Editor, IncomePerMemberAndAmountFollowTheFields)
{
    EditorTest& e = deschide(ModEditare::Adaugare);
    e.txt(Camp::VenitTotal)->setText(QStringLiteral("1000"));
    EXPECT_EQ(txt(Camp::VenitPeMembru), QString()); // no members count yet
    e.txt(Camp::NrMembrii)->setText(QStringLiteral("4"));
    EXPECT_EQ(txt(Camp::VenitPeMembru), QStringLiteral("250"));
    e.txt(Camp::NrMembrii)->setText(QStringLiteral("5"));
    EXPECT_EQ(txt(Camp::VenitPeMembru), QStringLiteral("200"));
    e.txt(Camp::VenitTotal)->setText(QStringLiteral("1000,5"));
    EXPECT_EQ(txt(Camp::VenitPeMembru), QStringLiteral("200.1"));
    e.txt(Camp::NrMembrii)->setText(QStringLiteral("3"));
    EXPECT_EQ(txt(Camp::VenitPeMembru), QStringLiteral("333.5"));
    e.txt(Camp::NrMembrii)->setText(QStringLiteral("0"));
    EXPECT_EQ(txt(Camp::VenitPeMembru), QStringLiteral("333.5"));
    // A quotient with more decimals shows two; the amount and the save take it whole.
    e.txt(Camp::VenitTotal)->setText(QStringLiteral("186.534"));
    e.txt(Camp::NrMembrii)->setText(QStringLiteral("3"));
    EXPECT_EQ(txt(Camp::VenitPeMembru), QStringLiteral("62.18"));
    EXPECT_EQ(e.VenitPeMembru(), QStringLiteral("62.178"));
    EXPECT_EQ(e.Campuri().text(Camp::VenitPeMembru), QStringLiteral("62.178"));

    // Two parents and two children, type two-parent, status date 2015:
    // income per member 100 is the first class, 0.328 x ISR 525.5 = 172.364, up to 173.
    auto& membri = SetLucru().MembriCerere;
    membri = {membruCerere(1, "A", "A", 1), membruCerere(2, "A", "B", 2), membruCerere(3, "A", "C", 3, QDate(2030, 1, 1)),
              membruCerere(4, "A", "D", 3, QDate(2030, 1, 1))};
    e.dtpData[0]->setDate(QDate(2015, 2, 10));
    e.txt(Camp::NrMembrii)->setText(QStringLiteral("4"));
    e.txt(Camp::VenitTotal)->setText(QStringLiteral("400"));
    EXPECT_EQ(txt(Camp::Cuantum), QStringLiteral("0")); // no type chosen yet
    e.cbo(Lista::TipCerere)->setCurrentIndex(0);      // the type recomputes at once
    EXPECT_EQ(txt(Camp::Cuantum), QStringLiteral("173"));
    EXPECT_EQ(txt(Camp::NrCopii), QStringLiteral("2"));
    e.txt(Camp::VenitTotal)->setText(QStringLiteral("4000")); // 1000 per member: above the thresholds
    EXPECT_EQ(txt(Camp::VenitPeMembru), QStringLiteral("1000"));
    EXPECT_EQ(txt(Camp::Cuantum), QStringLiteral("0"));
    e.txt(Camp::VenitTotal)->setText(QStringLiteral("400"));
    EXPECT_EQ(txt(Camp::Cuantum), QStringLiteral("173"));
    // Changing the members or children counts alone does not recompute the amount.
    e.txt(Camp::NrCopii)->setText(QStringLiteral("9"));
    EXPECT_EQ(txt(Camp::Cuantum), QStringLiteral("173"));
}

// A total held with its tip ("3.000": a thousand or 3; "0.500": more
// decimals than the field takes) takes part in no figure: "Venit/membru" and
// the amount show what the total the field stands for gives, while typed,
// when OK's real message box takes the focus away and comes back, and after
// Enter, which names the field as OK does; Esc gives back the total and every
// figure with it.
TEST_F(Editor, AHeldTotalDrivesNoFigureAndEnterNamesItAsOkDoes)
{
    EditorTest& e = deschide(ModEditare::Adaugare);
    auto& membri = SetLucru().MembriCerere;
    membri = {membruCerere(1, "A", "A", 1), membruCerere(2, "A", "B", 2), membruCerere(3, "A", "C", 3, QDate(2030, 1, 1)),
              membruCerere(4, "A", "D", 3, QDate(2030, 1, 1))};
    e.dtpData[0]->setDate(QDate(2015, 2, 10));
    e.txt(Camp::NrMembrii)->setText(QStringLiteral("4"));
    e.cbo(Lista::TipCerere)->setCurrentIndex(0);
    e.txt(Camp::VenitTotal)->setText(QStringLiteral("4000")); // 1000 per member: no allowance
    e.show();
    e.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    QLineEdit* total = e.txt(Camp::VenitTotal);
    const auto cifre = [&] { return QStringList{txt(Camp::VenitPeMembru), txt(Camp::Cuantum), e.VenitPeMembru()}; };
    const QStringList inainte = cifre();
    ASSERT_EQ(inainte, (QStringList{"1000", "0", "1000"}));
    for (const char* tastat : {"3.000", "0.500", "1.000,50"}) {
        SCOPED_TRACE(tastat);
        ASSERT_TRUE(test::Intra(test::Intrare::Click, total));
        QTest::keyClick(total, Qt::Key_A, Qt::ControlModifier);
        test::Tasteaza(QString::fromLatin1(tastat)); // "3.00" on the way is 0.75 per member: an allowance
        QTest::keyClick(total, Qt::Key_Tab);
        ASSERT_TRUE(total->hasFocus());
        EXPECT_EQ(cifre(), inainte);
        // Enter says what OK says: one message naming the field.
        sui->clear();
        QTest::keyClick(total, Qt::Key_Return);
        ASSERT_EQ(sui->messages().size(), 1);
        EXPECT_TRUE(sui->messages()[0].startsWith(QStringLiteral("Campul \"Total venituri\": \"%1\"").arg(tastat)))
            << sui->messages()[0].toStdString();
        EXPECT_TRUE(total->hasFocus());
        EXPECT_EQ(cifre(), inainte);
        {
            // OK's real message box takes the focus from the field and gives it back.
            test::CuDialoguriReale reale;
            test::Clerc clerc({{100, [](QDialog* d) {
                                    for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
                                        if (b->isVisible()) {
                                            QTest::mouseClick(b, Qt::LeftButton);
                                            return;
                                        }
                                }}});
            QTest::mouseClick(e.cmdOK, Qt::LeftButton);
            EXPECT_TRUE(clerc.toatePasii());
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return total->hasFocus(); }, 5000));
        EXPECT_EQ(total->text(), QString::fromLatin1(tastat));
        EXPECT_EQ(cifre(), inainte);
        QTest::keyClick(total, Qt::Key_Escape);
        EXPECT_EQ(total->text(), "4000");
        QTest::keyClick(total, Qt::Key_Tab);
        EXPECT_EQ(cifre(), inainte);
    }
}

// The field that has the focus shows it in light cyan and turns white again
// when the focus moves on: text fields and coded lists alike.
TEST_F(Editor, TheFocusedFieldIsLightCyan)
{
    EditorTest& e = deschide(ModEditare::Adaugare);
    e.show();
    e.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    const QColor cyan(192, 255, 255);
    QWidget* campuri[] = {e.txt(Camp::NrDosar), e.cbo(Lista::Strada), e.txt(Camp::Judet), e.cbo(Lista::Stare),
                          e.txt(Camp::Cuantum)};
    QWidget* anterior = nullptr;
    for (QWidget* camp : campuri) {
        camp->setFocus();
        EXPECT_EQ(camp->palette().color(QPalette::Base), cyan) << camp->objectName().toStdString();
        if (anterior) {
            EXPECT_EQ(anterior->palette().color(QPalette::Base), QColor(Qt::white))
                << anterior->objectName().toStdString();
        }
        anterior = camp;
    }
}

// The captions measure their text once: the sizes they ask of the layouts are
// those of a plain QLabel with the same text and font, also after the font
// changes, so the window is laid out as with plain labels.
TEST_F(Editor, CaptionsAskTheSizesOfPlainLabels)
{
    EditorTest& e = deschide(ModEditare::Adaugare);
    e.opt[1]->click(); // the residence address's captions too
    e.show();
    const auto laFel = [](QLabel* l, const char* cand) {
        QLabel martor(l->text(), l->parentWidget());
        martor.setFont(l->font());
        martor.setAlignment(l->alignment());
        martor.setMargin(l->margin());
        martor.setContentsMargins(l->contentsMargins());
        EXPECT_EQ(l->sizeHint(), martor.sizeHint()) << l->text().toStdString() << ' ' << cand;
        EXPECT_EQ(l->minimumSizeHint(), martor.minimumSizeHint()) << l->text().toStdString() << ' ' << cand;
    };
    const QList<QLabel*> etichete = e.findChildren<QLabel*>();
    ASSERT_GE(etichete.size(), 30);
    for (QLabel* l : etichete)
        laFel(l, "as made");
    QLabel* l = e.findChild<QLabel*>(QStringLiteral("lblIesiti"));
    ASSERT_TRUE(l);
    QFont mare = l->font();
    mare.setPointSize(mare.pointSize() + 6);
    mare.setBold(true);
    l->setFont(mare);
    laFel(l, "larger bold font");
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    laFel(l, "aligned right");
    l->setMargin(3);
    l->setContentsMargins(1, 2, 3, 4);
    laFel(l, "margins");
}

TEST_F(Editor, PaymentPanelAddressPanelsAndStreetCapital)
{
    EditorTest& e = deschide(ModEditare::Adaugare);
    e.cbo(Lista::ModPlata)->setCurrentIndex(e.cbo(Lista::ModPlata)->findData(2));
    EXPECT_FALSE(e.picPlata->isHidden());
    e.cbo(Lista::ModPlata)->setCurrentIndex(e.cbo(Lista::ModPlata)->findData(1));
    EXPECT_TRUE(e.picPlata->isHidden());

    EXPECT_EQ(e.picAdresa->currentWidget(), e.Picture1);
    e.opt[1]->click();
    EXPECT_EQ(e.picAdresa->currentWidget(), e.Picture3);
    e.opt[0]->click();
    EXPECT_EQ(e.picAdresa->currentWidget(), e.Picture1);

    e.show();
    e.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    for (const auto& [scris, ramas] : {std::pair{"ulmului mare", "Ulmului mare"}, {"", ""}}) {
        e.cbo(Lista::Strada)->setFocus();
        e.cbo(Lista::Strada)->setEditText(QString::fromLatin1(scris));
        e.cbo(Lista::StradaR)->setEditText(QStringLiteral("garii"));
        e.txt(Camp::Nr)->setFocus();
        EXPECT_EQ(e.cbo(Lista::Strada)->currentText(), QString::fromLatin1(ramas));
        EXPECT_EQ(e.cbo(Lista::StradaR)->currentText(), QStringLiteral("garii"));
    }
}

TEST_F(Editor, TheResidenceAddressIsSavedAsLoadedUntilShownAndAsTypedAfter)
{
    // The residence address is made when it is first shown; until then the
    // save, the check and Esc work on the texts the load kept for it.
    fixtura();
    const auto resedinta = [] {
        const Row r = BD().one(QStringLiteral("SELECT StradaR, NrR, BlocR, ScR, ApR, LocalitateR, JudetR FROM Familii "
                                              "WHERE FamilieID = (SELECT FamilieID FROM Cereri WHERE CerereID = 7)"));
        QStringList t;
        for (int i = 0; i < r.size(); ++i)
            t << r.value(i).toString();
        return t;
    };
    const QStringList stocat{"Garii", "5", "R1", "S2", "9", "Tecuci", "Galati"};
    ASSERT_EQ(resedinta(), stocat);
    {
        SCOPED_TRACE("saved without being shown");
        EditorTest& e = deschide(ModEditare::Modificare, 7);
        e.show();
        EXPECT_EQ(e.Picture3, nullptr);
        EXPECT_FALSE(Renuntare::a(&e)->modificat());
        e.cmdOK_Click();
        ASSERT_EQ(e.result(), int(QDialog::Accepted)) << sui->messages().join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(resedinta(), stocat);
    }
    {
        SCOPED_TRACE("shown and typed into");
        EditorTest& e = deschide(ModEditare::Modificare, 7);
        e.show();
        e.opt[1]->click();
        QLineEdit* nr = e.txt(Camp::NrR);
        ASSERT_TRUE(e.Picture3 && e.Picture3->isAncestorOf(nr));
        EXPECT_EQ(nr->text(), QStringLiteral("5"));
        nr->setFocus();
        nr->selectAll();
        QTest::keyClicks(nr, QStringLiteral("7B"));
        e.cbo(Lista::StradaR)->setEditText(QStringLiteral("Garii Noi"));
        EXPECT_TRUE(Renuntare::a(&e)->modificat());
        sui->clear();
        e.cmdOK_Click();
        ASSERT_EQ(e.result(), int(QDialog::Accepted)) << sui->messages().join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(resedinta(), (QStringList{"Garii Noi", "7B", "R1", "S2", "9", "Tecuci", "Galati"}));
    }
    {
        SCOPED_TRACE("stored longer than its column");
        BD().exec(QStringLiteral("UPDATE Familii SET BlocR = ? WHERE FamilieID = (SELECT FamilieID FROM Cereri "
                                 "WHERE CerereID = 7)"),
                  {QString(51, u'x')});
        EditorTest& e = deschide(ModEditare::Modificare, 7);
        e.show();
        sui->clear();
        e.cmdOK_Click();
        EXPECT_NE(e.result(), int(QDialog::Accepted));
        EXPECT_EQ(sui->messages(), QStringList{"Campul \"Bloc (resedinta)\" are 51 caractere, iar in baza de date "
                                               "incap cel mult 50. Scurtati-l!"});
        EXPECT_TRUE(e.opt[1]->isChecked());
        EXPECT_EQ(e.picAdresa->currentWidget(), e.Picture3);
        EXPECT_EQ(e.focusWidget(), e.txt(Camp::BlocR));
        EXPECT_EQ(e.txt(Camp::BlocR)->text(), QString(51, u'x'));
    }
    {
        SCOPED_TRACE("stored longer than its field, within its column");
        const QString lung = QStringLiteral("12A bis, corpul din spate"); // the field takes 10
        const QString familie = QStringLiteral("(SELECT FamilieID FROM Cereri WHERE CerereID = 7)");
        BD().exec(QStringLiteral("UPDATE Familii SET BlocR = NULL, Nr = ? WHERE FamilieID = ") + familie, {lung});
        EditorTest& e = deschide(ModEditare::Modificare, 7);
        e.show();
        EXPECT_EQ(e.txt(Camp::Nr)->text(), lung);
        EXPECT_EQ(LimitaTastare(e.txt(Camp::Nr)), 10);
        sui->clear();
        e.cmdOK_Click();
        ASSERT_EQ(e.result(), int(QDialog::Accepted)) << sui->messages().join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(BD().scalar(QStringLiteral("SELECT Nr FROM Familii WHERE FamilieID = ") + familie).toString(), lung);
    }
}

TEST_F(Editor, MembersAddedRemovedToTheLeaversAndBack)
{
    w = std::make_unique<EditorTest>(ModEditare::Adaugare);
    EditorTest& e = *w;
    MembruCerere urmator;
    e.membru = [&](EditorTest& ed) { salveazaMembru(ed, urmator); };
    e.motiv = [](EditorTest& ed) {
        MembruCerere& m = SetLucru().MembriCerere[static_cast<std::size_t>(ed.RandSelectatMembri())];
        m.MotivID = 4;
        m.suma = C("250.5");
        m.TipValuta = 4;
    };
    e.Form_Load();
    EXPECT_TRUE(e.cmdAdd->isEnabled());

    // No application type: the member dialog does not open.
    e.cmdAdd_Click();
    EXPECT_EQ(sui->messages(), QStringList{"Introduceti tipul de alocatie!"});
    EXPECT_TRUE(e.aratate.isEmpty());
    e.cbo(Lista::TipCerere)->setCurrentIndex(0);

    for (const MembruCerere& m : {membruCerere(21, "Pop", "Ana", 1), membruCerere(22, "Pop", "Ion", 2),
                                  membruCerere(23, "Pop", "Mia", 3, QDate(2030, 5, 6))}) {
        urmator = m;
        e.cmdAdd_Click();
    }
    ASSERT_EQ(e.lvw->topLevelItemCount(), 3);
    EXPECT_EQ(coloana(e.lvw, 2), (QStringList{"Ana", "Ion", "Mia"}));
    EXPECT_EQ(coloana(e.lvw, 8), (QStringList{"", "", "06.05.2030"}));
    EXPECT_EQ(txt(Camp::NrMembrii), QStringLiteral("3"));
    EXPECT_TRUE(e.cmdEdit->isEnabled());
    EXPECT_TRUE(e.cmdDelete->isEnabled());

    // Cancel in the member dialog changes nothing.
    e.membru = [](EditorTest&) {};
    e.cmdAdd_Click();
    EXPECT_EQ(e.lvw->topLevelItemCount(), 3);
    EXPECT_EQ(SetLucru().MembriCerere.size(), 3u);

    // Changing the second member redraws its row only.
    e.lvw->setCurrentItem(e.lvw->topLevelItem(1));
    urmator = membruCerere(22, "Pop", "Ionel", 2);
    e.membru = [&](EditorTest& ed) { salveazaMembru(ed, urmator); };
    e.cmdEdit_Click();
    EXPECT_EQ(e.ElemMat, 1);
    EXPECT_EQ(coloana(e.lvw, 2), (QStringList{"Ana", "Ionel", "Mia"}));

    // Removing the second: the question, the reason, the row into the leavers in red.
    sui->clear();
    sui->answer(Answer::Yes);
    e.cmdDelete_Click();
    EXPECT_EQ(sui->messages(), QStringList{"Sigur doriti sa eliminati datele persoanei Pop Ionel din aceasta cerere?"});
    EXPECT_EQ(sui->shown()[0].defaultButton, Answer::No);
    EXPECT_EQ(coloana(e.lvw, 2), (QStringList{"Ana", "Mia"}));
    ASSERT_EQ(SetLucru().MembriCerere.size(), 2u);
    EXPECT_EQ(SetLucru().MembriCerere[1].Prenume, QStringLiteral("Mia"));
    EXPECT_EQ(e.RandSelectatMembri(), 1);
    EXPECT_EQ(txt(Camp::NrMembrii), QStringLiteral("2"));
    ASSERT_EQ(e.lvwIesiti->topLevelItemCount(), 1);
    const QTreeWidgetItem* iesit = e.lvwIesiti->topLevelItem(0);
    EXPECT_EQ((QStringList{iesit->text(0), iesit->text(2), iesit->text(13), iesit->text(14), iesit->text(15),
                           iesit->text(16)}),
              (QStringList{"22", "Ionel", "2", "4", "250.5", "4"}));
    EXPECT_EQ(iesit->foreground(14).color(), QColor(255, 0, 0));
    ASSERT_EQ(SetLucru().MembriIesiti.size(), 1u);
    EXPECT_EQ(SetLucru().MembriIesiti[0].Suma, C("250.5"));

    // "No" keeps the member.
    sui->answer(Answer::No);
    e.cmdDelete_Click();
    EXPECT_EQ(e.lvw->topLevelItemCount(), 2);

    // The same person added back leaves the list of members who left.
    urmator = membruCerere(22, "Pop", "Ionel", 2);
    e.cmdAdd_Click();
    EXPECT_EQ(e.lvwIesiti->topLevelItemCount(), 0);
    EXPECT_TRUE(SetLucru().MembriIesiti.empty());
    // A new person (key 0) never matches a leaver.
    sui->answer(Answer::Yes);
    e.cmdDelete_Click(); // the last row, selected after the add
    urmator = membruCerere(0, "Nou", "Nou", 3);
    e.cmdAdd_Click();
    EXPECT_EQ(e.lvwIesiti->topLevelItemCount(), 1);

    // Delete in the list of leavers removes the row without a question.
    sui->clear();
    e.lvwIesiti->setCurrentItem(e.lvwIesiti->topLevelItem(0));
    QTest::keyClick(e.lvwIesiti, Qt::Key_Delete);
    EXPECT_EQ(e.lvwIesiti->topLevelItemCount(), 0);
    EXPECT_TRUE(SetLucru().MembriIesiti.empty());
    EXPECT_TRUE(sui->messages().isEmpty());
    EXPECT_EQ(e.lvw->topLevelItemCount(), 3);

    // Removing every row disables change and removal; the last row removed selects the new last.
    for (int n = 3; n > 0; --n) {
        e.lvw->setCurrentItem(e.lvw->topLevelItem(n - 1));
        sui->answer(Answer::Yes);
        e.cmdDelete_Click();
        if (n > 1) {
            EXPECT_EQ(e.RandSelectatMembri(), n - 2);
        }
    }
    EXPECT_FALSE(e.cmdEdit->isEnabled());
    EXPECT_FALSE(e.cmdDelete->isEnabled());
    EXPECT_EQ(txt(Camp::NrMembrii), QStringLiteral("0"));
    // With an empty list, change and removal do nothing and say nothing.
    sui->clear();
    e.cmdEdit_Click();
    e.cmdDelete_Click();
    EXPECT_TRUE(sui->messages().isEmpty());
}

// At the editor's opening size, in the application's font and in bold,
// the members list shows every cell whole: a long name, the longest
// occupation and a birth date in September; a member added later with a
// longer name widens its column.
TEST_F(Editor, MembersListShowsItsTextsWhole)
{
    BD().exec(QStringLiteral("INSERT INTO Familii (FamilieID) VALUES (1)"));
    BD().exec(QStringLiteral("INSERT INTO Cereri (CerereID, FamilieID, VenitTotal, Cuantum, TipCerere) "
                             "VALUES (1, 1, 0, 0, 1)"));
    BD().exec(QStringLiteral("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP, SerieBI, NrBI) VALUES "
                             "(1, 'Constantinescu-Dumitrescu', 'Ana-Maria Alexandra', '2880520270034', 'XR', '506004'), "
                             "(2, 'Constantinescu-Dumitrescu', 'Ioana', '6200910091234', NULL, NULL)"));
    BD().exec(QStringLiteral("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, OcupatieID) VALUES "
                             "(1, 1, 1, 7), (1, 2, 3, 8)"));
    // Every cell and heading whole in its column, and the list as wide as its
    // columns, or as the screen allows (the test's screen is 800 pixels wide:
    // there the list scrolls sideways rather than push the window off it).
    auto intregi = [](QTreeWidget* l, bool laDeschidere = true) {
        QStringList taiate;
        QStyleOptionViewItem o;
        o.initFrom(l);
        o.widget = l;
        int coloane = 0;
        for (int c = 0; c < l->columnCount(); ++c) {
            if (l->isColumnHidden(c))
                continue;
            coloane += l->header()->sectionSize(c);
            for (int r = 0; r < l->topLevelItemCount(); ++r) {
                const QModelIndex i = l->model()->index(r, c);
                if (l->itemDelegate()->sizeHint(o, i).width() > l->header()->sectionSize(c))
                    taiate << l->topLevelItem(r)->text(c);
            }
            if (l->header()->sectionSize(c) < l->header()->sectionSizeHint(c))
                taiate << l->headerItem()->text(c);
        }
        const int ecran = l->screen()->availableGeometry().width();
        if (laDeschidere) {
            EXPECT_GE(l->minimumWidth(), std::min(coloane, ecran - 80));
        }
        EXPECT_LE(l->minimumWidth(), ecran);
        return taiate;
    };
    for (const bool bold : {false, true}) {
        SCOPED_TRACE(bold ? "bold" : "normal");
        std::optional<test::FontAplicatieBold> gros;
        if (bold)
            gros.emplace();
        EditorTest& e = deschide(ModEditare::Modificare, 1);
        ASSERT_EQ(e.lvw->topLevelItemCount(), 2);
        EXPECT_EQ(e.lvw->topLevelItem(1)->text(10), QStringLiteral("10 Septembrie 2020"));
        EXPECT_EQ(e.lvw->topLevelItem(0)->text(4), QStringLiteral("IN CONCEDIU PENTRU CRESTEREA COPILULUI"));
        e.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(intregi(e.lvw), QStringList{});
        EXPECT_EQ(intregi(e.lvwIesiti), QStringList{});

        // A longer text added later widens its column inside the list: the
        // list and the editor's parts keep their width.
        const int lista = e.lvw->minimumWidth();
        const int parti = e.scrParti->widget()->minimumSizeHint().width();
        e.membru = [](EditorTest& ed) {
            salveazaMembru(ed, membruCerere(3, "Popescu-Georgescu-Vladimirescu", "Maria", 3));
        };
        e.cmdAdd_Click();
        QCoreApplication::processEvents();
        ASSERT_EQ(e.lvw->topLevelItemCount(), 3);
        EXPECT_EQ(intregi(e.lvw, false), QStringList{});
        EXPECT_EQ(e.lvw->minimumWidth(), lista);
        EXPECT_EQ(e.scrParti->widget()->minimumSizeHint().width(), parti);
        w.reset();
        SetLucru().Goleste();
    }
}

// The test's screen (800 × 600) is shorter than the editor: the window keeps
// to the screen, its OK row in sight, and the parts above it scroll.
TEST_F(Editor, OnAShortScreenTheOkRowStaysInSightAndThePartsScroll)
{
    fixtura();
    EditorTest& e = deschide(ModEditare::Modificare, 7);
    e.show();
    QCoreApplication::processEvents();
    const QRect ecran = e.screen()->availableGeometry();
    EXPECT_LE(e.frameGeometry().height(), ecran.height());
    EXPECT_LE(e.frameGeometry().width(), ecran.width());
    for (QPushButton* b : {e.cmdOK, e.cmdCancel}) {
        SCOPED_TRACE(b->text().toStdString());
        EXPECT_TRUE(b->isVisible());
        EXPECT_TRUE(e.rect().contains(QRect(b->mapTo(&e, QPoint(0, 0)), b->size())));
    }
    auto* derulare = e.findChild<QScrollArea*>(QStringLiteral("scrParti"));
    ASSERT_NE(derulare, nullptr);
    EXPECT_GT(derulare->verticalScrollBar()->maximum(), 0);
    // The members who left are reached by scrolling to them.
    derulare->ensureWidgetVisible(e.lvwIesiti);
    QCoreApplication::processEvents();
    EXPECT_FALSE(e.lvwIesiti->visibleRegion().isEmpty());
}

TEST_F(Editor, SelectionIsAskedForAndAMismatchIsReported)
{
    fixtura();
    EditorTest& e = deschide(ModEditare::Modificare, 7);
    e.membru = [](EditorTest& ed) { ed.ESTE_OK = false; };
    e.lvw->clearSelection();
    e.lvw->setCurrentItem(nullptr);
    e.cmdEdit_Click();
    e.cmdDelete_Click();
    // The member list asks for a member, not an application.
    EXPECT_EQ(sui->messages(), (QStringList{"Selectati un membru", "Selectati un membru"}));
    EXPECT_EQ(sui->shown()[0].icon, MsgIcon::Information);
    EXPECT_EQ(sui->shown()[1].icon, MsgIcon::None);

    sui->clear();
    SetLucru().MembriCerere.pop_back();
    e.ActualizeazaNrMembri();
    EXPECT_EQ(sui->messages().value(0),
              MesajMembriNepotriviti());
    EXPECT_EQ(txt(Camp::NrMembrii), QStringLiteral("3")); // the list's count
}

TEST_F(Editor, IncomesDialogRewritesTheTotalEvenWhenCancelled)
{
    EditorTest& e = deschide(ModEditare::Adaugare);
    e.venituri = [](EditorTest&) {};
    SetLucru().VenituriCerere[0] = C("100.25");
    SetLucru().VenituriCerere[77] = C("50");
    SetLucru().VenituriCerere[78] = C("999"); // no income code: not counted
    e.cmdVenit_Click();
    EXPECT_EQ(txt(Camp::VenitTotal), QStringLiteral("150.25"));
    EXPECT_EQ(e.Adaug, ModEditare::Adaugare);
}

TEST_F(Editor, TimerOpensTheNamedMember)
{
    fixtura();
    w = std::make_unique<EditorTest>(ModEditare::Modificare, 7);
    int deschideri = 0;
    w->membru = [&](EditorTest& ed) {
        ++deschideri;
        EXPECT_EQ(ed.ElemMat, 1);
        EXPECT_EQ(ed.Adaug, ModEditare::Modificare);
    };
    w->DeschideMembruAutomat(QStringLiteral("12"));
    w->Form_Load();
    EXPECT_TRUE(w->Timer1->isActive());
    w->Timer1_Timer();
    EXPECT_EQ(deschideri, 1);
    EXPECT_FALSE(w->Timer1->isActive());

    // A key that names nobody: nothing opens, the timer keeps looking.
    w = std::make_unique<EditorTest>(ModEditare::Modificare, 7);
    w->membru = [&](EditorTest&) { ++deschideri; };
    w->DeschideMembruAutomat(QStringLiteral("99"));
    w->Form_Load();
    w->Timer1_Timer();
    EXPECT_EQ(deschideri, 1);
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_TRUE(sui->messages().isEmpty());
}

TEST_F(Editor, ClosingEmptiesTheWholeWorkingSet)
{
    fixtura();
    {
        EditorTest& e = deschide(ModEditare::Modificare, 7);
        EXPECT_EQ(frmAddCerere::Instanta(), &e);
        EXPECT_EQ(SetLucru().LunaGospod, 4);
        EXPECT_FALSE(SetLucru().MembriCerere.empty());
        e.show();
        e.cmdCancel->click();
        EXPECT_EQ(e.result(), QDialog::Rejected);
    }
    const SetLucruCerere& s = SetLucru();
    EXPECT_TRUE(s.MembriCerere.empty());
    EXPECT_TRUE(s.MembriIesiti.empty());
    EXPECT_EQ(s.LunaGospod, 0);
    EXPECT_TRUE(s.Bife.isEmpty());
    EXPECT_TRUE(s.ActeBife.isEmpty());
    for (const LocuintaBifa& l : s.LocuinteCerere)
        EXPECT_FALSE(l.Bifat);
    for (const Currency& v : s.VenituriCerere)
        EXPECT_TRUE(v.isZero());
    EXPECT_FALSE(s.LocuintaCerere.Polita);

    // The next application, a new one, starts with nothing of the one before.
    EditorTest& f = deschide(ModEditare::Adaugare);
    EXPECT_EQ(SetLucru().LunaGospod, 0);
    EXPECT_EQ(f.lvw->topLevelItemCount(), 0);
    w.reset();
    EXPECT_EQ(frmAddCerere::Instanta(), nullptr);
}

TEST_F(Editor, MainWindowOpensTheEditorToAddAndToEdit)
{
    fixtura();
    BD().exec(QStringLiteral("INSERT INTO DatePrimarie (Denumire) VALUES ('Primaria Vadeni')"));
    setariInMemorie().AfisCereri = 1;
    frmMain f;
    f.show();
    QStringList vazute;
    sui->onDialog(QStringLiteral("frmAddCerere"), [&](QDialog& d) {
        auto& e = static_cast<frmAddCerere&>(d);
        vazute << e.windowTitle() + u'|' + e.txt(Camp::NrCerere)->text() + u'|' + QString::number(e.lvw->topLevelItemCount());
        return int(QDialog::Rejected);
    });
    interior(f).cmdAdd_Click();
    EXPECT_EQ(f.Adaug, ModEditare::Adaugare);

    // Edit needs a selected row.
    f.lvwCereri->selectionModel()->clearSelection();
    interior(f).cmdEdit_Click();
    EXPECT_EQ(sui->messages().value(0), QStringLiteral("Selectati o cerere"));
    f.lvwCereri->selectionModel()->setCurrentIndex(interior(f).modelCereri->index(0, 1),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    interior(f).cmdEdit_Click();
    EXPECT_EQ(vazute, (QStringList{"Adaugare cerere||0", "Modificare cerere|456|3"}));
    EXPECT_FALSE(f.Adaug);
    EXPECT_FALSE(f.ESTE_OK);
    // The editor is gone and its working set with it.
    EXPECT_EQ(frmAddCerere::Instanta(), nullptr);
    EXPECT_TRUE(SetLucru().MembriCerere.empty());

    // An application deleted by another PC after it was listed.
    const QString nr = interior(f).modelCereri->celula(interior(f).modelCereri->pozitia(7), ColNrCerere).trimmed();
    BD().exec(QStringLiteral("DELETE FROM Cereri WHERE CerereID = 7"));
    sui->clear();
    interior(f).cmdEdit_Click();
    EXPECT_EQ(sui->messages(), QStringList{frmMain::MesajCerereDisparuta(nr)});
    EXPECT_EQ(vazute.size(), 2);
    EXPECT_EQ(interior(f).modelCereri->pozitia(7), -1);
}

namespace {

// A new application filled in the editor as a clerk would: numbers, locality,
// county, kind and state, and the holder (as the member dialog stores it).
void completeaza(frmAddCerere& e, const char* nrDosar, const char* nrCerere)
{
    e.txt(Camp::NrDosar)->setText(QString::fromLatin1(nrDosar));
    e.txt(Camp::NrCerere)->setText(QString::fromLatin1(nrCerere));
    e.txt(Camp::Localitate)->setText(QStringLiteral("Vadeni"));
    e.txt(Camp::Judet)->setText(QStringLiteral("Braila"));
    for (Lista l : {Lista::ReprLegal, Lista::ModPlata, Lista::TipCerere, Lista::Stare})
        e.cbo(l)->setCurrentIndex(0);
    MembruCerere m = membruCerere(0, "Ionescu", "Maria", 1);
    m.CNP = QStringLiteral("2900101091234");
    SetLucru().MembriCerere.push_back(m);
    e.ElemMat = 0;
    e.AfisRandMembru(1);
}

} // namespace

TEST_F(Editor, OkSavesAndClosesOrKeepsTheWindowOpenOnTheFieldToCorrect)
{
    EditorTest& e = deschide(ModEditare::Adaugare);
    e.show();
    ASSERT_TRUE(e.cmdOK->isEnabled());
    completeaza(e, "500", "");
    e.cmdOK_Click();
    EXPECT_EQ(sui->messages(), QStringList{"Nu puteti salva datele inainte de a introduce Numarul Cererii"});
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(e.focusWidget(), e.txt(Camp::NrCerere));

    // A field of the address that is not shown is shown to be corrected.
    e.txt(Camp::NrCerere)->setText(QStringLiteral("600"));
    e.txt(Camp::Judet)->clear();
    e.opt[1]->setChecked(true);
    sui->clear();
    e.cmdOK_Click();
    EXPECT_EQ(sui->messages(), QStringList{"Nu puteti salva datele inainte de a introduce Judetul"});
    EXPECT_TRUE(e.opt[0]->isChecked());
    EXPECT_EQ(e.picAdresa->currentWidget(), e.Picture1);
    EXPECT_EQ(e.focusWidget(), e.txt(Camp::Judet));

    // A database error half-way: shown, nothing written, everything typed kept.
    e.txt(Camp::Judet)->setText(QStringLiteral("Braila"));
    SetLucru().VenituriCerere[0] = C("100");
    BD().exec(QStringLiteral("CREATE TRIGGER esec BEFORE INSERT ON Venituri BEGIN SELECT RAISE(ABORT, 'disc plin'); END"));
    sui->clear();
    e.cmdOK_Click();
    ASSERT_EQ(sui->messages().size(), 1);
    EXPECT_TRUE(sui->messages()[0].contains(QStringLiteral("a ramas cum era"))) << sui->messages()[0].toStdString();
    EXPECT_TRUE(e.isVisible());
    EXPECT_NE(e.result(), int(QDialog::Accepted));
    EXPECT_EQ(BD().scalar(QStringLiteral("SELECT COUNT(*) FROM Cereri")).toInt(), 0);
    EXPECT_EQ(BD().scalar(QStringLiteral("SELECT COUNT(*) FROM Membrii")).toInt(), 0);
    EXPECT_EQ(SetLucru().MembriCerere.size(), 1u);
    EXPECT_EQ(txt(Camp::NrDosar), QStringLiteral("500"));

    // OK again once the cause is gone: saved, closed, the working set emptied.
    BD().exec(QStringLiteral("DROP TRIGGER esec"));
    sui->clear();
    e.cmdOK_Click();
    EXPECT_EQ(e.result(), int(QDialog::Accepted));
    EXPECT_FALSE(e.isVisible());
    EXPECT_EQ(e.CerereID(), 1);
    EXPECT_TRUE(SetLucru().MembriCerere.empty());
    EXPECT_EQ(BD().scalar(QStringLiteral("SELECT NrCerere FROM Cereri WHERE CerereID = 1")).toInt(), 600);
    EXPECT_EQ(BD().scalar(QStringLiteral("SELECT Valoare FROM Venituri WHERE CerereID = 1")).toInt(), 100);
}

// Another PC writes the register at OK: the save waits under the waiting
// window and goes through by itself once the other PC lets go. "Renunt" at
// the window saves nothing, says so and keeps the window open with
// everything typed; the same OK saves afterwards.
TEST_F(Editor, OkWaitsInSightForAnotherPcsWrite)
{
    EditorTest& e = deschide(ModEditare::Adaugare);
    e.show();
    completeaza(e, "500", "600");
    for (const bool renunta : {true, false}) {
        SCOPED_TRACE(renunta ? "Renunt" : "let go");
        sui->clear();
        test::AltPCScrie altPC;
        const test::AsteptariVazute vazute([&] {
            if (!renunta)
                altPC.Elibereaza();
        });
        if (renunta)
            sui->cancelProgressAt(0);
        e.cmdOK_Click();
        EXPECT_EQ(test::FerestreAsteptare(*sui), 1);
        if (renunta) {
            ASSERT_EQ(sui->messages().size(), 1);
            EXPECT_TRUE(sui->messages()[0].contains("nu s-a salvat nimic")) << sui->messages()[0].toStdString();
            EXPECT_TRUE(e.isVisible());
            EXPECT_NE(e.result(), int(QDialog::Accepted));
            altPC.Elibereaza();
            EXPECT_EQ(BD().scalar(QStringLiteral("SELECT COUNT(*) FROM Cereri")).toInt(), 0);
            EXPECT_EQ(BD().scalar(QStringLiteral("SELECT COUNT(*) FROM Membrii")).toInt(), 0);
            EXPECT_EQ(SetLucru().MembriCerere.size(), 1u);
            EXPECT_EQ(txt(Camp::NrDosar), QStringLiteral("500"));
            EXPECT_EQ(txt(Camp::NrCerere), QStringLiteral("600"));
        } else {
            EXPECT_EQ(sui->messages(), QStringList{});
            EXPECT_EQ(e.result(), int(QDialog::Accepted));
            EXPECT_FALSE(altPC.Tine());
            EXPECT_EQ(BD().scalar(QStringLiteral("SELECT NrCerere FROM Cereri")).toInt(), 600);
        }
    }
}

// The holder's CNP was free when typed; before OK another PC saved her in
// application 101. OK tells the clerk so and asks: No keeps the window open
// on the member with everything typed, nothing written; Yes saves the
// application with the same person, no second person row.
TEST_F(Editor, APersonSavedMeanwhileInAnotherApplicationIsAskedAbout)
{
    EditorTest& e = deschide(ModEditare::Adaugare);
    e.show();
    completeaza(e, "500", "600");
    dosar(9, QStringLiteral("Ionescu"), QStringLiteral("Maria"), QStringLiteral("2900101091234"), 2, 101);
    BD().exec(QStringLiteral("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (9, 9, 1)"));
    const QString anunt = QStringLiteral("CNP-ul acestei persoane exista in Baza de Date la Ionescu Maria, cererea nr: 101");
    sui->answer(Answer::No);
    e.cmdOK_Click();
    ASSERT_EQ(sui->messages().size(), 1);
    EXPECT_TRUE(sui->messages()[0].startsWith(anunt + u'\n')) << sui->messages()[0].toStdString();
    EXPECT_TRUE(e.isVisible());
    EXPECT_NE(e.result(), int(QDialog::Accepted));
    EXPECT_EQ(e.focusWidget(), e.lvw);
    EXPECT_EQ(e.lvw->currentItem(), e.lvw->topLevelItem(0));
    EXPECT_EQ(txt(Camp::NrDosar), QStringLiteral("500"));
    EXPECT_EQ(txt(Camp::NrCerere), QStringLiteral("600"));
    ASSERT_EQ(SetLucru().MembriCerere.size(), 1u);
    EXPECT_EQ(SetLucru().MembriCerere[0].CNP, QStringLiteral("2900101091234"));
    EXPECT_EQ(BD().scalar(QStringLiteral("SELECT COUNT(*) FROM Cereri")).toInt(), 1);
    EXPECT_EQ(BD().scalar(QStringLiteral("SELECT COUNT(*) FROM CereriMembrii")).toInt(), 1);

    sui->clear();
    sui->answer(Answer::Yes);
    e.cmdOK_Click();
    EXPECT_EQ(e.result(), int(QDialog::Accepted));
    EXPECT_TRUE(sui->allRepliesUsed());
    EXPECT_EQ(BD().scalar(QStringLiteral("SELECT COUNT(*) FROM Membrii WHERE CNP = '2900101091234'")).toInt(), 1);
    EXPECT_EQ(BD().scalar(QStringLiteral("SELECT COUNT(*) FROM CereriMembrii WHERE MembruID = 9")).toInt(), 2);
}

// OK on application 7 while another PC deletes it: the deletion commits
// after OK found the application, before the save writes (here while
// "Salvati?" is open). The first OK says the application was deleted by
// another user and closes the window; nothing of it comes back.
TEST_F(Editor, OkMeetingADeletionOnAnotherPcSaysSoAndClosesTheFirstTime)
{
    fixtura();
    EditorTest& e = deschide(ModEditare::Modificare, 7);
    e.show();
    e.txt(Camp::Telefon)->setText(QStringLiteral("0740123456"));
    setariInMemorie().ReteaSetat = 1;
    auto* ecran = new test::UiAltPCLaIntrebare;
    std::unique_ptr<Ui> vechi = setUi(std::unique_ptr<Ui>(ecran));
    const auto inapoi = qScopeGuard([&] { setUi(std::move(vechi)); });
    ecran->answer(Answer::Yes);
    ecran->inceput = QStringLiteral("Salvati?");
    ecran->actiune = [] {
        Database altPC;
        altPC.open(BD().file());
        StergeCerere(altPC, 7);
    };
    e.cmdOK_Click();
    EXPECT_EQ(ecran->messages(),
              (QStringList{"Salvati?", "Aceasta cerere a fost stearsa de alt utilizator. Modificarile dvs. nu pot avea "
                                       "loc. Aceasta fereastra se va inchide!"}));
    EXPECT_FALSE(e.isVisible());
    EXPECT_EQ(e.result(), int(QDialog::Rejected));
    for (const char* tabela : {"Cereri", "Familii", "CereriMembrii", "Venituri"})
        EXPECT_EQ(BD().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt(), 0) << tabela;
}

// "31022026" typed into the application's date: no such day, so OK by the
// mouse keeps the clerk in the field and saves nothing; once the date is a
// day, OK saves it.
TEST_F(Editor, ADateThatIsNotADayIsRefusedAndNothingIsSavedUntilItIsOne)
{
    fixtura();
    const auto stocat = [] {
        const Row r = BD().one(QStringLiteral("SELECT DataCerere, COALESCE(Versiune, 0) FROM Cereri WHERE CerereID = 7"));
        return std::make_pair(r.value(0).toString(), r.value(1).toInt());
    };
    const auto [dataInainte, versiuneInainte] = stocat();
    EditorTest& e = deschide(ModEditare::Modificare, 7);
    e.show();
    test::Activa(&e);
    DataOptionala* data = e.dtpData[0];
    ASSERT_TRUE(test::Intra(test::Intrare::Click, data));
    test::Tasteaza(QStringLiteral("31022026"));
    QLineEdit* linie = data->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    EXPECT_EQ(linie->text(), QStringLiteral("31.02.2026"));

    QTest::mouseClick(e.cmdOK, Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_TRUE(e.isVisible());
    EXPECT_NE(e.result(), int(QDialog::Accepted));
    EXPECT_TRUE(data->hasFocus());
    EXPECT_EQ(linie->text(), QStringLiteral("31.02.2026"));
    EXPECT_EQ(stocat(), std::make_pair(dataInainte, versiuneInainte));

    for (int i = 0; i < 10; ++i)
        test::Apasa(Qt::Key_Backspace);
    test::Tasteaza(QStringLiteral("28012015"));
    EXPECT_EQ(data->data(), QDate(2015, 1, 28));
    QTest::mouseClick(e.cmdOK, Qt::LeftButton);
    QTest::qWait(50);
    ASSERT_EQ(e.result(), int(QDialog::Accepted)) << sui->messages().join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(stocat().first, QStringLiteral("2015-01-28"));
    EXPECT_NE(stocat().second, versiuneInainte);
}

TEST_F(Editor, EachFieldTakesAsManyCharactersAsItsColumnAndTheSaveRefusesMoreNamingTheField)
{
    // A sample of fields: the column tighter than the window's own limit
    // (Banca 30 < 34), the window's limit tighter than the column (Nr 10 <
    // 255), the column alone (Telefon, BlocR), a column kept as typed
    // (NrDosar2). `coloana` is the column's size in the catalogue.
    struct Caz {
        Camp camp;
        int limita;
        int coloana;
        const char* eticheta;
    };
    const Caz cazuri[] = {
        {Camp::Banca, 30, 30, "Deschis la banca"},
        {Camp::Cont, 32, 32, "Numar cont bancar"},
        {Camp::Nr, 10, 255, "Nr"},
        {Camp::Telefon, 15, 15, "Telefon"},
        {Camp::BlocR, 50, 50, "Bloc (resedinta)"},
        {Camp::LocalitateR, 50, 50, "Localitatea (resedinta)"},
        {Camp::NrDosar2, 10, 10, "Nr. nou dosar"},
        {Camp::NrCerere2, 10, 10, "Nr. nou cerere"},
    };
    EditorTest& e = deschide(ModEditare::Adaugare);
    completeaza(e, "500", "600");
    const CampuriCerere valid = e.Campuri();
    {
        sui->clear();
        EXPECT_TRUE(VerificaControale(BD(), valid, SetLucru()).ok) << sui->messages().join(" | ").toStdString();
    }
    for (const Caz& caz : cazuri) {
        SCOPED_TRACE(caz.eticheta);
        QLineEdit* t = e.txt(caz.camp);
        EXPECT_EQ(LimitaTastare(t), caz.limita);
        // Typed: no more than the limit gets in.
        t->clear();
        QTest::keyClicks(t, QString(caz.limita + 3, u'7'));
        EXPECT_EQ(t->text().size(), caz.limita);
        t->clear();

        // Stored longer by another program: the save names the field and sends the clerk to it.
        CampuriCerere c = valid;
        c.text(caz.camp) = QString(caz.coloana, u'x');
        sui->clear();
        EXPECT_TRUE(VerificaControale(BD(), c, SetLucru()).ok) << sui->messages().join(" | ").toStdString();
        c.text(caz.camp) = QString(caz.coloana + 1, u'x');
        sui->clear();
        const Verificare v = VerificaControale(BD(), c, SetLucru());
        EXPECT_FALSE(v.ok);
        EXPECT_EQ(sui->messages(),
                  QStringList{QStringLiteral("Campul \"%1\" are %2 caractere, iar in baza de date incap cel mult %3. "
                                             "Scurtati-l!")
                                  .arg(QString::fromLatin1(caz.eticheta))
                                  .arg(caz.coloana + 1)
                                  .arg(caz.coloana)});
        EXPECT_EQ(v.tinta.control, Tinta::Control::Txt);
        EXPECT_EQ(v.tinta.index, static_cast<int>(Index(caz.camp)));
    }
}

TEST_F(Editor, LeavingANumberFieldWarnsOfANumberTaken)
{
    fixtura();
    EditorTest& e = deschide(ModEditare::Adaugare);
    e.show();
    const auto paraseste = [](QWidget* w) {
        QFocusEvent ev(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &ev);
    };
    e.txt(Camp::NrDosar)->setText(QStringLiteral("0123"));
    paraseste(e.txt(Camp::NrDosar));
    EXPECT_EQ(sui->messages(), QStringList{"Numarul 0123 a fost alocat altui dosar"});
    sui->clear();
    e.txt(Camp::NrCerere)->setText(QStringLiteral("456"));
    paraseste(e.txt(Camp::NrCerere));
    EXPECT_EQ(sui->messages(), QStringList{"Numarul 456 a fost alocat altei cereri"});
    // A free number, or an empty field, says nothing.
    sui->clear();
    e.txt(Camp::NrCerere)->setText(QStringLiteral("457"));
    paraseste(e.txt(Camp::NrCerere));
    e.txt(Camp::NrDosar)->clear();
    paraseste(e.txt(Camp::NrDosar));
    EXPECT_TRUE(sui->messages().isEmpty());
}

TEST_F(Editor, MainWindowAddsEditsAndDeletesApplications)
{
    fixtura();
    BD().exec(QStringLiteral("INSERT INTO DatePrimarie (Denumire) VALUES ('Primaria Vadeni')"));
    setariInMemorie().AfisCereri = 1;
    frmMain f;
    f.show();
    ASSERT_EQ(interior(f).modelCereri->rowCount(), 1);
    bool salveaza = true;
    sui->onDialog(QStringLiteral("frmAddCerere"), [&](QDialog& d) {
        auto& e = static_cast<frmAddCerere&>(d);
        if (!salveaza)
            return int(QDialog::Rejected);
        if (e.ModCerere() == ModEditare::Adaugare)
            completeaza(e, "500", "600");
        else
            e.txt(Camp::Localitate)->setText(QStringLiteral("Tecuci"));
        e.cmdOK_Click();
        return d.result();
    });

    // Add: the new row is appended, selected and shows the new application.
    interior(f).cmdAdd_Click();
    EXPECT_TRUE(f.ESTE_OK);
    ASSERT_EQ(interior(f).modelCereri->rowCount(), 2);
    const int r = interior(f).randSelectat();
    ASSERT_GE(r, 0);
    EXPECT_EQ(interior(f).modelCereri->rand(r).CerereID, 8);
    const QString numar = interior(f).modelCereri->celula(r, ColNrCerere);
    EXPECT_EQ(numar.trimmed(), QStringLiteral("600"));
    ASSERT_TRUE(f.RecCereri.has_value());
    EXPECT_EQ(f.RecCereri->integer(QStringLiteral("CerereID")), 8);

    // Cancel: no row, and nothing left over from the dialog before.
    salveaza = false;
    interior(f).cmdAdd_Click();
    EXPECT_FALSE(f.ESTE_OK);
    EXPECT_EQ(interior(f).modelCereri->rowCount(), 2);
    salveaza = true;

    // Edit: the selected row is rewritten and stays selected.
    interior(f).cmdEdit_Click();
    EXPECT_TRUE(f.ESTE_OK);
    EXPECT_FALSE(f.Adaug);
    EXPECT_EQ(interior(f).randSelectat(), r);
    EXPECT_EQ(BD().scalar(QStringLiteral("SELECT Localitate FROM Familii WHERE FamilieID = 8")).toString(),
              QStringLiteral("Tecuci"));
    EXPECT_EQ(interior(f).modelCereri->rowCount(), 2);

    // Delete: No is the default and keeps everything.
    sui->clear();
    sui->answer(Answer::No);
    interior(f).cmdDelete_Click();
    ASSERT_EQ(sui->shown().size(), 1);
    EXPECT_EQ(sui->shown()[0].text, QStringLiteral("Sigur doriti sa stergeti cererea 600 ?"));
    EXPECT_EQ(sui->shown()[0].icon, MsgIcon::Question);
    EXPECT_EQ(sui->shown()[0].defaultButton, Answer::No);
    EXPECT_EQ(interior(f).modelCereri->rowCount(), 2);
    EXPECT_EQ(BD().scalar(QStringLiteral("SELECT COUNT(*) FROM Cereri WHERE CerereID = 8")).toInt(), 1);

    // Yes: gone from the list, the register and a search.
    sui->answer(Answer::Yes);
    interior(f).cmdDelete_Click();
    EXPECT_EQ(interior(f).modelCereri->rowCount(), 1);
    EXPECT_EQ(interior(f).lblRezul->text(), QStringLiteral("1 cereri"));
    EXPECT_EQ(interior(f).randSelectat(), 0);
    for (const char* t : {"Cereri", "CereriMembrii", "Venituri"})
        EXPECT_EQ(BD().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CerereID = 8").arg(QString::fromLatin1(t))).toInt(), 0) << t;
    EXPECT_EQ(BD().scalar(QStringLiteral("SELECT COUNT(*) FROM Familii WHERE FamilieID = 8")).toInt(), 0);
    ListaCereri::Filtru cauta;
    cauta.NrCerere = QStringLiteral("600");
    EXPECT_TRUE(ListaCereri::Cauta(cauta, QString()).isEmpty());

    // The last row: the list empties and its buttons go off.
    sui->answer(Answer::Yes);
    interior(f).cmdDelete_Click();
    EXPECT_EQ(interior(f).modelCereri->rowCount(), 0);
    EXPECT_EQ(interior(f).lblRezul->text(), QStringLiteral("0 cereri"));
    EXPECT_FALSE(interior(f).cmdDelete->isEnabled());
    EXPECT_FALSE(interior(f).cmdEdit->isEnabled());
    // An empty list: nothing asked.
    sui->clear();
    interior(f).cmdDelete_Click();
    EXPECT_TRUE(sui->shown().isEmpty());
}

namespace {

// What another PC does to the register's file, in a process of its own.
void PeAltPC(const std::function<bool()>& fa)
{
    const pid_t pc = fork();
    ASSERT_GE(pc, 0);
    if (pc == 0)
        _exit(fa() ? 0 : 1);
    int stare = 0;
    waitpid(pc, &stare, 0);
    ASSERT_TRUE(WIFEXITED(stare));
    ASSERT_EQ(WEXITSTATUS(stare), 0);
}

// The files of the folder with their bytes, but the save's lock file,
// which the save takes and gives back whatever happens.
QMap<QString, QByteArray> fisiereFaraBlocare(const QString& dosar)
{
    QMap<QString, QByteArray> out;
    for (const QFileInfo& f : QDir(dosar).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (f.fileName() == BlocareSalvare::NumeFisier())
            continue;
        QFile q(f.filePath());
        out.insert(f.fileName(), q.open(QIODevice::ReadOnly) ? q.readAll() : QByteArray());
    }
    return out;
}

bool scrieOctetiPeste(const QString& din, const QString& cale)
{
    QFile d(din);
    QFile f(cale);
    if (!d.open(QIODevice::ReadOnly))
        return false;
    const QByteArray octeti = d.readAll();
    d.close();
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::ExistingOnly) && f.write(octeti) == octeti.size();
}

} // namespace

// A write reached through a question, while the clerk reads it another PC
// (a process of its own) does something to the register's file: the
// editor's OK with the network setting on ("Salvati?"), the main list's
// "Stergere cerere selectata" ("Sigur doriti sa stergeti cererea ...?") and
// the deletion of an inquiry from its pane.
// Another register at the path is refused, naming the file, and nothing is
// written into any file of the folder; a change that leaves the register
// the same (its identical copy written over it, its time touched, another
// PC's save of another row) is opened anew quietly and the write goes on.
TEST_F(Editor, AWriteBehindAQuestionIsRefusedOnlyWhenAnotherRegisterIsAtThePath)
{
    fixtura();
    BD().exec(QStringLiteral("INSERT INTO DatePrimarie (Denumire) VALUES ('Primaria Vadeni')"));
    BD().exec(QStringLiteral("INSERT INTO Anchete (AnchetaID, CerereID, DataAncheta) VALUES (5, 7, '2015-02-03')"));
    // As the start does: the register known by its identity.
    UrmaresteInlocuirea(BD(), CitesteIdentitate(BD()));
    const auto uita = qScopeGuard([] { SeteazaVerificareFisier(BD(), {}); });
    const QString cale = BD().file();
    const QString fisier = QDir::toNativeSeparators(cale);
    test::TempFolder alte;
    const QString original = alte.file("original.mdb");
    ASSERT_TRUE(QFile::copy(cale, original));
    test::TempFolder altDosar;
    CreeazaBazaNoua(altDosar.path(), test::dataDir());
    const QString altRegistru = altDosar.file(QStringLiteral("Kestrova105.mdb"));
    const QString refuz = TextAltRegistru(cale, false);

    const struct {
        const char* nume;
        std::function<bool()> altPC;
        bool refuzat;
    } cazuri[] = {
        {"another register moved over it",
         [&] {
             const QString t = cale + QStringLiteral(".nou");
             return QFile::copy(altRegistru, t)
                    && ::rename(QFile::encodeName(t).constData(), QFile::encodeName(cale).constData()) == 0;
         },
         true},
        {"another register copied over it in place", [&] { return scrieOctetiPeste(altRegistru, cale); }, true},
        {"its identical copy written over it in place",
         [&] {
             const QString t = cale + QStringLiteral(".copie");
             return QFile::copy(cale, t) && scrieOctetiPeste(t, cale) && QFile::remove(t);
         },
         false},
        {"its time touched", [&] { return ::utime(QFile::encodeName(cale).constData(), nullptr) == 0; }, false},
        {"another PC's save of another row",
         [&] {
             Database altPC;
             altPC.open(cale);
             Tranzactie t(altPC);
             altPC.exec(QStringLiteral("UPDATE DatePrimarie SET Email = 'alt pc'"));
             t.commit();
             return true;
         },
         false},
    };
    enum class Cale { Editor, StergereCerere, StergereAncheta };
    for (const Cale cale_ : {Cale::Editor, Cale::StergereCerere, Cale::StergereAncheta}) {
        const bool stergere = cale_ != Cale::Editor;
        for (const auto& c : cazuri) {
            SCOPED_TRACE(std::string(cale_ == Cale::Editor           ? "the editor's OK: "
                                     : cale_ == Cale::StergereCerere ? "deletion from the main list: "
                                                                     : "deletion of an inquiry from its pane: ")
                         + c.nume);
            // The register as it was, put back by a move: the same register.
            {
                const QString t = cale + QStringLiteral(".inapoi");
                QFile::remove(t);
                ASSERT_TRUE(QFile::copy(original, t));
                ASSERT_EQ(::rename(QFile::encodeName(t).constData(), QFile::encodeName(cale).constData()), 0);
                ASSERT_EQ(BD().scalar(QStringLiteral("SELECT COUNT(*) FROM Cereri WHERE CerereID = 7")).toInt(), 1);
            }
            setariInMemorie().ReteaSetat = 1;
            setariInMemorie().AfisCereri = 1;
            auto* ecran = new test::UiAltPCLaIntrebare;
            std::unique_ptr<Ui> vechi = setUi(std::unique_ptr<Ui>(ecran));
            const auto inapoi = qScopeGuard([&] { setUi(std::move(vechi)); });
            ecran->answer(Answer::Yes);
            QMap<QString, QByteArray> dupaAltPC;
            ecran->actiune = [&] {
                PeAltPC(c.altPC);
                dupaAltPC = fisiereFaraBlocare(dir.path());
            };
            std::unique_ptr<frmMain> lista;
            if (stergere) {
                lista = std::make_unique<frmMain>();
                lista->show();
                ASSERT_EQ(interior(*lista).modelCereri->rowCount(), 1);
                ecran->inceput = QStringLiteral("Sigur doriti sa stergeti");
                if (cale_ == Cale::StergereCerere) {
                    interior(*lista).cmdDelete_Click();
                } else {
                    ASSERT_EQ(interior(*lista).lvwAnchete->topLevelItemCount(), 1);
                    interior(*lista).cmdDelAncheta->click();
                }
            } else {
                EditorTest& e = deschide(ModEditare::Modificare, 7);
                e.show();
                e.txt(Camp::Telefon)->setText(QStringLiteral("0740123456"));
                ecran->inceput = QStringLiteral("Salvati?");
                e.cmdOK_Click();
            }
            const QStringList spuse = ecran->messages();
            ASSERT_FALSE(dupaAltPC.isEmpty()) << "asked: " << spuse.join(" | ").toStdString();
            if (c.refuzat) {
                bool numit = false;
                for (const QString& m : spuse)
                    numit = numit || m.contains(refuz);
                EXPECT_TRUE(numit) << spuse.join(" | ").toStdString();
                EXPECT_EQ(fisiereFaraBlocare(dir.path()), dupaAltPC) << "nothing written";
                if (cale_ == Cale::StergereCerere)
                    EXPECT_EQ(interior(*lista).modelCereri->rowCount(), 1);
                else if (cale_ == Cale::StergereAncheta)
                    EXPECT_EQ(interior(*lista).lvwAnchete->topLevelItemCount(), 1);
                else
                    EXPECT_NE(w->result(), int(QDialog::Accepted));
            } else if (cale_ == Cale::StergereAncheta) {
                EXPECT_EQ(BD().scalar(QStringLiteral("SELECT COUNT(*) FROM Anchete WHERE AnchetaID = 5")).toInt(), 0)
                    << spuse.join(" | ").toStdString();
                EXPECT_EQ(interior(*lista).lvwAnchete->topLevelItemCount(), 0);
            } else if (stergere) {
                EXPECT_EQ(BD().scalar(QStringLiteral("SELECT COUNT(*) FROM Cereri WHERE CerereID = 7")).toInt(), 0)
                    << spuse.join(" | ").toStdString();
                EXPECT_EQ(interior(*lista).modelCereri->rowCount(), 0);
            } else {
                EXPECT_EQ(w->result(), int(QDialog::Accepted)) << spuse.join(" | ").toStdString();
                EXPECT_EQ(BD().scalar(QStringLiteral("SELECT Telefon FROM Familii WHERE FamilieID = 7")).toString(),
                          QStringLiteral("0740123456"));
            }
            w.reset();
            lista.reset();
        }
    }
}

// The income and the months typed by keys: a thousands dot or a comma in a
// whole number keeps the field with a tip and nothing is saved; a text put
// there without keys is refused at OK, quoted whole; the numbers typed are
// the numbers stored.
TEST_F(Editor, TheIncomeAndTheMonthsStoredAreTheNumbersTyped)
{
    fixtura();
    const auto stocat = [] {
        const Row r = BD().one(QStringLiteral("SELECT VenitTotal, LuniRetro FROM Cereri WHERE CerereID = 7"));
        return QStringList{r.currency("VenitTotal").toPlainString(), QString::number(r.integer("LuniRetro"))};
    };
    const QStringList inainte = stocat();
    EditorTest& e = deschide(ModEditare::Modificare, 7);
    e.show();
    QApplication::setActiveWindow(&e);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    const auto scrie = [](QLineEdit* camp, const QString& text) {
        ASSERT_TRUE(test::Intra(test::Intrare::Click, camp));
        QTest::keyClick(camp, Qt::Key_A, Qt::ControlModifier);
        test::Tasteaza(text);
    };
    const struct {
        Camp camp;
        const char* tastat;
        const char* sfat;
    } tinute[] = {
        {Camp::VenitTotal, "1.234,56", "Nu se scriu puncte intre mii: scrieti 1234,56."},
        {Camp::LuniRetro, "1,5", "Campul primeste un numar intreg, fara zecimale."},
    };
    for (const auto& t : tinute) {
        SCOPED_TRACE(t.tastat);
        QLineEdit* camp = e.txt(t.camp);
        scrie(camp, QString::fromLatin1(t.tastat));
        QTest::keyClick(camp, Qt::Key_Tab);
        EXPECT_TRUE(camp->hasFocus());
        EXPECT_TRUE(QTest::qWaitFor([&] { return QToolTip::isVisible() && QToolTip::text() == SfatCuEsc(t.sfat); }, 5000))
            << QToolTip::text().toStdString();
        EXPECT_EQ(camp->text(), QString::fromLatin1(t.tastat));
        QTest::mouseClick(e.cmdOK, Qt::LeftButton);
        EXPECT_NE(e.result(), int(QDialog::Accepted));
        EXPECT_EQ(stocat(), inainte);
        QTest::keyClick(camp, Qt::Key_Escape);
    }
    e.txt(Camp::LuniRetro)->setText(QStringLiteral("48,5"));
    sui->clear();
    e.cmdOK_Click();
    EXPECT_NE(e.result(), int(QDialog::Accepted));
    EXPECT_EQ(sui->messages(), QStringList{"Campul \"Nr luni retroactiv\": \"48,5\" nu poate fi pastrat. Campul primeste "
                                           "un numar intreg, fara zecimale."});
    EXPECT_EQ(stocat(), inainte);

    scrie(e.txt(Camp::LuniRetro), QStringLiteral(" 02 "));
    scrie(e.txt(Camp::VenitTotal), QStringLiteral("1234,56"));
    QTest::keyClick(e.txt(Camp::VenitTotal), Qt::Key_Tab);
    sui->clear();
    e.cmdOK_Click();
    ASSERT_EQ(e.result(), int(QDialog::Accepted)) << sui->messages().join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(stocat(), (QStringList{"1234.56", "2"}));
}
