#include "decisions/anchetabd.h"

#include "core/inregistrarestearsa.h"
#include "decisions/campuri.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"

#include <QStringList>

namespace kestrova {

using decizii::ValoareIntreaga;
using decizii::ValoareNumerica;

const std::array<CodAncheta, 4> CoduriAncheta{{
    {&DateAncheta::TipLocuinta, "TipLocuinta", 4},
    {&DateAncheta::RegimJuridic, "RegimJuridic", 5},
    {&DateAncheta::TipLocuire, "TipLocuire", 7},
    {&DateAncheta::TipDetinere, "TipDetinere", 8},
}};

const std::array<TextAncheta, 11> TexteAncheta{{
    {&DateAncheta::NrCamere, "NrCamere"},
    {&DateAncheta::SuprUtila, "SuprUtila"},
    {&DateAncheta::Bunuri, "Bunuri"},
    {&DateAncheta::Igiena, "Igiena"},
    {&DateAncheta::Teren, "Teren"},
    {&DateAncheta::Cladiri, "Cladiri"},
    {&DateAncheta::Spatii, "Spatii"},
    {&DateAncheta::AlteBunuri, "AlteBunuri"},
    {&DateAncheta::StareSanatate, "StareSanatate"},
    {&DateAncheta::Nevoi, "Nevoi"},
    {&DateAncheta::Aspecte, "Aspecte"},
}};

std::optional<DateAncheta> CitesteAncheta(Database& db, qint64 anchetaId)
{
    const std::optional<Row> r = db.first(QStringLiteral("SELECT * FROM Anchete WHERE AnchetaID = ?"), {anchetaId});
    if (!r)
        return std::nullopt;
    DateAncheta a;
    a.AnchetaID = anchetaId;
    a.CerereID = r->integer(QStringLiteral("CerereID"));
    a.DataAncheta = r->date(QStringLiteral("DataAncheta"));
    a.Intocmitor = r->text(QStringLiteral("Intocmitor"));
    a.DataExpirarii = r->date(QStringLiteral("DataExpirarii"));
    a.Motiv = r->text(QStringLiteral("Motiv"));
    a.NrMembrii = r->text(QStringLiteral("NrMembrii"));
    a.NrCopii = r->text(QStringLiteral("NrCopii"));
    for (const CodAncheta& c : CoduriAncheta)
        a.*c.camp = r->integer(QString::fromLatin1(c.coloana));
    for (const TextAncheta& t : TexteAncheta)
        a.*t.camp = r->text(QString::fromLatin1(t.coloana));
    return a;
}

std::optional<RefuzAncheta> VerificaAncheta(Database& db, const DateAncheta& a, const std::function<Expirare()>& recalculeaza)
{
    // The inquiry and its application before anything else: the checks
    // below would read a deleted application as one without children.
    if (a.AnchetaID != 0)
        CereInregistrarea(db, QStringLiteral("Anchete"), QStringLiteral("AnchetaID"), a.AnchetaID);
    CereCererea(db, a.CerereID);
    try {
        const std::optional<Row> c =
            db.first(QStringLiteral("SELECT NrCopii FROM Cereri WHERE CerereID = ?"), {a.CerereID});
        const qint64 copiiCerere = c ? c->integer(QStringLiteral("NrCopii")) : 0;
        if (ValoareIntreaga(a.NrCopii) != copiiCerere)
            ui().message(QStringLiteral("Numarul de copii din Ancheta nu coincide cu numarul de copii din Cerere. "
                                        "Verificati cauza in Cerere!"));
        if (!a.DataAncheta.isValid())
            return RefuzAncheta{QStringLiteral("Nu puteti salva datele inainte de a Data Ancheta"), CampAncheta::Data};
        if (recalculeaza().motiv == Expirare::Motiv::Incetata)
            ui().message(QStringLiteral("Pentru Data Selectata nu mai sunt copii, asa ca ancheta nu are sens! Fie "
                                        "schimbati Data Anchetei, fie Renuntati"));
    } catch (const DbError& e) {
        if (e.kind() == DbError::Kind::RowGone)
            throw;
        return RefuzAncheta{TextEroare(e.number(), e.description()), CampAncheta::Niciunul};
    }
    const struct {
        bool greseala;
        const char* mesaj;
        CampAncheta camp;
    } verificari[] = {
        {a.Intocmitor.trimmed().isEmpty(), "Nu puteti salva datele inainte de a introduce Numele Intocmitorului",
         CampAncheta::Intocmitor},
        {ValoareNumerica(a.NrCamere).isZero(), "Nu puteti salva datele inainte de a introduce Numarul de camere",
         CampAncheta::NrCamere},
        {ValoareNumerica(a.SuprUtila).isZero(), "Nu puteti salva datele inainte de a introduce Suprafata",
         CampAncheta::SuprUtila},
        {a.TipLocuinta == 0, "Tipul locuintei incorect. Selectati din lista!", CampAncheta::TipLocuinta},
        {a.RegimJuridic == 0, "Regim juridic incorect. Selectati un Regim juridic din lista!", CampAncheta::RegimJuridic},
        {a.TipDetinere == 0, "Detine in proprietate incorect. Selectati din lista: 'in proprietate' sau 'in folosinta'!",
         CampAncheta::TipDetinere},
    };
    for (const auto& v : verificari)
        if (v.greseala)
            return RefuzAncheta{QString::fromLatin1(v.mesaj), v.camp};
    return std::nullopt;
}

qint64 SalveazaAncheta(Database& db, const DateAncheta& a)
{
    QStringList coloane{QStringLiteral("DataAncheta"), QStringLiteral("Intocmitor"), QStringLiteral("DataExpirarii"),
                        QStringLiteral("Motiv"),       QStringLiteral("NrMembrii"),  QStringLiteral("NrCopii")};
    Params valori{a.DataAncheta, a.Intocmitor.trimmed(), a.DataExpirarii, a.Motiv, a.NrMembrii, a.NrCopii};
    for (const CodAncheta& c : CoduriAncheta) {
        coloane << QString::fromLatin1(c.coloana);
        const qint64 cod = a.*c.camp;
        valori.push_back(cod == 0 ? Param(nullptr) : Param(cod));
    }
    for (const TextAncheta& t : TexteAncheta) {
        coloane << QString::fromLatin1(t.coloana);
        valori.push_back((a.*t.camp).trimmed());
    }

    Tranzactie tr(db);
    // Deleted on another PC after the checks: nothing is written under it.
    if (a.AnchetaID != 0)
        CereInregistrarea(db, QStringLiteral("Anchete"), QStringLiteral("AnchetaID"), a.AnchetaID);
    CereCererea(db, a.CerereID);
    qint64 id = a.AnchetaID;
    if (id != 0) {
        valori.push_back(id);
        db.execOne(QStringLiteral("UPDATE Anchete SET ") + coloane.join(QStringLiteral(" = ?, "))
                       + QStringLiteral(" = ? WHERE AnchetaID = ?"),
                   valori);
    } else {
        id = db.nextKey(QStringLiteral("Anchete"), QStringLiteral("AnchetaID"));
        valori.prepend(a.CerereID);
        valori.prepend(id);
        coloane.prepend(QStringLiteral("CerereID"));
        coloane.prepend(QStringLiteral("AnchetaID"));
        const QStringList semne(coloane.size(), QStringLiteral("?"));
        db.exec(QStringLiteral("INSERT INTO Anchete (") + coloane.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                    + semne.join(QStringLiteral(", ")) + u')',
                valori);
    }
    tr.commit();
    return id;
}

} // namespace kestrova
