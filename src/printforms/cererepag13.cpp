/*
 * Draws the closing pages of the benefit forms on a PageCanvas: payment mode, declaration and
 * document list on page 12, the end of the social inquiry on page 13, and the payment commitment.
 * The page functions begin a page, store the origin in the context and then place the blocks at
 * offsets from it, in millimetres. Town hall data comes from ctx.liste(), the applicant's and the
 * family's data from ctx.date(). Font, colour and line width live on the canvas and carry over
 * from one block to the next, so the order of the calls is part of the layout. Filled values are
 * placed by their own offsets, which must agree with those of the printed boxes and dotted lines.
 */
#include "printforms/cererepag13blocuri.h"

#include "core/functii.h"
#include "platform/ui/ui.h"
#include "printforms/adreseweb.h"
#include "printforms/cerere12.h"
#include "printforms/cerere8910blocuri.h"
#include "printforms/datatiparita.h"
#include "printforms/formular.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace kestrova::CererePag13 {



namespace {

// "SPAS <locality>/" before the agency's name in the personal-data notice;
// empty without a town hall row.
QString PrefixServiciu(const ListeFormular& liste)
{
    const std::optional<Inregistrare>& p = liste.Primarie;
    if (!p)
        return {};
    return QStringLiteral("SPAS ") + p->text(QStringLiteral("Localitate")) + QStringLiteral("/");
}

} // namespace

// ---- Page 12 ----

namespace {
// A numbered chapter of the last page: its thick frame from (X, yCadru) to
// (X + 170, yJos), "Cap. N." at yText in Times New Roman 12 bold, italic and
// underlined, then its title lines in 10 without the underline, 6 mm apart,
// the first beside the number. Bold and italic are left on.
void CapitolNumerotat(PageCanvas& t, double X, double yCadru, double yJos, double yText, int subtire, int groasa,
                      const QString& numar, std::initializer_list<QString> titlu)
{
    // The thick pen serves the frame alone; the thin one is put back at once, because the callers
    // draw their tick boxes with whatever width is left here.
    t.DrawWidth = groasa;
    t.Line(X, yCadru, X + 170, yJos, true);
    t.DrawWidth = subtire;
    t.FontName = QStringLiteral("Times New Roman");
    t.FontBold = true;
    t.FontUnderline = true;
    t.FontItalic = true;
    t.FontSize = 12;
    Scrie(t, X + 4, yText, numar);
    // Underline is a state of the whole canvas, so it goes off between the two writes to keep it
    // under the number and out of the title.
    t.FontUnderline = false;
    t.FontSize = 10;
    ScrieLinii(t, X + 4, yText, 6, 15, titlu);
}
} // namespace

void DeseneazaModPlata(PageCanvas& t, const ListeFormular& liste, double X, double Y, int subtire, int groasa)
{
    const QString prefix = PrefixServiciu(liste);
    CapitolNumerotat(t, X, Y, Y + 61.5, Y + 3, subtire, groasa, QStringLiteral("Cap. 6."),
                     {QStringLiteral("Modalitatea de plata al ajutoarelor (cu exceptia ajutoarelor pentru incalzirea "
                                     "locuintei cu energie"),
                      QStringLiteral("termica, gaze naturale si energie electrica)")});
    // Only italic is dropped; bold stays on from the chapter title, and the notice further down
    // passes t.FontBold on to its paragraph.
    t.FontItalic = false;
    // The tick boxes are 4 mm squares whose top is level with their label. The marks come from
    // Cerere8910::ScrieModPlata, called in CompleteazaPagina12 with its own origin, so a box moved
    // here needs its mark moved too.
    t.Line(X + 5, Y + 16, X + 9, Y + 20, true);
    Scrie(t, X + 11, Y + 16, QStringLiteral("Mandat postal"));
    t.Line(X + 5, Y + 23, X + 9, Y + 27, true);
    Scrie(t, X + 11, Y + 23, QStringLiteral("In cont bancar"));
    RanduriPunctate(t, X, Y,
                    {{40, 23, "Nume titular cont", 67, 150, 27}, {40, 30, "Numar cont bancar", 70, 150, 34},
                     {40, 37, "Deschis la banca", 65, 150, 41}});
    t.FontSize = 8;
    // The notice wraps inside the frame, 3 mm from its right side, in its
    // three lines whatever the locality's length (smaller when it needs more).
    ScrieParagrafInLinii(t, X + 4, Y + 44, 163, 0, 4, 3,
                         {{QStringLiteral("Am luat la cunostinta ca informatiile din prezenta cerere si din actele "
                                          "depuse la aceasta, vor fi prelucrate de ") +
                               prefix +
                               QStringLiteral("ANPIS/AJPIS cu respectarea prevederilor Regulamentului (UE) 2016/679  "
                                              "privind protectia persoanelor fizice în ceea ce priveste prelucrarea "
                                              "datelor cu caracter personal, si libera circulatie a acestor date."),
                           t.FontBold}});
    // The fixed height relies on the notice keeping to three lines: from Y + 44, three lines of 4
    // mm end at Y + 56, 1 mm above this one.
    Scrie(t, X + 4, Y + 57, QStringLiteral("Pentru informatii suplimentare puteti accesa ") + adreseweb::Nationala());
    const std::optional<Inregistrare>& p = liste.Primarie;
    // The county is compared exactly, capitals included. The second address goes on the same line
    // at a fixed X, so a longer text before it would run into it.
    if (p && p->text(QStringLiteral("Judet")) == QStringLiteral("CLUJ"))
        Scrie(t, X + 91.75, Y + 57, QStringLiteral("sau ") + adreseweb::Cluj());
}

