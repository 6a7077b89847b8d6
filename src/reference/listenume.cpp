#include "reference/listenume.h"

#include "household/versiunecerere.h"

#include <QStringList>

namespace kestrova::listenume {

namespace {

QString forma(const QString& nume)
{
    return nume.trimmed().toCaseFolded();
}

// The keys of the rows of `tabela` whose `coloana` is the same name as
// `nume`. The search key (lower case, Romanian letters without marks) finds
// the candidates in SQL; the exact letters decide among them, so "Stefan"
// and "Ştefan" stay two names. Table and columns are fixed names of the caller.
QList<Row> randuriCuNumele(Database& db, const char* tabela, const char* coloane, const char* coloana,
                           const char* ordine, const QString& nume)
{
    const Rows candidati = db.query(QStringLiteral("SELECT %1 FROM %2 WHERE cheie_cautare(TRIM(%3)) = ? ORDER BY %4")
                                        .arg(QLatin1StringView(coloane), QLatin1StringView(tabela),
                                             QLatin1StringView(coloana), QLatin1StringView(ordine)),
                                    {CheieCautare(nume.trimmed())});
    QList<Row> v;
    for (const Row& r : candidati)
        if (AcelasiNume(r.text(QString::fromLatin1(coloana)), nume))
            v << r;
    return v;
}

// True when a row other than `cheie` has the name.
bool numeLuat(Database& db, const char* tabela, const char* coloanaCheie, const QString& nume, qint64 cheie)
{
    const QString coloane = QString::fromLatin1(coloanaCheie) + QStringLiteral(", Denumire");
    const QByteArray c = coloane.toLatin1();
    for (const Row& r : randuriCuNumele(db, tabela, c.constData(), "Denumire", coloanaCheie, nume))
        if (r.integer(QString::fromLatin1(coloanaCheie)) != cheie)
            return true;
    return false;
}

// Why a name cannot be saved over the row `cheie` (0: a new row): another PC
// changed the row since it was read as `incarcat` (`citeste` reads it now),
// or another row has the name (`luat`). Nothing when it can.
template <class Rand, class Citeste, class Campuri>
std::optional<QString> refuzSalvare(Database& db, const char* tabela, const char* coloanaCheie, const QString& nume,
                                    qint64 cheie, const std::optional<Rand>& incarcat, Citeste citeste,
                                    RandTinut ce, Campuri campuri, const QString& luat)
{
    if (cheie != 0 && incarcat) {
        try {
            VerificaNeschimbat(citeste(), *incarcat, ce, campuri);
        } catch (const RandModificat& e) {
            return e.mesaj();
        }
    }
    if (numeLuat(db, tabela, coloanaCheie, nume, cheie))
        return luat;
    return std::nullopt;
}

// The fields of a reason and of a street as their editors show them.
CampuriTinute campuriMotiv(const Motiv& m)
{
    return {{QString::fromLatin1(EtichetaMotiv), m.denumire}};
}

CampuriTinute campuriStrada(const Strada& s)
{
    return {{QString::fromLatin1(EtichetaStrada), s.denumire},
            {QString::fromLatin1(EtichetaOfPostal), s.ofPostal},
            {QString::fromLatin1(EtichetaCodPostal), s.codPostal}};
}

Motiv motiv(const Row& r)
{
    return {r.integer(QStringLiteral("MotivID")), r.text(QStringLiteral("Denumire"))};
}

Strada strada(const Row& r)
{
    return {r.integer(QStringLiteral("StradaID")), r.text(QStringLiteral("Denumire")), r.text(QStringLiteral("OfPostal")),
            r.text(QStringLiteral("CodPostal"))};
}

} // namespace

QString MesajRandSters()
{
    return QStringLiteral("Aceasta inregistrare a fost stearsa de alt utilizator. Lista va fi reincarcata.");
}

bool AcelasiNume(const QString& a, const QString& b)
{
    return forma(a) == forma(b);
}

std::vector<Motiv> Motive(Database& db)
{
    std::vector<Motiv> v;
    for (const Row& r : db.query(QStringLiteral("SELECT MotivID, Denumire FROM Motive ORDER BY rowid")))
        v.push_back(motiv(r));
    return v;
}

std::optional<Motiv> CitesteMotiv(Database& db, qint64 cheie)
{
    if (const std::optional<Row> r = db.first(QStringLiteral("SELECT MotivID, Denumire FROM Motive WHERE MotivID = ?"), {cheie}))
        return motiv(*r);
    return std::nullopt;
}

Salvare SalveazaMotiv(Database& db, const Motiv& m, const std::optional<Motiv>& incarcat)
{
    const QString nume = m.denumire.trimmed();
    if (nume.isEmpty())
        return {std::nullopt, QStringLiteral("Nu ati completat denumirea Motivului")};
    // The test and the write under one write lock: another PC cannot add the same name in between.
    Tranzactie t(db);
    if (const std::optional<QString> refuz =
            refuzSalvare(db, "Motive", "MotivID", nume, m.cheie, incarcat, [&] { return CitesteMotiv(db, m.cheie); },
                         RandTinut::Motiv, campuriMotiv, QStringLiteral("Acest Motiv exista deja")))
        return {std::nullopt, refuz};
    qint64 cheie = m.cheie;
    // A save that leaves the reason as it is writes nothing.
    if (const std::optional<Motiv> acum = cheie == 0 ? std::nullopt : CitesteMotiv(db, cheie);
        acum && campuriMotiv(*acum) == campuriMotiv({cheie, nume}))
        return {cheie, std::nullopt};
    if (cheie == 0) {
        cheie = db.nextKey(QStringLiteral("Motive"), QStringLiteral("MotivID"));
        db.exec(QStringLiteral("INSERT INTO Motive (MotivID, Denumire) VALUES (?, ?)"), {cheie, nume});
    } else {
        db.execOne(QStringLiteral("UPDATE Motive SET Denumire = ? WHERE MotivID = ?"), {nume, cheie});
    }
    t.commit();
    return {cheie, std::nullopt};
}

void StergeMotiv(Database& db, qint64 cheie)
{
    Tranzactie t(db);
    db.execOne(QStringLiteral("DELETE FROM Motive WHERE MotivID = ?"), {cheie});
    t.commit();
}

std::vector<Strada> Strazi(Database& db)
{
    std::vector<Strada> v;
    for (const Row& r :
         db.query(QStringLiteral("SELECT StradaID, Denumire, OfPostal, CodPostal FROM Strazi ORDER BY rowid")))
        v.push_back(strada(r));
    return v;
}

std::optional<Strada> CitesteStrada(Database& db, qint64 cheie)
{
    if (const std::optional<Row> r = db.first(
            QStringLiteral("SELECT StradaID, Denumire, OfPostal, CodPostal FROM Strazi WHERE StradaID = ?"), {cheie}))
        return strada(*r);
    return std::nullopt;
}

Salvare SalveazaStrada(Database& db, const Strada& s, const std::optional<Strada>& incarcat)
{
    const QString nume = s.denumire.trimmed();
    if (nume.isEmpty())
        return {std::nullopt, QStringLiteral("Nu ati completat denumirea strazii / satului")};
    Tranzactie t(db);
    if (const std::optional<QString> refuz =
            refuzSalvare(db, "Strazi", "StradaID", nume, s.cheie, incarcat, [&] { return CitesteStrada(db, s.cheie); },
                         RandTinut::Strada, campuriStrada, QStringLiteral("Aceasta strada / sat exista deja")))
        return {std::nullopt, refuz};
    qint64 cheie = s.cheie;
    const QString of = s.ofPostal.trimmed();
    const QString cod = s.codPostal.trimmed();
    // A save that leaves the street as it is writes nothing.
    if (const std::optional<Strada> acum = cheie == 0 ? std::nullopt : CitesteStrada(db, cheie);
        acum && campuriStrada(*acum) == campuriStrada({cheie, nume, of, cod}))
        return {cheie, std::nullopt};
    if (cheie == 0) {
        cheie = db.nextKey(QStringLiteral("Strazi"), QStringLiteral("StradaID"));
        db.exec(QStringLiteral("INSERT INTO Strazi (StradaID, Denumire, OfPostal, CodPostal) VALUES (?, ?, ?, ?)"),
                {cheie, nume, of, cod});
    } else {
        db.execOne(QStringLiteral("UPDATE Strazi SET Denumire = ?, OfPostal = ?, CodPostal = ? WHERE StradaID = ?"),
                   {nume, of, cod, cheie});
    }
    t.commit();
    return {cheie, std::nullopt};
}

std::optional<QString> RefuzStergereStrada(Database& db, const QString& denumire)
{
    const QList<Row> familii =
        randuriCuNumele(db, "Familii", "NrDosar, Strada", "Strada", "NrDosar, FamilieID", denumire);
    if (familii.isEmpty())
        return std::nullopt;
    QStringList dosare;
    // Every dossier that holds the street is named.
    for (const Row& f : familii)
        dosare << (f.isNull(QStringLiteral("NrDosar")) ? QStringLiteral("fara numar") : f.text(QStringLiteral("NrDosar")));
    const QString lista = dosare.join(QStringLiteral(", "));
    return QStringLiteral("Strada / satul ") + denumire
           + QStringLiteral(" nu poate fi sters pentru ca face parte din cel putin o cerere") + QStringLiteral("\r\nDosare: ")
           + lista;
}

std::optional<QString> StergeStrada(Database& db, qint64 cheie)
{
    Tranzactie t(db);
    const std::optional<Strada> s = CitesteStrada(db, cheie);
    if (!s)
        throw DbError(DbError::Kind::RowGone, QStringLiteral("Strazi %1 nu mai exista in baza de date.").arg(cheie));
    if (std::optional<QString> refuz = RefuzStergereStrada(db, s->denumire))
        return refuz;
    db.execOne(QStringLiteral("DELETE FROM Strazi WHERE StradaID = ?"), {cheie});
    t.commit();
    return std::nullopt;
}

} // namespace kestrova::listenume
