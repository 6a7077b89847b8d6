#include "payments/listaplata.h"

#include "core/adresa.h"
#include "core/exportfoaie.h"
#include "core/functii.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/grid/raportgrid.h"
#include "platform/grid/sheetrender.h"
#include "reports/cadrulista.h"

#include <array>
#include <memory>
#include <cstdint>

namespace kestrova::plati {

using rapoarte::Aliniere;
using rapoarte::ColoanaLista;
using rapoarte::Mediu;
using grid::ValueKind;

namespace {

const QString ToateCererile = QStringLiteral("Toate cererile");

// The order combos' items as SQL, by position.
const QStringList FragmenteOrdonare = {
    QString(),                    // 0 "Ordinea introducerii datelor"
    QStringLiteral("C.NrCerere"), // 1 "NrCerere"
    QStringLiteral("M.Nume"),     // 2 "Nume"
    QStringLiteral("F.Strada"),   // 3 "Strada"
};

// The state condition of a state-list position; none for "Toate cererile"
// and for a position the list does not have.
QString conditieStare(int stare, Params& p)
{
    switch (stare) {
    case 1: return QStringLiteral(" AND C.Stare IN (1,2,6,7,8)");
    case 2: p << 3; break;
    case 3: p << 4; break;
    case 4: p << 5; break;
    default: return {};
    }
    return QStringLiteral(" AND C.Stare = ?");
}

// Every type for position 0; any other position is the type code itself,
// so no choice (-1) matches no application.
QString conditieTip(int tip, Params& p)
{
    if (tip == 0)
        return {};
    p << tip;
    return QStringLiteral(" AND C.TipCerere = ?");
}

// The columns read, by position.
enum { CerereID, NrCerere, DataCerere, Lege416, NrMembrii, NrCopii, Cuantum, Nume, Prenume, Cnp,
       Localitate, Strada, Nr, Sc, Ap, Versiune };

} // namespace

// The records' texts one after the other in blocks of text, each record's
// fields as spans of its block (its amount and key beside): a list of
// 50,000 records makes no text of its own per field, and no text is ever
// copied to a larger buffer as the list grows.
class TexteListaPlata {
public:
    static constexpr int Campuri = 8; // columns 2 to 9

    int size() const { return int(m_chei.size()); }
    QStringView camp(int rand, int k) const
    {
        const std::size_t i = std::size_t(rand) * Campuri + std::size_t(k);
        const qsizetype inceput = k == 0 ? m_inceput[std::size_t(rand)] : m_capete[i - 1];
        return QStringView(m_blocuri[m_bloc[std::size_t(rand)]]).mid(inceput, m_capete[i] - inceput);
    }
    qint64 cheie(int rand) const { return m_chei[std::size_t(rand)]; }
    // The application's version (Cereri.Versiune, Null 0) as the row was read.
    qint64 versiune(int rand) const { return m_versiuni[std::size_t(rand)]; }
    Currency cuantum(int rand) const { return m_sume[std::size_t(rand)]; }

    // One record from the statement's row.
    void adauga(const RowView& r)
    {
        // A record starts a new block when the last one has little room
        // left (a record longer than that room makes its block grow).
        if (m_blocuri.empty() || m_blocuri.back().capacity() - m_blocuri.back().size() < 1024) {
            m_blocuri.emplace_back();
            m_blocuri.back().reserve(Bloc);
        }
        QString& t = m_blocuri.back();
        m_bloc.push_back(std::uint32_t(m_blocuri.size() - 1));
        m_inceput.push_back(t.size());
        m_chei.push_back(r.integer(CerereID));
        m_versiuni.push_back(r.isNull(Versiune) ? 0 : r.integer(Versiune));
        // "NrCerere / dd.mm.yyyy  "
        r.appendText(NrCerere, t);
        t += u" / ";
        const QDate data = r.date(DataCerere);
        if (data.isValid()) {
            Functii::AdaugaDataScurta(t, data);
            t += u"  ";
        }
        incheieCamp(t);
        // Nume, a blank, Prenume
        r.appendText(Nume, t);
        t += u' ';
        r.appendText(Prenume, t);
        incheieCamp(t);
        r.appendText(Cnp, t);
        incheieCamp(t);
        // The settings' street word, "str." when they hold none. The
        // address's fields are read into a scratch text first.
        m_adresa.truncate(0);
        qsizetype capete[5];
        int k = 0;
        for (int coloana : {Localitate, Strada, Nr, Sc, Ap}) {
            r.appendText(coloana, m_adresa);
            capete[k++] = m_adresa.size();
        }
        const QStringView a(m_adresa);
        AdaugaAdresa(t,
                     {a.first(capete[0]), a.mid(capete[0], capete[1] - capete[0]), a.mid(capete[1], capete[2] - capete[1]),
                      a.mid(capete[2], capete[3] - capete[2]), a.mid(capete[3], capete[4] - capete[3])},
                     Str);
        incheieCamp(t);
        t += !r.isNull(Lege416) && r.integer(Lege416) != 0 ? u"DA" : u"NU";
        incheieCamp(t);
        r.appendText(NrMembrii, t);
        incheieCamp(t);
        r.appendText(NrCopii, t);
        incheieCamp(t);
        // Empty when the application has no amount.
        Currency cuantum;
        if (!r.isNull(Cuantum)) {
            cuantum = r.currency(Cuantum, CuantumCereri);
            Functii::AdaugaSuma(t, cuantum);
        }
        m_sume.push_back(cuantum);
        incheieCamp(t);
    }

private:
    static constexpr qsizetype Bloc = 256 * 1024; // characters
    void incheieCamp(const QString& t) { m_capete.push_back(t.size()); }

