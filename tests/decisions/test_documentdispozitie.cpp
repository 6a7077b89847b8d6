// The decision document's placeholder values, read from a small register.
#include "bazadecizii.h"
#include "core/globals.h"
#include "decisions/documentdispozitie.h"
#include "decisions/sabloanedocumente.h"
#include "platform/rtf/rtf.h"
#include "scriptedui/scriptedui.h"
#include "support/testsupport.h"

#include <QDir>

#include <gtest/gtest.h>

namespace kestrova::test {

namespace {

const QDate Iun30(2013, 6, 30);
const QDate Iul01(2013, 7, 1);

// Stores one grant with known values in the register; each test then changes a detail and compares
// the placeholder values built from it.
class DocumentDispozitie : public BazaDecizii {
protected:
    void SetUp() override
    {
        // The base class goes first: the statements below need the database it prepares.
        BazaDecizii::SetUp();
        BD().exec(QStringLiteral("INSERT INTO DatePrimarie (Denumire, Judet, Localitate, Primar, Secretar, TipLocalitate) "
                                 "VALUES ('Primaria', 'Brasov', 'Sacele', 'Ion Primaru', 'Ana Secretara', 2)"));
        // The two income limits per member, 210.2 and 557.03, that the cases dated 1 July 2013 lie
        // on or just above.
        BD().exec(QStringLiteral("UPDATE DateGen SET Continut = '210.2|557.03' WHERE Denumire = 'PRAGURI_VENIT'"));
        // Without the rows already there, the expected scale amount can come only from the rows
        // inserted below.
        BD().exec(QStringLiteral("DELETE FROM Barem"));
        // One scale row per class and children count: Barem = 10*NrPers + class code.
        const struct {
            // suma tells the income classes apart. The class 0.4 has no end, 0.74 ends on 30 June
            // 2013 and 1.06 begins the day after, so the start date decides which middle class
            // applies. With two children they give 21, 22 and 23.
            double suma;
            int cod;
            const char* inceput;
            const char* stop;
        } clase[] = {{0.4, 1, "2010-01-01", nullptr}, {0.74, 2, "2010-01-01", "2013-06-30"},
                     {1.06, 3, "2013-07-01", nullptr}};
        for (const auto& c : clase)
            for (int n = 1; n <= 4; ++n)
                BD().exec(QStringLiteral("INSERT INTO Barem (Tip, NrPers, Suma, Barem, DataInceput, DataStop) "
                                         "VALUES (1, ?, ?, ?, ?, ?)"),
                          {n, c.suma, 10 * n + c.cod, QString::fromLatin1(c.inceput),
                           c.stop ? Param(QString::fromLatin1(c.stop)) : Param()});
        cerereCu(1, 2, 150.5, QDate(2014, 3, 5), {}, QStringLiteral("motiv din cerere"), 2);
        // An income of 100 is below the first limit, so with two children the scale amount is 10*2
        // + 1 = 21.
        BD().exec(QStringLiteral("UPDATE Cereri SET VenitPeMembru = 100 WHERE CerereID = 1"));
        BD().exec(QStringLiteral("UPDATE Membrii SET CNP = '1800101123456' WHERE MembruID = 1"));
        // Sc is null on purpose: the address must leave the staircase out, with no empty "sc." in
        // it.
        BD().exec(QStringLiteral("UPDATE Familii SET Localitate = 'Sacele', Strada = 'Lunga', Nr = '5', Sc = NULL, "
                                 "Ap = '3', Judet = 'BV' WHERE FamilieID = 1"));
        dispozitie(1, 1, 12, QDate(2014, 3, 10), 1, 150.5);
        // The start date, 1 April 2014, falls under the limits valid from July 2013. The reason
        // differs from the application's, so a test can tell which of the two was printed.
        BD().exec(QStringLiteral("UPDATE Dispozitii SET DinData = '2014-04-01', CuantumVechi = 82, Motiv = 'motiv disp' "
                                 "WHERE DispozitieID = 1"));
        // These settings live in memory and outlast a test, so they are set again before each one.
        setariInMemorie().MotivDinCereri = 0;
        // A village office: the settings' word before the street.
        setariInMemorie().StrSat = QStringLiteral("sat");
    }
    // A refusal becomes an empty map, so a test that expects values fails on its comparison and
    // does not read an empty optional.
    rtf::Valori valori()
    {
        std::optional<rtf::Valori> v = ValoriDispozitie(BD(), 1);
        return v ? *v : rtf::Valori{};
    }
};

} // namespace

TEST_F(DocumentDispozitie, ValorileDeBaza)
{
    const rtf::Valori v = valori();
    // The keys are case-sensitive: #Judet# keeps the stored spelling and #JUDET# gives capitals,
    // also for letters with diacritics. Amounts have two decimals after a comma, so 150.5 becomes
    // 150,50, while the scale amount 21 is printed without decimals.
    const QList<std::pair<QByteArray, QString>> asteptat = {
        {"#Judet#", "Brasov"}, {"#JUDET#", "BRASOV"}, {"#Localitate#", "Sacele"}, {"#TipLoc#", "orașul"}, {"#COD#", ""},
        {"#LocalitateG#", "orașului Sacele"}, {"#LOCALITATEG#", "ORAȘULUI SACELE"},
        {"#Primar#", "Ion Primaru"}, {"#secretar#", "Ana Secretara"}, {"#NrC#", "1"}, {"#DataC#", "05.03.2014"},
        {"#tip#", "complementară"}, {"#TipFamilie#", "familie cu ambii părinți"}, {"#NrCopii#", "2"}, {"#copii#", "copii"}, {"#locuit#", "locuiesc"},
        {"#Nr#", "12"}, {"#DataDisp#", "10.03.2014"}, {"#DinData#", "01.04.2014"}, {"#suma#", "150,50"},
        {"#sumav#", "82,00"}, {"#barem#", "21"}, {"#Motiv#", "motiv disp"}, {"#Nume#", "Pop Ion"},
        {"#NumeF#", "Pop"}, {"#CNP#", "1800101123456"}, {"#Adresa#", "Sacele, sat Lunga, nr. 5, ap. 3"},
        {"#JudetD#", "BV"}, {"#sex2#", "Domnul"}, {"#domiciliat/domiciliata#", "domiciliat"},
        {"#Data#", QDate::currentDate().toString("dd.MM.yyyy")},
    };
    for (const auto& [cheie, valoare] : asteptat)
        EXPECT_EQ(v.value(cheie, "<lipsa>"), valoare) << cheie.constData();
    // A complete record must not make the program say anything.
    EXPECT_TRUE(sui->messages().isEmpty());
}

TEST_F(DocumentDispozitie, FormeDupaSex)
{
    // An odd first digit of the CNP gives the masculine forms and an even one the feminine,
    // whatever the century it stands for. Without a CNP the feminine forms are used.
    const struct {
        const char* cnp;
        bool barbat;
    } cazuri[] = {{"1800101123456", true}, {"2800101123456", false}, {"3800101123456", true},
                  {"4800101123456", false}, {"5000101123456", true}, {"6000101123456", false},
                  {"7800101123456", true}, {"8800101123456", false}, {"", false}};
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.cnp);
        BD().exec(QStringLiteral("UPDATE Membrii SET CNP = ? WHERE MembruID = 1"), {QString::fromLatin1(c.cnp)});
        const rtf::Valori v = valori();
        EXPECT_EQ(v.value("#sex#"), c.barbat ? "d-lui" : "d-nei");
        EXPECT_EQ(v.value("#numitului/numitei#"), c.barbat ? "numitului" : "numitei");
        EXPECT_EQ(v.value("#titular#"), c.barbat ? "titularul" : "titulara");
        EXPECT_EQ(v.value("#domiciliul#"), c.barbat ? "domiciliat" : "domiciliată");
    }
}

