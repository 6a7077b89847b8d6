#pragma once
// The payment months of a year: the list of one year's months (or of all
// years), the generation of the twelve months of a new year, and the month
// dialog frmAddLuna for adding and changing a single month.

#include "platform/ui/listacodata.h"
#include "reference/fereastralista.h"
#include "reference/luniplata.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;

namespace kestrova {

class frmGenerareAn : public FereastraLista {
    Q_OBJECT
public:
    explicit frmGenerareAn(QWidget* parent = nullptr);

    QCheckBox* chkTotiAnii;
    QPushButton* cmdRefresh;
    QGroupBox* fraAnNou;
    QLineEdit* txtAn;
    QPushButton* cmdGenerare;
    QLineEdit* txtOreMunca;
    QLineEdit* txtSalarMinim;
    QGroupBox* fraModOre;
    QLineEdit* txtLunaModOre;
    QLineEdit* txtModNrOre;
    QPushButton* cmdModificareNrOre;
    QGroupBox* fraModSalar;
    QLineEdit* txtLunaModSalar;
    QLineEdit* txtModSalar;
    QPushButton* cmdModSalarMinim;

    int AnLista = 0;   // the year listed when "Toti anii" is not ticked

    void Form_Load();
    void chkTotiAnii_Click();
    void cmdRefresh_Click();
    void cmdGenerare_Click();
    bool VerificaAn();
    void cmdAdd_Click() override;
    void cmdEdit_Click() override;
    void cmdDelete_Click() override;
    // A frame's click: collapsed to its caption, or open.
    void ComutaCadru(QGroupBox* cadru);
    bool CadruDeschis(QGroupBox* cadru) const;

protected:
    RanduriLista CitesteRanduri() override;
    bool TastaLista(QKeyEvent* k) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void deschideLuna(ModEditare mod, qint64 cheie, int pozitie);
    bool m_totiAnii = false;  // what the list shows: every year, or AnLista
};

class frmAddLuna : public QDialog {
    Q_OBJECT
public:
    // Adds a month, or changes the row with that key.
    frmAddLuna(ModEditare mod, qint64 cheie, QWidget* parent = nullptr);

    std::array<QLineEdit*, 3> txtAddLuna{};  // year; hours and minimum wage are neither loaded nor saved
    ListaCodata* cboLuna;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void IncarcaLuni();
    bool VerificaControale();
    void cmdOK_Click();

    // The key of the row saved.
    qint64 CheieSalvata() const { return m_cheie; }
    int AnSalvat() const { return m_an; }

private:
    ModEditare m_mod;
    qint64 m_cheie;
    std::optional<luniplata::RandLuna> m_incarcat;  // the month as it was loaded for a change
    int m_an = 0;
};

} // namespace kestrova
