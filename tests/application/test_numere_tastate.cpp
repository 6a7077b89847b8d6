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
#include "household/frmadadeverinte.h"
#include "household/frmaddact.h"
#include "household/frmaddlocuinta.h"
#include "household/adeverinte.h"
#include "household/frmaddmembru.h"
#include "household/frmaddmembrii2.h"
#include "household/frmaddvenituri.h"
#include "household/frmbife.h"
#include "household/frmmotiv.h"
#include "household/workingset.h"
#include "platform/grid/grid.h"
#include "platform/ui/valoaretinuta.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/listacodata.h"
#include "platform/ui/numartastat.h"
#include "platform/ui/bariera.h"
#include "platform/ui/dataoptionala.h"
#include "platform/ui/renuntare.h"
#include "platform/db/database.h"
#include "reference/frmbarembun.h"
#include "reference/frmdateprimarie.h"
#include "reference/frmisr.h"
#include "reference/frmmentenanta.h"
#include "ferestrereferinta.h"
#include "fixturaeditoare.h"
#include "support/registru.h"
#include "support/tastare.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <QValidator>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace kestrova;

namespace {

// A whole number, one with decimals, a code of digits; a document number
// (digits and dots) and a series of letters are codes that are not numbers.
enum class Fel { Intreg, Zecimale, Cod, CifreSiPuncte, Litere };

const QString FaraZecimale = QStringLiteral("Campul primeste un numar intreg, fara zecimale.");
const QString Negativ = QStringLiteral("Campul nu primeste numere negative.");
const QString DoarCifre = QStringLiteral("Campul primeste doar cifre.");
const QString FaraBlancuri = QStringLiteral("Campul primeste doar cifre, fara blancuri.");
const QString DoarNumar = QStringLiteral("Campul primeste doar un numar, cu virgula pentru zecimale.");
const QString DoarCifreSiPuncte = QStringLiteral("Campul primeste doar cifre si puncte.");
const QString DoarLitere = QStringLiteral("Campul primeste doar litere.");

// What typing a text into a field of a kind leaves: the number read (the
// field is left), or the tip of a field that keeps the focus.
struct Asteptat {
    const char* numar; // nullptr: refused
    QString sfat;
};

Asteptat asteptat(const char* tastat, Fel fel, int zecimale, int cifre)
{
    const QString t = QString::fromLatin1(tastat);
    if (fel == Fel::Litere)
        return {nullptr, DoarLitere};
    if (fel == Fel::CifreSiPuncte)
        return t == "007" ? Asteptat{"7", {}} : Asteptat{nullptr, DoarCifreSiPuncte};
    const bool intreg = fel != Fel::Zecimale;
    // A code of digits takes digits: a comma or a dot is no decimal of it.
    if (fel == Fel::Cod && (t.contains(u',') || t.contains(u'.')))
        return {nullptr, DoarCifre};
    if (t == "48,5")
        return intreg ? Asteptat{nullptr, FaraZecimale} : Asteptat{"48.5", {}};
    // A dot that may stand between thousands: the field asks which number
    // is meant, whatever its decimals (a code of digits has no dots at all).
    // A way of writing it is offered only where the field takes it: a field
    // of `cifre` digits takes no thousand of more.
    const QString preaMulte = QStringLiteral("Campul primeste cel mult %1 cifre.").arg(cifre);
    const auto mii = [&](const char* fara, const char* virgula, int cifreMii) -> Asteptat {
        const bool incape = cifre == 0 || cifreMii <= cifre;
        const bool caZecimale = virgula && !intreg && zecimale >= 3 && (cifre == 0 || cifreMii - 3 <= cifre);
        if (incape && caZecimale)
            return {nullptr, QStringLiteral("Punctul poate desparti miile sau zecimalele: scrieti %1 sau %2.").arg(fara, virgula)};
        if (caZecimale)
            return {nullptr, QStringLiteral("Nu se scriu puncte intre mii, iar campul nu primeste %1: primeste cel mult %2 "
                                            "cifre. Pentru zecimale scrieti %3.").arg(fara).arg(cifre).arg(virgula)};
        if (!incape)
            return {nullptr, preaMulte};
        return {nullptr, QStringLiteral("Nu se scriu puncte intre mii: scrieti %1.").arg(fara)};
    };
    // With decimals: none is a whole number, none has more than a field's decimals.
    const auto miiCuZecimale = [&](const char* fara, const char* faraO, bool oZecimalaExacta) -> Asteptat {
        if (cifre > 0 && 4 > cifre)
            return {nullptr, preaMulte};
        if (intreg)
            return {nullptr, FaraZecimale};
        if (zecimale == 1)
            return oZecimalaExacta ? mii(faraO, nullptr, 4) : Asteptat{nullptr, QStringLiteral("Campul primeste cel mult o zecimala.")};
        return mii(fara, nullptr, 4);
    };
    if (t == "1.234,56")
        return miiCuZecimale("1234,56", nullptr, false);
    if (t == "1.000")
        return mii("1000", "1,000", 4);
    if (t == "12.345")
        return mii("12345", "12,345", 5);
    // 1000,50 in a whole-number field is no whole number: nothing is offered.
    if (t == "1.000,50")
        return miiCuZecimale("1000,50", "1000,5", true);
    // A dot no thousands have is the decimal point.
    if (t == "0.164" && !intreg && zecimale < 3)
        return {nullptr, QStringLiteral("Campul primeste cel mult %1.")
                             .arg(zecimale == 1 ? QStringLiteral("o zecimala") : QStringLiteral("%1 zecimale").arg(zecimale))};
    if (t == "0.164" || t == "1.5")
        return intreg ? Asteptat{nullptr, FaraZecimale} : Asteptat{tastat, {}};
    if (t == "-5") // a code of digits has no sign
        return {nullptr, fel == Fel::Cod ? DoarCifre : Negativ};
    if (t == "12a3")
        return {nullptr, intreg ? DoarCifre : DoarNumar};
    if (t == "007")
        return {"7", {}};
    if (t == " 5 ")
        return fel == Fel::Cod ? Asteptat{nullptr, FaraBlancuri} : Asteptat{"5", {}};
    if (t == "12 5") // two numbers: never joined into 125
        return {nullptr, fel == Fel::Cod ? FaraBlancuri : QStringLiteral("Campul primeste un singur numar.")};
    ADD_FAILURE() << tastat;
    return {};
}

const char* const Intrari[] = {"48,5", "1.234,56", "-5", "12a3", "007", " 5 ", "12 5",
                               "1.000", "12.345", "1.000,50", "0.164", "1.5"};

// The digits a number field takes before its comma, as its widest number
// shows them (a year's "9999"); 0 for one of any size.
int cifreCamp(const QLineEdit* camp)
{
    const QString proba = camp->property(ProbaLatime).toString();
    const QString lei = proba.section(u',', 0, 0).remove(u'-');
    // An amount of no count of digits is shown as 9999999,99 and takes as many as an amount holds.
    return proba.contains(u',') && lei.size() == 7 ? 0 : int(lei.size());
}

// The texts of numbers with dots, which a code of digits and dots or of letters takes as it takes any.
bool CuPuncte(const char* t)
{
    return qstrcmp(t, "1.000") == 0 || qstrcmp(t, "12.345") == 0 || qstrcmp(t, "1.000,50") == 0
        || qstrcmp(t, "0.164") == 0 || qstrcmp(t, "1.5") == 0;
}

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
    return QTest::qWaitFor([&] { return QToolTip::isVisible() && QToolTip::text() == SfatCuEsc(text); }, 5000);
}

