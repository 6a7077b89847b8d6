// The member editor's rules without its window: the member its fields make,
// what showing a member leaves as the window opened it, Repetent, and the
// messages of a CNP found in an application.
#include "household/membru.h"
#include "household/listemembri.h"

#include <gtest/gtest.h>
#include <optional>

using namespace kestrova;
namespace c = kestrova::campmembru;

namespace {

CampCod Cod(qint64 cod, const char* text)
{
    return CampCod{cod, QString::fromLatin1(text)};
}

} // namespace

TEST(RepetentMembru, OnlyAChosenSituationThatIsNoPupilsClearsTheBox)
{
    struct Caz {
        const char* situatie;
        qint64 cod;
        qint64 pastrat; // the stored code the list did not hold
        bool bifat;
        int stocat;     // Repetent as OK stores it
        bool permis;    // "Copil repetent" may stay ticked
    };
    const Caz cazuri[] = {
        {"", 0, 0, false, 1, false},                // no situation: 1, whatever the box
        {"", 0, 0, true, 1, false},
        {"elev cl i-viii", 3, 0, true, 1, true},
        {"elev cl i-viii", 3, 0, false, 0, true},
        {"ELEV cl ix-xii", 4, 0, true, 1, true},    // any case
        {"fara studii", 2, 0, false, 0, false},
        {"prescolar", 1, 0, true, 1, false},
        {"9", 9, 9, true, 1, true},                 // kept as stored: the box as stored
        {"9", 9, 9, false, 0, true},
        {"9", 9, 0, true, 1, false},                // a row "9" the clerk chose is no pupil's
        {"fara studii", 2, 9, true, 1, false},      // the clerk moved off the kept code
    };
    for (const Caz& k : cazuri) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(k.situatie).arg(k.cod).arg(k.pastrat).arg(k.bifat).toStdString());
        CampuriMembru f;
        f.cbo[c::SituatieScolara] = Cod(k.cod, k.situatie);
        f.bifa[c::Repetent] = k.bifat;
        EXPECT_EQ(RepetentDinCampuri(f), k.stocat);
        EXPECT_EQ(RepetentPermis(f.cbo[c::SituatieScolara], k.pastrat), k.permis);
    }
}

TEST(CopieMembru, TheKinshipPicksStudiesAndOccupationAndTheCurrencyNeedsItsBox)
{
    struct Caz {
        qint64 rudenie;
        bool valutaActiva;
        int studii, ocupatie;
        const char* ocupatieText;
        int valuta;
    };
    const Caz cazuri[] = {
        {1, true, 3, 5, "pensionar", 4},
        {2, false, 3, 5, "pensionar", 0},
        {4, true, 3, 5, "pensionar", 4},
        {5, true, 3, 5, "pensionar", 4},
        {3, true, 4, 0, "elev cl ix-xii", 4},
        {6, false, 4, 0, "elev cl ix-xii", 0},
        {10, true, 4, 0, "elev cl ix-xii", 4},
    };
    for (const Caz& k : cazuri) {
        SCOPED_TRACE(k.rudenie);
        CampuriMembru f;
        f.CNP = QStringLiteral(" 1850305400011 ");
        f.PersoanaAleasa = 11;
        f.txt[c::Nume] = QStringLiteral(" Popescu ");
        f.txt[c::Venit] = QStringLiteral(" 1234,5 ");
        f.txt[c::Suma] = QStringLiteral("250.75");
        f.cbo[c::Rudenie] = Cod(k.rudenie, "  frate ");
        f.cbo[c::Studii] = Cod(3, "studii medii");
        f.cbo[c::Profesie] = Cod(5, " pensionar ");
        f.cbo[c::SituatieScolara] = Cod(4, "elev cl ix-xii");
        f.cbo[c::Valuta] = Cod(4, "EURO");
        f.valutaActiva = k.valutaActiva;
        const MembruCerere m = MembruDinCampuri(f, ListeMembri());
        EXPECT_EQ(m.MembruID, 11);
        EXPECT_EQ(m.CNP, "1850305400011");
        EXPECT_EQ(m.Nume, "Popescu");
        EXPECT_EQ(m.RudenieID, k.rudenie);
        EXPECT_EQ(m.RudenieText, "frate") << "the text shown when the list names no such kinship";
        EXPECT_EQ(m.Studii, k.studii);
        EXPECT_EQ(m.OcupatieID, k.ocupatie);
        // No stored list here: the text as the combo shows it.
        EXPECT_EQ(m.OcupatieText, QString::fromLatin1(k.ocupatieText));
        EXPECT_EQ(m.Venit.toPlainString(), "1234.5") << "the comma is the decimal point, blanks around ignored";
        EXPECT_EQ(m.suma.toPlainString(), "250.75");
        EXPECT_EQ(m.TipValuta, k.valuta);
    }
}

