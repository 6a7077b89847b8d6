/*
 * Builds each reference dialog on the heap and hands it over as a plain QDialog that the caller
 * owns; the four adding ones are made with ModEditare::Adaugare and 0, frmGenerareAn without
 * arguments.
 */
#include "ferestrereferinta.h"

#include "reference/frmdosare.h"
#include "reference/frmgenerarean.h"
#include "reference/frmmotive.h"
#include "reference/frmsate.h"

namespace kestrova::test {

std::unique_ptr<QDialog> AdaugareStrada() { return std::make_unique<frmAdSate>(ModEditare::Adaugare, 0); }
std::unique_ptr<QDialog> AdaugareMotiv() { return std::make_unique<frmAdMotive>(ModEditare::Adaugare, 0); }
std::unique_ptr<QDialog> AdaugareDosar() { return std::make_unique<frmAddDosare>(ModEditare::Adaugare, 0); }
std::unique_ptr<QDialog> AdaugareLuna() { return std::make_unique<frmAddLuna>(ModEditare::Adaugare, 0); }
std::unique_ptr<QDialog> GenerareAn() { return std::make_unique<frmGenerareAn>(); }

} // namespace kestrova::test
