#include "printforms/contexttiparire.h"

#include "core/globals.h"

namespace kestrova {

const DateFormular& ContextTiparire::date() const
{
    static const DateFormular gol;
    return Date ? *Date : gol;
}

ContextTiparire ContextTiparire::DinSetari(kestrova::TipFormular tipFormular, qint64 cerereID)
{
    ContextTiparire c;
    c.TipFormular = tipFormular;
    c.CerereID = cerereID;
    c.NrCerereTiparita = ::kestrova::NrCerereTiparita;
    c.NrCerereInAncheta = ::kestrova::NrCerereInAncheta;
    c.CertificarePrimar = ::kestrova::CertificarePrimar;
    c.Cerere13Pag = ::kestrova::Cerere13Pag;
    c.Ancheta14Pag = ::kestrova::Ancheta14Pag;
    c.AngajamentPlata = ::kestrova::AngajamentPlata;
    c.DataCerereTiparita = ::kestrova::DataCerereTiparita;
    c.StrSat = ::kestrova::StrSat;
    c.CaleAplicatie = ::kestrova::CaleAplicatie;
    c.Azi = QDate::currentDate();
    return c;
}

} // namespace kestrova
