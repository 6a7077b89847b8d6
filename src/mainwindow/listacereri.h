#pragma once
// The rows of the main window's application list, built without a window:
// the query that reads every row in one go (application, holder, family),
// the texts of each cell, the colour by state, the search condition with
// bound values, the street names and the test for certificates that expire
// this month.

#include "platform/db/database.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace kestrova {

// The columns of the application list, in order.
enum ColoanaCereri : int {
    ColID = 0,
    ColNrCerere,
    ColTip,
    ColStare,
    ColData,
    ColSolicitant,
    ColCNP,
    ColAdresa,
    ColVenitTotal,
    ColCuantum,
    ColNrMembrii,
    ColNrCopii,
    NrColoaneCereri
};

// One row of the application list. The texts of the number, holder, CNP,
// address and amounts come from the database as one text (their cells are
// views into it); the ID and date texts are made when they are asked for.
struct RandCerere {
    enum class Culoare : std::uint8_t {
        Implicita, // the list's own text colour
        Rosie,     // suspended, terminated, rejected
        Neagra,    // granted, resumed
    };
    // Separates the cells inside Texte.
    static constexpr char16_t Separator = 0x1F;
    // The columns whose texts are kept in Texte, in their order there.
    static constexpr std::array<int, 8> ColoaneTexte = {ColNrCerere,  ColSolicitant, ColCNP,       ColAdresa,
                                                        ColVenitTotal, ColCuantum,   ColNrMembrii, ColNrCopii};
    static bool InTexte(int coloana)
    {
        return std::find(ColoaneTexte.begin(), ColoaneTexte.end(), coloana) != ColoaneTexte.end();
    }

    qint64 CerereID = 0;
    QString Tip;   // "Cu sot", "Mono", or empty
    QString Stare; // the state's name
    // The application date as yyyymmdd; 0 for no date.
    qint32 Data = 0;
    // The holder's person row exists (columns 5 and 6 come from it).
    bool AreTitular = false;
    // False while only CerereID is known: the list reads the rest when the
    // row is first shown or asked for.
    bool Citit = true;
    // Its texts could not be read (a damaged register): the holder's cell
    // says so, the other cells are empty.
    bool Necitit = false;
    // TipCerere is 1 or 2 (column 2 has a text).
    bool TipCunoscut = false;
    Culoare culoare = Culoare::Implicita;
    // Cells 1, 5, 6, 7, 8, 9, 10 and 11, in this order, separated by Separator.
    QString Texte;

    // Finds the cells in Texte; call after Texte changed.
    void Imparte();
    // Replaces the packed cells by these (8 texts, in the order of Texte).
    void SeteazaTexte(const QStringList& celule);
    QString celula(int coloana) const;
    // A packed cell without a copy; an empty view for the other columns.
    QStringView vedere(int coloana) const;

private:
    std::array<qint32, 9> m_inceput{};
};

namespace ListaCereri {

// Titles and widths in twips of the application list's columns.
struct Coloana {
    const char* titlu;
    int latime;
};
extern const std::array<Coloana, NrColoaneCereri> ColoaneCereri;

// ---- cell texts ----

// "Cu sot" for 1, "Mono" for 2, nothing for any other kind.
std::optional<QString> TextTip(const QVariant& tipCerere);
// The text of a stored number: whole numbers as they are ("3"), fractional
// ones as amounts ("1234,50", Functii::FormatSuma); the empty text for NULL.
QString TextNumar(const QVariant& valoare);
RandCerere::Culoare CuloareStare(const QVariant& stare);

// ---- reading the list ----

// The names of one DateGen list by code (the first row of a code wins).
QHash<qint64, QString> NumeLista(int tip);

// The SELECT that returns the list's rows: every application with its
// holder and its family, the texts of the number, the holder, the address
// and the amounts already joined. Its first parameter is StrSat, the word
// written before the street; the condition's parameters follow. With
// doarCuTitular only applications whose holder row exists (the search);
// conditie (without WHERE) may be empty; with ordonatDupaNr the rows come
// in application-number order.
QString SqlLista(bool doarCuTitular, const QString& conditie, bool ordonatDupaNr);

// Runs a query made by SqlLista (StrSat first, then the condition's
// parameters) and builds its rows.
QList<RandCerere> CitesteRanduri(const QString& sql, const Params& params, const QString& strSat);

// Every application (of one kind when tipCerere is not 0), in the database's order.
QList<RandCerere> Toate(std::uint8_t tipCerere, const QString& strSat);

// One application's row, or nothing when it is no longer there.
std::optional<RandCerere> Rand(qint64 cerereId, const QString& strSat);

// The rows of these applications, in the database's order; an application
// no longer there has no row.
QList<RandCerere> RanduriDupaId(const QList<qint64>& cereri, const QString& strSat);

// The keys of the rows Toate returns, in the same order.
QList<qint64> CheiToate(std::uint8_t tipCerere);
// Of those keys, the ones greater than dupaCheie (they come in key order),
// at most cate of them (-1: all).
QList<qint64> CheiToate(std::uint8_t tipCerere, qint64 dupaCheie, qint64 cate);
// The number of rows Toate returns.
qint64 NrCereri(std::uint8_t tipCerere);
// The keys of every application in the register now (a row of the list
// whose key is not among them was deleted on another PC).
QSet<qint64> CheiExistente();

// ---- search ----

struct Filtru {
    QString CNP;      // the holder's CNP begins with it
    QString Nume;     // the holder's surname begins with it
    QString Prenume;  // the holder's first names begin with it
    QString NrCerere; // the application number equals it
    QString NrDosar;  // the number of the application's dossier (its family) equals it
    QList<qint64> Stari; // the state is one of these (in list order)
    std::uint8_t TipCerere = 0; // 0: every kind
};

struct Conditie {
    QString Text; // without WHERE; empty when nothing is asked
    Params Parametri;
    // The application number typed is not a number: nothing can match.
    bool NrCerereInvalid = false;
    // The same of the dossier number.
    bool NrDosarInvalid = false;
};

using kestrova::EscapeLike;
Conditie ConstruiesteFiltru(const Filtru& filtru);
// The applications that match, in application-number order; empty when the
// application or dossier number typed is not a number.
QList<RandCerere> Cauta(const Filtru& filtru, const QString& strSat);
// The keys of the rows Cauta returns, in the same order.
QList<qint64> CheiCauta(const Filtru& filtru);

// ---- the rows the window stands on ----

// The application's Cereri row; nothing when it is no longer there.
std::optional<Row> Cererea(qint64 cerereId);
// The Familii row of the application.
std::optional<Row> FamiliaCererii(qint64 cerereId);
// The Familii row of this key.
std::optional<Row> Familia(qint64 familieId);
// The first Familii row, and the first Cereri row (of one kind when
// tipCerere is not 0), as the start-up reads them before the list is filled.
std::optional<Row> PrimaFamilie();
std::optional<Row> PrimaCerere(std::uint8_t tipCerere);
// Whether the register holds any application (found without counting them).
bool ExistaCereri();
// "Nume Prenume" of the application's holder; empty without one.
QString NumeTitular(qint64 cerereId);

// The application states (DateGen list 1) in the order the search shows them.
struct Stare {
    qint64 Cod = 0;
    QString Nume;
};
QList<Stare> Stari();

// ---- others ----

struct Strada {
    qint64 StradaID = 0;
    QString Denumire;
};
QList<Strada> Strazi();

// A current certificate of an application in state 2, 6, 7 or 8, whose
// family exists, expires in the month and year of azi.
bool ActeCareExpira(const QDate& azi);

} // namespace ListaCereri
} // namespace kestrova
