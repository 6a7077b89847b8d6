#pragma once
// The allowance scale of 1 November 2014 (16 coefficients, each beside the
// amount it gives at the current ISR) and the two income thresholds. Its
// saves change reference data only: stored amounts change at the next ISR
// recalculation or when an application is saved from the editor.

#include "platform/currency/currency.h"
#include "reference/barem.h"
#include "reference/parametri.h"

#include "platform/ui/numartastat.h"

#include <QDialog>
#include <array>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kestrova {

class frmBaremBun : public QDialog {
    Q_OBJECT
public:
    explicit frmBaremBun(QWidget* parent = nullptr);

    static constexpr int NrCelule = 16;
    std::array<QLineEdit*, NrCelule> Txt{};
    std::array<QLabel*, NrCelule> lbl{};
    QLineEdit* txtPrag1;
    QLineEdit* txtPrag2;
    std::array<QLabel*, 2> lblPrag1{};
    QLabel* lblPrag2;
    QLabel* lblISR;
    QPushButton* cmdSave;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // The scale row of a cell.
    using Celula = barem::Celula;
    static Celula CelulaBarem(int index);
    // The cell as the window shows it: family kind, children, income column.
    QString NumeCelula(int index) const;

    void Form_Load();
    void AfisSume();
    // The thresholds in the headings of the coefficients' columns.
    void AfisPraguri(const QString& prag1, const QString& prag2);
    void Txt_Change(int index);
    bool VerificaNiveluri();
    void cmdSave_Click();
    void cmdOK_Click();

    // A coefficient or a threshold as typed, read by the field reader
    // ("," or "." before the decimals, no dot between thousands).
    static NumarCitit Numar(const QString& text);
    // Each cell carries its name (family, children, column) for the messages.
    void NumesteCelule();

private:
    QString m_isrText = QStringLiteral("500");
    std::array<bool, NrCelule> m_randLipsa{};
    // Each cell's coefficient as it was loaded.
    std::optional<std::vector<std::optional<Currency>>> m_incarcati;
    // The thresholds' row as it was loaded (or last saved here).
    std::optional<ParametruCitit> m_praguriIncarcate;
    // The scale could not be read: no amount is computed, nothing is saved.
    bool m_necitit = false;
};

} // namespace kestrova
