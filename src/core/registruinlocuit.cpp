#include "core/registruinlocuit.h"

#include "core/bd/createbd.h"
#include "core/raport/primarie.h"
#include "platform/db/database.h"
#include "platform/db/eroarebd.h"
#include "platform/db/identitate.h"
#include "platform/ui/ui.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

namespace kestrova {

namespace {

// The opening of the register a window was shown on (Database::deschidere).
constexpr const char* ProprietateDeschidere = "kestrova_deschidere_bd";

// Every window keeps the opening of the register it was shown on; a question
// or a file dialog takes its parent's, as it asks for that window. The
// window the clerk last pressed a key or a button in is the one a save
// runs for.
class FerestreDeschise : public QObject {
public:
    explicit FerestreDeschise(Database& db) : QObject(qApp), m_db(db) { qApp->installEventFilter(this); }

    std::optional<quint64> deschidereScriitor() const
    {
        for (QWidget* w = m_ultima; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
            const QVariant n = w->property(ProprietateDeschidere);
            if (n.isValid())
                return n.toULongLong();
        }
        return std::nullopt;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Show:
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow() && !w->property(ProprietateDeschidere).isValid()) {
                const bool intrebare = qobject_cast<QMessageBox*>(w) || qobject_cast<QFileDialog*>(w)
                                       || qobject_cast<QInputDialog*>(w) || qobject_cast<QProgressDialog*>(w);
                QWidget* parinte = w->parentWidget() ? w->parentWidget()->window() : nullptr;
                if (intrebare && parinte && parinte->property(ProprietateDeschidere).isValid())
                    w->setProperty(ProprietateDeschidere, parinte->property(ProprietateDeschidere));
                else
                    w->setProperty(ProprietateDeschidere, m_db.deschidere());
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress:
        case QEvent::Shortcut:
            if (auto* w = qobject_cast<QWidget*>(o))
                m_ultima = w->window();
            break;
        default:
            break;
        }
        return false;
    }

private:
    Database& m_db;
    QPointer<QWidget> m_ultima;
};

} // namespace

PrimarieRegistru CheiePrimarie(Database& db)
{
    const std::optional<Row> r = primarie::PrimulRand(db);
    if (!r)
        return {};
    return {r->text(QStringLiteral("CodFiscal")).trimmed(), r->text(QStringLiteral("Denumire")).trimmed(),
            r->text(QStringLiteral("Localitate")).trimmed()};
}

bool AceeasiPrimarie(const PrimarieRegistru& a, const PrimarieRegistru& b)
{
    const auto egal = [](const QString& x, const QString& y) {
        return !x.isEmpty() && x.compare(y, Qt::CaseInsensitive) == 0;
    };
    const bool goale = a.codFiscal.isEmpty() && a.denumire.isEmpty() && a.localitate.isEmpty();
    if (goale)
        return b.codFiscal.isEmpty() && b.denumire.isEmpty() && b.localitate.isEmpty();
    return egal(a.codFiscal, b.codFiscal) || egal(a.denumire, b.denumire) || egal(a.localitate, b.localitate);
}

void UrmaresteInlocuirea(Database& db)
{
    // The town hall as last seen in the file: a correction made in "Datele
    // primariei" (here or on another PC) moves it along.
    const auto primarie = std::make_shared<PrimarieRegistru>(CheiePrimarie(db));
    const auto aceeasi = [primarie](Database& d) {
        const PrimarieRegistru acum = CheiePrimarie(d);
        if (!AceeasiPrimarie(*primarie, acum))
            return false;
        *primarie = acum;
        return true;
    };
    // One watcher of the windows for the program's life (a test starts the
    // program more than once).
    static QPointer<FerestreDeschise> urmarite;
    if (!urmarite && qApp)
        urmarite = new FerestreDeschise(db);
    VerificareFisier v;
    v.fisierNou = [aceeasi](Database& d) {
        const QString fisier = QDir::toNativeSeparators(d.file());
        const QString nuScrie = QStringLiteral(" Programul nu scrie nimic in el. Puneti la loc baza de date cu care a "
                                               "pornit programul, apoi porniti-l din nou.");
        try {
            VerificaTabeleProgram(d);
        } catch (const DbError& e) {
            QString cauza = e.kind() == DbError::Kind::Schema ? e.description() : CauzaEroare(e);
            if (!cauza.endsWith(u'.'))
                cauza += u'.';
            throw DbError(DbError::Kind::Replaced,
                          QStringLiteral("Baza de date %1 a fost inlocuita cu un fisier care nu poate fi folosit: %2")
                                  .arg(fisier, cauza)
                              + nuScrie,
                          e.number());
        }
        if (d.damaged())
            throw DbError(DbError::Kind::Replaced,
                          QStringLiteral("Baza de date %1 a fost inlocuita cu un fisier gasit deteriorat.").arg(fisier)
                              + nuScrie);
        if (!aceeasi(d))
            throw DbError(DbError::Kind::Replaced,
                          QStringLiteral("Baza de date %1 a fost inlocuita cu baza de date a altei primarii.").arg(fisier)
                              + nuScrie);
    };
    v.acelasi = aceeasi;
    v.deschidereScriitor = []() -> std::optional<quint64> {
        return urmarite ? urmarite->deschidereScriitor() : std::nullopt;
    };
    v.anunt = [](const QString& text) {
        // Said once the statement that met it is over, not in its middle.
        QTimer::singleShot(0, qApp, [text] { ui().message(text, MsgIcon::Warning); });
    };
    SeteazaVerificareFisier(db, std::move(v));
}

} // namespace kestrova
