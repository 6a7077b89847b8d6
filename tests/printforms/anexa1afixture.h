#pragma once
// A register with one application whose family changed: persons with whole
// identity data, members who left (CMIesiti) and members who entered
// (CereriMembrii with StareMembru 2).

#include "platform/db/database.h"
#include "support/registru.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <optional>

namespace kestrova::test {

class Anexa1aFixture : public Registru {
protected:
    static constexpr qint64 Cerere = 50;

    void SetUp() override
    {
        Registru::SetUp();
        // The logos beside the program.
        for (const QString& sigla : QDir(dataDir()).entryList({QStringLiteral("sigla*.jpg")}, QDir::Files))
            QFile::copy(QDir(dataDir()).filePath(sigla), QDir(dir.path()).filePath(sigla));
    }

    // A person with whole identity data (document kind 1 of list 28).
    static void persoanaCompleta(qint64 id, const QString& nume, const QString& prenume,
                                 const QDate& dataElib = QDate(2015, 3, 5), std::optional<int> tipAct = 1)
    {
        BD().exec(QStringLiteral("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP, TipAct, SerieBI, NrBI, Eliberat, "
                                 "DataElib) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {id, nume, prenume, QStringLiteral("1800101123456"), tipAct, QStringLiteral("KB"),
                   QStringLiteral("123456"), QStringLiteral("SPCLEP Cluj"), dataElib});
    }
    // The application with its family and holder (person Cerere).
    static void aplicatie(std::optional<double> venitTotal = 1500)
    {
        familie(Cerere);
        persoanaCompleta(Cerere, QStringLiteral("TITULAR"), QStringLiteral("ION"));
        test::Cerere c;
        c.id = Cerere;
        c.data = QDate(2014, 3, 5);
        c.venit = venitTotal;
        cerere(c);
        BD().exec(QStringLiteral("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, OcupatieID, Data18Ani) "
                                 "VALUES (?, ?, 1, 1, '2000-01-01')"),
                  {Cerere, Cerere});
    }
    static void iesit(qint64 membru, int rudenie, int motiv, double suma, int valuta)
    {
        BD().exec(QStringLiteral("INSERT INTO CMIesiti (CerereID, MembruID, RudenieID, MotivID, Suma, TipValuta) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                  {Cerere, membru, rudenie, motiv, suma, valuta});
    }
    static void intrat(qint64 membru, int rudenie, int motiv, double suma, int valuta, int stare = 2)
    {
        BD().exec(QStringLiteral("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, OcupatieID, Data18Ani, "
                                 "StareMembru, MotivID, Suma, TipValuta) VALUES (?, ?, ?, 1, '2000-01-01', ?, ?, ?, ?)"),
                  {Cerere, membru, rudenie, stare, motiv, suma, valuta});
    }
    // An empty register again, for the next case of a table.
    static void goleste()
    {
        for (const char* t : {"CMIesiti", "CereriMembrii", "Locuinte", "Cereri", "Familii", "Membrii"})
            BD().exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    }
    // n changed members, persons 101.. : the first half left, the rest entered.
    static void schimbati(int n)
    {
        for (int i = 0; i < n; ++i) {
            const qint64 id = 101 + i;
            persoanaCompleta(id, QStringLiteral("NUME%1").arg(i + 1), QStringLiteral("PRENUME%1").arg(i + 1));
            if (i < n / 2)
                iesit(id, 3, 3, 0, 1);
            else
                intrat(id, 3, 1, 0, 1);
        }
    }
};

} // namespace kestrova::test
