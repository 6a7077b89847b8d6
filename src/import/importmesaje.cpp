#include "import/importmesaje.h"

#include "import/importstrain.h"
#include "import/numereimport.h"
#include "platform/db/eroarebd.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace kestrova {

namespace {

const QString NimicImportat = QStringLiteral("Nu s-a importat nimic: registrul a ramas cum era.");

// What the clerk can do after a database failure of the kind.
QString SfatImport(DbError::Kind fel)
{
    switch (fel) {
    case DbError::Kind::Full: return QStringLiteral("Faceti loc pe disc si incercati din nou.");
    case DbError::Kind::Busy: return QStringLiteral("Incercati din nou peste cateva clipe.");
    case DbError::Kind::Unreachable: return QStringLiteral("Verificati reteaua si drepturile de acces, apoi incercati din nou.");
    case DbError::Kind::Damaged:
    case DbError::Kind::Schema:
    case DbError::Kind::Missing: return QStringLiteral("Alegeti alt fisier.");
    default: return QStringLiteral("Incercati din nou.");
    }
}

} // namespace

QString MesajNeimportabil(const QString& fisier, const DbError& e)
{
    return QStringLiteral("Fisierul %1 nu poate fi importat: %2\n%3 %4")
        .arg(CaleInMesaj(fisier), CauzaEroare(e), NimicImportat, SfatImport(e.kind()));
}

QString MesajImportOprit(const DbError& e)
{
    const QString sfat = e.kind() == DbError::Kind::Damaged || e.kind() == DbError::Kind::Missing
                             ? QStringLiteral("Chemati persoana care se ocupa de calculatoare.")
                             : SfatImport(e.kind());
    return QStringLiteral("Importul nu s-a putut face: %1\n%2 %3").arg(CauzaEroare(e), NimicImportat, sfat);
}

namespace {

// A list for the end of a message: its title with the count, and every one
// of its lines (a long message shows its start, and the whole of it under
// "Detalii...").
QString lista(const QString& titlu, const QStringList& randuri)
{
    if (randuri.isEmpty())
        return {};
    QString text = QStringLiteral("\n\n%1: %2").arg(titlu).arg(randuri.size());
    for (const QString& r : randuri)
        text += QStringLiteral("\n- ") + r;
    return text;
}


} // namespace

QString ListaOmise(const QStringList& omise)
{
    return lista(QStringLiteral("Randuri neimportate"), omise);
}

QString ListaFaraNumar(const QStringList& familii)
{
    return lista(QStringLiteral("Familii fara numar de dosar sau de cerere (primesc numarul 0)"), familii);
}

QString ListaPersoaneFaraCerere(const QStringList& persoane)
{
    return lista(QStringLiteral("Persoane din registrul strain care nu intra in nici o cerere (se adauga fara cerere)"),
                 persoane);
}

QString ListaMembriLipsa(const QStringList& familii)
{
    return lista(QStringLiteral("Familii deja in registru carora le lipseste un membru din fisier (cererea ramane asa cum "
                                "este; adaugati-l din fereastra cererii)"),
                 familii);
}

namespace {

// The question's sentence on those families (ListaMembriLipsa), how many.
QString FrazaMembriLipsa(int familii)
{
    return familii == 1 ? QStringLiteral("La 1 familie deja in registru, cererea din registru nu are toti membrii din fisier: "
                                         "ramane asa cum este. Se arata mai jos.")
                        : QStringLiteral("La %1 deja in registru, cererile din registru nu au toti membrii din fisier: raman "
                                         "asa cum sunt. Se arata mai jos.")
                              .arg(Numarat(familii, QStringLiteral("familie"), QStringLiteral("familii")));
}

} // namespace

QString ListaNumePastrate(const QStringList& persoane)
{
    return lista(QStringLiteral("Persoane cu alt nume in registrul strain decat in registru (raman cu numele din registru)"),
                 persoane);
}