// The frame starts 1 mm below Y. TiparestePag12 passes 64.25, so it runs from 65.25 to 114.25,
// just under the payment frame that ends at 64.5.
void DeseneazaDeclaratie(PageCanvas& t, double X, double Y, int subtire, int groasa)
{
    CapitolNumerotat(t, X, Y + 1, Y + 50, Y + 4, subtire, groasa, QStringLiteral("Cap. 7."),
                     {QStringLiteral("Declar pe propria raspundere si sub sanctiunile Codului penal ca datele si "
                                     "informatiile prezentate "),
                      QStringLiteral("sunt complete si corespund realitatii si ma oblig sa aduc la cunostiinta "
                                     "autoritatilor, in scris si in termenul"),
                      QStringLiteral("prevazut de lege, orice modificare a situatiei mai sus prezentate care poate "
                                     "conduce la incetarea sau"),
                      QStringLiteral("suspendarea drepturilor.")});
    RanduriPunctate(t, X, Y,
                    {{4, 30, "Data", 14, 90, 34}, {4, 37, "Numele solicitantului", 37, 150, 41},
                     {4, 44, "Semnatura solicitantului", 45, 100, 48}});
    t.FontItalic = false;
}

// Sets its whole font state itself, since it follows the declaration on an application and is the
// first block drawn on the other forms. Y is the caller's variable and ends 28 * 5.5 = 154 mm
// lower.
void DeseneazaActe(PageCanvas& t, const QStringList& acte, double X, double& Y, int, int)
{
    t.FontItalic = false;
    t.FontUnderline = false;
    t.FontName = QStringLiteral("Times New Roman");
    t.FontBold = true;
    t.FontSize = 11;
    // The heading is written in two pieces because its first word is not underlined; the second
    // piece's X depends on the width of "Se" in this font.
    Scrie(t, X + 15, Y + 2, QStringLiteral("Se"));
    t.FontUnderline = true;
    Scrie(t, X + 21, Y + 2, QStringLiteral("ataseaza urmatoarele documente:"));
    t.FontUnderline = false;
    t.FontSize = 10;
    // The number of rows is fixed at 28. Rows past the end of the list get a number, a dotted line
    // and a box but no text, and entries past the 28th are not printed.
    for (int i = 1; i <= 28; ++i) {
        // R keeps the row's top while Y already moves on to the next row, so the box below is
        // placed from the new Y. For a row at 114 the text is at 124 and the box runs from 123.5
        // to 127.5.
        const double R = Y;
        t.FontBold = true;
        Scrie(t, X + 13, R + 10, QString::number(i) + QStringLiteral("."));
        t.FontBold = false;
        Scrie(t, X + 22, R + 10, i <= acte.size() ? acte.at(i - 1) : QString());
        LiniePunctata(t, X + 22, R + 14, X + 160, R + 14);
        Y = Y + 5.5;
        t.Line(X + 7, Y + 4, X + 11, Y + 8, true);
    }
    t.FontBold = false;
}