// The field's name; the text line of a combo goes by the combo's.
QString numeCamp(const QLineEdit* c)
{
    const auto* combo = qobject_cast<const QComboBox*>(c->parentWidget());
    return combo && combo->lineEdit() == c ? combo->objectName() : c->objectName();
}

// The widget the keys go to while the field has the focus: the field, or its combo.
QWidget* tinta(QLineEdit* c)
{
    return c->focusProxy() ? c->focusProxy() : c;
}

class NumereTastate : public test::FixturaEditoare {
protected:
    // The clerk clicks into the field, chooses all of it and types.
    static void scrie(QLineEdit* camp, const QString& text)
    {
        ASSERT_TRUE(test::Intra(test::Intrare::Click, camp));
        ASSERT_TRUE(camp->hasFocus());
        QTest::keyClick(tinta(camp), Qt::Key_A, Qt::ControlModifier);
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
        {"frmDatePrimarie", [] { return std::make_unique<frmDatePrimarie>(); },
         {{"txtText(1)", Fel::Cod}, {"txtText(10)", Fel::Cod}, {"txtText(12)", Fel::Cod}}, nullptr, {}},
        {"frmAddLuna", &test::AdaugareLuna,
         {{"txtAddLuna(1)", Fel::Zecimale, 2}, {"txtAddLuna(2)", Fel::Zecimale, 2}}, nullptr, {}},
        {"frmAddDosare", &test::AdaugareDosar, {}, nullptr, {}},
        {"frmGenerareAn", &test::GenerareAn,
         {{"txtOreMunca", Fel::Zecimale, 2}, {"txtSalarMinim", Fel::Zecimale, 2}}, nullptr, {}},
        {"frmAddMembru", [this] { return std::make_unique<frmAddMembru>(set, ModEditare::Adaugare, 0); },
         {{"cboCNP", Fel::Cod}, {"txtMembru_2", Fel::Litere}, {"txtMembru_3", Fel::Cod},
          {"txtMembru_18", Fel::Zecimale, 4}, {"txtMembru_19", Fel::Zecimale, 4}},
         [](QDialog& d) { static_cast<frmAddMembru&>(d).chkVenit[1]->click(); }, {}},
        {"frmAddAct",
         [this] {
             membruPentruAct = std::make_unique<frmAddMembru>(set, ModEditare::Adaugare, 0);
             membruPentruAct->Adaug = ModEditare::Adaugare;
             return std::make_unique<frmAddAct>(*membruPentruAct);
         },
         {{"txtNrAct", Fel::CifreSiPuncte}}, nullptr, {}},
        {"frmAdAdeverinte", [] { return std::make_unique<frmAdAdeverinte>(ModEditare::Adaugare, 7, 11, std::nullopt); },
         {{"txtNrAdev", Fel::CifreSiPuncte}}, nullptr, {}},
        {"frmAddMembrii2", [] { return std::make_unique<frmAddMembrii2>(ModEditare::Adaugare); },
         {{"txtMembru_2", Fel::Cod}, {"txtMembru_3", Fel::Litere}, {"txtMembru_4", Fel::Cod}}, nullptr, {}},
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
        // No field of the window drops a key in silence (a validator): only
        // the text of a date has one, and every field the kit's one-line
        // rule, which takes every key (a line break only becomes a blank).
        for (QLineEdit* c : d->findChildren<QLineEdit*>()) {
            if (!qobject_cast<QAbstractSpinBox*>(c->parentWidget())) {
                const QValidator* v = c->validator();
                EXPECT_TRUE(!v || v->objectName() == QLatin1String("PeUnRand")) << numeCamp(c).toStdString();
                QString tastat = QStringLiteral("12,5 x");
                int cursor = 6;
                if (v) {
                    EXPECT_EQ(v->validate(tastat, cursor), QValidator::Acceptable) << numeCamp(c).toStdString();
                    EXPECT_EQ(tastat, QStringLiteral("12,5 x")) << numeCamp(c).toStdString();
                }
            }
        }
        int aleWindow = 0;
        for (QLineEdit* camp : d->findChildren<QLineEdit*>()) {
            if (!esteCampNumar(camp) || !camp->isVisibleTo(d.get()) || !camp->isEnabled() || camp->isReadOnly())
                continue;
            const QString nume = numeCamp(camp);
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
                if (CuPuncte(tastat) && (descriere.fel == Fel::CifreSiPuncte || descriere.fel == Fel::Litere))
                    continue;
                const Asteptat a = asteptat(tastat, descriere.fel, descriere.zecimale, cifreCamp(camp));
                scrie(camp, QString::fromLatin1(tastat));
                const QString inainte = camp->text();
                // Every key shows as typed (a code as long as its field takes,
                // a series in capitals).
                const QString aratat = QString::fromLatin1(tastat).left(LimitaTastare(camp) > 0 ? LimitaTastare(camp) : -1);
                EXPECT_EQ(inainte, descriere.fel == Fel::Litere ? aratat.toUpper() : aratat);
                // A field as long as its number (a year's four digits) holds
                // the text it kept, whose reason is its own ("1.23").
                const bool taiat = aratat.size() < qsizetype(qstrlen(tastat));
                QTest::keyClick(tinta(camp), Qt::Key_Tab);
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
                EXPECT_TRUE(taiat || sfat(a.sfat)) << QToolTip::text().toStdString();
                EXPECT_EQ(camp->text(), inainte);
                QTest::keyClick(tinta(camp), Qt::Key_Return);
                EXPECT_TRUE(camp->hasFocus());
                EXPECT_TRUE(d->isVisible());
                // OK is refused saying which text it refuses and why.
                if (QPushButton* b = ok(*d)) {
                    sui->clear();
                    QTest::mouseClick(b, Qt::LeftButton);
                    EXPECT_TRUE(d->isVisible());
                    ASSERT_EQ(sui->messages().size(), 1);
                    // Quoted as the field holds it, blanks and all.
                    EXPECT_TRUE(sui->messages()[0].contains("\"" + inainte + "\"")) << sui->messages()[0].toStdString();
                    EXPECT_TRUE(taiat || sui->messages()[0].endsWith(a.sfat)) << sui->messages()[0].toStdString();
                    EXPECT_TRUE(QTest::qWaitFor([&] { return camp->hasFocus(); }, 5000));
                }
                // Esc puts back what the field held and lets it go.
                QTest::keyClick(tinta(camp), Qt::Key_Escape);
                EXPECT_TRUE(d->isVisible());
                EXPECT_NE(camp->text(), inainte);
                QTest::keyClick(tinta(camp), Qt::Key_Tab);
                EXPECT_FALSE(camp->hasFocus());
            }
        }
        EXPECT_GT(aleWindow, 0);
        sui->answer(Answer::Yes);
        d->reject();
    }
    EXPECT_GE(campuri, 20);
}

