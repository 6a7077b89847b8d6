#pragma once
// RTF documents filled from templates. A template is read as bytes and cut
// at its LAST header marker "{\pntxta )}}": everything up to and including
// the marker is the header, the rest less its last three bytes (the closing
// "}" and the line break) is the body. Placeholders ("#NrC#") are replaced
// in one pass over the body with escaped values, so the document stays 7-bit
// RTF whatever the clerk typed.

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace kestrova::rtf {

inline constexpr char kMarcaj[] = "{\\pntxta )}}";

struct Sablon {
    QByteArray antet; // header, up to and including the last marker
    QByteArray corp;  // body
};

// The split of a template's text; nullopt when it has no marker or fewer
// than three bytes follow the last one.
std::optional<Sablon> imparte(const QByteArray& text);

// Why a template's text is not a whole document, in the clerk's words, or
// empty when it is: it starts "{\rtf"; every group it opens is closed and
// none is closed that was not open, the first group ending at the end of
// the text (line breaks after it only); it has the header marker with a
// body after it; and its body holds every placeholder of `campuri`.
QString DefectSablon(const QByteArray& text, const QList<QByteArray>& campuri = {});

// Reads, checks whole (DefectSablon) and splits a template file, telling
// the clerk why when it cannot be used, and then nothing is made: a missing
// file as missing, one that cannot be read or is damaged as such, each with
// the program's own copy `copie` to take it from (MesajSablonLipsa,
// MesajSablonDeteriorat). The body must hold every placeholder of
// `campuri`: what the program fills into this template, which its caller
// knows, whatever folder the template lies in (the program's copy may be
// that very file). A program's copy that is not whole with those
// placeholders either is not offered.
std::optional<Sablon> CitesteSablon(const QString& caleSablon, const QList<QByteArray>& campuri,
                                    const QString& copie = {});

// A value as RTF text: "\" "{" "}" escaped, line breaks as "\line ", tabs as
// "\tab ", other control characters dropped, non-ASCII as "\uN" plus its
// Windows-1250 byte (or "?") for readers that ignore Unicode. Romanian s and
// t with the cedilla are written with the comma below (the templates' one
// spelling); their Windows-1250 byte is the cedilla's.
QByteArray escape(const QString& valoare);

// Placeholder (with its "#" delimiters) -> plain value.
using Valori = QHash<QByteArray, QString>;

// Replaces the placeholders of `corp` in one pass: at each "#" the longest
// known placeholder (exact case) is replaced by its escaped value; unknown
// ones (Necunoscute's shape) stay whole as they are, no known one inside
// them filled ("##Nume##"); inserted values are never searched again.
QByteArray completeaza(const QByteArray& corp, const Valori& valori);

// The placeholder-shaped texts of `corp` that are none of `cunoscute`
// where they stand, which completeaza would leave as they are or fill only
// in part: a word of letters, digits, "_", "/" or "-" that starts with a
// letter, between as many "#" before as after it ("#Nuxe#", "##Nume##",
// "#NUME#" beside "#Nume#"). In the order they stand, each once.
QList<QByteArray> Necunoscute(const QByteArray& corp, const QList<QByteArray>& cunoscute);

// header & body & "}", or with several bodies header & body1 & "\page" & ... & "}".
QByteArray document(const QByteArray& antet, const QList<QByteArray>& corpuri);

// LibreOffice's lock file beside a document: ".~lock.<name>#".
QString fisierBlocare(const QString& cale);

// What decides whether a lock's writer is gone: this computer's name, when
// the system started, whether a LibreOffice process runs here.
struct MediuBlocare {
    QString gazda;
    QDateTime pornireSistem;
    bool sofficePornit = false;
};
MediuBlocare mediuCurent();

// A lock left by a LibreOffice that is gone: written before the system
// started, or written on this computer while no LibreOffice runs here.
// LibreOffice writes "name,user,host,time,profile;" into it.
bool blocareParasita(const QByteArray& continut, const QDateTime& scris, const MediuBlocare& mediu);

// True when a word processor holds the document open: its lock file is
// there and its writer is not gone. A lock whose writer is gone is removed.
// `blocare` gets the lock file's path.
bool documentDeschis(const QString& cale, QString* blocare = nullptr);

// Replaces the file with `text` atomically (a failure leaves the old file
// whole). On failure `eroare` gets the reason.
bool scrie(const QString& cale, const QByteArray& text, QString* eroare = nullptr);

} // namespace kestrova::rtf
