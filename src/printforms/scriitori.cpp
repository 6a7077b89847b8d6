// The writers of one person's data into the boxes of the person blocks
// (pages 1 and 2 and the member pages): every text and mark goes out one
// character per box.

#include "printforms/scriitori.h"

#include "core/functii.h"
#include "platform/canvas/recordingcanvas.h"
#include "platform/ui/ui.h"
#include "printforms/cerere12.h"
#include "printforms/formular.h"
#include "printforms/suma.h"
#include "printforms/valori.h"

#include <algorithm>

namespace kestrova::Cerere12 {

namespace {

QString C(const char* s)
{
    return QString::fromLatin1(s);
}

// A field of `casute` boxes of 4.5 mm, its characters `decalaj` mm right of
// their boxes' left edges; a text longer than its boxes may run on to
// `capat` (the next text of its row, or the block's frame).
int Scrie45(PageCanvas& t, const Inregistrare& r, const char* camp, double x, double y, int casute, bool dreapta = false,
            double decalaj = 1, double capat = 0)
{
    return ScrieInCasute(t, TextCamp(r, C(camp)), x, y, 4.5, dreapta, casute, decalaj, LocValoare{capat});
}

// Work or residence abroad: the answer, then for "Da," the two periods and countries.
CrestereRanduri ScrieStrainatate(PageCanvas& t, const Inregistrare& r, const char* raspuns, const char* perioada1,
                                 const char* tara1, const char* perioada2, const char* tara2, double x, double y)
{
    t.FontSize = 10;
    if (r.isNull(C(raspuns)))
        return {};
    if (!r.boolean(C(raspuns))) {
        Bifeaza(t, x + 78.25, y + 1);
        return {};
    }
    Bifeaza(t, x + 8, y + 10);
    t.FontSize = 9;
    // The dotted lines end at x + 95 and x + 155; a longer period may run
    // on to the label "Tara" (x + 100), a country to the block's frame,
    // then each takes more lines under its row, from under its label (far
    // enough down to keep clear of the label's letters).
    constexpr double Interlinie = 3.4;
    const LocValoare perioada{x + 99, x + 23, Interlinie}, tara{x + 168, x + 100, Interlinie};
    CrestereRanduri c;
    const auto rand = [&](int i, const char* p, const char* tr) {
        const double yr = y + 6 + 6 * i + c.pana(i);
        c.randuri[static_cast<std::size_t>(i + 1)] =
            CrestereLinii(t,
                          std::max(ScrieInCasute(t, TextCamp(r, C(p)), x + 53, yr, 3, false, 14, 1, perioada),
                                   ScrieInCasute(t, TextCamp(r, C(tr)), x + 115, yr, 3, false, 13, 1, tara)),
                          Interlinie);
    };
    rand(0, perioada1, tara1);
    rand(1, perioada2, tara2);
    return c;
}

} // namespace

void ScrieIdentitate(PageCanvas& t, const ListeFormular& liste, const Inregistrare& r, double x, double y, bool blocPersoana)
{
    t.FontSize = 9;
    Scrie45(t, r, "Nume", x + (blocPersoana ? 29.25 : 15.25), y + 15.5, blocPersoana ? 31 : 34, false, 1.25);
    Scrie45(t, r, "Prenume", x + (blocPersoana ? 33.75 : 20.25), y + 20.5, blocPersoana ? 30 : 33, false, 1.25);
    Scrie45(t, r, "CNP", x + 41.75, y + 25.25, 16);
    t.FontSize = 10;
    const qint64 cetatenie = r.integer(C("CetatenieID"));
    if (cetatenie == 1) {
        Bifeaza(t, x + 19, y + 35);
    } else if (cetatenie == 2 || cetatenie == 3) {
        Bifeaza(t, x + 58, y + (cetatenie == 2 ? 30 : 35));
        t.FontSize = 9;
        // On the country's dotted line, on to the block's frame.
        ScrieInCasute(t, TextCamp(r, C("TaraCetatenie")), x + 114, y + 32, 3, false, 15, 1, LocValoare{x + 168});
    }
    t.FontSize = 9;
    if (!r.isNull(C("TipAct"))) {
        const qint64 tipAct = r.integer(C("TipAct"));
        if (const std::optional<QString> act = TextTipAct(liste, tipAct))
            ScrieInCasute(t, *act, x + 73, y + 42.5, 4.5, false, 3);
        else
            ui().message(QStringLiteral("Pentru TipAct = ") + QString::number(tipAct) +
                         QStringLiteral(" nu exista date in tabela DateGen. Sunati la 0700-111222"));
    }
    Scrie45(t, r, "SerieBI", x + 99, y + 42.5, 3);
    Scrie45(t, r, "NrBI", x + 123.5, y + 42.5, 7, false, 1.5);
    Scrie45(t, r, "Eliberat", x + 24, y + 47.5, 16, false, 1, x + 99); // up to "La data de"
    ScrieInCasute(t, TextData(r.date(C("DataElib")), QString()), x + 119.5, y + 47.5, 4.5, false, 8);
}

CrestereRanduri ScrieDomiciliu(PageCanvas& t, const Inregistrare& r, double x, double y, double decalaj)
{
    // A longer text runs on up to the next label of its row or the block's
    // frame (x + 169); its lines past two push the rows under it down.
    const auto scrie = [&](PageCanvas& c, const CrestereRanduri& g) {
        CrestereRanduri n;
        const auto rand = [&](int i) { return y + g.pana(i); };
        // The street's row stands right under the block's frame: one line there.
        n.adauga(c, 0, Scrie45(c, r, "Strada", x + 62, rand(0) + 1, 22, false, decalaj, x + 168), 1);
        for (const int linii : {Scrie45(c, r, "Nr", x + 11, rand(1) + 8, 5, false, decalaj, x + 36),
                                Scrie45(c, r, "Bloc", x + 44, rand(1) + 8, 5, false, decalaj, x + 69),
                                Scrie45(c, r, "Sc", x + 81, rand(1) + 8, 2, true, decalaj - 0.5),
                                Scrie45(c, r, "Ap", x + 132.5, rand(1) + 8, 4, true, decalaj)})
            n.adauga(c, 1, linii);
        n.adauga(c, 2, Scrie45(c, r, "Localitate", x + 21, rand(2) + 13, 32, false, decalaj, x + 168));
        n.adauga(c, 3, Scrie45(c, r, "Judet", x + 17, rand(3) + 18, 19, false, decalaj, x + 168));
        n.adauga(c, 4, Scrie45(c, r, "Telefon", x + 17, rand(4) + 23, 14, false, decalaj, x + 83));
        return n;
    };
    RecordingCanvas proba(t.isPreview());
    static_cast<StareCanvas&>(proba) = t;
    const CrestereRanduri c = scrie(proba, {});
    scrie(t, c);
    return c;
}

void ScrieStudii(PageCanvas& t, const Inregistrare& r, double x, double y)
{
    if (r.isNull(C("Studii")))
        return;
    BifeazaCod(t, x, y, r.integer(C("Studii")), {{1, 41.25, 8}, {2, 75, 8}, {3, 109.25, 8}, {4, 141.25, 8}});
}

void ScrieDizabilitate(PageCanvas& t, const Inregistrare& r, double x, double y)
{
    t.FontSize = 10;
    if (r.isNull(C("Dizabilitate")))
        return;
    BifeazaCod(t, x, y, r.integer(C("Dizabilitate")), {{0, 40, 2}, {1, 74, 2}});
}

void ScrieOcupatie(PageCanvas& t, const ListeFormular& liste, const Inregistrare& r, double x, double y)
{
    // A member without an occupation has no list row: the message, no mark.
    const auto lista = r.isNull(C("OcupatieID")) ? liste.Ocupatii.end() : liste.Ocupatii.find(r.integer(C("OcupatieID")));
    if (lista == liste.Ocupatii.end()) {
        ui().message(QStringLiteral("Unul dintre membrii nu are selectata ocupatia!"));
        return;
    }
    if (!BifeazaCod(t, x, y, r.integer(C("OcupatieID")),
                    {{1, 40, 3}, {2, 40, 8}, {3, 108, 3}, {4, 108, 8}, {5, 73.75, 3}, {10, 73.75, 8}, {8, 140, 8},
                     {9, 140, 3}}))
        ScrieValoare(t, x + 55, y + 12.5, lista->second, 98, LocValoare{x + 168}); // on to the block's frame
}

CrestereRanduri ScrieLucratStrainatate(PageCanvas& t, const Inregistrare& r, double x, double y)
{
    return ScrieStrainatate(t, r, "LucreazaAfara", "Perioada1", "TaraAfara1", "Perioada2", "TaraAfara2", x, y);
}

CrestereRanduri ScrieLocuitStrainatate(PageCanvas& t, const Inregistrare& r, double x, double y)
{
    return ScrieStrainatate(t, r, "LocuitAfara", "Perioada11", "TaraAfara11", "Perioada22", "TaraAfara22", x, y);
}

void ScrieVenit(PageCanvas& t, const Inregistrare& r, double x, double y)
{
    if (r.isNull(C("Venit")))
        return;
    // The four cells from x + 105 to x + 123, inside the block's frame
    // (y + 0.5 to y + 7.5); "lei" follows them.
    ScrieSuma(t, TextSuma(r.currency(C("Venit"))), x + 120, y + 2.5, 4.5, {x + 105, x + 123, y + 0.5, y + 7.5});
}

} // namespace kestrova::Cerere12
