#pragma once
// The words of an import to the clerk: the question before anything is
// written and the message that closes it, with the lists of what changed
// number, what came without one and what was left out, every line of each
// (a long message shows its start, and the whole under "Detalii...").

#include "import/importbd.h"

#include <QString>
#include <QStringList>

namespace kestrova {

// The question before the clerk's import of `fisier` writes anything, when
// numbers would change, decisions share a number, families come without a
// number or are left out (how many, and why): `r` as counted.
QString IntrebareImport(const QString& fisier, const RezultatImport& r);

// The rows an import leaves out, for the end of its question or message:
// "Randuri neimportate: N" and the first of them.
QString ListaOmise(const QStringList& omise);

// The families that come without a dossier or application number, for the
// end of a question or message: "Familii fara numar ...: N" and each of them.
QString ListaFaraNumar(const QStringList& familii);

// The persons an earlier run of a foreign register brought that it names
// otherwise now, for the end of a question or message: they keep the
// register's name.
QString ListaNumePastrate(const QStringList& persoane);

// The persons of a second foreign register that join none of its
// families, for the end of a question or message.
QString ListaPersoaneFaraCerere(const QStringList& persoane);

// The families of a file already in the register whose application there
// lacks a member the file gives them, each with those members, for the end
// of a question or message: the application is left as it is.
QString ListaMembriLipsa(const QStringList& familii);

// Why the file `fisier` cannot be imported, a database failure `e` being
// the reason: what happened, that nothing was imported and the register is
// as it was, and what the clerk can do.
QString MesajNeimportabil(const QString& fisier, const DbError& e);

// The message of an import a database failure `e` stopped while it wrote:
// nothing of it stays, the register is as it was.
QString MesajImportOprit(const DbError& e);

// The message that closes a completed import.
QString MesajImport(const RezultatImport& r);

} // namespace kestrova
