// Every number field of the windows where the clerk types a number, by real
// keys on the real windows: the number kept is the one typed ("," or "." for
// the decimals where the field has them, blanks around and zeros in front
// read as the number), and anything else keeps the focus in the field with a
// tip saying why — never joined, cut or rounded into another number. Then the
// windows whose numbers were found turned into others, down to what they store.
#include "application/campuricerere.h"
#include "application/frmaddcerere.h"
#include "core/frmchlunaan.h"
#include "core/globals.h"
#include "core/lunaactiva.h"
#include "decisions/campuri.h"
#include "decisions/frmaddanchete.h"
#include "decisions/frmadddispozitie.h"
#include "decisions/frmanexa2.h"
#include "household/frmaddlocuinta.h"
#include "household/frmaddmembrii2.h"
#include "household/frmmotiv.h"
#include "household/workingset.h"
#include "platform/ui/listacodata.h"
#include "platform/ui/numartastat.h"
#include "reference/frmbarembun.h"
#include "reference/frmdateprimarie.h"
#include "reference/frmisr.h"
#include "reference/frmmentenanta.h"
#include "ferestrereferinta.h"
#include "support/registru.h"
#include "support/tastare.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QValidator>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace kestrova;

namespace {

enum class Fel { Intreg, Zecimale, Cod };

const QString FaraZecimale = QStringLiteral("Campul primeste un numar intreg, fara zecimale.");
const QString Negativ = QStringLiteral("Campul nu primeste numere negative.");
const QString DoarCifre = QStringLiteral("Campul primeste doar cifre.");
const QString DoarNumar = QStringLiteral("Campul primeste doar un numar, cu virgula pentru zecimale.");

// What typing a text into a field of a kind leaves: the number read (the
// field is left), or the tip of a field that keeps the focus.
struct Asteptat {
    const char* numar; // nullptr: refused
    QString sfat;
};

Asteptat asteptat(const char* tastat, Fel fel, int zecimale)
{
    const QString t = QString::fromLatin1(tastat);
    const bool intreg = fel != Fel::Zecimale;
    if (t == "48,5")
        return intreg ? Asteptat{nullptr, FaraZecimale} : Asteptat{"48.5", {}};
    if (t == "1.234,56" && zecimale >= 3) // "1.234" is a number: the "," is the second
        return {nullptr, QStringLiteral("Numarul are o singura virgula, pentru zecimale; nu se scriu puncte intre mii.")};
    if (t == "1.234,56")
        return intreg ? Asteptat{nullptr, FaraZecimale}
                      : Asteptat{nullptr, QStringLiteral("Campul primeste cel mult %1 zecimale; nu se scriu puncte "
                                                         "intre mii.")
                                              .arg(zecimale)};
    if (t == "-5")
        return {nullptr, Negativ};
    if (t == "12a3")
        return {nullptr, intreg ? DoarCifre : DoarNumar};
    if (t == "007")
        return {"7", {}};
    if (t == " 5 ")
        return fel == Fel::Cod ? Asteptat{nullptr, DoarCifre} : Asteptat{"5", {}};
    ADD_FAILURE() << tastat;
    return {};
}

const char* const Intrari[] = {"48,5", "1.234,56", "-5", "12a3", "007", " 5 "};

// A field of a window, and what it takes.
struct CampNumeric {
    QString nume;
    Fel fel;
    int zecimale = 0;
};

struct Fereastra {
    const char* nume;
    std::function<std::unique_ptr<QDialog>()> deschide;
    // Fields with decimals or codes of digits; every other number field of
    // the window takes a whole number.
    std::vector<CampNumeric> altele;
    std::function<void(QDialog&)> pregateste; // brings its fields into sight
    std::vector<QString> sarite;             // fields with rules of their own, tested apart
};

bool esteCampNumar(const QLineEdit* c)
{
    return c->findChild<QObject*>(QStringLiteral("TastareNumar"), Qt::FindDirectChildrenOnly) != nullptr;
}

bool sfat(const QString& text)
{
    return QTest::qWaitFor([&] { return QToolTip::isVisible() && QToolTip::text() == text; }, 5000);
}

class NumereTastate : public test::Registru {
protected:
    SetLucruCerere set;

