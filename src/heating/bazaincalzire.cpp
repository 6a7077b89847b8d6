/*
 * Describes the heating tables once, as catalogue data, and uses that description both to create a
 * new file and to check an existing one. DeschideBaza opens the file and chooses: without tables
 * it goes to CreeazaSchema, otherwise to CompleteazaSchema, which refuses a file with gaps
 * reported by Lipsuri before it writes anything. Both schema functions take their indexes from
 * kIndexuri, so a new index added there reaches new and existing files alike.
 */
#include "heating/bazaincalzire.h"
#include "platform/db/identitate.h"

#include "platform/db/database.h"

#include <QDir>
#include <utility>
#include <stdexcept>

namespace kestrova::incalzire {

using catalog::Coloana;
using catalog::Tabela;
using catalog::Tip;

namespace {

Coloana cheie(const char* nume, Tip tip = Tip::Long)
{
    Coloana c{QString::fromLatin1(nume), tip};
    c.cheie = true;
    return c;
}

// The size stays 0 for the types that have none; here only text columns pass one.
Coloana col(const char* nume, Tip tip, int marime = 0)
{
    return Coloana{QString::fromLatin1(nume), tip, marime};
}

// The order here is the order of creation and of the gaps Lipsuri reports. A table or column added
// or renamed here makes existing files without it fail CompleteazaSchema, so they no longer open.
std::vector<Tabela> construieste()
{
    std::vector<Tabela> t;
    t.push_back({QStringLiteral("Sesiuni"), catalog::Sursa::Baza,
                 {cheie("SesiuneID"), col("AnActiv", Tip::Integer), col("Activ", Tip::Boolean)}});
    t.push_back({QStringLiteral("Membrii"), catalog::Sursa::Baza,
                 {cheie("MembruID"), col("Nume", Tip::Text, 50), col("Prenume", Tip::Text, 50),
                  col("CNP", Tip::Text, 13), col("Serie", Tip::Text, 10), col("Nr", Tip::Text, 20)}});
    t.push_back({QStringLiteral("Cereri"), catalog::Sursa::Baza,
                 {cheie("CerereID"),
                  col("MembruID", Tip::Long),
                  col("SesiuneID", Tip::Long),
                  col("TipID", Tip::Byte),
                  col("TipCerere", Tip::Byte),
                  col("Finalizat", Tip::Boolean),
                  col("Lege416", Tip::Boolean),
                  col("NrLuni", Tip::Byte),
                  col("Cuantum", Tip::Currency),
                  col("NrMembrii", Tip::Byte),
                  col("Data", Tip::Date),
                  col("DataCurenta", Tip::Date),
                  col("Diferenta", Tip::Currency),
                  col("CentralizatorID", Tip::Integer),
                  col("NrCerere", Tip::Long),
                  col("NrDispozitie", Tip::Text, 20),
                  col("DataDispozitie", Tip::Date),
                  col("Localitate", Tip::Text, 50),
                  col("Strada", Tip::Text, 50),
                  col("Nr", Tip::Text, 10),
                  col("Sc", Tip::Text, 10),
                  col("Ap", Tip::Text, 10),
                  col("Sector", Tip::Text, 10)}});
    // One of the tables declared without a key column: its rows belong to an application through
    // CerereID, which is why that column gets an index in kIndexuri.
    t.push_back({QStringLiteral("CereriGaz"), catalog::Sursa::Baza,
                 {col("CerereID", Tip::Long), col("CodAbonat", Tip::Text, 30), col("NumeAbonat", Tip::Text, 100),
                  col("AdresaAbonat", Tip::Text, 150), col("TipAbonatGaz", Tip::Boolean)}});
    t.push_back({QStringLiteral("CereriVelna"), catalog::Sursa::Baza,
                 {col("CerereID", Tip::Long), col("Cuantum2", Tip::Currency), col("NrLuni2", Tip::Byte)}});
    // The key is Integer, not Long like the others, and Cereri.CentralizatorID is declared the
    // same; the two have to stay alike. The 30 characters of Denumire match kMaxDenumire.
    t.push_back({QStringLiteral("Centralizatoare"), catalog::Sursa::Baza,
                 {cheie("CentralizatorID", Tip::Integer), col("Denumire", Tip::Text, 30), col("Data", Tip::Date),
                  col("Tip", Tip::Byte)}});
    t.push_back({QStringLiteral("Barem"), catalog::Sursa::Baza,
                 {col("Tip", Tip::Byte), col("SesiuneID", Tip::Long), col("min", Tip::Double), col("max", Tip::Double),
                  col("Cuantum", Tip::Currency), col("Cuantum2", Tip::Currency)}});
    return t;
}

// `coloane` is a ready SQL list put unquoted between the brackets of CREATE INDEX.
struct IndexIncalzire {
    const char* nume;
    const char* tabela;
    const char* coloane;
};

// Fixed names and column lists of the lookup indexes.
constexpr IndexIncalzire kIndexuri[] = {
    {"IX_Cereri_SesiuneID_TipID", "Cereri", "SesiuneID, TipID"},
    {"IX_CereriGaz_CerereID", "CereriGaz", "CerereID"},
    {"IX_CereriVelna_CerereID", "CereriVelna", "CerereID"},
};

} // namespace

QString NumeFisier()
{
    return QStringLiteral("Incalzire.db");
}

QString CaleFisier(const QString& folder)
{
    return QDir(folder).filePath(NumeFisier());
}

const std::vector<Tabela>& Tabele()
{
    // Built at the first call and kept until the program ends, so the references handed out here
    // and by TabelaDupaNume stay valid.
    static const std::vector<Tabela> tabele = construieste();
    return tabele;
}

const Tabela& TabelaDupaNume(const QString& nume)
{
    // The case of the name is ignored here, while ceTine and TabelaEsentiala compare it exactly.
    for (const Tabela& t : Tabele())
        if (t.nume.compare(nume, Qt::CaseInsensitive) == 0)
            return t;
    throw std::out_of_range("unknown heating table");
}

namespace {

// What each table holds, as the clerk knows it.
QString ceTine(const QString& tabela)
{
    // A table added to construieste needs its words here too; without them the message about it
    // would show empty brackets.
    static const std::pair<const char*, const char*> tabele[] = {
        {"Sesiuni", "sesiunile"},          {"Membrii", "beneficiarii"},
        {"Cereri", "cererile"},            {"CereriGaz", "contractele de gaz ale cererilor"},
        {"CereriVelna", "a doua perioada a cererilor de lemne"},
        {"Centralizatoare", "centralizatoarele arhivate"}, {"Barem", "baremul"},
    };
    for (const auto& [nume, text] : tabele)
        if (tabela == QLatin1String(nume))
            return QString::fromLatin1(text);
    return {};
}

bool indexuriComplete(const Database& db)
{
    // Indexes are recognised by name alone: one with the right name over other columns passes as
    // present. A changed column list therefore needs a new name to reach existing files.
    for (const IndexIncalzire& ix : kIndexuri)
        if (!db.indexExists(QString::fromLatin1(ix.nume)))
            return false;
    return true;
}

} // namespace

bool TabelaEsentiala(const QString& nume)
{
    return nume == QLatin1String("Sesiuni") || nume == QLatin1String("Cereri");
}

QStringList Lipsuri(const Database& db)
{
    QStringList lipsuri;
    for (const Tabela& t : Tabele()) {
        // A missing table is named once and its columns are skipped; otherwise each of them would
        // be listed as missing as well. For the tables present only the column names are checked,
        // not types or sizes.
        if (!db.tableExists(t.nume)) {
            lipsuri << QStringLiteral("tabela %1 (%2)").arg(t.nume, ceTine(t.nume));
            continue;
        }
        QStringList coloane;
        for (const Coloana& c : t.coloane)
            if (!db.columnExists(t.nume, c.nume))
                coloane << c.nume;
        if (coloane.size() == 1)
            lipsuri << QStringLiteral("coloana %1 a tabelei %2").arg(coloane[0], t.nume);
        else if (!coloane.isEmpty())
            lipsuri << QStringLiteral("coloanele %1 ale tabelei %2").arg(coloane.join(QStringLiteral(", ")), t.nume);
    }
    return lipsuri;
}

void CreeazaSchema(Database& db)
{
    Tranzactie tr(db);
    for (const Tabela& t : Tabele()) {
        QStringList parti;
        for (const Coloana& c : t.coloane)
            parti << catalog::DefinitieCreare(c);
        // Plain CREATE TABLE, so a table that already exists makes this throw. The caller must
        // have found the file without tables.
        db.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(Database::quoteName(t.nume), parti.join(QStringLiteral(", "))));
    }
    for (const IndexIncalzire& ix : kIndexuri)
        db.exec(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                    .arg(QString::fromLatin1(ix.nume), QString::fromLatin1(ix.tabela), QString::fromLatin1(ix.coloane)));
    // Known by its identity from its making on (platform/db/identitate.h).
    DaIdentitate(db, TipFisier::Incalzire);
    // Committed last, so tables, indexes and identity appear together. A failure before this point
    // leaves a file without tables, which the next opening can fill from the start.
    tr.commit();
}

