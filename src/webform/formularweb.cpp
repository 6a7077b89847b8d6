/*
 * Turns the results of a list of SQL statements into a script of assignments that a local HTML
 * page loads, then opens that page in the browser. DeschideFormularWeb drives the whole path: it
 * reads the query file, has Sql2Json run it and write the data file, and opens the page only after
 * that write succeeded. Queries, data, settings and page are all looked up in the one folder
 * FolderProgram gives. Values travel as hex codes and the other texts are escaped, so no stored
 * character can break the script. Failures end in a message box, not in a return code.
 */
#include "webform/formularweb.h"

#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/ini/fileinihelper.h"
#include "platform/ini/scriereintreaga.h"
#include "platform/ui/ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace kestrova::Functii {

namespace {

const QString TitluEroare = QStringLiteral("Formularul web nu s-a facut");

// What the clerk reads of a failure of the build: its description; the
// number and the source go to the log.
QString TextEroareSql2Json(int numar, const QString& descriere)
{
    return TextEroare(numar, descriere, QStringLiteral("Kestrova105"));
}

const QString TitluPagina = QStringLiteral("StartCerereWeb");
const QString Token = QStringLiteral("${CerereID}");
const QString CRLF = QStringLiteral("\r\n");

QString TextJson(const QString& s)
{
    QString out;
    for (const QChar ch : s) {
        const ushort c = ch.unicode();
        if (c == '"' || c == '\\')
            out += u'\\' + QString(ch);
        else if (c < 0x20 || c >= 0x7F)
            out += QStringLiteral("\\u%1").arg(c, 4, 16, QLatin1Char('0'));
        else
            out += ch;
    }
    return out;
}

// The text of a stored value as the page receives it: dates are already
// text (the queries format them), numbers are written as a Romanian PC
// writes them, without thousands separators and with a decimal comma.
QString TextValoare(const QVariant& v)
{
    // A null becomes an empty text, and StrToHex makes "" of it, so the page cannot tell a null
    // from an empty value.
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide the binary rounding noise of a double: 0.1 + 0.2 gives
        // "0,3", and 1234.5 gives "1234,5".
        return QString::number(v.toDouble(), 'g', 15).replace(u'.', u',');
    case QMetaType::QByteArray:
        // Each byte becomes the character with the same code, so none is lost here; StrToHex then
        // encodes it as UTF-8, and byte E9 reaches the page as "C3 A9".
        return QString::fromLatin1(v.toByteArray());
    default:
        return v.toString();
    }
}

QString FolderProgram()
{
    return CaleAplicatie.isEmpty() ? QCoreApplication::applicationDirPath() : CaleAplicatie;
}

QString NumeProgramImplicit()
{
    // Only the last extension is cut, so "Program.105.exe" gives "Program.105" and the digits
    // FisierSetariDupaNume looks for survive.
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

// The settings file of this program's line ("setari416.ini" before
// "setari105.ini"), or empty.
QString FisierSetariDupaNume(const QString& numeProgram)
{
    if (numeProgram.contains(QStringLiteral("416")))
        return QStringLiteral("setari416.ini");
    if (numeProgram.contains(QStringLiteral("105")))
        return QStringLiteral("setari105.ini");
    return {};
}

// Carries a failure found by Sql2Json itself, with a number and a description as DbError has, so
// that both kinds end in the same message box.
class EroareFormular {
public:
    int numar;
    QString descriere;
};

} // namespace

QString StrToHex(const QString& text)
{
    qsizetype inceput = 0;
    qsizetype sfarsit = text.size();
    // Only the blank U+0020 is trimmed; tabs and line ends at the edges are kept as data, which
    // trimmed() would drop. For a text of blanks alone the two indexes meet and the result is
    // empty.
    while (inceput < sfarsit && text[inceput] == u' ')
        ++inceput;
    while (sfarsit > inceput && text[sfarsit - 1] == u' ')
        --sfarsit;
    const QByteArray octeti = QStringView(text).mid(inceput, sfarsit - inceput).toUtf8();
    QString out;
    out.reserve(octeti.size() * 3);
    static const char Cifre[] = "0123456789ABCDEF";
    for (const char o : octeti) {
        // A plain char may be signed: without the cast, byte C3 would be negative and b >> 4 would
        // index before the start of the table.
        const auto b = static_cast<unsigned char>(o);
        if (!out.isEmpty())
            out += u' ';
        out += QLatin1Char(Cifre[b >> 4]);
        out += QLatin1Char(Cifre[b & 0xF]);
    }
    return out;
}

