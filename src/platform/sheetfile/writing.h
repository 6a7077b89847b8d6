#pragma once
// Shared steps of the two writers.

#include "platform/sheetfile/sheetfile.h"

#include <functional>

namespace kestrova::sheetfile::detail {

// Runs `write` on a new temporary file in the target's folder and, when it
// succeeds, renames that file over the target. On failure or cancel the
// temporary file is removed and the target is left as it was; a failure on
// a full disk says so first ("Discul este plin."). The temporary files of
// writes that were killed are removed from the folder first.
Rezultat writeThroughTemporary(const QString& target, const std::function<Rezultat(const QString& temporary)>& write);

// Removes the temporary files that killed writes left in the folder; those
// of a write still running (in another program too) stay.
void removeLeftovers(const QString& folder);

// Reads a finished zip package back whole: every entry complete (its CRC
// checked) and every XML part ending with the end tag of its root. The
// error text is empty when the package is sound.
QString checkPackage(const QString& path);

// Sheet rows between two progress reports.
constexpr int kProgressRows = 256;

// Paper sizes in millimetres (A4 for codes other than A3 and A5), portrait.
struct PaperMm {
    double width, height;
};
PaperMm paperMm(int paperCode);
int paperCode(int code); // 8, 9 or 11
int printScale(int zoom); // 10..400

} // namespace kestrova::sheetfile::detail
