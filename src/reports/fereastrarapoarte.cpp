#include "reports/fereastrarapoarte.h"

#include "core/globals.h"
#include "reference/primarie.h"

namespace kestrova::rapoarte {

const QStringList& TipuriRaport()
{
    static const QStringList tipuri = [] {
        QStringList l;
        for (const DescriereRaport& d : TabelRapoarte())
            l.append(d.text);
        return l;
    }();
    return tipuri;
}

QStringList OrdonariRaport(bool cuNr)
{
    QStringList l = {QStringLiteral("Ordinea introducerii datelor"), QStringLiteral("NrCerere"),
                     QStringLiteral("Nume, Prenume"), QStringLiteral("Strada")};
    if (cuNr)
        l.append(QStringLiteral("Nr"));
    return l;
}

const QStringList& TipuriCerere()
{
    static const QStringList l = {QStringLiteral("Toate"), QStringLiteral("Complementare"),
                                  QStringLiteral("Monoparentale")};
    return l;
}

const QStringList& FormatePagina()
{
    static const QStringList l = {QStringLiteral("A3"), QStringLiteral("A4"), QStringLiteral("A5")};
    return l;
}

bool ArataButoaneBAS(const QString& localitate, const QString& codFiscal, const QString& localitateBAS,
                     const QString& codFiscalBAS)
{
    const QString loc = localitateBAS.trimmed();
    if (!loc.isEmpty() && localitate.trimmed().compare(loc, Qt::CaseInsensitive) == 0)
        return true;
    const QString cod = codFiscalBAS.trimmed();
    return !cod.isEmpty() && codFiscal.trimmed() == cod;
}

bool ArataButoaneBAS(Database& db)
{
    const std::optional<Row> r = primarie::PrimulRand(db);
    if (!r)
        return false;
    return ArataButoaneBAS(r->text(QStringLiteral("Localitate")), r->text(QStringLiteral("CodFiscal")),
                           setari().LocalitateBAS, setari().CodFiscalBAS);
}

} // namespace kestrova::rapoarte
