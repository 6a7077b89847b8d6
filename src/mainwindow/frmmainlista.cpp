// The main window's list of applications and its search: the columns, the
// filling, the rows of one application, the sorting, the selection and its
// keys, the state and street lists and the search itself.

#include "mainwindow/frmmain.h"

#include "core/asteptare.h"
#include "core/functii.h"
#include "core/globals.h"
#include "core/inregistrarestearsa.h"
#include "mainwindow/modelcereri.h"
#include "platform/ui/ui.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTreeView>
#include <algorithm>
#include <limits>

namespace kestrova {

namespace {
// The keys the start-up reads before the list is first painted: more rows
// than a maximised list shows.
constexpr qint64 RanduriPornire = 128;
} // namespace

// ---------------------------------------------------------------------------
// Application list

void frmMain::InitColoaneCereri()
{
    QHeaderView* h = lvwCereri->header();
    const QFontMetrics fm(lvwCereri->font());
    // The design's widths are meant for the 8-point system font, 13 pixels high.
    const double scara = std::max(1.0, fm.height() / 13.0);
    // A cell's text sits between the view's margins, one on each side.
    const int margini =
        2 * (lvwCereri->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lvwCereri) + 1) + Twips(90);
    // The longest usual value of each column; each candidate measured once.
    const auto ceaMaiLunga = [&fm](QString& lunga, int& latime, const QString& text) {
        if (const int l = fm.horizontalAdvance(text); l > latime) {
            lunga = text;
            latime = l;
        }
    };
    QString dataLunga;
    int latimeData = 0;
    for (int luna = 1; luna <= 12; ++luna)
        ceaMaiLunga(dataLunga, latimeData,
                    QStringLiteral("28 ") + NumeLuni[static_cast<std::size_t>(luna)] + QStringLiteral(" 2026"));
    QString stareLunga;
    int latimeStare = 0;
    for (const QString& stare : ListaCereri::NumeLista(1))
        ceaMaiLunga(stareLunga, latimeStare, stare);
    std::array<QString, NrColoaneCereri> probe;
    probe[ColNrCerere] = QStringLiteral("000000 N0000 C0000");
    probe[ColTip] = QStringLiteral("Cu sot");
    probe[ColStare] = stareLunga;
    probe[ColData] = dataLunga;
    probe[ColCNP] = QStringLiteral("0000000000000");
    probe[ColVenitTotal] = QStringLiteral("00000.00");
    probe[ColCuantum] = QStringLiteral("0000.00");
    probe[ColNrMembrii] = QStringLiteral("00");
    probe[ColNrCopii] = QStringLiteral("00");
    // A title keeps its whole text when the sort mark shows beside it.
    const bool semn = h->isSortIndicatorShown();
    h->setSortIndicatorShown(true);
    for (int i = 0; i < NrColoaneCereri; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const int latime = ListaCereri::ColoaneCereri[k].latime;
        if (latime == 0) {
            lvwCereri->setColumnHidden(i, true);
            continue;
        }
        int w = std::max(qRound(Twips(latime) * scara), h->sectionSizeHint(i));
        if (!probe[k].isEmpty())
            w = std::max(w, fm.horizontalAdvance(probe[k]) + margini);
        h->resizeSection(i, w);
        if (i == ColAdresa)
            m_adresaMinima = w;
    }
    h->setSortIndicatorShown(semn);
    LatimeAdresa();
}

void frmMain::LatimeAdresa()
{
    if (m_latimeAdresa || m_adresaMinima == 0)
        return;
    m_latimeAdresa = true;
    QHeaderView* h = lvwCereri->header();
    int altele = 0;
    for (int i = 0; i < NrColoaneCereri; ++i)
        if (i != ColAdresa && !h->isSectionHidden(i))
            altele += h->sectionSize(i);
    h->resizeSection(ColAdresa, std::max(m_adresaMinima, lvwCereri->viewport()->width() - altele));
    m_latimeAdresa = false;
}

void frmMain::IncarcaCereri()
{
    if (setari().AfisCereri == 1) {
        IncarcaToateCererile();
        return;
    }
    RecFam = ListaCereri::PrimaFamilie();
    RecCereri = ListaCereri::PrimaCerere(setari().LoadTipCerere);
}

