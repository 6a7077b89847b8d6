#pragma once
// Certificates as the database keeps them (table Adeverinte), read and
// written without a window: the current certificates that expire in a month,
// the pupils of every application with their certificates, and the save and
// delete of one certificate, each followed by the current-flag rule of the
// member editor (adeverinte::Curente) for that application, member and kind.

#include "core/listedategen.h"
#include "household/versiunecerere.h"
#include "platform/db/database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace kestrova::adeverinte {

// The message of a certificate or application row gone meanwhile (another PC).
QString RandNegasit();

// ---- certificates that expire ----

// One current certificate that expires, with its own application and member.
struct ActExpira {
    qint64 AdevID = 0;
    qint64 CerereID = 0;
    qint64 MembruID = 0;
    QString Membru;  // Nume + " " + Prenume; empty when the person row is missing
    QString Tip;     // the kind's text (list 30); empty when the code has no row
    QDate DataExpAdev;
};

// The current certificates (AdvCurenta = 1) of the applications in state 2,
// 6, 7 or 8 whose family exists, that expire in the month and year of azi;
// ordered by the member's name. One query.
QList<ActExpira> ActeCareExpira(const QDate& azi);
// Its SELECT; two parameters: the first and the last day of the month.
QString SqlActeCareExpira();
// Whether ActeCareExpira(azi) has a row.
bool ExistaActeCareExpira(const QDate& azi);
// "05-03-2015".
QString TextDataExpira(const QDate& data);

// ---- pupils ----

// A pupil of an application: a child (kinship 3, 6 to 10) whose school
// situation (Studii, list 33) is a pupil's of grade I-VIII or IX-XII, or any
// member whose occupation is 8 or 9 (pupil, student).
struct Elev {
    qint64 CerereID = 0;
    qint64 MembruID = 0;
    QString NrCerere;
    QString TitularNume, TitularPrenume;  // the holder's
    QString ElevNume, ElevPrenume;        // the pupil's
    QString CNP;
    QString Titular() const { return TitularNume + u' ' + TitularPrenume; }
    QString Nume() const { return ElevNume + u' ' + ElevPrenume; }
};
// Every pupil of every application whose holder exists, whatever its state,
// in application-key order. One query.
std::vector<Elev> Elevi();
// The same pupils handed over one at a time as the query reads them, for a
// caller that keeps them in a form of its own (nothing is held in between).
// A DbError may come after some pupils were handed over.
void Elevi(const std::function<void(Elev&&)>& fa);
// Its SELECT (no parameters).
QString SqlElevi();

// The date ages are counted at: the first day of the month after the month
// and year given (after December, January of the next year).
QDate DataVarsta(int luna, int an);
// The birth date and the age texts of a pupil's row: both empty when the CNP
// is empty or holds no usable birth date; the age is counted at `referinta`
// (a negative age is reported by Functii::VarstaLaData and still shown).
struct VarstaElev {
    QString DataNasterii;
    QString Varsta;
    bool Negativa = false; // born after the reference date
};
VarstaElev Varsta(const QString& cnp, const QDate& referinta);
// The same in two steps, for a list that shows the texts only of the rows it
// paints: the birth date a CNP gives (no date when it is empty or unusable;
// what is wrong with it is reported as Functii::DataNasteriiDinCNP reports
// it), then the texts from the CNP and that date.
QDate NastereElev(const QString& cnp);
VarstaElev VarstaDinNastere(const QString& cnp, const QDate& nastere, const QDate& referinta);

// ---- certificates of a pupil ----

// What the certificate editor shows above its fields: the application's
// number, its holder's and the pupil's names (each empty when its row is missing).
struct AntetAdeverinta {
    QString NrCerere;
    QString Titular;
    QString Elev;
};
AntetAdeverinta CitesteAntet(Database& db, qint64 cerereId, qint64 membruId);

struct Adeverinta {
    qint64 AdevID = 0;
    qint64 CerereID = 0;
    qint64 MembruID = 0;
    std::optional<int> TipAdeverinta; // no value: Null
    QString NrAdev;
    QDate DataAdeverinta; // invalid: Null
    QDate DataDepunerii;
    QDate DataExpAdev;
    int AdvCurenta = 0;
};

