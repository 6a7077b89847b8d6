#include "printforms/fereastraformular.h"
#include "platform/ui/exceptie.h"

#include "core/asteptare.h"
#include "core/inregistrarestearsa.h"
#include "platform/db/database.h"
#include "platform/sheetfile/sheetfile.h"
#include "platform/grid/printers.h"
#include "platform/ini/scriereintreaga.h"
#include "platform/ui/numarat.h"
#include "platform/ui/butoane.h"
#include "platform/ui/ecran.h"
#include "platform/ui/ui.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

namespace kestrova {

namespace {

// The window's measures of the original layout, in twips (15 to a pixel at 96 dpi).
constexpr double TwipsPePixel = 15.0;
int DinTwips(double twips) { return static_cast<int>(std::lround(twips / TwipsPePixel)); }

FereastraFormular::FabricaImprimanta& fabrica()
{
    static FereastraFormular::FabricaImprimanta f;
    return f;
}

// The hourglass for the life of the object, whatever happens meanwhile.
// Round to the nearest integer, halves to even.
int Rotunjeste(double v) { return static_cast<int>(std::nearbyint(v)); }

} // namespace

FereastraFormular::FereastraFormular(QWidget* parent) : QDialog(parent)
{
    m_previzualizare = std::make_unique<CanvasPrevizualizare>();

    picTata = new QWidget(this);
    picTata->setObjectName(QStringLiteral("picTata"));
    picTata->setAutoFillBackground(true);
    QPalette gri = picTata->palette();
    gri.setColor(QPalette::Window, QColor(128, 128, 128));
    picTata->setPalette(gri);
    picTata->setMinimumSize(200, 150);
    // The page has the keys when the window opens and once clicked (the
    // arrows and PageDown scroll it); Tab does not stop on it.
    picTata->setFocusPolicy(Qt::ClickFocus);
    picTata->setFocus();

    picPrint = new QLabel(picTata);
    picPrint->setObjectName(QStringLiteral("picPrint"));
    picPrint->setFixedSize(m_previzualizare->imagine().size()); // 11907 × 16840 twips
    picPrint->setPixmap(QPixmap::fromImage(m_previzualizare->imagine()));
    picPrint->move(DinTwips(200), DinTwips(200));
    picPrint->installEventFilter(this);
    picTata->installEventFilter(this);

    HBar = new QScrollBar(Qt::Horizontal, this);
    HBar->setObjectName(QStringLiteral("HBar"));
    VBar = new QScrollBar(Qt::Vertical, this);
    VBar->setObjectName(QStringLiteral("VBar"));
    connect(HBar, &QScrollBar::valueChanged, this, &FereastraFormular::scrollSchimbat);
    connect(VBar, &QScrollBar::valueChanged, this, &FereastraFormular::scrollSchimbat);
    HBar->installEventFilter(this);
    VBar->installEventFilter(this);

    picJos = new QWidget(this);
    picJos->setObjectName(QStringLiteral("picJos"));
    randPagini = new QWidget(picJos);
    randPagini->setObjectName(QStringLiteral("randPagini"));
    auto* grila = new QGridLayout(randPagini);
    grila->setContentsMargins(0, 0, 0, 0);
    grila->setSpacing(DinTwips(50));
    m_grup = new QButtonGroup(this);
    m_grup->setExclusive(true);
    connect(m_grup, &QButtonGroup::idClicked, this, &FereastraFormular::optPag_Click);

    cboPrinters = new QComboBox(picJos);
    cboPrinters->setObjectName(QStringLiteral("cboPrinters"));
    cboPrinters->setEditable(false);
    cboPrinters->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cboPrinters->setMinimumContentsLength(20);

    cmdPrint = Buton(picJos, "cmdPrint", QStringLiteral("&Print o pag"), QStringLiteral("ALT-P: Listare"));
    // Each button its own access key: Alt+I closes, Alt+P prints the page shown.
    cmdPrintImpar = Buton(picJos, "cmdPrintImpar", QStringLiteral("Print i&mpare"),
                          QStringLiteral("ALT-M: Listeaza paginile impare"));
    cmdPrintPar =
        Buton(picJos, "cmdPrintPar", QStringLiteral("Print p&are"), QStringLiteral("ALT-A: Listeaza paginile pare"));
    cmdPrintTot =
        Buton(picJos, "cmdPrintTot", QStringLiteral("Print &tot"), QStringLiteral("ALT-T: Listeaza toate datele"));
    cmdCancel = Buton(picJos, "cmdCancel", QStringLiteral("&Iesire <Alt-I>"), QStringLiteral("ALT-I: Inchide fereastra"));
    connect(cmdPrint, &QPushButton::clicked, this, [this] { Tipareste(AlegerePagini::Curenta); });
    connect(cmdPrintImpar, &QPushButton::clicked, this, [this] { Tipareste(AlegerePagini::Impare); });
    connect(cmdPrintPar, &QPushButton::clicked, this, [this] { Tipareste(AlegerePagini::Pare); });
    connect(cmdPrintTot, &QPushButton::clicked, this, [this] { Tipareste(AlegerePagini::Toate); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* jos = new QGridLayout(picJos);
    jos->setContentsMargins(0, DinTwips(50), 0, 0);
    jos->addWidget(randPagini, 0, 0, 1, 7);
    jos->addWidget(cboPrinters, 1, 0);
    jos->setColumnStretch(1, 1);
    jos->addWidget(cmdPrint, 1, 2);
    jos->addWidget(cmdPrintImpar, 1, 3);
    jos->addWidget(cmdPrintPar, 1, 4);
    jos->addWidget(cmdPrintTot, 1, 5);
    jos->addWidget(cmdCancel, 1, 6);

    // The viewport fills the window beside VBar and above HBar and picJos,
    // 50 twips from the edges.
    auto* l = new QGridLayout(this);
    l->setContentsMargins(DinTwips(50), DinTwips(50), DinTwips(50), DinTwips(50));
    l->setSpacing(0);
    l->addWidget(picTata, 0, 0);
    l->addWidget(VBar, 0, 1);
    l->addWidget(HBar, 1, 0);
    l->addWidget(picJos, 2, 0, 1, 2);
    l->setRowStretch(0, 1);
    l->setColumnStretch(0, 1);

    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    // The page's width and 800 rows, or what a shorter screen leaves: the
    // page scrolls in its viewport, the buttons stay in sight.
    resize(MarimePeEcran(this, QSize(picPrint->width() + 120, 800)));
}

FereastraFormular::~FereastraFormular() = default;

void FereastraFormular::SetFabricaImprimanta(FabricaImprimanta f)
{
    fabrica() = std::move(f);
}

const QImage& FereastraFormular::imaginePrevizualizare() const
{
    return m_previzualizare->imagine();
}

int FereastraFormular::paginaCurenta() const
{
    for (int i = 0; i < nrPagini(); ++i)
        if (optPag[static_cast<std::size_t>(i)]->isChecked())
            return i;
    return -1;
}

void FereastraFormular::Incarca(int n, const QString& titlu)
{
    // Ten buttons a row, each whole at its own size: a form of more pages
    // goes on in a row below, so every page's button is in sight.
    constexpr int PeRand = 10;
    auto* grila = static_cast<QGridLayout*>(randPagini->layout());
    for (int i = 0; i < n; ++i) {
        auto* b = new QPushButton(QStringLiteral("Pag. ") + QString::number(i + 1), randPagini);
        b->setObjectName(QStringLiteral("optPag(%1)").arg(i));
        b->setToolTip(QStringLiteral("Vizualizare pagina"));
        b->setCheckable(true);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
        m_grup->addButton(b, i);
        grila->addWidget(b, i / PeRand, i % PeRand);
        optPag.push_back(b);
    }
    grila->setColumnStretch(PeRand, 1);
    setWindowTitle(titlu);
    if (n > 0)
        optPag_Click(0);
    IncarcaImprimante();
}

void FereastraFormular::optPag_Click(int i)
{
    if (i < 0 || i >= nrPagini())
        return;
    optPag[static_cast<std::size_t>(i)]->setChecked(true);
    deseneazaPrevizualizarea(i);
}

void FereastraFormular::deseneazaPrevizualizarea(int pagina)
{
    try {
        TiparestePagina(*m_previzualizare, pagina);
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    } catch (const std::exception& e) {
        showError(0, TextExceptie(e));
    }
    // What was drawn is shown, also when the drawing stopped on an error.
    picPrint->setPixmap(QPixmap::fromImage(m_previzualizare->imagine()));
}

void FereastraFormular::IncarcaImprimante()
{
    // The installed printers and, last, the PDF file: chosen when no printer is installed.
    cboPrinters->clear();
    cboPrinters->addItems(PrinterChoices());
    const int i = cboPrinters->findText(CurrentPrinter());
    cboPrinters->setCurrentIndex(i >= 0 ? i : cboPrinters->count() - 1);
}

QString FereastraFormular::MesajCerereStearsa()
{
    return QStringLiteral("Aceasta cerere a fost stearsa de alt utilizator. Formularul ei nu se tipareste. Aceasta "
                          "fereastra se va inchide!");
}

std::shared_ptr<const DateFormular> FereastraFormular::CitesteDate(qint64 cerereID)
{
    m_cerereID = cerereID;
    auto date = std::make_shared<DateFormular>();
    try {
        *date = DateFormular::Citeste(cerereID);
        if (cerereID > 0 && !date->Cerere) {
            m_dateCitite = false;
            SpuneCerereStearsa(MesajCerereStearsa());
        }
    } catch (const DbError& e) {
        SpuneNecitite(e);
    }
    return date;
}

void FereastraFormular::SpuneNecitite(const DbError& e)
{
    m_dateCitite = false;
    showError(e.number(), e.description());
}

void FereastraFormular::SetNumePdf(const QString& document, qint64 cerereID, const DateFormular& date)
{
    const QString dosar = date.Familie ? date.Familie->text(QStringLiteral("NrDosar")).trimmed() : QString();
    // An application without a dossier number goes by its own number.
    QString nume = document + QStringLiteral(" necompletata");
    if (cerereID > 0)
        nume = document + (dosar.isEmpty() ? QStringLiteral(" cerere ") + QString::number(cerereID)
                                           : QStringLiteral(" dosar ") + dosar);
    m_numePdf = sheetfile::NumeFisierPermis(nume) + QStringLiteral(".pdf");
}

QString FereastraFormular::MesajTiparire() const
{
    if (m_ultimaInPdf)
        return MesajPdfSalvat(m_ultimaIesire, m_ultimelePagini);
    const QString ce = m_ultimelePagini == 1
                           ? QStringLiteral("Pagina a fost trimisa")
                           : QStringLiteral("Cele %1 au fost trimise")
                                 .arg(Numarat(m_ultimelePagini, QStringLiteral("pagina"), QStringLiteral("pagini")));
    return ce + QStringLiteral(" la imprimanta ") + m_ultimaIesire + QLatin1Char('.');
}

bool FereastraFormular::Tipareste(AlegerePagini alegere)
{
    if (!m_dateCitite)
        return false; // told when the window opened
    // The application deleted on another PC since the window opened: said,
    // nothing printed, before the printer or the file is asked for.
    if (m_cerereID > 0) {
        try {
            CereCererea(BD(), m_cerereID);
        } catch (const CerereStearsa&) {
            SpuneCerereStearsa(MesajCerereStearsa());
            reject();
            return false;
        } catch (const DbError& e) {
            showError(e.number(), e.description());
            return false;
        }
    }
    const QString imprimanta = cboPrinters->currentText();
    if (imprimanta.isEmpty()) {
        ui().message(QStringLiteral("Selectati o imprimanta din lista!"));
        cboPrinters->setFocus();
        return false;
    }
    QString cale; // the PDF file chosen
    if (imprimanta == FisierPdf()) {
        cale = AlegeFisierPdf(m_numePdf.isEmpty() ? QStringLiteral("Formular.pdf") : m_numePdf);
        if (cale.isEmpty())
            return false;
    }
    const QString titlu = QStringLiteral("Tiparire formular");
    const QList<int> pagini = PaginiDeTiparit(alegere, nrPagini(), paginaCurenta());
    // The pages on a printer set up; false when they could not all be drawn.
    // A failure of the data is told here (`spus`).
    bool spus = false;
    const auto deseneaza = [&](QPrinter& printer) -> bool {
        CanvasImprimanta::PregatesteA4(printer);
        CanvasImprimanta hartie(printer);
        if (!hartie.activ())
            return false;
        try {
            bool prima = true;
            for (const int p : pagini) {
                if (!prima)
                    hartie.NewPage();
                prima = false;
                TiparestePagina(hartie, p);
            }
            return hartie.EndDoc() && printer.printerState() != QPrinter::Error
                   && printer.printerState() != QPrinter::Aborted;
        } catch (const DbError& e) {
            printer.abort();
            hartie.EndDoc();
            showError(e.number(), e.description());
        } catch (const std::exception& e) {
            printer.abort();
            hartie.EndDoc();
            showError(0, TextExceptie(e));
        }
        spus = true;
        return false;
    };
    // Several pages print under the wait cursor.
    const auto tipareste = [&]() -> bool {
        if (!cale.isEmpty()) {
            // Whole or not at all: the PDF printer does not report a failed
            // write, so the file is read back before it takes its name.
            const RezultatScriere scris = ScrieIntreg(cale, [&](const QString& temporar) {
                QPrinter printer(QPrinter::HighResolution);
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(temporar);
                printer.setCreator(QStringLiteral("Kestrova105"));
                printer.setDocName(QFileInfo(cale).completeBaseName());
                if (!deseneaza(printer))
                    return RezultatScriere::Esuat();
                const QString verificare = VerificaPdf(temporar);
                return verificare.isEmpty() ? RezultatScriere::Reusit() : RezultatScriere::Esuat(verificare);
            });
            if (!scris) {
                if (!spus)
                    ui().message(MesajNescris(cale, scris), MsgIcon::Critical, titlu);
                return false;
            }
            m_ultimaIesire = cale;
            m_ultimaInPdf = true;
            m_ultimelePagini = static_cast<int>(pagini.size());
            ui().message(MesajTiparire(), MsgIcon::Information, titlu);
            return true;
        }
        std::unique_ptr<QPrinter> printer;
        if (fabrica()) {
            printer = fabrica()(imprimanta);
        } else {
            printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setPrinterName(imprimanta);
        }
        m_ultimaIesire = imprimanta;
        m_ultimaInPdf = false;
        if (!deseneaza(*printer)) {
            if (!spus)
                showError(0, QStringLiteral("Imprimanta ") + imprimanta + QStringLiteral(" nu poate tipari."));
            return false;
        }
        m_ultimelePagini = static_cast<int>(pagini.size());
        if (m_spuneImprimanta)
            ui().message(MesajTiparire(), MsgIcon::Information, titlu);
        return true;
    };
    return alegere == AlegerePagini::Curenta ? tipareste() : CuAsteptare(tipareste);
}

void FereastraFormular::AjusteazaScroll()
{
    // In twips as the original layout measures them: the page may go 600
    // twips past the viewport (200 before it, 400 after).
    const auto ajusteaza = [](QScrollBar* bara, int pagina, int vizor, double impartitorMare) {
        const int maxim = pagina - vizor + DinTwips(600);
        if (maxim < 1) {
            bara->setRange(0, 0);
            bara->setEnabled(false);
            return;
        }
        bara->setEnabled(true);
        bara->setRange(0, maxim);
        bara->setSingleStep(std::max(1, Rotunjeste(maxim / 500.0)));
        bara->setPageStep(std::max(1, Rotunjeste(maxim / impartitorMare)));
    };
    ajusteaza(VBar, picPrint->height(), picTata->height(), 50);
    ajusteaza(HBar, picPrint->width(), picTata->width(), 5);
    scrollSchimbat();
}

void FereastraFormular::scrollSchimbat()
{
    picPrint->move(DinTwips(200) - HBar->value(), DinTwips(200) - VBar->value());
}

void FereastraFormular::deruleaza(int dx, int dy)
{
    HBar->setValue(HBar->value() + dx);
    VBar->setValue(VBar->value() + dy);
}

int FereastraFormular::linie() const
{
    return fontMetrics().lineSpacing();
}

void FereastraFormular::keyPressEvent(QKeyEvent* e)
{
    // Keys the control with the focus leaves to the window (a button's
    // PageDown, the page's arrows once clicked) move the page as in a
    // document.
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const int ecran = std::max(linie(), picTata->height() - linie());
    switch (e->key()) {
    case Qt::Key_Down:
        deruleaza(0, linie());
        break;
    case Qt::Key_Up:
        deruleaza(0, -linie());
        break;
    case Qt::Key_Right:
        deruleaza(linie(), 0);
        break;
    case Qt::Key_Left:
        deruleaza(-linie(), 0);
        break;
    case Qt::Key_PageDown:
        deruleaza(0, ecran);
        break;
    case Qt::Key_PageUp:
        deruleaza(0, -ecran);
        break;
    case Qt::Key_Home:
        if (ctrl)
            HBar->setValue(HBar->minimum());
        VBar->setValue(VBar->minimum());
        break;
    case Qt::Key_End:
        VBar->setValue(VBar->maximum());
        break;
    default:
        QDialog::keyPressEvent(e);
        return;
    }
    e->accept();
}

void FereastraFormular::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    AjusteazaScroll();
}

bool FereastraFormular::eventFilter(QObject* obiect, QEvent* e)
{
    if (obiect == picTata && e->type() == QEvent::Resize) {
        AjusteazaScroll();
    } else if ((obiect == picTata || obiect == picPrint || obiect == VBar || obiect == HBar)
               && e->type() == QEvent::Wheel) {
        // A notch of the wheel scrolls the page by the lines the system sets
        // (down and up; across with Shift, a sideways wheel or over HBar),
        // over the page as over its scroll bars.
        auto* r = static_cast<QWheelEvent*>(e);
        QPoint unghi = r->angleDelta();
        if (((r->modifiers() & Qt::ShiftModifier) || obiect == HBar) && unghi.x() == 0)
            unghi = QPoint(unghi.y(), 0);
        m_restRotita += unghi;
        const int peTreapta = QApplication::wheelScrollLines() * linie(); // pixels for 120 eighths
        const QPoint pixeli(m_restRotita.x() * peTreapta / 120, m_restRotita.y() * peTreapta / 120);
        if (peTreapta > 0)
            m_restRotita -= QPoint(pixeli.x() * 120 / peTreapta, pixeli.y() * 120 / peTreapta);
        deruleaza(-pixeli.x(), -pixeli.y());
        r->accept();
        return true;
    } else if (obiect == picPrint) {
        const double pxPeMm = picPrint->width() / 210.0;
        if (e->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() == Qt::LeftButton) {
                m_poz = QPoint(static_cast<int>(std::lround(m->position().x() / pxPeMm)),
                               static_cast<int>(std::lround(m->position().y() / pxPeMm)));
                m_trage = true;
                picPrint->unsetCursor();
            }
        } else if (e->type() == QEvent::MouseMove) {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m_trage && (m->buttons() & Qt::LeftButton)) {
                const double dx = m->position().x() / pxPeMm - m_poz.x();
                const double dy = m->position().y() / pxPeMm - m_poz.y();
                picPrint->move(picPrint->x() + static_cast<int>(std::lround(dx * pxPeMm)),
                               picPrint->y() + static_cast<int>(std::lround(dy * pxPeMm)));
            }
        } else if (e->type() == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() == Qt::LeftButton) {
                m_trage = false;
                picPrint->unsetCursor();
            }
        }
    }
    return QDialog::eventFilter(obiect, e);
}

} // namespace kestrova
