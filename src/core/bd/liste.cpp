#include "core/bd/liste.h"

#include "core/bd/catalog.h"

#include "platform/ini/fileinihelper.h"
#include "platform/ini/sablonlipsa.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/ui.h"
#include "platform/ui/valoaretinuta.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <cstddef>

namespace kestrova {

namespace {

// The longest text a column of a list table holds, from the catalogue.
int marime(const char* tabela, const char* coloana)
{
    return catalog::MarimeText(QString::fromLatin1(tabela), QString::fromLatin1(coloana));
}

// What each list is: its key column, its fixed number of entries, its file
// and its table, in the order of ListaFisier.
struct DateLista {
    const char* cheie;
    int nrRanduri;
    const char* fisier;
    const char* tabela;
};

constexpr DateLista Liste[] = {
    {"CodVenit", 78, "venituri.txt", "ListaVenituri"},
    {"NrBifa", 85, "bife.txt", "ListaBife"},
    {"NrAct", 28, "acte.txt", "ListaActe"},
};

const DateLista& dateLista(ListaFisier lista)
{
    return Liste[static_cast<std::size_t>(lista)];
}

QString cheieLista(ListaFisier lista)
{
    return QString::fromLatin1(dateLista(lista).cheie);
}

// The lines of a text with CR LF (or LF) ends; the empty piece after the
// last line end is not a line.
QStringList linii(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList l = t.split(QLatin1Char('\n'));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    for (QString& s : l)
        if (s.endsWith(QLatin1Char('\r')))
            s.chop(1);
    return l;
}

// Text the file's encoding gave: no character it could not decode (the
// replacement character) and no NUL, which no text file holds (a binary
// file, or one written as UTF-16).
bool esteText(QStringView text)
{
    for (const QChar c : text)
        if (c == QChar::ReplacementCharacter || c.unicode() == 0)
            return false;
    return true;
}

// The goods code and value, read as the editors read a whole number and an
// amount: the code fits ListaBife.Cod, the value has at most four decimals
// and is not negative.
FormatNumar formatCod()
{
    return FormatNumar{0, false, 0, true, std::nullopt,
                       catalog::IntervalColoana(catalog::ColoanaDupaNume(QStringLiteral("ListaBife"), QStringLiteral("Cod")))->max};
}

FormatNumar formatValoare()
{
    return FormatNumar{4};
}

// The reader's reason as the middle of a sentence: "Campul primeste doar
// cifre." becomes "campul primeste doar cifre".
QString inFraza(QString motiv)
{
    if (motiv.endsWith(u'.'))
        motiv.chop(1);
    if (!motiv.isEmpty())
        motiv[0] = motiv[0].toLower();
    return motiv;
}

// What makes two names or lines the same: their words, whatever the case
// and the blanks between them.
QString cheieText(const QString& text)
{
    return text.simplified().toCaseFolded();
}

// Romanian s and t with comma below are stored with the cedilla, as the
// office's ANSI files have them.
QString cuSedila(QString text)
{
    text.replace(QChar(0x0218), QChar(0x015E)).replace(QChar(0x0219), QChar(0x015F));
    text.replace(QChar(0x021A), QChar(0x0162)).replace(QChar(0x021B), QChar(0x0163));
    return text;
}

} // namespace

int NrRanduriLista(ListaFisier lista)
{
    return dateLista(lista).nrRanduri;
}

QString NumeFisierLista(ListaFisier lista)
{
    return QString::fromLatin1(dateLista(lista).fisier);
}

QString NumeTabelaLista(ListaFisier lista)
{
    return QString::fromLatin1(dateLista(lista).tabela);
}

LinieBife DesparteLinieBife(const QString& linie)
{
    LinieBife r;
    const QStringList campuri = linie.split(QLatin1Char('$'));
    if (campuri.size() != 4) {
        r.motiv = (campuri.size() == 1 ? QStringLiteral("nu are campuri")
                                       : QStringLiteral("are %1 campuri").arg(campuri.size()))
                + QStringLiteral(" despartite prin \"$\", trebuie 4: tip, cod, denumire si valoare");
        return r;
    }
    r.tip = TextPeUnRand(campuri[0]).trimmed();
    r.denumire = TextPeUnRand(campuri[2]).trimmed();
    const QString cod = TextPeUnRand(campuri[1]).trimmed();
    const QString valoare = TextPeUnRand(campuri[3]).trimmed();
    const NumarCitit c = CitesteNumarTastat(cod, formatCod());
    const NumarCitit v = CitesteNumarTastat(valoare, formatValoare());
    if (r.tip.size() > marime("ListaBife", "Tip"))
        r.motiv = QStringLiteral("tipul \"%1\" are mai mult de %2")
                      .arg(r.tip, CuNumar(marime("ListaBife", "Tip"), QStringLiteral("o litera"), QStringLiteral("litere")));
    else if (!c.ok())
        r.motiv = QStringLiteral("codul \"%1\" nu poate fi citit: %2").arg(cod, inFraza(c.motiv));
    else if (r.denumire.isEmpty())
        r.motiv = QStringLiteral("denumirea lipseste");
    else if (r.denumire.size() > marime("ListaBife", "Denumire"))
        r.motiv = QStringLiteral("denumirea are mai mult de %1")
                      .arg(CuNumar(marime("ListaBife", "Denumire"), QStringLiteral("un caracter"), QStringLiteral("caractere")));
    else if (!v.ok())
        r.motiv = QStringLiteral("valoarea \"%1\" nu poate fi citita: %2").arg(valoare, inFraza(v.motiv));
    r.cod = c.intreg();
    r.valoare = v.valoare.value_or(Currency());
    return r;
}

QString CaleFisierLista(const QString& folder, ListaFisier lista)
{
    const QString nume = NumeFisierLista(lista);
    const QDir dir(folder);
    if (QFileInfo(dir.filePath(nume)).isFile())
        return dir.filePath(nume);
    for (const QString& f : dir.entryList(QDir::Files))
        if (f.compare(nume, Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    return {};
}

QString FisierListaDeIncarcat(const QString& folder, ListaFisier lista)
{
    const QString cale = CaleFisierLista(folder, lista);
    if (!cale.isEmpty() || CaleAplicatie.isEmpty())
        return cale;
    return CaleFisierLista(CaleAplicatie, lista);
}

namespace {

// The entries of a list file's text, or why the file is not whole: every
// line it reads there and in its shape, the last one ended by its line end.
std::optional<std::vector<RandLista>> RanduriLista(ListaFisier lista, const QString& text, QString* defect)
{
    const auto esec = [&](const QString& motiv) -> std::optional<std::vector<RandLista>> {
        *defect = motiv;
        return std::nullopt;
    };
    const QStringList toate = linii(text);
    const int n = NrRanduriLista(lista);
    const int antet = lista == ListaFisier::Bife ? 1 : 0;
    if (toate.size() < n + antet)
        return esec(QStringLiteral("are %1 randuri, trebuie %2").arg(toate.size()).arg(n + antet));
    // The header names the columns: a data line in its place means the
    // header is gone and every code would move by one.
    if (antet == 1) {
        const QStringList campuri = toate[0].split(QLatin1Char('$'));
        if (campuri.size() == 4 && CitesteNumarTastat(TextPeUnRand(campuri[1]), formatCod()).ok())
            return esec(QStringLiteral("nu are randul de titlu: primul rand este \"%1\"").arg(toate[0]));
    }

    // Every line is checked before anything is replaced; the first bad one is
    // named, and a line or a goods code met before is named with the line
    // that had it first.
    std::vector<RandLista> randuri;
    randuri.reserve(n);
    QHash<QString, int> linieVazuta; // the line's words: its line number
    QHash<QString, int> codVazut;    // the goods' type and code: its line number
    for (int k = 1; k <= n; ++k) {
        const QString linie = cuSedila(toate[k - 1 + antet]);
        const int nrLinie = k + antet;
        if (!esteText(linie))
            return esec(QStringLiteral("randul %1 nu este text; fisierul trebuie sa fie text Windows-1250 sau UTF-8")
                            .arg(nrLinie));
        RandLista r;
        r.cod = k;
        QString dublura; // what makes the line the same as an earlier one
        if (lista == ListaFisier::Bife) {
            const LinieBife b = DesparteLinieBife(linie);
            if (!b.ok())
                return esec(QStringLiteral("randul %1 este gresit: \"%2\"; %3").arg(nrLinie).arg(linie, b.motiv));
            r.tip = b.tip;
            r.codBifa = int(b.cod);
            r.denumire = b.denumire;
            r.valoare = b.valoare;
            dublura = cheieText(TextPeUnRand(linie));
            const QString cod = b.tip.toCaseFolded() + u'$' + QString::number(b.cod);
            if (const int j = codVazut.value(cod); j > 0 && !linieVazuta.contains(dublura))
                return esec(QStringLiteral("randurile %1 si %2 au acelasi tip si cod, %3$%4: \"%5\" si \"%6\"")
                                .arg(QString::number(j), QString::number(nrLinie), b.tip, QString::number(b.cod),
                                     cuSedila(toate[j - 1]), linie));
            codVazut.insert(cod, nrLinie);
        } else {
            // A name is one line as a field takes a paste: a TAB a blank, a
            // control or invisible character nothing.
            const QString denumire = TextPeUnRand(linie);
            if (denumire.contains(u'$'))
                return esec(QStringLiteral("randul %1 nu este o denumire, ci un rand cu campuri despartite prin \"$\": \"%2\"")
                                .arg(nrLinie)
                                .arg(linie));
            if (lista == ListaFisier::Acte && denumire.size() > marime("ListaActe", "Denumire"))
                return esec(QStringLiteral("randul %1 este prea lung").arg(nrLinie));
            if (denumire.trimmed().isEmpty())
                return esec(QStringLiteral("randul %1 este gol").arg(nrLinie));
            r.denumire = denumire;
            dublura = cheieText(denumire);
        }
        if (const int j = linieVazuta.value(dublura); j > 0)
            return esec(QStringLiteral("randurile %1 si %2 sunt la fel: \"%3\"").arg(j).arg(nrLinie).arg(linie));
        linieVazuta.insert(dublura, nrLinie);
        randuri.push_back(r);
    }
    // A file cut inside its last line ("...$5" for "...$50") still has its
    // lines in their shape: only its missing line end tells it.
    if (!text.endsWith(u'\n'))
        return esec(QStringLiteral("se termina in mijlocul randului %1, fara sfarsit de rand").arg(toate.size()));
    return randuri;
}

} // namespace

std::optional<std::vector<RandLista>> CitesteFisierLista(ListaFisier lista, const QString& cale, QString* eroare,
                                                         const QString& nefacut)
{
    QString text;
    QString defect;
    std::optional<std::vector<RandLista>> randuri;
    if (!readAnsiFile(cale, &text))
        defect = QStringLiteral("nu poate fi citit");
    else if (randuri = RanduriLista(lista, text, &defect); !randuri)
        defect = QStringLiteral("este deteriorat (") + defect + u')';
    if (randuri)
        return randuri;
    if (eroare) {
        // The program's own copy, when it is whole, is the one to put back.
        QString copie = CaleAplicatie.isEmpty() ? QString() : CaleFisierLista(CaleAplicatie, lista);
        QString textCopie, defectCopie;
        if (!copie.isEmpty()
            && (!readAnsiFile(copie, &textCopie) || !RanduriLista(lista, textCopie, &defectCopie)))
            copie.clear();
        *eroare = MesajSablonDeteriorat(QDir::toNativeSeparators(cale), defect,
                                        nefacut.isEmpty() ? QStringLiteral("tabela %1 a ramas neschimbata")
                                                                .arg(NumeTabelaLista(lista))
                                                          : nefacut,
                                        QDir::toNativeSeparators(copie));
    }
    return std::nullopt;
}

void ScrieLista(Database& db, ListaFisier lista, const std::vector<RandLista>& randuri)
{
    Tranzactie tr(db);
    db.exec(QStringLiteral("DELETE FROM %1").arg(NumeTabelaLista(lista)));
    for (const RandLista& r : randuri) {
        switch (lista) {
        case ListaFisier::Venituri:
            db.exec(QStringLiteral("INSERT INTO ListaVenituri (CodVenit, Denumire) VALUES (?, ?)"), {r.cod, r.denumire});
            break;
        case ListaFisier::Bife:
            db.exec(QStringLiteral("INSERT INTO ListaBife (NrBifa, Tip, Cod, Denumire, Valoare) VALUES (?, ?, ?, ?, ?)"),
                    {r.cod, r.tip, r.codBifa, r.denumire, r.valoare});
            break;
        case ListaFisier::Acte:
            db.exec(QStringLiteral("INSERT INTO ListaActe (NrAct, Denumire) VALUES (?, ?)"), {r.cod, r.denumire});
            break;
        }
    }
    tr.commit();
}

namespace {

void incarcaLista(Database& db, const QString& folder, ListaFisier lista, const QString& numeInMesaj,
                  const QString& fisierInMesaj)
{
    const QString tabela = NumeTabelaLista(lista);
    const qint64 nr = db.one(QStringLiteral("SELECT COUNT(%1) AS NrRanduri FROM %2").arg(cheieLista(lista), tabela))
                          .integer(QStringLiteral("NrRanduri"));
    if (nr == NrRanduriLista(lista))
        return;
    ui().message(QStringLiteral("In tabela %1 exista %2 randuri").arg(numeInMesaj).arg(nr));

    const QString cale = FisierListaDeIncarcat(folder, lista);
    FileIniHelper ini;
    if (cale.isEmpty() || ini.FileStatus(cale) != FileIniHelper::StatusOk) {
        ui().message(QStringLiteral("Fisierul %1 nu exista in %2").arg(fisierInMesaj, folder));
        return;
    }
    QString eroare;
    const auto randuri = CitesteFisierLista(lista, cale, &eroare);
    if (!randuri) {
        ui().message(eroare);
        return;
    }
    ScrieLista(db, lista, *randuri);
}

} // namespace

void IncarcaListaVenituri(Database& db, const QString& folder)
{
    incarcaLista(db, folder, ListaFisier::Venituri, QStringLiteral("ListaVenituri"), QStringLiteral("Venituri.txt"));
}

void IncarcaListaBife(Database& db, const QString& folder)
{
    incarcaLista(db, folder, ListaFisier::Bife, QStringLiteral("ListaBife"), QStringLiteral("bife.txt"));
}

void IncarcaListaActe(Database& db, const QString& folder)
{
    incarcaLista(db, folder, ListaFisier::Acte, QStringLiteral("Acte"), QStringLiteral("acte.txt"));
}

std::optional<std::vector<RandLista>> CitesteListaBife(const QString& folder)
{
    const QString cale = FisierListaDeIncarcat(folder, ListaFisier::Bife);
    FileIniHelper ini;
    if (cale.isEmpty() || ini.FileStatus(cale) != FileIniHelper::StatusOk) {
        ui().message(QStringLiteral("Fisierul bife.txt nu exista in %1").arg(folder));
        return std::nullopt;
    }
    QString text;
    if (readAnsiFile(cale, &text) && linii(text).isEmpty()) {
        ui().message(QStringLiteral("Fisierul bife.txt este gol!"));
        return std::nullopt;
    }
    QString eroare;
    auto randuri = CitesteFisierLista(ListaFisier::Bife, cale, &eroare);
    if (!randuri)
        ui().message(eroare);
    return randuri;
}

void ScrieListaBife(Database& db, const std::vector<RandLista>& randuri)
{
    ScrieLista(db, ListaFisier::Bife, randuri);
    ui().message(QStringLiteral("Lista bunuri  a fost refacuta."));
}

void RefacereListaBife(Database& db, const QString& folder)
{
    if (const auto randuri = CitesteListaBife(folder))
        ScrieListaBife(db, *randuri);
}

} // namespace kestrova
