#include "reference/recalculare.h"

#include "platform/ui/numartastat.h"

#include "application/datecalculbd.h"
#include "core/globals.h"
#include "core/scrierebloc.h"
#include "platform/ui/ui.h"
#include "reference/parametri.h"

#include <algorithm>
#include <vector>

namespace kestrova {

namespace {

// The amounts that change are written a block at a time, by one UPDATE over
// the block's (key, amount) pairs: a statement per application cost more than
// the calculation and the reading together. Each application whose amount
// changes draws a new mark, as every other change of it does.
constexpr int CereriPeScriere = 500;

QString sqlCuantumuri(qsizetype cereri)
{
    QString valori = QStringLiteral("(?, ?)");
    for (qsizetype i = 1; i < cereri; ++i)
        valori += QStringLiteral(", (?, ?)");
    return QStringLiteral("UPDATE Cereri SET Cuantum = v.column2, Versiune = marca_noua() FROM (VALUES %1) AS v"
                          " WHERE Cereri.CerereID = v.column1")
        .arg(valori);
}

} // namespace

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
    // Only the amounts that change are written; the progress window is told
    // every ScriereBlocuri::Bloc applications.
    Params bloc;
    bloc.reserve(2 * CereriPeScriere);
    const auto scrie = [&] {
        if (bloc.isEmpty())
            return;
        db.execMany(sqlCuantumuri(bloc.size() / 2), {bloc});
        bloc.clear();
    };
    IntrareCalcul intrare;
    int facute = 0;
    for (const CerereDeCalculat& c : cereri) {
        c.Intrare(intrare, lunaActiva().Luna, lunaActiva().An);
        const Currency cuantum = CalculeazaCuantum(intrare, date).Cuantum;
        if (cuantum.isZero())
            ++rezultat.NrZero;
        if (c.CuantumNul || cuantum != c.Cuantum) {
            if (!c.CuantumNul || !cuantum.isZero())
                ++rezultat.NrModificate;
            bloc << c.CerereID << cuantum;
            if (bloc.size() >= 2 * CereriPeScriere)
                scrie();
        }
        if (++facute % ScriereBlocuri::Bloc == 0 && !progres->step(facute)) {
            rezultat.stare = RezultatRecalculare::Stare::Renuntat;
            return rezultat;
        }
    }
    scrie();
    if (!progres->step(total)) {
        rezultat.stare = RezultatRecalculare::Stare::Renuntat;
        return rezultat;
    }
    tranzactie.commit();
    rezultat.stare = RezultatRecalculare::Stare::Recalculat;
    rezultat.NrCereri = total;
    return rezultat;
}

RezultatRecalculare SchimbaIsr(Database& db, const QString& textIsr, const std::optional<ParametruCitit>& incarcat)
{
    Tranzactie t(db);
    if (incarcat)
        ScrieParametruNeschimbat(db, QStringLiteral("ISR"), textIsr, *incarcat, RandTinut::Isr);
    else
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
    QString text = QString::number(CitesteNumar(valoare, FormatNumar{}).intreg());
    if (CitesteNumar(zecimale, FormatNumar{}).intreg() > 0)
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

QString MesajRecalculare(const RezultatRecalculare& r, const QString& textIsr)
{
    return QStringLiteral("A fost recalculat cuantumul pentru %1 cereri.\n"
                          "Cereri cu cuantum 0: %2.\nCereri al caror cuantum s-a modificat: %3.\n"
                          "ISR folosit: %4 lei.")
        .arg(r.NrCereri)
        .arg(r.NrZero)
        .arg(r.NrModificate)
        .arg(QString(textIsr).replace(u'.', u','));
}

} // namespace kestrova
