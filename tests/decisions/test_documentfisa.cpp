// The calculation sheet's and the income declaration's placeholder values,
// read from a small register.
#include "bazadecizii.h"
#include "core/globals.h"
#include "decisions/documentdeclaratie.h"
#include "decisions/documentfisa.h"
#include "decisions/sabloanedocumente.h"
#include "platform/rtf/rtf.h"
#include "scriptedui/scriptedui.h"
#include "support/testsupport.h"

#include <QDir>

#include <gtest/gtest.h>

namespace kestrova::test {

namespace {

// Twenty-one dots: what both documents are expected to print for a county that is NULL, so the gap
// can be filled in by hand. The calculation sheet prints them for an empty locality too.
const QString Puncte21 = QStringLiteral(".....................");

// Runs several statements given as one string. The split is on a semicolon followed by a space, so
// that pair must not occur inside a quoted SQL value. An empty string yields no pieces and runs
// nothing, which the cases without changes rely on.
void aplica(const char* sql)
{
    for (const QString& s : QString::fromLatin1(sql).split(QStringLiteral("; "), Qt::SkipEmptyParts))
        BD().exec(s);
}

// A register with one application whose figures are picked so that each printed value can be told
// from the others: number 17 against CerereID 1, 4 members against 2 children.
class DocumentFisa : public BazaDecizii {
protected:
    void SetUp() override
    {
        // Must come first: the UPDATE statements below change rows of DateGen and ListaVenituri
        // that have to be there already, and an UPDATE that matches no row does nothing without
        // complaint.
        BazaDecizii::SetUp();
        BD().exec(QStringLiteral("INSERT INTO DatePrimarie (Denumire, Judet, Localitate, AsSocial, Primar, TipLocalitate) "
                                 "VALUES ('Primaria', 'Brasov', 'Sacele', 'Maria Asistenta', 'Ion Primaru', 1)"));
        // The two income thresholds in one text, parted by a bar: up to 210.20 is the lower class,
        // up to 557.03 the middle one, and above that nothing is granted.
        BD().exec(QStringLiteral("UPDATE DateGen SET Continut = '210.2|557.03' WHERE Denumire = 'PRAGURI_VENIT'"));
        BD().exec(QStringLiteral("UPDATE DateGen SET Continut = '500' WHERE Denumire = 'ISR'"));
        BD().exec(QStringLiteral("DELETE FROM Barem"));
        // NrPers 2 equals the application's number of children, not its 4 members. Two rows start
        // on 2013-07-01, one for each income class; the 2010 row serves the case whose state date
        // lies before that day.
        BD().exec(QStringLiteral("INSERT INTO Barem (Tip, NrPers, Suma, Barem, DataInceput) VALUES "
                                 "(1, 2, 0.4, 0.328, '2013-07-01'), (1, 2, 1.06, 0.226, '2013-07-01'), "
                                 "(1, 2, 0.74, 0.25, '2010-01-01')"));
        BD().exec(QStringLiteral("UPDATE ListaVenituri SET Denumire = 'Salariul' WHERE CodVenit = 4"));
        cerereCu(1, 2, 150.5, QDate(2014, 2, 3), {}, {}, 2);
        // 801.25 divided by 4 members is 200.3125. It prints as 200,31 and lies under 210.20, so
        // the unchanged application falls in the lower class with coefficient 0,328.
        BD().exec(QStringLiteral("UPDATE Cereri SET NrCerere = 17, NrMembrii = 4, VenitTotal = 801.25, "
                                 "VenitPeMembru = 200.3125 WHERE CerereID = 1"));
    }
    // A refused sheet becomes an empty set of values, so a case then fails on each expected
    // placeholder instead of reading an empty optional. The default date is an invalid QDate,
    // which stands for no issue date.
    rtf::Valori valori(const QDate& data = {})
    {
        std::optional<rtf::Valori> v = ValoriFisa(BD(), 1, data);
        return v ? *v : rtf::Valori{};
    }
};

} // namespace

TEST_F(DocumentFisa, ValorileFiseiPeCazuri)
{
    const QString azi = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    struct Caz {
        const char* nume;
        const char* sql;
        QDate dataFisa;
        // Just the placeholders the case is about; the others are not compared.
        QList<std::pair<QByteArray, QString>> asteptat;
    };
    // The incomes are inserted as 17, 4, 99 and expected as 4, 17, 99, so the order comes from the
    // code; 99 has no name in the list and prints without the dash. 557.04 is one hundredth above
    // the top threshold and loses its coefficient. With the state date 2013-05-01, an income of
    // 300 lies between the old thresholds 200 and 370 and takes 0,25 from the 2010 row, while the
    // ISR printed is the current 420.
    const QList<Caz> cazuri = {
        {"the application as stored", "", QDate(2014, 2, 3),
         {{"#NrC#", "17"}, {"#DataCerere#", "03.02.2014"}, {"#NrMembrii#", "4"}, {"#NrCopii#", "2"},
          {"#VenitTotal#", "801,25"}, {"#VenitpeMembru#", "200,31"}, {"#Cuantum#", "150,50"},
          {"#Titular#", "Pop Ion"}, {"##data##", "03.02.2014"}, {"#Jud#", "Brasov"}, {"#JUD#", "BRASOV"},
          {"#Loc#", "Sacele"},
          {"#LOCALITATEG#", "COMUNEI SACELE"}, {"#AsSocial#", "Maria Asistenta"}, {"#Primar#", "Ion Primaru"},
          {"#ISR#", "500,00"}, {"#Praguri#", "210,20 lei și 557,03 lei"}, {"#ClasaVenit#", "până la 210,20 lei"},
          {"#CoefBarem#", "0,328 ISR"}, {"#Venituri#", "fără venituri"}}},
        {"the incomes, each by code and name",
         "INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (1, 17, 50), (1, 4, 250.25), (1, 99, 1.5)", QDate(),
         {{"#Venituri#", "cod 4 - Salariul: 250,25 lei\ncod 17 - " + BD().scalar("SELECT Denumire FROM ListaVenituri "
                                                                               "WHERE CodVenit = 17").toString() +
                             ": 50,00 lei\ncod 99: 1,50 lei"}}},
        {"middle income class", "UPDATE Cereri SET VenitPeMembru = 300", QDate(),
         {{"#ClasaVenit#", "peste 210,20 lei și până la 557,03 lei"}, {"#CoefBarem#", "0,226 ISR"}}},
        {"above the top threshold", "UPDATE Cereri SET VenitPeMembru = 557.04", QDate(),
         {{"#ClasaVenit#", "peste 557,03 lei (nu se acordă)"}, {"#CoefBarem#", ""}}},
        {"the state date picks the old thresholds",
         "UPDATE Cereri SET VenitPeMembru = 300, DataStare = '2013-05-01'; UPDATE DateGen SET Continut = '420' "
         "WHERE Denumire = 'ISR'",
         QDate(),
         {{"#Praguri#", "200,00 lei și 370,00 lei"}, {"#ClasaVenit#", "peste 200,00 lei și până la 370,00 lei"},
          {"#CoefBarem#", "0,25 ISR"}, {"#ISR#", "420,00"}}},
        {"no kind of place", "UPDATE DatePrimarie SET TipLocalitate = NULL", QDate(), {{"#LOCALITATEG#", "SACELE"}}},
        {"no issue date: today", "", QDate(), {{"##data##", azi}}},
        {"no income per member", "UPDATE Cereri SET VenitPeMembru = NULL", QDate(),
         {{"#VenitpeMembru#", ""}, {"#VenitTotal#", "801,25"}, {"#ClasaVenit#", ""}, {"#CoefBarem#", ""}}},
        {"town hall without county, locality and social worker",
         "UPDATE DatePrimarie SET Judet = NULL, Localitate = '', AsSocial = NULL", QDate(),
         {{"#Jud#", Puncte21}, {"#Loc#", Puncte21}, {"#AsSocial#", ""}}},
        {"whole amounts with two decimals", "UPDATE Cereri SET Cuantum = 82, VenitTotal = 0", QDate(),
         {{"#Cuantum#", "82,00"}, {"#VenitTotal#", "0,00"}}},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        // SetUp runs once for the whole test, not for each case, so every case changes the
        // register inside its own transaction.
        Tranzactie t(BD());
        aplica(c.sql);
        const rtf::Valori v = valori(c.dataFisa);
        // The default text tells a placeholder that is missing from one that is present with an
        // empty value. An empty expected value, such as the coefficient above the top threshold,
        // still requires the key, or the placeholder would stay visible in the printed sheet.
        for (const auto& [cheie, valoare] : c.asteptat)
            EXPECT_EQ(v.value(cheie, "<lipsa>"), valoare) << cheie.constData();
        t.rollback();
    }
    // The messages are not cleared between the cases, so this covers all of them: missing county,
    // locality, social worker or income per member is no reason to stop the clerk.
    EXPECT_TRUE(sui->messages().isEmpty());
    // The placeholder is matched with its own case only.
    QByteArray corp = "#VenitpeMembru# #VenitPeMembru#";
    ASSERT_TRUE(CompleteazaFisa(1, corp));
    EXPECT_EQ(corp, "200,31 #VenitPeMembru#");
}

// A refusal has three parts, checked together: the call returns false, the body keeps its
// placeholders, and the clerk gets exactly one message with the reason.
TEST_F(DocumentFisa, FaraFisaSpuneDeCe)
{
    // The second message names the application by its NrCerere, 17, which the clerk knows, and not
    // by its CerereID, 1.
    const struct {
        const char* nume;
        const char* sql;
        const char* mesaj;
    } cazuri[] = {
        {"no town hall", "DELETE FROM DatePrimarie", "Introduceti mai intai datele primariei!"},
        {"no holder", "UPDATE Cereri SET MembruID1 = 999", "Cererea nr. 17: titularul cererii nu a fost gasit."},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        // Drops the previous case's message, since the whole list is compared below.
        sui->clear();
        Tranzactie t(BD());
        aplica(c.sql);
        QByteArray corp = "#NrC#";
        EXPECT_FALSE(CompleteazaFisa(1, corp));
        EXPECT_EQ(corp, "#NrC#");
        EXPECT_EQ(sui->messages(), QStringList{QString::fromLatin1(c.mesaj)});
        t.rollback();
    }
    sui->clear();
    // Asking for the values directly shows that the message comes with them, not just from the
    // filling of a body. There is no application row here, hence no number in the text.
    EXPECT_FALSE(ValoriFisa(BD(), 999));
    EXPECT_EQ(sui->messages(), QStringList{"Cererea nu a fost gasita."});
}

namespace {

class DocumentDeclaratie : public BazaDecizii {
protected:
    void SetUp() override
    {
        BazaDecizii::SetUp();
        BD().exec(QStringLiteral("INSERT INTO DatePrimarie (Denumire, Judet, Localitate) VALUES ('P', 'Brasov', 'Sacele')"));
        cerereCu(1, 2, 150.5, QDate(2024, 3, 5), {}, {}, 2);
        BD().exec(QStringLiteral("UPDATE Cereri SET NrCerere = 17 WHERE CerereID = 1"));
        BD().exec(QStringLiteral("UPDATE Membrii SET CNP = '1800101123456' WHERE MembruID = 1"));
        BD().exec(QStringLiteral("UPDATE Familii SET Localitate = 'A', Strada = 'B', Nr = '3' WHERE FamilieID = 1"));
        // Lists of kinships, occupations and schooling of our own.
        BD().exec(QStringLiteral("DELETE FROM DateGen WHERE Tip IN (2, 3, 33)"));
        // Tip 2 holds the kinships, 3 the occupations and 33 the schooling. The texts vary in
        // case, outer spaces and parentheses because the declaration prints them in lower case,
        // trimmed and cut at the first parenthesis: "  Copil Natural (biologic) " becomes "copil
        // natural", and "(fara) ocupatie" becomes nothing.
        const struct {
            int tip, id;
            const char* text;
        } liste[] = {{2, 1, "SOLICITANT (titular)"}, {2, 2, "Sot"}, {2, 3, "  Copil Natural (biologic) "},
                     {2, 6, "COPIL IN TUTELA"}, {3, 5, "Salariat"}, {3, 6, "(fara) ocupatie"},
                     {33, 3, "ELEV CL I-VIII"}};
        for (const auto& l : liste)
            BD().exec(QStringLiteral("INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('L', ?, ?, ?, ?)"),
                      {l.tip, l.id, QString::fromLatin1(l.text), l.id});
        // Set anew for every test, because AdresaCuCuvantulSetarilor changes it.
        setariInMemorie().StrSat = QStringLiteral("str.");
    }
    // A member of application 1: person id, kinship, occupation, schooling.
    static void membru(qint64 id, const char* nume, std::optional<int> rudenie, std::optional<int> ocupatie = {},
                       std::optional<int> studii = {})
    {
        // Person 1 is the holder and is already in the register, so the name given for it is
        // ignored. The others get a CNP of 2 followed by the id padded to 12 digits: id 4 gives
        // 2000000000004.
        if (id != 1)
            persoana(id, QString::fromLatin1(nume), QStringLiteral("X"), QStringLiteral("2%1").arg(id, 12, 10, QLatin1Char('0')));
        BD().exec(QStringLiteral("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, OcupatieID, Studii) "
                                 "VALUES (1, ?, ?, ?, ?)"),
                  {id, rudenie, ocupatie, studii});
    }
    static void venit(int cod, double valoare)
    {
        BD().exec(QStringLiteral("INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (1, ?, ?)"), {cod, valoare});
    }
    rtf::Valori valori()
    {
        std::optional<rtf::Valori> v = ValoriDeclaratie(BD(), 1);
        return v ? *v : rtf::Valori{};
    }
};

} // namespace

TEST_F(DocumentDeclaratie, AntetulSiAdresa)
{
    const rtf::Valori v = valori();
    const QList<std::pair<QByteArray, QString>> asteptat = {
        {"#Judet#", "Brasov"}, {"#JUDET#", "BRASOV"}, {"#Localitate#", "Sacele"}, {"#NrC#", "17"},
        {"#DataC#", "05.03.2024"}, {"#adresa#", "A, str. B, nr. 3"}, {"#nume#", "Pop Ion"}, {"#cnp#", "1800101123456"},
    };
    for (const auto& [cheie, valoare] : asteptat)
        EXPECT_EQ(v.value(cheie, "<lipsa>"), valoare) << cheie.constData();

    BD().exec(QStringLiteral("UPDATE DatePrimarie SET Judet = NULL"));
    // With the street empty its word "str." goes as well, while the comma before the number stays.
    BD().exec(QStringLiteral("UPDATE Familii SET Localitate = NULL, Strada = '' WHERE FamilieID = 1"));
    const rtf::Valori w = valori();
    EXPECT_EQ(w.value("#Judet#"), Puncte21);
    EXPECT_EQ(w.value("#adresa#"), ", nr. 3");

    // The holder writes in the first person of her or his sex.
    const struct {
        const char* cnp;
        const char* subsemnat;
    } sexe[] = {{"1800101123456", "Subsemnatul"}, {"2800101123456", "Subsemnata"}, {"5100101123456", "Subsemnatul"},
                {"6100101123456", "Subsemnata"}};
    // The first digit of the CNP decides: 1 and 5 give the masculine form, 2 and 6 the feminine.
    for (const auto& x : sexe) {
        BD().exec(QStringLiteral("UPDATE Membrii SET CNP = ? WHERE MembruID = 1"), {QString::fromLatin1(x.cnp)});
        EXPECT_EQ(valori().value("#Subsemnatul#"), QString::fromLatin1(x.subsemnat)) << x.cnp;
    }
}

// The filled declaration says the street word the settings give, and "str."
// while they hold none.
TEST_F(DocumentDeclaratie, AdresaCuCuvantulSetarilor)
{
    const std::optional<rtf::Sablon> sablon =
        rtf::CitesteSablon(QDir(dataDir()).filePath(QStringLiteral("acte/declaratie.rtf")),
                           CampuriSablon(QStringLiteral("declaratie.rtf")));
    ASSERT_TRUE(sablon);
    // "Str/Sat:" counts as no street word, just like the empty text, and gives "str.".
    const struct {
        const char* strSat;
        const char* adresa;
    } cazuri[] = {{"sat", "A, sat B, nr. 3"}, {"str.", "A, str. B, nr. 3"}, {"", "A, str. B, nr. 3"},
                  {"Str/Sat:", "A, str. B, nr. 3"}};
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.strSat);
        setariInMemorie().StrSat = QString::fromLatin1(c.strSat);
        // A fresh copy each time, since the filling replaces the placeholders in place and would
        // leave none for the next case.
        QByteArray corp = sablon->corp;
        // The text searched for below is RTF: the escape for î takes exactly two hex digits, so
        // "een" there reads as ee, then the letter n.
        ASSERT_TRUE(CompleteazaDeclaratie(1, corp));
        // "cu domiciliul în <adresa>, declar"
        EXPECT_TRUE(corp.contains(QByteArray("cu domiciliul \\'een ") + c.adresa + ", declar")) << corp.constData();
    }
}