TEST_F(DocumentDispozitie, TextePeCazuri)
{
    struct Caz {
        const char* nume;
        const char* sql;
        QByteArray cheie;
        std::optional<QString> valoare; // nothing: the placeholder stays
    };
    // Each limit belongs to the class below it: from July 2013 an income of exactly 210.2 still
    // gives 21, and exactly 557.03 still gives 23. Before that, 370 gives 22. More than four
    // children use the row for four, so six give 41. The scale holds only rows of Tip 1, so an
    // application of kind 2 finds none.
    const QList<Caz> cazuri = {
        {"no number", "UPDATE Dispozitii SET NrDisp = NULL", "#Nr#", "......."},
        {"number 0", "UPDATE Dispozitii SET NrDisp = 0", "#Nr#", "......."},
        {"no date", "UPDATE Dispozitii SET DataDisp = NULL", "#DataDisp#", ".................."},
        {"commune", "UPDATE DatePrimarie SET TipLocalitate = 1", "#TipLoc#", "comuna"},
        {"commune, genitive", "UPDATE DatePrimarie SET TipLocalitate = 1", "#LocalitateG#", "comunei Sacele"},
        {"city", "UPDATE DatePrimarie SET TipLocalitate = 3", "#TipLoc#", "municipiul"},
        {"city, header", "UPDATE DatePrimarie SET TipLocalitate = 3", "#LOCALITATEG#", "MUNICIPIULUI SACELE"},
        {"no kind of place", "UPDATE DatePrimarie SET TipLocalitate = NULL", "#TipLoc#", ""},
        {"no kind of place, genitive", "UPDATE DatePrimarie SET TipLocalitate = NULL", "#LocalitateG#", "Sacele"},
        {"unknown kind of place", "UPDATE DatePrimarie SET TipLocalitate = 9", "#TipLoc#", ""},
        {"unknown kind of place, header", "UPDATE DatePrimarie SET TipLocalitate = 0", "#LOCALITATEG#", "SACELE"},
        {"single parent", "UPDATE Cereri SET TipCerere = 2", "#tip#", "monoparentală"},
        {"amount with decimals", "UPDATE Dispozitii SET Cuantum = 1234.5678", "#suma#", "1234,57"},
        {"whole amount", "UPDATE Dispozitii SET Cuantum = 82", "#suma#", "82,00"},
        {"one child", "UPDATE Cereri SET NrCopii = 1", "#copii#", "copil"},
        {"one child lives", "UPDATE Cereri SET NrCopii = 1", "#locuit#", "locuiește"},
        {"scale factor", "UPDATE Barem SET Barem = 0.328 WHERE NrPers = 2 AND Suma = 0.4", "#barem#", "0,328"},
        {"address locality only", "UPDATE Familii SET Strada = '', Nr = NULL, Ap = ''", "#Adresa#", "Sacele"},
        {"address with staircase", "UPDATE Familii SET Sc = 'B'", "#Adresa#", "Sacele, sat Lunga, nr. 5, sc. B, ap. 3"},
        {"address without locality", "UPDATE Familii SET Localitate = NULL", "#Adresa#", ", sat Lunga, nr. 5, ap. 3"},
        {"6 children: scale of 4", "UPDATE Cereri SET NrCopii = 6", "#barem#", "41"},
        {"200 on 30.06.2013", "UPDATE Cereri SET VenitPeMembru = 200; UPDATE Dispozitii SET DinData = '2013-06-30'",
         "#barem#", "21"},
        {"370 on 30.06.2013", "UPDATE Cereri SET VenitPeMembru = 370; UPDATE Dispozitii SET DinData = '2013-06-30'",
         "#barem#", "22"},
        {"210.2 on 01.07.2013", "UPDATE Cereri SET VenitPeMembru = 210.2; UPDATE Dispozitii SET DinData = '2013-07-01'",
         "#barem#", "21"},
        {"557.03 on 01.07.2013",
         "UPDATE Cereri SET VenitPeMembru = 557.03; UPDATE Dispozitii SET DinData = '2013-07-01'", "#barem#", "23"},
        {"no scale row", "UPDATE Cereri SET TipCerere = 2", "#barem#", std::nullopt},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        // The changes of a case are undone at its end, so each one starts from the record made in
        // SetUp.
        Tranzactie t(BD());
        // A case may hold several statements; they are split at "; " and run one at a time.
        for (const QString& sql : QString::fromLatin1(c.sql).split(QStringLiteral("; ")))
            BD().exec(sql);
        const rtf::Valori v = valori();
        // A refusal also gives an empty map, which would pass the check for a missing key below;
        // this line tells the two apart.
        EXPECT_FALSE(v.isEmpty());
        if (c.valoare)
            EXPECT_EQ(v.value(c.cheie, "<lipsa>"), *c.valoare);
        else
            EXPECT_FALSE(v.contains(c.cheie));
        t.rollback();
    }
}

