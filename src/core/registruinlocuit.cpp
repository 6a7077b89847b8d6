#include "core/registruinlocuit.h"

#include "core/bd/createbd.h"
#include "platform/db/database.h"
#include "platform/db/eroarebd.h"
#include "platform/ui/ui.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

namespace kestrova {

QString TextAltRegistru(const QString& fisier, bool faraIdentitate)
{
    const QString nume = QDir::toNativeSeparators(fisier);
    if (faraIdentitate)
        return QStringLiteral("In locul bazei de date %1 a fost pus un fisier facut de o versiune mai veche a "
                              "programului, care nu spune ce registru este, asa ca programul nu scrie nimic in el: nu "
                              "s-a salvat nimic. Daca este registrul cu care vreti sa lucrati, porniti din nou "
                              "programul: la pornire fisierul este verificat si, daca este bun, se lucreaza in el.")
            .arg(nume);
    return QStringLiteral("Baza de date %1 a fost inlocuita cu alt registru (nu o copie a celui cu care a pornit "
                          "programul), asa ca programul nu scrie nimic in el: nu s-a salvat nimic. Puneti la loc baza "
                          "de date cu care a pornit programul si se lucreaza din nou in ea; daca registrul nou este cel "
                          "bun, porniti din nou programul.")
        .arg(nume);
}

void UrmaresteInlocuirea(Database& db, const IdentitateFisier& identitate)
{
    VerificareFisier v;
    // A file that fails the start's checks of its tables is not a register
    // the program can work in. A damaged one is refused by the data layer's
    // own words (it is written no more, and read on).
    v.fisierNou = [](Database& d) {
        try {
            VerificaTabeleProgram(d);
        } catch (const DbError& e) {
            // The cause alone: the advice is this message's own.
            QString cauza = CauzaEroare(e);
            if (!cauza.endsWith(u'.'))
                cauza += u'.';
            throw DbError(DbError::Kind::Replaced,
                          QStringLiteral("Baza de date %1 a fost inlocuita cu un fisier care nu poate fi folosit: %2 "
                                         "Programul nu scrie nimic in el. Puneti la loc baza de date cu care a pornit "
                                         "programul si se lucreaza din nou in ea.")
                              .arg(QDir::toNativeSeparators(d.file()), cauza),
                          e.number());
        }
    };
    v.identitate = identitate;
    v.textAlt = TextAltRegistru;
    v.anunt = [](const QString& text) {
        // Said once the statement that met it is over, not in its middle.
        QTimer::singleShot(0, qApp, [text] { ui().message(text, MsgIcon::Warning); });
    };
    SeteazaVerificareFisier(db, std::move(v));
}

} // namespace kestrova
