// A copy of the program on one PC of a network installation, for the test of
// two PCs saving at once: it saves new applications into the database of a
// folder, as the editor's OK does, on the commands it reads from its input.
//
//   salvare_proces FOLDER PC FIRST COUNT
//
// Prints "gata" when ready, then for each input line:
//   tine    saves one application, stopping at the question "Salvati?" (prints
//           "intrebare") until a line "da" comes; prints the outcome
//   o-data  saves one application; prints "salvat", "ocupat" (another PC
//           holds the lock) or "eroare"
//   toate   saves COUNT applications, pressing OK again while another PC
//           saves; prints "terminat SAVED BUSY"
// Every application has a holder, a partner and a grandparent of its own,
// numbered from FIRST.
//
// And one stored application, as a clerk edits it in the editor:
//   deschide ID     loads it as the editor does; prints "deschis"
//   copil           adds a child to its household
//   telefon TEXT    types the phone number
//   nume CNP TEXT   changes the surname of the member with that CNP, as the
//   prenume CNP TEXT  member editor does (and the first name)
//   noua NR CNP     starts a new application numbered NR instead, whose
//                   holder is the person of that CNP, taken over from the
//                   register as the member editor does when it is typed;
//                   prints "preluat"
//   salveaza        presses OK; prints "salvat", "modificata" (changed on
//                   another PC since it was loaded), "ocupat" or "eroare";
//                   a question about a person's identity is answered Yes
//   intrebari       prints how many such questions the last OK asked, and
//                   the last one (its lines joined by "|")
//   mesaj           prints the last message the clerk was shown (its lines
//                   joined by "|"), or nothing

#include "application/incarcarecerere.h"
#include "application/salvarecerere.h"
#include "core/globals.h"
#include "household/membru.h"
#include "household/workingset.h"
#include "platform/db/database.h"
#include "scriptedui/scriptedui.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <iostream>
#include <string>

using namespace kestrova;

namespace {

class UiProces : public ScriptedUi {
public:
    bool asteaptaLaIntrebare = false;
    bool ocupat = false;
    bool modificata = false;
    QStringList intrebariIdentitate;
    QString ultimulMesaj;

    Answer ask(const QString& text, MsgButtons buttons, MsgIcon, const QString&, std::optional<Answer>) override
    {
        if (text.startsWith(QStringLiteral("Tocmai se salveaza")))
            ocupat = true;
        else if (text.startsWith(MesajCerereModificata())) {
            modificata = true;
            ultimulMesaj = text;
        }
        else if (text.startsWith(QStringLiteral("Datele persoanei")))
            intrebariIdentitate << text;
        else if (buttons == MsgButtons::Ok) {
            ultimulMesaj = text;
            std::cerr << "mesaj: " << text.toStdString() << std::endl;
        }
        if (buttons != MsgButtons::YesNo)
            return Answer::Ok;
        if (asteaptaLaIntrebare) {
            std::cout << "intrebare" << std::endl;
            std::string l;
            std::getline(std::cin, l);
            return l == "da" ? Answer::Yes : Answer::No;
        }
        return Answer::Yes;
    }
};

MembruCerere membru(const QString& nume, const QString& cnp, std::uint8_t rudenie)
{
    MembruCerere m;
    m.Nume = nume;
    m.Prenume = QStringLiteral("Test");
    m.CNP = cnp;
    m.RudenieID = rudenie;
    m.Eliberat = QStringLiteral("SPCLEP");
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 5)
        return 2;
    const QString pc = a[2];
    int numar = a[3].toInt();
    const int cate = a[4].toInt();

    auto ui_ = std::make_unique<UiProces>();
    UiProces* u = ui_.get();
    setUi(std::move(ui_));
    ResetGlobals();
    InitLuni();
    CaleAplicatie = a[1];
    setariInMemorie().CaleBD = a[1];
    setariInMemorie().ReteaSetat = 1;
    lunaActivaInMemorie().Luna = 3;
    lunaActivaInMemorie().An = 2015;
    ScopedBD bd(CaleFisierBD());

    const auto salveaza = [&]() {
        CampuriCerere c;
        c.text(Camp::NrDosar) = QString::number(numar);
        c.text(Camp::NrCerere) = QString::number(numar);
        c.text(Camp::Localitate) = QStringLiteral("Vadeni");
        c.text(Camp::Judet) = QStringLiteral("Braila");
        c.text(Lista::Strada) = QStringLiteral("Strada ") + pc;
        c.codCerere = {std::nullopt, 1, 3, 1, 2, std::nullopt, std::nullopt};
        c.dtpData = {QDate(2015, 1, 15), QDate(2015, 2, 1)};
        SetLucruCerere set;
        set.MembriCerere = {membru(pc, QStringLiteral("2%1").arg(numar, 12, 10, QLatin1Char('0')), 1),
                            membru(pc, QStringLiteral("1%1").arg(numar, 12, 10, QLatin1Char('0')), 2),
                            membru(QStringLiteral("Bunic"), QStringLiteral("5%1").arg(numar, 12, 10, QLatin1Char('0')), 5)};
        set.VenituriCerere[0] = Currency::fromLei(100);
        c.randuriLvw = 3;
        u->ocupat = false;
        const Salvare s = SalveazaCerere(BD(), c, set);
        if (s.rezultat == RezultatSalvare::Salvat) {
            ++numar;
            return std::string("salvat");
        }
        return std::string(u->ocupat ? "ocupat" : "eroare");
    };

