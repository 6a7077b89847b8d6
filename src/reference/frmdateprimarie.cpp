/*
 * Shows the single row of DatePrimarie as a form built at run time, with one entry field for each
 * column the database reports. The constructor makes the buttons, then IncarcaDate reads the
 * columns and the row and fills four parallel lists (lbl, txtText, m_numar, Coloane) in which one
 * index means one column. OK checks the text lengths, then Salveaza runs VerificaControale, turns
 * the texts into parameters and hands them to primarie::Salveaza. The row as it was loaded,
 * m_incarcat, goes along with that call, so it has to be set before any save.
 */
#include "reference/frmdateprimarie.h"

#include "core/bd/catalog.h"
#include "core/functii.h"
#include "platform/db/database.h"
#include "platform/ui/butoane.h"
#include "platform/ui/renuntare.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/ui.h"
#include "platform/ui/culoarefocus.h"
#include "household/versiunecerere.h"
#include "reference/primarie.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kestrova {

namespace {

// A column with no declared type counts as text. Any type that does not begin with TEXT, such as
// INTEGER, makes the field a whole-number field, both on entry and on saving.
bool coloanaText(const QString& tip)
{
    return tip.isEmpty() || tip.startsWith(QStringLiteral("TEXT"), Qt::CaseInsensitive);
}

// The four required fields, by column, with their messages.
struct Obligatoriu {
    const char* coloana;
    const char* mesaj;
};
// The order matters: VerificaControale stops at the first empty field, so the clerk gets one
// message at a time, from the top of this table.
const Obligatoriu Obligatorii[] = {
    {"Denumire", "Nu puteti salva datele inainte de a introduce denumirea primariei"},
    {"CodFiscal", "Nu puteti salva datele inainte de a introduce Codul Fiscal"},
    {"Judet", "Nu puteti salva datele inainte de a introduce denumirea judetului"},
    {"Localitate", "Nu puteti salva datele inainte de a introduce denumirea localitatii"},
};

// The values a number column of DatePrimarie holds, from the catalogue;
// nothing for a column the catalogue does not know.
std::optional<catalog::Interval> intervalNumar(const QString& coloana)
{
    // An unknown column arrives as std::out_of_range and becomes an empty result. The field then
    // takes up to 9 digits and VerificaControale asks only for a whole number.
    try {
        return catalog::IntervalColoana(catalog::ColoanaDupaNume(QStringLiteral("DatePrimarie"), coloana));
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

// The digits of the largest value of the interval: what the field lets type.
int cifre(const std::optional<catalog::Interval>& i)
{
    // The length alone does not keep the value in range. For a largest value of 32767 the field
    // takes 5 digits, so 99999 can still be typed and is stopped by VerificaControale.
    return i ? static_cast<int>(QString::number(i->max).size()) : 9;
}

// Fields whose first letter is put in capitals when they are left.
const char* const CuMajuscula[] = {"Denumire", "CodFiscal", "Judet", "Localitate", "Str", "Nr"};

} // namespace

frmDatePrimarie::frmDatePrimarie(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDatePrimarie"));
    setWindowTitle(QStringLiteral("Date primarie"));
    const BaraOkRenunt bara = CreeazaBaraOkRenunt(this, {.ok = QStringLiteral("&OK <ALT-O>"),
                                                         .sugestieOk = QStringLiteral("Alt-O: Salvare date")});
    m_butoane = bara.bara;
    cmdOK = bara.cmdOK;
    cmdCancel = bara.cmdCancel;
    // The window closes only when both steps succeed; after a refusal or a failed save it stays
    // open with the typed texts.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (TexteInLimita(this) && Salveaza())
            accept();
    });
    // Runs after the bar is made, because it disables cmdOK when the read fails and places
    // m_butoane in the layout. It also creates the entry fields, so the calls that work on the
    // whole window come after it.
    IncarcaDate();
    FieldBehaviour::attach(this);
    CuloareFocusFereastra(this);
    Renuntare::attach(this);
}

