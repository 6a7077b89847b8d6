#pragma once
// The social inquiry editor's record without its window: the reading of a
// stored inquiry, the checks before a save and the save itself.

#include "decisions/calculexpirare.h"
#include "core/listedategen.h"
#include "household/versiunecerere.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace kestrova {

class Database;

// An inquiry as the editor holds it: the texts as typed, the codes chosen
// (0: none), and the validity, reason and counts as last computed.
struct DateAncheta {
    qint64 AnchetaID = 0; // 0: an inquiry not stored yet
    qint64 CerereID = 0;
    QDate DataAncheta;
    QString Intocmitor;
    QDate DataExpirarii;  // no date: the application has ended
    QString Motiv;
    QString NrMembrii;
    QString NrCopii;
    qint64 TipLocuinta = 0;
    qint64 RegimJuridic = 0;
    qint64 TipLocuire = 0;
    qint64 TipDetinere = 0;
    QString NrCamere;
    QString SuprUtila;
    QString Bunuri;
    QString Igiena;
    QString Teren;
    QString Cladiri;
    QString Spatii;
    QString AlteBunuri;
    QString StareSanatate;
    QString Nevoi;
    QString Aspecte;
};

// The inquiry's coded fields and their columns, in the editor's order of its
// lists (DateGen lists 4, 5, 7 and 8).
struct CodAncheta {
    qint64 DateAncheta::*camp;
    const char* coloana;
    int listaDateGen;
    const char* eticheta; // the editor's caption
};
extern const std::array<CodAncheta, 4> CoduriAncheta;
// The inquiry's free texts after the author, and their columns, in the
// editor's order of its text fields.
struct TextAncheta {
    QString DateAncheta::*camp;
    const char* coloana;
    const char* eticheta; // the editor's caption
    int limita;           // the editor's own input limit (below the column's size)
};
extern const std::array<TextAncheta, 11> TexteAncheta;
// The editor's own input limit of the author's name.
inline constexpr int LimitaIntocmitor = 50;
// The input limit of the inquiry editor's field of a text column of Anchete:
// the column's size or the editor's smaller limit; the column's size for a
// column the editor has no text field of.
int LimitaTextAncheta(const QString& coloana);
// The captions of the editor's other fields: its date and author, and what
// it computes from the date.
inline constexpr const char* EtichetaDataAncheta = "Data efectuarii anchetei:";
inline constexpr const char* EtichetaIntocmitor = "Intocmita de:";
inline constexpr const char* EtichetaDataExpirarii = "Ancheta valabila pana la data:";
inline constexpr const char* EtichetaMotivExpirarii = "Motivul expirarii:";
inline constexpr const char* EtichetaNrMembrii = "Nr membrii in familie:";
inline constexpr const char* EtichetaNrCopii = "din care copii pana la 18 ani";

// A stored inquiry; nothing when it is not there.
std::optional<DateAncheta> CitesteAncheta(Database& db, qint64 anchetaId);

// The inquiry's fields as the editor shows them (the lists by their texts,
// read from `liste`): what the check of a save compares and names.
CampuriTinute CampuriAncheta(TexteDateGen& liste, const DateAncheta& a);

// The field a refused save sends the clerk back to.
enum class CampAncheta { Niciunul, Data, Intocmitor, NrCamere, SuprUtila, TipLocuinta, RegimJuridic, TipDetinere };
struct RefuzAncheta {
    QString mesaj;
    CampAncheta camp = CampAncheta::Niciunul;
};
// The checks before a save, in their order. Warnings are shown and the checks
// go on; the first blocking check that fails is returned, nothing when the
// inquiry may be saved. `recalculeaza` computes the validity again from the
// inquiry date, as the editor shows it. A stored inquiry that is no longer
// there throws DbError RowGone, an application that is no longer there
// CerereStearsa, before any warning; another error in the checks is a
// refusal with the error's description. A stored inquiry another PC changed
// since `incarcat` (the row as the window loaded it) was read throws
// RandModificat naming what changed, before any warning.
std::optional<RefuzAncheta> VerificaAncheta(Database& db, const DateAncheta& a, const std::function<Expirare()>& recalculeaza,
                                            const std::optional<DateAncheta>& incarcat = std::nullopt);

// Stores the inquiry in one transaction: a new one under the table's largest
// key plus one, a stored one over its row. The texts are stored without the
// blanks around them, a code 0 as none. Returns its key. CerereStearsa when
// the application is no longer there (nothing written), DbError RowGone when
// the stored inquiry is no longer there, RandModificat (nothing written)
// when another PC changed it since `incarcat` was read.
qint64 SalveazaAncheta(Database& db, const DateAncheta& a, const std::optional<DateAncheta>& incarcat = std::nullopt);

} // namespace kestrova
