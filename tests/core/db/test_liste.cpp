/*
 * Checks how the lists of incomes, goods and documents get from their text files into the tables
 * ListaVenituri, ListaBife and ListaActe. Most tests use the Liste fixture: they spoil a table or
 * a file, call a reload, then compare the table's rows and the messages gathered by ecran(). The
 * start-up checks (the Incarca functions) reload only when a table has the wrong number of rows,
 * so a test must first remove or add a row; RefacereListaBife() reloads at any count. A refused
 * file must leave its table untouched. The goods line parser and the shipped files are tested
 * without a database.
 */
#include "bdtest.h"

#include "core/bd/liste.h"
#include "platform/ini/fileinihelper.h"

#include <functional>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// The text must be one that Currency::parse accepts, with a dot for the decimals, because the
// result is dereferenced at once.
Currency cy(const char* s)
{
    return *Currency::parse(QString::fromLatin1(s));
}

// A new database as BD(), its lists loaded; CaleBD holds the list files.
struct Liste : DosarBD {
    // Held by pointer because the database file must exist before it can be opened, and SetUp()
    // makes that file.
    std::unique_ptr<ScopedBD> bd;
    void SetUp() override
    {
        DosarBD::SetUp();
        CreeazaBazaNoua(dir.path());
        bd = std::make_unique<ScopedBD>(fisierBD());
        // Tests compare the whole list of messages, so whatever was said during set-up must go.
        ecran().clear();
    }
    void TearDown() override
    {
        // The reverse of SetUp(): the database is let go before the base class takes down its
        // part.
        bd.reset();
        DosarBD::TearDown();
    }
    qint64 numar(const QString& sql) { return BD().scalar(sql).toLongLong(); }
    // The whole table as text, one "a|b|c" string per row, sorted by its first column. Taken
    // before and after a reload, it shows a change in any column.
    QStringList continut(const QString& tabela)
    {
        QStringList out;
        for (const Row& r : BD().query(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(tabela))) {
            QStringList v;
            for (int i = 0; i < r.size(); ++i)
                v << r.value(i).toString();
            out << v.join('|');
        }
        return out;
    }
    // A list file of n lines "<prefix> k" with CR LF ends.
    void scrie(const char* fisier, int n, const QString& prefix, const QString& antet = {})
    {
        QByteArray b;
        if (!antet.isEmpty())
            b += antet.toLatin1() + "\r\n";
        // The number is added to the prefix: "Act " and 27 end with the line "Act 27", and
        // "TE$1$Teren " gives "TE$1$Teren 1", which has only three fields.
        for (int k = 1; k <= n; ++k)
            b += (prefix + QString::number(k)).toLatin1() + "\r\n";
        dir.write(fisier, b);
    }
    // The start-up check of the list.
    static void incarca(ListaFisier l)
    {
        // Any value other than Bife and Acte falls to the incomes.
        l == ListaFisier::Bife ? IncarcaListaBife() : l == ListaFisier::Acte ? IncarcaListaActe() : IncarcaListaVenituri();
    }
    // A whole list file: its data lines "Venit k", "TE$k$Teren k$10" or
    // "Act k" changed by `schimba`, the goods header first, CR LF ends.
    static QByteArray fisierLista(ListaFisier l, const std::function<void(QList<QByteArray>&)>& schimba)
    {
        // The lines start in the shape and number the reader expects, so the change made by
        // `schimba` is the only thing a case tests.
        QList<QByteArray> linii;
        for (int k = 1; k <= NrRanduriLista(l); ++k) {
            const QByteArray nr = QByteArray::number(k);
            linii << (l == ListaFisier::Bife ? "TE$" + nr + "$Teren " + nr + "$10"
                      : l == ListaFisier::Acte ? "Act " + nr
                                               : "Venit " + nr);
        }
        schimba(linii);
        if (l == ListaFisier::Bife)
            linii.prepend("Tip$Cod$Denumire$Valoare (euro)");
        // join() puts CR LF only between lines. The last one is added here, since a file without
        // it is refused as cut.
        return linii.join("\r\n") + "\r\n";
    }
};

} // namespace

