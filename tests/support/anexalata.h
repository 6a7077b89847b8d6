#pragma once
// A sheet of the widest values a clerk types, shaped as a decision annex.

#include "platform/grid/sheet.h"
#include "support/textlalimita.h"

#include <QStringList>

namespace kestrova::test {

// A decision annex as the reports lay it out: Arial 8 bold, A4 across,
// its column titles repeated on every page, its first `coloane` columns at
// their layout widths, `inregistrari` records of the widest values a clerk
// types (capitals with Romanian diacritics, every text at its field's
// limit), wrapped.
inline grid::Sheet AnexaLata(int coloane, int inregistrari)
{
    const struct {
        int latime;
        const char* titlu;
        QString valoare;
    } toate[] = {
        {30, "Nr. Crt.", QStringLiteral("999999")},
        {90, "Nume", test::textAtLimit(50, {"MĂNĂŞTURESCU-WÂLMĂNESCU", "ŞTEFĂNIŢĂ"})},
        {130, "Prenume", test::textAtLimit(50, {"ŞĂMÂNŢĂ", "MĂMĂLIGĂ-WÂLMĂNESCU", "MIHĂIŢĂ", "MÂNDRUŢ"})},
        {105, "CNP", QStringLiteral("2840229125789")},
        {90, "Strada", test::textAtLimit(50, {"ÎNŢĂRCĂTORUL-MĂNĂŞTUR", "ŞI", "ÎMPĂRĂŢIA", "MOMÂRLANI"})},
        {40, "Nr.", QStringLiteral("123A BIS W")},
        {40, "Bloc", test::textAtLimit(15, {"ÎNŢĂRCĂTORUL", "B12"})},
        {40, "Sc.", QStringLiteral("ÎNTRAREA B")},
        {40, "Et.", QStringLiteral("MANSARDĂ 4")},
        {40, "Ap.", QStringLiteral("145 BIS AW")},
        {40, "Sect", QString()},
        {100, "Localitate", test::textAtLimit(50, {"SFÂNTU", "GHEORGHE", "DE", "CÂMPIE,", "SATUL", "MĂGUREŞTI-WĂLEANU"})},
        {50, "Of Postal", test::textAtLimit(30, {"OFICIUL", "POŞTAL", "NR.", "2", "MĂGUREŞTI"})},
        {50, "Cod Postal", QStringLiteral("407280")},
        {60, "Nr. copii", QStringLiteral("99")},
        {60, "Tip familie*", QStringLiteral("1")},
        {60, "Venit net/persoana", QStringLiteral("99999,50")},
        {45, "Nr inreg cerere", QStringLiteral("999999000")},
        {45, "Nr. dispozitie", QStringLiteral("999999000")},
        {60, "Data dispozitie", QStringLiteral("18.03.2024")},
        {60, "Data start", QStringLiteral("01.04.2024")},
        {45, "Cuantum lunar alocatie", QStringLiteral("99999,50")},
        {45, "Dispozitie", QStringLiteral("X")},
        {45, "Cerere", QStringLiteral("X")},
    };
    grid::Sheet s;
    s.SetDefaultFont(QStringLiteral("Arial"), 8, true);
    s.SetDefaultRowHeight(14);
    s.SetCols(coloane + 1);
    s.SetRows(1);
    QStringList titluri, rand;
    for (int c = 1; c <= coloane; ++c) {
        s.Column(c).SetWidth(toate[c - 1].latime);
        titluri << QString::fromUtf8(toate[c - 1].titlu);
        rand << toate[c - 1].valoare;
    }
    s.AddItem(titluri);
    s.SetRowHeight(1, 36);
    for (int i = 0; i < inregistrari; ++i)
        s.AddItem(rand);
    s.Range(1, 1, s.Rows() - 1, coloane).SetWrapText(true);
    s.PageSetup().PaperSize = grid::PaperA4;
    s.PageSetup().Orientation = grid::Landscape;
    s.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
    s.PageSetup().SetRepeatRows(1, 1);
    s.PageSetup().FitToWidth = true;
    return s;
}

} // namespace kestrova::test
