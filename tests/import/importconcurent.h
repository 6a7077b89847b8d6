#pragma once
// Two PCs importing into one register at the same moment, played by two
// processes of the test program itself (support/douapc.h). Each is started
// on a test of its own (the test `Copil` of the suite) that does nothing in
// an ordinary run.

#include "core/globals.h"
#include "platform/db/database.h"
#include "import/importbd.h"
#include "import/importstrain.h"
#include "support/douapc.h"
#include "support/testsupport.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace kestrova::test {

struct ImportCopil {
    QString stare; // "Importat", "Refuzat", "Renuntat"
    QString motiv;
};

// The body of the child's test: imports the file DouaImporturiDeodata was
// given (empty: the foreign register's tables of the register) into the
// register and hands back the result.
inline void RuleazaCopilImport()
{
    const QString bd = CopilDouaPC::Registru();
    if (bd.isEmpty())
        return;
    const QString sursa = CopilDouaPC::Ce();
    ScopedUi sui;
    ResetGlobals();
    CaleAplicatie = setariInMemorie().CaleBD = QFileInfo(bd).absolutePath();
    ScopedBD deschisa(bd);
    CopilDouaPC::Gata();
    RezultatImport r;
    try {
        r = sursa.isEmpty() ? ImportaRegistruStrain(BD()) : ImportaBaza(BD(), sursa);
    } catch (const DbError& e) {
        r.motiv = QStringLiteral("DbError: ") + e.description();
    }
    const char* stari[] = {"Importat", "Refuzat", "Renuntat"};
    CopilDouaPC::Rezultat(QString::fromLatin1(stari[static_cast<int>(r.stare)]) + u'\n' + r.motiv);
}

// Two children started on the test `testCopil` ("Suite.Copil") import
// `sursa` into the register `bd` at once; their results.
inline QList<ImportCopil> DouaImporturiDeodata(const QString& testCopil, const QString& bd, const QString& sursa,
                                               const TempFolder& lucru)
{
    QList<ImportCopil> out;
    for (const QString& text : DouaPCDeodata(testCopil, bd, sursa, lucru))
        if (!text.isEmpty())
            out << ImportCopil{text.section(u'\n', 0, 0), text.section(u'\n', 1)};
    return out;
}

} // namespace kestrova::test