QString IntrebareImport(const QString& fisier, const RezultatImport& r)
{
    const auto familii = [](qint64 n) { return Numarat(n, QStringLiteral("familie"), QStringLiteral("familii")); };
    QString text = QStringLiteral("Din fisierul %1 se vor adauga in registru %2.").arg(CaleInMesaj(fisier), familii(r.Cereri));
    if (r.Existente > 0)
        text += u'\n'
            + (r.Existente == 1 ? QStringLiteral("1 familie din fisier este deja in registru si ramane asa cum este.")
                                : QStringLiteral("%1 din fisier sunt deja in registru si raman asa cum sunt.")
                                      .arg(familii(r.Existente)));
    if (!r.FaraNumar.isEmpty())
        text += u'\n' + FrazaFaraNumar(static_cast<int>(r.FaraNumar.size()), QStringLiteral("fisier"));
    if (!r.NumereSchimbate.isEmpty())
        text += u'\n' + FrazaNumereSchimbate(static_cast<int>(r.NumereSchimbate.size()), QStringLiteral("fisier"));
    if (!r.DispozitiiComune.isEmpty())
        text += u'\n'
            + (r.DispozitiiComune.size() == 1
                   ? QStringLiteral("1 dispozitie are un numar si un an pe care ii are si o dispozitie din registru: "
                                    "ramane cu numarul cu care a fost semnata. La sfarsit se arata care.")
                   : QStringLiteral("%1 au un numar si un an pe care ii are si o dispozitie din registru: raman cu "
                                    "numarul cu care au fost semnate. La sfarsit se arata fiecare.")
                         .arg(Numarat(r.DispozitiiComune.size(), QStringLiteral("dispozitie"), QStringLiteral("dispozitii"))));
    if (!r.MembriLipsa.isEmpty())
        text += u'\n' + FrazaMembriLipsa(static_cast<int>(r.MembriLipsa.size()));
    if (!r.Omise.isEmpty())
        text += u'\n'
            + (r.FamiliiOmise == 0   ? QStringLiteral("Unele randuri din fisier nu se vor importa")
               : r.FamiliiOmise == 1 ? QStringLiteral("1 familie din fisier nu se va importa")
                                     : QStringLiteral("%1 din fisier nu se vor importa").arg(familii(r.FamiliiOmise)))
            + QStringLiteral(": de ce, mai jos (lista se arata si la sfarsit).");
    return text + ListaFaraNumar(r.FaraNumar) + ListaMembriLipsa(r.MembriLipsa) + ListaOmise(r.Omise)
        + QStringLiteral("\n\nImportati familiile din fisier?");
}

QString MesajImport(const RezultatImport& r)
{
    // The two counts of dossiers without a number read " fara numar de casa"
    // alone when every number was found.
    const auto numar = [](int n) { return n > 0 ? QString::number(n) : QString(); };
    QString text = QStringLiteral("Import terminat.\nPersoane: %1\nDosare: %2\nCereri: %3\nMembri in cereri: %4\n")
                       .arg(r.Persoane)
                       .arg(r.Dosare)
                       .arg(r.Cereri)
                       .arg(r.Legaturi);
    if (r.Venituri > 0)
        text += QStringLiteral("Venituri: %1\n").arg(r.Venituri);
    for (const auto& [fel, n] : r.Alte)
        text += QStringLiteral("%1: %2\n").arg(fel).arg(n);
    if (r.PersoaneDeja > 0)
        text += QStringLiteral("Persoane aduse deja de un import anterior: %1\n").arg(r.PersoaneDeja);
    if (r.PersoaneExistente > 0)
        text += QStringLiteral("Persoane care erau deja in registru (acelasi CNP si nume): %1\n").arg(r.PersoaneExistente);
    if (r.Existente > 0)
        text += QStringLiteral("Familii care erau deja in registru, lasate asa cum sunt: %1\n").arg(r.Existente);
    if (r.PersoaneNeaduse > 0)
        text += QStringLiteral("Persoane din fisier fara familie importata: %1\n").arg(r.PersoaneNeaduse);
    text += numar(r.FaraNrCasa) + QStringLiteral(" fara numar de casa\n");
    text += numar(r.FaraNrAp) + QStringLiteral(" fara numar apartament");
    text += ListaFaraNumar(r.FaraNumar);
    QStringList schimbate;
    for (const NumarSchimbat& n : r.NumereSchimbate)
        schimbate << (n.dosar > 0 && n.cerere > 0 && n.dosar != n.cerere
                          ? QStringLiteral("%1: dosarul %2, cererea %3 -> %4").arg(n.familie).arg(n.dosar).arg(n.cerere).arg(n.nou)
                          : QStringLiteral("%1: %2 -> %3").arg(n.familie).arg(std::max(n.dosar, n.cerere)).arg(n.nou));
    text += lista(QStringLiteral("Numere de dosar sau de cerere deja folosite, inlocuite cu numere noi la dosar si la cerere"),
                  schimbate);
    text += lista(QStringLiteral("Dispozitii cu un numar si un an pe care ii are si o dispozitie din registru (raman cu "
                                 "numarul cu care au fost semnate)"),
                  r.DispozitiiComune);
    return text + ListaNumePastrate(r.NumePastrate) + ListaMembriLipsa(r.MembriLipsa)
        + ListaPersoaneFaraCerere(r.PersoaneFaraCerere) + ListaOmise(r.Omise);
}