// Finds a field by its column name, in any letter case. The result is null when the table has no
// such column, or before IncarcaDate has filled the lists, so callers test it.
QLineEdit* frmDatePrimarie::camp(const QString& coloana) const
{
    for (int i = 0; i < Coloane.size(); ++i)
        if (Coloane[i].compare(coloana, Qt::CaseInsensitive) == 0)
            return txtText[i];
    return nullptr;
}

// Builds the fields and the window's layout together, so it is meant for one call: the lists are
// appended to and never cleared.
void frmDatePrimarie::IncarcaDate()
{
    auto* campuri = new QWidget;
    auto* form = new QFormLayout(campuri);
    std::optional<Row> rand;
    QList<ColumnInfo> coloane;
    // The columns are read before the row. If only the row fails, the fields are still built,
    // empty and with OK disabled; if the columns fail, there are no fields at all.
    try {
        coloane = BD().columns(QStringLiteral("DatePrimarie"));
        rand = primarie::PrimulRand(BD());
        m_incarcat = primarie::Valori(rand);
    } catch (const DbError& e) {
        // Data that could not be read are not written over with empty fields.
        cmdOK->setEnabled(false);
        showError(e.number(), e.description());
    }
    for (int i = 0; i < coloane.size(); ++i) {
        const ColumnInfo& c = coloane[i];
        auto* l = new QLabel(c.name, campuri);
        l->setObjectName(QStringLiteral("lbl(%1)").arg(i));
        auto* t = new QLineEdit(campuri);
        t->setObjectName(QStringLiteral("txtText(%1)").arg(i));
        t->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 24);
        const bool numar = !coloanaText(c.type);
        if (numar) // a whole number within its column, or nothing
            FieldBehaviour::numar(t, FormatNumar{0, false, cifre(intervalNumar(c.name))});
        else if (const int limita = catalog::LimitaText(QStringLiteral("DatePrimarie"), c.name))
            LimitaTastare(t, limita);
        // A CNP is typed as digits, as in the other window of the town hall's data.
        if (c.name.compare(QLatin1String("CNPAsSocial"), Qt::CaseInsensitive) == 0)
            FieldBehaviour::digitsOnly(t, LimitaTastare(t) > 0 ? LimitaTastare(t) : 13);
        // So are the fiscal and the postal code, no blank stored inside them.
        for (const char* cod : {"CodFiscal", "CodPostal"})
            if (c.name.compare(QLatin1String(cod), Qt::CaseInsensitive) == 0) {
                // The limit set from the catalogue is kept aside and put back, so that digitsOnly,
                // called here without a length, does not decide how much can be typed.
                const int limita = LimitaTastare(t);
                FieldBehaviour::digitsOnly(t);
                LimitaTastare(t, limita);
            }
        if (rand)
            t->setText(rand->text(c.name));
        form->addRow(l, t);
        lbl << l;
        txtText << t;
        m_numar << numar;
        Coloane << c.name;
    }
    // These lookups need the finished lists, hence the second loop. A column absent from the table
    // is passed over.
    for (const char* c : CuMajuscula)
        if (QLineEdit* t = camp(QString::fromLatin1(c)))
            FieldBehaviour::capitaliseOnLeave(t, [](const QString& s) {
                // A field left empty or holding only blanks is returned unchanged.
                return s.trimmed().isEmpty() ? s : Functii::PrimaLiteraMare(s);
            });

    auto* defilare = new QScrollArea(this);
    defilare->setWidget(campuri);
    defilare->setWidgetResizable(true);
    // As tall as the fields, while that fits in half the screen; the rest scrolls.
    const int ecran = screen() ? screen()->availableGeometry().height() / 2 : 520;
    // With 1000 pixels of available height the cap is 500: fields needing 700 get a minimum of 500
    // and scroll, while fields needing 300 get 300 plus the frame. Without a screen the cap is
    // 520.
    defilare->setMinimumHeight(qMin(campuri->sizeHint().height() + 2 * defilare->frameWidth(), ecran));
    auto* indicii = new QVBoxLayout;
    for (const char* text : {"Utilizati tasta ENTER sau TAB pentru a trece dintr-un camp in altul!",
                             "Pentru a salva puteti folosi si combinatia de taste: Alt-O",
                             "Pentru a renunta puteti folosi si tasta ESC sau combinatia de taste: Alt-R"})
        indicii->addWidget(new QLabel(QString::fromLatin1(text), this));
    auto* butoane = new QHBoxLayout;
    butoane->addLayout(indicii);
    butoane->addStretch();
    butoane->addWidget(m_butoane, 0, Qt::AlignBottom);
    auto* tot = new QVBoxLayout(this);
    tot->addWidget(defilare);
    tot->addLayout(butoane);
}

