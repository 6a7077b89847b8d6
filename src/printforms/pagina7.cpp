// Page 7: the first income table, codes 1 to 20, with the declared amounts
// on the filled kinds.

#include "platform/db/database.h"
#include "printforms/cerere12.h"
#include "printforms/cerere67.h"
#include "printforms/formular.h"

namespace kestrova::Cerere67 {

namespace {

struct Text {
    double y;
    const char* text;
};

void Scrie(PageCanvas& t, double x, double y, const char* text) { kestrova::Scrie(t, x, y, QString::fromLatin1(text)); }

// A row's code text and its category lines.
void Rand(PageCanvas& t, double x, double y, const char* cod, double yCod, std::initializer_list<Text> categorie)
{
    Scrie(t, x + 6, y + yCod, cod);
    for (const Text& c : categorie)
        Scrie(t, x + 12, y + c.y, c.text);
}

// A separator that leaves the proof-document column open.
void Separator(PageCanvas& t, double x, double y)
{
    t.Line(x + 2, y, x + 98, y);
    t.Line(x + 133, y, x + 163, y);
}

} // namespace

void TiparestePag7(PageCanvas& t, ContextTiparire& ctx)
{
    const LiniiPagina l = IncepePagina(t);
    OrigineY = 10;
    OrigineX = 25;
    t.FontBold = true;
    if (ctx.TipFormular == 1 || ctx.TipFormular == 2)
        CompleteazaPagina7(t, ctx, OrigineX, OrigineY - 20);
    t.FontBold = false;
    DeseneazaVenituri1La7(t, OrigineX, OrigineY, l.subtire, l.groasa);
    DeseneazaVenituri8La20(t, OrigineX, OrigineY + 70, l.subtire, l.groasa);
}

void DeseneazaVenituri1La7(PageCanvas& t, double x, double y, int subtire, int groasa)
{
    t.DrawWidth = groasa;
    t.Line(x, y + 7, x + 166, y + 223, true);
    t.DrawWidth = subtire;
    t.FontName = QStringLiteral("Times New Roman");
    t.Line(x + 2, y + 8, x + 163, y + 12, true);
    for (const double cx : {11.0, 98.0, 133.0})
        t.Line(x + cx, y + 8, x + cx, y + 12);
    t.FontSize = 8;
    t.FontBold = false;
    Scrie(t, x + 4, y + 8.25, "Cod");
    Scrie(t, x + 40, y + 8.25, "Categoria de venituri");
    Scrie(t, x + 103, y + 8.25, "Acte doveditoare*");
    Scrie(t, x + 136, y + 8.25, "Venitul realizat** lei");
    t.Line(x + 2, y + 13, x + 163, y + 221, true);

    // Codes 1 to 3.
    Scrie(t, x + 3, y + 13.25, "VENITURI DIN ACTIVITATI INDEPENDENTE ");
    t.Line(x + 2, y + 17, x + 163, y + 17);
    t.Line(x + 11, y + 17, x + 11, y + 64.25);
    t.Line(x + 98, y + 17, x + 98, y + 64.25);
    DeseneazaCasuteSuma(t, x + 133, y + 17, y + 64.25, subtire, groasa);
    Separator(t, x, y + 35.25);
    Separator(t, x, y + 45.75);
    Scrie(t, x + 100, y + 37, "adeverinta eliberata de");
    Scrie(t, x + 100, y + 40.75, "Adm. financiara");
    Rand(t, x, y, "1", 24.5,
         {{17.25, "Venituri din profesii libere veniturile obtinute din exercitarea"},
          {20.75, "profesiilor medicale, de avocat, notar, auditor financiar, consultant"},
          {24.5, "fiscal, expert contabil, contabil autorizat, consultant de plasament"},
          {28.25, "in valori mobiliare, arhitect sau a altor profesii reglementate,"},
          {32, "desfasurate in mod independent, in conditiile legii"}});
    Rand(t, x, y, "2", 39,
         {{36, "Venituri comerciale provenite din fapte de comert ale contribuabililor,"},
          {39.75, "din prestari de servicii, precum si din practicarea unei meserii"}});
    Rand(t, x, y, "3", 51,
         {{46, "Veniturile din valorificarea sub orice forma a drepturilor de"},
          {49.75, "proprietate intelectuala provin din brevete de inventie, desene si"},
          {53.5, "modele, mostre, marci de fabrica si de comert, procedee tehnice,"},
          {57.25, "know-how, din drepturi de autor si drepturi conexe dreptului de"},
          {61, "autor si altele asemenea"}});

    // Codes 4 to 7.
    t.Line(x + 2, y + 65, x + 163, y + 87, true);
    Scrie(t, x + 4, y + 65.25, "SALARIUL SI ALTE DREPTURI SALARIALE");
    t.Line(x + 2, y + 69, x + 163, y + 69);
    t.Line(x + 11, y + 69, x + 11, y + 87);
    t.Line(x + 98, y + 69, x + 98, y + 87);
    DeseneazaCasuteSuma(t, x + 133, y + 69, y + 87, subtire, groasa);
    for (const double ys : {72.75, 76.5, 80.25})
        Separator(t, x, y + ys);
    Scrie(t, x + 100, y + 76.25, "adeverinta eliberata de");
    Scrie(t, x + 100, y + 80, "angajator");
    Rand(t, x, y, "4", 69.25, {{69.25, "Salariul obtinut pe baza de contract de munca/raport de serviciu"}});
    Rand(t, x, y, "5", 72.75, {{72.75, "Salariul asistentului personal al persoanei cu handicap"}});
    Rand(t, x, y, "6", 76.5, {{76.5, "Salariul asistentului maternal"}});
    Rand(t, x, y, "7", 82, {{82, "Salariul ingrijitorului la domiciliu al persoanei varstnice dependente"}});
}

void DeseneazaVenituri8La20(PageCanvas& t, double x, double y, int subtire, int groasa)
{
    t.FontBold = false;
    t.FontSize = 8;
    t.Line(x + 11, y + 17, x + 11, y + 151);
    t.Line(x + 98, y + 17, x + 98, y + 151);
    DeseneazaCasuteSuma(t, x + 133, y + 17, y + 151, subtire, groasa);
    Rand(t, x, y, "8", 18.25,
         {{17.25, "Venitul lunar realizat ca membru asociat sau persoana autorizata"},
          {20.75, " sa desfasoare o activitate independenta"}});
    Scrie(t, x + 100, y + 17.25, "adeverinta eliberata de");
    Scrie(t, x + 100, y + 20.75, "Adm. financiara");
    Rand(t, x, y, "9", 26, {{26, "Indemnizatia de somaj si/sau venit lunar de completare"}});
    Scrie(t, x + 100, y + 24, "mandat postal/ extras ");
    Scrie(t, x + 100, y + 28, "de cont/decizie");
    Rand(t, x, y, "10", 33.5,
         {{32.25, "indemnizatiile din activitati desfasurate ca urmare a unei functii de"},
          {36, "demnitate publica, stabilite potrivit legii"}});
    Rand(t, x, y, "11", 41,
         {{39.75, "Indemnizatii din activitati desfasurate ca urmare a unei functii alese"},
          {43.5, "in cadrul persoanelor juridice fara scop patrimonial"}});
    Rand(t, x, y, "12", 51,
         {{47.25, "Drepturile de solda lunara, indemnizatiile, primele, premiile,"},
          {51, "sporurile si alte drepturi ale personalului militar, acordate potrivit"},
          {54.75, "legii"}});
    Rand(t, x, y, "13", 65,
         {{58.5, "Indemnizatia lunara bruta, precum si suma din profitul net, cuvenite "},
          {63.25, "administratorilor la companii/societati nationale, societati comerciale"},
          {67, "la care statul sau o autoritate a administratiei publice locale este"},
          {70.75, "actionar majoritar, precum si la regiile autonome"}});
    Rand(t, x, y, "14", 78,
         {{75.75, "Renumeratia obtinuta de directori in baza unui contract de mandat"},
          {79.5, "conform prevederilor legii societatilor comerciale"}});
    Rand(t, x, y, "15", 90,
         {{84.5, "Renumeratia primita de presedintele asociatiei de propietari sau de"},
          {88.25, "alte persoane, in baza contractului de mandat, potrivit legii privind"},
          {92, "infiintarea, organizarea si functionarea asociatiilor de propietari"}});
    Scrie(t, x + 100, y + 87, "adeverinta eliberata de");
    Scrie(t, x + 100, y + 90.75, "Adm. financiara");
    Rand(t, x, y, "16", 101,
         {{98, "Sumele primite de membrii fondatori ai societatilor comerciale"},
          {101.75, "constituite prin subscriptie publica"}});
    Rand(t, x, y, "17", 110,
         {{105.5, "Sumele primite de reprezentanti in adunarea generala a actionarilor"},
          {109.25, "in consiliul de administratie, membrii directoratului si ai consiliului"},
          {113, "de supraveghere, precum si in comisia de cenzori"}});
    Rand(t, x, y, "18", 119, {{119, "Sumele primite de reprezentantii in organisme tripartite, potrivit legii"}});
    Rand(t, x, y, "19", 126.5,
         {{124.5, "Indemnizatia lunara a asociatului unic, la nivelul valorii inscrise in"},
          {128.25, "declaratia de asigurari sociale"}});
    Rand(t, x, y, "20", 140,
         {{132, "Sumele acordate de organizatii nonprofit si de alte entitati"},
          {135.75, "neplatitoare de impozit pe profit, peste limita de 2,5 ori nivelul legal"},
          {139.5, "stabilit pentru indemnizatia primita pe perioada delegarii si detasarii"},
          {143.25, "in alta localitate, in tara si in strainatate, in interesul serviciului"},
          {147, "pentru salariatii din institutiile publice"}});
    for (const double yl : {32.0, 24.0, 151.0})
        t.Line(x + 2, y + yl, x + 163, y + yl);
    for (const double ys : {39.25, 46.75, 58.0, 76.0, 83.5, 98.0, 105.5, 116.75, 124.25, 132.0})
        Separator(t, x, y + ys);
}

void CompleteazaPagina7(PageCanvas& t, const ContextTiparire& ctx, double x, double y)
{
    t.FontName = QStringLiteral("MS Sans Serif");
    t.FontSize = 11;
    static const double d[] = {45,    60,  75,  89,  92.5, 96.25, 101.5, 108.5, 115.5, 123.5,
                               131.5, 139.5, 155, 168, 180,  190,   200,   209,   216,   232};
    const Rows venituri =
        BD().query(QStringLiteral("SELECT CodVenit, Valoare FROM Venituri WHERE CerereID = ? ORDER BY CodVenit"),
                   {ctx.CerereID});
    for (const Row& r : venituri) {
        const qint64 cod = r.integer(QStringLiteral("CodVenit"));
        if (cod >= 1 && cod <= 20)
            Cerere12::ScrieInCasute(t, TextSuma(r.currency(QStringLiteral("Valoare"))), x + 160, y + d[cod - 1], 5,
                                    true);
    }
}

} // namespace kestrova::Cerere67
