// The member editor over a working set: storing and showing a member, the
// validation, the person lookup by CNP, the age from the CNP, the panels and
// Cancel.
#include "application/calculcuantum.h"
#include "household/frmaddmembru.h"
#include "membrutest.h"
#include "support/textintreg.h"
#include "platform/grid/grid.h"
#include "platform/ui/dataoptionala.h"
#include "platform/ui/listacodata.h"
#include "platform/ui/renuntare.h"
#include "support/tastare.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// The text must be a valid amount: the parsed result is used without a test, and a text that does
// not parse leaves nothing to read.
Currency C(const char* t)
{
    return *Currency::parse(QString::fromLatin1(t));
}

QString D(const QDate& d)
{
    return d.isValid() ? d.toString(Qt::ISODate) : QStringLiteral("-");
}

// Every field the editor stores, as text, to compare two members.
QStringList Campuri(const MembruCerere& m)
{
    // Each value carries its field's name, so a failed comparison shows which field differs. A new
    // field of the member has to be added here, or the round trip test passes without looking at
    // it. RudenieText and OcupatieText are left out, because the editor writes them from the
    // chosen rows and the tests check them on their own.
    QStringList c;
    const auto n = [](auto v) { return QString::number(v); };
    c << "MembruID=" + n(m.MembruID) << "Nume=" + m.Nume << "Prenume=" + m.Prenume << "CNP=" + m.CNP
      << "RudenieID=" + n(m.RudenieID) << "TipAct=" + n(m.TipAct) << "SerieBI=" + m.SerieBI << "NrBI=" + m.NrBI
      << "Eliberat=" + m.Eliberat << "DataElib=" + D(m.DataElib) << "CetatenieID=" + n(m.CetatenieID)
      << "TaraCetatenie=" + m.TaraCetatenie << "ResedintaID=" + n(m.ResedintaID) << "LocResedinta=" + m.LocResedinta
      << "TaraResedinta=" + m.TaraResedinta << "StCivila=" + n(m.StCivila) << "Studii=" + n(m.Studii)
      << "OcupatieID=" + n(m.OcupatieID) << "DrAsSociala=" + n(m.DrAsSociala) << "Data18Ani=" + D(m.Data18Ani)
      << "Motiv=" + m.Motiv << "MotivStare=" + m.MotivStare << "DataNasterii=" + D(m.DataNasterii)
      << "DataStare=" + D(m.DataStare) << "DataNasteriiText=" + m.DataNasteriiText
      << "LocuitAfara=" + n(int(m.LocuitAfara)) << "Perioada11=" + m.Perioada11 << "TaraAfara11=" + m.TaraAfara11
      << "Perioada22=" + m.Perioada22 << "TaraAfara22=" + m.TaraAfara22 << "LucreazaAfara=" + n(int(m.LucreazaAfara))
      << "Perioada1=" + m.Perioada1 << "TaraAfara1=" + m.TaraAfara1 << "Perioada2=" + m.Perioada2
      << "TaraAfara2=" + m.TaraAfara2 << "UScolara=" + m.UScolara << "LocScoala=" + m.LocScoala << "VMG=" + n(m.VMG)
      << "Alocatie=" + n(m.Alocatie) << "Incalzire=" + n(m.Incalzire) << "TipIncalzTrecut=" + n(m.TipIncalzTrecut)
      << "Venit=" + m.Venit.toPlainString() << "Dizabilitate=" + n(m.Dizabilitate) << "Repetent=" + n(m.Repetent)
      << "Abandon=" + n(m.Abandon) << "Peste20abs=" + n(m.Peste20abs) << "MotivID=" + n(m.MotivID)
      << "suma=" + m.suma.toPlainString() << "TipValuta=" + n(m.TipValuta) << "StareMembru=" + n(m.StareMembru)
      << "Diminuare20=" + n(m.Diminuare20) << "Diminuare50=" + n(m.Diminuare50);
    // Certificates come after the fields, in their stored order and with their keys, so a lost,
    // reordered or renumbered one shows up as a difference too.
    for (const AdeverintaMembru& a : m.Adeverinte)
        c << QStringLiteral("Adev %1 %2 %3 %4 %5 %6 %7")
                 .arg(a.AdevID)
                 .arg(a.TipAdeverinta)
                 .arg(a.NrAdev, D(a.DataAdeverinta), D(a.DataDepunerii), D(a.DataExpAdev))
                 .arg(a.AdvCurenta);
    return c;
}

// The members differ in what they fill in: a person with income and a member state, a partner with
// few fields, a child at school, an adult with years abroad, and one with certificates. A round
// trip over all of them reaches fields that no single member uses.
struct Membri : BazaMembri {
    // The digits 1 85 03 05 of the code agree with the stored birth date of 5 March 1985. They
    // should, since the editor reads the birth date out of the code and a mismatch could show as a
    // changed field.
    MembruCerere titular()
    {
        MembruCerere m;
        m.MembruID = 11;
        m.Nume = "Popescu";
        m.Prenume = "Ion";
        m.CNP = CnpValid("185030540001");
        m.RudenieID = 1;
        m.TipAct = 1;
        m.SerieBI = "AR";
        m.NrBI = "123456";
        m.Eliberat = "SPCLEP Arad";
        m.DataElib = QDate(2010, 5, 4);
        m.CetatenieID = 1;
        m.ResedintaID = 1;
        m.StCivila = 2;
        m.Studii = 3;
        m.OcupatieID = 5;
        m.DrAsSociala = 2;
        m.VMG = 1;
        m.Incalzire = 1;
        m.TipIncalzTrecut = 2;
        m.Venit = C("123.45");
        m.Repetent = 0;
        m.StareMembru = 2;
        m.DataStare = QDate(2015, 2, 1);
        m.MotivID = 2;
        m.MotivStare = "ANGAJAT";
        m.DataNasterii = QDate(1985, 3, 5);
        m.DataNasteriiText = "5 Martie 1985";
        return m;
    }
    // No key is set for this member and persoaneCunoscute leaves it out, so the round trip also
    // covers somebody with no row in Membrii.
    MembruCerere partener()
    {
        MembruCerere m;
        m.Nume = "Popescu";
        m.Prenume = "Maria";
        m.CNP = CnpValid("287121240001");
        m.RudenieID = 2;
        m.TipAct = 2;
        m.CetatenieID = 1;
        m.ResedintaID = 1;
        m.StCivila = 2;
        m.Repetent = 1; // no school situation
        m.Dizabilitate = 1;
        m.DataNasterii = QDate(1987, 12, 12);
        m.DataNasteriiText = "12 Decembrie 1987";
        return m;
    }
    // The end date is the day the child turns 18: the digits 6 10 04 15 give 15 April 2010, and
    // eighteen years later is 15 April 2028.
    MembruCerere copil()
    {
        MembruCerere m;
        m.MembruID = 13;
        m.Nume = "Popescu";
        m.Prenume = "Ana-maria";
        m.CNP = CnpValid("610041540001");
        m.RudenieID = 3;
        m.TipAct = 4;
        m.CetatenieID = 1;
        m.ResedintaID = 1;
        m.Studii = 3;
        m.UScolara = "Scoala Gimnaziala nr. 1";
        m.LocScoala = "Arad";
        m.Repetent = 1;
        m.Abandon = 0;
        m.Diminuare20 = 1;
        m.Data18Ani = QDate(2028, 4, 15);
        m.Motiv = "implinirea varstei de 18 ani";
        m.StareMembru = 1;
        m.DataNasterii = QDate(2010, 4, 15);
        m.DataNasteriiText = "15 Aprilie 2010";
        return m;
    }
    // Fills citizenship, residence, two periods of living and two of working abroad, and an amount
    // with its currency, so that fields which the other members leave empty make the round trip as
    // well.
    MembruCerere adultAfara()
    {
        MembruCerere m;
        m.MembruID = 14;
        m.Nume = "Ionescu";
        m.Prenume = "Dan";
        m.CNP = CnpValid("192010140001");
        m.RudenieID = 4;
        m.TipAct = 5;
        m.CetatenieID = 2;
        m.TaraCetatenie = "Italia";
        m.ResedintaID = 2;
        m.LocResedinta = "Roma";
        m.TaraResedinta = "Italia";
        m.StCivila = 1;
        m.Studii = 4;
        m.OcupatieID = 2;
        m.Repetent = 0;
        m.LocuitAfara = true;
        m.Perioada11 = "2013-2014";
        m.TaraAfara11 = "Italia";
        m.Perioada22 = "2014";
        m.TaraAfara22 = "Spania";
        m.LucreazaAfara = true;
        m.Perioada1 = "2013";
        m.TaraAfara1 = "Italia";
        m.Perioada2 = "2014";
        m.TaraAfara2 = "Spania";
        m.DrAsSociala = 3;
        m.suma = C("250");
        m.TipValuta = 4;
        m.DataNasterii = QDate(1992, 1, 1);
        m.DataNasteriiText = "1 Ianuarie 1992";
        return m;
    }
    // Builds on adultAfara with another person and adds certificates. The third has key 0 while
    // the first two have 7 and 8; the editor must hand all three back with the keys unchanged.
    MembruCerere cuAdeverinte()
    {
        MembruCerere m = adultAfara();
        m.MembruID = 15;
        m.Prenume = "Vasile";
        m.CNP = CnpValid("180020240001");
        m.RudenieID = 5;
        m.DataNasterii = QDate(1980, 2, 2);
        m.DataNasteriiText = "2 Februarie 1980";
        m.Adeverinte = {
            {7, 1, "12", QDate(2015, 1, 10), QDate(2015, 1, 12), QDate(2015, 6, 30), 0},
            {8, 1, "13", QDate(), QDate(), QDate(2015, 12, 31), 1},
            {0, 2, "5", QDate(2015, 2, 1), QDate(), QDate(2016, 1, 31), 1},
        };
        return m;
    }
    // Puts into Membrii the members that have a key, under those same keys. OK can find a member's
    // key by the code alone, so the keys expected after a save agree with these rows.
    void persoaneCunoscute()
    {
        for (const MembruCerere& m : {titular(), copil(), adultAfara(), cuAdeverinte()})
            BD().exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (?, ?, ?, ?)",
                      {m.MembruID, m.Nume, m.Prenume, m.CNP});
    }
};

} // namespace

