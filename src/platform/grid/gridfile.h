#pragma once
// Grid files (".cel"): a whole sheet — cells, formats, merges, lines, sizes,
// defaults, style and page setup — as one UTF-8 JSON document. Grid templates
// shipped beside the program are written in it too.
//
// Version 1:
// {
//   "format": "kestrova-grid", "version": 1,
//   "rows": 30, "cols": 5,                       // counts, fixed row/column included
//   "defaultFont": {"name": "Arial", "size": 9, "bold": false, "italic": false, "underline": false},
//   "defaultRowHeight": 0,                       // pixels; 0 = normal height
//   "frozenCols": 1,
//   "style": {"displayRowNumbers": true, "displayColumnLetters": true, "showGridLines": true,
//             "appearance": 0, "backColorFixed": "#e0e0e0", "backColorFixedSel": "#c8c8c8",
//             "backColorBkg": "#808080", "backColorSel": "#cce0ff", "gridColor": "#c0c0c0",
//             "showFocusRect": false},
//   "page": {"paperSize": 9, "orientation": 1,
//            "margins": [1.4, 0.5, 0.5, 1.0],      // cm: left, right, top, bottom
//            "fitToWidth": true, "repeatRows": [4, 8]},  // rows printed atop every page
//   "columns": [{"c": 1, "width": 50, "alignment": 14}, ...],   // only columns with a setting
//   "rowHeights": [{"r": 2, "height": 54}, ...],                 // only rows with their own
//   "cells": [                                                   // only cells with something
//     {"r": 2, "c": 2, "text": "...", "tag": "...", "kind": "number" (or "formula"),
//      "font": {"name": "Arial", "size": 12, "bold": true, "italic": false, "underline": false},
//      "alignment": 10, "wrap": true, "backColor": "#ffffc8",
//      "lines": {"top": 2, "left": 1, "diagonalUp": 1, "diagonalDown": 1}}, ...],
//   "rightLines": [{"r": 3, "style": 2}, ...],   // lines right of the last column
//   "bottomLines": [{"c": 1, "style": 2}, ...],  // lines under the last row
//   "merges": [[r1, c1, r2, c2], ...]
// }
// Every member but "format", "version", "rows" and "cols" may be left out; in
// "font" only the items the cell has of its own are written. A reader refuses
// another "format" or a higher "version".

#include "platform/grid/sheet.h"

#include <QByteArray>

namespace kestrova::grid {

class GridFile {
public:
    static QByteArray write(const Sheet& sheet);
    // Fills `into` (replacing all of it) or returns false with `error`.
    static bool read(const QByteArray& bytes, Sheet& into, QString& error);
};

} // namespace kestrova::grid
