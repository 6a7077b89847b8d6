#pragma once
// The bare window the start-up stands beside: a Qt main window that opens
// the register on a QtSql connection of its own and shows the first 128
// applications (number, holder, CNP, address, amounts) in a table.

#include <QMainWindow>
#include <QString>
#include <memory>

class QWidget;

namespace kestrova::bench {

// The window made (not shown) over FOLDER/Kestrova105.mdb; null when the
// register cannot be read. `tabel` receives the table, whose paint ends a run.
std::unique_ptr<QMainWindow> FereastraSimpla(const QString& folder, QWidget** tabel = nullptr);

} // namespace kestrova::bench