// The filled decision says the street word the settings give, and "str."
// while they hold none (empty, or the options window's prompt).
TEST_F(DocumentDispozitie, AdresaCuCuvantulSetarilor)
{
    // Uses the grant template from the data directory, so the test also covers the place of the
    // address in the text.
    const std::optional<rtf::Sablon> sablon =
        rtf::CitesteSablon(QDir(dataDir()).filePath(QStringLiteral("acte/acordare.rtf")),
                           CampuriSablon(QStringLiteral("acordare.rtf")));
    ASSERT_TRUE(sablon);
    // Spaces around the word are dropped but its capitals stay: " Sat " is printed as "Sat".
    const struct {
        const char* strSat;
        const char* adresa;
    } cazuri[] = {{"sat", "Sacele, sat Lunga, nr. 5, ap. 3"},  {" Sat ", "Sacele, Sat Lunga, nr. 5, ap. 3"},
                  {"str.", "Sacele, str. Lunga, nr. 5, ap. 3"}, {"", "Sacele, str. Lunga, nr. 5, ap. 3"},
                  {"Str/Sat:", "Sacele, str. Lunga, nr. 5, ap. 3"}};
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.strSat);
        setariInMemorie().StrSat = QString::fromLatin1(c.strSat);
        // CompleteazaDispozitie fills the text in place, so each case needs a fresh copy with its
        // placeholders still there.
        QByteArray corp = sablon->corp;
        ASSERT_TRUE(CompleteazaDispozitie(1, corp));
        // "domiciliat în <adresa>, județul"
        EXPECT_TRUE(corp.contains(QByteArray("domiciliat \\'een ") + c.adresa + ", jude")) << corp.constData();
    }
}