TEST_F(DocumentDeclaratie, VenituriDupaCodSiTotal)
{
    struct Caz {
        const char* nume;
        QList<std::pair<int, double>> venituri;
        QStringList coduri;  // rows 1 to 12
        QStringList sume;
        QString total;
        // Whether the clerk must be told that some incomes did not fit on the form.
        bool avertizat;
    };
    QStringList gol(12);
    // The three incomes go in as 40, 3, 12 and must come out as 3, 12, 40, which is number order;
    // as text, 12 would precede 3. Their total is 900 + 0.25 + 100.5 = 1000.75, printed without a
    // thousands separator. Fifteen incomes of 10 must total 150,00, not the 120,00 of the twelve
    // rows shown.
    const QList<Caz> cazuri = {
        {"no incomes", {}, gol, gol, "0,00", false},
        {"three, by code", {{40, 100.5}, {3, 900}, {12, 0.25}},
         QStringList{"3", "12", "40"} + QStringList(9), QStringList{"900,00", "0,25", "100,50"} + QStringList(9),
         "1000,75", false},
        {"fifteen: twelve shown, all counted",
         [] {
             QList<std::pair<int, double>> l;
             for (int i = 1; i <= 15; ++i)
                 l.append({i, 10});
             return l;
         }(),
         [] {
             QStringList l;
             for (int i = 1; i <= 12; ++i)
                 l << QString::number(i);
             return l;
         }(),
         QStringList(12, "10,00"), "150,00", true},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        sui->clear();
        Tranzactie t(BD());
        for (const auto& [cod, valoare] : c.venituri)
            venit(cod, valoare);
        const rtf::Valori v = valori();
        // Rows without an income must still have their keys, with empty values, so that the unused
        // lines of the form come out blank.
        for (int i = 1; i <= 12; ++i) {
            EXPECT_EQ(v.value("#c" + QByteArray::number(i) + "#", "<lipsa>"), c.coduri[i - 1]) << i;
            EXPECT_EQ(v.value("#cu" + QByteArray::number(i) + "#", "<lipsa>"), c.sume[i - 1]) << i;
            // Each income by its name beside its code.
            const QString nume = c.coduri[i - 1].isEmpty()
                                     ? QString()
                                     : BD().scalar(QStringLiteral("SELECT Denumire FROM ListaVenituri WHERE CodVenit = ?"),
                                                   {c.coduri[i - 1].toInt()}).toString();
            EXPECT_EQ(v.value("#den" + QByteArray::number(i) + "#", "<lipsa>"), nume) << i;
        }
        EXPECT_FALSE(v.contains("#c13#"));
        EXPECT_EQ(v.value("#tot#"), c.total);
        if (c.avertizat) {
            // Stops here when there is no message, because the next line reads the first one. Its
            // count is 15 incomes less the 12 rows.
            ASSERT_EQ(sui->messages().size(), 1);
            EXPECT_TRUE(sui->messages()[0].contains("3 venituri (de la al 13-lea)")) << sui->messages()[0].toStdString();
        } else {
            EXPECT_TRUE(sui->messages().isEmpty());
        }
        t.rollback();
    }
}

