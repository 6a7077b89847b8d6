/*
 * Builds the map of placeholder values for an application's calculation sheet and has it put into
 * the sheet's body. ValoriFisa reads the application, then its holder, then the town hall's row,
 * and stops with a message at the first one it cannot find. The amounts stored with the
 * application go in as they are; the thresholds, the income class and the scale coefficient are
 * looked up again for the application's state date. CompleteazaFisa passes ValoriFisa to
 * CompleteazaCorp as a callback, so the reading runs on the database CompleteazaCorp hands it.
 */
#include "decisions/documentfisa.h"

#include "application/calculcuantum.h"
#include "application/datecalculbd.h"
#include "core/functii.h"
#include "decisions/documentdispozitie.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"

namespace kestrova {

namespace {

// What a sheet prints where the town hall left a field empty.
const QString kPuncte = QStringLiteral(".....................");

// Only the test trims: a field of blanks gives the dots, while a filled one comes back with its
// own spaces.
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
    // Needs the application's row first, since the holder's key is its MembruID1.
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
    v.insert("#DataCerere#", Functii::TextDataScurta(cerere->date(QStringLiteral("DataCerere"))));
    v.insert("#NrMembrii#", QString::number(cerere->integer(QStringLiteral("NrMembrii"))));
    v.insert("#NrCopii#", QString::number(cerere->integer(QStringLiteral("NrCopii"))));
    v.insert("#VenitTotal#", TextSuma(cerere->currency(QStringLiteral("VenitTotal"))));
    // A NULL income per member leaves the place empty, so that it is not read as an income of
    // zero; a stored zero is printed as an amount.
    v.insert("#VenitpeMembru#", cerere->isNull(QStringLiteral("VenitPeMembru"))
                                    ? QString()
                                    : TextSuma(cerere->currency(QStringLiteral("VenitPeMembru"))));
    v.insert("#Cuantum#", TextSuma(cerere->currency(QStringLiteral("Cuantum"))));
    v.insert("#Titular#", titular->text(QStringLiteral("Nume")) + QLatin1Char(' ') + titular->text(QStringLiteral("Prenume")));
    // An invalid date, or one before 1900, gives way to today's: 31.12.1899 is replaced,
    // 01.01.1900 is kept.
    v.insert("##data##", Functii::TextDataScurta(dataFisa.isValid() && dataFisa.year() >= 1900 ? dataFisa : QDate::currentDate()));
    v.insert("#Jud#", SauPuncte(primarie->text(QStringLiteral("Judet"))));
    v.insert("#JUD#", SauPuncte(primarie->text(QStringLiteral("Judet")).toUpper()));
    v.insert("#Loc#", SauPuncte(primarie->text(QStringLiteral("Localitate"))));
    // The blank test is made on the stored name, so the genitive is formed only when there is a
    // name to form it from.
    v.insert("#LOCALITATEG#", primarie->text(QStringLiteral("Localitate")).trimmed().isEmpty()
                                  ? kPuncte
                                  : LocalitateGenitiv(*primarie).toUpper());
    // Unlike the county and the locality, these two get no dots: an empty field stays empty on the
    // sheet.
    v.insert("#AsSocial#", primarie->text(QStringLiteral("AsSocial")));
    v.insert("#Primar#", primarie->text(QStringLiteral("Primar")));

    // The incomes, each by its code and name.
    QStringList venituri;
    // The LEFT JOIN keeps an income whose code has no entry in ListaVenituri; rowid gives incomes
    // of the same code a fixed order.
    for (const Row& r : db.query(QStringLiteral("SELECT V.CodVenit, V.Valoare, L.Denumire FROM Venituri AS V "
                                                "LEFT JOIN ListaVenituri AS L ON L.CodVenit = V.CodVenit "
                                                "WHERE V.CerereID = ? ORDER BY V.CodVenit, V.rowid"),
                                 {cerereID})) {
        const QString denumire = r.text(QStringLiteral("Denumire"));
        // Code 3 named "Salariu" gives "cod 3 - Salariu: ... lei"; without a name the dash goes
        // too, leaving "cod 3: ... lei".
        venituri << QStringLiteral("cod %1%2: %3 lei")
                        .arg(r.integer(QStringLiteral("CodVenit")))
                        .arg(denumire.isEmpty() ? QString() : QStringLiteral(" - ") + denumire)
                        .arg(TextSuma(r.currency(QStringLiteral("Valoare"))));
    }
    v.insert("#Venituri#", venituri.isEmpty() ? QStringLiteral("fără venituri") : venituri.join(u'\n'));

