#pragma once
// The persons of every application, for looking a person up: the list
// sorts by a clicked column, and the three search boxes find the first
// person whose surname, first name or CNP begins with what is typed. The
// window writes nothing; its add, change and delete actions do nothing.

#include "reference/fereastralista.h"

#include <array>

class QLineEdit;

namespace kestrova {

class frmMembrii : public FereastraLista {
    Q_OBJECT
public:
    explicit frmMembrii(QWidget* parent = nullptr);

    // Txt(0) surname, Txt(1) first name, Txt(2) CNP: box i searches column i + 1.
    std::array<QLineEdit*, 3> Txt{};

    void cmdAdd_Click() override {}
    void cmdEdit_Click() override {}
    void cmdDelete_Click() override {}

    // Sorts by the box's column when the list is sorted otherwise, then
    // selects the first row that begins with the box's text; true when one does.
    bool Txt_Change(int index);
    void Txt_Enter(int index);
    // The list sorted by that column (ascending), -1 when unsorted.
    void SorteazaDupa(int coloana);
    int ColoanaSortare() const { return m_coloanaSortare; }

protected:
    RanduriLista CitesteRanduri() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_coloanaSortare = -1;
};

} // namespace kestrova