TEST(CopieMembru, ShowingAMemberKeepsTheOpeningStateOfWhatItHasNot)
{
    // The fields as shown before: default rows, an issue date, boxes clear.
    CampuriMembru deschidere;
    deschidere.cbo[c::TipAct] = Cod(2, "buletin de identitate");
    deschidere.cbo[c::Cetatenie] = Cod(1, "romana");
    deschidere.cbo[c::Statut] = Cod(2, "membru nou");
    deschidere.data[c::DataElib] = QDate(2015, 3, 10);
    deschidere.bifa[c::Repetent] = true;

    MembruCerere gol;
    gol.RudenieID = 3;
    CampuriMembru f = deschidere;
    CampuriDinMembru(gol, f);
    EXPECT_EQ(f.cbo[c::TipAct].cod, 2) << "a code 0 leaves the list as it opened";
    EXPECT_EQ(f.cbo[c::Cetatenie].cod, 1);
    EXPECT_EQ(f.cbo[c::Statut].cod, 0) << "no status empties the list's default row";
    EXPECT_FALSE(f.data[c::DataElib].isValid()) << "no issue date shows none";
    EXPECT_FALSE(f.data[c::Data18Ani].isValid());
    EXPECT_TRUE(f.bifa[c::Repetent]) << "without a school situation the box is not written";
    EXPECT_FALSE(f.venitDa);

    // Studies go to both lists; the one the kinship does not read shows the
    // code only when its list holds it.
    for (const std::uint8_t rudenie : {1, 3}) {
        MembruCerere m;
        m.RudenieID = rudenie;
        m.Studii = 9;
        m.Repetent = 0;
        m.TipValuta = 4;
        m.suma = *Currency::parse(QStringLiteral("250"));
        CampuriMembru g = deschidere;
        CampuriDinMembru(m, g);
        EXPECT_EQ(g.cbo[c::Studii].cod, 9);
        EXPECT_EQ(g.cbo[c::SituatieScolara].cod, 9);
        EXPECT_EQ(g.cbo[c::Studii].doarDinLista, rudenie == 3);
        EXPECT_EQ(g.cbo[c::SituatieScolara].doarDinLista, rudenie == 1);
        EXPECT_FALSE(g.bifa[c::Repetent]);
        EXPECT_TRUE(g.venitDa);
        EXPECT_EQ(g.cbo[c::Valuta].cod, 4);
        EXPECT_EQ(g.txt[c::Suma], "250");
    }
}

TEST(VerificareMembru, AnAmountIsTakenWholeWithACommaOrAPointOrRefused)
{
    struct Caz {
        const char* venit;
        bool venitDa;
        const char* suma;
        std::optional<CampRefuz> refuz;
    };
    const Caz cazuri[] = {
        {"587,45", true, "587,45", std::nullopt},
        {"587.45", true, "1587.45", std::nullopt},
        {"587.45", true, "1 587.45", CampRefuz::Suma}, // a blank inside is not taken out
        {"12 5", false, "", CampRefuz::Venit},
        {"-5", false, "", CampRefuz::Venit},          // an income is not negative
        {"", false, "", std::nullopt},
        {"587,45 lei", false, "", CampRefuz::Venit},
        {"1.234,56", false, "", CampRefuz::Venit},
        {"0", true, "587;45", CampRefuz::Suma},
        {"0", false, "587;45", std::nullopt},  // no income from work: the amount is not read
    };
    for (const Caz& k : cazuri) {
        SCOPED_TRACE(std::string(k.venit) + " / " + k.suma);
        CampuriMembru f;
        f.CNP = QStringLiteral("1850305400011");
        f.txt[c::Nume] = QStringLiteral("Pop");
        f.txt[c::Prenume] = QStringLiteral("Ion");
        f.cbo[c::Rudenie].cod = 1;
        f.txt[c::Venit] = QString::fromLatin1(k.venit);
        f.txt[c::Suma] = QString::fromLatin1(k.suma);
        f.venitDa = k.venitDa;
        const std::optional<RefuzMembru> r = VerificaMembru(f, true, {}, -1);
        EXPECT_EQ(r ? std::optional<CampRefuz>(r->camp) : std::nullopt, k.refuz) << (r ? r->mesaj.toStdString() : "");
    }
    // What passes is kept to its decimals.
    CampuriMembru f;
    f.txt[c::Venit] = QStringLiteral("587,45");
    f.txt[c::Suma] = QStringLiteral("587,45");
    f.venitDa = true;
    const MembruCerere m = MembruDinCampuri(f, ListeMembri());
    EXPECT_EQ(m.Venit.toPlainString(), "587.45");
    EXPECT_EQ(m.suma.toPlainString(), "587.45");
}

TEST(CnpInCerere, AddingRefusesEveryCnpFoundChangingOnlyAnotherPersons)
{
    const CnpInCerere gasit{QStringLiteral("17"), 21, QStringLiteral("Pop"), QStringLiteral("Ion")};
    const QString la = QStringLiteral("CNP-ul acestei persoane exista in Baza de Date la Pop Ion");
    struct Caz {
        std::optional<CnpInCerere> gasit;
        bool adaug;
        qint64 aleasa;
        std::optional<QString> mesaj;
    };
    const Caz cazuri[] = {
        {std::nullopt, true, 0, std::nullopt},
        {std::nullopt, false, 21, std::nullopt},
        {gasit, true, 21, la + QStringLiteral(", cererea nr: 17")},
        {gasit, false, 21, std::nullopt},
        {gasit, false, 22, la},
        {gasit, false, 0, la},
    };
    for (const Caz& k : cazuri) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(bool(k.gasit)).arg(k.adaug).arg(k.aleasa).toStdString());
        EXPECT_EQ(MesajCnpInCerere(k.gasit, k.adaug, k.aleasa), k.mesaj);
    }
}
