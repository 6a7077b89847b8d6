#pragma once
// SQL functions the foreign register's check of its families uses, so that
// an income is taken inside SQLite as the incomes window takes it, without
// its row crossing into C++:
//   import_suma(x)  an amount stored as a number (INTEGER or REAL) that the
//                   incomes window keeps as it is (not negative, at most
//                   CifreSuma digits before the comma), in ten-thousandths
//                   of a leu as Currency reads it; NULL for any other value
//                   (a text, NULL, a negative or too large amount), which
//                   the C++ check then reads and names;
//   import_lei(n)   ten-thousandths of a leu stored as the program stores
//                   an amount (Param(Currency)): whole lei as an INTEGER,
//                   an amount with decimals as a REAL;
//   import_nr_dosar(x, maxim)
//                   the number of a dossier document that is plainly one,
//                   as the number reader reads it: a whole number stored as
//                   one from 1 to maxim, or a text of 1 to 9 digits without
//                   a 0 before them, not above maxim; NULL for any other
//                   value, which the C++ check then reads.

namespace kestrova {

class Database;

// Registers the functions on db's connection (and on every one opened after).
void FunctiiSqlFamilii(Database& db);

} // namespace kestrova