// Writes the values for page 12: the ticks of the document list for either kind of form, then the
// payment mode, date and name for an application only.
void CompleteazaPagina12(PageCanvas& t, const ContextTiparire& ctx, double X, double Y)
{
    const DateFormular& date = ctx.date();
    const std::optional<Inregistrare>& acte = date.Cerere;
    t.FontBold = true;
    // Brings the ticks level with the boxes of DeseneazaActe, whose list starts at a different
    // height on each form. With Y = 22 the first tick is at 22 + 96 + 5.5 = 123.5 on an
    // application and at 22 - 15 + 5.5 = 12.5 otherwise, the tops of the first box when the list
    // starts at 114 and at 3. A change to either start in TiparestePag12 must be made here as
    // well.
    const double decalaj = ctx.esteCerere() ? 96 : -15;
    if (acte && !acte->isNull(QStringLiteral("ActeBife"))) {
        const QString bife = acte->text(QStringLiteral("ActeBife"));
        // Character i of the string belongs to row i of the list: "101" ticks rows 1 and 3.
        // Anything but '1' leaves the box empty.
        for (int i = 1; i <= bife.size(); ++i)
            if (bife.at(i - 1) == QLatin1Char('1'))
                Cerere12::ScrieInCasute(t, QStringLiteral("X"), X + 8, Y + decalaj + 5.5 * i, 0, 0);
    }
    if (!ctx.esteCerere())
        return;
    const std::optional<Inregistrare>& cerere = date.Cerere;
    if (!cerere)
        return;
    // Stays empty when the application names no first member or the member isn't among those
    // loaded; ScrieDataSiNume is called either way and receives the empty optional.
    std::optional<Inregistrare> titular;
    if (!cerere->isNull(QStringLiteral("MembruID1"))) {
        const auto m = date.Membri.find(cerere->integer(QStringLiteral("MembruID1")));
        if (m != date.Membri.end())
            titular = m->second;
    }
    // With Y = 22 the two origins are 4 and 65, close to the 3 and 64.25 at which TiparestePag12
    // draws the blocks. Moving a block there means changing these offsets too.
    Cerere8910::ScrieModPlata(t, *cerere, X, Y - 18);
    Cerere8910::ScrieDataSiNume(t, ctx, *cerere, titular, X, Y + 43);
}

void TiparestePag12(PageCanvas& t, ContextTiparire& ctx)
{
    const LiniiPagina linii = IncepePagina(t);
    const int subtire = linii.subtire, groasa = linii.groasa;
    ctx.OrigineX = 25;
    ctx.OrigineY = 2;
    // The values are written before the form itself. This leaves no trace in the form's look,
    // because the blocks drawn next set their own font name, size and styles.
    if (ctx.completat())
        CompleteazaPagina12(t, ctx, ctx.OrigineX, 22);
    double y;
    if (ctx.esteCerere()) {
        DeseneazaModPlata(t, ctx.liste(), ctx.OrigineX, ctx.OrigineY + 1, subtire, groasa);
        DeseneazaDeclaratie(t, ctx.OrigineX, ctx.OrigineY + 62.25, subtire, groasa);
        // On an application the list begins at 114, level with the bottom of the declaration frame
        // at 114.25; its heading is 2 mm lower. On other forms the two chapters are left out and
        // the list moves to the top of the page.
        y = ctx.OrigineY + 112;
    } else {
        y = ctx.OrigineY + 1;
    }
    // The list takes its height by reference, so it needs a variable here; the moved value isn't
    // used afterwards.
    DeseneazaActe(t, ctx.liste().Acte, ctx.OrigineX, y, subtire, groasa);
}

// ---- Page 13 ----

namespace {
// Draws a chapter frame 166 mm wide and h high with the thick pen, then returns to the thin one
// for the lines and boxes inside it. It leaves the font alone, which DeseneazaAnchetaCap8 depends
// on.
void Capitol(PageCanvas& t, double X, double Y, double h, int subtire, int groasa)
{
    t.DrawWidth = groasa;
    t.Line(X, Y, X + 166, Y + h, true);
    t.DrawWidth = subtire;
}

// A chapter's frame and its title in Times New Roman 10 bold, italic and
// underlined; the font is left so.
void CapitolCuTitlu(PageCanvas& t, double X, double Y, double h, int subtire, int groasa, const QString& titlu)
{
    Capitol(t, X, Y, h, subtire, groasa);
    t.FontName = QStringLiteral("Times New Roman");
    t.FontBold = true;
    t.FontUnderline = true;
    t.FontItalic = true;
    t.FontSize = 10;
    Scrie(t, X + 3, Y + 1, titlu);
}
} // namespace

