#pragma once
// The applications a grid list was laid out from, so that its print and its
// workbook can tell what another PC changed since: each application with
// the version (Cereri.Versiune) it had just before the list's rows were
// read, and its name for the clerk. Before the list prints or is exported,
// the applications deleted or changed since are named in a question.
//
//   CereriAfisate afisate;
//   afisate.Incepe(db);                 // the versions, before the rows
//   for (... each row laid out ...) afisate.Adauga(id, "cererea nr. 12 (Pop Ana)");
//   ...
//   if (!afisate.Acceptate(db, "tiparirea", "nu s-a tiparit nimic")) return;

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

namespace kestrova {
class Database;
}

namespace kestrova::rapoarte {

class CereriAfisate {
public:
    // Forgets the list; reads the version of every application now (a
    // change made while the rows are read is then taken for one made after).
    void Incepe(Database& db);
    // An application laid out in the list, named as the question names it
    // (once: a list of its members names it again to no effect).
    void Adauga(qint64 cerere, const QString& nume);
    // An application's name in the question: "cererea nr. 12 (Pop Ana)".
    static QString Nume(const QString& nrCerere, const QString& titular);
    // No list laid out (or one of no applications).
    bool empty() const { return m_cereri.empty(); }
    void Goleste();

    struct Schimbari {
        QStringList sterse, modificate; // the names, in the list's order
        bool empty() const { return sterse.isEmpty() && modificate.isEmpty(); }
    };
    // The applications of the list deleted or changed since it was laid out.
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
        QString nume;
    };
    QHash<qint64, qint64> m_versiuni; // every application's, as read by Incepe
    QSet<qint64> m_adaugate;
    std::vector<Cerere> m_cereri;
};

} // namespace kestrova::rapoarte
