#pragma once
// What the printed forms print of an application, read once when a form
// window opens and then drawn from: the application and its family, the
// applicant and the other members, the incomes, the goods, the dwelling,
// the town hall and the lists the blank forms print too. A page drawn from
// this value reads nothing else, so a test can fill it by hand.

#include "platform/currency/currency.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <optional>
#include <vector>

namespace kestrova {

class Row;

// One record (a row read, or made by hand) as a plain value: column names
// without regard to case; a column not set reads as Null. The readers give
// what Row gives for the same stored value.
class Inregistrare {
public:
    Inregistrare() = default;
    // The row's columns; of two columns of one name, the first.
    Inregistrare(const Row& rand); // NOLINT: a row read stands for its record

    Inregistrare& set(const QString& coloana, const QVariant& valoare);

    bool has(const QString& coloana) const;
    QVariant value(const QString& coloana) const;
    bool isNull(const QString& coloana) const;
    QString text(const QString& coloana) const;
    qint64 integer(const QString& coloana) const;
    bool boolean(const QString& coloana) const;
    Currency currency(const QString& coloana) const;
    QDate date(const QString& coloana) const;

private:
    QHash<QString, QVariant> m_valori;
};

// The lists of the system the forms print, filled or blank.
struct ListeFormular {
    QStringList ModeleLocuinta;            // list 4 by its order, the first seven
    QStringList Acte;                      // ListaActe by NrAct, the first 28
    std::map<qint64, QString> Bunuri;      // ListaBife: NrBifa -> Denumire
    std::map<qint64, QString> TipuriActe;  // list 28: code -> the text of the three cells
    std::map<qint64, QString> Ocupatii;    // list 3: code -> text
    std::optional<Inregistrare> Primarie;  // the town hall's row
};

struct VenitFormular {
    qint64 cod = 0;
    std::optional<Currency> valoare; // none: Null
};

struct DateFormular {
    ListeFormular Liste;

    std::optional<Inregistrare> Cerere;     // Cereri
    std::optional<Inregistrare> Familie;    // Familii joined with Cereri
    std::optional<Inregistrare> Titular;    // the applicant: Membrii joined with CereriMembrii
    std::optional<Inregistrare> Drepturi;   // the applicant's CereriMembrii row by kinship 1
    QList<Inregistrare> Parteneri;          // kinship 2, then 3 and 6 to 10, then 4 and 5,
    QList<Inregistrare> Copii;              // each by kinship then MembruID
    QList<Inregistrare> AltiMajori;
    qint64 NrMajori = 0;                    // members of kinship 1, 2, 4, 5
    qint64 NrMembri = 0;                    // all members
    std::vector<VenitFormular> Venituri;    // as stored
    std::map<qint64, Currency> CantitatiBunuri; // BifeText: NrBifa -> quantity (Null left out)
    QList<qint64> Locuinte;                 // the dwelling's codes, ascending
    std::map<qint64, Inregistrare> Membri;  // Membrii by MembruID: the applicant, the members, those who left

    // The lists, and for an application (`cerereID` other than 0) its data.
    static DateFormular Citeste(qint64 cerereID);
    static ListeFormular CitesteListe();
};

// The application joined with its family; nothing when missing.
std::optional<Inregistrare> CitesteFamilie(qint64 cerereID);
// A person of the application (Membrii, CereriMembrii); nothing when missing.
std::optional<Inregistrare> CitestePersoana(qint64 cerereID, qint64 membruID);

} // namespace kestrova