// A goods line's numbers go through the editors' reader: what it takes is
// what is stored, and what it refuses is named with its reason.
TEST(DesparteLinieBife, ReadsNumbersAsTheEditorsDo)
{
    // The expected fields for one line. The amount is written with a dot, as cy() needs it,
    // whatever the line itself uses.
    struct Caz { const char* linie; const char* tip; qint64 cod; const char* denumire; const char* valoare; };
    // Blanks around a field are dropped, "007" is read as 7, and both comma and dot can mark
    // decimals. In the last case the literal is split after \x02 because a hex escape takes in
    // each hex digit that follows, and the A would become part of it.
    const Caz cazuri[] = {
        {"TE$1$Teren arabil (ha)$750", "TE", 1, "Teren arabil (ha)", "750"},
        {" AN $ 12 $ Vaci $ 500.5 ", "AN", 12, "Vaci", "500.5"},
        {"AN$13$Vieri de reproductie$12,5", "AN", 13, "Vieri de reproductie", "12.5"},
        {"PA$007$Rate$0.125", "PA", 7, "Rate", "0.125"},
        {"PA$3$Gaste$0,1234", "PA", 3, "Gaste", "0.1234"},
        // A TAB is a blank and a control character nothing, as in a pasted text.
        {"PA$4$Curci\tde\x01 casa$8", "PA", 4, "Curci de casa", "8"},
        {"P\x02" "A$5\t$\tRate $ 9\t", "PA", 5, "Rate", "9"},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.linie);
        const LinieBife l = DesparteLinieBife(QString::fromLatin1(c.linie));
        // An empty reason means the line was taken; only then do the other fields count.
        EXPECT_EQ(l.motiv, "");
        EXPECT_EQ(l.tip, c.tip);
        EXPECT_EQ(l.cod, c.cod);
        EXPECT_EQ(l.denumire, c.denumire);
        EXPECT_EQ(l.valoare, cy(c.valoare));
    }

    // Reasons are compared whole, so a change of wording must be made here too. "1.500" is refused
    // because its dot could part thousands or decimals, while "0.125" above is taken. The number
    // of fields comes from the "$" signs alone, so a "$" inside a name makes five.
    const struct { const char* linie; const char* motiv; } refuzate[] = {
        {"PA$2.5$Rate$1", "codul \"2.5\" nu poate fi citit: campul primeste un numar intreg, fara zecimale"},
        {"UA$x$Remorci$5", "codul \"x\" nu poate fi citit: campul primeste doar cifre"},
        {"UA$-3$Remorci$5", "codul \"-3\" nu poate fi citit: campul nu primeste numere negative"},
        {"UA$40000$Remorci$5", "codul \"40000\" nu poate fi citit: campul primeste un numar de cel mult 32767"},
        {"UA$$Remorci$5", "codul \"\" nu poate fi citit: campul nu are nici un numar"},
        {"PA$7$Curci$10 euro", "valoarea \"10 euro\" nu poate fi citita: campul primeste doar un numar, cu virgula pentru zecimale"},
        {"TE$1$Teren$1.500", "valoarea \"1.500\" nu poate fi citita: punctul poate desparti miile sau zecimalele: scrieti 1500 sau 1,500"},
        {"TE$1$Teren$1.500,50", "valoarea \"1.500,50\" nu poate fi citita: nu se scriu puncte intre mii: scrieti 1500,50"},
        {"TE$1$Teren$-300", "valoarea \"-300\" nu poate fi citita: campul nu primeste numere negative"},
        {"TE$1$Teren$12,55555", "valoarea \"12,55555\" nu poate fi citita: campul primeste cel mult 4 zecimale"},
        {"TE$1$Teren$", "valoarea \"\" nu poate fi citita: campul nu are nici un numar"},
        {"ABC$1$Teren$1", "tipul \"ABC\" are mai mult de 2 litere"},
        {"TE$1$ \t\x01 $10", "denumirea lipseste"},
        {"BI$1$0", "are 3 campuri despartite prin \"$\", trebuie 4: tip, cod, denumire si valoare"},
        {"TE;1;Teren;10", "nu are campuri despartite prin \"$\", trebuie 4: tip, cod, denumire si valoare"},
        {"TE$1$Teren $ casa$10", "are 5 campuri despartite prin \"$\", trebuie 4: tip, cod, denumire si valoare"},
    };
    for (const auto& c : refuzate) {
        SCOPED_TRACE(c.linie);
        EXPECT_EQ(DesparteLinieBife(QString::fromLatin1(c.linie)).motiv, c.motiv);
    }
    // The name as long as its column holds, and one character longer.
    EXPECT_EQ(DesparteLinieBife("TE$1$" + QString(255, u'x') + "$10").motiv, "");
    EXPECT_EQ(DesparteLinieBife("TE$1$" + QString(256, u'x') + "$10").motiv, "denumirea are mai mult de 255 de caractere");
}

// With the files gone, an attempt to reload would have to complain. No message at all shows that
// the row count alone decided.
TEST_F(Liste, CompleteTablesAreNotReloaded)
{
    for (const char* f : {"venituri.txt", "bife.txt", "acte.txt"})
        QFile::remove(dir.file(f));
    IncarcaListaVenituri();
    IncarcaListaBife();
    IncarcaListaActe();
    EXPECT_TRUE(ecran().messages().isEmpty());
    EXPECT_EQ(numar("SELECT COUNT(*) FROM ListaBife"), 85);
}

