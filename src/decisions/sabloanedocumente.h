#pragma once
// The document templates of the database folder's "acte" and what each must
// hold: the placeholders the program fills into it, known here whatever
// folder the templates lie in, never read from another copy of them.

#include "platform/rtf/rtf.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace kestrova {

// The placeholders (with their "#" delimiters) the template `numeSablon`
// must hold, as its filler fills them: a decision's by its kind
// (SablonDispozitie), "fisa.rtf" and "declaratie.rtf". A placeholder filled
// with nothing ("#COD#") is no part of it. Empty for a name the program
// does not know.
QList<QByteArray> CampuriSablon(const QString& numeSablon);

// Every placeholder the filler of `numeSablon` may fill: CampuriSablon and
// those it fills when the template holds them (a decision's other kinds'
// texts, the word forms by sex, "#COD#", ...). Empty for a name the program
// does not know.
QList<QByteArray> CampuriCompletate(const QString& numeSablon);

// The template `numeSablon` of the database folder's "acte", read and
// checked whole (rtf::CitesteSablon) against CampuriSablon; the program's
// own copy in its folder's "acte" is the one named to put back. A template
// that holds a placeholder-shaped text its filler does not fill
// (rtf::Necunoscute against CampuriCompletate: "#Nuxe#", "##Nume##") is
// used only when the clerk, told which texts and in which file, answers
// "Da" ("Nu" the default); they are printed as the template has them.
// Nothing after the clerk has been told why or answered "Nu".
std::optional<rtf::Sablon> CitesteSablonDocument(const QString& numeSablon);

} // namespace kestrova
