#pragma once
// The web application form: the page "StartCerereWeb.html" in the program
// folder draws the application, modification and inquiry forms from a data
// file, "drelvo_output.js", written just before the page is opened. The
// queries that fill it are in "Acte/sql_cerere.txt".

#include <QString>
#include <QStringList>

namespace kestrova::Functii {

// The text (leading and trailing spaces removed) as its UTF-8 bytes, two
// upper-case hex digits each, separated by one blank: "abc" gives
// "61 62 63", "ñ" "C3 B1". Every letter reaches the page as typed, also
// those no Windows code page holds (the page decodes UTF-8).
QString StrToHex(const QString& text);

// A text put between single or double quotation marks of a script: the
// result is ASCII and cannot end the string or the script.
QString TextScript(const QString& text);

// The statements of a query list: each piece followed by ";" (the text
// after the last ";" is never run); a list without ";" is one statement;
// an empty list holds none.
QStringList ImparteInterogari(const QString& interogari);

// Runs the query list read-only and returns its results as JSON text
// ([[{"Coloana":"hex",...},...],...]); with scrieFisier it also writes the
// data file in the program folder: the settings line (when the program's
// name holds "416" or "105" and its settings file is there), the context
// line (when not blank) and the data line. Every exact "${CerereID}" in a
// statement is bound to cerereId. After a failure, reported in a box
// titled "Formularul web nu s-a facut", the result is empty and the old file stays.
// numeProgram is the executable's name without extension (empty: this
// program's own).
QString Sql2Json(const QString& interogari, bool scrieFisier, const QString& linieContext, qint64 cerereId = 0,
                 const QString& numeProgram = {});

// Kinds of form the page knows.
inline const QString FormularCerere = QStringLiteral("cerere");
inline const QString FormularCerere1a = QStringLiteral("cerere_1a");
inline const QString FormularAncheta = QStringLiteral("ancheta");

// The context line of the data file: the form to show and the form server.
QString LinieContext(const QString& tip);

// Writes the data file for application `id` (0: a blank form) and opens the
// page in the desktop's browser.
void DeschideFormularWeb(qint64 id, const QString& tip, const QString& numeProgram = {});

// Names of the web form's files, relative to the program folder.
inline const QString FisierPaginaWeb = QStringLiteral("StartCerereWeb.html");
inline const QString FisierInterogariWeb = QStringLiteral("Acte/sql_cerere.txt");
inline const QString FisierDateWeb = QStringLiteral("drelvo_output.js");

} // namespace kestrova::Functii