// Opens each member for change and presses OK without touching anything, so a difference is one
// the editor made by itself. The members are stored into the same set one after another, and the
// copy taken first is what each is compared with.
TEST_F(Membri, StoringThenShowingAMemberGivesBackEveryField)
{
    persoaneCunoscute();
    set.MembriCerere = {titular(), partener(), copil(), adultAfara(), cuAdeverinte()};
    const std::vector<MembruCerere> original = set.MembriCerere;
    for (int i = 0; i < int(original.size()); ++i) {
        SCOPED_TRACE(original[i].Prenume.toStdString());
        frmAddMembru w(set, ModEditare::Modificare, i);
        w.cmdOK_Click();
        ASSERT_TRUE(w.ESTE_OK_Cerere()) << ecran().messages().join("; ").toStdString();
        EXPECT_EQ(w.ElemMat(), i);
        ASSERT_EQ(set.MembriCerere.size(), original.size()) << "a change keeps the member's position";
        EXPECT_EQ(Campuri(set.MembriCerere[i]), Campuri(original[i]));
    }
    EXPECT_TRUE(ecran().messages().isEmpty()) << ecran().messages().join("; ").toStdString();
    // The texts of the members list follow the chosen rows.
    // The kinship reads as the list stores it, as after the application is loaded again.
    EXPECT_EQ(set.MembriCerere[0].RudenieText, "SOLICITANT");
    // The occupation too: the list stores it in capitals, the combo shows it in lower case.
    EXPECT_EQ(set.MembriCerere[0].OcupatieText, "PENSIONAR");
    EXPECT_EQ(set.MembriCerere[2].OcupatieText, "ELEV CL I-VIII");
    EXPECT_EQ(set.MembriCerere[2].OcupatieID, 0);
}

// A stored text longer than its field (an import, an older layout) is
// shown whole and stored whole by an OK that did not touch it; the keys
// still stop at the field's size, and a long text the clerk changed is
// refused naming the field.
TEST_F(Membri, AStoredTextLongerThanItsFieldIsShownAndStoredWhole)
{
    const QString lung = QStringLiteral("Abcdefghij").repeated(20); // 200 letters
    // Each case pairs a stored field with the line edit that shows it. The issuing office is typed
    // in an editable combo, so its line edit is inside the combo; the others are plain fields.
    const struct {
        const char* ce;
        QString MembruCerere::*camp;
        std::function<QLineEdit*(frmAddMembru&)> linie;
    } cazuri[] = {
        {"nume", &MembruCerere::Nume, [](frmAddMembru& w) { return w.txtMembru[0]; }},
        {"prenume", &MembruCerere::Prenume, [](frmAddMembru& w) { return w.txtMembru[1]; }},
        {"eliberat", &MembruCerere::Eliberat, [](frmAddMembru& w) { return w.cboMembru[9]->lineEdit(); }},
        {"localitatea resedintei", &MembruCerere::LocResedinta,
         [](frmAddMembru& w) { return w.txtMembru[6]; }},
        {"tara plecarii", &MembruCerere::TaraAfara11, [](frmAddMembru& w) { return w.txtMembru[12]; }},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.ce);
        MembruCerere m = adultAfara();
        m.*c.camp = lung;
        set.MembriCerere = {titular(), m};
        {
            frmAddMembru w(set, ModEditare::Modificare, 1);
            EXPECT_EQ(c.linie(w)->text(), lung);
            w.cmdOK_Click();
            ASSERT_TRUE(w.ESTE_OK_Cerere()) << ecran().messages().join("; ").toStdString();
            EXPECT_EQ(set.MembriCerere[1].*c.camp, lung);
            EXPECT_TRUE(ecran().messages().isEmpty()) << ecran().messages().join("; ").toStdString();
        }
        // Typed at its end: no key is taken; one letter taken off: the save
        // names the field and stores nothing.
        frmAddMembru w(set, ModEditare::Modificare, 1);
        w.show();
        Activa(&w);
        QLineEdit* linie = c.linie(w);
        // For a line edit inside a combo the click and the focus belong to the combo, so the combo
        // is taken as the target; a plain line edit is its own.
        QWidget* tinta = qobject_cast<QComboBox*>(linie->parentWidget()) ? linie->parentWidget() : linie;
        ASSERT_TRUE(Intra(Intrare::Click, tinta));
        Apasa(Qt::Key_End);
        Tasteaza("x");
        EXPECT_EQ(linie->text(), lung);
        Apasa(Qt::Key_Backspace);
        // With 199 letters the text is still over the field's size, but it is no longer the stored
        // one, so the exception for untouched text does not hold any more and OK refuses it.
        EXPECT_EQ(linie->text(), lung.chopped(1));
        w.cmdOK_Click();
        EXPECT_FALSE(w.ESTE_OK_Cerere());
        ASSERT_EQ(ecran().messages().size(), 1);
        EXPECT_TRUE(ecran().messages()[0].contains(QStringLiteral("cel mult"))) << ecran().messages()[0].toStdString();
        EXPECT_EQ(set.MembriCerere[1].*c.camp, lung);
        EXPECT_TRUE(tinta->hasFocus());
        ecran().clear();
    }
}

