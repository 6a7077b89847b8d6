#include "reference/frmisr.h"
#include "core/scriererefuzata.h"

#include "household/versiunecerere.h"
#include "platform/db/database.h"
#include "platform/ui/bariera.h"
#include "platform/ui/butoane.h"
#include "platform/ui/renuntare.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/ui.h"
#include "platform/ui/culoarefocus.h"
#include "reference/parametri.h"
#include "reference/recalculare.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QShortcut>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrova {

frmISR::frmISR(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmISR"));
    setWindowTitle(QStringLiteral("Valoare ISR"));
    Label1 = new QLabel(QString::fromLatin1(EtichetaIsr), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtValoare = new QLineEdit(QStringLiteral("0"), this);
    txtValoare->setObjectName(QStringLiteral("txtValoare"));
    Label4 = new QLabel(QStringLiteral(","), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    txtZecimale = new QLineEdit(QStringLiteral("000"), this);
    txtZecimale->setObjectName(QStringLiteral("txtZecimale"));
    // The decimals box stands right of the window's comma: each box is named by its ISR.
    txtValoare->setAccessibleName(QString::fromLatin1(EtichetaIsr));
    txtZecimale->setAccessibleName(QString::fromLatin1(EtichetaIsr) + QStringLiteral(", zecimalele"));
    // One number in two boxes: lei (at most four digits) and the decimals,
    // digits as typed ("050" is 0.050). The comma between them is the
    // window's own: a "," after the lei moves on to the decimals. The ISR
    // typed whole in the lei box ("525,5", "525.5") is read as one number:
    // "1.000" or "2.500,00" is held with its tip, never 1 or 2.5.
    FieldBehaviour::numarInDouaCasute(txtValoare, txtZecimale, FormatNumar{3, false, 4});
    for (QLineEdit* t : {txtValoare, txtZecimale}) {
        t->setAlignment(Qt::AlignRight);
        t->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    }
    // Its caption shows its letter, R; Alt+O presses it too, as its hint
    // and the other windows' OK say.
    cmdOK = Buton(this, "cmdOK", QStringLiteral("&Recalculare"), QStringLiteral("Alt-O: Salvare date"));
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_O), this), &QShortcut::activated, cmdOK, &QPushButton::animateClick);
    // Its only button is its OK: Enter on the decimals presses it.
    cmdOK->setDefault(true);

    auto* rand = new QHBoxLayout;
    rand->addWidget(Label1);
    rand->addWidget(txtValoare);
    rand->addWidget(Label4);
    rand->addWidget(txtZecimale);
    rand->addStretch();
    auto* tot = new QVBoxLayout(this);
    tot->addLayout(rand);
    tot->addWidget(cmdOK, 0, Qt::AlignHCenter);

    connect(cmdOK, &QPushButton::clicked, this, &frmISR::cmdOK_Click);
    FieldBehaviour::attach(this);
    CuloareFocusFereastra(this);
    Form_Load();
    Renuntare::attach(this);
}

void frmISR::Form_Load()
{
    try {
        // With no stored ISR the boxes keep "0" and "000".
        m_incarcat = CitesteParametru(BD(), QStringLiteral("ISR"));
        if (const std::optional<QString> isr = m_incarcat->continut) {
            const CasuteIsr c = CasuteDinIsr(*isr);
            txtValoare->setText(c.valoare);
            txtZecimale->setText(c.zecimale);
        }
    } catch (const DbError& e) {
        // An ISR that cannot be read is shown as none, never as 0; nothing
        // is recalculated over it.
        txtValoare->clear();
        txtZecimale->clear();
        cmdOK->setEnabled(false);
        showError(e.number(), e.description());
    }
}

void frmISR::cmdOK_Click()
{
    if (!NumereCorecte(this))
        return;
    // The ISR typed whole in the lei box, shown in the two boxes it is read from.
    NumarInCasute(txtValoare);
    const QString text = TextIsr(txtValoare->text(), txtZecimale->text());
    if (!IsrValid(text)) {
        // The box and why: the number the two boxes hold is under 1 leu.
        ui().message(QStringLiteral("ISR invalid.\nCampul \"%1\": ISR-ul %2 este mai mic de 1 leu.")
                         .arg(NumeCamp(txtValoare), QString(text).replace(u'.', u',')),
                     MsgIcon::Warning);
        txtValoare->setFocus();
        return;
    }
    // The register made readable only since the window opened is told before
    // anything is recalculated.
    if (ScriereRefuzata())
        return;
    const QString nimic = QStringLiteral("Nu s-a modificat nici un cuantum.");
    try {
        // The new ISR and the amounts it gives are stored together.
        const RezultatRecalculare r = SchimbaIsr(BD(), text, m_incarcat);
        if (r.stare != RezultatRecalculare::Stare::Recalculat) {
            for (const MesajCalcul& m : r.Mesaje)
                ui().message(m.Text, m.Icon, m.Titlu);
            ui().message(nimic, MsgIcon::Information);
            return;
        }
        ui().message(MesajRecalculare(r, text), MsgIcon::Information);
    } catch (const RandModificat& e) {
        ui().message(e.mesaj());
        return;
    } catch (const DbError& e) {
        showError(e.number(), e.description());
        ui().message(nimic, MsgIcon::Information);
        return;
    }
    accept();
}

} // namespace kestrova
