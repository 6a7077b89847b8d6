#pragma once
// The history of a member's certificates: every certificate of the member
// that is not the current one of its kind, as the working set holds them.
// It only reads.

#include "household/workingset.h"

#include <QDialog>
#include <vector>

class QTreeWidget;

namespace kestrova {

class frmIstoricAdv : public QDialog {
    Q_OBJECT
public:
    // The certificates of the member open in the member editor (none for a
    // member being added).
    explicit frmIstoricAdv(const std::vector<AdeverintaMembru>& adeverinte, QWidget* parent = nullptr);

    QTreeWidget* lstV;
};

} // namespace kestrova
