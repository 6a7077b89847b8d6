#pragma once
// The clerk in front of the program's real Qt dialogs (QtUi installed): each
// dialog the program opens is answered in turn with real clicks, after it has
// been on the screen a while, and what came over it meanwhile is noted.

#include "platform/ui/qtui.h"
#include "support/tastare.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <memory>
#include <functional>

namespace kestrova::test {

// Handles events until `gata` holds, for at most `maxMs`; whether it holds.
inline bool AsteaptaStare(const std::function<bool()>& gata, int maxMs = 30000)
{
    QDeadlineTimer termen(maxMs);
    while (!gata()) {
        if (termen.hasExpired())
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The program's own Qt dialogs in force for the object's life, in place of
// the scripted ones.
class CuDialoguriReale {
public:
    CuDialoguriReale() : m_inainte(setUi(std::make_unique<QtUi>())) {}
    ~CuDialoguriReale() { setUi(std::move(m_inainte)); }
    CuDialoguriReale(const CuDialoguriReale&) = delete;
    CuDialoguriReale& operator=(const CuDialoguriReale&) = delete;

private:
    std::unique_ptr<Ui> m_inainte;
};


// A click on the button of the dialog whose text (without its accelerator
// mark) is `text`, once it is visible and enabled (a file dialog enables its
// "Deschide" when it has read the folder of the name typed); false when
// there is none within 10 s.
inline bool ApasaButon(QWidget* dialog, const QString& text)
{
    QAbstractButton* buton = nullptr;
    const auto gasit = [&] {
        for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->isEnabled() && QString(b->text()).remove(u'&') == text) {
                buton = b;
                return true;
            }
        return false;
    };
    if (!AsteaptaStare(gasit, 10000))
        return false;
    QTest::mouseClick(buton, Qt::LeftButton);
    return true;
}

// The progress windows on the screen now.
inline int ProgreseVizibile()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QProgressDialog*>(w) && w->isVisible())
            ++n;
    return n;
}

// The clerk of the modal dialogs the program opens, one step per dialog in
// the order they come (a progress window is not one of them). Each dialog,
// once it is the active modal window, visible and the active window, stays
// `dupaMs` on an elapsed timer while events are handled (the clerk reads
// it), then the step's `raspunde` acts on it (QTest clicks on its real
// buttons). A dialog still open 10 s after its answer (the click did not
// reach it) is rejected, so a test fails instead of hanging. Made before the
// dialogs open; it acts from their own event loops.
class Clerc {
public:
    struct Pas {
        int dupaMs;
        std::function<void(QDialog*)> raspunde;
    };
    // What was seen while a dialog waited for its answer.
    struct Vazut {
        QString clasa;         // the dialog's class
        bool progresPeste = false; // a progress window was on the screen
        bool altaDeasupra = false; // another modal window was over it
        bool blocat = false;       // the answer did not close it
    };

    explicit Clerc(std::deque<Pas> pasi) : m_pasi(std::move(pasi))
    {
        m_ceas.setInterval(20);
        QObject::connect(&m_ceas, &QTimer::timeout, [this] { verifica(); });
        m_ceas.start();
    }
    const QList<Vazut>& vazute() const { return m_vazute; }
    bool toatePasii() const { return m_pasi.empty(); }

private:
    void verifica()
    {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (m_inLucru || !d || !d->isVisible() || qobject_cast<QProgressDialog*>(d))
            return;
        if (d == m_ultimul) {
            // Answered and still open.
            if (m_raspunsLa.hasExpired(10000)) {
                m_vazute.last().blocat = true;
                d->reject();
            }
            return;
        }
        if (m_pasi.empty())
            return;
        m_inLucru = true;
        const Pas pas = m_pasi.front();
        m_pasi.pop_front();
        m_ultimul = d;
        Vazut v;
        v.clasa = QString::fromLatin1(d->metaObject()->className());
        // The clerk reads a dialog that is the active window.
        Activa(d);
        QElapsedTimer deschis;
        deschis.start();
        while (deschis.elapsed() < pas.dupaMs) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            v.progresPeste = v.progresPeste || ProgreseVizibile() > 0;
            v.altaDeasupra = v.altaDeasupra || QApplication::activeModalWidget() != d;
        }
        m_vazute << v;
        m_raspunsLa.start();
        pas.raspunde(d);
        m_inLucru = false;
    }

    std::deque<Pas> m_pasi;
    QTimer m_ceas;
    QPointer<QDialog> m_ultimul;
    QElapsedTimer m_raspunsLa;
    QList<Vazut> m_vazute;
    bool m_inLucru = false;
};

} // namespace kestrova::test
