#pragma once
// Leaving an editor without saving never throws typed work away unasked.
// Attached to a window, it remembers what its fields hold; Esc, the title
// bar's close box and the window's Renunt button then close the window at
// once when nothing changed, and otherwise ask "Renuntati la modificarile
// facute?" (Nu by default), leaving the window open on Nu.
//
// Esc while a field's list or calendar is open only closes that list.
// A window closed by the program itself (reject() after a failure) is not
// asked about: only the clerk's ways out are.
//
//   auto* r = Renuntare::attach(this);    // after the window shows its record
//   connect(cmdCancel, &QPushButton::clicked, this, [this] {
//       if (Renuntare::confirma(this)) reject();
//   });

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace kestrova {

class Renuntare : public QObject {
    Q_OBJECT
public:
    static const QString Intrebare;

    // Attaches to the window (once; a second call returns the first) and
    // takes what its fields hold now as the starting point.
    static Renuntare* attach(QWidget* fereastra);
    // The one attached to the window, or null.
    static Renuntare* a(const QWidget* fereastra);
    // For a Renunt button: true when the window may close as cancelled
    // (nothing changed, the clerk answered Da, or nothing is attached).
    static bool confirma(QWidget* fereastra);

    // What the fields hold now becomes the starting point (after a load).
    void retine();
    // What one field holds now becomes its starting point (a part of the
    // window saved on its own).
    void retine(QWidget* camp);
    // State the usual fields do not show (a grid's cells, what a dialog saved
    // into memory), compared as text.
    void adaugaStare(std::function<QString()> stare);
    // A field whose value is not typed data (a switch between two panels).
    void ignora(QWidget* camp);
    // The question asked instead of Intrebare, for a window whose closing
    // has a consequence the usual question would hide.
    void intrebare(const QString& text) { m_intrebare = text; }

    bool modificat() const;
    bool poateRenunta();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit Renuntare(QWidget* fereastra);
    std::vector<std::pair<QPointer<QWidget>, QString>> stareCampuri() const;
    QStringList stareSuplimentara() const;

    QWidget* m_fereastra;
    std::vector<std::pair<QPointer<QWidget>, QString>> m_campuri;
    QStringList m_suplimentar;
    std::vector<std::function<QString()>> m_stari;
    std::vector<QPointer<QWidget>> m_ignorate;
    QString m_intrebare;
};

} // namespace kestrova
