/*
 * Turns the figures of an import into the Romanian texts the clerk reads (why it failed, what is
 * about to be added, what was added) and writes the lists behind them whole to a text file. A
 * result is first paired with titles as a set of ListaTitlu, and the same set serves both the
 * message and the file, so the two agree in titles, counts and order. The order of calls matters:
 * the caller tries ScrieListe first, then passes the message function a flag saying whether the
 * file holds the lists, and long lists are shortened to a title and count only when it does.
 * Nothing is kept between calls; the database is neither read nor changed here.
 */
#include "import/importmesaje.h"

#include "import/importstrain.h"
#include "import/numereimport.h"
#include "platform/db/eroarebd.h"
#include "platform/ini/jurnal.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace kestrova {

namespace {

// A claim about the register that nothing here verifies. Both failure texts include it, so they
// fit only where the import has committed nothing.
const QString NimicImportat = QStringLiteral("Nu s-a importat nimic: registrul a ramas cum era.");

// What the clerk can do after a database failure of the kind.
QString SfatImport(DbError::Kind fel)
{
    // Damaged, Schema and Missing share one answer because trying the same file again would not
    // help. A kind added to DbError later falls into the default and is told to try again, with no
    // warning from the compiler.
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

// All four texts go into a single arg() call, which fills the markers in one pass. A path holding
// a percent sign and a digit, such as "lista%2.mdb", is therefore left as it is; with chained
// calls the cause would land inside the path.
QString MesajNeimportabil(const QString& fisier, const DbError& e)
{
    return QStringLiteral("Fisierul %1 nu poate fi importat: %2\n%3 %4")
        .arg(CaleInMesaj(fisier), CauzaEroare(e), NimicImportat, SfatImport(e.kind()));
}

QString MesajImportOprit(const DbError& e)
{
    // Damaged and Missing are taken out before SfatImport is asked, since its advice to choose
    // another file suits a message about a chosen file, and this one names none.
    const QString sfat = e.kind() == DbError::Kind::Damaged || e.kind() == DbError::Kind::Missing
                             ? QStringLiteral("Chemati persoana care se ocupa de calculatoare.")
                             : SfatImport(e.kind());
    return QStringLiteral("Importul nu s-a putut face: %1\n%2 %3").arg(CauzaEroare(e), NimicImportat, sfat);
}

namespace {

// The titles are shared by the single-list functions and the sets below, so a change of wording
// reaches the messages and the written file together.
const QString TitluOmise = QStringLiteral("Randuri neimportate");
const QString TitluMembriLipsa = QStringLiteral("Familii deja in registru carora le lipseste un membru din fisier "
                                                "(cererea ramane asa cum este; adaugati-l din fereastra cererii)");
const QString TitluFaraNumar = QStringLiteral("Familii fara numar de dosar sau de cerere (primesc numarul 0)");
const QString TitluFaraCerere =
    QStringLiteral("Persoane din registrul strain care nu intra in nici o cerere (se adauga fara cerere)");
const QString TitluNumePastrate =
    QStringLiteral("Persoane cu alt nume in registrul strain decat in registru (raman cu numele din registru)");
const QString TitluNumereSchimbate =
    QStringLiteral("Numere de dosar sau de cerere deja folosite, inlocuite cu numere noi la dosar si la cerere");
const QString TitluDispozitiiComune = QStringLiteral("Dispozitii cu un numar si un an pe care ii are si o dispozitie "
                                                     "din registru (raman cu numarul cu care au fost semnate)");

// A list for the end of a message: its title with the count and its first
// lines, and how many more there are when it is longer; a longer list that
// the file of the lists holds (`inFisier`) by its title and count alone.
QString lista(const ListaTitlu& l, bool inFisier = false)
{
    // An empty list gives no text at all, not a title with 0, so callers can append the result
    // without testing it first.
    if (l.randuri->isEmpty())
        return {};
    // The calls are chained, so the title goes in first and the count then takes the lowest marker
    // left. A title with a marker of its own, such as "%1", would swallow the count; the titles
    // here hold none.
    QString text = QStringLiteral("\n\n%1: %2").arg(l.titlu).arg(l.randuri->size());
    // Only a long list is cut to its title; a short one is still shown line by line even when the
    // file holds it too. The words "de mai jos" count on the caller adding the file's name after
    // this text.
    if (inFisier && l.randuri->lunga())
        return text + QStringLiteral(" (toate, in fisierul de mai jos)");
    for (const QString& r : l.randuri->primele())
        text += QStringLiteral("\n- ") + r;
    // With 50 lines in the list and 20 of them in primele(), the last line reads "... si inca 30".
    if (l.randuri->lunga())
        text += QStringLiteral("\n- ... si inca %1").arg(l.randuri->size() - l.randuri->primele().size());
    return text;
}

QString liste(const QList<ListaTitlu>& l, bool inFisier)
{
    QString text;
    for (const ListaTitlu& x : l)
        text += lista(x, inFisier);
    return text;
}

} // namespace

// The flag keeps its default here, so a long list shows its first lines and how many are left, and
// no file is mentioned. The temporary ListaTitlu only points at the caller's list and is gone when
// the call ends. The other single-list functions work alike.
QString ListaOmise(const ListaRanduri& omise)
{
    return lista({TitluOmise, &omise});
}

QString ListaFaraNumar(const ListaRanduri& familii)
{
    return lista({TitluFaraNumar, &familii});
}

QString ListaPersoaneFaraCerere(const ListaRanduri& persoane)
{
    return lista({TitluFaraCerere, &persoane});
}

QString ListaMembriLipsa(const ListaRanduri& familii)
{
    return lista({TitluMembriLipsa, &familii});
}

namespace {

// The question's sentence on those families (ListaMembriLipsa), how many.
QString FrazaMembriLipsa(int familii)
{
    // The singular is written out apart because the verbs and nouns of the whole sentence change
    // with the number, not just the counted word.
    return familii == 1 ? QStringLiteral("La 1 familie deja in registru, cererea din registru nu are toti membrii din fisier: "
                                         "ramane asa cum este. Se arata mai jos.")
                        : QStringLiteral("La %1 deja in registru, cererile din registru nu au toti membrii din fisier: raman "
                                         "asa cum sunt. Se arata mai jos.")
                              .arg(Numarat(familii, QStringLiteral("familie"), QStringLiteral("familii")));
}

} // namespace

QString ListaNumePastrate(const ListaRanduri& persoane)
{
    return lista({TitluNumePastrate, &persoane});
}

// The entries hold pointers to the lists inside `r`, not copies: `r` must outlive the returned set
// and must not be a temporary that ends before the set is used. The same holds for ListeImport and
// ListeStrain.
QList<ListaTitlu> ListeIntrebare(const RezultatImport& r)
{
    // Replaced numbers and shared dispositions are left out on purpose of the set: IntrebareImport
    // gives the dispositions only as a count and says they are shown at the end, which ListeImport
    // does.
    return {{TitluFaraNumar, &r.FaraNumar}, {TitluMembriLipsa, &r.MembriLipsa}, {TitluOmise, &r.Omise}};
}

QList<ListaTitlu> ListeImport(const RezultatImport& r)
{
    return {{TitluFaraNumar, &r.FaraNumar},
            {TitluNumereSchimbate, &r.NumereSchimbate},
            {TitluDispozitiiComune, &r.DispozitiiComune},
            {TitluNumePastrate, &r.NumePastrate},
            {TitluMembriLipsa, &r.MembriLipsa},
            {TitluFaraCerere, &r.PersoaneFaraCerere},
            {TitluOmise, &r.Omise}};
}

// The same set is written to the file and shown in the question, so a sentence of IntrebareStrain
// that says "Se arata mai jos" needs its list here. Numbers already used come only as a count,
// numereFolosite, and have no list.
QList<ListaTitlu> ListeStrain(const MarimeStraina& m)
{
    return {{TitluFaraNumar, &m.faraNumar},
            {TitluNumePastrate, &m.numePastrate},
            {TitluMembriLipsa, &m.membriLipsa},
            {TitluFaraCerere, &m.persoaneFaraCerere},
            {TitluOmise, &m.omise}};
}

// One long list is enough for true, and the file then receives the short lists as well. An empty
// set gives false.
bool ListeLungi(const QList<ListaTitlu>& l)
{
    return std::any_of(l.begin(), l.end(), [](const ListaTitlu& x) { return x.randuri->lunga(); });
}

// Writes the heading, then each list that is not empty as a title with its count and one "- " line
// per row, in UTF-8. The work is done on the path ScrieIntreg hands to the function, not on
// `tinta`. A failed write is logged and returned without a text, while a list that cannot be read
// back returns its own explanation.
RezultatScriere ScrieListe(const QString& tinta, const QString& antet, const QList<ListaTitlu>& l)
{
    // What the writer says in its own words goes to the log; the clerk reads
    // the cause the folder shows (a full disk, a folder only read).
    const auto esuat = [](const QFile& f) {
        JurnalizeazaEroare(QStringLiteral("%1: %2").arg(f.fileName(), f.errorString()));
        return RezultatScriere::Esuat();
    };
    // Names and CNPs: the file is its user's alone from its first byte.
    return ScrieIntreg(
        tinta,
        [&](const QString& temporar) {
            QFile f(temporar);
            if (!f.open(QIODevice::WriteOnly))
                return esuat(f);
            // write() gives the number of bytes taken, or -1. The newline makes each piece at
            // least one byte long, so anything not above 0 is a failure. Once `bun` is false it
            // stays so and the remaining lists are passed over.
            bool bun = f.write(antet.toUtf8() + '\n') > 0;
            for (const ListaTitlu& x : l) {
                if (!bun || x.randuri->isEmpty())
                    continue;
                bun = f.write(QStringLiteral("\n%1: %2\n").arg(x.titlu).arg(x.randuri->size()).toUtf8()) > 0;
                // The lines go out as they are read: the file's size is not held.
                const bool citit = x.randuri->fiecare([&](const QString& r) {
                    // The callback returns nothing and so cannot end the reading. The test stops
                    // further writes after a failure and keeps a later success from hiding it.
                    if (bun)
                        bun = f.write(QStringLiteral("- ").toUtf8() + r.toUtf8() + '\n') > 0;
                });
                // A list that could not be read is told apart from a disk that could not be
                // written, and is checked first. Without this a file missing rows would pass as
                // whole, since the writes themselves succeeded.
                if (!citit)
                    return RezultatScriere::Esuat(
                        QStringLiteral("Lista \"%1\" nu a putut fi citita din fisierul ei temporar.").arg(x.titlu));
            }
            // QFile buffers what it is given, so a full disk may show up only when the buffer is
            // flushed; successful write() calls alone prove little.
            if (!bun || !f.flush())
                return esuat(f);
            f.close();
            // The error is read after close(), so that a failure in closing counts too.
            return f.error() == QFileDevice::NoError ? RezultatScriere::Reusit() : esuat(f);
        },
        AccesFisier::Privat);
}

// Made from the plan, before anything is written. Families to add are counted by r.Cereri, one
// application for each family. Each further sentence appears only when its count or list is not
// empty, then come the lists and last the question itself.
QString IntrebareImport(const QString& fisier, const RezultatImport& r, bool listeInFisier)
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
    // Omise counts rows and FamiliiOmise counts families, so the list can have rows while no whole
    // family is left out. Three rows with FamiliiOmise 0 read "Unele randuri din fisier"; the same
    // three with FamiliiOmise 1 read "1 familie din fisier".
    if (!r.Omise.isEmpty())
        text += u'\n'
            + (r.FamiliiOmise == 0   ? QStringLiteral("Unele randuri din fisier nu se vor importa")
               : r.FamiliiOmise == 1 ? QStringLiteral("1 familie din fisier nu se va importa")
                                     : QStringLiteral("%1 din fisier nu se vor importa").arg(familii(r.FamiliiOmise)))
            + QStringLiteral(": de ce, mai jos (lista se arata si la sfarsit).");
    return text + liste(ListeIntrebare(r), listeInFisier) + QStringLiteral("\n\nImportati familiile din fisier?");
}

QString MesajImport(const RezultatImport& r, bool listeInFisier)
{
    // The two counts of dossiers without a number read " fara numar de casa"
    // alone when every number was found.
    const auto numar = [](int n) { return n > 0 ? QString::number(n) : QString(); };
    // These four counts are shown even when they are 0; the lines that follow, up to the two on
    // missing numbers, appear only when there is something to tell.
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
    // No newline ends this line, because each list brings its own blank line in front.
    text += numar(r.FaraNrAp) + QStringLiteral(" fara numar apartament");
    return text + liste(ListeImport(r), listeInFisier);
}

// The text opens with the counts and ends without a question, because callers put their own words
// before it and the closing question after it. A refusal in `m.refuz` is not looked at here;
// callers deal with it first.
QString IntrebareStrain(const MarimeStraina& m, bool listeInFisier)
{
    QString text = QStringLiteral("%1 si %2. Se vor adauga in registru persoanele, cate un dosar si o "
                                  "cerere aprobata pentru fiecare familie, cu membrii si veniturile lor.")
                       .arg(Numarat(m.persoane, QStringLiteral("persoana"), QStringLiteral("persoane")),
                            Numarat(m.familii, QStringLiteral("familie"), QStringLiteral("familii")));
    const QString vin = Numarat(m.familiiNoi, QStringLiteral("familie"), QStringLiteral("familii"));
    // Either count is enough: two persons brought earlier with no family still give the longer
    // sentence. The number to add now is familiiNoi as it was counted, not familii less existente,
    // so the figures need not add up when families are left out.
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
        // With no whole family left out the sentence speaks of persons, though the list below
        // still gives the reasons.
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
    return text + liste(ListeStrain(m), listeInFisier);
}

} // namespace kestrova
