#pragma once
// The income table of the application form as data: for every income code
// 1 to 81 the category text of its row, line by line as the form prints it.
// The same rows give the income list (ListaVenituri, "venituri.txt"): line k
// of the list is the row of code k as one line, so a code means on the form
// what it means in the list.

#include <QString>
#include <vector>

namespace kestrova::venituriformular {

// The codes of the income list; the form's rows 79 to 81 (special rights)
// carry no category and stay out of the list.
constexpr int CoduriLista = 78;
constexpr int UltimulCod = 81;

struct Rand {
    int cod;
    std::vector<const char*> linii; // the category lines as printed
    const char* precizare = nullptr; // what tells the row apart in the list, where the form does it by a heading
};

// The rows of codes 1 to 81, in code order.
const std::vector<Rand>& Randuri();
// The row of a code 1 to 81.
const Rand& RandCod(int cod);
// The list text of a code 1 to 78: the category lines as one line, blanks
// collapsed, followed by the row's distinction when it has one.
QString TextLista(int cod);

} // namespace kestrova::venituriformular
