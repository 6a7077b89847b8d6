// Every code a list of the database holds means on the printed forms what
// it means in the list: each code is set in turn, the form is drawn, and the
// box it ticks (or the row its amount lands in) must carry the list's text.

#include "core/venituriformular.h"
#include "printforms/paginim.h"
#include "formularfixture.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace kestrova {
namespace {

using Tip = OperatieCanvas::Tip;

// The operations of `cu` that `fara` does not have (by text and place).
QList<OperatieCanvas> Noi(const RecordingCanvas& cu, const RecordingCanvas& fara)
{
    QList<OperatieCanvas> ramase = fara.operatii(Tip::Text);
    QList<OperatieCanvas> noi;
    for (const OperatieCanvas& op : cu.operatii(Tip::Text)) {
        const auto it = std::find_if(ramase.begin(), ramase.end(), [&op](const OperatieCanvas& o) {
            return o.text == op.text && qFuzzyCompare(o.x1 + 1, op.x1 + 1) && qFuzzyCompare(o.y1 + 1, op.y1 + 1);
        });
        if (it == ramase.end())
            noi << op;
        else
            ramase.erase(it);
    }
    return noi;
}

// The label of the box a mark was written in: the nearest text to its right on its line.
QString Eticheta(const RecordingCanvas& t, const OperatieCanvas& semn)
{
    QString gasit;
    double dx = 12;
    for (const OperatieCanvas& op : t.operatii(Tip::Text))
        if (op.text.size() > 1 && std::abs(op.y1 - semn.y1) <= 1.5 && op.x1 > semn.x1 && op.x1 - semn.x1 < dx) {
            dx = op.x1 - semn.x1;
            gasit = op.text;
        }
    return gasit;
}

// The words that name a thing: lower case, at least three letters, their
// first five letters; "en." is the list's short "energie", "tari" the form's "state".
QSet<QString> Cuvinte(const QString& text)
{
    QSet<QString> c;
    for (QString w : text.toLower().split(QRegularExpression(QStringLiteral("[^a-z]+")), Qt::SkipEmptyParts)) {
        if (w == QLatin1String("en"))
            w = QStringLiteral("energie");
        if (w == QLatin1String("tari"))
            w = QStringLiteral("state");
        if (w.size() >= 3)
            c.insert(w.left(5));
    }
    return c;
}

// A form's label and a list's text name the same thing: the words of the
// shorter are all in the longer.
bool AcelasiLucru(const QString& a, const QString& b)
{
    const QSet<QString> ca = Cuvinte(a), cb = Cuvinte(b);
    const QSet<QString>& mic = ca.size() <= cb.size() ? ca : cb;
    const QSet<QString>& mare = ca.size() <= cb.size() ? cb : ca;
    if (mic.isEmpty())
        return a.simplified().compare(b.simplified(), Qt::CaseInsensitive) == 0;
    return mare.contains(mic);
}

class CoduriListe : public test::FormularFixture {
protected:
    static constexpr qint64 Id = 500;

