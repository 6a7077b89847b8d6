#pragma once
// A stored code that a window's list does not hold (a list changed since, or
// a code written by another program) survives the window: opened on it, the
// list shows it by its number, and OK pressed without a change stores it
// back. Every subsystem gives the rows of its windows; one check runs them.

#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/ui/listacodata.h"
#include "scriptedui/scriptedui.h"

#include <QDialog>
#include <QPushButton>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace kestrova::test {

struct CodPastrat {
    QString fereastra;
    QString camp; // table.column, or [section] key of the settings
    qint64 cod;   // a code the list does not hold
    // Stores the code where the window reads it and opens the window on it.
    std::function<std::unique_ptr<QDialog>(qint64 cod)> deschide;
    // The window's list of that field.
    std::function<ListaCodata*(QDialog&)> lista;
    // The code stored after OK.
    std::function<qint64()> stocat;
};

// The list of a window found by its object name.
inline std::function<ListaCodata*(QDialog&)> ListaNumita(const char* nume)
{
    return [nume](QDialog& d) { return d.findChild<ListaCodata*>(QString::fromLatin1(nume)); };
}

// A code stored in row 1 of a table (key column `cheie`) before the window
// opens, and read back from there.
template <class Deschide>
std::function<std::unique_ptr<QDialog>(qint64)> CodInRandul1(QString tabela, QString coloana, QString cheie,
                                                             Deschide deschide)
{
    return [=](qint64 cod) {
        BD().exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = 1").arg(tabela, coloana, cheie), {cod});
        return std::unique_ptr<QDialog>(deschide());
    };
}
inline std::function<qint64()> CodDinRandul1(QString tabela, QString coloana, QString cheie)
{
    return [=] {
        return BD().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 1").arg(coloana, tabela, cheie)).toLongLong();
    };
}

inline void VerificaCoduriPastrate(const std::vector<CodPastrat>& randuri, ScriptedUi& ecran)
{
    for (const CodPastrat& r : randuri) {
        SCOPED_TRACE((r.fereastra + u' ' + r.camp).toStdString());
        ecran.clear();
        {
            const std::unique_ptr<QDialog> d = r.deschide(r.cod);
            d->show();
            ListaCodata* lista = r.lista(*d);
            ASSERT_NE(lista, nullptr);
            EXPECT_EQ(lista->currentText(), QString::number(r.cod));
            EXPECT_EQ(lista->cod(), r.cod);
            d->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            EXPECT_EQ(d->result(), QDialog::Accepted) << ecran.messages().join(" | ").toStdString();
        }
        EXPECT_EQ(r.stocat(), r.cod);
    }
}

} // namespace kestrova::test