    // The application open in the editor: its fields and working set.
    CampuriCerere deschisa;
    SetLucruCerere setDeschis;
    const auto deschide = [&](qint64 id) {
        const Row r = BD().one(QStringLiteral("SELECT * FROM Cereri WHERE CerereID = ?"), {id});
        const Row f = BD().one(QStringLiteral("SELECT * FROM Familii WHERE FamilieID = ?"),
                               {r.integer(QStringLiteral("FamilieID"))});
        deschisa = CampuriDinRanduri(r, f);
        deschisa.ModCerere = ModEditare::Modificare;
        deschisa.CerereID = id;
        deschisa.FamilieID = r.integer(QStringLiteral("FamilieID"));
        setDeschis = SetLucruCerere{};
        IncarcaDateCerere(BD(), r, setDeschis);
        const ListeMembri liste = ListeMembri::Citeste(BD());
        setDeschis.MembriCerere = IncarcaMembri(BD(), id, liste).membri;
        setDeschis.MembriIesiti = IncarcaIesiti(BD(), id, liste);
        setDeschis.CampuriIncarcate = CampuriCerereAfisate(BD(), r, f, setDeschis);
        deschisa.randuriLvw = int(setDeschis.MembriCerere.size());
    };

    std::cout << "gata" << std::endl;
    std::string comanda;
    while (std::getline(std::cin, comanda)) {
        if (comanda.rfind("deschide ", 0) == 0) {
            deschide(std::stoll(comanda.substr(9)));
            std::cout << "deschis" << std::endl;
        } else if (comanda == "copil") {
            setDeschis.MembriCerere.push_back(membru(QStringLiteral("Copil ") + pc, QString(), 3));
            deschisa.randuriLvw = int(setDeschis.MembriCerere.size());
        } else if (comanda.rfind("nume ", 0) == 0 || comanda.rfind("prenume ", 0) == 0) {
            const QStringList p = QString::fromStdString(comanda).split(u' ');
            for (MembruCerere& m : setDeschis.MembriCerere)
                if (m.CNP == p.value(1))
                    (p[0] == QStringLiteral("nume") ? m.Nume : m.Prenume) = p.value(2);
        } else if (comanda.rfind("noua ", 0) == 0) {
            const QStringList p = QString::fromStdString(comanda).split(u' ');
            deschisa = CampuriCerere{};
            deschisa.ModCerere = ModEditare::Adaugare;
            deschisa.text(Camp::NrDosar) = deschisa.text(Camp::NrCerere) = p.value(1);
            deschisa.text(Camp::Localitate) = QStringLiteral("Vadeni");
            deschisa.text(Camp::Judet) = QStringLiteral("Braila");
            deschisa.codCerere = {std::nullopt, 1, 3, 1, 2, std::nullopt, std::nullopt};
            deschisa.dtpData = {QDate(2015, 1, 15), QDate(2015, 2, 1)};
            setDeschis = SetLucruCerere{};
            MembruCerere m = membru({}, p.value(2), 1);
            const std::optional<PersoanaCnp> gasita = CautaPersoana(BD(), p.value(2));
            if (gasita) {
                m.Nume = gasita->Nume;
                m.Prenume = gasita->Prenume;
                m.TipAct = std::uint8_t(gasita->TipAct == 0 ? 2 : gasita->TipAct);
                m.SerieBI = gasita->SerieBI;
                m.NrBI = gasita->NrBI;
                m.Eliberat = gasita->Eliberat;
                m.DataElib = gasita->DataElib;
                m.Dizabilitate = gasita->Dizabilitate ? 1 : 0;
                m.InAltaCerere = true;
                m.IdentitateIncarcata = IdentitateMembru(m, gasita->MembruID);
            }
            setDeschis.MembriCerere = {m};
            deschisa.randuriLvw = 1;
            std::cout << (gasita ? "preluat" : "negasit") << std::endl;
        } else if (comanda == "mesaj") {
            std::cout << QString(u->ultimulMesaj).replace(u'\n', u'|').toStdString() << std::endl;
        } else if (comanda == "intrebari") {
            std::cout << u->intrebariIdentitate.size() << ' '
                      << u->intrebariIdentitate.value(u->intrebariIdentitate.size() - 1).replace(u'\n', u'|').toStdString()
                      << std::endl;
        } else if (comanda.rfind("telefon ", 0) == 0) {
            deschisa.text(Camp::Telefon) = QString::fromStdString(comanda.substr(8));
        } else if (comanda == "salveaza") {
            u->ocupat = u->modificata = false;
            u->intrebariIdentitate.clear();
            const Salvare s = SalveazaCerere(BD(), deschisa, setDeschis);
            std::cout << (s.rezultat == RezultatSalvare::Salvat ? "salvat"
                          : u->modificata                        ? "modificata"
                          : u->ocupat                            ? "ocupat"
                                                                 : "eroare")
                      << std::endl;
        } else if (comanda == "tine") {
            u->asteaptaLaIntrebare = true;
            const std::string r = salveaza();
            u->asteaptaLaIntrebare = false;
            std::cout << r << std::endl;
        } else if (comanda == "o-data") {
            std::cout << salveaza() << std::endl;
        } else if (comanda == "toate") {
            int salvate = 0, ocupate = 0;
            const QDeadlineTimer termen(120000);
            while (salvate < cate && !termen.hasExpired()) {
                const std::string r = salveaza();
                if (r == "salvat")
                    ++salvate;
                else if (r == "ocupat") {
                    ++ocupate;
                    QThread::msleep(5); // the clerk presses OK again
                } else {
                    std::cout << "eroare" << std::endl;
                    return 1;
                }
            }
            std::cout << "terminat " << salvate << ' ' << ocupate << std::endl;
        }
    }
    return 0;
}
