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
    // Where the file came from is not known: its identity may be gone or
    // given anew (a tool, a restart after it was lost) as well as another
    // register's. The advice fits both: the clerk knows which it is.
    const QString nume = QDir::toNativeSeparators(fisier);
    const QString cum = faraIdentitate
        ? QStringLiteral("Baza de date %1 nu mai are semnul de recunoastere al registrului cu care a pornit programul")
        : QStringLiteral("Baza de date %1 are alt semn de recunoastere decat registrul cu care a pornit programul: "
                         "este alt registru, sau acelasi registru caruia i s-a dat alt semn");
    return cum.arg(nume)
        + QStringLiteral(". Programul nu scrie nimic in ea: nu s-a salvat nimic. Daca este registrul cu care lucrati, "
                         "porniti din nou programul: la pornire fisierul este verificat si, daca este bun, se lucreaza "
                         "in el. Numai daca nu este registrul cu care lucrati, puneti-l la loc pe acela.");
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
