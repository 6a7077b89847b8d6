#pragma once
// The applications a grid list was laid out from, so that its print and its
// workbook can tell what another PC changed since: each application with
// the version (Cereri.Versiune) its row of the list's own query read, and
// its name for the clerk. Every change of an application's rows (its
// members, incomes, certificates, its family) draws it a new version, so
// the version stands for every value the list shows of it. Before the list
// prints or is exported, the applications deleted or changed since on
// another PC are named in a question; one whose mark this process drew (a
// save on this PC, MarcaDeAici) is not.
//
// What a list shows from tables the version does not stand for (the town
// hall's data of its heading, a street's postal office and code, a coded
// list's text, an application's latest decision) is added beside, each
// value with the query that reads it anew and the values it was laid out
// with; the question names those changed.
//
// What is read for that: nothing while no other connection has committed
// to the register since the list began (SQLite's data_version, read before
// the rows); otherwise the versions of the applications shown, no others,
// and the few rows of those other tables the list showed.
//
//   CereriAfisate afisate;
//   afisate.Incepe(db);                 // before the rows
//   afisate.AdaugaPrimarie(primarie, {"Localitate", "Judet"}); // the heading
//   for (... each row laid out ...) afisate.Adauga(id, versiune, "cererea nr. 12 (Pop Ana)");
//   ...
//   if (!afisate.Acceptate(db, "tiparirea", "nu s-a tiparit nimic")) return;

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

#include "platform/db/database.h"

namespace kestrova::rapoarte {

class CereriAfisate {
public:
    // Forgets the list; notes the register's count of other connections'
    // commits now, before the rows are read (a commit made while they are
    // read is then looked for at the print).
    void Incepe(Database& db);
    // An application laid out in the list, with the version (Cereri.Versiune,
    // a Null one 0) its row was read with, named as the question names it
    // (once: a list of its members adds it again to no effect).
    void Adauga(qint64 cerere, qint64 versiune, const QString& nume);
    // The same from the stored version as the query gave it (Null is 0).
    void Adauga(qint64 cerere, const QVariant& versiune, const QString& nume);
    // An application named only if a question names it: by `numire`, given
    // its position among the applications added (0 for the first Adauga),
    // so a long list formats no name while nothing changed.
    void Adauga(qint64 cerere, qint64 versiune);
    void Numeste(std::function<QString(qsizetype pozitie)> numire) { m_numire = std::move(numire); }
    // An application's name in the question: "cererea nr. 12 (Pop Ana)".
    static QString Nume(const QString& nrCerere, const QString& titular);

    // Values a list shows from one row of a table the applications'
    // versions do not stand for. `sql` (fixed text) reads them anew with
    // `parametri`: one row, its columns `campuri`' values in order (no row
    // reads as every value empty); `valori` are those the list was laid out
    // with, as read. The question names it by `nume` and `modificat`
    // ("strada Lalelelor", "a fost modificata") and its fields that changed
    // by `campuri` ("oficiul postal"; a single unnamed value: ""). The same
    // query with the same bound values added again keeps the first.
    struct Referinta {
        QString nume, modificat;
        QString sql;
        Params parametri;
        QStringList campuri;
        QVariantList valori;
    };
    void Adauga(Referinta r);
    // The town hall's data a heading showed: `coloane` of DatePrimarie's
    // first row (column names of that table), as `primarie` held them (no
    // row: every value empty).
    void AdaugaPrimarie(const std::optional<Row>& primarie, const QStringList& coloane);
    // An application's latest decision as the annexes show it (its number,
    // date, old and new amounts; Null for none), the application named as
    // the question names it.
    void AdaugaDispozitie(qint64 cerere, const QVariantList& valori, const QString& numeCerere);
    // The street's postal office and code the annexes show for a family's
    // street (the first street of that name, in any letter case).
    void AdaugaStrada(const QString& strada, const QVariant& ofPostal, const QVariant& codPostal);
    // The text of a certificate kind (DateGen list 30) the list showed for
    // the kind code `tip` ("necunoscut" for a code the list does not hold;
    // a certificate without a kind shows a fixed text and adds nothing).
    void AdaugaTipAdeverinta(const QVariant& tip, const QString& text);

    // No list laid out: no application and no other value to look at.
    bool empty() const { return m_cereri.empty() && m_referinte.empty(); }
    void Goleste();

    struct Schimbari {
        QStringList sterse, modificate; // the names, in the list's order
        QStringList referinte;          // the other values' lines, in the order added
        bool empty() const { return sterse.isEmpty() && modificate.isEmpty() && referinte.isEmpty(); }
    };
    // The applications of the list deleted or changed since it was laid
    // out, and its other values changed; nothing is read while no other
    // connection has committed since.
    Schimbari Cauta(Database& db) const;
    // What a print or export writes: the rows shown, or (a document read
    // anew from the register) the list as the register now holds it.
    enum class Randuri { Afisate, DinRegistru };
    // The question (its text alone): out of the list's applications, those
    // deleted and those changed on another PC, one a line; ends by asking
    // whether to go on with `actiune` ("tiparirea") of the rows shown (or of
    // the list as the register now holds it).
    QString Intrebare(const Schimbari& s, const QString& actiune, Randuri ce = Randuri::Afisate) const;
    // True when nothing changed or the clerk answers Yes; a register that
    // cannot be read is told, with `urmare` (what was not done), and false.
    bool Acceptate(Database& db, const QString& actiune, const QString& urmare, Randuri ce = Randuri::Afisate) const;

private:
    struct Cerere {
        qint64 id;
        qint64 versiune;
        QString nume; // null: given by m_numire
    };
    // Each application once, in the order first added.
    std::vector<const Cerere*> distincte() const;
    QString nume(const Cerere& c) const;
    qint64 m_versiuneDate = 0; // the register's data_version as Incepe read it
    std::vector<Cerere> m_cereri; // as added; one added without a name perhaps more than once
    QSet<qint64> m_numite;        // the applications added with their names
    std::function<QString(qsizetype)> m_numire;
    std::vector<Referinta> m_referinte;  // each query and bound values once
    QSet<QString> m_chei;                // each query with its bound values, as added
};

} // namespace kestrova::rapoarte
