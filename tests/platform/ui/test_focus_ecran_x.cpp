// The keys go back to the window that opened a window, however it closed,
// on a real X server with a window manager, driven by X keys as the clerk
// drives it: Esc and Da to "Renuntati la modificarile facute?", Renunt with
// nothing typed, OK, and a window shown without waiting closed by its own
// button. After each, the opener is the active window with its field
// focused, and its Alt key works.
//
// The test starts the X server and the window manager and runs the windows
// in a second process of this program on that screen (the child test, which
// does nothing in an ordinary run).
#include "platform/ui/butoane.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/qtui.h"
#include "platform/ui/renuntare.h"
#include "platform/ui/ui.h"
#include "support/ecranx.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace kestrova;
namespace x = kestrova::test::x;

namespace {

const char* const VarRezultat = "KESTROVA_FOCUSX_REZULTAT";

// A window the clerk types in, with its OK and Renunt, asking before typed work is lost.
class Editor : public QDialog {
public:
    explicit Editor(QWidget* parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("editor"));
        setWindowTitle(QStringLiteral("Editor"));
        camp = new QLineEdit(this);
        camp->setObjectName(QStringLiteral("campEditor"));
        const BaraOkRenunt b = CreeazaBaraOkRenunt(this);
        connect(b.cmdOK, &QPushButton::clicked, this, &QDialog::accept);
        auto* l = new QVBoxLayout(this);
        l->addWidget(camp);
        l->addWidget(b.bara);
        FieldBehaviour::attach(this);
        Renuntare::attach(this);
    }
    QLineEdit* camp;
};

} // namespace

