#pragma once
// A register with one application for the later pages of the printed forms:
// the town hall, a family, its holder and members, incomes, goods and
// documents, each settable by the test.

#include "core/bd/liste.h"
#include "platform/canvas/recordingcanvas.h"
#include "printforms/contexttiparire.h"
#include "support/registru.h"

#include <QLocale>
#include <optional>

namespace kestrova::test {

class Pagini813 : public Registru {
protected:
    QLocale localeInainte;

    void SetUp() override
    {
        Registru::SetUp();
        localeInainte = QLocale();
        QLocale::setDefault(QLocale::c());
        IncarcaListaBife(BD(), dataDir());
        IncarcaListaActe(BD(), dataDir());
    }
    void TearDown() override
    {
        QLocale::setDefault(localeInainte);
        Registru::TearDown();
    }

    static void primarieCompleta(const QString& localitate = QStringLiteral("Floresti"),
                                 const QString& judet = QStringLiteral("CLUJ"))
    {
        BD().exec(QStringLiteral("INSERT INTO DatePrimarie (Denumire, Localitate, Judet, AsSocial, CodPostal, Str, Nr, "
                                 "CodFiscal, Email) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {QStringLiteral("Primaria Floresti"), localitate, judet, QStringLiteral("Ionescu Maria"),
                   QStringLiteral("407280"), QStringLiteral("Avram Iancu"), QStringLiteral("170"),
                   QStringLiteral("4485650"), QStringLiteral("primaria@floresti.ro")});
    }

    // Application 1: family 1, holder 1 ("Pop Ion"), the given number of member rows.
    static void aplicatie(int membri = 1)
    {
        BD().exec(QStringLiteral("INSERT INTO Familii (FamilieID, NrDosar, Localitate, Strada, Nr, Bloc, Sc, Ap, Judet, "
                                 "Telefon, Mobil) VALUES (1, 77, 'Floresti', 'Eroilor', '12', 'B4', 'A', '15', "
                                 "'Cluj', '0264123456', '0740123456')"));
        BD().exec(QStringLiteral("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP, NrBI, SerieBI, Eliberat, "
                                 "DataElib, TipAct) VALUES (1, 'Pop', 'Ion', '1800101123456', '123456', 'KZ', "
                                 "'SPCLEP Cluj', '2010-04-07', 1)"));
        Cerere c;
        c.id = 1;
        c.data = QDate(2013, 3, 5);
        cerere(c);
        for (int i = 1; i <= membri; ++i) {
            if (i > 1)
                persoana(i, QStringLiteral("Pop"), QStringLiteral("Copil %1").arg(i));
            BD().exec(QStringLiteral("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, OcupatieID) "
                                     "VALUES (1, ?, ?, 1)"),
                      {i, i == 1 ? 1 : 3});
        }
    }
    static void seteaza(const QString& coloanaCereri, const Param& valoare)
    {
        // Column names come from the tests' own fixed texts.
        BD().exec(QStringLiteral("UPDATE Cereri SET ") + coloanaCereri + QStringLiteral(" = ? WHERE CerereID = 1"),
                  {valoare});
    }
    static void venit(int cod, const QString& valoare)
    {
        BD().exec(QStringLiteral("INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (1, ?, ?)"),
                  {cod, *Currency::parse(valoare)});
    }

    static ContextTiparire context(int tip, qint64 cerere = 1)
    {
        ContextTiparire ctx;
        ctx.TipFormular = static_cast<TipFormular>(tip);
        ctx.CerereID = cerere;
        ctx.Date = std::make_shared<const DateFormular>(DateFormular::Citeste(cerere));
        ctx.DataCerereTiparita = 1;
        ctx.NrCerereTiparita = 1;
        ctx.StrSat = QStringLiteral("Str.");
        ctx.CaleAplicatie = dataDir();
        ctx.Azi = QDate(2024, 11, 9);
        return ctx;
    }
};

// The texts written in one font face (the fills write in "MS Sans Serif").
inline QList<OperatieCanvas> texteInFont(const RecordingCanvas& t, const QString& font)
{
    QList<OperatieCanvas> r;
    for (const OperatieCanvas& op : t.operatii(OperatieCanvas::Tip::Text))
        if (op.stare.FontName == font)
            r.append(op);
    return r;
}

// The characters written at one height, joined, with the x of the first and the last.
struct RandScris {
    QString text;
    double primulX = 0;
    double ultimulX = 0;
};
inline RandScris randLa(const QList<OperatieCanvas>& texte, double y)
{
    RandScris r;
    for (const OperatieCanvas& op : texte) {
        // An amount stands up to half a millimetre higher in a low row, off its rule.
        if (op.y1 < y - 0.6 || op.y1 > y + 1e-6)
            continue;
        if (r.text.isEmpty())
            r.primulX = op.x1;
        r.text += op.text;
        r.ultimulX = op.x1;
    }
    return r;
}

// An amount written near y (the amount primitive keeps it inside its row,
// a little higher or lower than the row's nominal y): its characters
// joined, the x of the first and the last, and where the last one ends.
struct SumaScrisa {
    QString text;
    double primulX = 0;
    double ultimulX = 0;
    double dreapta = 0;
};
inline SumaScrisa sumaLa(const QList<OperatieCanvas>& texte, double y)
{
    SumaScrisa r;
    for (const OperatieCanvas& op : texte) {
        if (std::abs(op.y1 - y) > 1)
            continue;
        if (r.text.isEmpty())
            r.primulX = op.x1;
        r.text += op.text;
        r.ultimulX = op.x1;
        r.dreapta = op.x2;
    }
    return r;
}
// The characters of the texts.
inline qsizetype caractere(const QList<OperatieCanvas>& texte)
{
    qsizetype n = 0;
    for (const OperatieCanvas& op : texte)
        n += op.text.size();
    return n;
}

} // namespace kestrova::test
