#pragma once
// The words of an import to the clerk: the question before anything is
// written and the message that closes it, with the lists of what changed
// number, what came without one and what was left out: the first lines of
// each, and how many more; a list longer than that is written whole, with
// every other list of the message, to a text file the message names.

#include "import/importbd.h"
#include "platform/ini/scriereintreaga.h"

#include <QString>
#include <QStringList>

namespace kestrova {

struct MarimeStraina;

// A list of a message, with its title.
struct ListaTitlu {
    QString titlu;
    const ListaRanduri* randuri;
};

// The lists of the question before a register import, of its end message,
// and of the question before a foreign register's import, in the order the
// text shows them.
QList<ListaTitlu> ListeIntrebare(const RezultatImport& r);
QList<ListaTitlu> ListeImport(const RezultatImport& r);
QList<ListaTitlu> ListeStrain(const MarimeStraina& m);

// One of them longer than a message shows.
bool ListeLungi(const QList<ListaTitlu>& liste);

// Every line of the lists, under `antet` and their titles, as the text
// file `tinta` (UTF-8), written whole or not at all, readable by its user
// alone.
RezultatScriere ScrieListe(const QString& tinta, const QString& antet, const QList<ListaTitlu>& liste);

// The question before the clerk's import of `fisier` writes anything, when
// numbers would change, decisions share a number, families come without a
// number or are left out (how many, and why): `r` as counted.
// A list longer than a message shows is named by its title and count alone
// when `listeInFisier` (the file of the lists holds it, ScrieListe), by its
// first lines otherwise; so in the other messages below.
QString IntrebareImport(const QString& fisier, const RezultatImport& r, bool listeInFisier = false);

// The rows an import leaves out, for the end of its question or message:
// "Randuri neimportate: N" and the first of them.
QString ListaOmise(const ListaRanduri& omise);

// The families that come without a dossier or application number, for the
// end of a question or message: "Familii fara numar ...: N" and each of them.
QString ListaFaraNumar(const ListaRanduri& familii);

// The persons an earlier run of a foreign register brought that it names
// otherwise now, for the end of a question or message: they keep the
// register's name.
QString ListaNumePastrate(const ListaRanduri& persoane);

// The persons of a second foreign register that join none of its
// families, for the end of a question or message.
QString ListaPersoaneFaraCerere(const ListaRanduri& persoane);

// The families of a file already in the register whose application there
// lacks a member the file gives them, each with those members, for the end
// of a question or message: the application is left as it is.
QString ListaMembriLipsa(const ListaRanduri& familii);

// Why the file `fisier` cannot be imported, a database failure `e` being
// the reason: what happened, that nothing was imported and the register is
// as it was, and what the clerk can do.
QString MesajNeimportabil(const QString& fisier, const DbError& e);

// The message of an import a database failure `e` stopped while it wrote:
// nothing of it stays, the register is as it was.
QString MesajImportOprit(const DbError& e);

// The message that closes a completed import.
QString MesajImport(const RezultatImport& r, bool listeInFisier = false);

} // namespace kestrova
