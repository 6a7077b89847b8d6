// The three dwelling blocks of the dwelling page, also drawn on page 2 of
// the modification form: model and rooms, legal regime, type.

#include "printforms/blocurilocuinta.h"
#include "printforms/cerere67.h"
#include "printforms/formular.h"
#include "printforms/valori.h"
#include "platform/canvas/recordingcanvas.h"

namespace kestrova::Cerere67 {

namespace {

// The font of the models' texts: "Times New Roman" 8, plain.
void FontModele(PageCanvas& t)
{
    t.FontName = QStringLiteral("Times New Roman");
    t.FontUnderline = false;
    t.FontBold = false;
    t.FontItalic = false;
    t.FontSize = 8;
}

// The further lines of a model stand one size of the least font apart, as
// the box rows' lines do: a capital under a letter's tail stays clear.
constexpr double InterlinieModele = MarimeMinima * 25.4 / 72;

// A model's text in its row whose top is at `sus`: on one line while it
// holds it (at 7 points at least), further lines under it in the row's
// width otherwise. Returns the number of lines.
int ScrieModel(PageCanvas& t, double x, double sus, const QString& model)
{
    return ScrieValoare(t, x + 11, sus + 0.25, model, LatimeModelLocuinta, LocValoare{0, 0, InterlinieModele});
}

} // namespace

double CrestereModele::inainte(int rand) const
{
    double s = 0;
    for (int i = 0; i < rand && i < static_cast<int>(randuri.size()); ++i)
        s += randuri[static_cast<std::size_t>(i)];
    return s;
}

CrestereModele MasoaraModele(const PageCanvas& tinta, const QStringList& modele)
{
    RecordingCanvas proba(tinta.isPreview());
    static_cast<StareCanvas&>(proba) = tinta;
    FontModele(proba);
    CrestereModele c;
    for (int i = 0; i < 7 && i < modele.size(); ++i)
        c.randuri[static_cast<std::size_t>(i)] = CrestereLinii(proba, ScrieModel(proba, 0, 0, modele[i]), InterlinieModele);
    return c;
}

void DeseneazaModelLocuinta(PageCanvas& t, const QStringList& modele, double x, double y, int, int)
{
    const CrestereModele crestere = MasoaraModele(t, modele);
    t.FontName = QStringLiteral("Times New Roman");
    t.FontSize = 10;
    t.FontUnderline = true;
    Scrie(t, x + 4, y + 1, QStringLiteral("Model locuinta:"));
    FontModele(t);
    // The first seven models of list 4; a shorter list leaves rows without
    // text. Their rows are wide enough for the longest model the list comes
    // with ("INSTITUTIONALIZAT/NU ARE LOCUINTA") at 7 points; a longer one
    // makes its row taller.
    for (int i = 0; i < 7; ++i) {
        const double sus = y + 6 + 4.25 * i + crestere.inainte(i);
        const double jos = sus + 3.75 + crestere.randuri[static_cast<std::size_t>(i)];
        t.Line(x + 6, sus, x + 60, jos, true);
        t.Line(x + 10, sus, x + 10, jos);
        if (i < modele.size())
            ScrieModel(t, x, sus, modele[i]);
    }
    const double camere = x + DeplasareCamere;
    for (int i = 0; i < 5; ++i) {
        const double sus = y + 10.25 + 4.25 * i;
        const double jos = y + 14 + 4.25 * i;
        t.Line(camere + 65, sus, camere + 90, jos, true);
        t.Line(camere + 69, sus, camere + 69, jos);
    }
    t.Line(camere + 53, y + 6, camere + 56, y + 21);
    t.Line(camere + 56, y + 21, camere + 53, y + 36);
    t.Line(camere + 63, y + 10, camere + 60, y + 21);
    t.Line(camere + 60, y + 21, camere + 63, y + 32);
    Scrie(t, camere + 70, y + 10.55, QStringLiteral("1 camera"));
    Scrie(t, camere + 70, y + 14.75, QStringLiteral("2 camere"));
    Scrie(t, camere + 70, y + 19, QStringLiteral("3 camere"));
    Scrie(t, camere + 70, y + 23.25, QStringLiteral("4 camere"));
    Scrie(t, camere + 70, y + 27.5, QStringLiteral("> 4 camere"));
}

void DeseneazaRegimJuridic(PageCanvas& t, double x, double y, int, int)
{
    t.Line(x - 1, y + 3, x + 53, y + 43, true);
    t.FontSize = 10;
    t.FontBold = true;
    // A question: its underlined title, two options and "Altele" with a dotted line.
    const auto intrebare = [&](double yTitlu, double yb, const QString& titlu, const QString& a, const QString& b) {
        t.FontUnderline = true;
        Scrie(t, x + 1, y + yTitlu, titlu);
        Casuta(t, x + 1, y + yb);
        t.FontUnderline = false;
        Scrie(t, x + 6, y + yb, a);
        Casuta(t, x + 1, y + yb + 5);
        Scrie(t, x + 6, y + yb + 5, b);
        Scrie(t, x + 6, y + yb + 10, QStringLiteral("Altele"));
        LiniePunctata(t, x + 18, y + yb + 14, x + 50, y + yb + 14);
    };
    intrebare(3.5, 8, QStringLiteral("Regimul juridic al locuintei"), QStringLiteral("Proprietate personala"),
              QStringLiteral("In inchiriere public/privat"));
    intrebare(23, 28, QStringLiteral("Modul de dobandire al locuintei"), QStringLiteral("Cumparare"),
              QStringLiteral("Mostenire"));
}

void DeseneazaTipLocuinta(PageCanvas& t, double x, double y, int, int)
{
    t.Line(x + 10, y + 1, x + 163, y + 9, true);
    t.FontBold = true;
    t.FontSize = 10;
    t.FontUnderline = true;
    Scrie(t, x + 7, y - 4, QStringLiteral("Tipul locuintei"));
    t.FontUnderline = false;
    t.FontSize = 8;
    t.FontBold = true;
    Scrie(t, x + 12, y + 3, QStringLiteral("TIP A"));
    t.FontBold = false;
    t.Line(x + 22, y + 1, x + 22, y + 9);
    Scrie(t, x + 23, y + 2,
          QStringLiteral("constructia cu structura de rezistenta din beton armat, metal, lemn piatra, caramida arsa "
                         "sau din orice alte materiale"));
    Scrie(t, x + 23, y + 5.75, QStringLiteral("rezultate in urma unui tratament termic si/sau chimic"));
    t.Line(x + 10, y + 10, x + 163, y + 18, true);
    t.Line(x + 22, y + 10, x + 22, y + 18);
    t.FontBold = true;
    Scrie(t, x + 12, y + 12, QStringLiteral("TIP B"));
    t.FontBold = false;
    Scrie(t, x + 23, y + 10.25,
          QStringLiteral("constructia cu pereti exteriori din caramida nearsa sau orice alte materiale nesupuse unui "
                         "tratament termic si/sau"));
    Scrie(t, x + 23, y + 14, QStringLiteral("chimic)"));
    Casuta(t, x + 6, y + 3);
    Casuta(t, x + 6, y + 12);
}

} // namespace kestrova::Cerere67