// Valoare ISR: one number in two boxes. The "," between them is the
// window's own, so a "," typed after the lei moves on to the decimals; the
// ISR typed whole in the lei box is read by the one reader: "48.5" is 48.5,
// while "1.000" (a thousand or 1) and "2.500,00" are held with the tip, and
// Enter, Alt+O and a click on "Recalculare" name the box and store nothing.
TEST_F(NumereTastate, TheIsrTypedInEitherWritingIsTheIsrStoredOrHeld)
{
    const auto isr = [] { return BD().scalar("SELECT Continut FROM DateGen WHERE Denumire = 'ISR'").toString(); };
    enum class Cum { Enter, AltO, Click };
    const struct {
        const char* tastat;
        Cum cum;
        const char* stocat; // nullptr: held, nothing stored
        QString mesaj;      // held: the reason; stored: the end of the message
    } cazuri[] = {
        {"48,5", Cum::Enter, "48.5", "ISR folosit: 48,5 lei."},
        {"48.5", Cum::Enter, "48.5", "ISR folosit: 48,5 lei."},
        {"48.5", Cum::AltO, "48.5", "ISR folosit: 48,5 lei."},
        {"525,050", Cum::Enter, "525.050", "ISR folosit: 525,050 lei."},
        {"525.05", Cum::Click, "525.05", "ISR folosit: 525,05 lei."},
        {"1000", Cum::Enter, "1000", "ISR folosit: 1000 lei."},
        {"0.999", Cum::Enter, nullptr, "Campul \"Valoare\": ISR-ul 0,999 este mai mic de 1 leu."},
        {"1.000", Cum::Enter, nullptr, "Punctul poate desparti miile sau zecimalele: scrieti 1000 sau 1,000."},
        {"1.000", Cum::AltO, nullptr, "Punctul poate desparti miile sau zecimalele: scrieti 1000 sau 1,000."},
        {"2.500,00", Cum::Click, nullptr, "Nu se scriu puncte intre mii: scrieti 2500,00."},
        // The lei box takes four digits: only the decimals are offered, or nothing.
        {"12.345", Cum::Enter, nullptr, "Nu se scriu puncte intre mii, iar campul nu primeste 12345: primeste cel mult 4 "
                                        "cifre. Pentru zecimale scrieti 12,345."},
        {"1.000.000", Cum::Enter, nullptr, "Campul primeste cel mult 4 cifre."},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(std::string(c.tastat) + " " + std::to_string(int(c.cum)));
        BD().exec("UPDATE DateGen SET Continut = '500' WHERE Denumire = 'ISR'");
        frmISR w;
        arata(w);
        ASSERT_EQ(w.txtZecimale->text(), "000");
        scrie(w.txtValoare, QString::fromLatin1(c.tastat));
        sui->clear();
        switch (c.cum) {
        case Cum::Enter:
            // Enter moves on to the decimals, and from there presses "Recalculare".
            for (int i = 0; i < 2 && w.isVisible() && sui->messages().isEmpty(); ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            break;
        case Cum::AltO: QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier); break;
        case Cum::Click: QTest::mouseClick(w.cmdOK, Qt::LeftButton); break;
        }
        // (A button's Alt key clicks it a moment later, as it shows the press.)
        ASSERT_TRUE(QTest::qWaitFor([&] { return !sui->messages().isEmpty(); }, 5000));
        EXPECT_TRUE(sui->messages().last().endsWith(c.mesaj)) << sui->messages().join("; ").toStdString();
        if (c.stocat) {
            EXPECT_EQ(isr(), c.stocat);
            EXPECT_FALSE(w.isVisible());
            continue;
        }
        EXPECT_EQ(isr(), "500");
        EXPECT_TRUE(w.isVisible());
        if (c.mesaj.contains("ISR-ul")) {
            // Under a leu: "ISR invalid.", the box and the ISR it holds; the box has the focus.
            EXPECT_EQ(sui->messages(), QStringList{"ISR invalid.\n" + c.mesaj});
            EXPECT_TRUE(QTest::qWaitFor([&] { return w.txtValoare->hasFocus(); }, 5000));
            continue;
        }
        // Held in the lei box, named by the message; Esc gives back what it held.
        EXPECT_EQ(sui->messages().size(), 1);
        EXPECT_TRUE(sui->messages()[0].startsWith("Campul \"" + NumeCamp(w.txtValoare) + "\": \"" + c.tastat + "\""))
            << sui->messages()[0].toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.txtValoare->hasFocus(); }, 5000));
        EXPECT_EQ(w.txtValoare->text(), QString::fromLatin1(c.tastat));
        QTest::keyClick(w.txtValoare, Qt::Key_Escape);
        EXPECT_EQ(w.txtValoare->text(), "500");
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
        {f.txtDispoz[2], "1.234,56", "Nu se scriu puncte intre mii: scrieti 1234,56."},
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
    EXPECT_EQ(sui->messages(), QStringList{"Nr dispozitie: \"48,5\" nu poate fi pastrat. " + FaraZecimale});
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

