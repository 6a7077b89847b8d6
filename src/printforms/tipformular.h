#pragma once
// The kinds of printed forms: the application form and the social inquiry,
// each filled from an application or blank, and the modification form
// ("Anexa 1a"), filled or blank; one row of the table per kind with what
// the windows and the pages tell apart by it.

#include <QString>
#include <optional>
#include <span>

namespace kestrova {

enum class TipFormular {
    CerereCompletata = 1,  // the application form, filled
    AnchetaCompletata = 2, // the social inquiry, filled
    CerereGoala = 3,       // the application form, blank
    AnchetaGoala = 4,      // the social inquiry, blank
    ModificareCompletata,  // the modification form, filled
    ModificareGoala,       // the modification form, blank
};

enum class DocumentFormular { Cerere, Ancheta, Modificare };

struct DescriereFormular {
    TipFormular tip;
    DocumentFormular document;
    bool completat;        // filled from an application (which must be chosen)
    QString titlu;         // the window's caption
    QString numePdf;       // the PDF file name's stem ("<stem> dosar <NrDosar>.pdf")
    int paginiDupaMajori;  // pages after the last other-adults page (0: not that plan)
    bool angajament;       // the payment commitment follows when the settings ask for it
};

// The kinds, one row each, in the order of TipFormular.
std::span<const DescriereFormular> TabelFormulare();
// The row of a kind; null for a value outside the table.
const DescriereFormular* DescrierePentru(TipFormular tip);
// The kind of the number the main window and "--formular TIP" use (1 to 4).
std::optional<TipFormular> TipFormularDinCod(int cod);

// What a page asks of its kind; false for a value outside the table.
bool EsteCompletat(TipFormular tip);
bool EsteCerere(TipFormular tip);
bool EsteAncheta(TipFormular tip);

} // namespace kestrova
