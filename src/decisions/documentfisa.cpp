#include "decisions/documentfisa.h"

#include "decisions/documentdispozitie.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"

namespace kestrova {

namespace {

// What a sheet prints where the town hall left a field empty.
const QString kPuncte = QStringLiteral(".....................");

QString SauPuncte(const QString& text)
{
    return text.trimmed().isEmpty() ? kPuncte : text;
}

} // namespace

std::optional<rtf::Valori> ValoriFisa(Database& db, qint64 cerereID, const QDate& dataFisa)
{
    const std::optional<Row> cerere = db.first(QStringLiteral("SELECT * FROM Cereri WHERE CerereID = ?"), {cerereID});
    if (!cerere) {
        ui().message(QStringLiteral("Cererea nu a fost gasita."));
        return std::nullopt;
    }
    const std::optional<Row> titular = db.first(QStringLiteral("SELECT * FROM Membrii WHERE MembruID = ?"),
                                                {cerere->integer(QStringLiteral("MembruID1"))});
    if (!titular) {
        ui().message(QStringLiteral("Cererea nr. ") + QString::number(cerere->integer(QStringLiteral("NrCerere"))) +
                     QStringLiteral(": titularul cererii nu a fost gasit."));
        return std::nullopt;
    }
    const std::optional<Row> primarie = db.first(QStringLiteral("SELECT * FROM DatePrimarie LIMIT 1"));
    if (!primarie) {
        ui().message(QStringLiteral("Introduceti mai intai datele primariei!"));
        return std::nullopt;
    }

    rtf::Valori v;
    v.insert("#NrC#", QString::number(cerere->integer(QStringLiteral("NrCerere"))));
    v.insert("#DataCerere#", TextData(cerere->date(QStringLiteral("DataCerere"))));
    v.insert("#NrMembrii#", QString::number(cerere->integer(QStringLiteral("NrMembrii"))));
    v.insert("#NrCopii#", QString::number(cerere->integer(QStringLiteral("NrCopii"))));
    v.insert("#VenitTotal#", cerere->currency(QStringLiteral("VenitTotal")).toPlainString());
    v.insert("#VenitpeMembru#", cerere->isNull(QStringLiteral("VenitPeMembru"))
                                    ? QString()
                                    : cerere->currency(QStringLiteral("VenitPeMembru")).toPlainString());
    v.insert("#Cuantum#", cerere->currency(QStringLiteral("Cuantum")).toPlainString());
    v.insert("#Titular#", titular->text(QStringLiteral("Nume")) + QLatin1Char(' ') + titular->text(QStringLiteral("Prenume")));
    v.insert("##data##", TextData(dataFisa.isValid() && dataFisa.year() >= 1900 ? dataFisa : QDate::currentDate()));
    v.insert("#Jud#", SauPuncte(primarie->text(QStringLiteral("Judet"))));
    v.insert("#Loc#", SauPuncte(primarie->text(QStringLiteral("Localitate"))));
    v.insert("#AsSocial#", primarie->text(QStringLiteral("AsSocial")));
    return v;
}

bool CompleteazaFisa(qint64 cerereID, QByteArray& corp, const QDate& dataFisa)
{
    return CompleteazaCorp(corp, [&](Database& db) { return ValoriFisa(db, cerereID, dataFisa); });
}

} // namespace kestrova