// The codes of the member editor and the document numbers, typed by keys:
// a character they cannot hold keeps the field with its tip (a comma never
// joins two CNPs into one), and what is typed right is what is kept.
TEST_F(NumereTastate, CodesAndDocumentNumbersAreKeptAsTyped)
{
    const auto tinut = [](QDialog& d, QLineEdit* camp, const char* tastat, const QString& motiv) {
        scrie(camp, QString::fromLatin1(tastat));
        EXPECT_EQ(camp->text().toLower(), QString::fromLatin1(tastat).toLower());
        QTest::keyClick(tinta(camp), Qt::Key_Tab);
        EXPECT_TRUE(camp->hasFocus());
        EXPECT_TRUE(sfat(motiv)) << QToolTip::text().toStdString();
        QTest::mouseClick(ok(d), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(tinta(camp), Qt::Key_Escape);
    };
    {
        SCOPED_TRACE("frmAddMembru");
        set.MembriCerere.clear();
        frmAddMembru w(set, ModEditare::Adaugare, 0);
        arata(w);
        QLineEdit* cnp = w.cboCNP->lineEdit();
        EXPECT_EQ(LimitaTastare(cnp), 13);
        tinut(w, cnp, "1850305,40001", DoarCifre);
        tinut(w, w.txtMembru[2], "a1", DoarLitere);
        tinut(w, w.txtMembru[3], "12.3", DoarCifre);
        EXPECT_TRUE(set.MembriCerere.empty());
        scrie(cnp, "1850305400015");
        scrie(w.txtMembru[0], "Pop");
        scrie(w.txtMembru[1], "Ion");
        scrie(w.txtMembru[2], "ar");
        EXPECT_EQ(w.txtMembru[2]->text(), "AR");
        scrie(w.txtMembru[3], "012345");
        QTest::keyClick(w.txtMembru[3], Qt::Key_Tab);
        sui->clear();
        QTest::mouseClick(ok(w), Qt::LeftButton);
        ASSERT_EQ(set.MembriCerere.size(), 1u) << sui->messages().join("; ").toStdString();
        EXPECT_EQ(set.MembriCerere[0].CNP, "1850305400015");
        EXPECT_EQ(set.MembriCerere[0].SerieBI, "AR");
        EXPECT_EQ(set.MembriCerere[0].NrBI, "012345");
    }
    {
        SCOPED_TRACE("frmAddAct");
        frmAddMembru m(set, ModEditare::Adaugare, 0);
        m.Adaug = ModEditare::Adaugare;
        frmAddAct a(m);
        arata(a);
        ASSERT_GT(a.cboTipAct->count(), 0);
        a.cboTipAct->alege(0);
        tinut(a, a.txtNrAct, "12,3", DoarCifreSiPuncte);
        scrie(a.txtNrAct, "12.3");
        QTest::keyClick(a.txtNrAct, Qt::Key_Tab);
        sui->clear();
        QTest::mouseClick(ok(a), Qt::LeftButton);
        ASSERT_EQ(m.Grid->Rows(), 2) << sui->messages().join("; ").toStdString();
        EXPECT_EQ(m.Grid->Cell(1, adeverinte::ColNr).Text(), "12.3");
    }
    {
        SCOPED_TRACE("frmAdAdeverinte");
        frmAdAdeverinte e(ModEditare::Adaugare, 7, 7, std::nullopt);
        arata(e);
        tinut(e, e.txtNrAdev, "4 5", DoarCifreSiPuncte);
        scrie(e.txtNrAdev, "4.5");
        QTest::keyClick(e.txtNrAdev, Qt::Key_Tab);
        e.dtpDataExp->setData(QDate(2015, 6, 30));
        ASSERT_GT(e.cboTipAdev->count(), 0);
        e.cboTipAdev->alege(0);
        sui->clear();
        QTest::mouseClick(ok(e), Qt::LeftButton);
        EXPECT_EQ(BD().scalar("SELECT NrAdev FROM Adeverinte WHERE MembruID = 7").toString(), "4.5")
            << sui->messages().join("; ").toStdString();
    }
}

// "Renunt" while a field holds a text it cannot keep (a number that is not
// one, a date that is not a day): the real button is pressed through the
// field's hold, asks before typed work is lost, and on Da leaves the window
// storing nothing; on Nu the field still holds its text.
TEST_F(NumereTastate, RenuntLeavesAWindowHoldingAWrongValueAndStoresNothing)
{
    BD().exec("UPDATE Cereri SET DataCerere = '2015-03-02', DataStare = '2015-03-02', LuniRetro = 1 WHERE CerereID = 7");
    const auto stareCerere = [] {
        const Row r = BD().one("SELECT DataCerere, LuniRetro, Versiune FROM Cereri WHERE CerereID = 7");
        return r.text("DataCerere") + "|" + r.text("LuniRetro") + "|" + r.text("Versiune");
    };
    const struct Caz {
        const char* nume;
        std::function<std::unique_ptr<QDialog>()> deschide;
        std::function<QWidget*(QDialog&)> camp;
        const char* tastat;
        std::function<QString()> stocat; // what the window would store into
    } cazuri[] = {
        {"frmAddDispozitie number", [] { return std::make_unique<frmAddDispozitie>(ModEditare::Adaugare, 7); },
         [](QDialog& d) { return static_cast<frmAddDispozitie&>(d).txtDispoz[0]; }, "48,5",
         [] { return BD().scalar("SELECT COUNT(*) FROM Dispozitii").toString(); }},
        {"frmAddCerere number", [] { return std::make_unique<frmAddCerere>(ModEditare::Modificare, 7); },
         [](QDialog& d) { return static_cast<frmAddCerere&>(d).txt(Camp::LuniRetro); }, "1e3", stareCerere},
        {"frmAddCerere date", [] { return std::make_unique<frmAddCerere>(ModEditare::Modificare, 7); },
         [](QDialog& d) { return static_cast<frmAddCerere&>(d).dtpData[0]; }, "31.04.2026", stareCerere},
        {"frmBaremBun coefficient", [] { return std::make_unique<frmBaremBun>(); },
         [](QDialog& d) { return static_cast<frmBaremBun&>(d).Txt[0]; }, "48.5.1",
         [] { return BD().scalar("SELECT group_concat(Barem) FROM Barem").toString(); }},
        {"frmAddLocuinta rooms", [this] { return std::make_unique<frmAddLocuinta>(set); },
         [](QDialog& d) { return static_cast<frmAddLocuinta&>(d).txtNrCamere; }, "2,5",
         [this] { return QString::number(set.LocuintaCerere.NrCamere); }},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        const QString inainte = c.stocat();
        std::unique_ptr<QDialog> d = c.deschide();
        arata(*d);
        QWidget* camp = c.camp(*d);
        ASSERT_TRUE(test::Intra(test::Intrare::Click, camp));
        if (auto* le = qobject_cast<QLineEdit*>(camp))
            QTest::keyClick(tinta(le), Qt::Key_A, Qt::ControlModifier);
        test::Tasteaza(QString::fromLatin1(c.tastat));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(camp->hasFocus() || camp->isAncestorOf(QApplication::focusWidget()));
        auto* renunt = d->findChild<QPushButton*>(QStringLiteral("cmdCancel"));
        ASSERT_NE(renunt, nullptr);

        sui->clear();
        sui->answer(Answer::No);
        QTest::mouseClick(renunt, Qt::LeftButton);
        EXPECT_EQ(sui->messages(), QStringList{Renuntare::Intrebare});
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([&] { return camp->hasFocus() || camp->isAncestorOf(QApplication::focusWidget()); }, 5000));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(camp->hasFocus() || camp->isAncestorOf(QApplication::focusWidget())); // still held

        sui->clear();
        sui->answer(Answer::Yes);
        QTest::mouseClick(renunt, Qt::LeftButton);
        EXPECT_EQ(sui->messages(), QStringList{Renuntare::Intrebare});
        EXPECT_TRUE(QTest::qWaitFor([&] { return !d->isVisible(); }, 5000));
        EXPECT_EQ(d->result(), int(QDialog::Rejected));
        d.reset();
        EXPECT_EQ(c.stocat(), inainte);
    }
}