    void SetUp() override
    {
        Registru::SetUp();
        lunaActivaInMemorie().Luna = 3;
        lunaActivaInMemorie().An = 2015;
        SetLucru().Goleste();
        dosar(7, QStringLiteral("Pop"), QStringLiteral("Ana"), QStringLiteral("2850315091234"));
        set.MembriCerere.resize(1);
    }
    void TearDown() override
    {
        SetLucru().Goleste();
        Registru::TearDown();
    }

    static void arata(QDialog& d)
    {
        d.show();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    }

    // The clerk clicks into the field, chooses all of it and types.
    static void scrie(QLineEdit* camp, const QString& text)
    {
        ASSERT_TRUE(test::Intra(test::Intrare::Click, camp));
        ASSERT_TRUE(camp->hasFocus());
        QTest::keyClick(camp, Qt::Key_A, Qt::ControlModifier);
        test::Tasteaza(text);
    }

    static QPushButton* ok(QDialog& d)
    {
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->isDefault() && b->isVisible())
                return b;
        return nullptr;
    }
};

} // namespace

TEST_F(NumereTastate, EveryNumberFieldKeepsTheNumberTypedOrHoldsTheFocusWithATip)
{
    BD().exec("INSERT INTO Membrii (MembruID, Nume, Prenume) VALUES (11, 'Pop', 'Ion')");
    std::vector<Fereastra> ferestre = {
        {"frmISR", [] { return std::make_unique<frmISR>(); }, {{"txtZecimale", Fel::Cod}}, nullptr,
         {"txtValoare"}},
        {"frmAddDispozitie", [] { return std::make_unique<frmAddDispozitie>(ModEditare::Adaugare, 7); },
         {{"txtDispoz(2)", Fel::Zecimale, 2}, {"txtDispoz(3)", Fel::Zecimale, 2}}, nullptr, {}},
        {"frmAddCerere", [] { return std::make_unique<frmAddCerere>(ModEditare::Modificare, 7); },
         {{"txtCerere_" + QString::number(static_cast<int>(Camp::VenitTotal)), Fel::Zecimale, 2}}, nullptr, {}},
        {"frmAddLocuinta", [this] { return std::make_unique<frmAddLocuinta>(set); }, {}, nullptr, {}},
        {"frmAddAnchete", [] { return std::make_unique<frmAddAnchete>(ModEditare::Adaugare, 7); },
         {{"txtCerere(2)", Fel::Zecimale, 1}}, nullptr, {}},
        {"frmChLunaAn", [] { return std::make_unique<frmChLunaAn>(); }, {}, nullptr, {}},
        {"frmAnexa2", [] { return std::make_unique<frmAnexa2>(); }, {}, nullptr, {}},
        {"frmMentenanta", [] { return std::make_unique<frmMentenanta>(); }, {},
         [](QDialog& d) { static_cast<frmMentenanta&>(d).opt[1]->click(); }, {}},
        {"frmMotiv", [this] { return std::make_unique<frmMotiv>(set, 0); }, {{"txtMembru_19", Fel::Zecimale, 4}},
         [](QDialog& d) { static_cast<frmMotiv&>(d).chkVenit[1]->click(); }, {}},
        {"frmAddMembrii2", [] { return std::make_unique<frmAddMembrii2>(ModEditare::Adaugare); },
         {{"txtMembru_2", Fel::Cod}, {"txtMembru_4", Fel::Cod}}, nullptr, {}},
        {"frmDatePrimarie", [] { return std::make_unique<frmDatePrimarie>(); }, {}, nullptr, {}},
        {"frmAddLuna", &test::AdaugareLuna,
         {{"txtAddLuna(1)", Fel::Zecimale, 2}, {"txtAddLuna(2)", Fel::Zecimale, 2}}, nullptr, {}},
        {"frmAddDosare", &test::AdaugareDosar, {}, nullptr, {}},
        {"frmGenerareAn", &test::GenerareAn,
         {{"txtOreMunca", Fel::Zecimale, 2}, {"txtSalarMinim", Fel::Zecimale, 2}}, nullptr, {}},
    };
    // The scale: sixteen coefficients and two thresholds, all with four decimals.
    std::vector<CampNumeric> barem{{"txtPrag1", Fel::Zecimale, 4}, {"txtPrag2", Fel::Zecimale, 4}};
    for (int i = 0; i < 16; ++i)
        barem.push_back({QStringLiteral("Txt(%1)").arg(i), Fel::Zecimale, 4});
    ferestre.push_back({"frmBaremBun", [] { return std::make_unique<frmBaremBun>(); }, barem, nullptr, {}});
    int campuri = 0;
    for (const Fereastra& f : ferestre) {
        SCOPED_TRACE(f.nume);
        std::unique_ptr<QDialog> d = f.deschide();
        arata(*d);
        if (f.pregateste)
            f.pregateste(*d);
        // No number field of the window drops a key in silence (a validator):
        // only the text of a date and the series of an identity card (two
        // letters) have one.
        for (QLineEdit* c : d->findChildren<QLineEdit*>()) {
            if (!qobject_cast<QAbstractSpinBox*>(c->parentWidget()) && c->objectName() != "txtMembru_3") {
                EXPECT_EQ(c->validator(), nullptr) << c->objectName().toStdString();
            }
        }
        int aleWindow = 0;
        for (QLineEdit* camp : d->findChildren<QLineEdit*>()) {
            if (!esteCampNumar(camp) || !camp->isVisibleTo(d.get()) || !camp->isEnabled() || camp->isReadOnly())
                continue;
            const QString nume = camp->objectName();
            if (std::find(f.sarite.begin(), f.sarite.end(), nume) != f.sarite.end())
                continue;
            SCOPED_TRACE(nume.toStdString());
            test::ArataPagina(camp);
            if (!camp->isVisible())
                continue;
            CampNumeric descriere{nume, Fel::Intreg};
            for (const CampNumeric& a : f.altele)
                if (a.nume == nume)
                    descriere = a;
            ++aleWindow;
            ++campuri;
            for (const char* tastat : Intrari) {
                SCOPED_TRACE(tastat);
                const Asteptat a = asteptat(tastat, descriere.fel, descriere.zecimale);
                scrie(camp, QString::fromLatin1(tastat));
                const QString inainte = camp->text();
                // Every key shows as typed (a code as long as its field takes).
                EXPECT_EQ(inainte, QString::fromLatin1(tastat).left(camp->maxLength()));
                QTest::keyClick(camp, Qt::Key_Tab);
                if (a.numar) {
                    EXPECT_FALSE(camp->hasFocus());
                    EXPECT_EQ(camp->text(), inainte);
                    const NumarCitit n = CitesteNumar(camp->text(), FormatNumar{4});
                    ASSERT_TRUE(n.ok());
                    EXPECT_EQ(*n.valoare, *Currency::parse(QString::fromLatin1(a.numar)));
                    continue;
                }
                // Refused: the field keeps the focus and the text, and says why;
                // Enter and a click on OK do not get past it either.
                EXPECT_TRUE(camp->hasFocus());
                EXPECT_TRUE(sfat(a.sfat)) << QToolTip::text().toStdString();
                EXPECT_EQ(camp->text(), inainte);
                QTest::keyClick(camp, Qt::Key_Return);
                EXPECT_TRUE(camp->hasFocus());
                EXPECT_TRUE(d->isVisible());
                if (QPushButton* b = ok(*d)) {
                    sui->clear();
                    QTest::mouseClick(b, Qt::LeftButton);
                    EXPECT_TRUE(d->isVisible());
                    EXPECT_TRUE(sui->messages().isEmpty()) << sui->messages().join("; ").toStdString();
                    EXPECT_TRUE(QTest::qWaitFor([&] { return camp->hasFocus(); }, 5000));
                }
                // Esc puts back what the field held and lets it go.
                QTest::keyClick(camp, Qt::Key_Escape);
                EXPECT_TRUE(d->isVisible());
                EXPECT_NE(camp->text(), inainte);
                QTest::keyClick(camp, Qt::Key_Tab);
                EXPECT_FALSE(camp->hasFocus());
            }
        }
        EXPECT_GT(aleWindow, 0);
        sui->answer(Answer::Yes);
        d->reject();
    }
    EXPECT_GE(campuri, 20);
}