// Frame and title only; the space under the title stays empty. Bold remains on after it.
void DeseneazaAnchetaCap5(PageCanvas& t, double X, double Y, int subtire, int groasa)
{
    CapitolCuTitlu(t, X, Y, 65, subtire, groasa,
                   QStringLiteral("Cap. 5. - Starea de sanatate a persoanei singure/membrilor familiei sau persoanei "
                                  "indreptatite"));
    t.FontUnderline = false;
    t.FontItalic = false;
}

void DeseneazaAnchetaCap6(PageCanvas& t, double X, double Y, int subtire, int groasa)
{
    CapitolCuTitlu(t, X, Y, 55, subtire, groasa,
                   QStringLiteral(" Cap. 6. - Nevoi speciale ale persoanei singure/ membrilor familiei sau persoanei "
                                  "indreptatite"));
    t.FontUnderline = false;
}

void DeseneazaAnchetaCap7(PageCanvas& t, double X, double Y, int subtire, int groasa)
{
    // The title's look stays on for the chapter after it.
    CapitolCuTitlu(t, X, Y, 35, subtire, groasa, QStringLiteral("Cap. 7. - Alte aspecte "));
}

// Sets no font before its title: the Times New Roman 10, bold, italic and underlined, comes from
// DeseneazaAnchetaCap7, which must be drawn immediately before. Bold then stays on for the whole
// chapter and is cleared at the end.
void DeseneazaAnchetaCap8(PageCanvas& t, const ListeFormular& liste, double X, double Y, int subtire, int groasa)
{
    const QString prefix = PrefixServiciu(liste);
    Capitol(t, X, Y, 100, subtire, groasa);
    Scrie(t, X + 3, Y + 1, QStringLiteral("Cap. 8. - Concluzii"));
    t.FontItalic = false;
    t.FontUnderline = false;
    t.FontSize = 10;
    Scrie(t, X + 3, Y + 12, QStringLiteral("Se propune"));
    t.Line(X + 25, Y + 12, X + 30, Y + 16, true);
    Scrie(t, X + 32, Y + 12, QStringLiteral("acordarea"));
    // The rule for the reasons stands at the bottom edge of the tick box, Y + 16 here and Y + 21
    // for the refusal, so that each answer has its own line.
    t.Line(X + 55, Y + 16, X + 140, Y + 16);
    t.Line(X + 25, Y + 17, X + 30, Y + 21, true);
    Scrie(t, X + 32, Y + 17, QStringLiteral("neacordarea"));
    t.Line(X + 55, Y + 21, X + 140, Y + 21);
    Scrie(t, X + 3, Y + 28, QStringLiteral("MOTIVATIA:"));
    // The notice wraps inside the frame, 3 mm from its sides, whatever the
    // locality's length: up to five lines, smaller beyond them; the web
    // address follows it.
    const int linii = ScrieParagrafInLinii(
        t, X + 3, Y + 47, 160, 0, 4, 5,
        {{QStringLiteral("Am luat la cunostinta ca informatiile din prezenta cerere si din actele depuse la aceasta , "
                         "vor fi prelucrate de ") +
              prefix +
              QStringLiteral("ANPIS/AJPIS cu respectarea prevederilor Regulamentului (UE) 2016/679  privind protectia "
                             "persoanelor fizice în ceea ce priveste prelucrarea datelor cu caracter personal, si "
                             "libera circulatie a acestor date."),
          t.FontBold}});
    // Up to four lines of notice end at Y + 47 + 16 = Y + 63 and leave this line at Y + 64. A
    // fifth ends at Y + 67 and pushes it to Y + 68, still clear of the acknowledgement at Y + 78.
    Scrie(t, X + 3, Y + 64 + 4 * std::max(0, linii - 4),
          QStringLiteral("Pentru informatii suplimentare puteti accesa ") + adreseweb::Nationala());
    Scrie(t, X + 3, Y + 78, QStringLiteral("AM LUAT LA CUNOSTINTA"));
    // A signature line stands on its label's base line: it begins past the
    // label's last letter, as after "INTOCMIT".
    Scrie(t, X + 3, Y + 84, QStringLiteral("SOLICITANT"));
    t.Line(X + 27, Y + 87, X + 63, Y + 87);
    Scrie(t, X + 3, Y + 92, QStringLiteral("SEMNATURA"));
    t.Line(X + 27, Y + 95, X + 58, Y + 95);
    Scrie(t, X + 88, Y + 78, QStringLiteral("INTOCMIT"));
    t.Line(X + 108, Y + 81, X + 148, Y + 81);
    Scrie(t, X + 88, Y + 92, QStringLiteral("SEMNATURA"));
    t.Line(X + 112, Y + 95, X + 148, Y + 95);
    t.FontUnderline = false;
    t.FontBold = false;
}