// While a field holds a text, its tip stands where it covers no button of
// the window, inside the screen (a field near the screen's right edge too),
// and OK pressed once the tip is gone says which field holds what and why,
// storing nothing.
TEST_F(NumereTastate, AHeldFieldsTipCoversNoButtonAndOkNamesTheField)
{
    const auto sfatAfisat = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QTipLabel") && w->isVisible())
                return w;
        return static_cast<QWidget*>(nullptr);
    };
    {
        SCOPED_TRACE("frmISR");
        const QString isr = BD().scalar("SELECT Continut FROM DateGen WHERE Denumire = 'ISR'").toString();
        frmISR w;
        arata(w);
        scrie(w.txtValoare, QStringLiteral("4a"));
        QTest::keyClick(w.txtValoare, Qt::Key_Tab);
        ASSERT_TRUE(sfat(DoarNumar)); // the ISR whole: a number with its decimals
        QWidget* s = sfatAfisat();
        ASSERT_NE(s, nullptr);
        const QRect loc(s->pos(), s->size());
        for (QPushButton* b : w.findChildren<QPushButton*>())
            EXPECT_FALSE(loc.intersects(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())))
                << b->text().toStdString() << " under the tip";
        // Recalculare (the window's OK) is pressed, not the tip: refused, naming the text.
        sui->clear();
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        EXPECT_EQ(sui->messages(), QStringList{"Campul \"" + NumeCamp(w.txtValoare) + "\": \"4a\" nu este un numar. " + DoarNumar});
        EXPECT_FALSE(NumeCamp(w.txtValoare).isEmpty());
        EXPECT_EQ(BD().scalar("SELECT Continut FROM DateGen WHERE Denumire = 'ISR'").toString(), isr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.txtValoare->hasFocus(); }, 5000));
        QTest::keyClick(w.txtValoare, Qt::Key_Escape);
    }
    {
        SCOPED_TRACE("frmAddCerere");
        const auto stocat = [] { return BD().one("SELECT LuniRetro, DataCerere FROM Cereri WHERE CerereID = 7").text("DataCerere"); };
        const QString inainte = stocat();
        frmAddCerere e(ModEditare::Modificare, 7);
        arata(e);
        const struct {
            QWidget* camp;
            const char* tastat;
            const char* eticheta;
            QString motiv;
        } cazuri[] = {
            {e.txt(Camp::LuniRetro), "1e3", "Nr luni retroactiv", "\"1e3\" nu este un numar. " + DoarCifre},
            // The pairs of numbers under one caption, "/" between them: each by its own name.
            {e.txt(Camp::NrDosar), "12a", "Nr. dosar\":", "\"12a\" nu este un numar. " + DoarCifre},
            {e.txt(Camp::NrCerere), "12a", "Nr. cerere\":", "\"12a\" nu este un numar. " + DoarCifre},
            {e.dtpData[0], "31.04.2026", "Data", TextDataNeterminata("31.04.2026")},
            {e.txt(Camp::VenitTotal), "1e3", "Total venituri", "\"1e3\" nu este un numar. " + DoarNumar},
        };
        for (const auto& c : cazuri) {
            SCOPED_TRACE(c.tastat);
            ASSERT_TRUE(test::Intra(test::Intrare::Click, c.camp));
            if (auto* le = qobject_cast<QLineEdit*>(c.camp))
                QTest::keyClick(le, Qt::Key_A, Qt::ControlModifier);
            test::Tasteaza(QString::fromLatin1(c.tastat));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* s = sfatAfisat();
            ASSERT_NE(s, nullptr);
            EXPECT_TRUE(c.camp->screen()->availableGeometry().contains(QRect(s->pos(), s->size())))
                << "tip at " << s->x() << "," << s->y() << " " << s->width() << "x" << s->height();
            QToolTip::hideText();
            ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000));
            sui->clear();
            QTest::mouseClick(e.cmdOK, Qt::LeftButton);
            ASSERT_EQ(sui->messages().size(), 1);
            EXPECT_TRUE(sui->messages()[0].startsWith(QStringLiteral("Campul \"%1").arg(c.eticheta)))
                << sui->messages()[0].toStdString();
            EXPECT_TRUE(sui->messages()[0].endsWith(c.motiv)) << sui->messages()[0].toStdString();
            EXPECT_TRUE(e.isVisible());
            EXPECT_EQ(stocat(), inainte);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
    }
}