    const QString Str = CuvantStradaSauStr(setari().StrSat);
    const QString CuantumCereri = QStringLiteral("Cereri.Cuantum");
    std::vector<QString> m_blocuri;
    QString m_adresa;
    std::vector<qsizetype> m_capete;   // per field: its end in its record's block
    std::vector<qsizetype> m_inceput;  // per record: its start in its block
    std::vector<std::uint32_t> m_bloc; // per record: its block
    std::vector<qint64> m_chei;
    std::vector<qint64> m_versiuni;
    std::vector<Currency> m_sume;
};

namespace {

// The list's records in its order, read straight from the statement.
TexteListaPlata interogare(Database& db, const OptiuniListaPlata& o)
{
    Params p;
    QString conditii = conditieStare(o.stare, p);
    conditii += conditieTip(o.tip, p);
    TexteListaPlata rez;
    db.forEachRow(
        QStringLiteral("SELECT C.CerereID, C.NrCerere, C.DataCerere, C.Lege416, C.NrMembrii, C.NrCopii, C.Cuantum,"
                       " M.Nume, M.Prenume, M.CNP, F.Localitate, F.Strada, F.Nr, F.Sc, F.Ap, C.Versiune"
                       " FROM Cereri AS C JOIN Familii AS F ON F.FamilieID = C.FamilieID"
                       " JOIN Membrii AS M ON M.MembruID = C.MembruID1 WHERE 1 = 1")
            + conditii
            + rapoarte::ClauzaOrdonareDin(FragmenteOrdonare, FragmenteOrdonare, o.ordine0, o.ordine1,
                                          QStringLiteral("C.CerereID")),
        p, [&](const RowView& r) { rez.adauga(r); });
    return rez;
}

rapoarte::CadruLista cadru(const OptiuniListaPlata& o)
{
    constexpr Aliniere St = Aliniere::Stanga, Ce = Aliniere::Centru, Dr = Aliniere::Dreapta;
    rapoarte::CadruLista k;
    k.titlu = QStringLiteral("BORDEROU");
    k.subtitlu = QStringLiteral("privind cererile ") + (o.textStare == ToateCererile ? QString() : o.textStare.toLower())
                 + QStringLiteral(" pentru alocatia de sustinere a familiei");
    // Title, grid width and alignment, workbook width and alignment, kind,
    // the workbook's title when it differs.
    k.coloane = {
        ColoanaLista{QStringLiteral("Nr. Crt."), 30, Dr, 4, Ce, ValueKind::Number},
        ColoanaLista{QStringLiteral("Nr/Data cerere"), 120, Dr, 16, Ce, ValueKind::Text,
                     QStringLiteral("Nr cerere / Data cerere")},
        ColoanaLista{QStringLiteral("Titular dosar"), 200, St, 31, St, ValueKind::Text,
                     QStringLiteral("Nume si prenume")},
        ColoanaLista{QStringLiteral("CNP"), 100, Ce, 14, Ce, ValueKind::Text},
        ColoanaLista{QStringLiteral("Adresa"), 200, St, 36, St, ValueKind::Text},
        ColoanaLista{QStringLiteral("Lege 416"), 40, Dr, 6, Ce, ValueKind::Text, QStringLiteral("Legea 416")},
        ColoanaLista{QStringLiteral("Nr Membrii"), 40, Dr, 6, Ce, ValueKind::Number, QStringLiteral("Nr. membrii")},
        ColoanaLista{QStringLiteral("Nr Copii"), 40, Dr, 6, Ce, ValueKind::Number, QStringLiteral("Nr. copii")},
        ColoanaLista{QStringLiteral("Suma"), 60, Dr, 6, Ce, ValueKind::Number},
    };
    // The closing stands over the last three columns: "As Social," and the
    // social worker's name in the first cell of each merged row, where the
    // name wraps in a row grown to hold it.
    k.coloanaSubsol = 7;
    k.subsolDe = 7;
    k.subsolPana = 9;
    return k;
}

constexpr int ColoanaTotal = 5, ColoanaSuma = 9;

} // namespace

QStringList StariListaPlata()
{
    return {ToateCererile, QStringLiteral("In plata"), QStringLiteral("Suspendate"), QStringLiteral("Incetate"),
            QStringLiteral("Respinse")};
}

QStringList TipuriAlocatie()
{
    return {QStringLiteral("Toate alocatiile"), QStringLiteral("Aloc complementare"),
            QStringLiteral("Aloc monoparentale")};
}

QStringList OrdonariListaPlata()
{
    return {QStringLiteral("Ordinea introducerii datelor"), QStringLiteral("NrCerere"), QStringLiteral("Nume"),
            QStringLiteral("Strada")};
}

std::vector<RandListaPlata> RanduriListaPlata(Database& db, const OptiuniListaPlata& o)
{
    const TexteListaPlata t = interogare(db, o);
    std::vector<RandListaPlata> rez;
    rez.reserve(std::size_t(t.size()));
    for (int i = 0; i < t.size(); ++i) {
        const auto camp = [&](int k) { return t.camp(i, k).toString(); };
        rez.push_back({t.cheie(i), camp(0), camp(1), camp(2), camp(3), camp(4), camp(5), camp(6), camp(7),
                       t.cuantum(i)});
    }
    return rez;
}

ListaPlataCitita CitesteListaPlata(Database& db, const OptiuniListaPlata& o)
{
    ListaPlataCitita l;
    l.optiuni = o;
    l.cereri.Incepe(db);
    auto randuri = std::make_shared<TexteListaPlata>(interogare(db, o));
    for (int i = 0; i < randuri->size(); ++i)
        l.cereri.Adauga(randuri->cheie(i), randuri->versiune(i));
    // Named only by a question: one record per application, in the list's order.
    l.cereri.Numeste([r = std::shared_ptr<const TexteListaPlata>(randuri)](qsizetype i) {
        // "NrCerere / dd.mm.yyyy  ": the number before the slash.
        const QStringView nrData = r->camp(int(i), 0);
        const qsizetype bara = nrData.indexOf(u" / ");
        return rapoarte::CereriAfisate::Nume((bara < 0 ? nrData : nrData.first(bara)).toString(),
                                             r->camp(int(i), 1).toString());
    });
    l.randuri = std::move(randuri);
    return l;
}

bool ListaPlata(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniListaPlata& o)
{
    ListaPlataCitita citita = CitesteListaPlata(db, o);
    return ListaPlata(db, foaie, mediu, citita);
}

bool ListaPlata(Database& db, grid::Sheet& foaie, Mediu mediu, ListaPlataCitita& citita)
{
    const OptiuniListaPlata& o = citita.optiuni;
    rapoarte::CadruLista k = cadru(o);
    // On screen every record's texts wrap, in rows grown to hold them (the
    // list's closing fits them with its column titles, in one measure).
    if (mediu == Mediu::Grila)
        for (rapoarte::ColoanaLista& c : k.coloane)
            c.impachetat = true;
    rapoarte::OptiuniRaport luna;
    luna.luna = o.luna;
    luna.an = o.an;
    luna.afisate = &citita.cereri;
    rapoarte::ScriereLista lista(db, foaie, mediu, k, luna);

    const TexteListaPlata& rows = *citita.randuri;
    const int total = rows.size();
    Currency suma;
    std::array<QStringView, TexteListaPlata::Campuri> campuri;
    for (int i = 0; i < total; ++i) {
        if (!lista.Pas(i + 1, total))
            return false;
        for (int c = 0; c < TexteListaPlata::Campuri; ++c)
            campuri[std::size_t(c)] = rows.camp(i, c);
        lista.Rand(campuri);
        suma += rows.cuantum(i);
    }
    // The row after the last record is the grid's total row; the workbook
    // leaves it empty.
    if (mediu != Mediu::Grila) {
        lista.Incheie();
        return true;
    }
    lista.Incheie([&](int randTotal) {
        foaie.Cell(randTotal, ColoanaTotal).SetText(QStringLiteral("TOTAL GENERAL"));
        foaie.Cell(randTotal, ColoanaSuma).SetText(Functii::FormatSuma(suma));
        // The records' cells wrap already (Incheie); the heading's and the
        // closing rows' too.
        const int primulRand = randTotal - total;
        foaie.Range(1, 1, primulRand - 1, ColoanaSuma).SetWrapText(true);
        foaie.Range(randTotal, 1, foaie.Rows() - 1, ColoanaSuma).SetWrapText(true);
    });
    return true;
}

bool ExportListaPlata(Database& db, const OptiuniListaPlata& o)
{
    ListaPlataCitita citita = CitesteListaPlata(db, o);
    return ExportListaPlata(db, citita);
}

bool ExportListaPlata(Database& db, ListaPlataCitita& citita)
{
    grid::Sheet foaie;
    if (!ListaPlata(db, foaie, Mediu::Foaie, citita))
        return false;
    foaie.SetAutoRedraw(true);
    grid::SetarePaginaExcel(foaie, 1, true);
    grid::orientByShape(foaie);
    return Functii::ExportaFoaie(std::move(foaie), QStringLiteral("Borderou"));
}

} // namespace kestrova::plati