TEST_F(DocumentDispozitie, MotivDinCereri)
{
    // The record stays the same and only the setting changes, so the setting alone chooses between
    // the two reasons.
    setariInMemorie().MotivDinCereri = 1;
    EXPECT_EQ(valori().value("#Motiv#"), "motiv din cerere");
    setariInMemorie().MotivDinCereri = 0;
    EXPECT_EQ(valori().value("#Motiv#"), "motiv disp");
}

// Suspension, rejection and termination print no scale amount: an income
// above the top threshold, no children or no start date never stop them,
// while grant, modification and resumption still refuse.
TEST_F(DocumentDispozitie, FaraBaremNuRefuzaPentruVenitSauCopii)
{
    // Each situation is tried with the six kinds of decision, since the same gap stops some and
    // not others.
    const struct {
        const char* nume;
        const char* sql;
    } situatii[] = {
        {"income above the top threshold", "UPDATE Cereri SET VenitPeMembru = 900"},
        {"no income per member", "UPDATE Cereri SET VenitPeMembru = NULL"},
        {"no children", "UPDATE Cereri SET NrCopii = 0"},
        {"no start date", "UPDATE Dispozitii SET DinData = NULL"},
    };
    for (const auto& sit : situatii)
        for (int actiune = 1; actiune <= 6; ++actiune) {
            SCOPED_TRACE(std::string(sit.nume) + ", kind " + std::to_string(actiune));
            sui->clear();
            Tranzactie t(BD());
            // The kind is set inside the transaction, so it goes away together with the change of
            // the situation.
            BD().exec(QStringLiteral("UPDATE Dispozitii SET Actiune = ?"), {actiune});
            BD().exec(QString::fromLatin1(sit.sql));
            const std::optional<rtf::Valori> v = ValoriDispozitie(BD(), 1);
            // ArataBarem splits the kinds: those that print the scale amount must be refused with
            // one message, the others must give their values without any.
            if (ArataBarem(actiune)) {
                EXPECT_FALSE(v);
                EXPECT_EQ(sui->messages().size(), 1);
            } else {
                ASSERT_TRUE(v);
                EXPECT_TRUE(sui->messages().isEmpty()) << sui->messages().join(" | ").toStdString();
                EXPECT_EQ(v->value("#suma#"), "150,50");
                // The key is left out altogether and not filled with an empty text or a zero.
                EXPECT_FALSE(v->contains("#barem#"));
            }
            t.rollback();
        }
}

TEST_F(DocumentDispozitie, FaraDocumentSpuneDeCe)
{
    struct Caz {
        const char* nume;
        const char* sql;
        const char* mesaj;
    };
    // 557.04 is refused one hundredth above the limit. 400 is refused on 30 June 2013 although it
    // is under 557.03, so the limits before July 2013 are not those of the setting. A missing
    // income is treated as one above the limit and gives the same message.
    const QList<Caz> cazuri = {
        {"400 on 30.06.2013", "UPDATE Cereri SET VenitPeMembru = 400; UPDATE Dispozitii SET DinData = '2013-06-30'",
         "depaseste pragul maxim"},
        {"557.04 on 01.07.2013",
         "UPDATE Cereri SET VenitPeMembru = 557.04; UPDATE Dispozitii SET DinData = '2013-07-01'",
         "depaseste pragul maxim"},
        {"no income", "UPDATE Cereri SET VenitPeMembru = NULL", "depaseste pragul maxim"},
        {"no children", "UPDATE Cereri SET NrCopii = 0", "Nu exista copii in cerere"},
        {"no start date", "UPDATE Dispozitii SET DinData = NULL", "nu are data de la care se aplica"},
        {"no town hall", "DELETE FROM DatePrimarie", "Introduceti mai intai datele primariei!"},
        {"no holder", "UPDATE Cereri SET MembruID1 = 999", "titularul cererii nu a fost gasit"},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        sui->clear();
        Tranzactie t(BD());
        for (const QString& sql : QString::fromLatin1(c.sql).split(QStringLiteral("; ")))
            BD().exec(sql);
        EXPECT_FALSE(ValoriDispozitie(BD(), 1));
        // Exactly one message: a refusal is explained, and the first reason found is the only one
        // given.
        ASSERT_EQ(sui->messages().size(), 1);
        // Only the part that names the cause is compared, so the wording around it can change.
        EXPECT_TRUE(sui->messages()[0].contains(QString::fromLatin1(c.mesaj))) << sui->messages()[0].toStdString();
        t.rollback();
    }
}

} // namespace kestrova::test