void CompleteazaSchema(Database& db)
{
    // Comes before any write, so a file with gaps is refused untouched, even when its indexes are
    // all there.
    if (const QStringList lipsuri = Lipsuri(db); !lipsuri.isEmpty())
        throw DbError(DbError::Kind::Schema,
                      QStringLiteral("fisierul nu are %1").arg(lipsuri.join(QStringLiteral(", "))));
    // Lets the usual opening of a whole file pass without starting a write.
    if (indexuriComplete(db))
        return;
    Tranzactie tr(db);
    // Goes through the whole list even if a single index is missing; IF NOT EXISTS passes over
    // those already there.
    for (const IndexIncalzire& ix : kIndexuri)
        db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                    .arg(QString::fromLatin1(ix.nume), QString::fromLatin1(ix.tabela), QString::fromLatin1(ix.coloane)));
    tr.commit();
}

void DeschideBaza(Database& db, const QString& folder)
{
    // Stands outside the try: when the opening itself fails, its error goes straight to the caller
    // and the close below is not run.
    db.open(CaleFisier(folder), Database::OpenMode::Create);
    try {
        // One table is enough to count as an existing file. A file holding only Cereri, for
        // example, is refused for the others instead of having them created empty.
        if (db.tables().isEmpty())
            CreeazaSchema(db);
        else
            CompleteazaSchema(db);
    } catch (...) {
        // Closed before the error goes on, so the caller is not left with an open connection to a
        // file that was refused or only partly prepared. The bare throw passes on the same
        // exception, its DbError kind included.
        db.close();
        throw;
    }
}

} // namespace kestrova::incalzire