// persoana stores the row with document kind 0, a series, a number, an office, a date and
// disability 1, and the checks after the lookup follow these values into their fields. The
// apostrophe in the name must come through the database as it is.
TEST_F(Membri, AddingTheFirstMemberTakesTheEntitledPersonAndAKnownPerson)
{
    const QString cnp = CnpValid("185030540001");
    persoana(21, "O'Brien", "Ion", cnp);
    frmAddMembru w(set, ModEditare::Adaugare, 0);
    ASSERT_EQ(w.cboMembru[0]->count(), 1);
    EXPECT_EQ(w.cboMembru[0]->currentText(), "solicitant") << "the kinship list's own text for code 1";
    EXPECT_EQ(w.cboMembru[0]->cod(), 1);
    EXPECT_TRUE(w.dtpData[0]->esteGoala()) << "no issue date until the clerk gives one";
    EXPECT_FALSE(w.txtMembru[19]->isEnabled());
    EXPECT_FALSE(w.cboMembru[16]->isEnabled());
    EXPECT_EQ(w.cboMembru[1]->currentIndex(), 1) << "Tip act opens on its second row";
    EXPECT_EQ(w.cboMembru[8]->currentText(), "membru nou");

    w.cboCNP->setEditText(cnp);
    w.cboCNP_LostFocus();
    EXPECT_TRUE(ecran().messages().isEmpty()) << "a person in no application gives no message";
    EXPECT_EQ(w.txtMembru[0]->text(), "O'Brien");
    EXPECT_EQ(w.cboMembru[1]->cod(), 2) << "a person without a document kind gets kind 2";
    EXPECT_EQ(w.txtMembru[2]->text(), "XB");
    EXPECT_EQ(w.cboMembru[9]->currentText(), "SPCLEP Arad");
    EXPECT_EQ(w.dtpData[0]->data(), QDate(2010, 6, 1));
    EXPECT_TRUE(w.chkMembru[5]->isChecked());
    EXPECT_EQ(w.lblDataNast->text(), "5 Martie 1985");
    // The active month is March 2015 and the birth month is March, which does not count as
    // completed yet: 2015 - 1985 - 1 = 29.
    EXPECT_EQ(w.lblVarsta->text(), "Varsta: 29");

    w.cmdOK_Click();
    ASSERT_TRUE(w.ESTE_OK_Cerere());
    ASSERT_EQ(set.MembriCerere.size(), 1u);
    const MembruCerere& m = set.MembriCerere[0];
    // The key comes from the person found by the code, so the member is tied to the existing row.
    EXPECT_EQ(m.MembruID, 21);
    EXPECT_EQ(m.RudenieID, 1);
    EXPECT_EQ(m.RudenieText, "SOLICITANT");
    EXPECT_EQ(m.DataNasterii, QDate(1985, 3, 5));
    EXPECT_EQ(m.Repetent, 1) << "no school situation";
    EXPECT_EQ(m.suma, Currency());
    EXPECT_EQ(m.TipValuta, 0);
}

// The position 0 passed here is not where the member goes: with two members in the set the new one
// is appended at 2.
TEST_F(Membri, AddingASecondMemberOffersTheWholeKinshipListAndAppends)
{
    persoaneCunoscute();
    set.MembriCerere = {titular(), partener()};
    frmAddMembru w(set, ModEditare::Adaugare, 0);
    EXPECT_GT(w.cboMembru[0]->count(), 5);
    EXPECT_EQ(w.cboMembru[0]->randAles(), -1);
    EXPECT_EQ(w.cboMembru[0]->itemText(0), "solicitant");
    EXPECT_EQ(w.cboMembru[6]->itemText(1), "lucrator independent");
    w.cboCNP->setEditText(CnpValid("610041540001"));
    w.txtMembru[0]->setText("Popescu");
    w.txtMembru[1]->setText("Ana");
    w.cboMembru[0]->setCod(3);
    w.cboMembru[12]->setCod(1);
    w.cmdOK_Click();
    ASSERT_TRUE(w.ESTE_OK_Cerere()) << ecran().messages().join("; ").toStdString();
    EXPECT_EQ(w.ElemMat(), 2);
    ASSERT_EQ(set.MembriCerere.size(), 3u);
    // The CNP field was never left in this test, so OK itself found the person with key 13 by the
    // code.
    EXPECT_EQ(set.MembriCerere[2].MembruID, 13);
    EXPECT_EQ(Campuri(set.MembriCerere[0]), Campuri(titular())) << "earlier members untouched";
}

// The order is CNP, then surname, first name, kinship and school situation, and the first failure
// ends the check with a single message. The case with 12 digits leaves the names and the kinship
// empty as well and still gets just the CNP message.
TEST_F(Membri, ValidationStopsAtTheFirstFailureInThePartsOrder)
{
    const QString a = CnpValid("185030540001");
    const QString b = CnpValid("287121240001");
    set.MembriCerere = {titular(), partener()};
    struct Caz {
        ModEditare mod;
        QString cnp, nume, prenume;
        int rudenie; // -1: a typed kinship text that is no row
        QString mesaj;
    };
    const QString ok;
    // The code 1234567890123 is accepted although its control digit would have to be 8 and not 3:
    // at this point 13 digits are enough. The two codes with a blank have 14 and 13 characters, so
    // a check of the length alone would take the second one.
    const Caz cazuri[] = {
        {ModEditare::Adaugare, "", "X", "Y", 2, "Nu puteti salva datele inainte de a introduce CNP-ul"},
        {ModEditare::Adaugare, "   ", "X", "Y", 2, "Nu puteti salva datele inainte de a introduce CNP-ul"},
        {ModEditare::Adaugare, "123456789012", "", "", 0, "CNP incorect pentru ca are 12 caractere."},
        // A blank among the digits is the reason, whatever length it gives.
        {ModEditare::Adaugare, "1234567 890123", "X", "Y", 2,
         "CNP incorect pentru ca are un spatiu intre cifre. Scrieti cele 13 cifre fara spatii."},
        {ModEditare::Adaugare, "123456 890123", "X", "Y", 2,
         "CNP incorect pentru ca are un spatiu intre cifre. Scrieti cele 13 cifre fara spatii."},
        {ModEditare::Adaugare, a, "X", "Y", 2, "CNP-ul acestei persoane se gaseste deja in lista "},
        {ModEditare::Modificare, b, "X", "Y", 2, "CNP-ul acestei persoane se gaseste deja in lista "},
        {ModEditare::Modificare, a, "X", "Y", 1, ok},
        {ModEditare::Adaugare, "1234567890123", "  ", "Y", 2, "Nu puteti salva datele inainte de a introduce Numele"},
        {ModEditare::Adaugare, "1234567890123", "X", " ", 2, "Nu puteti salva datele inainte de a introduce Prenumele"},
        {ModEditare::Adaugare, "1234567890123", "X", "Y", 0, "Nu puteti salva datele inainte de a introduce Gradul de rudenie"},
        {ModEditare::Adaugare, "1234567890123", "X", "Y", -1, "Nu puteti salva datele inainte de a introduce Gradul de rudenie"},
        {ModEditare::Adaugare, "1234567890123", "X", "Y", 4, ok},
        {ModEditare::Adaugare, "1234567890123", "X", "Y", 3, "Nu puteti salva datele inainte de a introduce Situatia scolara"},
        {ModEditare::Adaugare, "1234567890123", "X", "Y", 10, "Nu puteti salva datele inainte de a introduce Situatia scolara"},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE((c.cnp + "|" + c.nume + "|" + c.mesaj).toStdString());
        ecran().clear();
        // Position 0 is the member being changed in the Modificare cases. Its own code a is
        // accepted there, while b belongs to member 1 and is refused; when adding, a is taken
        // already.
        frmAddMembru w(set, c.mod, 0);
        w.cboCNP->setEditText(c.cnp);
        w.txtMembru[0]->setText(c.nume);
        w.txtMembru[1]->setText(c.prenume);
        if (c.rudenie > 0)
            w.cboMembru[0]->setCod(c.rudenie);
        else if (c.rudenie < 0)
            w.cboMembru[0]->setEditText("frate");
        else
            w.cboMembru[0]->alege(-1);
        EXPECT_EQ(w.VerificaControale(), c.mesaj.isEmpty());
        EXPECT_EQ(ecran().messages(), c.mesaj.isEmpty() ? QStringList() : QStringList{c.mesaj});
    }
    EXPECT_EQ(set.MembriCerere.size(), 2u) << "validation stores nothing";
}

