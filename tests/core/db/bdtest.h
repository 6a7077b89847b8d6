#pragma once
// Pieces shared by the database tests: a temporary database folder holding
// the shipped list files, the older generation of the schema that the
// upgrade starts from, and a description of a schema to compare two
// databases by.

#include "core/bd/bazanoua.h"
#include "core/bd/catalog.h"
#include "core/bd/createbd.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>

namespace kestrova::test {

// CaleBD is a temporary folder with copies of the three list files.
struct DosarBD : ::testing::Test {
    TempFolder dir;
    std::unique_ptr<ScopedUi> sui;

    void SetUp() override
    {
        ResetGlobals();
        setariInMemorie().CaleBD = dir.path();
        for (const char* f : {"venituri.txt", "bife.txt", "acte.txt"})
            ASSERT_TRUE(QFile::copy(QDir(dataDir()).filePath(f), dir.file(f))) << f;
        sui = std::make_unique<ScopedUi>();
    }
    void TearDown() override
    {
        BD().close();
        sui.reset();
        ResetGlobals();
    }
    QString fisierBD() const { return dir.file("Kestrova105.mdb"); }
    ScriptedUi& ecran() { return **sui; }
};

// The installed generation with what the oldest databases still hold:
// the former income columns, the old names of the kinship and occupation
// columns, the retired court column, the goods list under its old name
// and the older texts of the lookup values that the seed corrects.
inline void CreeazaGeneratieVeche(const QString& fisier)
{
    Database db;
    db.open(fisier, Database::OpenMode::Create);
    catalog::CreeazaSchema(db, catalog::Generatie::Instalata);
    DateInstalate(db);
    db.renameColumn("CereriMembrii", "RudenieID", "CodRudenie");
    db.renameColumn("CereriMembrii", "OcupatieID", "CodOcupatie");
    db.addColumn("Cereri", "PlataNatura", "INTEGER");
    db.addColumn("Cereri", "VenitPermanent", "CURRENCY");
    db.addColumn("Cereri", "VenitVanzari", "CURRENCY");
    db.addColumn("Cereri", "VenitAlte", "CURRENCY");
    for (const char* c : {"CodVenit", "VenitPermanent", "CodVenitAlte", "VenitAlte"})
        db.addColumn("CereriMembrii", c, "INTEGER");
    db.addColumn("DatePrimarie", "Tribunal", "TEXT COLLATE NOCASE");
    db.exec("CREATE TABLE Bife (NrBifa INTEGER, Denumire TEXT COLLATE NOCASE)");
    db.exec("UPDATE DateGen SET Continut = 'SOT/SOTIE' WHERE Tip = 2 AND DataID = 2");
    db.exec("UPDATE DateGen SET Continut = 'COPIL', Ordine = 3 WHERE Tip = 2 AND DataID = 3");
    db.exec("INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('LOCUIESTE', 26, 3, 'SINGUR', 3)");
    db.close();
}

// The tables and columns that the upgrade's steps up to `pas` make, added
// to a database of an older generation as the steps add them (no relation,
// no row): the layout of a file that an older program brought that far.
inline void AplicaPasiPanaLa(Database& db, int pas)
{
    for (const ObiectActualizare& o : ObiecteActualizare()) {
        if (o.pas > pas)
            continue;
        if (o.coloana.isEmpty()) {
            if (!db.tableExists(o.tabela))
                db.exec(QStringLiteral("CREATE TABLE %1 (%2)")
                            .arg(Database::quoteName(o.tabela),
                                 catalog::DefinitieCreare(catalog::TabelaDupaNume(o.tabela).coloane.front())));
        } else if (!db.columnExists(o.tabela, o.coloana)) {
            db.addColumn(o.tabela, o.coloana, catalog::DefinitieColoana(catalog::ColoanaDupaNume(o.tabela, o.coloana)));
        }
    }
}

// Every file in the folder and its bytes: what a check that writes nothing
// leaves exactly as it found it (the register, its journal, its marks).
inline std::map<QString, QByteArray> FisiereDinFolder(const QString& folder)
{
    std::map<QString, QByteArray> out;
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile q(f.filePath());
        out[f.fileName()] = q.open(QIODevice::ReadOnly) ? q.readAll() : QByteArray("?");
    }
    return out;
}

