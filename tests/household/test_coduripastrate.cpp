// A stored code that a household dialog's list does not hold (a list changed
// since, or a code written by another program) survives opening the record
// and pressing OK without changing anything, and the list shows it by its
// number. A child whose school situation is such a code is still counted.
#include "application/calculcuantum.h"
#include "application/datecalculbd.h"
#include "household/adeverintebd.h"
#include "household/frmadadeverinte.h"
#include "household/frmaddlocuinta.h"
#include "household/frmaddmembru.h"
#include "membru/membrutest.h"
#include "support/coduripastrate.h"

#include <QCheckBox>

using namespace kestrova;
using namespace kestrova::test;

namespace {

class CoduriPastrate : public BazaMembri {
protected:
    void SetUp() override
    {
        BazaMembri::SetUp();
        set.MembriCerere = {adult(), copil("Ana", 3), copil("Dan", 3)};
        // A certificate of a pupil, for the certificate editor.
        BD().exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (11, 'Popescu', 'Ion', '1850305400011')");
        BD().exec("INSERT INTO Cereri (CerereID, NrCerere, MembruID1) VALUES (1, 7, 11)");
        BD().exec("INSERT INTO Adeverinte (AdevID, CerereID, MembruID, TipAdeverinta, NrAdev, DataExpAdev, AdvCurenta) "
                  "VALUES (1, 1, 11, 3, '12', '2015-06-30', 1)");
    }

    static MembruCerere adult()
    {
        MembruCerere m;
        m.Nume = "Popescu";
        m.Prenume = "Ion";
        m.CNP = CnpValid("185030540001");
        m.RudenieID = 1;
        m.TipAct = 1;
        m.CetatenieID = 1;
        m.ResedintaID = 1;
        m.StCivila = 2;
        m.Studii = 2;
        m.OcupatieID = 5;
        m.Repetent = 1;
        return m;
    }
    static MembruCerere copil(const char* prenume, std::uint8_t studii)
    {
        MembruCerere m;
        m.Nume = "Popescu";
        m.Prenume = prenume;
        m.CNP = CnpValid(prenume[0] == 'A' ? "610041540001" : "612061540001");
        m.RudenieID = 3;
        m.TipAct = 4;
        m.CetatenieID = 1;
        m.ResedintaID = 1;
        m.Studii = studii;
        m.Repetent = 0;
        m.Data18Ani = QDate(2028, 4, 15);
        m.StareMembru = 1;
        return m;
    }

    // The children the calculation counts in the working set, and its amount.
    RezultatCalcul calcul()
    {
        DateCalculBD date(BD());
        return CalculeazaCuantum(IntrareDinSetLucru(set, Currency(), 1, QDate(2015, 3, 1), lunaActiva().Luna, lunaActiva().An), date);
    }
};

} // namespace