TEST_F(Membri, LookupByCnpOfAPersonOfAnotherApplication)
{
    const QString cnp = CnpValid("185030540001");
    // The last argument makes the person a member of application 17, stored with key 1017, so the
    // number in the message must come from NrCerere and not from the key.
    persoana(21, "O'Brien", "Ion", cnp, 17);
    {
        frmAddMembru w(set, ModEditare::Adaugare, 0);
        w.cboCNP->setEditText(cnp);
        w.cboCNP_LostFocus();
        EXPECT_EQ(ecran().messages(),
                  QStringList{"CNP-ul acestei persoane exista in Baza de Date la O'Brien Ion, cererea nr: 17"});
        EXPECT_EQ(w.txtMembru[0]->text(), "O'Brien") << "the identity is filled in after the message";
        EXPECT_EQ(w.txtMembru[1]->text(), "Ion");
    }
    // Changing that member: its own code gives no message and no refill.
    ecran().clear();
    MembruCerere m = titular();
    m.MembruID = 21;
    m.CNP = cnp;
    m.Nume = "Schimbat";
    set.MembriCerere = {m};
    frmAddMembru w(set, ModEditare::Modificare, 0);
    // The person is a member of application 17 here too, but the code is the member's own and
    // unchanged, so the changed surname must not be overwritten with O'Brien.
    w.cboCNP_LostFocus();
    EXPECT_TRUE(ecran().messages().isEmpty()) << ecran().messages().join("; ").toStdString();
    EXPECT_EQ(w.txtMembru[0]->text(), "Schimbat");
}

// The member stored by OK carries whether the clerk was told that her person
// is a member of another application: told on leaving the CNP field, kept
// while the code stays as it was, lost with a code that finds no
// application or one never judged (OK pressed from the field).
TEST_F(Membri, TheNoticeOfAnotherApplicationGoesWithTheMember)
{
    // The first code is of a person in application 17, the second of a person known to the
    // database but in no application, so finding the person and finding an application are told
    // apart.
    const QString inCerere = CnpValid("185030540001"), libera = CnpValid("286040540001");
    persoana(21, "Rus", "Ion", inCerere, 17);
    persoana(22, "Lup", "Ana", libera);
    struct Caz {
        const char* nume;
        ModEditare mod;
        bool anuntat;     // the member as stored before, when changed
        QString cnp;      // typed; empty: left as it was
        bool judecat;     // the field left before OK
        bool asteptat;
        int mesaje;
        // The person whose identity the code took over (the save keeps what
        // the clerk did not change of her as her row has it then); 0: none.
        qint64 preluata;
        const char* numePreluat;
    };
    const Caz cazuri[] = {
        {"added, a person of application 17", ModEditare::Adaugare, false, inCerere, true, true, 1, 21, "Rus"},
        {"added, a person in no application", ModEditare::Adaugare, false, libera, true, false, 0, 22, "Lup"},
        {"added, OK pressed from the field", ModEditare::Adaugare, false, inCerere, false, false, 0, 0, ""},
        {"changed, the code as it was", ModEditare::Modificare, true, QString(), true, true, 0, 0, ""},
        {"changed, a code of no application", ModEditare::Modificare, true, libera, true, false, 0, 22, "Lup"},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        ecran().clear();
        set.MembriCerere.clear();
        if (c.mod == ModEditare::Modificare) {
            MembruCerere m = titular();
            m.MembruID = 21;
            m.CNP = inCerere;
            // The changed member starts with the notice already set, so the last two cases show
            // both outcomes: kept with the same code, lost with another one.
            m.InAltaCerere = c.anuntat;
            set.MembriCerere = {m};
        }
        frmAddMembru w(set, c.mod, 0);
        if (!c.cnp.isEmpty())
            w.cboCNP->setEditText(c.cnp);
        if (c.judecat)
            w.cboCNP_LostFocus();
        // The names are typed after the lookup, which would otherwise overwrite them. The identity
        // taken over then still says Rus or Lup while the member is stored as Pop.
        w.txtMembru[0]->setText("Pop");
        w.txtMembru[1]->setText("Dan");
        w.cmdOK_Click();
        ASSERT_TRUE(w.ESTE_OK_Cerere()) << ecran().messages().join("; ").toStdString();
        ASSERT_EQ(set.MembriCerere.size(), 1u);
        EXPECT_EQ(set.MembriCerere[0].InAltaCerere, c.asteptat);
        EXPECT_EQ(ecran().messages().size(), c.mesaje) << ecran().messages().join("; ").toStdString();
        const std::optional<IdentitatePersoana>& preluata = set.MembriCerere[0].IdentitateIncarcata;
        // No identity is kept when the code was not judged or was the stored one, and the case
        // table writes that as 0.
        EXPECT_EQ(preluata ? preluata->MembruID : 0, c.preluata);
        if (preluata) {
            EXPECT_EQ(preluata->Nume, QString::fromLatin1(c.numePreluat));
            EXPECT_EQ(set.MembriCerere[0].Nume, QStringLiteral("Pop"));
        }
    }
}

TEST_F(Membri, ACodeHeldByAnotherMemberOfThisApplicationIsRefusedOnLeaving)
{
    // The code also belongs to a stored person, so the empty surname checked below shows that the
    // refusal stopped the lookup and not that nobody was found.
    persoana(21, "Popescu", "Ion", titular().CNP);
    set.MembriCerere = {titular()};
    frmAddMembru w(set, ModEditare::Adaugare, 0);
    w.cboCNP->setEditText(titular().CNP);
    w.cboCNP_LostFocus();
    EXPECT_EQ(ecran().messages(), QStringList{"CNP-ul acestei persoane se gaseste deja in lista "});
    EXPECT_TRUE(w.txtMembru[0]->text().isEmpty()) << "no lookup after the refusal";
    // Short codes get only the validity check.
    ecran().clear();
    // These are the first nine digits of the member's own code. A part of a code is not compared
    // with the members, so the message is about its length.
    w.cboCNP->setEditText("185030540");
    w.cboCNP_LostFocus();
    EXPECT_EQ(ecran().messages(), QStringList{"CNP invalid.\r\nNr caractere insuficiente"});
}

