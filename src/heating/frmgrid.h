#pragma once
// frmGrid: the heating-aid statements window. One window for every
// statement of the heating aid: the wood, individual gas and collective gas
// centralizing and payment statements (current, by decision, archived) and
// the statistical report, chosen by the mode given when it is made. It
// lays its statement out in the grid, re-fills it when an order, the filter
// or a subscriber code is chosen, previews and prints it, exports it to a
// workbook and archives the month's applications of a current centralizer.
//
// Its data are "Incalzire.db" in CaleBD, opened for the window's life;
// Deschide() opens it (incalzire::DeschideFisier) and says why when it
// cannot (the window then stays closed). A file that cannot be written is
// shown whole and its archiving refused with the reason. A choice refused
// (a code the list lacks, a season closed on another PC since the window
// opened) gives its box back what the grid shows.

#include "core/raport/cereriafisate.h"
#include "core/raport/sesiune.h"
#include "heating/fisierincalzire.h"
#include "heating/moduri.h"
#include "heating/selectii.h"
#include "heating/statistica.h"
#include "heating/variante.h"
#include "platform/db/database.h"
#include "platform/grid/sheet.h"
#include "platform/ui/ui.h"

#include <QDialog>
#include <QSet>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace kestrova {

class Grid;
class TiparireGrid;

class frmGrid : public QDialog {
    Q_OBJECT

public:
    // `centralizator`: the archived centralizer modes 15 and 16 show first;
    // 0 for the latest one. The window offers every archived one to choose.
    explicit frmGrid(int tip, qint64 centralizator = 0, QWidget* parent = nullptr);
    ~frmGrid() override;

    // Opens the heating-aid data and lays the mode's statement out; false
    // (the cause told, or the clerk's No to making an empty file a heating
    // database) when the window is not to open.
    bool Deschide();

    // The window's mode; never changed.
    const int Tip;
    // Part of the caller's interface; the window does not read it.
    std::uint8_t TipIncalzire = 0;
    // Applications in the statement last laid out in the grid.
    int NrCereri = 0;

    // The modes, with their usage line for the program's switch.
    static QString ModuriText();

    Grid* grid = nullptr;
    QWidget* picSus = nullptr;
    QWidget* picJos = nullptr;
    std::array<QComboBox*, 2> cboOrd{};
    QLabel* lblAnexa3 = nullptr;
    QLabel* Label1 = nullptr;
    QCheckBox* chkExtrage = nullptr;
    // Wood statements: the two payment periods (November - December and
    // January - March) with the total over both, in the grid and the export.
    QCheckBox* chkDouaPerioade = nullptr;
    QComboBox* cboCodAbonat = nullptr;
    QLabel* lblCodAbonat = nullptr;
    // Modes 15 and 16: the archived centralizers, the newest first (item
    // data: the id).
    QComboBox* cboCentralizator = nullptr;
    QLabel* lblCentralizator = nullptr;
    QPushButton* cmdPreview = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdPrintPage = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

    // The event handlers (public for the tests' clicks).
    void cboOrd_Click();
    void chkExtrage_Click();
    void chkDouaPerioade_Click();
    void cboCodAbonat_Click();
    void cboCentralizator_Click();
    void cmdExport_Click();
    void cmdSave_Click();
    // Page set-up of the grid before preview and print.
    void SetarePagina();

    // The archived centralizer shown (modes 15 and 16); 0 none.
    qint64 Centralizator() const { return m_centralizator; }