// A schema as the program sees it: tables, columns with their declared
// type (and whether text compares without regard to case), the unique
// keys and the foreign keys with their actions.
struct DescriereSchema {
    std::map<QString, std::map<QString, QString>> coloane;
    std::set<QString> chei;
    std::set<QString> relatii;

    bool operator==(const DescriereSchema&) const = default;
};

inline DescriereSchema Descrie(const Database& db)
{
    DescriereSchema d;
    for (const QString& t : db.tables()) {
        // The file's identity is given at the making or the first start,
        // not by the upgrade: it is no part of the catalogue's schema.
        if (t == QLatin1String("IdentitateFisier"))
            continue;
        const QString sql = db.scalar("SELECT sql FROM sqlite_master WHERE name = ?", {t}).toString();
        auto& cols = d.coloane[t.toLower()];
        for (const ColumnInfo& c : db.columns(t)) {
            QString tip = c.type;
            const QString nume = QStringLiteral("\"?%1\"?").arg(QRegularExpression::escape(c.name));
            const auto are = [&](const QString& model) {
                return QRegularExpression(model.arg(nume), QRegularExpression::CaseInsensitiveOption).match(sql).hasMatch();
            };
            if (are(QStringLiteral("(^|[\\s,(])%1\\s+TEXT\\s+COLLATE\\s+NOCASE")))
                tip += " NOCASE";
            if (are(QStringLiteral("CHECK\\s*\\(%1\\s*<>\\s*''\\)")))
                tip += " NOTEMPTY";
            cols[c.name.toLower()] = tip;
            if (db.isUnique(t, c.name))
                d.chei.insert((t + "." + c.name).toLower());
        }
        for (const ForeignKey& fk : db.foreignKeys(t))
            d.relatii.insert((t + "." + fk.column + "->" + fk.parentTable + "." + fk.parentColumn + " " + fk.onUpdate
                              + "/" + fk.onDelete)
                                 .toLower());
    }
    return d;
}

inline std::string Diferente(const DescriereSchema& a, const DescriereSchema& b)
{
    std::string out;
    for (const auto& [t, cols] : a.coloane) {
        if (!b.coloane.count(t)) {
            out += "table " + t.toStdString() + " only in the first\n";
            continue;
        }
        for (const auto& [c, tip] : cols) {
            auto it = b.coloane.at(t).find(c);
            if (it == b.coloane.at(t).end())
                out += t.toStdString() + "." + c.toStdString() + " only in the first\n";
            else if (it->second != tip)
                out += t.toStdString() + "." + c.toStdString() + ": " + tip.toStdString() + " vs "
                       + it->second.toStdString() + "\n";
        }
        for (const auto& [c, tip] : b.coloane.at(t))
            if (!cols.count(c))
                out += t.toStdString() + "." + c.toStdString() + " only in the second\n";
    }
    for (const auto& [t, cols] : b.coloane)
        if (!a.coloane.count(t))
            out += "table " + t.toStdString() + " only in the second\n";
    for (const QString& k : a.chei)
        if (!b.chei.count(k))
            out += "key " + k.toStdString() + " only in the first\n";
    for (const QString& k : b.chei)
        if (!a.chei.count(k))
            out += "key " + k.toStdString() + " only in the second\n";
    for (const QString& r : a.relatii)
        if (!b.relatii.count(r))
            out += "relation " + r.toStdString() + " only in the first\n";
    for (const QString& r : b.relatii)
        if (!a.relatii.count(r))
            out += "relation " + r.toStdString() + " only in the second\n";
    return out;
}

} // namespace kestrova::test
