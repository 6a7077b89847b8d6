#pragma once
// The mouse barrier of a field that keeps the focus until its value is whole,
// and the tip such a field shows.

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace kestrova {

// While a field holds an unfinished value (a date partly typed, a number
// field holding what is not a number), a press of the mouse anywhere else in
// the field's window is refused: the clerk finishes the value, corrects it,
// or drops it (Esc) before doing anything else. A button marked by
// TreceBariera (the window's Renunt) still works: leaving the window stores
// nothing, so it needs no finished value.
class Bariera : public QObject {
public:
    // `refuza` is told of each refused press (true) and of its release
    // (false), with the widget pressed.
    Bariera(QObject* parent, QWidget* camp, std::function<void(bool, QWidget*)> refuza)
        : QObject(parent), m_camp(camp), m_refuza(std::move(refuza))
    {
    }

    void activa(bool da)
    {
        if (da == m_activa)
            return;
        m_activa = da;
        if (da)
            qApp->installEventFilter(this);
        else
            qApp->removeEventFilter(this);
    }

    ~Bariera() override { activa(false); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_camp;
    std::function<void(bool, QWidget*)> m_refuza;
    bool m_activa = false;
};

// The button is pressed through any barrier of its window.
void TreceBariera(QWidget* buton);

// Shows `text` in a tip under the field, or where it covers no button of the
// field's window (a tip over a button would take the click meant for it).
void ArataSfatCamp(QWidget* camp, const QString& text);

// The name the clerk reads beside the field: the text of its label (a
// label whose buddy it is, else the label just left of it or above it);
// "" when it has none.
QString NumeCamp(const QWidget* camp);

// Whether the widget is its window's default button (its OK).
bool EsteButonOk(const QWidget* w);

} // namespace kestrova