TEST_F(Membri, AgeAndEndOfChildhoodFromTheCnp)
{
    struct Caz {
        int luna, an;
        const char* cnp;
        const char* text;
        int varsta;
        QDate la18;
        bool mesajNegativ;
    };
    // The age is the active year less the birth year, less one more until the month after the
    // birth month. For 5 March 1985 this gives 29 in March 2015 and 30 in April. A birth in March
    // 2015 seen from January 2015 gives 2015 - 2015 - 1 = -1, which brings a message. Somebody
    // born on 29 February 2000 turns 18 on 1 March 2018, as that year has no such day.
    const Caz cazuri[] = {
        {3, 2015, "1850305", "5 Martie 1985", 29, {}, false},
        {4, 2015, "1850305", "5 Martie 1985", 30, {}, false}, // the month after the birth month
        {5, 2015, "5100415", "15 Aprilie 2010", 5, QDate(2028, 4, 15), false},
        {6, 2015, "2970120", "20 Ianuarie 1997", 18, QDate(2015, 1, 20), false},
        {1, 2015, "5150315", "15 Martie 2015", -1, QDate(2033, 3, 15), true},
        {3, 2016, "6000229", "29 Februarie 2000", 16, QDate(2018, 3, 1), false},
        {3, 2015, "1851305", "Luna incorecta", 0, {}, false},
        {3, 2015, "1850005", "Zi incorecta", 0, {}, false},
        {3, 2015, "1850432", "Zi incorecta", 0, {}, false},
        {3, 2015, "1850431", "Zi incorecta", 0, {}, false},
        {3, 2015, "1850229", "Zi incorecta", 0, {}, false},
    };
    // The first digit gives the century: in these codes 1 and 2 stand for the 1900s, 5 and 6 for
    // the 2000s. The dates refused are month 13, day 0, day 32, 31 April and 29 February 1985,
    // which was no leap year.
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.cnp);
        ecran().clear();
        // CalculVarsta counts the age up to the active month, so month and year are set before the
        // call.
        lunaActivaInMemorie().Luna = static_cast<std::uint8_t>(c.luna);
        lunaActivaInMemorie().An = static_cast<std::int16_t>(c.an);
        const VarstaCNP v = CalculVarsta(QString::fromLatin1(c.cnp) + "400011");
        EXPECT_EQ(v.text, QString::fromLatin1(c.text));
        if (!v.dataValida)
            continue;
        EXPECT_EQ(v.varsta, c.varsta);
        EXPECT_EQ(v.data18Ani, c.la18);
        EXPECT_EQ(v.motiv, c.la18.isValid() ? QString("implinirea varstei de 18 ani") : QString());
        EXPECT_EQ(ecran().messages().size(), c.mesajNegativ ? 1 : 0);
    }
}

// The second code says 31 April. It changes the label but not the end date or DataNastCNP, which
// keep what the code before it gave.
TEST_F(Membri, AnImpossibleDateKeepsTheOtherOutputs)
{
    frmAddMembru w(set, ModEditare::Adaugare, 0);
    w.cboCNP->setEditText(CnpValid("510041540001"));
    w.cboCNP_LostFocus();
    ASSERT_EQ(w.dtpData[2]->data(), QDate(2028, 4, 15));
    ecran().clear();
    w.cboCNP->setEditText("5100431400011");
    w.cboCNP_LostFocus();
    EXPECT_EQ(w.lblDataNast->text(), "Zi incorecta");
    EXPECT_EQ(w.dtpData[2]->data(), QDate(2028, 4, 15));
    EXPECT_EQ(w.DataNastCNP, QDate(2010, 4, 15));
}

// Walks one editor through a chain of choices, so each check depends on the ones before it. The
// window has to be shown because isVisible is false for everything in a hidden window.
TEST_F(Membri, PanelsFollowKinshipCitizenshipRightsAndIncome)
{
    set.MembriCerere = {titular()};
    frmAddMembru w(set, ModEditare::Adaugare, 0);
    w.show();
    EXPECT_TRUE(w.picTitular->isVisible());
    EXPECT_FALSE(w.picElev->isVisible());
    EXPECT_FALSE(w.picCetatenie->isVisible());
    w.cboMembru[0]->setCod(3);
    EXPECT_TRUE(w.picElev->isVisible());
    EXPECT_FALSE(w.picTitular->isVisible());
    w.cboMembru[0]->setCod(4);
    EXPECT_TRUE(w.picTitular->isVisible());
    w.cboMembru[2]->setCod(2);
    EXPECT_TRUE(w.picCetatenie->isVisible());
    w.cboMembru[7]->setCod(2);
    EXPECT_TRUE(w.picDrepturi->isVisible());
    w.chkMembru[6]->setChecked(true);
    w.cboMembru[7]->setCod(3);
    EXPECT_FALSE(w.picDrepturi->isVisible());
    EXPECT_TRUE(w.chkMembru[6]->isChecked()) << "hiding does not untick";
    w.chkMembru[8]->setChecked(true);
    // isHidden looks at the combo's own state, so the answer does not depend on whether the panel
    // around it shows.
    EXPECT_FALSE(w.cboMembru[14]->isHidden());
    w.chkMembru[8]->setChecked(false);
    EXPECT_TRUE(w.cboMembru[14]->isHidden());

    w.chkVenit[1]->setChecked(true);
    EXPECT_TRUE(w.txtMembru[19]->isEnabled());
    w.txtMembru[19]->setText("100");
    // The two boxes exclude each other. Ticking the first takes the tick off the second, empties
    // the amount typed and disables the combo as well, so no amount stays behind an answer of no.
    w.chkVenit[0]->setChecked(true);
    EXPECT_FALSE(w.chkVenit[1]->isChecked());
    EXPECT_TRUE(w.txtMembru[19]->text().isEmpty());
    EXPECT_FALSE(w.cboMembru[16]->isEnabled());
}

TEST_F(Membri, AbsenceBoxesAndRepeatingTheYearFollowTheMouseRules)
{
    set.MembriCerere = {titular()};
    frmAddMembru w(set, ModEditare::Adaugare, 0);
    w.show();
    w.cboMembru[0]->setCod(3);
    const auto clic = [&](int i) {
        // On the box itself: the row may be wider than its text.
        QTest::mouseClick(w.chkMembru[i], Qt::LeftButton, {}, QPoint(6, w.chkMembru[i]->height() / 2));
    };
    clic(2);
    EXPECT_EQ(ecran().messages(), QStringList{"Pentru a putea fi repetent copilul trebuie sa fie elev."});
    EXPECT_FALSE(w.chkMembru[2]->isChecked());
    w.cboMembru[12]->setCod(3);
    ASSERT_EQ(w.cboMembru[12]->cod(), 3);
    // A second press at the same place within the double-click interval could be taken as a double
    // click instead of a new click, so the test waits it out.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    clic(2);
    EXPECT_TRUE(w.chkMembru[2]->isChecked());
    w.chkMembru[12]->setChecked(true);
    // Boxes 2, 3, 10, 11, 12 and 13 are tied together. Ticking 11 clears the other five, and the
    // second click does not take its own tick off.
    clic(11);
    clic(11);
    for (int i : {2, 3, 10, 12, 13})
        EXPECT_FALSE(w.chkMembru[i]->isChecked()) << i;
    EXPECT_TRUE(w.chkMembru[11]->isChecked()) << "a second click leaves it ticked";
    w.chkMembru[2]->setChecked(true);
    // Code 1 is prescolar, while repeating a year is for a situation that begins with elev, so the
    // tick goes.
    w.cboMembru[12]->setCod(1);
    EXPECT_FALSE(w.chkMembru[2]->isChecked()) << "a school situation not beginning with elev";
}

