#include "core/asteptare.h"

#include <QApplication>
#include <optional>

#include "platform/db/asteptarebaza.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"

namespace kestrova {

namespace {

class AsteptareSubProgres : public AsteptareVazuta {
public:
    AsteptareSubProgres() : m_progres(ui().progress(TextAsteptareBaza(), 1)) {}
    bool tine() override { return m_progres->step(0) && !m_progres->cancelled(); }

private:
    std::unique_ptr<Progress> m_progres;
};

} // namespace

std::unique_ptr<AsteptareVazuta> FereastraAsteptareBaza()
{
    return std::make_unique<AsteptareSubProgres>();
}

QString TextAsteptareBaza()
{
    return QStringLiteral("Baza de date este folosita acum de alt calculator: se asteapta eliberarea ei...");
}

void AsteptareInVedere(Database& db)
{
    SeteazaAsteptare(db, FereastraAsteptareBaza);
}

bool CuAsteptare(const std::function<bool()>& lucru)
{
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
