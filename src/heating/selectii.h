#pragma once
// The rows of the heating-aid statements: one selection for wood, one for
// individual gas consumers and one for the consumers behind one collective
// gas subscriber, each over the current session and the active month, by
// statement kind, in the order chosen in the window's two order lists.
//
// Every value is bound; the order comes from a fixed list of columns; the
// subscriber code is compared by equality, so "'", "%" and "*" match only
// themselves. "Not archived" is CentralizatorID 0 or Null in every kind, and
// a kind a selection does not know selects nothing.

#include "platform/db/database.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace kestrova::incalzire {

// Statement kinds.
namespace Stat {
constexpr std::uint8_t Centralizator = 1;       // current centralizing statement
constexpr std::uint8_t Plata = 11;              // current payment statement (rows of kind 1)
constexpr std::uint8_t Pozitive = 3;            // wood: amount grew; gas: new applications
constexpr std::uint8_t Negative = 4;            // wood: amount fell; gas: modifications
constexpr std::uint8_t CentralizatorArhivat = 5; // one archived centralizer
constexpr std::uint8_t PlataArhivata = 12;      // the same rows as kind 5
constexpr std::uint8_t Incetari = 6;            // gas: cessations (amount 0)
constexpr std::uint8_t Toti = 7;                // gas: every consumer, individual and collective
} // namespace Stat

// The items of both order lists, item 0 meaning the order of entry.
QStringList Ordonari();

struct ParametriSelectie {
    qint64 sesiune = 0;   // the current session's SesiuneID
    int luna = 1;         // the active month, 1 to 12
    qint64 arhiva = 0;    // kinds 5 and 12: the archived centralizer's id
    int ordine1 = -1;     // the item chosen in the first order list, -1 none
    int ordine2 = -1;     // the same for the second list
    bool extrage = false; // gas: chkExtrage ticked (modifications without a change too)
    // The rows a statement was laid out from: given, the statement is made
    // of them and nothing is selected again, so that its print and its
    // workbook hold the rows its grid shows.
    std::shared_ptr<const Rows> randuri;
};

// A selection's SQL text and its bound values.
struct Interogare {
    QString sql;
    Params params;
};

Interogare InterogareStatLemne(std::uint8_t tip, const ParametriSelectie& p);
Interogare InterogareStatGaz(std::uint8_t tip, const ParametriSelectie& p);
Interogare InterogareStatGazColectiv(std::uint8_t tip, const QString& cod, const ParametriSelectie& p);

// The rows of a statement (those of p.randuri when given). Wood rows: CerereID, NrCerere, NrDispozitie,
// DataDispozitie, Localitate, Strada, Nr, Sc, Ap, Sector, Cuantum, NrLuni,
// Nume, Prenume, CNP, Serie, NrAct, Diferenta, and the second period
// (Cuantum2, NrLuni2 of the application's first CereriVelna row, Null
// without one); gas rows: CerereID, CodAbonat, NumeAbonat, then the wood
// fields from NrCerere to Diferenta. A statement selected anew refuses a
// row of its kind whose amount or difference SQL cannot read (the DbError
// of RefuzaSumaNecitibila): its filter takes such a row in, so the one read
// tells it.
Rows SqlStatLemne(const Database& db, std::uint8_t tip, const ParametriSelectie& p);
Rows SqlStatGaz(const Database& db, std::uint8_t tip, const ParametriSelectie& p);
Rows SqlStatGazColectiv(const Database& db, std::uint8_t tip, const QString& cod, const ParametriSelectie& p);

// Refuses, as a DbError naming the application and the value, the heating
// application `cerere` whose amount (Cuantum) a read found stored as a text
// SQL cannot read as a number (an unreadable "abc", or "95,5"): the
// statements select, count and add by it, so such a row is told, never
// counted, summed or left out unseen. The read that finds it (a statement's
// rows, the statistical report's row over the applications it counts) is
// the only scan.
[[noreturn]] void RefuzaSumaNecitibila(const Database& db, qint64 cerere);

// The rows of a statement as laid out that another writer changed since:
// read again by their applications, those no longer there (deleted, or
// their applicant gone) and those whose values differ, each named as
// "cererea nr. 12 (Nume Prenume)", in the statement's order.
struct RanduriSchimbate {
    QStringList sterse, modificate;
    bool empty() const { return sterse.isEmpty() && modificate.isEmpty(); }
};
RanduriSchimbate RanduriSchimbateDupa(const Database& db, const Rows& randuri);

// The subscriber codes of the collective consumers, in the order of their
// first appearance.
QStringList CoduriAbonatColectiv(const Database& db);

} // namespace kestrova::incalzire