// Valoare ISR: the "," between the boxes is the window's own, so a "," or
// "." typed after the whole lei moves on to the decimals; "48,5" is ISR 48.5,
// stored so and named in the message after the recalculation.
TEST_F(NumereTastate, TheIsrTypedWithACommaIsTheIsrStored)
{
    for (const char* tastat : {"48,5", "48.5"}) {
        SCOPED_TRACE(tastat);
        frmISR w;
        arata(w);
        scrie(w.txtValoare, QString::fromLatin1(tastat));
        EXPECT_EQ(w.txtValoare->text(), "48");
        EXPECT_EQ(w.txtZecimale->text(), "5");
        EXPECT_TRUE(w.txtZecimale->hasFocus());
        sui->clear();
        QTest::keyClick(w.txtZecimale, Qt::Key_Return);
        EXPECT_EQ(BD().scalar("SELECT Continut FROM DateGen WHERE Denumire = 'ISR'").toString(), "48.5");
        ASSERT_FALSE(sui->messages().isEmpty());
        EXPECT_TRUE(sui->messages().last().endsWith("ISR folosit: 48,5 lei.")) << sui->messages().join("; ").toStdString();
    }
}

// The decision editor: a number or an amount that is not one keeps the
// field; put there by the program it is refused at OK, naming the field; the
// numbers typed are the numbers stored.
TEST_F(NumereTastate, TheDecisionStoresTheNumberAndTheAmountTyped)
{
    BD().exec("UPDATE Cereri SET DataCerere = '2015-03-02', DataStare = '2015-03-02', Cuantum = 50 WHERE CerereID = 7");
    const auto numara = [] { return BD().scalar("SELECT COUNT(*) FROM Dispozitii").toInt(); };
    frmAddDispozitie f(ModEditare::Adaugare, 7);
    arata(f);
    f.cboDispoz[0]->alegeCod(1);
    f.cboDispoz[1]->alegeCod(3);
    const struct {
        QLineEdit* camp;
        const char* tastat;
        QString sfat;
    } tinute[] = {
        {f.txtDispoz[0], "9999,5", FaraZecimale},
        {f.txtDispoz[0], "48 5", QStringLiteral("Campul primeste un singur numar.")},
        {f.txtDispoz[2], "1.234,56", "Campul primeste cel mult 2 zecimale; nu se scriu puncte intre mii."},
    };
    for (const auto& t : tinute) {
        SCOPED_TRACE(t.tastat);
        scrie(t.camp, QString::fromLatin1(t.tastat));
        QTest::keyClick(t.camp, Qt::Key_Tab);
        EXPECT_TRUE(t.camp->hasFocus());
        EXPECT_TRUE(sfat(t.sfat)) << QToolTip::text().toStdString();
        QTest::mouseClick(f.cmdOK, Qt::LeftButton);
        EXPECT_EQ(numara(), 0);
        EXPECT_TRUE(f.isVisible());
        QTest::keyClick(t.camp, Qt::Key_Escape);
    }
    // A text the keys cannot leave, put there all the same: refused whole.
    f.txtDispoz[0]->setText("48,5");
    sui->clear();
    f.cmdOK->click();
    EXPECT_EQ(sui->messages(), QStringList{"Nr dispozitie: \"48,5\" nu este un numar. " + FaraZecimale});
    EXPECT_EQ(numara(), 0);
    EXPECT_EQ(f.focusWidget(), f.txtDispoz[0]);

    scrie(f.txtDispoz[0], "9999");
    scrie(f.txtDispoz[2], "1234,56");
    scrie(f.txtDispoz[1], "2015");
    sui->clear();
    QTest::mouseClick(f.cmdOK, Qt::LeftButton);
    ASSERT_EQ(numara(), 1) << sui->messages().join("; ").toStdString();
    const Row r = BD().one("SELECT NrDisp, Cuantum FROM Dispozitii");
    EXPECT_EQ(r.integer("NrDisp"), 9999);
    EXPECT_EQ(r.currency("Cuantum"), *Currency::parse(u"1234.56"));
}

