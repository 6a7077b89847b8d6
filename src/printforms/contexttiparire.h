#pragma once
// What every page routine of the printed forms is given besides its canvas:
// the form kind, the application being printed and the options read from
// the settings, fixed when the print window loads.

#include "printforms/dateformular.h"
#include "printforms/dictmembrii.h"
#include "printforms/tipformular.h"

#include <QDate>
#include <memory>
#include <QString>
#include <cstdint>

namespace kestrova {

struct ContextTiparire {
    kestrova::TipFormular TipFormular = kestrova::TipFormular::CerereGoala;
    // The application printed (CerereID); 0 for none.
    qint64 CerereID = 0;

    // Options of the settings file ([Generale], [Cereri]).
    std::uint8_t NrCerereTiparita = 0;
    std::uint8_t NrCerereInAncheta = 0;
    std::uint8_t CertificarePrimar = 0;
    std::uint8_t Cerere13Pag = 0;
    std::uint8_t Ancheta14Pag = 0;
    std::uint8_t AngajamentPlata = 0;
    std::uint8_t DataCerereTiparita = 0;
    QString StrSat;

    // The program folder (logos) and the day of the printing.
    QString CaleAplicatie;
    QDate Azi;

    // The executable's base name the commitment's benefits text follows; empty: the running program's.
    QString NumeExecutabil;

    // The modification form: its changed members (fixed when its window
    // loads) and the key of the first member on the page being drawn.
    std::shared_ptr<const kestrova::DictMembrii> DictMembrii;
    int IndexMembruA1 = 0;

    // What the pages print, read when the window loads; none: the blank
    // forms with empty lists.
    std::shared_ptr<const DateFormular> Date;
    const DateFormular& date() const;
    const ListeFormular& liste() const { return date().Liste; }

    // The origin of the page being drawn (mm), set by each page routine.
    double OrigineX = 25;
    double OrigineY = 25;

    // The kinds filled from the database, the application kinds and the inquiry kinds.
    bool completat() const { return EsteCompletat(TipFormular); }
    bool esteCerere() const { return EsteCerere(TipFormular); }
    bool esteAncheta() const { return EsteAncheta(TipFormular); }

    // The context of a window opened now: the options from the globals the
    // start-up loaded (CitesteSetari), the program folder, today.
    static ContextTiparire DinSetari(kestrova::TipFormular tipFormular, qint64 cerereID);
};

} // namespace kestrova