// Uses no applicant data; the town hall row is its only input, through chapter 8.
void TiparestePag13(PageCanvas& t, ContextTiparire& ctx)
{
    const LiniiPagina linii = IncepePagina(t);
    const int subtire = linii.subtire, groasa = linii.groasa;
    ctx.OrigineX = 25;
    ctx.OrigineY = 5;
    // The four frames are stacked with 5 mm between them: 15 to 80, 85 to 140, 145 to 180 and 185
    // to 285. A change in one height in the chapter functions means shifting the origins after it.
    // The order also matters for the font, as chapter 8 takes over that of chapter 7.
    DeseneazaAnchetaCap5(t, ctx.OrigineX, 15, subtire, groasa);
    DeseneazaAnchetaCap6(t, ctx.OrigineX, ctx.OrigineY + 80, subtire, groasa);
    DeseneazaAnchetaCap7(t, ctx.OrigineX, ctx.OrigineY + 140, subtire, groasa);
    DeseneazaAnchetaCap8(t, ctx.liste(), ctx.OrigineX, ctx.OrigineY + 180, subtire, groasa);
}

} // namespace kestrova::CererePag13

// ---- Payment commitment ----

namespace kestrova::CererePag13 {

// Each known program name has one benefit that is printed regardless of its flag, while the other
// two depend on theirs. The separator is attached to the optional parts, so none is left hanging:
// "Kestrova105" with vmg and incalzire gives "VMG , ASF , AJUTOR ÎNCALZIRE", and without them just
// "ASF". The name must match exactly; any other gives an empty text.
QString GetBeneficii(const QString& executabil, bool vmg, bool alocatie, bool incalzire)
{
    QString s;
    if (executabil == QStringLiteral("Kestrova")) {
        if (vmg)
            s += QStringLiteral("VMG , ");
        if (alocatie)
            s += QStringLiteral("ASF , ");
        s += QStringLiteral("AJUTOR ÎNCALZIRE");
    } else if (executabil == QStringLiteral("Kestrova105")) {
        if (vmg)
            s += QStringLiteral("VMG , ");
        s += QStringLiteral("ASF");
        if (incalzire)
            s += QStringLiteral(" , AJUTOR ÎNCALZIRE");
    } else if (executabil == QStringLiteral("Kestrova416")) {
        s += QStringLiteral("VMG");
        if (alocatie)
            s += QStringLiteral(" , ASF");
        if (incalzire)
            s += QStringLiteral(" , AJUTOR ÎNCALZIRE");
    }
    return s;
}

namespace {

// The letterhead lines of the town hall, from its data; a line without data is empty.
struct Antet {
    QString localitate, adresa, telefon, codFiscal, web, email, judet, asSocial;
};

Antet CitesteAntet(const ListeFormular& liste)
{
    Antet a;
    const std::optional<Inregistrare>& p = liste.Primarie;
    if (!p)
        return a;
    // Trimming makes a field of mere spaces count as empty, so it adds neither a label nor a
    // comma.
    const auto camp = [&](const char* c) { return p->text(QString::fromLatin1(c)).trimmed(); };
    a.localitate = camp("Localitate").toUpper();
    QStringList adresa;
    if (!camp("CodPostal").isEmpty())
        adresa << QStringLiteral("Cod postal ") + camp("CodPostal");
    if (!camp("Localitate").isEmpty())
        adresa << camp("Localitate");
    if (!camp("Str").isEmpty())
        adresa << QStringLiteral("str. ") + camp("Str");
    if (!camp("Nr").isEmpty())
        adresa << QStringLiteral("nr. ") + camp("Nr");
    if (!camp("Judet").isEmpty())
        adresa << QStringLiteral("jud. ") + camp("Judet");
    // Only the parts that have data are joined, so a missing one leaves no stray comma: a locality
    // and a number without a street give "Dej, nr. 5".
    a.adresa = adresa.join(QStringLiteral(", "));
    if (!camp("CodFiscal").isEmpty())
        a.codFiscal = QStringLiteral("Cod fiscal: ") + camp("CodFiscal");
    if (!camp("Email").isEmpty())
        a.email = camp("Email") + QStringLiteral(";");
    // These two are taken as stored, without trimming. The county is used in the text of the
    // commitment, blank or filled, and not just in the letterhead.
    a.judet = p->text(QStringLiteral("Judet"));
    a.asSocial = p->text(QStringLiteral("AsSocial"));
    return a;
}

// The executable's base name the benefits text follows: the context's, or the running program's.
QString NumeExecutabil(const ContextTiparire& ctx)
{
    if (!ctx.NumeExecutabil.isEmpty())
        return ctx.NumeExecutabil;
    // completeBaseName drops only the last extension, so "Kestrova105.exe" gives "Kestrova105".
    // The benefits text therefore depends on the program's file name: under a name GetBeneficii
    // doesn't know, it is empty.
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

// Expects Y to be already shifted by the caller for any extra lines of text above; the date that
// DeseneazaAngajament fills in relies on the same Y.
void SemnaturaSiData(PageCanvas& t, double X, double Y)
{
    Scrie(t, X + 15, Y + 156, QStringLiteral("Data"));
    LiniePunctata(t, X + 26, Y + 160, X + 52, Y + 160);
    Scrie(t, X + 100, Y + 156, QStringLiteral("Semnatura"));
    LiniePunctata(t, X + 123, Y + 160, X + 160, Y + 160);
}

} // namespace

// Takes font name and size from DeseneazaAngajament, which calls it last with Arial 12 set and
// with Y already lowered by the letterhead's extra lines.
void DeseneazaAngajamentGol(PageCanvas& t, const ListeFormular& liste, double X, double Y, int, int)
{
    const QString judet = CitesteAntet(liste).judet;
    t.FontBold = false;
    Scrie(t, X + 15, Y + 100,
          QStringLiteral("Subsemnatul ................................................ domiciliat /a în "
                         ".............................................."));
    // The town hall's county wraps within the page's frame (X + 10 to
    // X + 169); a long one pushes the lines after it down.
    Y += 6 * (ScrieParagraf(t, X + 10, Y + 106, 159, 0, 6,
                            {{QStringLiteral(", jud. ") + judet +
                              QStringLiteral(" posesor al BI/CI nr. .......... avand CNP - "
                                             "................................... fiind")}}) -
              1);
    // This line is put together from pieces because bold and underline change within it. Their X
    // offsets fit these words in the current font, so a change of wording or size needs new ones.
    Scrie(t, X + 10, Y + 112, QStringLiteral("beneficiar de "));
    t.FontBold = true;
    Scrie(t, X + 36, Y + 112, QStringLiteral("VMG / ASF / AJUTOR ÎNCALZIRE,"));
    t.FontUnderline = true;
    Scrie(t, X + 104, Y + 112, QStringLiteral("sunt de acord"));
    t.FontUnderline = false;
    t.FontBold = false;
    Scrie(t, X + 133, Y + 112, QStringLiteral(" ca sumele încasate"));
    Scrie(t, X + 10, Y + 118,
          QStringLiteral("necuvenit sa fie recuperate din oricare din beneficiile mentionate mai sus, pâna la "));
    Scrie(t, X + 10, Y + 124,
          QStringLiteral("recuperarea integrala a debitului în termen de 180 de zile de la data comunicarii "
                         "deciziei "));
    Scrie(t, X + 10, Y + 130, QStringLiteral("de debit."));
    SemnaturaSiData(t, X, Y);
}

void DeseneazaAngajament(PageCanvas& t, const ContextTiparire& ctx, double X, double Y, int subtire, int groasa,
                         bool completat)
{
    t.FontItalic = false;
    t.FontUnderline = false;
    // The logos are placed from the context's origin and not from X and Y, so the caller must set
    // it first; they stay put while growing lines push the text down.
    DeseneazaSigla(t, ctx, QStringLiteral("sigla_guvern.jpg"), ctx.OrigineX, ctx.OrigineY + 13, 20, 27.38,
          QStringLiteral("Lipsa sigla Romania"));
    DeseneazaSigla(t, ctx, QStringLiteral("sigla_localitate.jpg"), ctx.OrigineX + 150, ctx.OrigineY + 13, 20, 27.38,
          QStringLiteral("Lipsa sigla localitate"));

    const Antet a = CitesteAntet(ctx.liste());
    t.FontName = QStringLiteral("Arial");
    t.FontBold = true;
    t.FontSize = 12;
    // The town hall's lines keep between the two logos (X + 20 to X + 150);
    // a longer one takes more lines there, and all that follows it moves
    // down by them.
    const LocValoare intreSigle{X + 149, X + 21};
    // Y collects the extra height of each value as it is written, so the offsets after it can stay
    // those of a letterhead with single lines. The widths in this group make each value's first
    // line end at X + 148: 59 + 89, 40 + 108, 42 + 106 and 67 + 81.
    Y += CrestereLinii(t, ScrieValoare(t, X + 59, Y + 2, a.localitate, 89, intreSigle));
    Scrie(t, X + 36, Y + 7, QStringLiteral("SERVICIUL PUBLIC DE ASISTENTA SOCIALA"));
    t.FontBold = false;
    t.FontSize = 10;
    Y += CrestereLinii(t, ScrieValoare(t, X + 40, Y + 12, a.adresa, 108, intreSigle));
    Y += CrestereLinii(t, ScrieValoare(t, X + 42, Y + 16.5, a.telefon, 106, intreSigle));
    Y += CrestereLinii(t, ScrieValoare(t, X + 67, Y + 21, a.codFiscal, 81, intreSigle));
    t.FontUnderline = true;
    t.ForeColor = QColor(Qt::blue);
    // The web address keeps left of the e-mail (X + 76), in more lines under
    // its own when long; the e-mail then wraps under itself, right of it.
    const int liniiWeb = ScrieValoare(t, X + 42, Y + 25.5, a.web, 33, LocValoare{X + 75});
    const int liniiEmail = ScrieValoare(t, X + 76, Y + 25.5, a.email, 73,
                                        a.web.isEmpty() ? intreSigle : LocValoare{X + 149, X + 76});
    // The two addresses share a row, so only the taller one counts; adding both would push the
    // rest down too far.
    Y += CrestereLinii(t, std::max(liniiWeb, liniiEmail));
    t.ForeColor = QColor(Qt::black);
    t.FontUnderline = false;
    // A thin rule with a thick one 1 mm below closes the letterhead; the thin width is restored
    // for what follows.
    t.Line(X, Y + 31, X + 169, Y + 31);
    t.DrawWidth = groasa;
    t.Line(X, Y + 32, X + 169, Y + 32);
    t.DrawWidth = subtire;

    t.FontBold = true;
    t.FontSize = 12;
    Scrie(t, X + 135, Y + 40, QStringLiteral("Dat in fata mea:"));
    // The social worker's name to the frame, then under it.
    Y += CrestereLinii(t, ScrieValoare(t, X + 110, Y + 50, a.asSocial, 59, LocValoare{X + 169}));
    t.FontSize = 14;
    Scrie(t, X + 55, Y + 75, QStringLiteral("ANGAJAMENT DE PLATA"));
    t.FontSize = 12;
    t.FontBold = false;

    // Letterhead, logos and title are common to both versions; from here on the blank text and the
    // filled one part ways.
    if (!completat) {
        DeseneazaAngajamentGol(t, ctx.liste(), X, Y, subtire, groasa);
        return;
    }

    const std::optional<Inregistrare>& familie = ctx.date().Familie;
    const std::optional<Inregistrare>& titular = ctx.date().Titular;
    // The filled text needs both records. Without either one the user gets a message and the page
    // keeps only the letterhead and title drawn so far, with no sentence and no signature lines.
    if (!familie || !titular) {
        ui().message(QStringLiteral("Cererea selectata nu are titular"));
        return;
    }
    const Inregistrare& f = *familie;
    const Inregistrare& m = *titular;

    QString localitate;
    if (!f.isNull(QStringLiteral("Localitate")))
        localitate = f.text(QStringLiteral("Localitate")) + QStringLiteral(", ");
    QString strada;
    if (!f.text(QStringLiteral("Strada")).isEmpty())
        strada = Functii::PrefixStrada(ctx.StrSat) + f.text(QStringLiteral("Strada"));
    if (!f.text(QStringLiteral("Nr")).isEmpty())
        strada += QStringLiteral(", nr. ") + f.text(QStringLiteral("Nr"));

    // One sentence with the family's data in bold, wrapped within the page's
    // frame (X + 10 to X + 169), its first line indented; a long name or
    // address takes more lines, never the page's edge.
    const QString beneficii =
        GetBeneficii(NumeExecutabil(ctx), m.integer(QStringLiteral("VMG")) != 0,
                     m.integer(QStringLiteral("Alocatie")) != 0, m.integer(QStringLiteral("Incalzire")) != 0);
    const QString nume = m.text(QStringLiteral("Nume")) + QStringLiteral(" ") + m.text(QStringLiteral("Prenume"));
    // The county comes from the town hall's row, not from the family's record.
    const QString adresa = strada + QStringLiteral(", jud ") + a.judet;
    t.FontBold = false;
    // Each run carries its text, then bold, then underline. The spaces between runs are part of
    // their texts, so a run added or removed must keep its own. The line count is kept to place
    // the signature.
    const int linii = ScrieParagraf(t, X + 10, Y + 100, 159, 5, 6,
                  {{QStringLiteral("Subsemnatul ")},
                   {nume + QStringLiteral(" "), true},
                   {QStringLiteral("domiciliat /a în ")},
                   {localitate + adresa + QStringLiteral(" "), true},
                   {QStringLiteral("posesor al BI/CI nr. ")},
                   {m.text(QStringLiteral("NrBI")) + QStringLiteral(" "), true},
                   {QStringLiteral("având CNP - ")},
                   {m.text(QStringLiteral("CNP")) + QStringLiteral(" "), true},
                   {QStringLiteral("fiind beneficiar de ")},
                   {beneficii + QStringLiteral(" "), true},
                   {QStringLiteral("sunt de acord"), true, true},
                   {QStringLiteral(" ca sumele încasate necuvenit sa fie recuperate din oricare din beneficiile "
                                   "mentionate mai sus, pâna la recuperarea integrala a debitului în termen de 180 "
                                   "de zile de la data comunicarii deciziei de debit.")}});
    // The date and the signature keep a line's room under the sentence,
    // lower when a long name or address makes it longer.
    Y += std::max(0.0, 100 + 6.0 * linii + 2 - 156);
    SemnaturaSiData(t, X, Y);

    t.FontBold = true;
    // Starts where the dotted line after "Data" starts, at X + 26, and uses the same lowered Y, so
    // the date stays on its line however long the sentence is.
    Cerere12::ScrieInCasute(t, TextDataTiparita(ctx, f.date(QStringLiteral("DataCerere"))), X + 26, Y + 155, 2.5, 0);
    t.FontBold = false;
}

void TiparesteAngajament(PageCanvas& t, ContextTiparire& ctx, FereastraAngajament fereastra)
{
    const LiniiPagina linii = IncepePagina(t);
    const int subtire = linii.subtire, groasa = linii.groasa;
    ctx.OrigineX = 20;
    ctx.OrigineY = 5;
    bool completat = false;
    if (fereastra == FereastraAngajament::Cerere) {
        // For the application window, a context that isn't an application ends here: the page has
        // been begun and the origin set, but nothing of the commitment is drawn. The modification
        // window skips this test and draws for every kind.
        if (!ctx.esteCerere())
            return;
    }
    completat = ctx.completat();
    DeseneazaAngajament(t, ctx, ctx.OrigineX, ctx.OrigineY + 11, subtire, groasa, completat);
}

// The form offered by cererepag13.h, for callers that don't know the window type; it stands for
// the application form. The modification form has to call the overload with the window.
void TiparesteAngajament(PageCanvas& t, ContextTiparire& ctx)
{
    TiparesteAngajament(t, ctx, FereastraAngajament::Cerere);
}

} // namespace kestrova::CererePag13
