/*
 * Fills a fresh register with one insert per row and draws a form's page from it onto a recording
 * canvas. Each row starts as a list of default column values in which a test replaces or adds the
 * ones it cares about. A test first writes the application and its members, then takes a context,
 * which reads the data at that moment, and then draws a page with it. Rows written after the
 * context was taken are not in its Date.
 */
#pragma once
// A register with whole applications for the printed forms: the holder,
// the partner, children and other adults with every field the pages write,
// incomes and the dwelling; the logos beside the program.

#include "platform/canvas/recordingcanvas.h"
#include "printforms/contexttiparire.h"
#include "printforms/paginiformular.h"
#include "support/registru.h"

#include <QFile>
#include <QHash>
#include <QVariant>

namespace kestrova::test {

// Column values of one row, by name (names from the tests' own code).
using Campuri = QList<QPair<QString, Param>>;

class FormularFixture : public Registru {
protected:
    void SetUp() override
    {
        // The base set-up goes first: dir, where the logos are copied, is inherited.
        Registru::SetUp();
        for (const char* sigla : {"sigla_guvern.jpg", "siglaPlati.jpg"})
            QFile::copy(QDir(dataDir()).filePath(QString::fromLatin1(sigla)),
                        QDir(dir.path()).filePath(QString::fromLatin1(sigla)));
        BD().exec(QStringLiteral("INSERT INTO DatePrimarie (Denumire, Localitate) VALUES ('Primaria Zarnesti', 'Zarnesti')"));
    }

    // The defaults with the values given put in their place or added.
    static Campuri cu(Campuri implicite, const Campuri& valori)
    {
        // A name found among the defaults changes its value in place and keeps its position; an
        // unknown name goes to the end. The search covers names already appended, so of two values
        // for one name the later wins. The defaults come in by value, and the caller's list stays
        // as it was.
        for (const auto& v : valori) {
            bool gasit = false;
            for (auto& i : implicite)
                if (i.first == v.first) {
                    i.second = v.second;
                    gasit = true;
                }
            // Appended only after the inner loop, since growing the list inside it would
            // invalidate its iterators.
            if (!gasit)
                implicite.append(v);
        }
        return implicite;
    }

    static void insereaza(const QString& tabel, const Campuri& campuri)
    {
        // Names, placeholders and values grow in one pass, so the n-th "?" belongs to the n-th
        // name: A = 1 and B = 2 become "(A,B) VALUES (?,?)" with 1 and 2 bound. Table and column
        // names are joined into the statement as text; only the values are bound.
        QStringList nume, semne;
        Params valori;
        for (const auto& [c, v] : campuri) {
            nume << c;
            semne << QStringLiteral("?");
            valori << v;
        }
        BD().exec(QStringLiteral("INSERT INTO ") + tabel + QStringLiteral(" (") + nume.join(u',') +
                      QStringLiteral(") VALUES (") + semne.join(u',') + QStringLiteral(")"),
                  valori);
    }

    // A family and its application (the holder is `titular`).
    static void cerereCompleta(qint64 id, qint64 titular, const Campuri& cerere = {}, const Campuri& familie = {})
    {
        // Family and application share one id: id 5 gives file number 705 and application number
        // 305. The holder is only referred to here; the person's own rows come from membru().
        Campuri f{{QStringLiteral("FamilieID"), id},
                  {QStringLiteral("NrDosar"), 700 + id},
                  {QStringLiteral("Judet"), QStringLiteral("Brasov")},
                  {QStringLiteral("Localitate"), QStringLiteral("Zarnesti")},
                  {QStringLiteral("Strada"), QStringLiteral("Morii")},
                  {QStringLiteral("Nr"), QStringLiteral("14A")},
                  {QStringLiteral("Bloc"), QStringLiteral("C2")},
                  {QStringLiteral("Sc"), QStringLiteral("12")},
                  {QStringLiteral("Ap"), QStringLiteral("7")},
                  {QStringLiteral("Telefon"), QStringLiteral("0268111222")}};
        insereaza(QStringLiteral("Familii"), cu(f, familie));
        Campuri c{{QStringLiteral("CerereID"), id},
                  {QStringLiteral("FamilieID"), id},
                  {QStringLiteral("NrCerere"), 300 + id},
                  {QStringLiteral("DataCerere"), QDate(2024, 3, 5)},
                  {QStringLiteral("MembruID1"), titular},
                  {QStringLiteral("Stare"), 2},
                  {QStringLiteral("ReprLegal"), 3}};
        insereaza(QStringLiteral("Cereri"), cu(c, cerere));
    }

    // A person and the person's membership in the application.
    static void membru(qint64 cerere, qint64 id, int rudenie, const Campuri& persoana = {},
                       const Campuri& membru = {})
    {
        Campuri p{{QStringLiteral("MembruID"), id},
                  {QStringLiteral("Nume"), QStringLiteral("POPESCU")},
                  {QStringLiteral("Prenume"), QStringLiteral("ION")},
                  {QStringLiteral("CNP"), QStringLiteral("1800101080011")},
                  {QStringLiteral("TipAct"), 1},
                  {QStringLiteral("SerieBI"), QStringLiteral("BV")},
                  {QStringLiteral("NrBI"), QStringLiteral("123456")},
                  {QStringLiteral("Eliberat"), QStringLiteral("SPCLEP ZARNESTI")},
                  {QStringLiteral("DataElib"), QDate(2010, 3, 5)},
                  {QStringLiteral("Dizabilitate"), 0}};
        insereaza(QStringLiteral("Membrii"), cu(p, persoana));
        // The membership uses the same id as the person row above, so a call with an overridden
        // MembruID must change it in both lists.
        Campuri m{{QStringLiteral("CerereID"), cerere},
                  {QStringLiteral("MembruID"), id},
                  {QStringLiteral("RudenieID"), rudenie},
                  {QStringLiteral("OcupatieID"), 1},
                  {QStringLiteral("CetatenieID"), 1},
                  {QStringLiteral("ResedintaID"), 1}};
        insereaza(QStringLiteral("CereriMembrii"), cu(m, membru));
    }

    static ContextTiparire context(int tip, qint64 cerere)
    {
        // The stored settings come first and the fields below are set over them.
        ContextTiparire c = ContextTiparire::DinSetari(static_cast<TipFormular>(tip), cerere);
        c.Date = std::make_shared<const DateFormular>(DateFormular::Citeste(cerere));
        c.CaleAplicatie = CaleAplicatie;
        return c;
    }

    // Page `pagina` of a form drawn on a recording.
    static RecordingCanvas deseneaza(ContextTiparire ctx, int pagina, bool preview = true)
    {
        // Without an application the counts keep their defaults and nothing is counted in the
        // register. The plan depends on these counts, so the same page index can mean another page
        // once members are added.
        const NumarMembri n = ctx.CerereID ? NumaraMembri(ctx.CerereID) : NumarMembri();
        const PlanPagini plan = CalculeazaPagini(ctx, n.copii, n.majori);
        RecordingCanvas t(preview);
        TiparestePagina(t, ctx, plan, pagina);
        return t;
    }
};

} // namespace kestrova::test
