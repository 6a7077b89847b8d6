#pragma once
// What the clerk is told of a template file the program reads from the
// database folder (a report template, a document template) that is not
// there: its path, what was not made, and where to take it from: the
// program's own copy of it, which the program's folder ships.

#include <QString>

namespace kestrova {

// "Fisierul <cale> nu exista, asa ca <nefacut>. Copiati fisierul <copie> al
// programului in folderul <folder> sau chemati persoana care se ocupa de
// calculatoare." When the program's copy is not there either, or is that
// very file: "... Reinstalati programul sau chemati ...".
QString MesajSablonLipsa(const QString& cale, const QString& nefacut, const QString& copie);

} // namespace kestrova