TEST_F(Liste, AnEmptyGoodsTableIsReloadedFromLinesTwoTo86)
{
    BD().exec("DELETE FROM ListaBife");
    IncarcaListaBife();
    // The count found is reported before the reload. A reload that succeeds adds no message of its
    // own.
    EXPECT_EQ(ecran().messages(), QStringList{"In tabela ListaBife exista 0 randuri"});
    EXPECT_EQ(numar("SELECT COUNT(*) FROM ListaBife"), 85);
    // NrBifa is the position in the file, not the code in the line: it runs from 1 to 85 without
    // the header.
    EXPECT_EQ(numar("SELECT MIN(NrBifa) FROM ListaBife"), 1);
    EXPECT_EQ(numar("SELECT MAX(NrBifa) FROM ListaBife"), 85);
    QString text;
    ASSERT_TRUE(readAnsiFile(dir.file("bife.txt"), &text));
    const QStringList linii = text.split("\r\n");
    // The first entry, one from the middle and the last. linii[0] is the header, so linii[nr] is
    // the line of NrBifa nr.
    for (int nr : {1, 11, 85}) {
        const LinieBife l = DesparteLinieBife(linii[nr]);
        const Row r = BD().one("SELECT * FROM ListaBife WHERE NrBifa = ?", {nr});
        EXPECT_EQ(r.text("Denumire"), l.denumire) << nr;
        EXPECT_EQ(r.text("Tip"), l.tip) << nr;
        EXPECT_EQ(r.integer("Cod"), l.cod) << nr;
        EXPECT_EQ(r.currency("Valoare"), l.valoare) << nr;
    }
}

// The check wants the exact number of rows: 29 documents start a reload just as 77 incomes do.
TEST_F(Liste, AWrongCountInEitherDirectionReloads)
{
    BD().exec("INSERT INTO ListaActe (NrAct, Denumire) VALUES (29, 'in plus')");
    IncarcaListaActe();
    // This message says "Acte", not the table's name ListaActe; the two other lists are named by
    // their tables.
    EXPECT_EQ(ecran().messages(), QStringList{"In tabela Acte exista 29 randuri"});
    EXPECT_EQ(numar("SELECT COUNT(*) FROM ListaActe"), 28);

    // Only the first 78 lines of a longer file are read; texts are taken
    // whole, blanks and quotes included.
    scrie("venituri.txt", 80, "  Venit d'ul ");
    // The row is deleted only to bring the count to 77, because a longer file does not start a
    // reload by itself.
    BD().exec("DELETE FROM ListaVenituri WHERE CodVenit = 78");
    IncarcaListaVenituri();
    EXPECT_EQ(numar("SELECT COUNT(*) FROM ListaVenituri"), 78);
    EXPECT_EQ(BD().one("SELECT Denumire FROM ListaVenituri WHERE CodVenit = 78").text("Denumire"), "  Venit d'ul 78");
}

// Three tables are short and each has a file that cannot be used for another reason: missing, one
// line short, or a field short. Each list must fail alone and keep the rows it still has.
TEST_F(Liste, AMissingShortOrBrokenFileLeavesTheTableAsItWas)
{
    BD().exec("DELETE FROM ListaVenituri WHERE CodVenit > 77");
    BD().exec("DELETE FROM ListaBife WHERE NrBifa > 80");
    BD().exec("DELETE FROM ListaActe WHERE NrAct > 20");
    // Taken after the rows are deleted: the reload must leave the short table, not an empty or
    // half-filled one.
    const QStringList venituri = continut("ListaVenituri");
    const QStringList bife = continut("ListaBife");
    const QStringList acte = continut("ListaActe");

    QFile::remove(dir.file("venituri.txt"));
    scrie("acte.txt", 27, "Act ");                                     // one line short
    scrie("bife.txt", 85, "TE$1$Teren ", "Tip$Cod$Denumire$Valoare"); // no value field: two separators
    IncarcaListaVenituri();
    IncarcaListaBife();
    IncarcaListaActe();

    EXPECT_EQ(continut("ListaVenituri"), venituri);
    EXPECT_EQ(continut("ListaBife"), bife);
    EXPECT_EQ(continut("ListaActe"), acte);
    const QStringList m = ecran().messages();
    // Two messages for each list, the count and then the reason, in the order of the three calls.
    // The check is fatal because the lines below index up to m[5].
    ASSERT_EQ(m.size(), 6) << m.join("\n").toStdString();
    EXPECT_EQ(m[0], "In tabela ListaVenituri exista 77 randuri");
    // This text gives the file's name with a capital V, although the tests write it as
    // venituri.txt.
    EXPECT_EQ(m[1], "Fisierul Venituri.txt nu exista in " + setari().CaleBD);
    EXPECT_EQ(m[2], "In tabela ListaBife exista 80 randuri");
    EXPECT_TRUE(m[3].contains("bife.txt") && m[3].contains("ListaBife a ramas neschimbata")) << m[3].toStdString();
    EXPECT_EQ(m[4], "In tabela Acte exista 20 randuri");
    EXPECT_TRUE(m[5].contains("acte.txt este deteriorat (are 27 randuri, trebuie 28)")) << m[5].toStdString();
}

