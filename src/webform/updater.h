#pragma once
// The self-update. At start-up the program asks the update server for the
// current version; when the server's is higher it downloads the new program,
// checks its signature and restarts into it through three processes:
//   1. Kestrova105 (no arguments) saves "new.exe" and "new.exe.sig" beside
//      itself, starts "new.exe --clone@Kestrova105" and ends;
//   2. new.exe --clone@Kestrova105 checks "new.exe" again, puts it in place
//      of the program (the old one kept as "Kestrova105.old"), starts
//      "Kestrova105 --delete@new" and ends;
//   3. Kestrova105 --delete@new writes "version.txt" from "new.exe.sig",
//      removes the leftovers and goes on to the login.
// Then it refreshes the income thresholds. The same server holds the web
// form's page and query file, the form font and the update log. Every file
// but "version.txt" and the log is signed; without the office's key nothing
// is asked of the server.

#include "platform/net/net.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

class QThread;
class QWidget;

namespace kestrova::Updater {

// One request: the server path (relative to the base address) and what
// bounds it (the most bytes accepted, the deadline it shares, the stop, the
// progress told); the server's address and whom to trust are the Descarcare's.
using Descarcare = std::function<net::Raspuns(const QString& cale, const net::OptiuniCerere& optiuni)>;

inline constexpr qint64 LimitaProgram = 200LL * 1024 * 1024;
inline constexpr qint64 LimitaFisier = 5LL * 1024 * 1024;

// The questions at start (the version, the thresholds and the signatures)
// share one deadline: a server that has not answered them all by then counts
// as down and the start goes on.
inline constexpr int TermenIntrebariMs = 4000;
// The program's download, shown with "Renunt": it ends by itself at the
// first moment when less than ProgresMinimProgram bytes came in the last
// AsteptareProgramMs (any 5 s that bring less than 1 KB), and by nothing
// else but "Renunt"; the whole deadline sized to a file is for the others.
inline constexpr int AsteptareProgramMs = 5000;
inline constexpr qint64 ProgresMinimProgram = 1024;
// A question a window asks while the clerk waits for it (the update log).
inline constexpr int TermenFereastraMs = 2000;

// What one occasion adds to the limits of each of its requests.
struct Ocazie {
    QDeadlineTimer sfarsit{QDeadlineTimer::Forever}; // shared by the occasion's questions
    const std::atomic<bool>* oprire = nullptr;       // "Renunt", or the window going
    // The program's download: told 0 of -1 as it begins (before the server
    // answers), then the bytes received of the announced length (-1: none).
    std::function<void(qint64 primit, qint64 anuntat)> progresProgram;
};

// Requests to `baza` (an "https://" address ending with "/"; one is added
// when missing) trusting `autoritati` (empty: the system's own), each one
// ended by `termen` sized to its file, and by what the caller's options add.
// A request past them fails as for a server that is down.
Descarcare DescarcareDe(const QString& baza, const QList<QSslCertificate>& autoritati = {},
                        const net::Termen& termen = {});

// Where and as what the update runs.
struct Mediu {
    QString dosar;          // the program folder
    QString numeProgram;    // "Kestrova105": the program file and its folder on the server
    QString fisierCurent;   // the running file's name ("Kestrova105" or "new.exe")
    QStringList argumente;  // the command line after the program's own name
    QString versiuneProprie; // the version this program was built as
    QByteArray cheie;       // the office's public key; empty: nothing is asked
    Descarcare descarca;
    // Puts a file in place of another in one step; empty: the system's
    // rename (tests give one that fails).
    std::function<bool(const QString& din, const QString& in)> redenumeste;
};

// The running program's: its folder and name, [Generale] ServerActualizare
// and the compiled-in key.
Mediu MediuProgram();

// What a test program trusts in place of the system's authorities and the
// compiled-in key (each one empty: not replaced). Only the tests' own
// program sets it; the program never does.
struct IncredereTest {
    QList<QSslCertificate> autoritati;
    QByteArray cheie;
};
void SeteazaIncredereTest(const IncredereTest& incredere);

// ---- versions ----

// The text with every CR LF pair split off, each line trimmed and the lines
// joined with nothing between; a text without CR LF is only trimmed.
QString ParseVersiune(const QString& text);
// The numbers of a version ("1.0.10" gives 1, 0, 10); empty when the text
// is not one (empty, letters, an empty piece).
QList<int> NumereVersiune(const QString& text);
// -1, 0 or 1 as a is below, equal to or above b; missing pieces count as 0.
int ComparaVersiuni(const QList<int>& a, const QList<int>& b);
// The installed version: "version.txt" of the program folder when it holds
// one, else the program's own.
QString VersiuneInstalata(const Mediu& m);

// ---- the steps; each one says how it ended ----

enum class Rezultat {
    Facut,            // done (written, installed, stored, started)
    Neschimbat,       // nothing to do (same or lower version, same text)
    FaraCheie,        // the build has no key: nothing asked
    CerereEsuata,     // no answer, not 200, truncated, not https
    TextIlizibil,     // the server's version or thresholds are not valid
    SemnaturaGresita, // missing, for another path or version, or not the office's
    ScriereEsuata,    // a local file or the database could not be written
    PornireEsuata,    // the next process did not start
    Renuntat,         // the clerk stopped the download
};

// The restart arguments this process was given.
enum class Repornire { Niciuna, Clone, Delete };
// Only "--clone@<program>" while running as "new.exe", and "--delete@new"
// while running as the program itself, count; any other text is ignored.
Repornire CitesteRepornire(const Mediu& m);
// Whether the command line names a restart (the start-up then waits for the
// copy before it to end).
bool EsteRepornire(const QStringList& argumente, const QString& fisierCurent, const QString& numeProgram);

// Process 1, in two halves. DescarcaProgram (any thread): a higher server
// version is downloaded, checked and saved as "new.exe" (executable) and
// "new.exe.sig" (Facut). The version is asked under `o.sfarsit`; the
// program comes with `o.progresProgram` told and ends at `o.oprire`
// (Renuntat) or when it stands still; its signature has a deadline of
// TermenIntrebariMs of its own. PornesteProgramNou (the window's thread):
// "new.exe --clone@<program>" started, Facut meaning the program must end
// now; when the start fails the files are removed (PornireEsuata).
Rezultat DescarcaProgram(const Mediu& m, const Ocazie& o = {});
Rezultat PornesteProgramNou(const Mediu& m);
// The files a download left when it was not started.
void StergeProgramNou(const Mediu& m);

// Process 2: "new.exe" checked against its signature once more, written
// beside the program, put in its place by one rename keeping the old one as
// "<program>.old", and "<program> --delete@new" started. On any failure the
// old program is back, "new.exe" is gone and the clerk is told why; the
// hook then hands the session to the installed program ("<program>
// --delete@new", which removes what this process could not).
struct RezultatInstalare {
    Rezultat rezultat = Rezultat::Neschimbat;
    QString motiv; // for the clerk, when it failed
};
RezultatInstalare InstaleazaProgram(const Mediu& m);

// Process 3: "version.txt" from "new.exe.sig" (only when the installed
// program is the one signed there), then "new.exe", its signature and the
// old program removed. A start that finds them left by a restart cut short
// runs it too.
Rezultat FinalizeazaActualizarea(const Mediu& m);
// Whether a restart left its files beside the program: "new.exe.sig" is
// there.
bool RamasDinActualizare(const Mediu& m);

// The income thresholds ("prag-asf.txt", signed), in two halves: the
// server's valid text (any thread; Facut with the text), then stored in the
// database (the window's thread) when different from `pastrate`, the text
// the database held before.
struct PraguriServer {
    Rezultat rezultat = Rezultat::FaraCheie;
    QString text;
};
PraguriServer DescarcaPraguri(const Mediu& m, const Ocazie& o = {});
Rezultat StocheazaPraguri(const PraguriServer& server, const QString& pastrate);
// The thresholds text the database holds now, to compare with the server's;
// empty when there is none or the database cannot be read.
QString PraguriStocate();

// What the hook did, step by step.
struct Desfasurare {
    Repornire repornire = Repornire::Niciuna;
    RezultatInstalare instalare;           // process 2
    Rezultat finalizare = Rezultat::Neschimbat; // process 3
    Rezultat program = Rezultat::Neschimbat;
    Rezultat praguri = Rezultat::Neschimbat;
    bool fereastra = false;  // frmUpdate was shown
    bool continua = true;    // start-up goes on
};

// The hook of the start-up: finishes a restart in progress, shows frmUpdate
// (which checks the program and the thresholds) and answers whether start-up
// goes on. Every failure is silent but the one of process 2.
bool PornireActualizare();
Desfasurare PornireActualizare(const Mediu& m);

// ---- web-form files, font, log ----

struct RezultatFormular {
    int statusPagina = 0;     // 200 when the page is there or was saved
    int statusInterogari = 0; // 200 when the query file was saved
    Rezultat interogari = Rezultat::Neschimbat; // the refresh of a present query file
    bool butoane = false;     // the buttons were enabled
};
// Makes sure the page and the query file are in the program folder and the
// query file is the server's (any thread): what was fetched and saved, with
// `butoane` saying whether the buttons are to be enabled (never disabled):
// the files are there and the list has rows. A file not fetched whole and
// signed leaves the one on disk as it was.
RezultatFormular FisiereFormularWeb(int NrCereri, const Mediu& m, const Ocazie& o = {});
// Whether the buttons can be enabled before any request: the page and the
// query file are both on disk and the list has rows.
bool ButoaneFaraServer(int NrCereri, const Mediu& m);

// The web-form files' check at start, on a thread of its own beside the
// main window: the buttons are enabled at once when the files are on disk,
// else once they came; "Acte/MTCORSVA.TTF" is fetched when `font` and then
// opened. The window never waits for the server; the object going (its
// window closing) stops the requests and waits for the thread to end.
class VerificareFormularWeb : public QObject {
    Q_OBJECT
public:
    VerificareFormularWeb(QWidget* ButonCerere, QWidget* ButonSelect, int NrCereri, bool font, const Mediu& m,
                          QObject* parent);
    ~VerificareFormularWeb() override;

