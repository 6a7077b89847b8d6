#include "platform/ui/listacodata.h"

#include "platform/ui/bariera.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/ui.h"

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QCompleter>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

namespace kestrova {

namespace {

// Rows held in two lists, made at once; the combo reads them as it shows them.
class ModelCoduri : public QAbstractListModel {
public:
    ModelCoduri(QList<qint64> coduri, QStringList texte, QObject* parent)
        : QAbstractListModel(parent), m_coduri(std::move(coduri)), m_texte(std::move(texte))
    {
        m_texte.resize(m_coduri.size());
    }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_coduri.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_coduri.size())
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return m_texte[index.row()];
        if (role == Qt::UserRole)
            return QVariant::fromValue<qint64>(m_coduri[index.row()]);
        return {};
    }
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override
    {
        if (parent.isValid() || row < 0 || count <= 0 || row + count > m_coduri.size())
            return false;
        beginRemoveRows({}, row, row + count - 1);
        m_coduri.remove(row, count);
        m_texte.remove(row, count);
        endRemoveRows();
        return true;
    }

private:
    QList<qint64> m_coduri;
    QStringList m_texte;
};

// Completes the text typed to the first row its letters begin. An empty
// text begins every row, so the text field would complete it to the first
// one (a blank made empty, Delete over the whole text): it completes to
// none. The path it is split into names no row.
class CompletareRanduri : public QCompleter {
public:
    using QCompleter::QCompleter;
    QStringList splitPath(const QString& path) const override
    {
        if (path.isEmpty())
            return {QString(QChar(0xFFFF))}; // a noncharacter: no row's text begins with it
        return QCompleter::splitPath(path);
    }
};

} // namespace

void CompletareDupaRanduri(QComboBox* cbo)
{
    auto* completare = new CompletareRanduri(cbo->model(), cbo);
    completare->setCaseSensitivity(Qt::CaseInsensitive);
    completare->setCompletionMode(QCompleter::InlineCompletion);
    cbo->setCompleter(completare);
}

void LatimeComboDupaRanduri(QComboBox* cbo)
{
    const QFontMetrics fm(cbo->font());
    int text = 0;
    for (int i = 0, n = cbo->count(); i < n; ++i)
        text = std::max(text, fm.horizontalAdvance(cbo->itemText(i)));
    if (text == 0)
        return;
    // An editable combo's field keeps two pixels each side of its text and
    // one for the cursor after it; the style adds the frame and the arrow.
    QStyleOptionComboBox o;
    o.initFrom(cbo);
    o.editable = cbo->isEditable();
    o.frame = cbo->hasFrame();
    const int camp = text + (cbo->isEditable() ? 2 * 2 + 1 : 0);
    int latime = cbo->style()->sizeFromContents(QStyle::CT_ComboBox, &o, QSize(camp, fm.height()), cbo).width();
    if (const QScreen* ecran = cbo->screen())
        latime = std::min(latime, ecran->availableGeometry().width());
    cbo->setMinimumWidth(std::max(cbo->minimumWidth(), latime));
}

ListaCodata::ListaCodata(QWidget* parent) : QComboBox(parent)
{
    // Editable through its own text field: setEditable() would also make the
    // drop-down list's window at once, which the combo otherwise makes when
    // the list is first needed. The completer reads the rows only once the
    // clerk comes to type (completaDupaRanduri): joined to a model it connects
    // to a dozen of its signals, the largest cost of making a combo.
    auto* text = new QLineEdit(this);
    auto* completare = new CompletareRanduri(text);
    completare->setCaseSensitivity(Qt::CaseInsensitive);
    completare->setCompletionMode(QCompleter::InlineCompletion);
    text->setCompleter(completare);
    setLineEdit(text);
    setCompleter(completare);
    text->installEventFilter(this);
    setInsertPolicy(QComboBox::NoInsert);
    TextDeLaInceput(this);
    FieldBehaviour::dinLista(this, [this](const QString& t) { return RandCuText(this, t) >= 0; });
}

void ListaCodata::textLiber()
{
    FieldBehaviour::oriceText(this);
}