TEST_F(Liste, FileNamesAreMatchedWithoutRegardToCaseAndReadAsWindows1250)
{
    // Where the file system tells upper from lower case, both files could exist side by side.
    // Removing this one leaves ACTE.TXT as the only file to find.
    QFile::remove(dir.file("acte.txt"));
    QByteArray b;
    for (int k = 1; k <= 28; ++k)
        b += "Declara\xfeie " + QByteArray::number(k) + "\r\n"; // 0xFE is t with cedilla in Windows-1250
    // The byte 0xFE never occurs in UTF-8, so these lines can only be read as Windows-1250.
    dir.write("ACTE.TXT", b);
    BD().exec("DELETE FROM ListaActe");
    IncarcaListaActe();
    EXPECT_EQ(numar("SELECT COUNT(*) FROM ListaActe"), 28);
    EXPECT_EQ(BD().one("SELECT Denumire FROM ListaActe WHERE NrAct = 3").text("Denumire"),
              QString::fromUtf8("Declara\u0163ie 3"));
}

TEST_F(Liste, OnDemandReloadOfTheGoodsList)
{
    // Whatever the row count, the list is replaced from the file.
    BD().exec("UPDATE ListaBife SET Denumire = 'schimbat'");
    RefacereListaBife();
    // Compared letter for letter, the two blanks after "bunuri" included. Unlike the start-up
    // check, this reload says nothing about the number of rows.
    EXPECT_EQ(ecran().messages(), QStringList{"Lista bunuri  a fost refacuta."});
    EXPECT_EQ(numar("SELECT COUNT(*) FROM ListaBife WHERE Denumire = 'schimbat'"), 0);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM ListaBife"), 85);

    ecran().clear();
    BD().exec("UPDATE ListaBife SET Denumire = 'schimbat'");
    dir.write("bife.txt", "");
    RefacereListaBife();
    // An empty file has a message of its own instead of the one for a damaged file, and all 85
    // changed rows stay.
    EXPECT_EQ(ecran().messages(), QStringList{"Fisierul bife.txt este gol!"});
    EXPECT_EQ(numar("SELECT COUNT(*) FROM ListaBife WHERE Denumire = 'schimbat'"), 85);

    ecran().clear();
    QFile::remove(dir.file("bife.txt"));
    RefacereListaBife();
    EXPECT_EQ(ecran().messages(), QStringList{"Fisierul bife.txt nu exista in " + setari().CaleBD});
}

// A database folder without its list files (a register made by the tools
// before they copied them): the reloads take the files shipped in the
// program folder, while a file of the folder's own still comes first.
TEST_F(Liste, AFolderWithoutListFilesReloadsFromTheProgramFolder)
{
    const QStringList venituri = continut("ListaVenituri");
    const QStringList bife = continut("ListaBife");
    TempFolder program;
    // Moved, not copied, so the database's folder is left without any of the three.
    for (const char* f : {"venituri.txt", "bife.txt", "acte.txt"}) {
        ASSERT_TRUE(QFile::rename(dir.file(f), program.file(f))) << f;
    }
    CaleAplicatie = program.path();
    // The folder's own file has other texts than the program's, so the rows show which of the two
    // was read.
    scrie("acte.txt", 28, "Actul primariei ");
    BD().exec("DELETE FROM ListaVenituri WHERE CodVenit > 70");
    BD().exec("DELETE FROM ListaBife");
    BD().exec("DELETE FROM ListaActe");
    IncarcaListaVenituri();
    IncarcaListaBife();
    IncarcaListaActe();
    // Only the counts are reported: taking a file from the program's folder is not announced.
    EXPECT_EQ(ecran().messages(), (QStringList{"In tabela ListaVenituri exista 70 randuri",
                                               "In tabela ListaBife exista 0 randuri", "In tabela Acte exista 0 randuri"}));
    // The same rows as before the deletion, so the list came whole from the program's copy.
    EXPECT_EQ(continut("ListaVenituri"), venituri);
    EXPECT_EQ(continut("ListaBife"), bife);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM ListaActe WHERE Denumire LIKE 'Actul primariei %'"), 28);

    ecran().clear();
    BD().exec("UPDATE ListaBife SET Denumire = 'schimbat'");
    RefacereListaBife();
    EXPECT_EQ(ecran().messages(), QStringList{"Lista bunuri  a fost refacuta."});
    EXPECT_EQ(continut("ListaBife"), bife);

    // Neither folder has it: said, the table kept.
    ecran().clear();
    QFile::remove(program.file("venituri.txt"));
    BD().exec("DELETE FROM ListaVenituri WHERE CodVenit > 70");
    IncarcaListaVenituri();
    // The message names the database's folder, not the program's, although both were without the
    // file.
    EXPECT_EQ(ecran().messages(), (QStringList{"In tabela ListaVenituri exista 70 randuri",
                                               "Fisierul Venituri.txt nu exista in " + setari().CaleBD}));
    EXPECT_EQ(numar("SELECT COUNT(*) FROM ListaVenituri"), 70);
}

