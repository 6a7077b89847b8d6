/*
 * Writes a report sheet to a spreadsheet file and opens that file in an office program. Both
 * exports first settle the program and the folder through destinatie, then work out the path and
 * pass the sheet on to scrieSiDeschide, which fits, writes, frees and opens in that order. The
 * chosen Program travels with the path, so the format written and the program that opens it always
 * belong together.
 */
#include "core/exportfoaie.h"

#include "core/functii.h"
#include "core/globals.h"
#include "platform/grid/pagefit.h"
#include "platform/sheetfile/sheetfile.h"
#include "platform/ui/redamemoria.h"
#include "platform/ui/ui.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <optional>

namespace kestrova::Functii {

namespace {

// Only the opener that matches `format` is filled: `aplicatie` for Xlsx, `calc` for Ods. The other
// one keeps its default and must not be used.
struct Program {
    sheetfile::Format format = sheetfile::Format::Xlsx;
    AplicatieFoaie aplicatie; // .xlsx
    QString calc;             // .ods: the office suite's program
};

// The format of the settings (AppWord 2: .ods) unless one is asked for.
std::optional<Program> alegeProgram(std::optional<sheetfile::Format> format)
{
    Program p;
    // A format asked for wins over the settings: with Xlsx asked for and AppWord 2 the test is
    // false and the .xlsx way is taken.
    if (format ? *format == sheetfile::Format::Ods : setari().AppWord == 2) {
        p.format = sheetfile::Format::Ods;
        // The first name found is kept as a full path, so "localc" is tried only when neither of
        // the other two is installed.
        for (const char* nume : {"soffice", "libreoffice", "localc"}) {
            p.calc = QStandardPaths::findExecutable(QString::fromLatin1(nume));
            if (!p.calc.isEmpty())
                return p;
        }
        ui().message(QStringLiteral("Nu aveti instalat Open/Libre Office! "), MsgIcon::Information, QString());
        return std::nullopt;
    }
    if (!AplicatieExcel(p.aplicatie))
        return std::nullopt;
    return p;
}

struct Destinatie {
    Program program;
    QString folder;
};

// The program first (a missing one writes nothing), then the documents folder.
std::optional<Destinatie> destinatie(std::optional<sheetfile::Format> format = std::nullopt)
{
    std::optional<Program> program = alegeProgram(format);
    if (!program)
        return std::nullopt;
    const QString folder = sheetfile::FolderDocumente();
    if (folder.isEmpty()) {
        ui().message(QStringLiteral("Folderul documentelor nu poate fi folosit."), MsgIcon::Critical);
        return std::nullopt;
    }
    return Destinatie{*program, folder};
}

// `scris` receives the path once the file is written.
bool scrieSiDeschide(grid::Sheet&& foaie, const QString& cale, const Program& program, QString* scris = nullptr)
{
    // Declared outside the block because the outcome is needed after the sheet and the progress
    // window are gone.
    sheetfile::Rezultat rezultat;
    {
        // One page wide at a legible size: the office program scales the
        // workbook no further than the sheet's columns allow, and breaks
        // inside themselves the words of the columns that must give room.
        grid::fitColumnsToPage(foaie, true, true);
        // `foaie` is only a reference to the caller's sheet, so the cells are moved into a local
        // that dies at the closing brace, before RedaMemoria runs. The fitting has to come first,
        // as this copy is const.
        const grid::Sheet deScris(std::move(foaie));
        // The total is kept at 1 or more: 40 rows give 39, while a sheet of one row would give 0.
        auto progres = ui().progress(QStringLiteral("Se scrie fisierul %1 ...").arg(QFileInfo(cale).fileName()),
                                     std::max(deScris.Rows() - 1, 1));
        rezultat = sheetfile::Scrie(deScris, cale, program.format, progres.get());
    }
    RedaMemoria();
    // Tested before `ok`, so that a cancel is not reported as a failed write.
    if (rezultat.anulat)
        return false;
    const QString afisat = QDir::toNativeSeparators(cale);
    if (!rezultat.ok) {
        ui().message(QStringLiteral("Fisierul %1 nu a putut fi scris:\n%2").arg(afisat, rezultat.eroare),
                     MsgIcon::Critical);
        return false;
    }
    // Set before the opening, so the caller learns the path even when the file does not open and
    // the result is false.
    if (scris)
        *scris = cale;
    const bool deschis = program.format == sheetfile::Format::Ods ? ui().startProgram(program.calc, {cale})
                                                                  : DeschideFoaie(program.aplicatie, cale);
    if (!deschis)
        ui().message(QStringLiteral("Fisierul %1 a fost scris, dar nu a putut fi deschis.").arg(afisat),
                     MsgIcon::Warning);
    return deschis;
}

} // namespace

bool ExportaFoaie(grid::Sheet&& foaie, const QString& tipRaport, QString* cale)
{
    const std::optional<Destinatie> d = destinatie();
    if (!d)
        return false;
    return scrieSiDeschide(std::move(foaie), sheetfile::FisierNou(d->folder, tipRaport, d->program.format), d->program,
                           cale);
}

bool ExportaFoaieFixa(grid::Sheet&& foaie, const QString& nume, const QString& mesajDeschis,
                      std::optional<sheetfile::Format> format)
{
    const std::optional<Destinatie> d = destinatie(format);
    if (!d)
        return false;
    const QString cale = QDir(d->folder).filePath(sheetfile::NumeFisierPermis(nume) + sheetfile::Extensie(d->program.format));
    // Tested before the sheet is moved from, so on this return the caller still holds it whole.
    if (sheetfile::EsteDeschis(cale)) {
        ui().message(mesajDeschis, MsgIcon::Warning);
        return false;
    }
    return scrieSiDeschide(std::move(foaie), cale, d->program);
}

} // namespace kestrova::Functii
