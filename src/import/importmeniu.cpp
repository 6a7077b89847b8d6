// The clerk's import from the menu: the foreign register's tables of the
// database file offered first; otherwise the file the clerk picks, copied
// (importcopie), then read, checked and planned to be asked about, and
// written (importbd for a register of the program, importstrain for a
// foreign register), all under one progress window; the end said
// (importmesaje).

#include "import/importbd.h"
#include "core/scriererefuzata.h"
#include "import/importcopie.h"
#include "import/importmesaje.h"
#include "import/importstrain.h"
#include "import/mersimport.h"

#include "core/globals.h"
#include "platform/sheetfile/sheetfile.h"
#include "platform/ui/intrebareireversibila.h"
#include "platform/ui/ui.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <memory>

namespace kestrova {

namespace {

const QString Titlu = QStringLiteral("Import");
const QString IntrebareStrainSfarsit = QStringLiteral("\n\nImportati registrul strain?");

// The file of one run's lists, in the clerk's documents: named by the first
// message with a list longer than it shows, and written anew by each later
// one, so that the last message's file holds every list of the run whole.
class FisierListe {
public:
    explicit FisierListe(QString sursa)
        : m_sursa(std::move(sursa))
    {
    }

    // The words for the end of a message whose lists are `liste`: the file
    // that holds them whole, or why it could not be written; nothing when
    // every list fits in the message and no earlier one was written.
    QString scrie(const QList<ListaTitlu>& liste)
    {
        if (!ListeLungi(liste))
            return spus();
        m_inFisier = false;
        if (m_cale.isEmpty()) {
            const QString folder = sheetfile::FolderDocumente();
            if (folder.isEmpty())
                return QStringLiteral("\n\nListele intregi nu au putut fi scrise: folderul de documente nu poate fi "
                                      "folosit.");
            m_cale = sheetfile::FisierNou(folder, QStringLiteral("Import"), QStringLiteral(".txt"), QDateTime::currentDateTime());
        }
        const QString antet =
            QStringLiteral("Import din %1, %2")
                .arg(m_sursa.isEmpty() ? QStringLiteral("registrul strain din baza de date") : QStringLiteral("fisierul ") + CaleInMesaj(m_sursa),
                     QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")));
        const RezultatScriere scris = ScrieListe(m_cale, antet, liste);
        m_scris = m_scris || scris.ok;
        m_inFisier = scris.ok;
        if (!scris)
            return QStringLiteral("\n\n") + MesajNescris(m_cale, scris);
        return spus();
    }

    // Whether the lists of the last scrie() are in the file whole.
    bool inFisier() const { return m_inFisier; }

    // The words naming the file written earlier in the run; nothing when
    // none was.
    QString spus() const
    {
        return m_scris ? QStringLiteral("\n\nListele intregi sunt in fisierul %1.").arg(CaleInMesaj(m_cale)) : QString();
    }

    // The message `text`, ended by scrie(): when the file was written, the
    // clerk may open it from there.
    void arata(const QString& text, MsgIcon icon) const
    {
        if (!m_scris) {
            ui().message(text, icon, Titlu);
            return;
        }
        if (!ui().yesNo(text + QStringLiteral("\n\nDeschideti fisierul cu listele?"), icon, Titlu, Answer::Yes))
            return;
        QString motiv;
        if (!ui().openExternal(m_cale, &motiv))
            ui().message(QStringLiteral("Fisierul %1 nu a putut fi deschis. %2").arg(CaleInMesaj(m_cale), motiv),
                         MsgIcon::Warning, Titlu);
    }

private:
    QString m_sursa;
    QString m_cale;
    bool m_scris = false;
    bool m_inFisier = false;
};

// The question about a foreign register's import, its long lists in the file.
QString intrebareStrain(const MarimeStraina& m, FisierListe& liste)
{
    const QString scris = liste.scrie(ListeStrain(m));
    return IntrebareStrain(m, liste.inFisier()) + scris;
}

// Shows the outcome; true for a committed import.
bool arata(const RezultatImport& r, FisierListe& liste)
{
    switch (r.stare) {
    case RezultatImport::Stare::Refuzat:
        liste.arata(r.motiv + liste.scrie(ListeImport(r)), MsgIcon::Warning);
        break;
    case RezultatImport::Stare::Renuntat:
        liste.arata(QStringLiteral("Importul a fost oprit. Nu s-a importat nimic.") + liste.spus(), MsgIcon::None);
        break;
    case RezultatImport::Stare::Importat: {
        const QString fisier = liste.scrie(ListeImport(r));
        liste.arata(MesajImport(r, liste.inFisier()) + fisier, MsgIcon::Information);
        break;
    }
    }
    return r.stare == RezultatImport::Stare::Importat;
}

// The foreign register's tables brought into this database file: read and
// counted under the window, which stays up for the import. Nothing to show
// when the clerk answers "Nu" (`altFisier`: another file is picked) or has
// read why they cannot come and picks no other file.
std::optional<RezultatImport> importStrainDinBaza(Mers& mers, bool& altFisier, FisierListe& liste)
{
    const std::optional<QString> lipsa = LipsuriStraine(BD());
    MarimeStraina marime;
    // The count's plan, written as it is when nothing changed meanwhile.
    std::shared_ptr<PlanStrain> plan;
    if (!lipsa) {
        mers.la(0, true);
        marime = NumaraStrain(BD(), SchemaPrincipala, nullptr, &mers, &plan);
        // Imported already, say: the clerk may still import another file.
        if (marime.refuz) {
            altFisier = ui().yesNo(*marime.refuz + liste.scrie(ListeStrain(marime))
                                       + QStringLiteral("\n\nAlegeti o alta baza de date din care se importa?"),
                                   MsgIcon::Question, Titlu);
            return std::nullopt;
        }
    }
    const Answer a = ui().ask(QStringLiteral("Baza de date contine tabelele dbo_ ale unui registru strain")
                                  + (lipsa ? QStringLiteral(", dar incomplete.\n") + *lipsa
                                           : QStringLiteral(": ") + intrebareStrain(marime, liste))
                                  + IntrebareStrainSfarsit
                                  + QStringLiteral("\nDa: se importa acum.\nNu: alegeti o alta baza de date din care se "
                                                   "importa."),
                              MsgButtons::YesNoCancel, MsgIcon::Question, Titlu, Answer::No);
    if (a == Answer::Yes)
        return ImportaRegistruStrain(BD(), SchemaPrincipala, mers, std::move(plan));
    altFisier = a == Answer::No;
    return altFisier ? std::nullopt : std::optional(RezultatImport::renuntat());
}

// The chosen file, copied into `copie` and checked: a foreign register's
// tables go to that import, any other file to the register import, each
// asked about before anything is written.
RezultatImport importDinFisier(const QString& fisier, const CopieImport& copie, Mers& mers, FisierListe& liste)
{
    if (!copie.valida())
        return RezultatImport::refuzat(QStringLiteral("Nu s-a putut face copia temporara a fisierului %1: %2\nNu s-a importat nimic: registrul a ramas cum era.").arg(CaleInMesaj(fisier), copie.eroare()));
    mers.la(0, true);
    if (const std::optional<QString> motiv = CopiazaSubFereastra(BD(), fisier, copie.fisier(), &mers))
        return RezultatImport::refuzat(*motiv);
    std::optional<MarimeStraina> strain;
    std::shared_ptr<PlanStrain> plan;
    {
        Database c;
        c.open(copie.fisier());
        if (AreTabeleStraine(c)) {
            if (const std::optional<QString> lipsa = LipsuriStraine(c))
                return RezultatImport::refuzat(*lipsa);
            strain = NumaraStrain(c, SchemaPrincipala, &BD(), &mers, &plan);
        }
    }
    if (!strain)
        return ImportaCopieSubFereastra(BD(), copie.fisier(), fisier, mers, [&](const RezultatImport& r) {
            const QString scris = liste.scrie(ListeIntrebare(r));
            return confirmIrreversible(IntrebareImport(fisier, r, liste.inFisier()) + scris, MsgIcon::Question, Titlu);
        });
    // A foreign register: counted, asked about, imported under the same window.
    if (strain->refuz)
        return RezultatImport::refuzat(*strain->refuz + liste.scrie(ListeStrain(*strain)));
    if (!confirmIrreversible(QStringLiteral("Fisierul %1 contine tabelele dbo_ ale unui registru strain: ").arg(CaleInMesaj(fisier))
                                 + intrebareStrain(*strain, liste) + IntrebareStrainSfarsit,
                             MsgIcon::Question, Titlu))
        return RezultatImport::renuntat();
    return ImportaRegistruStrainDinCopie(BD(), copie.fisier(), fisier, mers, std::move(plan));
}

// The work of one window, the register's waits and long statements among its
// steps (BazaAscultata): "Renunt", in a step or in a wait, stops it.
template <typename T, typename F>
T ascultat(const BazaAscultata::Fereastra& fereastra, F&& f)
{
    const BazaAscultata registru(BD(), fereastra);
    try {
        return f();
    } catch (const Oprit&) {
        return RezultatImport::renuntat();
    } catch (const DbError&) {
        if (!registru.oprita())
            throw;
        return RezultatImport::renuntat();
    }
}

} // namespace

bool ImportDinAltaBaza()
{
    // Told before the register is read, asked about or a file is picked.
    if (ScriereRefuzata())
        return false;
    try {
        // The register's first read: another PC's write holding it is waited
        // for under the window, which then comes up at once and hears
        // "Renunt". The foreign register's tables are read under it too.
        {
            bool altFisier = false;
            FisierListe liste{QString()};
            QString eticheta = QStringLiteral("Se citeste registrul...");
            std::unique_ptr<Progress> progres;
            std::optional<Mers> mersFereastra;
            const auto fereastra = [&]() -> Mers& {
                if (!mersFereastra) {
                    progres = FereastraImport(eticheta);
                    mersFereastra.emplace(*progres, eticheta);
                }
                return *mersFereastra;
            };
            // Up for a wait for the register; a quick read shows none.
            const auto pentruAsteptare = [&](bool blocat) { return blocat || mersFereastra ? &fereastra() : nullptr; };
            const std::optional<RezultatImport> r = ascultat<std::optional<RezultatImport>>(pentruAsteptare, [&] {
                if (!AreTabeleStraine(BD())) {
                    altFisier = true;
                    return std::optional<RezultatImport>();
                }
                eticheta = QStringLiteral("Se citeste registrul strain...");
                Mers& mers = fereastra();
                mers.eticheta(eticheta);
                return importStrainDinBaza(mers, altFisier, liste);
            });
            // The window goes before any message.
            mersFereastra.reset();
            progres.reset();
            if (!altFisier)
                return r && arata(*r, liste);
        }

        const QString fisier = ui().chooseOpenFile(QStringLiteral("Alegeti baza de date din care se importa"), setari().CaleBD,
                                                   QStringLiteral("Baze de date (*.mdb *.db);;Toate fisierele (*)"));
        if (fisier.isEmpty())
            return false;
        // The progress window is up from here: the copy (and the wait for a
        // file another PC is writing), its check and the reading of a large
        // file take a while.
        const QString copiaza = QStringLiteral("Se copiaza fisierul...");
        std::unique_ptr<Progress> progres = FereastraImport(copiaza);
        Mers mers(*progres, copiaza);
        auto copie = std::make_unique<CopieImport>();
        FisierListe liste(fisier);
        const RezultatImport r = ascultat<RezultatImport>([&](bool) { return &mers; },
                                                          [&] { return importDinFisier(fisier, *copie, mers, liste); });
        // The window and the copy go before any message.
        progres.reset();
        copie.reset();
        return arata(r, liste);
    } catch (const DbError& e) {
        ui().message(MesajImportOprit(e), MsgIcon::Warning, Titlu);
    }
    return false;
}

} // namespace kestrova