// Each source character is translated once, in a single pass, so the backslashes added here are
// never escaped a second time, as could happen with chained replacements.
QString TextScript(const QString& text)
{
    QString out;
    for (const QChar ch : text) {
        const ushort c = ch.unicode();
        switch (c) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\'': out += QStringLiteral("\\'"); break;
        case '"': out += QStringLiteral("\\\""); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        // With "<" written as a code, a value holding "</script>" cannot close a script element
        // around it.
        case '<': out += QStringLiteral("\\x3C"); break;
        default:
            if (c < 0x20 || c == 0x7F)
                out += QStringLiteral("\\x") + QString::number(c, 16).rightJustified(2, u'0').toUpper();
            else if (c > 0x7F)
                out += QStringLiteral("\\u%1").arg(c, 4, 16, QLatin1Char('0'));
            else
                out += ch;
        }
    }
    return out;
}

QStringList ImparteInterogari(const QString& interogari)
{
    if (interogari.isEmpty())
        return {};
    if (!interogari.contains(u';'))
        return {interogari};
    // "A;B;" splits into A, B and an empty tail, which leaves two statements. The case without ";"
    // has to return earlier, since removeLast would drop its only statement.
    QStringList bucati = interogari.split(u';');
    bucati.removeLast(); // the text after the last ";" is never run
    return bucati;
}

QString Sql2Json(const QString& interogari, bool scrieFisier, const QString& linieContext, qint64 cerereId,
                 const QString& numeProgram)
{
    try {
        QStringList rezultate;
        for (QString sql : ImparteInterogari(interogari)) {
            // The occurrences must be counted before the replacement removes them. Placeholders
            // are positional, so a statement naming the token twice gets two "?" and the same id
            // bound twice.
            const int parametri = sql.count(Token);
            sql.replace(Token, QStringLiteral("?"));
            Params valori;
            for (int i = 0; i < parametri; ++i)
                valori << cerereId;
            QStringList coloane;
            const Rows randuri = BD().queryReadOnly(sql, valori, &coloane);
            QSet<QString> vazute;
            for (const QString& c : coloane) {
                // Names are compared without regard to case, so "Nume" and "NUME" in one result
                // stop the whole build; in a JSON object two equal keys would leave the page only
                // one of the values.
                if (vazute.contains(c.toLower()))
                    throw EroareFormular{3367, QStringLiteral("Coloana '%1' apare de doua ori in rezultat").arg(c)};
                vazute.insert(c.toLower());
            }
            QStringList jsonRanduri;
            jsonRanduri.reserve(randuri.size());
            for (const Row& r : randuri) {
                QString rand = QStringLiteral("{");
                for (int i = 0; i < coloane.size(); ++i) {
                    if (i > 0)
                        rand += u',';
                    // The value needs no JSON escaping, because StrToHex yields only hex digits
                    // and blanks; the column name does.
                    rand += u'"' + TextJson(coloane[i]) + QStringLiteral("\":\"") + StrToHex(TextValoare(r.value(i))) +
                            u'"';
                }
                rand += u'}';
                jsonRanduri << rand;
            }
            rezultate << u'[' + jsonRanduri.join(u',') + u']';
        }
        // One inner array per statement, in the order of the list: two statements of which the
        // second finds no row give [[{...}],[]]. Even an empty list gives "[]", so an empty return
        // value can only mean failure.
        const QString json = u'[' + rezultate.join(u',') + u']';
        if (!scrieFisier)
            return json;

        const QDir program(FolderProgram());
        QString continut;
        const QString setari = FisierSetariDupaNume(numeProgram.isEmpty() ? NumeProgramImplicit() : numeProgram);
        // The settings line is optional: with another program name or no such file it is left out
        // and the build goes on.
        if (!setari.isEmpty() && QFileInfo(program.filePath(setari)).isFile()) {
            const FileIniHelper ini;
            const QString fisier = program.filePath(setari);
            continut += QStringLiteral("SETARI_INI='dct:") +
                        TextScript(ini.ReadIni(fisier, QStringLiteral("Generale"), QStringLiteral("DataCerereTiparita"))) +
                        QStringLiteral(";nct:") +
                        TextScript(ini.ReadIni(fisier, QStringLiteral("Generale"), QStringLiteral("NrCerereTiparita"))) +
                        QStringLiteral(";';") + CRLF;
        }
        // The context line enters the script as it is, apart from the trimming, so the caller must
        // pass finished statements with their values already escaped, as LinieContext does.
        const QString context = linieContext.trimmed();
        if (!context.isEmpty())
            continut += context + CRLF;
        continut += QStringLiteral("DRELVO_OUTPUT=") + json + CRLF;
        const QString tinta = program.filePath(FisierDateWeb);
        QString motiv;
        // ASCII all of it (the values are codes), read by the page as UTF-8.
        const RezultatScriere scris = ScrieOcteti(tinta, continut.toUtf8());
        // Thrown rather than reported here, so a failed write also returns an empty text and
        // DeschideFormularWeb does not open the page over old data.
        if (!scris.ok)
            throw EroareFormular{75, MesajNescris(tinta, scris)};
        return json;
    } catch (const DbError& e) {
        ui().message(TextEroareSql2Json(e.number(), e.description()), MsgIcon::Critical, TitluEroare);
    } catch (const EroareFormular& e) {
        ui().message(TextEroareSql2Json(e.numar, e.descriere), MsgIcon::Critical, TitluEroare);
    }
    return {};
}