TEST_F(Liste, ABadFileIsRefusedWholeWithItsFirstBadLineNamed)
{
    // Each case makes one file bad; the table it would replace must stay as it was.
    const QByteArray antet = "Tip$Cod$Denumire$Valoare\r\n";
    const auto bife = [&](int randRau, const QByteArray& linie) {
        QByteArray b = antet;
        for (int k = 1; k <= 85; ++k)
            b += k == randRau ? linie + "\r\n" : "TE$" + QByteArray::number(k) + "$Teren " + QByteArray::number(k) + "$10\r\n";
        return b;
    };
    // The same for the lists without a header, where `randRau` is the line number in the message.
    // More lines than the list holds can be asked for.
    const auto randuri = [](int n, const QByteArray& linie, int randRau, const QByteArray& rau) {
        QByteArray b;
        for (int k = 1; k <= n; ++k)
            b += (k == randRau ? rau : linie + QByteArray::number(k)) + "\r\n";
        return b;
    };
    QByteArray aleator;
    // A fixed start value makes the same bytes in each run, so a failure can be repeated. The
    // unsigned product wraps at 32 bits, and the top byte of each step is used.
    quint32 x = 12345;
    for (int i = 0; i < 40000; ++i) {
        x = x * 1103515245u + 12345u;
        aleator += char(x >> 24);
    }
    struct Caz {
        const char* nume;
        ListaFisier lista;
        QByteArray continut;
        // Only a part of the message; the loop checks the words around it.
        const char* inMesaj;
    };
    const Caz cazuri[] = {
        {"random bytes", ListaFisier::Venituri, aleator, "randul 1 nu este text"},
        {"80 blank lines", ListaFisier::Acte, QByteArray().fill(' ', 3).append("\r\n").repeated(80), "randul 1 este gol"},
        {"one blank name", ListaFisier::Venituri, randuri(78, "Venit ", 40, "   "), "randul 40 este gol"},
        {"a NUL byte", ListaFisier::Acte, randuri(28, "Act ", 3, QByteArray("Act\0 3", 6)),
         "randul 3 nu este text; fisierul trebuie sa fie text Windows-1250 sau UTF-8"},
        {"a goods value that is not a number", ListaFisier::Bife, bife(7, "TE$7$Teren$fara"), "randul 8"},
        {"a goods value with a unit", ListaFisier::Bife, bife(2, "TE$2$Teren$10 euro"), "randul 3"},
        {"a negative goods value", ListaFisier::Bife, bife(5, "TE$5$Teren$-300"), "randul 6"},
        {"a goods code that is not a number", ListaFisier::Bife, bife(9, "TE$x$Teren$10"), "randul 10"},
        {"a goods value too large for an amount", ListaFisier::Bife, bife(4, "TE$4$Teren$99999999999999999999"),
         "randul 5"},
        {"a blank goods name", ListaFisier::Bife, bife(1, "TE$1$ $10"), "randul 2"},
        {"a goods value with a thousands dot and decimals", ListaFisier::Bife, bife(13, "AN$13$Vieri$1.500,50"),
         "randul 14 este gresit: \"AN$13$Vieri$1.500,50\"; valoarea \"1.500,50\" nu poate fi citita: nu se scriu "
         "puncte intre mii: scrieti 1500,50"},
        {"a goods line with a separator other than \"$\"", ListaFisier::Bife, bife(20, "TE;20;Teren;10"),
         "randul 21 este gresit: \"TE;20;Teren;10\"; nu are campuri despartite prin \"$\""},
        {"a goods line in the incomes", ListaFisier::Venituri, randuri(78, "Venit ", 5, "TE$5$Teren$10"),
         "randul 5 nu este o denumire, ci un rand cu campuri despartite prin \"$\": \"TE$5$Teren$10\""},
        // Cut: every line it has is in its shape, but its last one lacks its end.
        {"goods cut inside the last value", ListaFisier::Bife, bife(0, "").chopped(3), "randului 86, fara sfarsit de rand"},
        {"documents cut between CR and LF", ListaFisier::Acte, randuri(28, "Act ", 0, "").chopped(1),
         "se termina in mijlocul randului 28"},
        {"incomes cut in a line after the 78 read", ListaFisier::Venituri, randuri(80, "Venit ", 0, "").chopped(4),
         "se termina in mijlocul randului 80"},
        {"goods without their header", ListaFisier::Bife, bife(0, "").mid(antet.size()) + "TE$86$Teren 86$10\r\n",
         "nu are randul de titlu: primul rand este \"TE$1$Teren 1$10\""},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        const QString tabela = NumeTabelaLista(c.lista);
        const QString fisier = NumeFisierLista(c.lista);
        // The complete list, which must be back at the end of each case.
        const QStringList intreg = continut(tabela);
        const auto incarca = [&] {
            c.lista == ListaFisier::Bife ? IncarcaListaBife() : c.lista == ListaFisier::Acte ? IncarcaListaActe()
                                                                                  : IncarcaListaVenituri();
        };
        // One row short: the start-up check reloads the list from its file.
        BD().exec(QStringLiteral("DELETE FROM %1 WHERE rowid = (SELECT MIN(rowid) FROM %1)").arg(tabela));
        // Taken with the row already missing, because this is the state a refused file must leave.
        const QStringList inainte = continut(tabela);
        dir.write(fisier, c.continut);
        ecran().clear();
        incarca();
        EXPECT_EQ(continut(tabela), inainte);
        const QStringList m = ecran().messages();
        // The count comes first, then the refusal; the next check reads m[1].
        ASSERT_EQ(m.size(), 2) << m.join("\n").toStdString();
        EXPECT_TRUE(m[1].startsWith("Fisierul " + dir.file(fisier) + " este deteriorat (") && m[1].contains(c.inMesaj)
                    && m[1].contains(QStringLiteral("), asa ca tabela %1 a ramas neschimbata. ").arg(tabela)))
            << m[1].toStdString();
        // The shipped file brings the whole list back.
        QFile::remove(dir.file(fisier));
        // QFile::copy() does not overwrite, which is why the bad file is removed first.
        ASSERT_TRUE(QFile::copy(QDir(test::dataDir()).filePath(fisier), dir.file(fisier)));
        // The refused file left the table one row short, so this second check reloads without
        // another deletion.
        incarca();
        EXPECT_EQ(continut(tabela), intreg);
    }
    // A bad goods file is refused by the reload on demand too.
    BD().exec("UPDATE ListaBife SET Denumire = 'schimbat' WHERE NrBifa = 3");
    dir.write("bife.txt", bife(3, "TE$3$Teren$-1"));
    ecran().clear();
    RefacereListaBife();
    EXPECT_EQ(numar("SELECT COUNT(*) FROM ListaBife WHERE Denumire = 'schimbat'"), 1);
    // One message instead of two, since this reload does not report a count. The row marked above
    // still being there shows that nothing was written.
    ASSERT_EQ(ecran().messages().size(), 1);
    EXPECT_TRUE(ecran().messages()[0].contains("randul 4")) << ecran().messages()[0].toStdString();
}