void frmMain::IncarcaToateCererile()
{
    CuAsteptare([this] {
        const std::uint8_t tip = setari().LoadTipCerere;
        const QList<qint64> primele = ListaCereri::CheiToate(tip, std::numeric_limits<qint64>::min(), RanduriPornire);
        const qint64 total = primele.size() < RanduriPornire ? primele.size() : ListaCereri::NrCereri(tip);
        AfisListaCereri(primele);
        if (total > primele.size()) {
            m_listaIncompleta = true;
            m_tipLista = tip;
            m_ultimaCheie = primele.last();
            m_nrTotal = total;
            AfisNrCereri();
        }
        return true;
    });
    // A list with rows sets both records from its first and last rows.
    if (modelCereri->rowCount() == 0) {
        RecFam = ListaCereri::PrimaFamilie();
        RecCereri = ListaCereri::PrimaCerere(setari().LoadTipCerere);
    }
}

bool frmMain::CompleteazaLista()
{
    if (!m_listaIncompleta)
        return false;
    m_listaIncompleta = false;
    const QList<qint64> rest = ListaCereri::CheiToate(m_tipLista, m_ultimaCheie, -1);
    if (!rest.isEmpty()) {
        m_umplere = true;
        const auto gata = qScopeGuard([this] { m_umplere = false; });
        if (modelCereri->coloanaSortare() < 0) {
            modelCereri->AdaugaChei(rest);
        } else {
            // Sorted meanwhile: the whole list again, in its sort.
            const qint64 ales = randSelectat() >= 0 ? modelCereri->cerereId(randSelectat()) : 0;
            const QList<qint64> toate = ListaCereri::CheiToate(m_tipLista);
            modelCereri->Umple(toate, setari().StrSat);
            if (const int r = modelCereri->pozitia(ales); r >= 0)
                lvwCereri->selectionModel()->setCurrentIndex(modelCereri->index(r, ColNrCerere),
                                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
        RecFam = ListaCereri::FamiliaCererii(rest.last());
    }
    AfisNrCereri();
    return true;
}

void frmMain::AfisListaCereri(const QList<qint64>& randuri)
{
    // These keys replace whatever the start-up left for later.
    m_listaIncompleta = false;
    m_umplere = true;
    const auto gata = qScopeGuard([this] { m_umplere = false; });
    if (randuri.isEmpty()) {
        // Nothing listed: the panes show nobody's inquiries and decisions.
        modelCereri->Goleste();
        ActiveazaButoane(false);
        lblRezul->setText(QStringLiteral(" Nu exista nici o cerere"));
        golestePanouri();
        return;
    }
    ActiveazaButoane(true);
    const qint64 ultimul = randuri.last();
    modelCereri->Umple(randuri, setari().StrSat);
    // The first row is selected and the panes show its application, after
    // the start-up filling and after every search alike.
    lvwCereri->selectionModel()->setCurrentIndex(modelCereri->index(0, ColNrCerere),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lvwCereri->scrollToTop();
    AfisNrCereri();
    const qint64 primul = modelCereri->cerereId(0);
    m_cerereNecitita = 0;
    try {
        CitesteCerere(primul);
        RecFam = ListaCereri::FamiliaCererii(ultimul);
        m_umplere = false;
        AfisAnchete(primul);
        AfisDispozitii(primul);
    } catch (const DbError&) {
        // Nothing of the application shown before stays in sight.
        m_cerereNecitita = primul;
        RecCereri.reset();
        PanouriNecitite();
        throw;
    }
}

void frmMain::RecitesteRandurile()
{
    CompleteazaLista();
    const int n = modelCereri->rowCount();
    if (n == 0)
        return;
    QList<qint64> chei;
    chei.reserve(n);
    for (int r = 0; r < n; ++r)
        chei << modelCereri->cerereId(r);
    const int ales = randSelectat();
    m_umplere = true;
    const auto gata = qScopeGuard([this] { m_umplere = false; });
    modelCereri->Umple(chei, setari().StrSat);
    if (ales >= 0)
        lvwCereri->selectionModel()->setCurrentIndex(modelCereri->index(ales, ColNrCerere),
                                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void frmMain::AfisNrCereri()
{
    const qint64 nr = m_listaIncompleta ? m_nrTotal : modelCereri->rowCount();
    lblRezul->setText(nr == 1 ? QStringLiteral(" o cerere\r\n") : QString::number(nr) + QStringLiteral(" cereri\r\n"));
}

void frmMain::AdaugaRandCerere(qint64 cerereId)
{
    // Keys the start-up left for later are read now, with the application
    // just saved among them when it is new: its row is then rewritten, not
    // listed twice.
    const bool completata = CompleteazaLista();
    const std::optional<RandCerere> rand = ListaCereri::Rand(cerereId, setari().StrSat);
    if (!rand)
        return;
    RecFam = ListaCereri::FamiliaCererii(cerereId);
    if (Adaug == ModEditare::Modificare) {
        const int r = randSelectat();
        if (r >= 0)
            modelCereri->Rescrie(r, *rand);
    } else if (const int r = completata ? modelCereri->pozitia(cerereId) : -1; r >= 0) {
        modelCereri->Rescrie(r, *rand);
    } else {
        modelCereri->Adauga(*rand);
    }
    // The panes of this application name its holder as the row now does
    // (a name changed in the member editor).
    if (cerereId == m_cerereAfisata) {
        AfisAnchete(cerereId);
        AfisDispozitii(cerereId);
    }
}

void frmMain::lvwCereri_ColumnClick(int pozitie)
{
    CompleteazaLista();
    QHeaderView* h = lvwCereri->header();
    if (pozitie == ColNrCerere + 1) {
        modelCereri->OpresteSortarea();
        h->setSortIndicatorShown(false);
        cmdCauta_Click();
        return;
    }
    if (pozitie < 1 || pozitie > NrColoaneCereri)
        return;
    const int coloana = pozitie - 1;
    m_umplere = true;
    modelCereri->sort(coloana);
    m_umplere = false;
    h->setSortIndicator(coloana, Qt::AscendingOrder);
    h->setSortIndicatorShown(true);
}

int frmMain::randCurent() const
{
    const QModelIndex i = lvwCereri->selectionModel()->currentIndex();
    return i.isValid() ? i.row() : -1;
}

int frmMain::randSelectat() const
{
    const int r = randCurent();
    if (r < 0 || !lvwCereri->selectionModel()->isRowSelected(r, {}))
        return -1;
    return r;
}

// ---------------------------------------------------------------------------
// Search

void frmMain::IncarcaStari()
{
    lstStare->clear();
    for (const ListaCereri::Stare& s : ListaCereri::Stari()) {
        auto* item = new QListWidgetItem(s.Nume, lstStare);
        item->setData(Qt::UserRole, s.Cod);
    }
    for (int i : {1, 2})
        if (i < lstStare->count())
            lstStare->item(i)->setSelected(true);
}

ListaCereri::Filtru frmMain::ConstruiesteFiltru() const
{
    ListaCereri::Filtru f;
    f.CNP = txtCauta[0]->text();
    f.Nume = txtCauta[1]->text();
    f.Prenume = txtCauta[2]->text();
    f.NrCerere = txtCauta[3]->text();
    f.NrDosar = txtCauta[5]->text();
    for (int i = 0; i < lstStare->count(); ++i)
        if (lstStare->item(i)->isSelected())
            f.Stari << lstStare->item(i)->data(Qt::UserRole).toLongLong();
    f.TipCerere = setari().LoadTipCerere;
    return f;
}

void frmMain::StergeFiltre()
{
    cboStrada->setCurrentIndex(-1);
    cboStrada->setEditText(QString());
    for (QLineEdit* t : txtCauta)
        t->clear();
}

void frmMain::cmdCauta_Click()
{
    if (!Functii::VerificaBD())
        return;
    const ListaCereri::Filtru filtru = ConstruiesteFiltru();
    if (const ListaCereri::Conditie c = ListaCereri::ConstruiesteFiltru(filtru); c.NrCerereInvalid || c.NrDosarInvalid) {
        // No application or dossier number is anything but a number: nothing matches.
        CuAsteptare([this] {
            AfisListaCereri({});
            return true;
        });
        ui().message(c.NrCerereInvalid
                         ? QStringLiteral("Nr cerere trebuie sa fie un numar. Nu exista nici o cerere cu acest numar.")
                         : QStringLiteral("Nr dosar trebuie sa fie un numar. Nu exista nici un dosar cu acest numar."));
        return;
    }
    // The search's own failure has its own messages; the list's is reported
    // as any database error.
    std::optional<DbError> eroareCautare;
    CuAsteptare([&] {
        QList<qint64> randuri;
        try {
            randuri = ListaCereri::CheiCauta(filtru);
        } catch (const DbError& e) {
            eroareCautare = e;
            return false;
        }
        AfisListaCereri(randuri);
        return true;
    });
    if (eroareCautare) {
        const DbError& e = *eroareCautare;
        if (e.kind() == DbError::Kind::Unreachable || e.kind() == DbError::Kind::Missing)
            ui().message(QStringLiteral("Locatia bazei de date nu e corecta sau reteaua nu functioneaza. Verificati!"));
        else
            showError(e.number(), e.description());
        return;
    }
    StergeFiltre();
}


void frmMain::lvwCereri_ItemClick()
{
    const int r = randCerere();
    if (r < 0)
        return;
    const qint64 id = modelCereri->rand(r).CerereID;
    try {
        m_cerereNecitita = 0;
        if (modelCereri->rand(r).Necitit)
            throw modelCereri->EroareCitire().value_or(DbError(DbError::Kind::Damaged, TextPanouriNecitite()));
        if (!CitesteCerereGasita(id))
            return;
        AfisAnchete(id);
        AfisDispozitii(id);
    } catch (const DbError& e) {
        // Nothing of another application stays in sight: the panes say the
        // selected one cannot be read.
        m_cerereNecitita = id;
        RecCereri.reset();
        PanouriNecitite();
        showError(e.number(), e.description());
    }
}

// The keys and double-clicks run a command only while its button is enabled.
void frmMain::lvwCereri_DblClick()
{
    if (cmdEdit->isEnabled())
        cmdEdit_Click();
}

void frmMain::lvwCereri_KeyDown(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (cmdEdit->isEnabled())
            cmdEdit_Click();
        break;
    case Qt::Key_Delete:
        if (cmdDelete->isEnabled())
            cmdDelete_Click();
        break;
    case Qt::Key_A:
        if (cmdAdd->isEnabled())
            cmdAdd_Click();
        break;
    default:
        break;
    }
}


// ---------------------------------------------------------------------------
// Streets, buttons, notice

void frmMain::IncarcaStrazi()
{
    cboStrada->clear();
    for (const ListaCereri::Strada& s : ListaCereri::Strazi())
        cboStrada->addItem(s.Denumire, s.StradaID);
    cboStrada->setCurrentIndex(-1);
}


// ---------------------------------------------------------------------------
// Web forms

void frmMain::selecteazaRand(int r)
{
    if (r < 0 || r >= modelCereri->rowCount())
        return;
    const QModelIndex i = modelCereri->index(r, ColNrCerere);
    lvwCereri->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lvwCereri->scrollTo(i);
}

void frmMain::CitesteCerere(qint64 id)
{
    RecCereri = ListaCereri::Cererea(id);
}

bool frmMain::CitesteCerereGasita(qint64 id)
{
    CitesteCerere(id);
    if (RecCereri)
        return true;
    const int r = modelCereri->pozitia(id);
    // Told; the row leaves the list with every other row deleted elsewhere.
    SpuneCerereStearsa(MesajCerereDisparuta(r < 0 ? QString() : modelCereri->celula(r, ColNrCerere).trimmed()));
    return false;
}

void frmMain::ScoateCererileSterse()
{
    if (m_scoatere)
        return;
    m_scoatere = true;
    const auto gata = qScopeGuard([this] { m_scoatere = false; });
    try {
        CompleteazaLista();
        const QSet<qint64> existente = ListaCereri::CheiExistente();
        const int selectat = randSelectat();
        int locSelectat = selectat;
        bool selectatScos = false;
        int scoase = 0;
        {
            // The selection the removals leave is not a click of the clerk.
            m_umplere = true;
            const auto umplut = qScopeGuard([this] { m_umplere = false; });
            for (int i = modelCereri->rowCount() - 1; i >= 0; --i) {
                if (existente.contains(modelCereri->cerereId(i)))
                    continue;
                if (i == selectat)
                    selectatScos = true;
                else if (i < selectat)
                    --locSelectat;
                modelCereri->Sterge(i);
                ++scoase;
            }
        }
        m_randuriScoase += scoase;
        if (RecCereri && !existente.contains(RecCereri->integer(QStringLiteral("CerereID"))))
            RecCereri.reset();
        const int ramase = modelCereri->rowCount();
        if (ramase == 0) {
            ActiveazaButoane(false);
            golestePanouri();
        } else if (selectatScos) {
            // As a delete leaves it: the row that took its place, or the last.
            selecteazaRand(std::min(locSelectat, ramase - 1));
            // The view may have selected it already while the rows went:
            // its application is shown in the panes all the same.
            if (const int r = randSelectat(); r >= 0 && modelCereri->cerereId(r) != m_cerereAfisata)
                lvwCereri_ItemClick();
            lvwCereri->setFocus();
        }
        // Nothing of an application taken out stays in the panes.
        if (m_cerereAfisata != 0 && !existente.contains(m_cerereAfisata))
            golestePanouri();
        if (scoase > 0)
            lblRezul->setText(QString::number(ramase) + QStringLiteral(" cereri"));
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
}

void frmMain::ScoateRandul(int r)
{
    RecCereri.reset();
    if (r < 0)
        return;
    ++m_randuriScoase;
    modelCereri->Sterge(r);
    const int ramase = modelCereri->rowCount();
    if (ramase == 0) {
        // Nothing listed: the panes no longer show the application's
        // inquiries and decisions.
        ActiveazaButoane(false);
        golestePanouri();
    } else {
        selecteazaRand(std::min(r, ramase - 1));
    }
    lvwCereri->setFocus();
    lblRezul->setText(QString::number(ramase) + QStringLiteral(" cereri"));
}

} // namespace kestrova
