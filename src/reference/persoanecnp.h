#pragma once
// One person per CNP, as the person editor keeps them, for the imports that
// bring persons from another register: a person whose CNP this register
// holds is this register's person when the names agree as the search of
// persons compares them (surname and first name, blanks around them, case
// and the marks of ă â î ș ş ț ţ aside: CheieCautare) and cannot come under another
// name; between the persons of one import the first with a CNP stands for
// the others of the same name, and another name under it is refused.

#include "platform/db/database.h"

#include <QHash>
#include <QString>
#include <functional>
#include <optional>

namespace kestrova {

// This register's persons are found through its index of CNPs, one
// look-up per person of the import, so the memory taken does not grow with
// the register; only the few CNPs stored with blanks around them (which the
// index does not find trimmed) are read first and held. Of the import's
// persons only the CNPs the caller says may repeat are held.
class PersoaneDupaCnp {
public:
    // `citit`, when given, is called now and then while the register is
    // read (a long read tells its progress window).
    explicit PersoaneDupaCnp(const Database& db, const std::function<void()>& citit = {});

    struct Potrivire {
        enum class Fel {
            Noua,        // a new person: no CNP, or the first of the import with its CNP
            DinRegistru, // this register's person `cheie`
            CaPrima,     // the same person as `cheie`, its key in the other register, met earlier
            Refuzata,    // the CNP is another name's: `motiv`
        };
        Fel fel = Fel::Noua;
        qint64 cheie = 0;
        QString motiv;
    };

    // The person `cheie` of the other register, with its CNP and names;
    // `sursa` names the other register in the reason ("fisier": "... este si
    // al persoanei 7 din fisier"). Call it in the order the persons come: the
    // first of a CNP is remembered; `retine` false: the caller knows no
    // later person has its CNP, so it is not (an import of a large file).
    //
    // A caller that reads the persons by one statement finds the register's
    // person in it (CautareSql, through the register's index), and hands
    // it over as `gasita`, with the CNP it was looked up by: it is used when
    // that is the CNP matched (no look-up of its own), looked up otherwise.
    struct Gasita {
        QString cnp;                 // the CNP the statement looked up
        std::optional<qint64> cheie; // the register's first person of it, when there is one
        QString nume, prenume;
    };
    Potrivire Potriveste(qint64 cheie, const QString& cnp, const QString& nume, const QString& prenume,
                         const QString& sursa, bool retine = true, const std::optional<Gasita>& gasita = std::nullopt);

    // The register's first person (MembruID) of the CNP given by the SQL
    // expression `cnp`, found through the register's index of CNPs: for a
    // statement of the caller's, its Nume and Prenume joined by that key.
    static QString CautareSql(const QString& cnp);

    // The register's CNPs stored with blanks around them, trimmed: those the
    // index does not find, which Potriveste finds all the same.
    QList<QString> CnpuriCuBlancuri() const { return m_registru.keys(); }

private:
    struct Persoana {
        qint64 cheie;
        QString nume, prenume;
    };
    // This register's first person of the CNP (the lowest MembruID).
    std::optional<Persoana> dinRegistru(const QString& cnp) const;

    const Database& m_db;
    QHash<QString, Persoana> m_registru; // the CNPs stored with blanks around them
    QHash<QString, Persoana> m_import;
};

} // namespace kestrova