// The dwelling's rooms, the inquiry's surface and the active month, typed.
TEST_F(NumereTastate, RoomsSurfaceAndMonthAreTheNumbersTyped)
{
    {
        SCOPED_TRACE("frmAddLocuinta");
        frmAddLocuinta l(set);
        arata(l);
        scrie(l.txtNrCamere, "2,5");
        QTest::keyClick(l.txtNrCamere, Qt::Key_Tab);
        EXPECT_TRUE(l.txtNrCamere->hasFocus());
        EXPECT_TRUE(sfat(FaraZecimale));
        QTest::keyClick(l.txtNrCamere, Qt::Key_Backspace);
        QTest::keyClick(l.txtNrCamere, Qt::Key_Backspace);
        QTest::keyClick(l.txtNrCamere, Qt::Key_Tab);
        EXPECT_FALSE(l.txtNrCamere->hasFocus());
        l.cmdOK->click();
        EXPECT_EQ(set.LocuintaCerere.NrCamere, 2);
    }
    {
        SCOPED_TRACE("frmAddAnchete");
        BD().exec("UPDATE Cereri SET DataCerere = '2015-03-02' WHERE CerereID = 7");
        frmAddAnchete a(ModEditare::Adaugare, 7);
        arata(a);
        scrie(a.txtCerere[0], "Ionescu");
        scrie(a.txtCerere[1], "2");
        scrie(a.txtCerere[2], "48,5");
        QTest::keyClick(a.txtCerere[2], Qt::Key_Tab);
        EXPECT_FALSE(a.txtCerere[2]->hasFocus());
        for (int i : {0, 1, 3})
            a.cboCerere[static_cast<std::size_t>(i)]->setCurrentIndex(0);
        sui->answer(Answer::Yes);
        a.cmdOK->click();
        ASSERT_EQ(BD().scalar("SELECT COUNT(*) FROM Anchete").toInt(), 1) << sui->messages().join("; ").toStdString();
        EXPECT_EQ(BD().scalar("SELECT SuprUtila FROM Anchete").toString(), "48,5");
        EXPECT_EQ(decizii::ValoareNumerica("48,5"), *Currency::parse(u"48.5"));
    }
    {
        SCOPED_TRACE("frmChLunaAn");
        BD().exec("DELETE FROM StatePlata");
        BD().exec("INSERT INTO StatePlata (An, Luna) VALUES (2015, 11)");
        frmChLunaAn w;
        arata(w);
        scrie(w.txtLuna, "11,5");
        QTest::keyClick(w.txtLuna, Qt::Key_Return);
        EXPECT_TRUE(w.txtLuna->hasFocus());
        EXPECT_TRUE(sfat(FaraZecimale));
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        EXPECT_EQ(lunaActiva().Luna, 3);
        EXPECT_TRUE(w.isVisible());
        // Put there without keys: no month, never month 11.
        w.txtLuna->setText("11,5");
        sui->clear();
        w.cmdOK_Click();
        EXPECT_EQ(sui->messages(), QStringList{"Luna incorecta!"});
        EXPECT_EQ(lunaActiva().Luna, 3);
        scrie(w.txtLuna, "11");
        scrie(w.txtAn, " 2015 ");
        sui->clear();
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        EXPECT_EQ(lunaActiva().Luna, 11) << sui->messages().join("; ").toStdString();
        EXPECT_EQ(lunaActiva().An, 2015);
    }
}