TEST_F(CoduriPastrate, AStoredCodeTheListDoesNotHoldSurvivesOpenAndOk)
{
    // The currency shows only beside an amount.
    set.MembriCerere[2].suma = *Currency::parse(QStringLiteral("250"));
    const SetLucruCerere inceput = set;
    // A field of the member at a position of the working set; every row
    // starts from the same working set.
    const auto membru = [&](std::size_t poz, std::uint8_t MembruCerere::*camp, const char* nume, const char* lista,
                            qint64 cod) -> CodPastrat {
        return {"frmAddMembru", nume, cod,
                [this, &inceput, poz, camp](qint64 c) -> std::unique_ptr<QDialog> {
                    set = inceput;
                    set.MembriCerere[poz].*camp = static_cast<std::uint8_t>(c);
                    return std::make_unique<frmAddMembru>(set, ModEditare::Modificare, int(poz));
                },
                ListaNumita(lista), [this, poz, camp] { return qint64(set.MembriCerere[poz].*camp); }};
    };
    const auto locuinta = [&](std::uint8_t DateLocuinta::*camp, const char* nume, const char* lista) -> CodPastrat {
        return {"frmAddLocuinta", nume, 99,
                [this, &inceput, camp](qint64 c) -> std::unique_ptr<QDialog> {
                    set = inceput;
                    set.LocuintaCerere.*camp = static_cast<std::uint8_t>(c);
                    return std::make_unique<frmAddLocuinta>(set);
                },
                ListaNumita(lista), [this, camp] { return qint64(set.LocuintaCerere.*camp); }};
    };
    VerificaCoduriPastrate(
        {
            // The school situation of a child: 9, as in the registers of an earlier list.
            membru(1, &MembruCerere::Studii, "MembruCerere.Studii (child)", "cboMembru_12", 9),
            membru(0, &MembruCerere::OcupatieID, "MembruCerere.OcupatieID (adult)", "cboMembru_6", 99),
            membru(0, &MembruCerere::Studii, "MembruCerere.Studii (adult)", "cboMembru_5", 99),
            membru(0, &MembruCerere::RudenieID, "MembruCerere.RudenieID", "cboMembru_0", 99),
            membru(0, &MembruCerere::TipAct, "MembruCerere.TipAct", "cboMembru_1", 99),
            membru(0, &MembruCerere::CetatenieID, "MembruCerere.CetatenieID", "cboMembru_2", 99),
            membru(0, &MembruCerere::ResedintaID, "MembruCerere.ResedintaID", "cboMembru_3", 99),
            membru(0, &MembruCerere::StCivila, "MembruCerere.StCivila", "cboMembru_4", 99),
            membru(0, &MembruCerere::DrAsSociala, "MembruCerere.DrAsSociala", "cboMembru_7", 99),
            membru(1, &MembruCerere::StareMembru, "MembruCerere.StareMembru", "cboMembru_8", 99),
            membru(1, &MembruCerere::MotivID, "MembruCerere.MotivID", "cboMembru_11", 99),
            membru(0, &MembruCerere::TipIncalzTrecut, "MembruCerere.TipIncalzTrecut", "cboMembru_14", 99),
            membru(2, &MembruCerere::TipValuta, "MembruCerere.TipValuta", "cboMembru_16", 99),
            locuinta(&DateLocuinta::TipDobandire, "Cereri.TipDobandire", "cboLocuinta_0"),
            locuinta(&DateLocuinta::RegimJuridLoc, "Cereri.RegimJuridLoc", "cboLocuinta_1"),
            locuinta(&DateLocuinta::GospodLoc, "Cereri.GospodLoc", "cboLocuinta_2"),
            locuinta(&DateLocuinta::TipLocuinta, "Cereri.TipLocuinta", "cboLocuinta_3"),
            locuinta(&DateLocuinta::TipIncalzire, "Cereri.TipIncalzire", "cboLocuinta_4"),
            {"frmAdAdeverinte", "Adeverinte.TipAdeverinta", 99,
             [](qint64 cod) -> std::unique_ptr<QDialog> {
                 BD().exec("UPDATE Adeverinte SET TipAdeverinta = ? WHERE AdevID = 1", {cod});
                 return std::make_unique<frmAdAdeverinte>(ModEditare::Modificare, 1, 11, adeverinte::CitesteAdeverinta(1));
             },
             ListaNumita("cboTipAdev"),
             [] { return BD().scalar("SELECT TipAdeverinta FROM Adeverinte WHERE AdevID = 1").toLongLong(); }},
        },
        ecran());
}

TEST_F(CoduriPastrate, AChildWhoseSchoolSituationTheListDoesNotHoldStillCounts)
{
    // Both children at school: the second one with a code of an earlier list,
    // once as a pupil who repeats the year (not counted) and once not.
    for (const std::uint8_t repetent : {0, 1}) {
        SCOPED_TRACE(repetent);
        set.MembriCerere[2].Studii = 9;
        set.MembriCerere[2].Repetent = repetent;
        const RezultatCalcul inainte = calcul();
        ASSERT_EQ(inainte.NrCopii, 2 - repetent);
        ASSERT_GT(inainte.Cuantum, Currency());
        {
            frmAddMembru w(set, ModEditare::Modificare, 2);
            EXPECT_EQ(w.chkMembru[2]->isChecked(), repetent == 1);
            w.cmdOK->click();
            ASSERT_TRUE(w.ESTE_OK_Cerere());
        }
        EXPECT_EQ(set.MembriCerere[2].Studii, 9);
        EXPECT_EQ(set.MembriCerere[2].Repetent, repetent);
        const RezultatCalcul dupa = calcul();
        EXPECT_EQ(dupa.NrCopii, 2 - repetent);
        EXPECT_EQ(dupa.Cuantum, inainte.Cuantum);
    }
    // The rule for a situation the clerk chooses is unchanged: a situation
    // that is not a pupil's clears "Copil repetent".
    set.MembriCerere[2].Repetent = 1;
    frmAddMembru w(set, ModEditare::Modificare, 2);
    w.cboMembru[12]->setCod(2); // FARA STUDII
    EXPECT_FALSE(w.chkMembru[2]->isChecked());
    w.cmdOK->click();
    EXPECT_EQ(set.MembriCerere[2].Studii, 2);
    EXPECT_EQ(set.MembriCerere[2].Repetent, 0);
}