TEST_F(DocumentDeclaratie, MembriiTitularulPrimulApoiDupaRudenie)
{
    membru(4, "Copil", 3, std::nullopt, 3);      // child without occupation: schooling
    membru(5, "Tutela", 6, 5, 3);                // child with an occupation: the occupation
    membru(3, "Sotia", 2, 6);                    // text starting with "(": empty
    membru(1, "", 1, 99);                        // the holder, occupation without a text
    membru(6, "Matusa", 4, std::nullopt, 3);     // adult without occupation: nothing
    const rtf::Valori v = valori();
    // The members were added as 4, 5, 3, 1, 6 and are expected by kinship 1, 2, 3, 4, 6, hence
    // persons 1, 3, 4, 6, 5. Kinship 4 and occupation 99 have no text in the lists and print as
    // empty.
    const struct {
        const char* nume;
        const char* cnp;
        const char* rudenie;
        const char* ocupatie;
    } randuri[] = {
        {"Pop Ion", "1800101123456", "solicitant", ""},
        {"Sotia X", "2000000000003", "sot", ""},
        {"Copil X", "2000000000004", "copil natural", "elev cl i-viii"},
        {"Matusa X", "2000000000006", "", ""},
        {"Tutela X", "2000000000005", "copil in tutela", "salariat"},
    };
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        // The common tail of the row's placeholders: for row 1 it is "1#", which makes "#nume1#",
        // "#cnp1#" and so on.
        const QByteArray k = QByteArray::number(n) + '#';
        if (n <= 5) {
            const auto& r = randuri[n - 1];
            EXPECT_EQ(v.value("#nume" + k), QString::fromLatin1(r.nume));
            EXPECT_EQ(v.value("#cnp" + k), QString::fromLatin1(r.cnp));
            EXPECT_EQ(v.value("#n" + k), QString::number(n));
            EXPECT_EQ(v.value("#r" + k), QString::fromLatin1(r.rudenie));
            EXPECT_EQ(v.value("#o" + k), QString::fromLatin1(r.ocupatie));
        } else {
            for (const char* p : {"#nume", "#cnp", "#n", "#r", "#o"})
                EXPECT_EQ(v.value(p + k, "<lipsa>"), QString()) << p;
        }
    }
    EXPECT_TRUE(sui->messages().isEmpty());

    // Thirteen members: the clerk is told the thirteenth is missing.
    for (int id = 7; id <= 14; ++id)
        membru(id, "Alt", 4);
    // Called for its message alone. Five members plus the eight with ids 7 to 14 make thirteen,
    // one more than the form has rows.
    valori();
    ASSERT_EQ(sui->messages().size(), 1);
    EXPECT_TRUE(sui->messages()[0].contains("1 membri (de la al 13-lea)")) << sui->messages()[0].toStdString();
}

