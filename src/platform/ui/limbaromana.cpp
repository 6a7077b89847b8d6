/*
 * Gives Qt's own widgets and dialogs their Romanian texts and makes Romanian the default locale. A
 * fixed table maps each English source text to its Romanian; a small translator class passes every
 * text Qt asks for to the lookup in that table, leaving the context aside. The start-up function
 * sets the locale, installs Qt's own catalogue if one loads, then installs the table's translator
 * on top of it. A text missing from the table comes back as a null string, which makes Qt ask the
 * catalogue next and, failing that, show the English source.
 */
#include "platform/ui/limbaromana.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kestrova {

namespace {

// Qt's own texts as its widgets and dialogs show them, in the program's
// Romanian (without diacritics, as every caption of the program). A text is
// the same in every class that shows it (a line field, a text box and a date
// field share their menu's entries).
const QHash<QByteArray, QString>& Texte()
{
    // Built on the first call and kept for the rest of the run, so later lookups cost one hash
    // search; C++ makes this initialisation happen once even when two threads arrive together. A
    // key must equal Qt's source text byte for byte: the ampersand, capitals, dots and trailing
    // blanks all count. That is why "&Size" (the font picker) and "Size" (a column of the file
    // picker) are two entries, and why "Show " keeps its blank on both sides. Placeholders such as
    // %1 must stay in the Romanian, because Qt fills them in after translating. A key entered
    // twice would keep its later value.
    static const QHash<QByteArray, QString> texte = {
        // The right-click menu of text fields, text boxes and date fields.
        {"&Undo", QStringLiteral("&Anuleaza")},
        {"&Redo", QStringLiteral("&Reface")},
        {"Cu&t", QStringLiteral("&Taie")},
        {"&Copy", QStringLiteral("&Copiaza")},
        {"&Paste", QStringLiteral("&Lipeste")},
        {"Delete", QStringLiteral("&Sterge")},
        {"Select All", QStringLiteral("Selecteaza t&ot")},
        {"&Select All", QStringLiteral("Selecteaza t&ot")},
        {"Copy &Link Location", QStringLiteral("Copiaza adresa &legaturii")},
        {"Insert Unicode control character", QStringLiteral("Insereaza un caracter de control Unicode")},
        {"&Step up", QStringLiteral("&Creste")},
        {"Step &down", QStringLiteral("&Scade")},
        // The scroll bars' menu.
        {"Scroll here", QStringLiteral("Deruleaza aici")},
        {"Left edge", QStringLiteral("Marginea din stanga")},
        {"Top", QStringLiteral("Inceput")},
        {"Right edge", QStringLiteral("Marginea din dreapta")},
        {"Bottom", QStringLiteral("Sfarsit")},
        {"Page left", QStringLiteral("O pagina la stanga")},
        {"Page up", QStringLiteral("O pagina in sus")},
        {"Page right", QStringLiteral("O pagina la dreapta")},
        {"Page down", QStringLiteral("O pagina in jos")},
        {"Scroll left", QStringLiteral("Deruleaza la stanga")},
        {"Scroll up", QStringLiteral("Deruleaza in sus")},
        {"Scroll right", QStringLiteral("Deruleaza la dreapta")},
        {"Scroll down", QStringLiteral("Deruleaza in jos")},
        // The standard buttons of dialogs.
        {"OK", QStringLiteral("OK")},
        {"&OK", QStringLiteral("&OK")},
        {"Cancel", QStringLiteral("Anulare")},
        {"&Cancel", QStringLiteral("&Anulare")},
        {"Save", QStringLiteral("Salveaza")},
        {"&Save", QStringLiteral("&Salveaza")},
        {"Save All", QStringLiteral("Salveaza tot")},
        {"Open", QStringLiteral("Deschide")},
        {"&Open", QStringLiteral("&Deschide")},
        {"&Choose", QStringLiteral("&Alege")},
        {"&Yes", QStringLiteral("&Da")},
        {"Yes to &All", QStringLiteral("Da la &toate")},
        {"&No", QStringLiteral("&Nu")},
        {"N&o to All", QStringLiteral("N&u la toate")},
        {"Abort", QStringLiteral("Abandon")},
        {"Retry", QStringLiteral("Reincercare")},
        {"Ignore", QStringLiteral("Ignora")},
        {"Close", QStringLiteral("Inchide")},
        {"&Close", QStringLiteral("&Inchide")},
        {"Close without Saving", QStringLiteral("Inchide fara salvare")},
        {"Discard", QStringLiteral("Renunta la modificari")},
        {"Help", QStringLiteral("Ajutor")},
        {"Apply", QStringLiteral("Aplica")},
        {"Reset", QStringLiteral("Reseteaza")},
        {"Restore Defaults", QStringLiteral("Valori implicite")},
        {"Show Details...", QStringLiteral("Detalii...")},
        {"Hide Details...", QStringLiteral("Ascunde detaliile...")},
        // The colour picker.
        {"Select Color", QStringLiteral("Alegere culoare")},
        {"Hu&e:", QStringLiteral("&Nuanta:")},
        {"&Sat:", QStringLiteral("&Saturatie:")},
        {"&Val:", QStringLiteral("&Valoare:")},
        {"&Red:", QStringLiteral("&Rosu:")},
        {"&Green:", QStringLiteral("V&erde:")},
        {"Bl&ue:", QStringLiteral("Alb&astru:")},
        {"A&lpha channel:", QStringLiteral("&Transparenta:")},
        {"&HTML:", QStringLiteral("&HTML:")},
        {"&Pick Screen Color", QStringLiteral("Culoare de pe &ecran")},
        {"&Basic colors", QStringLiteral("Culori de &baza")},
        {"&Custom colors", QStringLiteral("Culori &proprii")},
        {"&Add to Custom Colors", QStringLiteral("&Adauga la culorile proprii")},
        {"Cursor at %1, %2\nPress ESC to cancel", QStringLiteral("Cursorul la %1, %2\nESC pentru a renunta")},
        // The font picker.
        {"Select Font", QStringLiteral("Alegere font")},
        {"&Font", QStringLiteral("&Font")},
        {"Font st&yle", QStringLiteral("&Stil")},
        {"&Size", QStringLiteral("&Marime")},
        {"Effects", QStringLiteral("Efecte")},
        {"Stri&keout", QStringLiteral("&Taiat")},
        {"&Underline", QStringLiteral("S&ubliniat")},
        {"Sample", QStringLiteral("Exemplu")},
        {"Wr&iting System", QStringLiteral("Sistem de s&criere")},
        {"Any", QStringLiteral("Oricare")},
        // The file and folder pickers.
        {"Look in:", QStringLiteral("Cauta in:")},
        {"File &name:", QStringLiteral("&Nume fisier:")},
        {"Files of type:", QStringLiteral("Tip fisier:")},
        {"Directory:", QStringLiteral("Dosar:")},
        {"Directories", QStringLiteral("Dosare")},
        {"Find Directory", QStringLiteral("Alegere dosar")},
        {"Save As", QStringLiteral("Salvare ca")},
        {"Back", QStringLiteral("Inapoi")},
        {"Forward", QStringLiteral("Inainte")},
        {"Parent Directory", QStringLiteral("Dosarul parinte")},
        {"Create New Folder", QStringLiteral("Dosar nou")},
        {"List View", QStringLiteral("Lista")},
        {"Detail View", QStringLiteral("Detalii")},
        {"&Rename", QStringLiteral("&Redenumeste")},
        {"&Delete", QStringLiteral("&Sterge")},
        {"Show &hidden files", QStringLiteral("Arata fisierele &ascunse")},
        {"&New Folder", QStringLiteral("Dosar &nou")},
        {"New Folder", QStringLiteral("Dosar nou")},
        {"Recent Places", QStringLiteral("Locuri recente")},
        {"Computer", QStringLiteral("Calculator")},
        {"My Computer", QStringLiteral("Calculatorul meu")},
        {"Name", QStringLiteral("Nume")},
        {"Size", QStringLiteral("Marime")},
        {"Type", QStringLiteral("Tip")},
        {"Date Modified", QStringLiteral("Data modificarii")},
        {"All Files (*)", QStringLiteral("Toate fisierele (*)")},
        {"Go back", QStringLiteral("Inapoi")},
        {"Go forward", QStringLiteral("Inainte")},
        {"Go to the parent directory", QStringLiteral("La dosarul parinte")},
        {"Create a New Folder", QStringLiteral("Creeaza un dosar nou")},
        {"Change to list view mode", QStringLiteral("Arata ca lista")},
        {"Change to detail view mode", QStringLiteral("Arata cu detalii")},
        {"Sidebar", QStringLiteral("Locuri")},
        {"List of places and bookmarks", QStringLiteral("Locuri si semne de carte")},
        {"Files", QStringLiteral("Fisiere")},
        {"Show ", QStringLiteral("Arata ")},
        {"Folder", QStringLiteral("Dosar")},
        {"Drive", QStringLiteral("Unitate")},
        {"%1 already exists.\nDo you want to replace it?", QStringLiteral("%1 exista deja.\nDoriti sa-l inlocuiti?")},
        // The print preview's tool bar.
        {"Print Preview", QStringLiteral("Previzualizare")},
        {"Next page", QStringLiteral("Pagina urmatoare")},
        {"Previous page", QStringLiteral("Pagina anterioara")},
        {"First page", QStringLiteral("Prima pagina")},
        {"Last page", QStringLiteral("Ultima pagina")},
        {"Fit width", QStringLiteral("Potriveste pe latime")},
        {"Fit page", QStringLiteral("Pagina intreaga")},
        {"Zoom in", QStringLiteral("Mareste")},
        {"Zoom out", QStringLiteral("Micsoreaza")},
        {"Portrait", QStringLiteral("Portret")},
        {"Landscape", QStringLiteral("Peisaj")},
        {"Show single page", QStringLiteral("O singura pagina")},
        {"Show facing pages", QStringLiteral("Doua pagini alaturate")},
        {"Show overview of all pages", QStringLiteral("Toate paginile")},
        {"Print", QStringLiteral("Tipareste")},
        {"Page setup", QStringLiteral("Configurare pagina")},
        // The page setup.
        {"Page Setup", QStringLiteral("Configurare pagina")},
        {"Paper", QStringLiteral("Hartie")},
        {"Page size:", QStringLiteral("Dimensiune pagina:")},
        {"Width:", QStringLiteral("Latime:")},
        {"Height:", QStringLiteral("Inaltime:")},
        {"Paper source:", QStringLiteral("Sursa hartiei:")},
        {"Orientation", QStringLiteral("Orientare")},
        {"Reverse landscape", QStringLiteral("Peisaj intors")},
        {"Reverse portrait", QStringLiteral("Portret intors")},
        {"Margins", QStringLiteral("Margini")},
        {"top margin", QStringLiteral("marginea de sus")},
        {"left margin", QStringLiteral("marginea din stanga")},
        {"right margin", QStringLiteral("marginea din dreapta")},
        {"bottom margin", QStringLiteral("marginea de jos")},
        {"Page Layout", QStringLiteral("Asezare in pagina")},
        {"Page order:", QStringLiteral("Ordinea paginilor:")},
        {"Pages per sheet:", QStringLiteral("Pagini pe foaie:")},
        {"Millimeters (mm)", QStringLiteral("Milimetri (mm)")},
        {"Inches (in)", QStringLiteral("Toli (in)")},
        {"Points (pt)", QStringLiteral("Puncte (pt)")},
        {"Custom", QStringLiteral("Alta dimensiune")},
        {"Left to Right, Top to Bottom", QStringLiteral("De la stanga la dreapta, de sus in jos")},
        {"Left to Right, Bottom to Top", QStringLiteral("De la stanga la dreapta, de jos in sus")},
        {"Right to Left, Bottom to Top", QStringLiteral("De la dreapta la stanga, de jos in sus")},
        {"Right to Left, Top to Bottom", QStringLiteral("De la dreapta la stanga, de sus in jos")},
        {"Bottom to Top, Left to Right", QStringLiteral("De jos in sus, de la stanga la dreapta")},
        {"Bottom to Top, Right to Left", QStringLiteral("De jos in sus, de la dreapta la stanga")},
        {"Top to Bottom, Left to Right", QStringLiteral("De sus in jos, de la stanga la dreapta")},
        {"Top to Bottom, Right to Left", QStringLiteral("De sus in jos, de la dreapta la stanga")},
    };
    // Handed out by reference, so a lookup does not copy the table's handle; the static lives
    // until the program ends, which keeps the reference valid for callers.
    return texte;
}

// Stands in for a translator loaded from a file: it holds no data of its own and answers from the
// table. It keeps no state that a call changes, so translations asked for at the same time do not
// disturb each other.
class TraducatorQt : public QTranslator {
public:
    using QTranslator::QTranslator;
    // The base class calls itself empty while no catalogue has been loaded into it, and this one
    // never loads any. Qt's installTranslator returns false for an empty translator and does not
    // announce a language change to the application, so the class has to say that it has content.
    bool isEmpty() const override { return false; }
    // Qt calls this for every text passed through tr() or translate(), the program's own included,
    // not just for texts of its widgets. With the context and the disambiguation ignored, one
    // source text has one Romanian everywhere: "Top" gives "Inceput" for a scroll bar and for
    // whatever else asks for "Top". Two meanings of the same English word therefore cannot be told
    // apart here. The count is ignored as well, so an entry has no plural forms.
    QString translate(const char* /*context*/, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override
    {
        // The result goes back unchanged, null included: replacing a null with some other text
        // here would stop Qt from going on to the next translator.
        return TraducereQt(sourceText);
    }
};

} // namespace

// Looks for an envelope first, then in the table, with no partial or case-insensitive match. A
// miss gives a null string rather than merely an empty one, and the difference matters: Qt takes
// an empty but non-null translation as the answer and would show a blank caption.
QString TraducereQt(const char* text)
{
    // A null pointer gets the same null string as an unknown text, so a caller handles both alike.
    if (!text)
        return QString();
    // The text is taken up to its terminating zero. The prefix tested next, with its blank, is 9
    // bytes long, so what follows from position 9 is the envelope's name: "Envelope C5" becomes
    // "Plic C5". "Envelope" alone does not match the prefix and goes on to the table.
    const QByteArray t(text);
    // The paper sizes keep their names; an envelope is a "Plic".
    if (t.startsWith("Envelope "))
        return QStringLiteral("Plic ") + QString::fromLatin1(t.mid(9));
    // A key that is not there yields a default-made QString, which is null. A paper size such as
    // "A4" takes this way: it has no entry, so Qt falls back to the catalogue or to the name
    // itself.
    return Texte().value(t);
}

// The application must already exist, since it becomes the parent of the translators and deletes
// them when it goes. The default locale is what a QLocale made later without arguments takes; one
// made earlier keeps its own. Each call makes and installs translators of its own, so a single
// call is enough.
void InstaleazaLimbaRomana(QCoreApplication& app)
{
    // Calendars, month and day names: Romanian whatever the PC's settings.
    QLocale::setDefault(QLocale(QLocale::Romanian, QLocale::Romania));
    // Qt's own catalogue, where the system has one, then the program's texts,
    // which are looked up first.
    auto* qt = new QTranslator(&app);
    // Given a locale, load tries names from the most specific to the general, such as
    // qtbase_ro_RO.qm and then qtbase_ro.qm, in Qt's translations folder. Finding none is no
    // error: the unused translator is deleted, and a text outside the table then shows in English.
    if (qt->load(QLocale(QLocale::Romanian, QLocale::Romania), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    // Installed last on purpose, because Qt searches translators from the newest to the oldest.
    // "&Copy" is thus answered by the table as "&Copiaza" even when the catalogue has a wording of
    // its own, while a text the table lacks still reaches the catalogue. Swapping the two
    // installations would let the catalogue's wording win wherever both have one.
    QCoreApplication::installTranslator(new TraducatorQt(&app));
}

} // namespace kestrova
