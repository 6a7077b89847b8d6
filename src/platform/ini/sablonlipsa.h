#pragma once
// What the clerk is told of a template file the program reads (a report
// template, a document template, a grid template) that cannot be used: its
// path, what was not made, and where to take it from: the program's own
// copy of it, which the program's folder ships.

#include <QString>

namespace kestrova {

// "Fisierul <cale> nu exista, asa ca <nefacut>. Copiati fisierul <copie> al
// programului in folderul <folder> sau chemati persoana care se ocupa de
// calculatoare." When the program's copy is not there either, or is that
// very file: "... Reinstalati programul sau chemati ...".
QString MesajSablonLipsa(const QString& cale, const QString& nefacut, const QString& copie);

// The same for a template that is there but damaged: "Fisierul <cale>
// <defect>, asa ca <nefacut>. Copiati fisierul <copie> ..." (`defect` says
// what is wrong: "este deteriorat (...)"). An empty `copie` (the program's
// copy is damaged too) asks to reinstall, as for a missing one.
QString MesajSablonDeteriorat(const QString& cale, const QString& defect, const QString& nefacut, const QString& copie);

} // namespace kestrova