TEST_F(DocumentDeclaratie, FaraDeclaratieSpuneDeCe)
{
    const struct {
        const char* nume;
        const char* sql;
        const char* mesaj;
    } cazuri[] = {
        {"no town hall", "DELETE FROM DatePrimarie", "Introduceti mai intai datele primariei!"},
        {"no holder", "UPDATE Cereri SET MembruID1 = 999", "Cererea nr. 17: titularul cererii nu a fost gasit."},
        {"no family", "PRAGMA foreign_keys = OFF; UPDATE Cereri SET FamilieID = 999; PRAGMA foreign_keys = ON",
         "Cererea nr. 17: familia cererii nu a fost gasita."},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        sui->clear();
        aplica(c.sql);
        // One placeholder is enough to show that a refused declaration leaves the body as it was.
        QByteArray corp = "#NrC#";
        EXPECT_FALSE(CompleteazaDeclaratie(1, corp));
        EXPECT_EQ(corp, "#NrC#");
        EXPECT_EQ(sui->messages(), QStringList{QString::fromLatin1(c.mesaj)});
        // Back to the whole register.
        BD().exec(QStringLiteral("DELETE FROM DatePrimarie"));
        // The row is deleted and added again whichever case ran, so there is exactly one town hall
        // afterwards, both when the case had removed it and when it had not.
        BD().exec(QStringLiteral("INSERT INTO DatePrimarie (Denumire, Judet, Localitate) VALUES ('P', 'Brasov', 'Sacele')"));
        BD().exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
        BD().exec(QStringLiteral("UPDATE Cereri SET MembruID1 = 1, FamilieID = 1"));
        BD().exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    }
}

} // namespace kestrova::test