// Every key typed into the series, the card's number and the CNP is shown
// (the keys' rules hold a wrong one with a tip), never dropped to make another code.
TEST_F(Membri, KeysOfSeriesNumberAndCnpAreShownNotDropped)
{
    frmAddMembru w(set, ModEditare::Adaugare, 0);
    w.show();
    QTest::keyClicks(w.txtMembru[2], "ab");
    EXPECT_EQ(w.txtMembru[2]->text(), "AB") << "letters shown in capitals";
    QTest::keyClicks(w.txtMembru[2], "c1");
    EXPECT_EQ(w.txtMembru[2]->text(), "ABC") << "three characters at most";
    QTest::keyClicks(w.txtMembru[3], "12a.3");
    EXPECT_EQ(w.txtMembru[3]->text(), "12a.3");
    QTest::keyClicks(w.cboCNP->lineEdit(), "18x5.");
    EXPECT_EQ(w.cboCNP->currentText(), "18x5.");
    QTest::keyClicks(w.txtMembru[0], "popescu-ionescu");
    QTest::keyClick(w.txtMembru[0], Qt::Key_Return);
    EXPECT_EQ(w.txtMembru[0]->text(), "Popescu-ionescu") << "only the very first letter";
    // Left there without the keys that hold it, a wrong code is named at OK.
    w.txtMembru[3]->clear();
    ecran().clear();
    w.cmdOK_Click();
    EXPECT_EQ(ecran().messages(), QStringList{"Campul \"CNP\": \"18x5.\" nu este corect. Campul primeste doar cifre."});
    EXPECT_FALSE(w.ESTE_OK_Cerere());
    EXPECT_TRUE(set.MembriCerere.empty());
}

// Both ways out are tried after real changes: a certificate deleted from the grid, a surname
// typed. The working set must not notice, because the editor holds its changes in its own fields
// and grid until OK.
TEST_F(Membri, CancelAndTheCloseBoxLeaveTheWorkingSetAsItWas)
{
    persoaneCunoscute();
    set.MembriCerere = {titular(), cuAdeverinte()};
    const QStringList inainte = Campuri(set.MembriCerere[1]);
    {
        frmAddMembru w(set, ModEditare::Modificare, 1);
        ASSERT_EQ(w.Grid->Rows(), 4);
        EXPECT_TRUE(w.cmdDelRand->isVisibleTo(&w));
        w.Grid->SetActiveCell(1, 2);
        // Two questions come in this block, the one about deleting here and the one about giving
        // up at Cancel; each gets its own answer just before the command that asks it.
        ecran().answer(Answer::Yes);
        w.cmdDelRand_Click();
        EXPECT_EQ(w.Grid->Rows(), 3);
        w.txtMembru[0]->setText("Altul");
        ecran().answer(Answer::Yes); // "Renuntati la modificarile facute?"
        w.cmdCancel_Click();
        EXPECT_FALSE(w.ESTE_OK_Cerere());
    }
    EXPECT_EQ(Campuri(set.MembriCerere[1]), inainte);
    frmAddMembru w(set, ModEditare::Modificare, 1);
    w.show();
    w.txtMembru[0]->setText("Altul");
    ecran().answer(Answer::Yes);
    w.close();
    EXPECT_FALSE(w.ESTE_OK_Cerere());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(Campuri(set.MembriCerere[1]), inainte);
}

TEST_F(Membri, ShowingKeepsOpeningStatesForEmptyValues)
{
    // partener has no document date, and state and studies are set to 0 here, so the editor has
    // nothing to show in those fields and must leave them as they open.
    MembruCerere m = partener();
    m.StareMembru = 0;
    m.Studii = 0;
    m.Repetent = 1;
    set.MembriCerere = {titular(), m};
    frmAddMembru w(set, ModEditare::Modificare, 1);
    EXPECT_TRUE(w.dtpData[0]->esteGoala()) << "no issue date";
    EXPECT_TRUE(w.cboMembru[8]->currentText().isEmpty()) << "no member state";
    // Repetent is 1, which stands for no school situation, so the box stays empty. OK then has to
    // store 1 again; the unticked box alone would not tell it from 0.
    EXPECT_FALSE(w.chkMembru[2]->isChecked());
    EXPECT_FALSE(w.chkVenit[1]->isChecked());
    EXPECT_TRUE(w.dtpData[2]->esteGoala());
    EXPECT_GT(w.cboMembru[0]->count(), 1) << "changing any member offers the whole kinship list";
    w.cmdOK_Click();
    EXPECT_EQ(set.MembriCerere[1].Repetent, 1);
    EXPECT_EQ(set.MembriCerere[1].StareMembru, 0);
}

TEST_F(Membri, LeavingTheCnpFieldRunsTheLookupAndCancelFromItShowsNothing)
{
    const QString cnp = CnpValid("185030540001");
    persoana(21, "Popescu", "Ion", cnp);
    frmAddMembru w(set, ModEditare::Adaugare, 0);
    w.show();
    w.activateWindow();
    // Keyboard focus needs an active window, and the lookup hangs on the focus leaving the CNP.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.cboCNP->setFocus();
    QTest::keyClicks(w.cboCNP->lineEdit(), cnp);
    QTest::keyClick(w.cboCNP->lineEdit(), Qt::Key_Tab);
    // The lookup may run after the key event has returned, so the check is repeated until it holds
    // or times out.
    QTRY_COMPARE(w.txtMembru[0]->text(), QString("Popescu"));
    EXPECT_EQ(w.lblVarsta->text(), "Varsta: 29");

    // Cancel pressed with an unfinished code in the field: no check after the window closed.
    w.cboCNP->setFocus();
    w.cboCNP->setEditText("185");
    ecran().clear();
    ecran().answer(Answer::Yes); // "Renuntati la modificarile facute?"
    w.cmdCancel->setFocus();
    w.cmdCancel->click();
    // Gives a check put off by the focus change the time to run; if there were one, it would add a
    // second message.
    QTest::qWait(20);
    EXPECT_EQ(ecran().messages(), QStringList{Renuntare::Intrebare}) << ecran().messages().join("; ").toStdString();
    EXPECT_FALSE(w.ESTE_OK_Cerere());
}

