/*
 * Takes one snapshot of the settings globals and today's date for a print window, and gives the
 * pages their data through date().
 */
#include "printforms/contexttiparire.h"

#include "core/globals.h"

namespace kestrova {

const DateFormular& ContextTiparire::date() const
{
    // A reference is returned, so the empty record must outlive the call; every context without
    // data shares it.
    static const DateFormular gol;
    return Date ? *Date : gol;
}

ContextTiparire ContextTiparire::DinSetari(kestrova::TipFormular tipFormular, qint64 cerereID)
{
    ContextTiparire c;
    c.TipFormular = tipFormular;
    c.CerereID = cerereID;
    c.NrCerereTiparita = setari().NrCerereTiparita;
    c.NrCerereInAncheta = setari().NrCerereInAncheta;
    c.CertificarePrimar = setari().CertificarePrimar;
    c.Cerere13Pag = setari().Cerere13Pag;
    c.Ancheta14Pag = setari().Ancheta14Pag;
    c.AngajamentPlata = setari().AngajamentPlata;
    c.DataCerereTiparita = setari().DataCerereTiparita;
    c.StrSat = setari().StrSat;
    // Unqualified, the name would mean the class member here, not the global.
    c.CaleAplicatie = ::kestrova::CaleAplicatie;
    c.Azi = QDate::currentDate();
    return c;
}

} // namespace kestrova
