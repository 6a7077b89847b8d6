// No message a clerk reads starts with the name of the routine or the code
// that failed ("Err in Verifica Controale: ", "Eroare ... din \"Delete
// Cereri\" ", "Eroare in AfisDate: ") or names the program's maker: what
// happened is said in Romanian words, and the technical side goes to the
// log. Every text of the sources is walked, so a message added later with
// such a prefix fails here; the log's own lines (JurnalizeazaEroare, Qt's
// logging) are not messages and are left out.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Text {
    std::string continut;
    int linie = 0;
};

// The string literals of a source, with the line each begins on; comments,
// character literals and raw strings are passed over correctly.
std::vector<Text> TexteDin(const std::string& s)
{
    std::vector<Text> out;
    const std::size_t n = s.size();
    int linie = 1;
    for (std::size_t i = 0; i < n;) {
        const char c = s[i];
        if (c == '\n') {
            ++linie;
            ++i;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '/') {
            while (i < n && s[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            i += 2;
            while (i + 1 < n && !(s[i] == '*' && s[i + 1] == '/')) {
                if (s[i] == '\n')
                    ++linie;
                ++i;
            }
            i += 2;
        } else if (c == 'R' && i + 1 < n && s[i + 1] == '"') {
            const std::size_t p = s.find('(', i + 2);
            const std::string sfarsit = ')' + s.substr(i + 2, p - i - 2) + '"';
            const std::size_t e = s.find(sfarsit, p);
            Text t{s.substr(p + 1, e - p - 1), linie};
            for (std::size_t k = i; k < e; ++k)
                linie += s[k] == '\n';
            out.push_back(t);
            i = e + sfarsit.size();
        } else if (c == '\'') {
            ++i;
            while (i < n && s[i] != '\'') {
                if (s[i] == '\\')
                    ++i;
                ++i;
            }
            ++i;
        } else if (c == '"') {
            Text t{{}, linie};
            ++i;
            while (i < n && s[i] != '"') {
                if (s[i] == '\\' && i + 1 < n) {
                    t.continut += s[i];
                    ++i;
                }
                t.continut += s[i];
                ++i;
            }
            ++i;
            out.push_back(t);
        } else {
            ++i;
        }
    }
    return out;
}

// Why the text is not a message for the clerk as it stands, or nothing.
std::string Prefix(const std::string& t)
{
    // An error word with a colon or stop after it, a routine's or a table's
    // name, or "in"/"din" and the place it failed in.
    static const std::regex cod(
        R"(^(Err|Error|Eroare|Exceptie|Exception)\b(\s*[:.]|.*?\b(in|din)\s|\s+[A-Z][a-z]*[0-9A-Z]\w*))");
    static const std::regex producator(R"(Tarv\w*(\s+(din|in)\b|\s*:))");
    static const std::regex rutina(R"((^|\b(in|din)\s+)\\?"?[A-Z][a-z]+([A-Z][a-z0-9]*)+\\?"?\s*:)");
    // "... in Verifica Controale" at the end: the routine's words.
    static const std::regex rutinaLaSfarsit(R"(\b(in|din)\s+\\?"?[A-Z][a-z]+(\s[A-Z][a-z]+)+\\?"?\s*$)");
    if (std::regex_search(t, cod))
        return "starts with an error word";
    if (std::regex_search(t, producator))
        return "names the maker as a source";
    if (std::regex_search(t, rutina) || std::regex_search(t, rutinaLaSfarsit))
        return "names a routine";
    return {};
}

// A line of the log: what it holds is for whoever reads the log.
bool DeJurnal(const std::string& linie)
{
    for (const char* j : {"JurnalizeazaEroare", "qWarning", "qDebug", "qCWarning", "qCritical", "qInfo", "std::cerr"})
        if (linie.find(j) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(Mesaje, NoTextOfTheSourcesStartsWithARoutineOrACode)
{
    // The walk itself: each kind of prefix is found, plain words are not.
    for (const char* rau : {"Err in Verifica Controale: ", "Eroare Tarvexo din \"Delete Cereri\" ", "Eroare in AfisDate: ",
                            "Exceptie Tarv in Calcule: Nr", "Eroare: nu exista", "Sunati la Tarvexo: 0700",
                            "Exceptie. Cererea", "Calcule in CalculCuantum: x", "Eroare Sql2Json",
                            "CodVenit: sursa de venit", "ID multiplu in Verifica Controale"})
        EXPECT_NE(Prefix(rau), "") << rau;
    for (const char* bun : {"Eroare", "Eroare valori introduse.", "Baza de date este ocupata.", "Campul \"Nr dosar\": \"12a\" nu este un numar.",
                            "Numarul 12 a fost alocat altui dosar", "Sunati la 0700-111222!"})
        EXPECT_EQ(Prefix(bun), "") << bun;

    std::vector<std::string> gasite;
    int fisiere = 0;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(KESTROVA_SRC_DIR))) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        ++fisiere;
        std::ifstream f(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        const std::string sursa = ss.str();
        std::vector<std::string> linii;
        {
            std::stringstream l(sursa);
            for (std::string x; std::getline(l, x);)
                linii.push_back(x);
        }
        for (const Text& t : TexteDin(sursa)) {
            const std::string linie = t.linie - 1 < int(linii.size()) ? linii[std::size_t(t.linie - 1)] : std::string();
            if (DeJurnal(linie))
                continue;
            if (const std::string motiv = Prefix(t.continut); !motiv.empty())
                gasite.push_back(fs::relative(e.path(), KESTROVA_SRC_DIR).string() + ":" + std::to_string(t.linie) + ": "
                                 + motiv + ": \"" + t.continut + "\"");
        }
    }
    EXPECT_GT(fisiere, 100);
    for (const std::string& g : gasite)
        ADD_FAILURE() << g;
}
