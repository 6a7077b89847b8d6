/*
 * Shows the user that the program is waiting, in two separate ways. For a locked database,
 * AsteptareInVedere registers a callback on the connection that makes a progress window naming the
 * file. For a piece of work, CuAsteptare sets the wait cursor and turns a database error into a
 * message and false.
 */
#include "core/asteptare.h"

#include <QApplication>
#include <QDir>
#include <optional>

#include "platform/db/asteptarebaza.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"

namespace kestrova {

namespace {

class AsteptareSubProgres : public AsteptareVazuta {
public:
    explicit AsteptareSubProgres(const QString& fisier) : m_progres(ui().progress(TextAsteptareBaza(fisier), 1)) {}
    // True only while the step succeeds and the window has not been cancelled.
    bool tine() override { return m_progres->step(0) && !m_progres->cancelled(); }

private:
    std::unique_ptr<Progress> m_progres;
};

} // namespace

std::unique_ptr<AsteptareVazuta> FereastraAsteptareBaza(const QString& fisier)
{
    return std::make_unique<AsteptareSubProgres>(fisier);
}

QString TextAsteptareBaza(const QString& fisier)
{
    const QString baza = fisier.isEmpty() ? QStringLiteral("Baza de date")
                                          : QStringLiteral("Baza de date %1").arg(QDir::toNativeSeparators(fisier));
    return baza + QStringLiteral(" este folosita acum de alt calculator: se asteapta eliberarea ei...");
}

void AsteptareInVedere(Database& db)
{
    // The file named is the one open when the wait comes (the waits are
    // dropped with `db`).
    SeteazaAsteptare(db, [&db] { return FereastraAsteptareBaza(db.file()); });
}

bool CuAsteptare(const std::function<bool()>& lucru)
{
    // Holds the error past the catch block, so that the message opens only after the cursor is
    // restored.
    std::optional<DbError> eroare;
    bool ok = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        ok = lucru();
    } catch (const DbError& e) {
        eroare = e;
    }
    QApplication::restoreOverrideCursor();
    if (eroare) {
        showError(eroare->number(), eroare->description());
        return false;
    }
    return ok;
}

}  // namespace kestrova