QString IntrebareStrain(const MarimeStraina& m)
{
    QString text = QStringLiteral("%1 si %2. Se vor adauga in registru persoanele, cate un dosar si o "
                                  "cerere aprobata pentru fiecare familie, cu membrii si veniturile lor.")
                       .arg(Numarat(m.persoane, QStringLiteral("persoana"), QStringLiteral("persoane")),
                            Numarat(m.familii, QStringLiteral("familie"), QStringLiteral("familii")));
    const QString vin = Numarat(m.familiiNoi, QStringLiteral("familie"), QStringLiteral("familii"));
    if (m.existente > 0 || m.persoaneDeja > 0)
        text += u'\n'
            + QStringLiteral("Un import anterior a adus deja %1 si %2, care raman asa cum sunt (o persoana nu se "
                             "adauga a doua oara). Se adauga acum %3.")
                  .arg(Numarat(m.persoaneDeja, QStringLiteral("persoana"), QStringLiteral("persoane")),
                       Numarat(m.existente, QStringLiteral("familie"), QStringLiteral("familii")), vin);
    else
        text += u'\n' + QStringLiteral("Se adauga acum %1.").arg(vin);
    if (!m.numePastrate.isEmpty())
        text += u'\n'
            + (m.numePastrate.size() == 1
                   ? QStringLiteral("1 persoana adusa deja are acum alt nume in registrul strain: ramane cu numele din "
                                    "registru. Se arata mai jos.")
                   : QStringLiteral("%1 aduse deja au acum alt nume in registrul strain: raman cu numele din registru. "
                                    "Se arata mai jos.")
                         .arg(Numarat(m.numePastrate.size(), QStringLiteral("persoana"), QStringLiteral("persoane"))));
    if (!m.membriLipsa.isEmpty())
        text += u'\n' + FrazaMembriLipsa(static_cast<int>(m.membriLipsa.size()));
    if (!m.faraNumar.isEmpty())
        text += u'\n' + FrazaFaraNumar(static_cast<int>(m.faraNumar.size()), QStringLiteral("registrul strain"));
    if (m.numereFolosite > 0)
        text += u'\n' + FrazaNumereSchimbate(m.numereFolosite, QStringLiteral("registrul strain"));
    if (!m.omise.isEmpty()) {
        text += u'\n'
            + (m.familiiOmise == 0   ? QStringLiteral("Unele persoane nu se vor importa")
               : m.familiiOmise == 1 ? QStringLiteral("1 familie nu se va importa")
                                     : QStringLiteral("%1 nu se vor importa")
                                           .arg(Numarat(m.familiiOmise, QStringLiteral("familie"), QStringLiteral("familii"))))
            + QStringLiteral(": de ce, mai jos (lista se arata si la sfarsit).");
    }
    if (!m.persoaneFaraCerere.isEmpty())
        text += u'\n'
            + (m.persoaneFaraCerere.size() == 1
                   ? QStringLiteral("1 persoana nu intra in nici o cerere: se adauga fara cerere. Se arata mai jos.")
                   : QStringLiteral("%1 nu intra in nici o cerere: se adauga fara cerere. Se arata mai jos.")
                         .arg(Numarat(m.persoaneFaraCerere.size(), QStringLiteral("persoana"), QStringLiteral("persoane"))));
    return text + ListaFaraNumar(m.faraNumar) + ListaNumePastrate(m.numePastrate) + ListaMembriLipsa(m.membriLipsa)
        + ListaPersoaneFaraCerere(m.persoaneFaraCerere) + ListaOmise(m.omise);
}

} // namespace kestrova