// The amount cells of the incomes and goods grids are typed as a number
// field is: every key shows, a text that is no amount keeps the cell with a
// tip (Enter, Tab, the arrows, a click on another cell or on OK do not get
// past it), Esc drops it, and OK stores what the cell held before.
TEST_F(NumereTastate, TheAmountCellsOfTheIncomesAndGoodsGridsHoldWhatIsNoAmount)
{
    const struct {
        const char* tastat; // UTF-8
        QString sfat;
        bool laTastare = true; // the tip comes with the keys (else once the cell is to be left)
    } cazuri[] = {
        {"1e3", DoarNumar},
        {"\u22125", DoarNumar}, // a typographic minus
        {"-5", Negativ},
        {"\u0663", DoarNumar},       // an Arabic-Indic three
        {"\uFF14\uFF18", DoarNumar}, // full-width digits
        {"12 5", QStringLiteral("Campul primeste un singur numar.")},
        {"1.234,5", QStringLiteral("Nu se scriu puncte intre mii: scrieti 1234,5.")},
        {"1.000,50", QStringLiteral("Nu se scriu puncte intre mii: scrieti 1000,50.")},
        // A thousand or one: "1.000" may still become "1.0005" while typed.
        {"1.000", QStringLiteral("Punctul poate desparti miile sau zecimalele: scrieti 1000 sau 1,000."), false},
        {"12.345", QStringLiteral("Punctul poate desparti miile sau zecimalele: scrieti 12345 sau 12,345."), false},
        // A number of more digits than the application's total takes: held
        // at entry, as its field holds it, so no total is made of it.
        {"10000000000000", QStringLiteral("Campul primeste cel mult 9 cifre.")},
        {"1000000000", QStringLiteral("Campul primeste cel mult 9 cifre.")},
    };
    struct Grila {
        const char* nume;
        std::function<std::unique_ptr<QDialog>(SetLucruCerere&)> deschide;
        int coloana;
        int coloanaNume; // the row's name
    };
    const Grila grile[] = {
        {"frmAddVenituri", [](SetLucruCerere& s) { return std::make_unique<frmAddVenituri>(s); }, 2, 1},
        {"frmBife", [](SetLucruCerere& s) { return std::make_unique<frmBife>(s); }, 5, 3},
    };
    const auto sume = [](const SetLucruCerere& s) { return std::make_pair(s.VenituriCerere, s.BifeValori); };
    for (const Grila& g : grile) {
        for (const auto& c : cazuri) {
            const QString tastat = QString::fromUtf8(c.tastat);
            SCOPED_TRACE(std::string(g.nume) + " " + c.tastat);
            SetLucruCerere s;
            s.VenituriCerere[4] = *Currency::parse(u"120");
            s.BifeValori[4] = *Currency::parse(u"2");
            const auto inainte = sume(s);
            std::unique_ptr<QDialog> d = g.deschide(s);
            arata(*d);
            Grid* grid = d->findChild<Grid*>();
            ASSERT_TRUE(grid);
            const QString celula = grid->text(5, g.coloana);
            grid->SetActiveCell(5, g.coloana);
            grid->setFocus();
            test::Tasteaza(tastat);
            ASSERT_TRUE(grid->IsEditing());
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_TRUE(editor);
            EXPECT_EQ(editor->text(), tastat);
            if (c.laTastare) {
                EXPECT_TRUE(sfat(c.sfat)) << QToolTip::text().toStdString();
            }
            for (Qt::Key k : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Down, Qt::Key_Up}) {
                QTest::keyClick(editor, k);
                EXPECT_TRUE(grid->IsEditing());
                EXPECT_TRUE(editor->hasFocus());
                EXPECT_EQ(editor->text(), tastat);
            }
            EXPECT_TRUE(sfat(c.sfat)) << QToolTip::text().toStdString();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(7, g.coloana).center());
            // OK names the row whose cell holds the text, and why.
            sui->clear();
            QTest::mouseClick(ok(*d), Qt::LeftButton);
            EXPECT_TRUE(d->isVisible());
            ASSERT_EQ(sui->messages().size(), 1);
            EXPECT_TRUE(sui->messages()[0].startsWith("Campul \"" + grid->text(5, g.coloanaNume).simplified().left(67)))
                << sui->messages()[0].toStdString();
            EXPECT_TRUE(sui->messages()[0].endsWith(c.sfat)) << sui->messages()[0].toStdString();
            EXPECT_EQ(grid->ActiveRow(), 5);
            EXPECT_EQ(grid->text(5, g.coloana), celula);
            EXPECT_TRUE(sume(s) == inainte);
            // Esc drops the text typed: the cell keeps its amount, OK stores it.
            QTest::keyClick(editor, Qt::Key_Escape);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !grid->IsEditing(); }, 5000));
            EXPECT_EQ(grid->text(5, g.coloana), celula);
            sui->clear();
            QTest::mouseClick(ok(*d), Qt::LeftButton);
            EXPECT_FALSE(d->isVisible()) << sui->messages().join("; ").toStdString();
            EXPECT_TRUE(sume(s) == inainte);
        }
    }
}