// Comma and point both mark the decimals, so 12,5 is stored as 12.5, and up to four decimals are
// kept, as in 7.1234. An empty income is stored as 0.
TEST_F(Membri, AmountsAreTakenWholeWithACommaOrAPointOrRefused)
{
    const struct { const char* venit; const char* suma; const char* venitStocat; const char* sumaStocata; } cazuri[] = {
        {"123.45", "250", "123.45", "250"},
        {"12,5", "1000.5", "12.5", "1000.5"},
        {"587,45", "587,45", "587.45", "587.45"},
        {"", "7.1234", "0", "7.1234"},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.venit);
        set.MembriCerere = {titular()};
        frmAddMembru w(set, ModEditare::Modificare, 0);
        w.txtMembru[18]->setText(c.venit);
        w.chkVenit[1]->setChecked(true);
        w.txtMembru[19]->setText(c.suma);
        w.cmdOK_Click();
        ASSERT_TRUE(w.ESTE_OK_Cerere()) << ecran().messages().join("; ").toStdString();
        EXPECT_EQ(set.MembriCerere[0].Venit.toPlainString(), c.venitStocat);
        EXPECT_EQ(set.MembriCerere[0].suma.toPlainString(), c.sumaStocata);
    }
    // A text that is no amount (put there without the keys, which hold the
    // field) is refused at OK naming it, with the reason, never cut or joined.
    const struct { const char* venit; const char* suma; const char* motiv; int camp; } refuzuri[] = {
        {"lei 10", "", "Campul primeste doar un numar, cu virgula pentru zecimale.", 18},
        // A word after the amount is the reason.
        {"10", "587,45 lei", "Campul primeste doar un numar, cu virgula pentru zecimale.", 19},
        // A fifth decimal is not cut to make another amount.
        {"10", "7.12345", "Campul primeste cel mult 4 zecimale.", 19},
        // Blanks inside are not removed to make another amount.
        {"12 5", "", "Campul primeste un singur numar.", 18},
        {"10", "1 000.5", "Campul primeste un singur numar.", 19},
        {"48,5\n12", "", "Campul primeste un singur numar.", 18},
    };
    // camp is the field at fault, 18 for the income or 19 for the amount; the loop uses it to find
    // the text the message must quote and the field that must have the focus.
    for (const auto& r : refuzuri) {
        SCOPED_TRACE(r.venit + std::string(" / ") + r.suma);
        set.MembriCerere = {titular()};
        const MembruCerere inainte = set.MembriCerere[0];
        frmAddMembru w(set, ModEditare::Modificare, 0);
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.txtMembru[18]->setText(r.venit);
        w.chkVenit[1]->setChecked(true);
        w.txtMembru[19]->setText(r.suma);
        ecran().clear();
        w.cmdOK_Click();
        EXPECT_FALSE(w.ESTE_OK_Cerere());
        ASSERT_EQ(ecran().messages().size(), 1);
        // As the field shows it: a line break as a blank.
        const QString tinut = QString::fromLatin1(r.camp == 18 ? r.venit : r.suma).replace(u'\n', u' ');
        // The message quotes the text as a whole, without outer blanks, so the clerk sees what the
        // field holds and not a number cut from it.
        EXPECT_TRUE(ecran().messages()[0].contains("\"" + tinut.trimmed() + "\"")) << ecran().messages()[0].toStdString();
        EXPECT_TRUE(ecran().messages()[0].contains(r.motiv)) << ecran().messages()[0].toStdString();
        EXPECT_EQ(Campuri(set.MembriCerere[0]), Campuri(inainte));
        EXPECT_TRUE(w.txtMembru[r.camp]->hasFocus());
        // Closing a changed editor asks whether to give up the changes, and this answers it.
        ecran().answer(Answer::Yes);
        w.close();
    }
    // "Nu" stores no amount and no currency.
    frmAddMembru w(set, ModEditare::Modificare, 0);
    w.chkVenit[0]->setChecked(true);
    w.cmdOK_Click();
    EXPECT_EQ(set.MembriCerere[0].suma, Currency());
    EXPECT_EQ(set.MembriCerere[0].TipValuta, 0);
}

// 300 is past the 256 values one byte can hold, so a position or a number of certificates kept in
// a byte would wrap: 299 would come out as 43.
TEST_F(Membri, NoLimitOf256MembersOrCertificates)
{
    set.MembriCerere.resize(300);
    // Each member gets a different code of 13 digits, so the duplicate check on OK has nothing to
    // refuse.
    for (int i = 0; i < 300; ++i)
        set.MembriCerere[i].CNP = QString::number(1000000000000LL + i);
    MembruCerere& m = set.MembriCerere[299];
    m.Nume = "Pop";
    m.Prenume = "Ana";
    m.RudenieID = 2;
    // The expiries are one day apart, so no two of these certificates share both kind and expiry.
    for (int i = 0; i < 300; ++i)
        m.Adeverinte.push_back({i + 1, 1, QString::number(i), {}, {}, QDate(2015, 1, 1).addDays(i), 0});
    {
        frmAddMembru w(set, ModEditare::Modificare, 299);
        EXPECT_EQ(w.Grid->Rows(), 301);
        w.cmdOK_Click();
        ASSERT_TRUE(w.ESTE_OK_Cerere());
        EXPECT_EQ(set.MembriCerere[299].Adeverinte.size(), 300u);
        EXPECT_EQ(set.MembriCerere[299].Adeverinte[299].AdevID, 300);
    }
    frmAddMembru w(set, ModEditare::Adaugare, 0);
    w.cboCNP->setEditText("1850305400015");
    w.txtMembru[0]->setText("Nou");
    w.txtMembru[1]->setText("Nou");
    w.cboMembru[0]->setCod(3);
    w.cboMembru[12]->setCod(1);
    w.cmdOK_Click();
    ASSERT_TRUE(w.ESTE_OK_Cerere());
    EXPECT_EQ(w.ElemMat(), 300);
    EXPECT_EQ(set.MembriCerere.size(), 301u);
}

