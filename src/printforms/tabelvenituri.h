#pragma once
// The income table of pages 8 to 10 as data: the groups of income codes 21
// to 81 and the two totals rows, each with its frames, heading, rules, rows
// and proof-document lines, in millimetres from the group's (X, Y). One
// routine (Cerere8910::DeseneazaGrupVenituri) draws any of them.

#include <QString>
#include <vector>

namespace kestrova::tabelvenituri {

// How much of the font a group sets before drawing: the whole "Times New
// Roman" 8 regular, only the weight and the size, or nothing (it takes the
// font the drawer before it left).
enum class Font { Tot, GreutateMarime, Nimic };

struct TextLa {
    double x;
    double y;
    const char* text;
};

struct Interval {
    double de;
    double la;
};

// A row: its code and the y of each of its category lines (x 12), whose
// texts are the code's lines of the income table (core/venituriformular.h).
// A line stands at least 3.5 mm above the rule under it: at 8 points its
// descenders reach 3.1 mm below its top.
struct RandCod {
    int cod;
    double yCod;
    std::vector<double> yCategorie;
};

struct Grup {
    const char* drawer;            // the drawer's name, for tests and messages
    Font font;
    std::vector<Interval> rame;    // rectangle outlines from x 2 to 163
    std::vector<TextLa> titlu;     // heading lines
    std::vector<double> liniiPline; // full-width rules, x 2 to 163
    std::vector<double> liniiDeschise; // rules in two pieces: x 2-98 and 133-163
    std::vector<Interval> coloane; // column rules at x 11 and 98 and the amount boxes over each span
    std::vector<TextLa> acte;      // proof-document lines (x 100)
    std::vector<RandCod> randuri;
    bool totaluri = false;         // the totals rows: labels bold size 10 between the frames
};

// Every group of the table, in code order; the last one is the totals rows.
const std::vector<Grup>& Grupuri();
// The group drawn by the named drawer ("DeseneazaVenituri25"); nullptr when there is none.
const Grup* GrupDupaNume(const char* drawer);

} // namespace kestrova::tabelvenituri