bool frmDatePrimarie::VerificaControale()
{
    // A required column that the table does not have is skipped, since there is no field to fill
    // in.
    for (const Obligatoriu& o : Obligatorii) {
        QLineEdit* t = camp(QString::fromLatin1(o.coloana));
        if (t && t->text().trimmed().isEmpty()) {
            ui().message(QString::fromLatin1(o.mesaj));
            t->setFocus();
            return false;
        }
    }
    // Number fields within their column (the text may come from the database or be pasted).
    for (int i = 0; i < Coloane.size(); ++i) {
        if (!m_numar[i])
            continue;
        const QString text = txtText[i]->text().trimmed();
        if (text.isEmpty())
            continue;
        // The conversion fails both on text that is not a whole number and on one too large for 64
        // bits. Either way the clerk sees the range message if the column's interval is known,
        // otherwise the general one.
        bool ok = false;
        const qint64 valoare = text.toLongLong(&ok);
        const std::optional<catalog::Interval> interval = intervalNumar(Coloane[i]);
        if (!ok || (interval && (valoare < interval->min || valoare > interval->max))) {
            ui().message(interval ? QStringLiteral("Valoarea %1 din campul \"%2\" nu este permisa: trebuie sa fie "
                                                   "intre %3 si %4.")
                                        .arg(text, Coloane[i])
                                        .arg(interval->min)
                                        .arg(interval->max)
                                  : QStringLiteral("Campul \"%1\" trebuie sa fie un numar intreg.").arg(Coloane[i]));
            txtText[i]->setFocus();
            return false;
        }
    }
    return true;
}

bool frmDatePrimarie::Salveaza()
{
    if (!VerificaControale())
        return false;
    QList<QPair<QString, Param>> valori;
    QList<ColumnInfo> coloane;
    try {
        coloane = BD().columns(QStringLiteral("DatePrimarie"));
    } catch (const DbError& e) {
        showError(e.number(), e.description());
        return false;
    }
    for (int i = 0; i < Coloane.size(); ++i) {
        const QString text = txtText[i]->text();
        // Types are matched to fields by position, in the column order Coloane was filled in. A
        // field beyond the end of the list is stored as text.
        const bool numar = i < coloane.size() && !coloanaText(coloane[i].type);
        // A number column left blank is stored as no value.
        if (numar)
            valori.append({Coloane[i], text.trimmed().isEmpty() ? Param() : Param(text.trimmed().toLongLong())});
        else
            valori.append({Coloane[i], text});
    }
    // The county and the locality are passed a second time, apart from the column values, because
    // primarie::Salveaza takes them as separate arguments. A missing field gives an empty string.
    QLineEdit* judet = camp(QStringLiteral("Judet"));
    QLineEdit* localitate = camp(QStringLiteral("Localitate"));
    return SalvareReusita([&] {
        primarie::Salveaza(BD(), valori, judet ? judet->text() : QString(),
                           localitate ? localitate->text() : QString(), m_incarcat);
    });
}

} // namespace kestrova
