#pragma once
// Buttons as the windows make them: named after their control, with the
// keyboard hint shown on hover, and never pressed by Enter in a field
// (Enter moves on to the next field; on the last field it presses the
// window's default button, see FieldBehaviour).

#include <QString>

class QDialog;
class QDialogButtonBox;
class QPushButton;
class QWidget;

namespace kestrova {

QPushButton* Buton(QWidget* parent, const char* nume, const QString& text, const QString& sugestie = {});

// The OK/Cancel row along the bottom of a dialog: cmdOK and cmdCancel made
// by Buton (so Enter in a field never presses them), on the right, OK first,
// whatever the desktop's own order of dialog buttons; or OK at the left edge
// and Cancel at the right one (AsezareButoane::LaMargini). Cancel closes the
// dialog as cancelled, asking first when typed work would be lost
// (renuntare.h); what OK does is the dialog's own (connect cmdOK). Further
// buttons of the row go in with bara->addButton(b, QDialogButtonBox::ActionRole).
//
//   const BaraOkRenunt b = CreeazaBaraOkRenunt(this, {.sugestieOk = QStringLiteral("Alt-O: Salvare date")});
//   connect(b.cmdOK, &QPushButton::clicked, this, &frmX::salveaza);
//   layout->addWidget(b.bara);
struct TexteButoane {
    QString ok = QStringLiteral("&OK");
    QString sugestieOk;
    QString renunt = QStringLiteral("&Renunt <ESC>");
    QString sugestieRenunt = QStringLiteral("ESC sau ALT-R: Inchide fereastra");
};
enum class AsezareButoane { Dreapta, LaMargini };
struct BaraOkRenunt {
    QDialogButtonBox* bara;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};
BaraOkRenunt CreeazaBaraOkRenunt(QDialog* fereastra, const TexteButoane& texte = {},
                                 AsezareButoane asezare = AsezareButoane::Dreapta);

// The button with the focus drawn apart from the default one (a dotted frame
// inside it), in every window; called once by main. The OK/Cancel rows have
// it by themselves.
void InstaleazaFocusVizibil();

// A small window of fixed size: its size follows its contents and is at
// least wide enough for its whole title, it has no maximise button, and
// `ok` is its default button. Esc closes it as Cancel (QDialog's own).
void FereastraFixa(QDialog* fereastra, QPushButton* ok);

} // namespace kestrova