TEST(FocusInapoiPeEcranX, Copil)
{
    const QString rezultat = qEnvironmentVariable(VarRezultat);
    if (rezultat.isEmpty())
        return;
    std::unique_ptr<Ui> scriptat = setUi(std::make_unique<QtUi>());
    const auto reda = qScopeGuard([&] { setUi(std::move(scriptat)); });

    QWidget principal;
    principal.setObjectName(QStringLiteral("principal"));
    principal.setWindowTitle(QStringLiteral("Principal"));
    auto* camp = new QLineEdit(&principal);
    camp->setObjectName(QStringLiteral("campPrincipal"));
    auto* rapoarte = new QPushButton(QStringLiteral("&Rapoarte"), &principal);
    int apasat = 0;
    QObject::connect(rapoarte, &QPushButton::clicked, [&] { ++apasat; });
    auto* l = new QVBoxLayout(&principal);
    l->addWidget(camp);
    l->addWidget(rapoarte);
    principal.resize(400, 200);
    principal.show();

    QPointer<Editor> editor;
    QPointer<QDialog> fara; // a window shown without waiting for it
    const auto principalActiv = [&] {
        return QApplication::activeWindow() == &principal && x::FocusPe(&principal)
               && QApplication::focusWidget() == camp;
    };
    // What a case that waited in vain left open is closed, one window at a time.
    const auto curata = [&] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            if (auto* b = qobject_cast<QMessageBox*>(m))
                b->done(QMessageBox::Yes);
            else if (auto* d = qobject_cast<QDialog*>(m))
                d->reject();
        } else if (fara) {
            fara->close();
        } else {
            principal.activateWindow();
        }
    };
    x::Pasi pasi(QStringLiteral("the main window active"), principalActiv, curata);
    using Pas = x::Pasi::Pas;
    const auto inchidere = [&](const char* cum, std::function<void()> deschide, std::vector<Pas> mijloc) {
        std::vector<Pas> tot{{QString(), [] { return true; }, deschide}};
        for (Pas& p : mijloc)
            tot.push_back(std::move(p));
        tot.push_back({QStringLiteral("the keys back in the main window"), principalActiv, [&] {
                           const int inainte = apasat;
                           x::Tasta(QStringLiteral("alt+r"));
                           // A button's key presses it a moment later, as a click drawn.
                           if (!QTest::qWaitFor([&] { return apasat == inainte + 1; }, 10000))
                               pasi.gresit(QStringLiteral("Alt+R dead"));
                       }});
        pasi.caz(QString::fromLatin1(cum), std::move(tot));
    };
    const auto editorActiv = [&] {
        return editor && QApplication::activeWindow() == editor && x::FocusPe(editor)
               && QApplication::focusWidget() == editor->camp;
    };
    const auto deschideEditor = [&] {
        Editor e(&principal);
        editor = &e;
        ui().execDialog(e);
    };
    const auto intrebare = [] {
        auto* m = qobject_cast<QMessageBox*>(QApplication::activeWindow());
        return m && x::FocusPe(m);
    };
    inchidere("Esc, then D to the question", deschideEditor,
              {{QStringLiteral("the editor active"), editorActiv, [] { x::Scrie(QStringLiteral("abc")); x::Tasta(QStringLiteral("Escape")); }},
               {QStringLiteral("the question"), intrebare, [] { x::Tasta(QStringLiteral("d")); }}});
    inchidere("Renunt, nothing typed", deschideEditor,
              {{QStringLiteral("the editor active"), editorActiv, [] { x::Tasta(QStringLiteral("alt+r")); }}});
    inchidere("Alt+R, then D to the question", deschideEditor,
              {{QStringLiteral("the editor active"), editorActiv, [] { x::Scrie(QStringLiteral("abc")); x::Tasta(QStringLiteral("alt+r")); }},
               {QStringLiteral("the question"), intrebare, [] { x::Tasta(QStringLiteral("d")); }}});
    inchidere("OK", deschideEditor,
              {{QStringLiteral("the editor active"), editorActiv, [] { x::Tasta(QStringLiteral("alt+o")); }}});
    inchidere("a window shown without waiting, closed by its button",
              [&] {
                  auto* d = new QDialog(&principal);
                  d->setAttribute(Qt::WA_DeleteOnClose);
                  d->setObjectName(QStringLiteral("fara"));
                  auto* inchide = new QPushButton(QStringLiteral("&Iesire"), d);
                  QObject::connect(inchide, &QPushButton::clicked, d, &QWidget::close);
                  (new QVBoxLayout(d))->addWidget(inchide);
                  fara = d;
                  d->show();
              },
              {{QStringLiteral("the window active"),
                [&] { return fara && QApplication::activeWindow() == fara && x::FocusPe(fara); },
                [] { x::Tasta(QStringLiteral("alt+i")); }}});

    const QStringList linii = pasi.ruleaza(20000);
    QFile iesire(rezultat);
    ASSERT_TRUE(iesire.open(QIODevice::WriteOnly));
    iesire.write(linii.join(u'\n').toUtf8());
}

TEST(FocusInapoiPeEcranXCuGestionar, EveryWayAWindowClosesGivesTheKeysBackToItsOpener)
{
    test::TempFolder lucru;
    test::ServerX x;
    ASSERT_TRUE(x.pornestePentruCopii()) << "Xvfb is installed by scripts/install-deps.sh";
    ASSERT_TRUE(x.pornesteGestionar()) << "openbox is installed by scripts/install-deps.sh";

    const QString rezultat = lucru.file(QStringLiteral("rezultat"));
    QProcess copil;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.afisaj());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QString::fromLatin1(VarRezultat), rezultat);
    copil.setProcessEnvironment(env);
    copil.setProcessChannelMode(QProcess::ForwardedChannels);
    copil.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=FocusInapoiPeEcranX.Copil")});
    const bool terminat = copil.waitForFinished(400000);
    if (!terminat) {
        copil.kill();
        copil.waitForFinished(10000);
    }
    ASSERT_TRUE(terminat);
    EXPECT_EQ(copil.exitCode(), 0);

    QFile f(rezultat);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the child wrote nothing";
    const QStringList linii = QString::fromUtf8(f.readAll()).split(u'\n');
    EXPECT_EQ(linii.size(), 5) << linii.join(u'\n').toStdString();
    for (const QString& l : linii)
        EXPECT_TRUE(l.endsWith(QLatin1String(" ok"))) << l.toStdString();
}