    // What the export writes, for tests: the sheet and its report type.
    std::function<bool(kestrova::grid::Sheet&&, const QString&)> exporta;

private:
    void Form_Load();
    void IncarcaOrdonari();
    void IncarcaCoduriAbonat();
    void arataOrdonari();
    void arataFiltruGaz();
    void arataFiltruStatistica();
    void arataCoduri();
    void arataCentralizatoare();
    // The archived centralizer's kind and the title and statement it gives.
    void afisArhivat();
    incalzire::ParametriSelectie parametri() const;
    incalzire::ContextStat contextStat();
    // The code chosen from the list; nothing for a typed code the list lacks.
    std::optional<QString> codAles() const;
    // The selection of the statement the window shows (its kind, the code, the choices made).
    incalzire::Interogare interogareAfisata(const QString& cod) const;
    // A fill under the wait cursor; an error restores the grid's redrawing
    // and is shown. Data that cannot be read empties the grid (necitit).
    void umple(const std::function<void()>& f);
    // The statement's data could not be read: the grid emptied (no figure or
    // total of a part read stays), no application counted, the clerk told
    // naming the heating file; print, preview and archive are refused until
    // a statement is laid out again.
    void necitit(const DbError& e);
    // The selection of a statement laid out anew, with the rows it is made
    // of (read here, once), kept for its print and its workbook.
    incalzire::ParametriSelectie randuriNoi(
        const std::function<Rows(const incalzire::ParametriSelectie&)>& selectie);
    // Rows of the grid that another PC archived, deleted or changed since
    // it was laid out are said before their `actiune` ("tiparirea",
    // "exportul"), counted out of the rows the grid shows and the deleted
    // and changed ones named, and the clerk asked whether to go on with the
    // rows shown. True: go on. A file that
    // cannot be read is told, with `urmare` (what was not done).
    bool arhivateAltundevaAcceptate(const QString& actiune, const QString& urmare);
    // The town hall's `coloane` as the heading about to be laid out reads
    // them, before it does.
    void primariaLaAfisare(const QStringList& coloane);
    // Those changed on another PC since, as the question names them; false
    // (told, with `urmare`) when the register cannot be read.
    bool primariaSchimbata(const QString& urmare, QStringList& schimbate);
    // The statistical report before its print: when another connection has
    // committed since it was laid out and its counts are now others, the
    // clerk is told how many and asked whether to print the report shown.
    // True: go on. A file that cannot be read is told, with `urmare`.
    bool anexa4Acceptata(const QString& actiune, const QString& urmare);
    void afisLemne(std::uint8_t tip);
    void afisGaz(std::uint8_t tip);
    void afisColectiv(std::uint8_t tip, const QString& cod);
    void afisAnexa4(std::uint8_t tip);
    // The mode's statement, as its row says.
    void afis();
    // No current session, in a mode that needs one.
    bool faraSesiune() const;
    // An action (`actiune`: "tiparirea", "exportul", ...) on the statement
    // is refused, with its reason told, when the window opened without a
    // current session or its session is no longer the current one: another
    // PC closed it (or opened another) since. True when refused.
    bool refuzatFaraSesiune(const QString& actiune);
    // The same refusal's reason, untold; an empty one when reading the
    // season failed (that failure told already).
    std::optional<QString> motivFaraSesiune(const QString& actiune);
    // What the grid shows, as the boxes chose it; a choice refused gives
    // the boxes back these.
    struct Alese {
        std::array<int, 2> ordine{0, 0};
        bool extrage = false;
        bool douaPerioade = false;
        QString cod; // the collective subscriber code; empty before the first
        int centralizator = -1; // the archived centralizer's row
    };
    void retineAlese();
    void arataAlese();
    // A choice refused: the boxes given back what the grid shows, then
    // `motiv` told (when not empty). True.
    bool refuzatAles(const QString& motiv, MsgIcon icon = MsgIcon::None);
    // A choice that lays the statement out again, refused (with the boxes
    // given back) like every action on a season no longer current.
    bool refacereRefuzata();
    // The subscriber code the statement is laid out for, written in the box
    // as the list holds it.
    void alegeCod(const QString& cod);
    // The archived statement's window with no centralizer to show, or a
    // statement that could not be read: said ("... nu este nimic de " and
    // `ce`: "tiparit", "exportat"), and true (nothing is printed or written).
    bool nimicDe(const QString& ce);

    // The mode's row; null for a number that is no mode.
    const incalzire::DescriereMod* m_mod;
    qint64 m_centralizator;
    Database m_bd;
    incalzire::FisierIncalzire m_fisier;
    Alese m_afisat;
    bool m_codInLucru = false;
    // The statement last laid out could not be read (the grid is empty):
    // the file at fault, as its message named it.
    std::optional<QString> m_necitit;
    std::optional<incalzire::Sesiune> m_sesiune;
    incalzire::StareAnexa4 m_anexa4;
    std::unique_ptr<TiparireGrid> m_tiparire;
    // The rows of the statement the grid shows (none for a statement made
    // otherwise), the last centralizer stored when they were read, and the
    // centralizers this window archived.
    std::shared_ptr<const Rows> m_randuri;
    // The heating file's count of other connections' commits (data_version)
    // just before those rows were read: while it stays the same, nothing of
    // them changed elsewhere and their print and export read nothing more.
    qint64 m_versiuneAfisata = 0;
    // The town hall's data the grid's heading shows, from the register (not
    // the heating file): asked about with the rows.
    rapoarte::CereriAfisate m_primarieAfisata;
    qint64 m_arhivaAfisata = 0;
    QSet<qint64> m_arhivateAici;
};

} // namespace kestrova
