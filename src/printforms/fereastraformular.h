#pragma once
// The base of the two preview-and-print windows of the printed forms: the
// page canvas picPrint inside the viewport picTata with its scroll bars,
// the page dragged by the mouse, one page button per page in rows of ten,
// the printer list and the print buttons; the wheel and the keys
// (PageUp/PageDown, Ctrl+Home/End, the arrows while the page has the keys,
// as at the opening) scroll the page. A window built on it says
// how many pages it has and how each is drawn.

#include "platform/canvas/pagecanvas.h"
#include "platform/db/database.h"
#include "printforms/dateformular.h"
#include "printforms/paginiformular.h"

#include <QDialog>
#include <QPoint>
#include <functional>
#include <memory>
#include <vector>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollBar;

namespace kestrova {

class FereastraFormular : public QDialog {
    Q_OBJECT
public:
    explicit FereastraFormular(QWidget* parent = nullptr);
    ~FereastraFormular() override;

    QWidget* picTata = nullptr;
    QLabel* picPrint = nullptr;
    QScrollBar* HBar = nullptr;
    QScrollBar* VBar = nullptr;
    QWidget* picJos = nullptr;
    QWidget* randPagini = nullptr; // the page buttons, ten a row
    std::vector<QPushButton*> optPag;
    QComboBox* cboPrinters = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdPrintImpar = nullptr;
    QPushButton* cmdPrintPar = nullptr;
    QPushButton* cmdPrintTot = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The page whose button is pressed (0-based), -1 for none.
    int paginaCurenta() const;
    int nrPagini() const { return static_cast<int>(optPag.size()); }
    // The preview as drawn last.
    const QImage& imaginePrevizualizare() const;

    // Shows page i on the preview and presses its button.
    void optPag_Click(int i);
    // Ranges and steps of the scroll bars from the page and the viewport.
    void AjusteazaScroll();
    // The installed printers, the current one chosen.
    void IncarcaImprimante();
    // Prints the chosen pages on the printer chosen in cboPrinters, or with
    // "Fisier PDF..." chosen writes them to a PDF file the clerk names, and
    // says so (MesajTiparire): a PDF file always, a printer in a window that
    // names it (SpuneImprimanta). False when nothing was printed (no printer
    // chosen, the file dialog cancelled, an error reported).
    bool Tipareste(AlegerePagini alegere);
    // Where the last print went: the printer's name or the PDF file's path.
    const QString& ultimaIesire() const { return m_ultimaIesire; }
    // What the last print wrote where: the number of pages and the printer
    // or the PDF file ("Cele 5 pagini au fost salvate in fisierul PDF: ...").
    QString MesajTiparire() const;
    // The name the PDF file dialog proposes (in the documents folder).
    const QString& numePdf() const { return m_numePdf; }
    // The form's data were read whole when the window opened: the opener
    // shows the window only then (what was not read is told, never printed
    // as an empty or zero value).
    bool DateCitite() const { return m_dateCitite; }
    // What the clerk reads when the application of the form was deleted on
    // another PC: nothing is printed and the window closes.
    static QString MesajCerereStearsa();

    // How a printer of a device name is made (tests print to PDF files).
    using FabricaImprimanta = std::function<std::unique_ptr<QPrinter>(const QString& nume)>;
    static void SetFabricaImprimanta(FabricaImprimanta fabrica);

protected:
    // Draws page `pagina` (0-based) on the canvas.
    virtual void TiparestePagina(PageCanvas& tinta, int pagina) = 0;
    // At the end of the window's load: one button per page, the caption,
    // page 1 shown, the printer list.
    void Incarca(int nrPagini, const QString& titlu);
    // The PDF file's name: `document` and the dossier number of the family
    // read into `date` for an application (`document` and "necompletata"
    // without one).
    void SetNumePdf(const QString& document, qint64 cerereID, const DateFormular& date);
    // The form's data, read once when the window opens (0: the blank form);
    // a database error, or the application gone, is told and leaves the
    // form unread (DateCitite false).
    std::shared_ptr<const DateFormular> CitesteDate(qint64 cerereID);
    // Another read of the form's data failed: told, the form unread.
    void SpuneNecitite(const DbError& e);

    // After a print on a printer the window names the printer.
    void SpuneImprimanta() { m_spuneImprimanta = true; }

    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* obiect, QEvent* e) override;

private:
    void scrollSchimbat();
    // Scrolls the page by a distance in pixels, across and down.
    void deruleaza(int dx, int dy);
    // A line of the page on the screen, the step of a key and of a third of
    // a wheel's notch.
    int linie() const;
    void deseneazaPrevizualizarea(int pagina);

    std::unique_ptr<CanvasPrevizualizare> m_previzualizare;
    QButtonGroup* m_grup = nullptr;
    QPoint m_poz;         // where the left button went down, mm rounded (PozX, PozY)
    bool m_trage = false; // the left button is held on the page
    QString m_numePdf;
    QString m_ultimaIesire;
    bool m_ultimaInPdf = false;
    int m_ultimelePagini = 0;
    bool m_spuneImprimanta = false;
    qint64 m_cerereID = 0; // the application of the form, 0 for a blank one
    bool m_dateCitite = true;
    QPoint m_restRotita; // a wheel's turn too small for a pixel yet, in eighths of a degree
};

} // namespace kestrova
