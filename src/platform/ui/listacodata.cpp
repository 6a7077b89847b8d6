#include "platform/ui/listacodata.h"

#include <QCompleter>
#include <QLineEdit>

namespace kestrova {

ListaCodata::ListaCodata(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    if (completer()) {
        completer()->setCaseSensitivity(Qt::CaseInsensitive);
        completer()->setCompletionMode(QCompleter::InlineCompletion);
    }
}

void ListaCodata::adauga(qint64 cod, const QString& text)
{
    addItem(text, QVariant::fromValue<qint64>(cod));
}

int ListaCodata::randAles() const
{
    const QString t = currentText();
    if (t.isEmpty())
        return -1;
    const int i = currentIndex();
    if (i >= 0 && itemText(i) == t)
        return i;
    return findText(t, Qt::MatchFixedString);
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
