#pragma once
// A coded list: an editable combo box whose rows carry a code (the row's
// item data) beside the text shown. The clerk picks a row or types; a row
// is chosen only by the arrows, the open list, or letters that complete to
// it (an empty text completes to nothing: a blank or Delete never chooses
// the first row). A text typed that names no row, a blank too, is held in
// the box with a tip until it is corrected or Esc puts back what the box
// showed (FieldBehaviour::dinLista): nothing typed is dropped as "no code",
// none taken for a row it does not name. A list whose typed text is itself
// the value (a street, a school) takes any text (textLiber).

#include <QComboBox>
#include <QList>
#include <QStringList>
#include <initializer_list>

namespace kestrova {

// Makes the combo itself at least as wide as it needs to show its longest
// row whole in its closed field, in its own font (no wider than the
// screen). Called once its rows are loaded.
void LatimeComboDupaRanduri(QComboBox* cbo);

// Gives a plain editable combo (not a ListaCodata) the completion a coded
// list has: the letters typed complete to the first row they begin; an
// empty text, a blank made empty or Delete, completes to none. Called once
// the combo is editable.
void CompletareDupaRanduri(QComboBox* cbo);

// The row of a list chosen by the text shown, matched as a search matches:
// blanks around it aside and in any case ("ap-1021 " is the row
// "AP-1021"); the current row when several share the text; -1 when the
// text matches no row. Every list the clerk picks a code from reads it so.
int RandDupaText(const QComboBox* cbo);
// The same for a text other than the one shown.
int RandCuText(const QComboBox* cbo, const QString& text);

class ListaCodata;

// What a save says of a list the field needs that has no row chosen (left
// empty, or emptied by the clerk): "Selectati din lista: Tip Adev!", the
// list named by its label.
QString MesajListaNealeasa(const QWidget* lista);
// Before a save reads its lists: the first of `liste` with no row chosen is
// named to the clerk (MesajListaNealeasa) and gets the focus; false when
// there is one. Nothing is stored from a window with such a list.
bool ListeAlese(std::initializer_list<ListaCodata*> liste);

class ListaCodata : public QComboBox {
    Q_OBJECT
public:
    explicit ListaCodata(QWidget* parent = nullptr);
    ~ListaCodata() override;

    void adauga(qint64 cod, const QString& text);
    // Replaces every row at once (long lists such as every person's CNP):
    // row k has the code coduri[k] and the text texte[k].
    void incarca(QList<qint64> coduri, QStringList texte);
    // The row whose text is the text shown (RandDupaText), or -1.
    int randAles() const;
    // The code of that row; 0 when no row is chosen.
    qint64 cod() const;
    // Chooses the first row with the code; none (and an empty text) when no
    // row has it.
    void setCod(qint64 cod);
    // Shows a stored code: the first row with the code; none for 0. A code
    // the list does not hold is kept: it gets a row of its own, shown by its
    // number, and stays the code until the clerk chooses another.
    void alegeCod(qint64 cod);
    // Chooses a row by position; none for -1.
    void alege(int rand);
    QString text() const { return currentText(); }
    // The text typed is the value (a street, a school the list lacks): any
    // text is kept as typed, none is held.
    void textLiber();
    void setText(const QString& text);

    void showPopup() override;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Joins the completer to the rows before the clerk types.
    void completaDupaRanduri();
};

} // namespace kestrova