namespace {

// A person's click: the press moves the focus, the release comes a moment later.
void ClicCaOmul(QWidget* w)
{
    // The wait between press and release lets whatever the lost focus starts run before the click
    // counts. Press and release sent together would hide an order of events that a person at the
    // mouse does meet.
    QTest::mousePress(w, Qt::LeftButton);
    QTest::qWait(30);
    QTest::mouseRelease(w, Qt::LeftButton);
    QTest::qWait(30);
}

// A new member entered at the keyboard: the issue date nobody touched stays
// empty, and leaving the empty CNP says nothing; the save asks for it.
TEST_F(Membri, UntypedIssueDateStaysEmptyAndAnEmptyCnpWaitsForTheSave)
{
    frmAddMembru w(set, ModEditare::Adaugare, 0);
    w.show();
    Activa(&w);
    // The empty CNP is entered by click, by Tab and after a closed message, and left by Tab each
    // time; none of these may bring a message.
    for (Intrare cum : {Intrare::Click, Intrare::Tab, Intrare::MesajInchis}) {
        SCOPED_TRACE(NumeIntrare(cum));
        ASSERT_TRUE(Intra(cum, w.cboCNP));
        Apasa(Qt::Key_Tab);
        QTest::qWait(20);
        EXPECT_TRUE(ecran().messages().isEmpty()) << ecran().messages().join("; ").toStdString();
    }
    ASSERT_TRUE(Intra(Intrare::Click, w.txtMembru[0]));
    Tasteaza("popescu");
    Apasa(Qt::Key_Tab);
    Tasteaza("ion");
    // Names are filled in but the CNP is empty, so this OK is refused and the window stays open
    // for the code to be typed.
    ClicCaOmul(w.cmdOK);
    EXPECT_EQ(ecran().messages(), QStringList{"Nu puteti salva datele inainte de a introduce CNP-ul"});
    ASSERT_TRUE(w.isVisible());

    const QString cnp = CnpValid("185030540001");
    ASSERT_TRUE(Intra(Intrare::Click, w.cboCNP));
    Tasteaza(cnp);
    Apasa(Qt::Key_Tab);
    ClicCaOmul(w.cmdOK);
    ASSERT_TRUE(w.ESTE_OK_Cerere()) << ecran().messages().join("; ").toStdString();
    ASSERT_EQ(set.MembriCerere.size(), 1u);
    EXPECT_EQ(set.MembriCerere[0].CNP, cnp);
    EXPECT_EQ(set.MembriCerere[0].Nume, "Popescu");
    EXPECT_FALSE(set.MembriCerere[0].DataElib.isValid());
    // The list was not cleared in between, so the single message is the one from the first OK, and
    // the second OK added none.
    EXPECT_EQ(ecran().messages(), QStringList{"Nu puteti salva datele inainte de a introduce CNP-ul"});
}

// A child entered at the keyboard without "Situatie scolara" is refused
// with the field named and the focus in it (stored so, the allowance would
// not count the child); with the situation typed it is stored and counted.
TEST_F(Membri, AChildWithoutASchoolSituationIsRefusedAtTheKeyboard)
{
    set.MembriCerere = {titular()};
    frmAddMembru w(set, ModEditare::Adaugare, 0);
    w.show();
    Activa(&w);
    ASSERT_TRUE(Intra(Intrare::Click, w.cboCNP));
    Tasteaza(CnpValid("610041540001"));
    Apasa(Qt::Key_Tab);
    ASSERT_TRUE(Intra(Intrare::Click, w.txtMembru[0]));
    Tasteaza("popescu");
    Apasa(Qt::Key_Tab);
    Tasteaza("ana");
    ASSERT_TRUE(Intra(Intrare::Click, w.cboMembru[0]));
    Tasteaza("copil natural");
    Apasa(Qt::Key_Tab);
    // The typed text has to end up as code 3. With a text that chose no row, OK would stop at the
    // kinship and the school situation would not be reached.
    ASSERT_EQ(w.cboMembru[0]->cod(), 3);
    ASSERT_EQ(w.dtpData[2]->data(), QDate(2028, 4, 15));
    ClicCaOmul(w.cmdOK);
    EXPECT_EQ(ecran().messages(), QStringList{"Nu puteti salva datele inainte de a introduce Situatia scolara"});
    ASSERT_TRUE(w.isVisible());
    EXPECT_FALSE(w.ESTE_OK_Cerere());
    EXPECT_EQ(set.MembriCerere.size(), 1u);
    // The focus may sit on the combo or on the line edit inside it, and both mean the clerk can
    // type the situation at once.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    EXPECT_TRUE(focus == w.cboMembru[12] || focus->parentWidget() == w.cboMembru[12]);

    // The clerk types the situation where the focus already is.
    Tasteaza("prescolar");
    Apasa(Qt::Key_Tab);
    ClicCaOmul(w.cmdOK);
    ASSERT_TRUE(w.ESTE_OK_Cerere()) << ecran().messages().join("; ").toStdString();
    ASSERT_EQ(set.MembriCerere.size(), 2u);
    const MembruCerere& m = set.MembriCerere[1];
    EXPECT_EQ(m.RudenieID, 3);
    EXPECT_EQ(m.Studii, 1);
    EXPECT_EQ(m.OcupatieText, "PRESCOLAR");
    EXPECT_EQ(m.Repetent, 0);
    // The set has the titular and one child with a school situation, so the count for March 2015
    // is 1.
    EXPECT_EQ(NrCopiiNumarati(set, lunaActiva().Luna, lunaActiva().An), 1);
}

// Opened and left again, by Renunt, Esc or after passing through the CNP,
// the editor asks nothing, even for a member whose stored end of childhood
// the CNP would give otherwise; a change still asks.
TEST_F(Membri, AnEditorLeftUnchangedAsksNothing)
{
    // The child's code would give 15 April 2028 as the end of childhood, but the member is stored
    // without it. A refill on passing through the CNP would therefore look like a change and bring
    // the question.
    MembruCerere c = copil();
    c.Data18Ani = QDate();
    c.Motiv.clear();
    set.MembriCerere = {titular(), c};
    const struct {
        const char* nume;
        std::function<void(frmAddMembru&)> pleaca;
    } cai[] = {
        {"Renunt", [](frmAddMembru& w) { ClicCaOmul(w.cmdCancel); }},
        {"Esc", [](frmAddMembru&) { Apasa(Qt::Key_Escape); }},
        {"Tab prin CNP, Esc",
         [](frmAddMembru& w) {
             Intra(Intrare::Click, w.cboCNP);
             Apasa(Qt::Key_Tab);
             QTest::qWait(20);
             Apasa(Qt::Key_Escape);
         }},
    };
    for (ModEditare mod : {ModEditare::Adaugare, ModEditare::Modificare})
        for (const auto& cale : cai) {
            SCOPED_TRACE(std::string(cale.nume) + (mod == ModEditare::Adaugare ? " adaugare" : " modificare"));
            frmAddMembru w(set, mod, 1);
            w.show();
            Activa(&w);
            cale.pleaca(w);
            QTest::qWait(20);
            EXPECT_TRUE(ecran().messages().isEmpty()) << ecran().messages().join("; ").toStdString();
            EXPECT_FALSE(w.isVisible());
            EXPECT_FALSE(w.ESTE_OK_Cerere());
            ecran().clear();
        }

    frmAddMembru w(set, ModEditare::Modificare, 1);
    w.show();
    Activa(&w);
    ASSERT_TRUE(Intra(Intrare::Click, w.txtMembru[1]));
    Tasteaza("x");
    // No keeps the editor open, so the question must both appear and be obeyed by Esc.
    ecran().answer(Answer::No);
    Apasa(Qt::Key_Escape);
    EXPECT_EQ(ecran().messages(), QStringList{Renuntare::Intrebare});
    EXPECT_TRUE(w.isVisible());
}

} // namespace

// Every occupation shows whole in its combo, focused or not, the longest
// ("in concediu pentru cresterea copilului") too, in the application's font
// and in bold.
TEST_F(Membri, EveryOccupationShowsWholeInItsCombo)
{
    set.MembriCerere = {titular()};
    for (const bool bold : {false, true}) {
        SCOPED_TRACE(bold ? "bold" : "normal");
        // Declared ahead of the editor, so it is destroyed after it and lasts as long as the
        // window does.
        std::optional<FontAplicatieBold> gros;
        if (bold)
            gros.emplace();
        frmAddMembru w(set, ModEditare::Adaugare, 0);
        w.show();
        // Lets the shown window handle its pending events, so that the text is measured against a
        // combo that has its real width.
        QCoreApplication::processEvents();
        const ListaCodata* c = w.cboMembru[campmembru::Profesie];
        QStringList randuri;
        for (int i = 0; i < c->count(); ++i) {
            randuri << c->itemText(i);
            EXPECT_TRUE(TextIntregInCombo(*c, c->itemText(i))) << c->itemText(i).toStdString();
        }
        // Without this an empty list would pass, the loop above having nothing to check.
        EXPECT_TRUE(randuri.contains("in concediu pentru cresterea copilului")) << randuri.join(", ").toStdString();
    }
}
