/*
 * Lets the clerk edit the program's options on two pages and saves them together. The constructor
 * builds the controls and fills them from setari(); the font and the income colour have no input
 * field, so they are kept in m_ members that the picker buttons change. Nothing is stored before
 * OK, where cmdOK_Click checks the numbers, the lists and the font size, copies the values into a
 * new Setari and hands it to SchimbaSetari. An option added here needs a control, a line that
 * loads it and a line that stores it.
 */
#include "core/frmoptiuni.h"

#include "core/globals.h"
#include "core/setari.h"
#include "platform/ini/fileinihelper.h"
#include "platform/ini/scriereintreaga.h"
#include "platform/ui/butoane.h"
#include "platform/ui/renuntare.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/listacodata.h"
#include "platform/ui/ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QKeySequence>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kestrova {

// Packs the colour into one decimal number with red in the lowest byte, the reverse of the #RRGGBB
// order. Red 255, green 128, blue 0 gives 255 + 128 * 256 + 0 = 33023. Transparency is not kept.
QString CuloareInText(const QColor& c)
{
    return QString::number(c.red() + c.green() * 256 + c.blue() * 65536);
}

// The reverse of CuloareInText. Text that is empty, no whole number or outside 0 to 16777215 gives
// an invalid QColor, so callers test isValid before using it.
QColor CuloareDinText(const QString& text)
{
    bool ok = false;
    // Read into a type far wider than a colour, so a number that is too large reaches the range
    // test with its true value instead of wrapping into a wrong colour. One too long even for this
    // type clears `ok`.
    const long long v = text.trimmed().toLongLong(&ok);
    if (!ok || v < 0 || v > 0xFFFFFF)
        return {};
    // Takes the bytes out from the lowest up: 33023 gives red 33023 & 255 = 255, green 33023 >> 8
    // = 128 and blue 0.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

namespace {

// Returns the same pointer with its own type, so a control can be created, named and assigned in
// one expression.
template <typename W>
W* numit(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QCheckBox* bifa(QWidget* parent, const char* name, const QString& text)
{
    return numit(new QCheckBox(text, parent), name);
}

QLineEdit* text(QWidget* parent, const char* name)
{
    return numit(new QLineEdit(parent), name);
}

// A row height in pixels, as the settings keep it (0: the default at the next start).
FormatNumar InaltimeRand()
{
    // The limits are those of the byte the height is stored in: 255 fits a std::uint8_t, while 256
    // would become 0. The constructor limits the two fields with this format and cmdOK_Click reads
    // them with it, so both must keep using the same one.
    FormatNumar f;
    f.minim = 0;
    f.maxim = 255;
    return f;
}

} // namespace

// The order matters: the lists are filled before a stored code is chosen in them, and Renuntare is
// attached after the stored values are loaded, so that these count as the starting point and not
// as changes.
frmOptiuni::frmOptiuni(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOptiuni"));
    setWindowTitle(QStringLiteral("Optiuni"));

    opt[0] = numit(new QRadioButton(QStringLiteral("Date generale"), this), "opt0");
    opt[1] = numit(new QRadioButton(QStringLiteral("Date generale 2"), this), "opt1");
    paginii = new QStackedWidget(this);
    pic[0] = numit(new QWidget(paginii), "pic0");
    pic[1] = numit(new QWidget(paginii), "pic1");
    // The order of adding gives each page its index, the same number that opt_Click receives from
    // the radio buttons.
    paginii->addWidget(pic[0]);
    paginii->addWidget(pic[1]);

    // Page 0
    QWidget* p0 = pic[0];
    chk_update_off = bifa(p0, "chk_update_off", QStringLiteral("Opreste actualizare automata"));
    chkNotifActe = bifa(p0, "chkNotifActe", QStringLiteral("Notificare acte care expira"));
    chkMotiv = bifa(p0, "chkMotiv",
                    QStringLiteral("Motivul in dispozitie e preluat din tabela  Cereri (altfel din tabela Dispozitii)"));
    cboAppWord = numit(new ListaCodata(p0), "cboAppWord");
    txtHeightRowRaport = text(p0, "txtHeightRowRaport");
    txtHeightRowBorderou = text(p0, "txtHeightRowBorderou");
    FieldBehaviour::numar(txtHeightRowRaport, InaltimeRand());
    FieldBehaviour::numar(txtHeightRowBorderou, InaltimeRand());
    chkReteaSetat = bifa(p0, "chkReteaSetat", QStringLiteral("Functioneaza in retea"));
    lblFundal = numit(new QLabel(p0), "lblFundal");
    // Wide enough for the largest colour number plus 24 pixels, so the longest value fits in the
    // box.
    lblFundal->setMinimumWidth(lblFundal->fontMetrics().horizontalAdvance(QStringLiteral("16777215")) + 24);
    lblFundal->setFrameShape(QFrame::Box);
    lblFundal->setAutoFillBackground(true);
    cmdCuloare = numit(new QPushButton(QStringLiteral("<...>"), p0), "cmdCuloare");
    // The "&" already makes Alt+X press this button. The text "<...>" has no letter to mark, which
    // is why the other button gets its shortcut by a separate call.
    cmdDelColor = numit(new QPushButton(QStringLiteral("&X"), p0), "cmdDelColor");
    // The colour's buttons by the keys too: Alt+U picks, Alt+X clears.
    cmdCuloare->setShortcut(QKeySequence(Qt::ALT | Qt::Key_U));
    cmdCuloare->setToolTip(QStringLiteral("Alt-U: Alegeti culoarea"));
    chkNrCerere = bifa(p0, "chkNrCerere", QStringLiteral("Tipareste Nr si Data Cerere"));
    chkNrCerereInAncheta = bifa(p0, "chkNrCerereInAncheta", QStringLiteral("Nr. cerere in ancheta"));
    chkCertificare = bifa(p0, "chkCertificare", QStringLiteral("Certificare primar"));
    chkAngPlata = bifa(p0, "chkAngPlata", QStringLiteral("Angajament de plata (primarie)"));
    chkAncheta14Pag = bifa(p0, "chkAncheta14Pag", QStringLiteral(" In Ancheta se tiparesc minim 14 pagini"));
    chkCerere13Pag = bifa(p0, "chkCerere13Pag", QStringLiteral(" In Cerere se tiparesc minim 13 pagini"));
    cboDataCerere = numit(new ListaCodata(p0), "cboDataCerere");
    txtStrSat = text(p0, "txtStrSat");
    // The prompt shows in the empty field; an empty setting stays empty when
    // the clerk does not type a street word.
    txtStrSat->setPlaceholderText(QStringLiteral("Str/Sat:"));
    // A plain combo box, as this setting is stored as the item's text and not as a code, unlike
    // the two coded lists.
    cboNrCerereAnexa3 = numit(new QComboBox(p0), "cboNrCerereAnexa3");
    cmdFont[0] = numit(new QPushButton(QStringLiteral("Schimba &font..."), p0), "cmdFont0");
    lblFont[0] = numit(new QLabel(p0), "lblFont0");
    lblFont1[0] = numit(new QLabel(p0), "lblFont10");

    auto* f0 = new QFormLayout;
    f0->addRow(chk_update_off);
    f0->addRow(chkNotifActe);
    f0->addRow(chkMotiv);
    f0->addRow(QStringLiteral("Aplicatia folosita pentru a deschide Dispozitiile,etc"), cboAppWord);
    auto* inaltimeR = new QHBoxLayout;
    inaltimeR->addWidget(txtHeightRowRaport);
    inaltimeR->addWidget(new QLabel(QStringLiteral("pixeli"), p0));
    f0->addRow(QStringLiteral("Rapoarte - Inaltimea implicita a randului"), inaltimeR);
    auto* inaltimeB = new QHBoxLayout;
    inaltimeB->addWidget(txtHeightRowBorderou);
    inaltimeB->addWidget(new QLabel(QStringLiteral("pixeli"), p0));
    f0->addRow(QStringLiteral("Borderouri - Inaltimea implicita a randului"), inaltimeB);
    f0->addRow(chkReteaSetat);
    auto* culoare = new QHBoxLayout;
    culoare->addWidget(lblFundal);
    culoare->addWidget(cmdCuloare);
    culoare->addWidget(cmdDelColor);
    culoare->addStretch();
    f0->addRow(QStringLiteral("Culoare in fereastra de venituri"), culoare);
    f0->addRow(chkNrCerere);
    f0->addRow(chkNrCerereInAncheta);
    f0->addRow(chkCertificare);
    f0->addRow(chkAngPlata);
    f0->addRow(chkAncheta14Pag);
    f0->addRow(chkCerere13Pag);
    f0->addRow(QStringLiteral("Data Cerere din Cererea tiparita:"), cboDataCerere);
    f0->addRow(QStringLiteral("Denumirea strazii sau a satului:"), txtStrSat);
    f0->addRow(QStringLiteral("Nr Crt. dinCentralizator (Anexa 3) si Stat de Plata sa coincida cu:"), cboNrCerereAnexa3);
    auto* font = new QHBoxLayout;
    font->addWidget(cmdFont[0]);
    auto* fontTexte = new QVBoxLayout;
    fontTexte->addWidget(lblFont[0]);
    fontTexte->addWidget(lblFont1[0]);
    font->addLayout(fontTexte, 1);
    f0->addRow(font);
    p0->setLayout(f0);

    // Page 1
    QWidget* p1 = pic[1];
    // The controls below are created with their group box as parent, and each box gets a form
    // layout of its own.
    auto* alte = new QGroupBox(QStringLiteral("Alte setari"), p1);
    txtServerCerere = text(alte, "txtServerCerere");
    chkAnexa2ExportWord = bifa(alte, "chkAnexa2ExportWord", QStringLiteral("Dispozitia nu se exporta in Word"));
    chkSerieStatPlata = bifa(alte, "chkSerieStatPlata",
                             QStringLiteral("Se afiseaza in Statul de Plata coloana cu Serie si Nr Act"));
    chkAfisCereri = bifa(alte, "chkAfisCereri", QStringLiteral("Se afiseaza Cererile la pornirea programului"));
    auto* fa = new QFormLayout(alte);
    fa->addRow(QStringLiteral("Server cerere:"), txtServerCerere);
    fa->addRow(chkAnexa2ExportWord);
    fa->addRow(chkSerieStatPlata);
    fa->addRow(chkAfisCereri);
    auto* fisiere = new QGroupBox(QStringLiteral("Denumire fisiere exportate in Excel"), p1);
    txtAnexa3 = text(fisiere, "txtAnexa3");
    txtAnexa4 = text(fisiere, "txtAnexa4");
    txtStatPlata = text(fisiere, "txtStatPlata");
    auto* ff = new QFormLayout(fisiere);
    ff->addRow(QStringLiteral("Denumire Anexa 3 (Situatie centralizatoare):"), txtAnexa3);
    ff->addRow(QStringLiteral("Denumire Anexa 4 (Raport statistic):"), txtAnexa4);
    ff->addRow(QStringLiteral("Denumire Stat de plata:"), txtStatPlata);
    auto* l1 = new QVBoxLayout(p1);
    l1->addWidget(alte);
    l1->addWidget(fisiere);
    // Takes up the spare height, so the two boxes stay at the top of the page.
    l1->addStretch();

    const BaraOkRenunt bara = CreeazaBaraOkRenunt(
        this, {.sugestieOk = QStringLiteral("Alt-O: Salvare date")});
    cmdOK = bara.cmdOK;
    cmdCancel = bara.cmdCancel;
    auto* pagini = new QHBoxLayout;
    pagini->addWidget(opt[0]);
    pagini->addWidget(opt[1]);
    pagini->addStretch();
    auto* tot = new QVBoxLayout(this);
    tot->addLayout(pagini);
    tot->addWidget(paginii, 1);
    tot->addWidget(bara.bara);

    // The clicked signal comes from the clerk's click and not from setChecked. Code that changes
    // the page itself must therefore do both: check the button and call opt_Click.
    connect(opt[0], &QRadioButton::clicked, this, [this] { opt_Click(0); });
    connect(opt[1], &QRadioButton::clicked, this, [this] { opt_Click(1); });
    connect(cmdCuloare, &QPushButton::clicked, this, &frmOptiuni::cmdCuloare_Click);
    connect(cmdDelColor, &QPushButton::clicked, this, &frmOptiuni::cmdDelColor_Click);
    connect(cmdFont[0], &QPushButton::clicked, this, [this] { cmdFont_Click(0); });
    connect(cmdOK, &QPushButton::clicked, this, &frmOptiuni::cmdOK_Click);

    // Opening: fixed lists, then every control from its global.
    // The two numbered lists: the code is the item's number from 1.
    const auto numerotata = [](ListaCodata* cbo, const QStringList& texte) {
        // The code is the position plus one, so the order of the texts is part of what is stored:
        // "Open/Libre Office WRITER" stands at index 1 and has code 2, the AppWord value that
        // makes the exports write .ods. A new text belongs at the end, since one put in the middle
        // would shift the meaning of the codes already saved.
        for (int i = 0; i < texte.size(); ++i)
            cbo->adauga(i + 1, texte[i]);
    };
    numerotata(cboAppWord, {QStringLiteral("Microsoft WORD"), QStringLiteral("Open/Libre Office WRITER"),
                            QStringLiteral("Word Pad"), QStringLiteral("Kingsoft Writer"),
                            QStringLiteral("Kingsoft Writer 2013")});
    numerotata(cboDataCerere, {QStringLiteral("Nimic"), QStringLiteral("Data Cerere"), QStringLiteral("Data Calculator")});
    cboNrCerereAnexa3->addItems({QStringLiteral("Nr crt"), QStringLiteral("NrCerere"), QStringLiteral("NrDispozitie")});
    // findText gives -1 for a text that is not in the list, and the next line turns that into 0.
    // An empty setting and an unknown one thus both show "Nr crt".
    const int anexa = setari().NrCerereAnexa3.isEmpty() ? 0 : cboNrCerereAnexa3->findText(setari().NrCerereAnexa3);
    cboNrCerereAnexa3->setCurrentIndex(anexa < 0 ? 0 : anexa);

    // Working copies of the font. The picker changes only these, so a cancelled window leaves the
    // settings as they were.
    m_fontName[0] = setari().FontName[0];
    m_fontSize[0] = setari().FontSize[0];
    m_fontB[0] = setari().FontB[0] != 0;
    m_fontI[0] = setari().FontI[0] != 0;
    m_fontU[0] = setari().FontU[0] != 0;
    // Has to run before Renuntare is set up below, because the description it writes is part of
    // the state watched there.
    afiseazaFont();

    chk_update_off->setChecked(setari().OpresteActualizareAutomata != 0);
    chkNotifActe->setChecked(setari().NotificareActe != 0);
    // Only the exact value 1 ticks this box, while the flags around it count anything but 0 as
    // set.
    chkMotiv->setChecked(setari().MotivDinCereri == 1);
    // A stored value the list does not hold is kept, shown by its number.
    cboAppWord->alegeCod(setari().AppWord);
    txtHeightRowRaport->setText(QString::number(setari().HeightRowRaport));
    txtHeightRowBorderou->setText(QString::number(setari().HeightRowBorderou));
    chkReteaSetat->setChecked(setari().ReteaSetat != 0);
    chkNrCerere->setChecked(setari().NrCerereTiparita != 0);
    chkNrCerereInAncheta->setChecked(setari().NrCerereInAncheta != 0);
    chkCertificare->setChecked(setari().CertificarePrimar != 0);
    chkAngPlata->setChecked(setari().AngajamentPlata != 0);
    chkAncheta14Pag->setChecked(setari().Ancheta14Pag != 0);
    chkCerere13Pag->setChecked(setari().Cerere13Pag != 0);
    cboDataCerere->alegeCod(setari().DataCerereTiparita);
    txtStrSat->setText(setari().StrSat);
    txtServerCerere->setText(setari().ServerCerere);
    chkAnexa2ExportWord->setChecked(setari().Anexa2ExportWord != 0);
    chkSerieStatPlata->setChecked(setari().AfisSerieStatPlata != 0);
    txtAnexa3->setText(setari().FisierAnexa3);
    txtAnexa4->setText(setari().FisierAnexa4);
    txtStatPlata->setText(setari().FisierStatPlata);
    chkAfisCereri->setChecked(setari().AfisCereri != 0);
    // The stored text is kept even when it is no readable colour: the box then stays plain, and OK
    // writes the same text back unless a colour is picked or cleared.
    m_culoareVenit = setari().CuloareVenit;
    if (!m_culoareVenit.isEmpty()) {
        const QColor c = CuloareDinText(m_culoareVenit);
        // The style sheet needs the #RRGGBB form that name() gives, not the stored number: 33023
        // becomes #ff8000.
        if (c.isValid())
            lblFundal->setStyleSheet(QStringLiteral("background-color: %1").arg(c.name()));
    }

    // Checking the button sends no clicked signal, so the page is turned by the call that follows.
    opt[0]->setChecked(true);
    opt_Click(0);
    FieldBehaviour::attach(this);
    FereastraFixa(this, cmdOK);
    Renuntare* renuntare = Renuntare::attach(this);
    // Looking at the other page changes no option, so the two page buttons are left out of the
    // watched state.
    renuntare->ignora(opt[0]);
    renuntare->ignora(opt[1]);
    // The font is held in members and not in an input field, so its description is watched
    // instead. It contains the name, the size and the three style marks, so a change to one of
    // them changes the text.
    renuntare->adaugaStare([this] { return lblFont1[0]->text(); });
}

// Turns the page only; the radio buttons are not touched, so a caller that is not a click has to
// check the right one itself.
void frmOptiuni::opt_Click(int index)
{
    paginii->setCurrentIndex(index);
}

// Shows the working font in two ways: a sample alphabet drawn in it and a line of text such as
// "Sans, 10, B, I" for a bold italic font of 10 points.
void frmOptiuni::afiseazaFont()
{
    QFont f(m_fontName[0]);
    // A point size has to be above 0. With none stored the sample keeps the default size, while
    // the description still shows the stored number.
    if (m_fontSize[0] > 0)
        f.setPointSize(m_fontSize[0]);
    f.setBold(m_fontB[0]);
    f.setItalic(m_fontI[0]);
    f.setUnderline(m_fontU[0]);
    lblFont[0]->setFont(f);
    lblFont[0]->setText(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ\nabcdefghijklmnopqrstuvwxyz"));
    QString descriere = m_fontName[0] + QStringLiteral(", ") + QString::number(m_fontSize[0]);
    if (m_fontB[0])
        descriere += QStringLiteral(", B");
    if (m_fontI[0])
        descriere += QStringLiteral(", I");
    if (m_fontU[0])
        descriere += QStringLiteral(", U");
    lblFont1[0]->setText(descriere);
}

void frmOptiuni::cmdCuloare_Click()
{
    // The picker starts from the current colour, or from white when there is none or its text
    // cannot be read.
    const auto c = ui().chooseColor(CuloareDinText(m_culoareVenit).isValid() ? CuloareDinText(m_culoareVenit) : Qt::white);
    // A cancelled picker leaves both the kept colour and the box as they were.
    if (!c || !c->isValid())
        return;
    // Kept in the number form that the settings use, so cmdOK_Click can store it without
    // converting it again.
    m_culoareVenit = CuloareInText(*c);
    lblFundal->setText(m_culoareVenit);
    lblFundal->setStyleSheet(QStringLiteral("background-color: %1").arg(c->name()));
}

void frmOptiuni::cmdDelColor_Click()
{
    // An empty text means no colour at all, which differs from black, whose number is "0". The
    // label's text and style are cleared with it so the box agrees with the kept value.
    m_culoareVenit.clear();
    lblFundal->clear();
    lblFundal->setStyleSheet(QString());
}

void frmOptiuni::cmdFont_Click(int index)
{
    // Built from the working copies and not from the settings, so a second visit to the picker
    // starts from the font chosen in the first.
    QFont start(m_fontName[index]);
    if (m_fontSize[index] > 0)
        start.setPointSize(m_fontSize[index]);
    start.setBold(m_fontB[index]);
    start.setItalic(m_fontI[index]);
    start.setUnderline(m_fontU[index]);
    const auto ales = ui().chooseFont(start);
    if (!ales)
        return;
    m_fontName[index] = ales->family();
    // The fractional size is the fallback when the whole one is not above 0. A font sized in
    // pixels gives -1 in both, and the size test in cmdOK_Click then refuses it.
    m_fontSize[index] = ales->pointSize() > 0 ? ales->pointSize() : qRound(ales->pointSizeF());
    m_fontB[index] = ales->bold();
    m_fontI[index] = ales->italic();
    m_fontU[index] = ales->underline();
    afiseazaFont();
}

// All checks come before the settings are copied. A check that fails returns with the window open,
// so the stored options and the clerk's choices both stay as they were.
void frmOptiuni::cmdOK_Click()
{
    auto flag = [](QCheckBox* c) -> std::uint8_t { return c->isChecked() ? 1 : 0; };
    // A row height is a number of its range or nothing (0: the next start
    // applies the default); a text that is none is named, nothing written.
    if (!NumereCorecte(this))
        return;
    // The application and the date printed are needed: a list emptied is
    // named, nothing written (the two stand on the first page).
    if (cboAppWord->randAles() < 0 || cboDataCerere->randAles() < 0) {
        // Both lists are on the first page, so that page is brought forward before ListeAlese
        // names the empty one; otherwise the message could concern a control the clerk cannot see.
        opt[0]->setChecked(true);
        opt_Click(0);
    }
    if (!ListeAlese({cboAppWord, cboDataCerere}))
        return;
    // Does not test the reading again: NumereCorecte has already turned away bad numbers, and the
    // maximum of 255 makes the cast to a byte lossless.
    auto octet = [](QLineEdit* t) -> std::uint8_t {
        return static_cast<std::uint8_t>(CitesteNumar(t->text(), InaltimeRand()).intreg());
    };

    // Sizes from 2 to 72 pass, both ends included. This also guarantees that the size fits the
    // byte it is cast to further down.
    if (m_fontSize[0] > 72) {
        ui().message(QStringLiteral("Marimea caracterelor nu poate fi mai mare de 72"));
        return;
    }
    // A size of 0 loaded from the settings is refused here too, so a font must be picked before
    // the options can be saved.
    if (m_fontSize[0] < 2) {
        ui().message(QStringLiteral("Marimea caracterelor nu poate fi mai mica de 2"));
        return;
    }

    // The settings take the controls' values; what changed is saved at once.
    Setari noi = setari();
    // Index 0 and no selection (-1) are both stored as an empty text, which the constructor shows
    // again as "Nr crt". The other items are stored by their text, so renaming one in the list
    // would lose the choices already saved.
    noi.NrCerereAnexa3 = cboNrCerereAnexa3->currentIndex() <= 0 ? QString() : cboNrCerereAnexa3->currentText();
    noi.CuloareVenit = m_culoareVenit;
    noi.FontName[0] = m_fontName[0];
    noi.FontSize[0] = static_cast<std::uint8_t>(m_fontSize[0]);
    // The font styles are stored as 255 or 0, while the check boxes below store 1 or 0. Loading
    // compares the styles with 0, so either form of "on" is read back correctly.
    noi.FontB[0] = m_fontB[0] ? 255 : 0;
    noi.FontI[0] = m_fontI[0] ? 255 : 0;
    noi.FontU[0] = m_fontU[0] ? 255 : 0;
    noi.AfisCereri = flag(chkAfisCereri);
    noi.FisierAnexa3 = txtAnexa3->text();
    noi.FisierAnexa4 = txtAnexa4->text();
    noi.FisierStatPlata = txtStatPlata->text();
    noi.AfisSerieStatPlata = flag(chkSerieStatPlata);
    noi.Anexa2ExportWord = flag(chkAnexa2ExportWord);
    // Trimmed, so spaces alone count as an empty street word; the file names and the server are
    // stored exactly as typed.
    noi.StrSat = txtStrSat->text().trimmed();
    noi.ReteaSetat = flag(chkReteaSetat);
    noi.MotivDinCereri = flag(chkMotiv);
    noi.HeightRowBorderou = octet(txtHeightRowBorderou);
    noi.HeightRowRaport = octet(txtHeightRowRaport);
    // The code is stored, not the row: the first row is saved as 1. The list check above makes
    // sure that a row is chosen by the time this is read.
    noi.AppWord = static_cast<std::uint8_t>(cboAppWord->cod());
    noi.DataCerereTiparita = static_cast<std::uint8_t>(cboDataCerere->cod());
    noi.Cerere13Pag = flag(chkCerere13Pag);
    noi.Ancheta14Pag = flag(chkAncheta14Pag);
    noi.NotificareActe = flag(chkNotifActe);
    noi.AngajamentPlata = flag(chkAngPlata);
    noi.CertificarePrimar = flag(chkCertificare);
    noi.NrCerereInAncheta = flag(chkNrCerereInAncheta);
    noi.NrCerereTiparita = flag(chkNrCerere);
    noi.ServerCerere = txtServerCerere->text();
    noi.OpresteActualizareAutomata = flag(chk_update_off);
    // Receives the reason of a failed save, which the message then shows to the clerk.
    QString motiv;
    // A setting not written is not used: the window stays open with what was chosen.
    if (!SchimbaSetari(noi, CheiScrise::Optiuni, &motiv)) {
        ui().message(MesajSetariNescrise(motiv), MsgIcon::Critical);
        return;
    }
    // Reached only after the save succeeded, so an accepted window means that the options are
    // stored.
    accept();
}

} // namespace kestrova