// The certificates of one member in one application, in key order.
QList<Adeverinta> AdeverinteElev(qint64 cerereId, qint64 membruId);
// One certificate by its key; nothing when it is no longer there.
std::optional<Adeverinta> CitesteAdeverinta(qint64 adevId);
// The captions of the certificate editor's fields.
inline constexpr const char* EtichetaNrAdev = "Nr adev";
inline constexpr const char* EtichetaDataAdev = "Data adev";
inline constexpr const char* EtichetaDataDepunerii = "Data depunerii";
inline constexpr const char* EtichetaDataExpirarii = "Data expirarii";
inline constexpr const char* EtichetaTipAdev = "Tip Adev";
// The DateGen list of the certificate kinds.
inline constexpr int ListaTipuri = 30;
// The certificate's fields as its editor shows them, the kind by its text
// read from `liste` (not the current flag, which the rule sets again
// whenever a certificate of its kind is written): what the check of a save
// compares and names.
CampuriTinute CampuriAdeverinta(TexteDateGen& liste, const Adeverinta& a);

// Writes the certificate in one transaction (BEGIN IMMEDIATE): a new row
// (a.AdevID 0) gets the largest key plus one, taken inside the transaction;
// an existing row is changed by its key (its application and member stay).
// The number is stored trimmed. Then the current flags of the member's
// certificates of that kind in that application are set again, and of its
// former kind when a change moved it to another. Returns the row's key.
// CerereStearsa when the application is no longer there, DbError RowGone
// when the row to change is no longer there, RandModificat when another PC
// changed it since `incarcat` (the row as the editor loaded it) was read;
// on any error nothing is written.
// A certificate the member already holds in the application (the rule of
// MesajAdeverintaExistenta) is refused with AdeverintaExistenta, nothing
// written. The application's version is raised only when a row changed: a
// change that leaves the certificate and the flags as they are writes nothing.
qint64 SalveazaAdeverinta(Database& db, const Adeverinta& a, const std::optional<Adeverinta>& incarcat = std::nullopt);

// The refusal of the same certificate, with the member editor's message.
class AdeverintaExistenta : public std::runtime_error {
public:
    explicit AdeverintaExistenta(const QString& mesaj) : std::runtime_error("same certificate"), m_mesaj(mesaj) {}
    const QString& mesaj() const { return m_mesaj; }

private:
    QString m_mesaj;
};
// Deletes the certificate and sets the current flags of its kind again, in
// one transaction. DbError RowGone when it is no longer there.
void StergeAdeverinta(Database& db, qint64 adevId);
// The current-flag rule over the stored certificates of one application,
// member and kind (inside the caller's transaction); whether a flag changed.
bool RecalculeazaCurenta(Database& db, qint64 cerereId, qint64 membruId, int tip);

// The same rule over the whole table at once, set-based: every certificate
// gets the flag RecalculeazaCurenta gives it within its application, member
// and kind; one without an application, a member or a kind is never current.
struct CurenteTabela {
    int curente = 0;   // certificates current after the recompute
    int schimbate = 0; // certificates whose stored flag differs (a Null flag included)
};
// What the recompute would give, without writing.
CurenteTabela NumaraCurenteTabela(Database& db);
// Sets every flag again (inside the caller's transaction) and raises the
// version of the applications whose certificates changed; then records the
// count of writes to the certificates it has seen and `azi`
// (StareAdeverinte). What it did.
CurenteTabela RecalculeazaCurenteTabela(Database& db, const QDate& azi = QDate::currentDate());
// The same, only when the certificates were written since the last
// recompute (by any PC: triggers count every insert, change and delete) or
// the day is not the one recorded; nothing when the flags were left alone.
// A recompute due on a register that cannot be written now (made readable
// only since it was opened) is a DbError naming why, with nothing written.
std::optional<CurenteTabela> RecalculeazaCurenteTabelaLaNevoie(Database& db, const QDate& azi);

} // namespace kestrova::adeverinte