    void SetUp() override
    {
        FormularFixture::SetUp();
        cerereCompleta(Id, Id);
        membru(Id, Id, 1, {}, {{QStringLiteral("DrAsSociala"), 2}, {QStringLiteral("Incalzire"), 1}});
    }
    static QList<std::pair<int, QString>> lista(int tip)
    {
        QList<std::pair<int, QString>> l;
        for (const Row& r : BD().query(QStringLiteral("SELECT DataID, Continut FROM DateGen WHERE Tip = ? ORDER BY DataID"),
                                       {tip}))
            l.append({int(r.integer(QStringLiteral("DataID"))), r.text(QStringLiteral("Continut"))});
        return l;
    }
    // The page of the application form that a routine draws.
    RecordingCanvas pagina(RutinaFormular rutina)
    {
        ContextTiparire ctx = context(1, Id);
        const NumarMembri n = NumaraMembri(Id);
        const PlanPagini plan = CalculeazaPagini(ctx, n.copii, n.majori);
        for (int p = 0; p < plan.nrPagini; ++p)
            if (RutinaPaginii(TipFormular::CerereCompletata, plan, p) == rutina)
                return deseneaza(ctx, p);
        ADD_FAILURE() << "no such page";
        return RecordingCanvas();
    }
    // Page 2 of the modification form.
    RecordingCanvas paginaM2()
    {
        ContextTiparire ctx = context(1, Id);
        RecordingCanvas t;
        PaginiM::TiparestePagina(t, ctx, 1);
        return t;
    }
};

TEST_F(CoduriListe, EveryListedCodeTicksTheBoxOfItsText)
{
    const struct {
        const char* unde;
        int lista;
        const char* tabela;
        const char* coloana;
        bool formularM;
        RutinaFormular rutina;
    } campuri[] = {
        {"civil status, page 2", 21, "CereriMembrii", "StCivila", false, RutinaFormular::Pag2},
        {"studies, page 2", 22, "CereriMembrii", "Studii", false, RutinaFormular::Pag2},
        {"last season's heating, page 2", 6, "CereriMembrii", "TipIncalzTrecut", false, RutinaFormular::Pag2},
        {"heating, dwelling page", 6, "Cereri", "TipIncalzire", false, RutinaFormular::Pag6},
        {"legal regime, dwelling page", 5, "Cereri", "RegimJuridLoc", false, RutinaFormular::Pag6},
        {"heating, modification form", 6, "Cereri", "TipIncalzire", true, RutinaFormular::Niciuna},
        {"legal regime, modification form", 5, "Cereri", "RegimJuridLoc", true, RutinaFormular::Niciuna},
    };
    for (const auto& c : campuri) {
        SCOPED_TRACE(c.unde);
        const QString seteaza = QStringLiteral("UPDATE %1 SET %2 = ?").arg(QLatin1String(c.tabela), QLatin1String(c.coloana));
        const auto deseneaza = [&] { return c.formularM ? paginaM2() : pagina(c.rutina); };
        BD().exec(seteaza, {Param()});
        const RecordingCanvas fara = deseneaza();
        // The labels of the boxes the codes tick; a code the form has no box
        // for must not read like any of them.
        QStringList etichete;
        QList<std::pair<int, QString>> faraCasuta;
        for (const auto& [cod, text] : lista(c.lista)) {
            SCOPED_TRACE(testing::Message() << "code " << cod << " " << text.toStdString());
            BD().exec(seteaza, {cod});
            const RecordingCanvas cu = deseneaza();
            const QList<OperatieCanvas> semne = Noi(cu, fara);
            ASSERT_LE(semne.size(), 1);
            if (semne.isEmpty()) {
                faraCasuta.append({cod, text});
                continue;
            }
            ASSERT_EQ(semne.front().text, QStringLiteral("X"));
            const QString eticheta = Eticheta(cu, semne.front());
            EXPECT_TRUE(AcelasiLucru(eticheta, text)) << "ticks \"" << eticheta.toStdString() << "\"";
            etichete << eticheta;
        }
        EXPECT_GE(etichete.size(), 2);
        for (const auto& [cod, text] : faraCasuta)
            for (const QString& e : etichete)
                EXPECT_FALSE(AcelasiLucru(e, text)) << "code " << cod << " " << text.toStdString() << " has no box, "
                                                    << "but the form has \"" << e.toStdString() << "\"";
    }
    EXPECT_EQ(sui->messages(), QStringList());
}

TEST_F(CoduriListe, EveryIncomeCodeLandsInTheRowOfItsListText)
{
    const auto rutina = [](int cod) {
        return cod <= 20 ? RutinaFormular::Pag7
               : cod <= 49 ? RutinaFormular::Pag8
               : cod <= 71 ? RutinaFormular::Pag9
                           : RutinaFormular::Pag10;
    };
    QMap<int, RecordingCanvas> fara;
    for (const RutinaFormular r : {RutinaFormular::Pag7, RutinaFormular::Pag8, RutinaFormular::Pag9, RutinaFormular::Pag10})
        fara.insert(int(r), pagina(r));
    for (const Row& r : BD().query(QStringLiteral("SELECT CodVenit, Denumire FROM ListaVenituri ORDER BY CodVenit"))) {
        const int cod = int(r.integer(QStringLiteral("CodVenit")));
        SCOPED_TRACE(testing::Message() << "code " << cod);
        // The list's text is the row's category as the form prints it.
        EXPECT_EQ(r.text(QStringLiteral("Denumire")), venituriformular::TextLista(cod));
        BD().exec(QStringLiteral("DELETE FROM Venituri"));
        BD().exec(QStringLiteral("INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (?, ?, 1234)"), {Id, cod});
        const RecordingCanvas cu = pagina(rutina(cod));
        const QList<OperatieCanvas> noi = Noi(cu, fara[int(rutina(cod))]);
        ASSERT_FALSE(noi.isEmpty());
        // The row whose code label stands nearest to the amount.
        const double y = noi.front().y1;
        QString rand;
        double dy = 1e9;
        for (const OperatieCanvas& op : cu.operatii(Tip::Text)) {
            bool numar = false;
            op.text.toInt(&numar);
            if (numar && qFuzzyCompare(op.x1, 31.0) && std::abs(op.y1 - y) < dy) {
                dy = std::abs(op.y1 - y);
                rand = op.text;
            }
        }
        EXPECT_EQ(rand, QString::number(cod));
        // ... and that row prints the category lines the list text is made of.
        const QStringList texte = cu.texte();
        for (const char* linie : venituriformular::RandCod(cod).linii)
            EXPECT_TRUE(texte.contains(QString::fromLatin1(linie))) << linie;
    }
    EXPECT_EQ(sui->messages(), QStringList());
}

} // namespace
} // namespace kestrova