ListaCodata::~ListaCodata()
{
    // The filters on the text field end before the combo's parts are destroyed.
    if (QLineEdit* le = lineEdit())
        le->removeEventFilter(this);
    delete findChild<QObject*>(QStringLiteral("InceputText"), Qt::FindDirectChildrenOnly);
}

void ListaCodata::completaDupaRanduri()
{
    QCompleter* c = completer();
    if (c && !c->model())
        c->setModel(model());
}

bool ListaCodata::event(QEvent* e)
{
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::KeyPress || e->type() == QEvent::InputMethod)
        completaDupaRanduri();
    return QComboBox::event(e);
}

bool ListaCodata::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == lineEdit()
        && (e->type() == QEvent::FocusIn || e->type() == QEvent::KeyPress || e->type() == QEvent::InputMethod))
        completaDupaRanduri();
    return QComboBox::eventFilter(watched, e);
}

void ListaCodata::adauga(qint64 cod, const QString& text)
{
    addItem(text, QVariant::fromValue<qint64>(cod));
}

void ListaCodata::incarca(QList<qint64> coduri, QStringList texte)
{
    // A completer not joined to the rows yet stays so until the clerk comes
    // to type: the combo would join it to the new model at once. It is taken
    // off the text field meanwhile (which deletes a completer of its own
    // that it lets go) and given back as it was.
    QCompleter* completare = completer();
    const bool neLegat = completare && !completare->model();
    if (neLegat) {
        completare->setParent(this);
        lineEdit()->setCompleter(nullptr);
    }
    // The combo deletes the model it replaces when it owned it.
    setModel(new ModelCoduri(std::move(coduri), std::move(texte), this));
    if (neLegat) {
        lineEdit()->setCompleter(completare);
        completare->setWidget(this);
    }
    setCurrentIndex(-1);
    setEditText(QString());
}

QString MesajListaNealeasa(const QWidget* lista)
{
    return QStringLiteral("Selectati din lista: %1!").arg(NumeCamp(lista));
}

bool ListeAlese(std::initializer_list<ListaCodata*> liste)
{
    for (ListaCodata* lista : liste) {
        if (lista->randAles() >= 0)
            continue;
        ui().message(MesajListaNealeasa(lista), MsgIcon::Information);
        lista->setFocus();
        return false;
    }
    return true;
}

int RandDupaText(const QComboBox* cbo)
{
    return RandCuText(cbo, cbo->currentText());
}

int RandCuText(const QComboBox* cbo, const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return -1;
    const int i = cbo->currentIndex();
    if (i >= 0 && cbo->itemText(i).trimmed().compare(t, Qt::CaseInsensitive) == 0)
        return i;
    for (int r = 0, n = cbo->count(); r < n; ++r)
        if (cbo->itemText(r).trimmed().compare(t, Qt::CaseInsensitive) == 0)
            return r;
    return -1;
}

int ListaCodata::randAles() const
{
    return RandDupaText(this);
}

qint64 ListaCodata::cod() const
{
    const int i = randAles();
    return i < 0 ? 0 : itemData(i).toLongLong();
}

void ListaCodata::setCod(qint64 cod)
{
    alege(findData(QVariant::fromValue<qint64>(cod)));
}

void ListaCodata::alegeCod(qint64 cod)
{
    if (cod == 0) {
        alege(-1);
        return;
    }
    if (findData(QVariant::fromValue<qint64>(cod)) < 0)
        adauga(cod, QString::number(cod));
    setCod(cod);
}

void ListaCodata::alege(int rand)
{
    if (rand >= 0 && rand < count()) {
        setCurrentIndex(rand);
        if (currentText() != itemText(rand))
            setEditText(itemText(rand));
    } else {
        setCurrentIndex(-1);
        setEditText(QString());
    }
}

void ListaCodata::showPopup()
{
    LatimeListaDupaRanduri(this);
    QComboBox::showPopup();
}

void ListaCodata::setText(const QString& text)
{
    const int i = findText(text, Qt::MatchFixedString);
    if (i >= 0 && itemText(i) == text)
        setCurrentIndex(i);
    else
        setCurrentIndex(-1);
    setEditText(text);
}

} // namespace kestrova
