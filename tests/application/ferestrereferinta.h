#pragma once
// The reference-data dialogs opened for the keyboard tests of the editors.
// Their list windows' header clashes with the household's, so they are made
// in a file of their own and reached as dialogs, their fields by name.

#include <QDialog>
#include <memory>

namespace kestrova::test {

std::unique_ptr<QDialog> AdaugareStrada();  // frmAdSate, adding
std::unique_ptr<QDialog> AdaugareMotiv();   // frmAdMotive, adding
std::unique_ptr<QDialog> AdaugareDosar();   // frmAddDosare, adding
std::unique_ptr<QDialog> AdaugareLuna();    // frmAddLuna, adding
std::unique_ptr<QDialog> GenerareAn();      // frmGenerareAn

} // namespace kestrova::test