    bool terminata() const { return m_terminata; }
    const RezultatFormular& rezultat() const { return m_rezultat; }
    Rezultat rezultatFont() const { return m_font; }

signals:
    // On the window's thread, once the buttons and the font are dealt with.
    void gata();

private:
    void sfarsit();

    QWidget* m_butonCerere;
    QWidget* m_butonSelect;
    Mediu m_mediu;
    std::atomic<bool> m_oprire{false};
    std::unique_ptr<QThread> m_fir;
    RezultatFormular m_rezultat;      // written by the thread until it ends
    Rezultat m_font = Rezultat::Neschimbat;
    bool m_cuFont = false;
    bool m_terminata = false;
};

// The decorative font of the web form: "Monotype Corsiva" when installed,
// else the free "Z003" that the install script brings; empty when neither.
QString FontFormular();

// "Acte/MTCORSVA.TTF" downloaded (signed) when missing (any thread), then
// opened in the desktop's font viewer. Failures are silent.
Rezultat DescarcaFont(const Mediu& m, const Ocazie& o = {});
Rezultat DeschideFont(const Mediu& m);

// The server's update log as plain text; a failure is said in the text.
// Asked while its window opens: within TermenFereastraMs. A line of the
// update's own log not written (JurnalNescris) is said before it.
QString IstoricActualizari(const Mediu& m);

// Server paths.
QString CaleVersiune(const QString& numeProgram);
QString CaleProgram(const QString& numeProgram);
QString CaleIstoric(const QString& numeProgram);
inline const QString CalePraguri = QStringLiteral("prag-asf.txt");
inline const QString CalePagina = QStringLiteral("StartCerereWeb.html");
inline const QString CaleInterogari = QStringLiteral("Kestrova105/Acte/sql_cerere.txt");
inline const QString CaleFont = QStringLiteral("MTCORSVA.TTF");
inline const QString FisierFont = QStringLiteral("Acte/MTCORSVA.TTF");
// Beside the program: a line for each file of the server not taken (the
// time, the server path, the cause: no answer, a refused certificate or
// signature, an answer cut, stalled or too large), for whoever looks after
// the PC. A newer version not found, or a build without the key, writes none.
// Each line is one plain line (a character that is not shown as it is
// written \xHH or \u{HHHH}) of at most LungimeLinieJurnal characters; a log
// that would grow past LimitaJurnal bytes keeps its newest lines.
inline const QString FisierJurnal = QStringLiteral("actualizari.log");
inline constexpr qsizetype LungimeLinieJurnal = 400;
inline constexpr qint64 LimitaJurnal = 64 * 1024;
// Whether a line of that log could not be written since the update log
// window last said so: the sentence that says it (once; empty when every
// line was written). The clerk is told nothing at start.
QString JurnalNescris();

} // namespace kestrova::Updater
