#pragma once
// The three lists shipped as text files in the database folder and copied
// into list tables: the income kinds ("venituri.txt" into ListaVenituri),
// the goods check-list ("bife.txt" into ListaBife) and the documents handed
// in ("acte.txt" into ListaActe). The line number of an entry is its code.
//
// A reload reads and checks the whole file first and replaces the table in
// one transaction: a missing, short, cut or broken file leaves the table as
// it was and the clerk is told, the first bad line named, with the
// program's copy to put back. Every line is text
// (Windows-1250, or UTF-8 recognised by its bytes); a TAB or a control
// character in it is cleaned as a field cleans a paste; names are not blank;
// the goods code and value are numbers the editors take, the value not
// negative; no line is there twice, no goods code twice, and every line has
// its file's shape (the incomes and documents one name, no "$"). Romanian s
// and t with comma below are stored with the cedilla. Texts reach the
// database as bound values.

#include "core/globals.h"
#include "platform/currency/currency.h"
#include "platform/db/database.h"

#include <QString>
#include <optional>
#include <vector>

namespace kestrova {

enum class ListaFisier { Venituri, Bife, Acte };

// The fixed number of entries of each list: 78, 85 and 28.
int NrRanduriLista(ListaFisier lista);
// "venituri.txt", "bife.txt", "acte.txt"
QString NumeFisierLista(ListaFisier lista);
// "ListaVenituri", "ListaBife", "ListaActe"
QString NumeTabelaLista(ListaFisier lista);

// One data line of "bife.txt" as the reader takes it. The line is split at
// "$" into Tip, Cod, Denumire and Valoare; each field is made one line as a
// field makes a paste (TextPeUnRand: a TAB a blank, a control character
// nothing) and trimmed; the code and the value are read as the editors read
// a whole number and an amount (CitesteNumarTastat: "12,5" and "12.5" are
// 12.5, "1.500" is asked), and what is read is what is stored.
struct LinieBife {
    QString tip;       // group code, at most two characters
    qint64 cod = 0;    // a whole number, 0 to 32767
    QString denumire;
    Currency valoare;  // value of one unit in euro, not negative, at most four decimals
    QString motiv;     // why the line is not one of the file ("" when it is)
    bool ok() const { return motiv.isEmpty(); }
};
LinieBife DesparteLinieBife(const QString& linie);

// One entry of a list table.
struct RandLista {
    int cod = 0; // CodVenit, NrBifa or NrAct
    QString denumire;
    QString tip;     // ListaBife only
    int codBifa = 0; // ListaBife.Cod
    Currency valoare; // ListaBife.Valoare
};

// The list file in the folder, found without regard to the case of its
// name; empty when there is none.
QString CaleFisierLista(const QString& folder, ListaFisier lista);
// The file a reload reads: the folder's own, or, when the folder has none,
// the one shipped in the program folder (CaleAplicatie); empty when neither
// has it.
QString FisierListaDeIncarcat(const QString& folder, ListaFisier lista);
// The one reader of the list files, at start and in maintenance alike:
// reads the first entries of a list file, once the file is found whole: its
// lines there, each in its shape (the goods file's header a header, not a
// data line), and the file ended by its line end (a file cut inside its
// last line lacks it). Otherwise returns nothing and puts into *eroare the
// message naming the file and what is wrong, that `nefacut` follows
// ("tabela ListaBife a ramas neschimbata" when empty), and the program's
// own copy to put back when it is whole (MesajSablonDeteriorat).
std::optional<std::vector<RandLista>> CitesteFisierLista(ListaFisier lista, const QString& cale, QString* eroare,
                                                         const QString& nefacut = {});
// Replaces every row of the list table by the entries, in one transaction.
void ScrieLista(Database& db, ListaFisier lista, const std::vector<RandLista>& randuri);

// The start-up check of one list: when the table does not hold exactly its
// number of rows, the clerk is told and the table is reloaded from the file
// in the folder (CaleBD), or from the program's when the folder has none.
void IncarcaListaVenituri(Database& db = BD(), const QString& folder = setari().CaleBD);
void IncarcaListaBife(Database& db = BD(), const QString& folder = setari().CaleBD);
void IncarcaListaActe(Database& db = BD(), const QString& folder = setari().CaleBD);

// The maintenance window's reload of the goods list, whatever its row count,
// from the same file as the start-up check: CitesteListaBife, then
// ScrieListaBife.
void RefacereListaBife(Database& db = BD(), const QString& folder = setari().CaleBD);
// The reload's file read and checked whole; nothing, the clerk told why, when
// it is missing, empty or broken.
std::optional<std::vector<RandLista>> CitesteListaBife(const QString& folder);
// The reload's write of the rows read, and its end message.
void ScrieListaBife(Database& db, const std::vector<RandLista>& randuri);

} // namespace kestrova