// Every list file the program reads goes through the one reader: a name is
// cleaned as a pasted text is, a goods number is read as an editor reads it,
// and a line there twice (a line doubled, a goods code held twice) is
// refused naming both lines, the table left as it was.
TEST_F(Liste, EveryListFileCleansItsNamesAndRefusesALineThereTwice)
{
    using Linii = QList<QByteArray>;
    // The last three fields have defaults, so a case that must be refused can stop at its defect.
    struct Caz {
        const char* nume;
        ListaFisier lista;
        std::function<void(Linii&)> schimba;
        const char* defect; // "" when the file loads
        int nr = 0;         // the entry then checked, with its name and value
        const char* denumire = "";
        const char* valoare = "0";
    };
    const Caz cazuri[] = {
        {"a TAB and a control character in an income", ListaFisier::Venituri,
         [](Linii& l) { l[39] = "Venit\t40\x01"; }, "", 40, "Venit 40"},
        {"a control character in a document", ListaFisier::Acte, [](Linii& l) { l[2] = "Act\x7f 3\x1b"; }, "", 3,
         "Act 3"},
        {"a TAB in a goods name", ListaFisier::Bife, [](Linii& l) { l[9] = "TE$10$Teren\t10$10"; }, "", 10, "Teren 10",
         "10"},
        {"a goods value with a decimal comma", ListaFisier::Bife,
         [](Linii& l) { l[12] = "AN$13$Vieri de reproductie$12,5"; }, "", 13, "Vieri de reproductie", "12.5"},
        {"an income doubled", ListaFisier::Venituri, [](Linii& l) { l.insert(40, l[39]); },
         "randurile 40 si 41 sunt la fel: \"Venit 40\""},
        {"an income there twice but for case and blanks", ListaFisier::Venituri, [](Linii& l) { l[59] = " venit  59"; },
         "randurile 59 si 60 sunt la fel: \" venit  59\""},
        {"a document doubled", ListaFisier::Acte, [](Linii& l) { l.insert(10, l[9]); },
         "randurile 10 si 11 sunt la fel: \"Act 10\""},
        {"a goods line doubled", ListaFisier::Bife, [](Linii& l) { l.insert(40, l[39]); },
         "randurile 41 si 42 sunt la fel: \"TE$40$Teren 40$10\""},
        {"a goods code held twice", ListaFisier::Bife, [](Linii& l) { l[49] = "te$049$Alt teren$10"; },
         "randurile 50 si 51 au acelasi tip si cod, te$49: \"TE$49$Teren 49$10\" si \"te$049$Alt teren$10\""},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        const QString tabela = NumeTabelaLista(c.lista);
        // Indexed by the enum's value, so the names must stand in the order of ListaFisier:
        // incomes, goods, documents.
        const QString cheie = QStringList{"CodVenit", "NrBifa", "NrAct"}[int(c.lista)];
        // One row short, so that the start-up check reads the file written below.
        BD().exec(QStringLiteral("DELETE FROM %1 WHERE %2 = 1").arg(tabela, cheie));
        const QStringList inainte = continut(tabela);
        dir.write(NumeFisierLista(c.lista), fisierLista(c.lista, c.schimba));
        ecran().clear();
        incarca(c.lista);
        const QStringList m = ecran().messages();
        // Tests the first character: an empty defect means that the file must load.
        if (*c.defect == 0) {
            EXPECT_EQ(m, QStringList{QStringLiteral("In tabela %1 exista %2 randuri")
                                         .arg(c.lista == ListaFisier::Acte ? "Acte" : tabela)
                                         .arg(NrRanduriLista(c.lista) - 1)});
            const Row r = BD().one(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(tabela, cheie), {c.nr});
            EXPECT_EQ(r.text("Denumire"), c.denumire);
            // Only the goods table has an amount.
            if (c.lista == ListaFisier::Bife) {
                EXPECT_EQ(r.currency("Valoare"), cy(c.valoare));
            }
            EXPECT_EQ(numar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)), NrRanduriLista(c.lista));
        } else {
            EXPECT_EQ(continut(tabela), inainte);
            ASSERT_EQ(m.size(), 2) << m.join("\n").toStdString();
            // The defect must fill the brackets whole, so a further reason added to the message
            // would fail here.
            EXPECT_TRUE(m[1].startsWith(QStringLiteral("Fisierul %1 este deteriorat (%2), asa ca tabela %3 a ramas neschimbata. ")
                                            .arg(dir.file(NumeFisierLista(c.lista)), QString::fromLatin1(c.defect), tabela)))
                << m[1].toStdString();
        }
        // The shipped file puts the list back for the next case.
        QFile::remove(dir.file(NumeFisierLista(c.lista)));
        ASSERT_TRUE(QFile::copy(QDir(test::dataDir()).filePath(NumeFisierLista(c.lista)), dir.file(NumeFisierLista(c.lista))));
        // A case that loaded leaves a complete table with made-up names, and the check would not
        // touch it. Emptying the table forces the shipped list back in.
        BD().exec(QStringLiteral("DELETE FROM %1").arg(tabela));
        incarca(c.lista);
    }
}