    // How the amount was worked out: the ISR, the thresholds and the income
    // class of the state date, the scale coefficient of the class.
    DateCalculBD date(db);
    // The threshold and class lookups report into this list; the sheet does not print it.
    std::vector<MesajCalcul> mesaje;
    // Thresholds, class and coefficient all use this one date, so they agree with each other; the
    // application date stands in when there is no state date.
    QDate dataCalcul = cerere->date(QStringLiteral("DataStare"));
    if (!dataCalcul.isValid())
        dataCalcul = cerere->date(QStringLiteral("DataCerere"));
    const std::optional<QString> isrText = date.Isr();
    // Two different gaps: with no ISR on record 500 lei is used, while a recorded text that does
    // not parse leaves the place empty.
    const std::optional<Currency> isr = isrText ? Currency::parse(isrText->trimmed()) : std::optional<Currency>(Currency::fromLei(500));
    v.insert("#ISR#", isr ? TextSuma(*isr) : QString());
    const std::optional<Functii::Praguri> praguri =
        dataCalcul.isValid() ? PraguriLaData(dataCalcul, date, mesaje) : std::nullopt;
    // Kept optional so that an unknown income is told apart from an income of zero, which does
    // belong to a class.
    const std::optional<Currency> venit = cerere->isNull(QStringLiteral("VenitPeMembru"))
                                              ? std::nullopt
                                              : std::optional<Currency>(cerere->currency(QStringLiteral("VenitPeMembru")));
    QString clasaText, barem;
    if (praguri) {
        v.insert("#Praguri#", TextSuma(praguri->jos) + QStringLiteral(" lei și ") + TextSuma(praguri->sus) +
                                  QStringLiteral(" lei"));
        // The order of the tests matters: the income is compared with the lower threshold only
        // once the class is known to be Calculat. With thresholds of 200 and 400, an income of
        // exactly 200 reads "până la 200", and one of 201 with a calculated class reads "peste 200
        // lei și până la 400".
        const RezultatClasa clasa = ClasaVenit(venit, dataCalcul, date, mesaje);
        if (!venit)
            clasaText = QString();
        else if (clasa.Stare != StareBarem::Calculat)
            clasaText = QStringLiteral("peste %1 lei (nu se acordă)").arg(TextSuma(praguri->sus));
        else if (*venit <= praguri->jos)
            clasaText = QStringLiteral("până la %1 lei").arg(TextSuma(praguri->jos));
        else
            clasaText = QStringLiteral("peste %1 lei și până la %2 lei").arg(TextSuma(praguri->jos), TextSuma(praguri->sus));
        const qint64 nrCopii = cerere->integer(QStringLiteral("NrCopii"));
        if (clasa.Stare == StareBarem::Calculat && nrCopii > 0) {
            // The scale is asked for at most 4 children, so a family of 6 takes the coefficient of
            // 4. With no children, or no calculated class, the coefficient stays empty.
            const std::optional<Currency> b =
                date.Barem(static_cast<int>(cerere->integer(QStringLiteral("TipCerere"))),
                           nrCopii >= 4 ? 4 : static_cast<int>(nrCopii), clasa.Clasa, dataCalcul);
            if (b)
                barem = TextNumar(*b) + QStringLiteral(" ISR");
        }
    } else {
        // The placeholder is still given a value, an empty one, when there are no thresholds; the
        // class and the coefficient likewise go in empty below.
        v.insert("#Praguri#", QString());
    }
    v.insert("#ClasaVenit#", clasaText);
    v.insert("#CoefBarem#", barem);
    return v;
}

bool CompleteazaFisa(qint64 cerereID, QByteArray& corp, const QDate& dataFisa)
{
    return CompleteazaCorp(corp, [&](Database& db) { return ValoriFisa(db, cerereID, dataFisa); });
}

} // namespace kestrova