// "Venit/membru" follows the total the field stands for: while it holds
// "1.000" (a thousand or 1) it shows what the total taken before gives, and
// Esc brings back the total and what follows from it.
TEST_F(NumereTastate, AHeldTotalShowsTheIncomePerMemberOfTheTotalTaken)
{
    frmAddCerere e(ModEditare::Modificare, 7);
    arata(e);
    QLineEdit* total = e.txt(Camp::VenitTotal);
    QLineEdit* peMembru = e.txt(Camp::VenitPeMembru);
    e.txt(Camp::NrMembrii)->setText(QStringLiteral("3")); // a family of three
    scrie(total, QStringLiteral("300"));
    QTest::keyClick(total, Qt::Key_Tab);
    const QString dinTotal = peMembru->text();
    ASSERT_EQ(dinTotal, "100");
    for (const char* tastat : {"1.000", "12.345", "1.000,50", "0.500"}) {
        SCOPED_TRACE(tastat);
        scrie(total, QString::fromLatin1(tastat));
        QTest::keyClick(total, Qt::Key_Tab);
        EXPECT_TRUE(total->hasFocus());
        EXPECT_EQ(peMembru->text(), dinTotal);
        QTest::keyClick(total, Qt::Key_Escape);
        EXPECT_EQ(total->text(), "300");
        EXPECT_EQ(peMembru->text(), dinTotal);
    }
}
