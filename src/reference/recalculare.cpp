#include "reference/recalculare.h"

#include "application/datecalculbd.h"
#include "core/globals.h"
#include "core/scrierebloc.h"
#include "platform/ui/ui.h"
#include "reference/parametri.h"

#include <algorithm>
#include <vector>

namespace kestrova {

RezultatRecalculare RecalculeazaCuantumuri(Database& db, DateCalculCuantum& date)
{
    RezultatRecalculare rezultat;

    // The thresholds first: without them no amount from 01.07.2013 on can be
    // computed, and a register set to 0 would hide the fault.
    if (!CitestePraguri(date.PraguriVenit(), rezultat.Mesaje))
        return rezultat;

    Tranzactie tranzactie(db);
    const std::vector<CerereDeCalculat> cereri = CereriCurenteDeCalculat(db);

    const int total = static_cast<int>(cereri.size());
    std::unique_ptr<Progress> progres =
        ui().progress(QStringLiteral("Se recalculeaza cuantumul cererilor..."), total, QStringLiteral("Valoare ISR"));
    // Computed and written in blocks, only the amounts that change, by one
    // prepared statement; the progress window is told between blocks.
    const QString update = QStringLiteral("UPDATE Cereri SET Cuantum = ? WHERE CerereID = ?");
    ScriereBlocuri scriere(db, *progres);
    IntrareCalcul intrare;
    for (const CerereDeCalculat& c : cereri) {
        c.Intrare(intrare, lunaActiva().Luna, lunaActiva().An);
        const Currency cuantum = CalculeazaCuantum(intrare, date).Cuantum;
        if (cuantum.isZero())
            ++rezultat.NrZero;
        bool continua = true;
        if (c.CuantumNul || cuantum != c.Cuantum) {
            if (!c.CuantumNul || !cuantum.isZero())
                ++rezultat.NrModificate;
            continua = scriere.adauga(update, {cuantum, c.CerereID});
        } else {
            continua = scriere.sari();
        }
        if (!continua) {
            rezultat.stare = RezultatRecalculare::Stare::Renuntat;
            return rezultat;
        }
    }
    if (!scriere.incheie(total)) {
        rezultat.stare = RezultatRecalculare::Stare::Renuntat;
        return rezultat;
    }
    tranzactie.commit();
    rezultat.stare = RezultatRecalculare::Stare::Recalculat;
    rezultat.NrCereri = total;
    return rezultat;
}

RezultatRecalculare SchimbaIsr(Database& db, const QString& textIsr)
{
    Tranzactie t(db);
    ScrieParametru(db, QStringLiteral("ISR"), textIsr);
    DateCalculRulare date(db);
    date.setIsr(textIsr);
    RezultatRecalculare r = RecalculeazaCuantumuri(db, date);
    if (r.stare == RezultatRecalculare::Stare::Recalculat)
        t.commit();
    return r;
}

QString TextIsr(const QString& valoare, const QString& zecimale)
{
    QString text = QString::number(valoare.trimmed().toLongLong());
    if (zecimale.trimmed().toLongLong() > 0)
        text += u'.' + zecimale.trimmed();
    return text;
}

bool IsrValid(const QString& text)
{
    return Currency::parse(text).value_or(Currency()) >= Currency::fromLei(1);
}

CasuteIsr CasuteDinIsr(const QString& stocat)
{
    const QStringList bucati = stocat.split(u'.');
    if (bucati.size() == 2)
        return {bucati[0], bucati[1]};
    return {bucati[0], QStringLiteral("000")};
}

QString MesajRecalculare(const RezultatRecalculare& r)
{
    return QStringLiteral("A fost recalculat cuantumul pentru %1 cereri.\n"
                          "Cereri cu cuantum 0: %2.\nCereri al caror cuantum s-a modificat: %3.")
        .arg(r.NrCereri)
        .arg(r.NrZero)
        .arg(r.NrModificate);
}

} // namespace kestrova