// The lines mix letters with a comma below (\xC8\x9B, \xC8\x99) and one with a cedilla (\xC5\xA3).
// All are stored in the cedilla form, the one that Windows-1250 has, so names compare equal
// whichever encoding the file came in.
TEST_F(Liste, AUtf8FileIsReadAsUtf8AndStoredWithCedillas)
{
    QByteArray b;
    for (int k = 1; k <= 28; ++k)
        b += "Declara\xC8\x9Bie \xC8\x99i adeverin\xC5\xA3\xC4\x83 " + QByteArray::number(k) + "\r\n"; // ț, ș, ţ, ă
    // The second round has a byte order mark in front, which must not become part of a name.
    for (const QByteArray& continut : {b, "\xEF\xBB\xBF" + b}) {
        dir.write("acte.txt", continut);
        BD().exec("DELETE FROM ListaActe");
        ecran().clear();
        IncarcaListaActe();
        EXPECT_EQ(numar("SELECT COUNT(*) FROM ListaActe"), 28);
        // Row 1 is checked because a mark left in the text would stand at the start of the first
        // name.
        EXPECT_EQ(BD().one("SELECT Denumire FROM ListaActe WHERE NrAct = 1").text("Denumire"),
                  QString::fromUtf8("Declaraţie şi adeverinţă 1"));
    }
}

