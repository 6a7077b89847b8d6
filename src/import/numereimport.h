#pragma once
// The dossier and application numbers of the families an import brings from
// another register (the register import and the foreign register's): no
// number above 0 is held twice afterwards. A family one of whose numbers
// (above 0) this register holds already, as a dossier's or an application's
// number, or an earlier family of the import keeps, gets the next free
// number instead, above every number held and kept, for its dossier and its
// application alike; a number 0 (none) stays 0. The numbers held are read
// when the object is made: inside the writing transaction for the numbers
// written.

#include "import/listaranduri.h"
#include "platform/db/database.h"
#include "platform/ui/numarat.h" // Numarat, used by the import messages

#include <QSet>
#include <QString>
#include <functional>
#include <vector>

namespace kestrova {

// A family that got a new number: the numbers it had and the one it has now.
struct NumarSchimbat {
    QString familie; // in words: the holder's name (the numbers follow in the message)
    qint64 dosar = 0;
    qint64 cerere = 0;
    qint64 nou = 0;
};

// The line of a message that tells it: "familia Pop Ion: 12 -> 506", both
// numbers when the dossier's and the application's differed.
QString TextNumarSchimbat(const NumarSchimbat& n);

class NumereImport {
public:
    explicit NumereImport(const Database& registru);

    // Notes the numbers of the next family, in the order the families are written.
    void Adauga(qint64 dosar, qint64 cerere);
    // How many of the families noted get a new number.
    int DeSchimbat() const { return m_deSchimbat; }
    // Once every family is noted: the new number of each, in the order they
    // were noted, 0 for a family that keeps its numbers; the families that
    // get one are told in `schimbate` (TextNumarSchimbat), named by
    // `familie(index)`.
    std::vector<qint64> Imparte(const std::function<QString(std::size_t)>& familie, ListaRanduri& schimbate);

private:
    struct Familie {
        qint64 dosar, cerere;
        bool schimbat;
    };
    QSet<qint64> m_folosite;
    qint64 m_celMaiMare = 0;
    int m_deSchimbat = 0;
    std::vector<Familie> m_familii;
};

// The sentence of an import's question about them: `n` families, whose
// numbers are taken here or by another family of `sursa` ("fisier").
QString FrazaNumereSchimbate(int n, const QString& sursa);

// The sentence of an import's question about the `n` families that `sursa`
// ("fisier") gives no dossier or application number: they get 0.
QString FrazaFaraNumar(int n, const QString& sursa);

// A value of the other register as a message shows it: a control character
// as "?", a text longer than 40 characters cut there with "...".
QString TextInMesaj(const QString& text);

// A file's whole path as a message shows it, with the system's separators.
QString CaleInMesaj(const QString& fisier);

} // namespace kestrova