QString LinieContext(const QString& tip)
{
    // For "cerere" the line begins location.hash='#cerere_asf_vmg'; and TextScript turns line ends
    // inside the values into \r and \n, so it stays a single line.
    return QStringLiteral("location.hash='#") + TextScript(tip) + QStringLiteral("_asf_vmg';SERVER_CERERE='") +
           TextScript(setari().ServerCerere) + QStringLiteral("';");
}

void DeschideFormularWeb(qint64 id, const QString& tip, const QString& numeProgram)
{
    const QDir program(FolderProgram());
    const QString fisierSql = program.filePath(FisierInterogariWeb);
    // The page and the query file come from the update server: the program
    // fetches a missing one at its next start with the internet at hand.
    const QString deUnde = QStringLiteral(" Programul il descarca singur de pe serverul de actualizari la urmatoarea "
                                          "pornire cu acces la internet; altfel chemati persoana care se ocupa de "
                                          "calculatoare.");
    QString interogari;
    if (!QFileInfo::exists(fisierSql)) {
        ui().message(QStringLiteral("Fisierul '%1' nu exista.").arg(QDir::toNativeSeparators(fisierSql)) + deUnde,
                     MsgIcon::Critical, TitluPagina);
        return;
    }
    // The path exists by now, but it may be a folder or a file that cannot be read; both get the
    // same message.
    if (!QFileInfo(fisierSql).isFile() || !readAnsiFile(fisierSql, &interogari)) {
        ui().message(QStringLiteral("Fisierul '%1' nu poate fi citit (verificati drepturile de acces).")
                         .arg(QDir::toNativeSeparators(fisierSql)),
                     MsgIcon::Critical, TitluPagina);
        return;
    }
    // Line ends carry no meaning: each CR LF goes, with nothing in its place.
    interogari.remove(CRLF);
    // Without this check a file of blanks, having no ";", would be sent to the database as one
    // blank statement.
    if (interogari.trimmed().isEmpty()) {
        ui().message(QStringLiteral("Fisierul '%1' nu contine nicio interogare.").arg(QDir::toNativeSeparators(fisierSql)),
                     MsgIcon::Critical, TitluPagina);
        return;
    }
    // Sql2Json has already shown its own box when it returns empty, so nothing more is said here.
    if (Sql2Json(interogari, true, LinieContext(tip), id, numeProgram).isEmpty())
        return;
    const QString pagina = program.filePath(FisierPaginaWeb);
    if (!QFileInfo(pagina).isFile()) {
        ui().message(QStringLiteral("Fisierul 'StartCerereWeb.html' nu exista in ") + QDir::toNativeSeparators(program.path())
                         + u'.' + deUnde,
                     MsgIcon::Critical, TitluPagina);
        return;
    }
    QString motiv;
    if (!ui().openExternal(pagina, &motiv)) {
        QString text = QStringLiteral("Pagina '%1' nu a putut fi deschisa in browser.").arg(QDir::toNativeSeparators(pagina));
        if (!motiv.isEmpty())
            text += u'\n' + motiv;
        // The data file is complete at this point, so opening the page by hand shows the same
        // form.
        text += QStringLiteral("\nDatele formularului au fost scrise in '%1': deschideti pagina de mana in browser.")
                    .arg(QDir::toNativeSeparators(program.filePath(FisierDateWeb)));
        ui().message(text, MsgIcon::Critical, TitluPagina);
    }
}

} // namespace kestrova::Functii