// The list files the program ships are whole: every line ends with CR LF,
// the last one too, and the reader takes them.
TEST(ListeLivrate, EveryLineEndsWithCrLf)
{
    for (ListaFisier l : {ListaFisier::Venituri, ListaFisier::Bife, ListaFisier::Acte}) {
        const QString cale = QDir(dataDir()).filePath(NumeFisierLista(l));
        SCOPED_TRACE(cale.toStdString());
        QFile f(cale);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        EXPECT_TRUE(b.endsWith("\r\n"));
        // Equal counts mean that each LF belongs to a CR LF pair. The next line says the same of
        // each CR, so neither stands alone.
        EXPECT_EQ(b.count('\n'), b.count("\r\n"));
        EXPECT_EQ(b.count('\r'), b.count("\r\n"));
        QString eroare;
        // The reader's own checks pass too, and its reason is printed if they do not.
        EXPECT_TRUE(CitesteFisierLista(l, cale, &eroare)) << eroare.toStdString();
    }
}

// A cut goods file ("...$5" where the program's has "...$50", no final line
// end) is refused by the start-up check and by the maintenance reload alike,
// naming it and the program's copy to put back; with the database in the
// program's folder the file is that copy, and the program is reinstalled.
TEST_F(Liste, ACutFileIsNamedWithTheProgramsCopyToPutBack)
{
    TempFolder program;
    for (const char* f : {"venituri.txt", "bife.txt", "acte.txt"})
        ASSERT_TRUE(QFile::copy(QDir(dataDir()).filePath(f), program.file(f))) << f;
    // CaleAplicatie is shared by the whole program; the test changes it for each case and puts it
    // back at the end.
    const QString caleAplicatie = CaleAplicatie;
    QFile livrat(program.file("bife.txt"));
    ASSERT_TRUE(livrat.open(QIODevice::ReadOnly));
    QByteArray taiat = livrat.readAll();
    livrat.close();
    // The cut below relies on this ending. If the shipped file's last value changes, the test
    // stops here instead of cutting something else.
    ASSERT_TRUE(taiat.endsWith("$50\r\n"));
    // Takes off "0", CR and LF, so that "$50" becomes "$5".
    taiat.chop(3); // the last value cut: "$50" read as 5
    dir.write("bife.txt", taiat);
    const QStringList bife = continut("ListaBife");
    const QString inceput = "Fisierul " + dir.file("bife.txt")
                          + " este deteriorat (se termina in mijlocul randului 86, fara sfarsit de rand), asa ca tabela "
                            "ListaBife a ramas neschimbata. ";
    const QString ceFaceti = " sau chemati persoana care se ocupa de calculatoare.";
    // The two cases differ only in the advice at the end: copy the program's file, or reinstall
    // when the damaged file is the program's own.
    const struct {
        const char* nume;
        QString caleAplicatie;
        QString sfarsit;
    } cazuri[] = {
        {"the program's copy elsewhere", program.path(),
         "Copiati fisierul " + program.file("bife.txt") + " al programului in folderul " + dir.path() + ceFaceti},
        {"the database in the program's folder", dir.path(), "Reinstalati programul" + ceFaceti},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        CaleAplicatie = c.caleAplicatie;
        BD().exec("DELETE FROM ListaBife WHERE NrBifa = 85");
        const QStringList inainte = continut("ListaBife");
        ecran().clear();
        IncarcaListaBife();
        // The start-up check gives the count and the refusal; the reload on demand further down
        // gives the refusal alone.
        EXPECT_EQ(ecran().messages(), (QStringList{"In tabela ListaBife exista 84 randuri", inceput + c.sfarsit}));
        EXPECT_EQ(continut("ListaBife"), inainte);
        ecran().clear();
        RefacereListaBife();
        EXPECT_EQ(ecran().messages(), QStringList{inceput + c.sfarsit});
        EXPECT_EQ(continut("ListaBife"), inainte);
        // Put back, whole again.
        ASSERT_TRUE(QFile::remove(dir.file("bife.txt")));
        ASSERT_TRUE(QFile::copy(program.file("bife.txt"), dir.file("bife.txt")));
        // Both refusals left 84 rows, so the check still finds a row missing and reads the good
        // file.
        IncarcaListaBife();
        EXPECT_EQ(continut("ListaBife"), bife);
        // The cut file goes back for the next case, which expects to find it.
        dir.write("bife.txt", taiat);
    }
    CaleAplicatie = caleAplicatie;
}
