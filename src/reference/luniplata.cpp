/*
 * Finds the missing and repeated months of a year in StatePlata, and generates, adds, moves and
 * deletes its rows. Luni counts a year's rows by month, VerificaLuniAn turns the counts into a
 * message, and GenereazaAn writes the twelve rows only when there is no message. Each function
 * that writes opens a Tranzactie before its checks and commits after its last write, so a refusal
 * returns without a commit. Refusals come back as texts, while database errors pass through as
 * exceptions.
 */
#include "reference/luniplata.h"

#include "core/globals.h"
#include "core/listedategen.h"
#include "core/lunaactiva.h"
#include "household/versiunecerere.h"

namespace kestrova::luniplata {

// With rows for months 1, 1 and 2, `dubluri` holds month 1 once and `lipsa` months 3 to 12. Each
// name is followed by its separator, the last one too.
LuniAn Luni(Database& db, int an, const QString& separatorLipsa, const QString& separatorDubluri)
{
    LuniAn l;
    // Indexed by the month itself, 1 to 12; slot 0 stays unused.
    int numar[13] = {};
    for (const Row& r : db.query(QStringLiteral("SELECT Luna FROM StatePlata WHERE An = ?"), {an})) {
        // Set before the range test: a year whose only row has month 13 has rows, yet all twelve
        // months are missing.
        l.areRanduri = true;
        const qint64 luna = r.integer(QStringLiteral("Luna"));
        if (luna >= 1 && luna <= 12)
            ++numar[luna];
    }
    for (int m = 1; m <= 12; ++m) {
        if (numar[m] == 0)
            l.lipsa += NumeLuni[static_cast<std::size_t>(m)] + separatorLipsa;
        else if (numar[m] > 1)
            l.dubluri += NumeLuni[static_cast<std::size_t>(m)] + separatorDubluri;
    }
    return l;
}

// Gives the same text as `lipsa` when no month is found, provided the separator is the same.
// VerificaLuniAn compares the two to recognise that case.
QString TotiLunile(const QString& separator)
{
    QString t;
    for (int m = 1; m <= 12; ++m)
        t += NumeLuni[static_cast<std::size_t>(m)] + separator;
    return t;
}

// A message also comes for a year that is complete, since it cannot be generated again. Missing
// months are reported before repeated ones, so a year with both names only the missing.
std::optional<QString> VerificaLuniAn(Database& db, int an)
{
    const QString virgula = QStringLiteral(", ");
    const LuniAn l = Luni(db, an, virgula, QStringLiteral(","));
    if (l.areRanduri) {
        if (!l.lipsa.isEmpty() && l.lipsa != TotiLunile(virgula))
            return QStringLiteral("Pentru anul %1 nu exista lunile: %2. Corectati!").arg(an).arg(l.lipsa);
        if (!l.dubluri.isEmpty())
            return QStringLiteral("Pentru anul %1 lunile: %2se gasesc de mai multe ori. Corectati!").arg(an).arg(l.dubluri);
        if (l.lipsa.isEmpty())
            return QStringLiteral("Anul %1 exista.").arg(an);
        return std::nullopt;  // rows, but none of them a month from 1 to 12
    }
    // The first year of a table with no months at all has no year before it to check.
    if (!db.first(QStringLiteral("SELECT 1 FROM StatePlata")))
        return std::nullopt;
    // Reached only when the year has no rows but the table has some. For 2025, a gap in 2024 is
    // reported with the year 2024; a 2024 without rows counts as twelve missing months, so years
    // cannot be skipped.
    const LuniAn anterior = Luni(db, an - 1, virgula, QStringLiteral(","));
    if (!anterior.lipsa.isEmpty())
        return QStringLiteral("Pentru anul %1 nu exista lunile: %2. Corectati!").arg(an - 1).arg(anterior.lipsa);
    if (!anterior.dubluri.isEmpty())
        return QStringLiteral("Pentru anul %1 lunile: %2se gasesc de mai multe ori. Corectati!")
            .arg(an - 1)
            .arg(anterior.dubluri);
    return std::nullopt;
}

std::optional<QString> GenereazaAn(Database& db, int an)
{
    // The check and the twelve rows under one write lock: another PC cannot
    // generate the same year in between.
    Tranzactie t(db);
    if (std::optional<QString> refuz = VerificaLuniAn(db, an))
        return refuz;
    for (int m = 1; m <= 12; ++m) {
        // Asked again for each month, after the row before it is in: with 40 as the largest key,
        // the months get 41 to 52.
        const qint64 id = db.nextKey(QStringLiteral("StatePlata"), QStringLiteral("StatPlataID"));
        db.exec(QStringLiteral("INSERT INTO StatePlata (StatPlataID, Luna, An) VALUES (?, ?, ?)"), {id, m, an});
    }
    // Comes after all twelve inserts, so an error at one of them leaves without committing part of
    // a year.
    t.commit();
    return std::nullopt;
}

namespace {

// The range test also guards the index: a stored month can be any number, and one outside 1 to 12
// gives an empty name.
QString numeLuna(qint64 m)
{
    return m >= 1 && m <= 12 ? NumeLuni[static_cast<std::size_t>(m)] : QString();
}

// A payment month's fields as its dialog shows them.
CampuriTinute campuriLuna(const RandLuna& r)
{
    // A month outside the list is said so, never shown by its number.
    const QString nume = numeLuna(r.luna);
    // Month 0 shows as empty and 13 as outside the list. The number goes along with the text,
    // because 13 and 14 would otherwise look the same.
    return {CampCodat(QString::fromLatin1(EtichetaLuna), nume.isEmpty() && r.luna != 0 ? TextInAfaraListei() : nume,
                      r.luna),
            {QString::fromLatin1(EtichetaAn), r.anText}};
}

RandLuna randLuna(const Row& r)
{
    // The order follows the fields of RandLuna. An is read both as a number and as text:
    // ModificaLuna needs the text to notice a year stored in another form than its plain digits,
    // and then writes it anew.
    return {r.integer(QStringLiteral("StatPlataID")), r.integer(QStringLiteral("Luna")),
            r.integer(QStringLiteral("An")), r.text(QStringLiteral("An"))};
}

} // namespace

std::optional<RandLuna> Rand(Database& db, qint64 cheie)
{
    const std::optional<Row> r =
        db.first(QStringLiteral("SELECT StatPlataID, Luna, An FROM StatePlata WHERE StatPlataID = ?"), {cheie});
    if (!r)
        return std::nullopt;
    return randLuna(*r);
}

// The last row by key, not the largest year: if 2023 was added after 2024, the result is 2023.
std::optional<int> UltimulAn(Database& db)
{
    const std::optional<Row> r = db.first(QStringLiteral("SELECT An FROM StatePlata ORDER BY StatPlataID DESC LIMIT 1"));
    if (!r)
        return std::nullopt;
    return static_cast<int>(r->integer(QStringLiteral("An")));
}

std::vector<RandLuna> Randuri(Database& db, std::optional<int> an)
{
    // Both queries select the same three columns, because randLuna reads each of them by name.
    const Rows randuri =
        an ? db.query(QStringLiteral("SELECT StatPlataID, Luna, An FROM StatePlata WHERE An = ? ORDER BY Luna"), {*an})
           : db.query(QStringLiteral("SELECT StatPlataID, Luna, An FROM StatePlata ORDER BY StatPlataID"));
    std::vector<RandLuna> v;
    v.reserve(static_cast<std::size_t>(randuri.size()));
    for (const Row& r : randuri)
        v.push_back(randLuna(r));
    return v;
}

// The month is stored as given, with no range test, so the caller must pass 1 to 12; Luni counts
// no other month.
Adaugare AdaugaLuna(Database& db, int an, int luna)
{
    // The duplicate check and the key under one write lock.
    Tranzactie t(db);
    if (ExistaLunaPlata(db, an, luna))
        return {std::nullopt, QStringLiteral("Anul %1, luna %2 exista!").arg(an).arg(numeLuna(luna))};
    const qint64 id = db.nextKey(QStringLiteral("StatePlata"), QStringLiteral("StatPlataID"));
    db.exec(QStringLiteral("INSERT INTO StatePlata (StatPlataID, Luna, An) VALUES (?, ?, ?)"), {id, luna, an});
    t.commit();
    return {id, std::nullopt};
}

// The order of the tests matters: first a change by another PC, then nothing to write, then the
// active month, then a duplicate. A change made meanwhile is thus reported even when the row
// already has the values asked for.
std::optional<QString> ModificaLuna(Database& db, qint64 cheie, int an, int luna, int activaAn, int activaLuna,
                                    const std::optional<RandLuna>& incarcat)
{
    Tranzactie t(db);
    // The active month stays among the payment months: its row is not moved to another month.
    const std::optional<RandLuna> inainte = Rand(db, cheie);
    // Without `incarcat` this comparison is skipped, and a row that is gone leaves `inainte`
    // empty; the tests on it are then passed over and the UPDATE meets the missing row.
    if (incarcat) {
        try {
            VerificaNeschimbat(inainte, *incarcat, RandTinut::LunaPlata, campuriLuna);
        } catch (const RandModificat& e) {
            return e.mesaj();
        }
    }
    // The month as it is: nothing to write.
    if (inainte && inainte->an == an && inainte->luna == luna && inainte->anText == QString::number(an))
        return std::nullopt;
    // With 2024/5 active, its row cannot become 2024/6. It may still be written as 2024/5, which
    // happens when only the stored form of the year differs.
    if (inainte && inainte->an == activaAn && inainte->luna == activaLuna && (an != activaAn || luna != activaLuna))
        return QStringLiteral("Luna %1 %2 este luna activa. Alegeti alta luna activa inainte de a o modifica!")
            .arg(numeLuna(inainte->luna))
            .arg(inainte->an);
    // The row's own key is left out, or rewriting a row at its own month would be refused as a
    // duplicate of itself.
    if (db.first(QStringLiteral("SELECT 1 FROM StatePlata WHERE An = ? AND Luna = ? AND StatPlataID <> ?"),
                 {an, luna, cheie}))
        return QStringLiteral("Pentru anul %1 si luna %2 exista deja pe un alt rand. Corectati!!").arg(an).arg(numeLuna(luna));
    db.execOne(QStringLiteral("UPDATE StatePlata SET An = ?, Luna = ? WHERE StatPlataID = ?"), {an, luna, cheie});
    t.commit();
    return std::nullopt;
}

void StergeLuna(Database& db, qint64 cheie)
{
    Tranzactie t(db);
    db.execOne(QStringLiteral("DELETE FROM StatePlata WHERE StatPlataID = ?"), {cheie});
    t.commit();
}

} // namespace kestrova::luniplata
