/*
 * Builds the two statements from the register and hands the finished sheet to the exporter.
 * ConstruiesteDeclaratie sizes an empty sheet, sets the widths, lets a23 or a25 write the titles
 * and the data, then marks the title row as repeating; ExportaDeclaratie passes the result on as
 * an ods document. Text goes into rows and columns from 1 up, with row 0 and column 0 left
 * unwritten, so a sheet of n rows ends at row n - 1. PrimulRandDeclaratie is the one place that
 * fixes where the data starts.
 */
#include "reports/declaratiibas.h"

#include "core/adresa.h"
#include "core/exportfoaie.h"
#include "core/functii.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/sheetfile/sheetfile.h"
#include "reports/cadrulista.h"

#include <QHash>
#include <QStringList>

namespace kestrova::rapoarte {

namespace {

// Suspended or terminated before this year, an application is left out of
// "A23BAS"; terminated in it, it is marked "1".
constexpr int AnulDeclaratiei = 2018;

// A household member other than the holder, kept ready for a23: the name is already joined by
// TextNume, while the kinship is still the raw RudenieID, turned into a letter when the row is
// written.
struct Membru {
    QString nume, cnp;
    qint64 rudenie = 0;
};

// "T" the holder; "S" the spouse (kinship 2); "C" the children and the other
// relatives counted with them (3, 4, 6 to 10); nothing for the others.
QString codMembru(qint64 rudenie)
{
    // The holder's "T" is written by a23 itself; kinship 1, like 5 or 11, would come out empty
    // here.
    if (rudenie == 2)
        return QStringLiteral("S");
    if (rudenie == 3 || rudenie == 4 || (rudenie >= 6 && rudenie <= 10))
        return QStringLiteral("C");
    return {};
}

// Localitate, then ", " + the street word + " " + Strada, ", nr. ",
// ", bl. ", ", sc. ", ", ap. " with each part neither Null nor empty.
QString adresa(const Row& r)
{
    return AdresaDinRand(r, CuvantStradaSauStr(setari().StrSat), true);
}

QString suma(const Row& r, const QString& coloana)
{
    // A Null amount gives an empty text and does not reach FormatSuma.
    if (r.isNull(coloana))
        return {};
    return Functii::FormatSuma(r.currency(coloana));
}

void titluri(grid::Sheet& f, int rand, const QStringList& texte)
{
    // The list counts from 0 and the columns from 1, so 14 titles fill columns 1 to 14. An empty
    // text still holds its column's place.
    for (int c = 0; c < texte.size(); ++c)
        f.Cell(rand, c + 1).SetText(texte[c]);
    f.Range(rand, 1, rand, int(texte.size())).SetFontBold(true);
    f.Range(rand, 1, rand, int(texte.size())).SetWrapText(true);
}

// The other members of the listed applications, by application, in one query.
QHash<qint64, QList<Membru>> membrii(Database& db)
{
    QHash<qint64, QList<Membru>> rez;
    // The states have to match those of the query in a23, or holders would lose their members.
    // Kinship 1 is left out because the holder has a row of its own; a Null kinship fails NOT IN
    // as well, so that member is not read. Within an application the appends keep the rowid order.
    db.forEach(QStringLiteral("SELECT CM.CerereID, CM.RudenieID, M.Nume, M.Prenume, M.CNP"
                              " FROM CereriMembrii AS CM JOIN Membrii AS M ON CM.MembruID = M.MembruID"
                              " JOIN Cereri AS C ON CM.CerereID = C.CerereID"
                              " WHERE C.Stare IN (2,3,4,6,7,8) AND CM.RudenieID NOT IN (1)"
                              " ORDER BY CM.CerereID, CM.rowid"),
               {}, [&](const Row& r) {
                   rez[r.integer(QStringLiteral("CerereID"))].append(
                       {TextNume(r.text(QStringLiteral("Nume")), r.text(QStringLiteral("Prenume"))),
                        r.text(QStringLiteral("CNP")), r.integer(QStringLiteral("RudenieID"))});
               });
    return rez;
}

void a23(Database& db, grid::Sheet& f)
{
    const int primul = PrimulRandDeclaratie(DeclaratieBAS::A23);
    f.Cell(1, 1).SetText(QStringLiteral("Situatia beneficiarilor de alocatie pentru sustinerea familiei "
                                        "si a membrilor familiilor lor"));
    // Columns 11 and 12 have no title and stay empty below; they hold the last two titles at 13
    // and 14, where the termination is written. The year in the title is plain text, so it has to
    // change together with AnulDeclaratiei.
    titluri(f, primul - 1,
            {QStringLiteral("Nr. crt."), QStringLiteral("Judet"), QStringLiteral("Localitate"), QStringLiteral("Adresa"),
             QStringLiteral("Nume si prenume"), QStringLiteral("CNP"), QStringLiteral("Calitate (T/S/C)"),
             QStringLiteral("Nr. copii"), QStringLiteral("Cuantum"), QStringLiteral("Familie (B/M)"), QString(),
             QString(), QStringLiteral("Incetat in 2018"), QStringLiteral("Data incetarii")});

    const QHash<qint64, QList<Membru>> altii = membrii(db);
    const Rows titulari = db.query(
        QStringLiteral("SELECT F.Judet, F.Localitate, F.Strada, F.Nr, F.Bloc, F.Sc, F.Ap, C.CerereID, C.Stare,"
                       " C.DataStare, C.NrCopii, C.Cuantum, C.TipCerere, C.NrMembrii, M.Nume, M.Prenume, M.CNP"
                       " FROM Familii AS F JOIN Cereri AS C ON F.FamilieID = C.FamilieID"
                       " JOIN Membrii AS M ON C.MembruID1 = M.MembruID"
                       " WHERE C.Stare IN (2,3,4,6,7,8) ORDER BY M.Nume, M.Prenume, C.CerereID"));
    // Rows are reserved for every holder and member read, before it is known which are listed.
    // With 3 holders and 4 members the sheet gets 7 + 7 = 14 rows, the last being 13; if one
    // holder with 2 members is then skipped, 4 rows are written and rand ends at 11.
    qsizetype randuri = titulari.size();
    for (const QList<Membru>& m : altii)
        randuri += m.size();
    f.SetRows(primul + int(randuri));
    int rand = primul;
    qint32 nr = 1;
    // A row past the reserved ones grows the sheet before its cell is written: with 14 rows, a
    // write to row 14 makes them 15.
    const auto scrie = [&f](int r, int c, const QString& t) {
        if (r >= f.Rows())
            f.SetRows(r + 1);
        f.Cell(r, c).SetText(t);
    };
    for (const Row& t : titulari) {
        const qint64 stare = t.integer(QStringLiteral("Stare"));
        const QDate dataStare = t.date(QStringLiteral("DataStare"));
        // Suspended or terminated before the statement's year; without a
        // date of the change it is listed.
        if ((stare == 3 || stare == 4) && dataStare.isValid() && dataStare.year() < AnulDeclaratiei)
            continue;
        // Skipped applications have left the loop by now, so the numbers run without gaps. nr
        // counts holders and rand counts rows; a member's row gets no number.
        scrie(rand, 1, QString::number(nr));
        scrie(rand, 2, t.text(QStringLiteral("Judet")));
        scrie(rand, 3, t.text(QStringLiteral("Localitate")));
        scrie(rand, 4, adresa(t));
        scrie(rand, 5, TextNume(t.text(QStringLiteral("Nume")), t.text(QStringLiteral("Prenume"))));
        scrie(rand, 6, t.text(QStringLiteral("CNP")));
        scrie(rand, 7, QStringLiteral("T"));
        scrie(rand, 8, t.text(QStringLiteral("NrCopii")));
        scrie(rand, 9, suma(t, QStringLiteral("Cuantum")));
        const qint64 tip = t.integer(QStringLiteral("TipCerere"));
        scrie(rand, 10, tip == 2 ? QStringLiteral("M") : tip == 1 ? QStringLiteral("B") : QString());
        // Only a terminated application fills the last two columns: ended in 2018 it gets "1",
        // ended later or without a date "0". A suspended one leaves both empty.
        if (stare == 4) {
            scrie(rand, 13, dataStare.isValid() && dataStare.year() == AnulDeclaratiei ? QStringLiteral("1")
                                                                                      : QStringLiteral("0"));
            scrie(rand, 14, Functii::TextDataScurta(dataStare));
        }
        ++rand;
        // The stored count decides whether members are listed: at 1 or less none is written, even
        // if membrii read some. An application missing from the hash gives an empty list and adds
        // no row.
        if (t.integer(QStringLiteral("NrMembrii")) > 1) {
            for (const Membru& m : altii.value(t.integer(QStringLiteral("CerereID")))) {
                scrie(rand, 5, m.nume);
                scrie(rand, 6, m.cnp);
                scrie(rand, 7, codMembru(m.rudenie));
                ++rand;
            }
        }
        ++nr;
    }
    // Cuts the reserved rows that were not used. With nothing listed rand is still primul, and the
    // titles are the last row.
    f.SetRows(rand);
    // A long county, locality, address or name wraps inside its column (the
    // workbook's rows grow to hold it) instead of running under the next one.
    if (rand > primul)
        f.Range(primul, 2, rand - 1, 5).SetWrapText(true);
}

void a25(Database& db, grid::Sheet& f)
{
    const int primul = PrimulRandDeclaratie(DeclaratieBAS::A25);
    f.Cell(1, 1).SetText(QStringLiteral("Situatia beneficiarilor de alocatie pentru sustinerea familiei"));
    QStringList t{QStringLiteral("Nr. crt."), QStringLiteral("Judet"),           QStringLiteral("Localitate"),
                  QStringLiteral("Prestatie"), QStringLiteral("Nume si prenume"), QStringLiteral("CNP")};
    // Titles "1" to "13" fall in columns 7 to 19, the ones the data loop below fills; the two
    // loops and the column count in ConstruiesteDeclaratie have to change together.
    for (int i = 1; i <= 13; ++i)
        t << QString::number(i);
    titluri(f, primul - 1, t);

    const Rows titulari = db.query(
        QStringLiteral("SELECT F.Judet, F.Localitate, M.Nume, M.Prenume, M.CNP"
                       " FROM Familii AS F JOIN Cereri AS C ON F.FamilieID = C.FamilieID"
                       " JOIN Membrii AS M ON C.MembruID1 = M.MembruID"
                       " WHERE C.Stare IN (2,6,7,8) ORDER BY M.Nume, M.Prenume, C.CerereID"));
    // Each row read becomes one row written, so the count is exact and needs no cut at the end: 5
    // holders give 13 rows, filled from 8 to 12.
    f.SetRows(primul + int(titulari.size()));
    int rand = primul;
    qint32 nr = 1;
    for (const Row& r : titulari) {
        f.Cell(rand, 1).SetText(QString::number(nr));
        f.Cell(rand, 2).SetText(r.text(QStringLiteral("Judet")));
        f.Cell(rand, 3).SetText(r.text(QStringLiteral("Localitate")));
        f.Cell(rand, 4).SetText(QStringLiteral("ASF"));
        f.Cell(rand, 5).SetText(TextNume(r.text(QStringLiteral("Nume")), r.text(QStringLiteral("Prenume"))));
        f.Cell(rand, 6).SetText(r.text(QStringLiteral("CNP")));
        for (int c = 7; c <= 19; ++c)
            f.Cell(rand, c).SetText(QStringLiteral("1"));
        ++rand;
        ++nr;
    }
    // The county, the locality and the name wrap inside their columns, as
    // in "A23BAS".
    if (rand > primul) {
        // Two ranges, because column 4 holds just the fixed "ASF" and needs no wrapping.
        f.Range(primul, 2, rand - 1, 3).SetWrapText(true);
        f.Range(primul, 5, rand - 1, 5).SetWrapText(true);
    }
}

} // namespace

QString NumeDeclaratie(DeclaratieBAS d)
{
    return d == DeclaratieBAS::A23 ? QStringLiteral("A23BAS") : QStringLiteral("A25BAS");
}

int PrimulRandDeclaratie(DeclaratieBAS d)
{
    // The titles, the data and the repeated row are all placed from this number, so a change here
    // moves them together.
    return d == DeclaratieBAS::A23 ? 7 : 8;
}

grid::Sheet ConstruiesteDeclaratie(Database& db, DeclaratieBAS d)
{
    grid::Sheet f;
    f.SetAutoRedraw(false);
    // One more than the last titled column, 14 or 19, since column 0 counts too.
    f.SetCols(d == DeclaratieBAS::A23 ? 15 : 20);
    // Enough rows for the title and the column titles; a23 and a25 enlarge the sheet once they
    // know how many rows they read.
    f.SetRows(PrimulRandDeclaratie(d));
    f.Cell(1, 1).Font().SetBold(true);
    // Widths in characters: number, county, locality, address (A23), name, CNP.
    const QList<double> latimi = d == DeclaratieBAS::A23 ? QList<double>{6, 12, 14, 40, 28, 15, 10, 8, 10, 10}
                                                         : QList<double>{6, 12, 14, 10, 28, 15};
    // Columns past the end of the list, from 11 in "A23BAS" and from 7 in "A25BAS", get no width
    // here.
    for (int c = 0; c < latimi.size(); ++c)
        f.Column(c + 1).SetWidth(sheetfile::PixeliLatime(latimi[c]));
    if (d == DeclaratieBAS::A23)
        a23(db, f);
    else
        a25(db, f);
    // The column titles head every printed page.
    const int titluri = PrimulRandDeclaratie(d) - 1;
    f.PageSetup().SetRepeatRows(titluri, titluri);
    f.SetAutoRedraw(true);
    return f;
}

bool ExportaDeclaratie(Database& db, DeclaratieBAS d)
{
    // The sheet is built whole before the export is called, so a DbError from the queries leaves
    // this method with no document begun.
    return Functii::ExportaFoaieFixa(ConstruiesteDeclaratie(db, d), NumeDeclaratie(d) + QStringLiteral("_ASF"),
                                     QStringLiteral("Inchideti mai intai ods-ul deschis anterior"),
                                     sheetfile::Format::Ods);
}

} // namespace kestrova::rapoarte
