// One name, one type. Every library of src/ ends up in one program, so a
// class, struct, union or enum defined under one name in two files of
// namespace kestrova (say a struct in one header and an enum in another) is
// two types behind one name: each file compiles, the program links, and the
// code that meets the other definition reads the wrong layout. The compiler
// sees it only in a whole-program (LTO) build with -Wodr, far too slow for
// every run; this test reads the sources instead and fails on any name that
// two files define in the same namespace. Types of an unnamed namespace and
// types nested in a class or a function are local to their place and not
// counted.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The text without comments, string and character literals and preprocessor
// lines; line breaks are kept so that lines still count.
std::string faraComentarii(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    const std::size_t n = s.size();
    bool inceputLinie = true;
    for (std::size_t i = 0; i < n;) {
        const char c = s[i];
        if (inceputLinie && c == '#') {
            // A directive, with its continuation lines.
            while (i < n && s[i] != '\n') {
                if (s[i] == '\\' && i + 1 < n && s[i + 1] == '\n')
                    ++i;
                ++i;
            }
            continue;
        }
        if (c == '\n') {
            out += '\n';
            inceputLinie = true;
            ++i;
            continue;
        }
        if (c != ' ' && c != '\t')
            inceputLinie = false;
        if (c == '/' && i + 1 < n && s[i + 1] == '/') {
            while (i < n && s[i] != '\n')
                ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            i += 2;
            while (i + 1 < n && !(s[i] == '*' && s[i + 1] == '/')) {
                if (s[i] == '\n')
                    out += '\n';
                ++i;
            }
            i += 2;
            continue;
        }
        if (c == 'R' && i + 1 < n && s[i + 1] == '"' && (i == 0 || !(std::isalnum(static_cast<unsigned char>(s[i - 1])) || s[i - 1] == '_'))) {
            // A raw string R"delim( ... )delim".
            const std::size_t paranteza = s.find('(', i + 2);
            if (paranteza == std::string::npos)
                break;
            const std::string sfarsit = ")" + s.substr(i + 2, paranteza - i - 2) + "\"";
            const std::size_t capat = s.find(sfarsit, paranteza);
            const std::size_t pana = capat == std::string::npos ? n : capat + sfarsit.size();
            for (std::size_t k = i; k < pana; ++k)
                if (s[k] == '\n')
                    out += '\n';
            out += "\"\"";
            i = pana;
            continue;
        }
        if (c == '"' || c == '\'') {
            ++i;
            while (i < n && s[i] != c && s[i] != '\n') {
                if (s[i] == '\\')
                    ++i;
                ++i;
            }
            ++i;
            out += "\"\"";
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

std::vector<std::string> atomi(const std::string& text)
{
    std::vector<std::string> v;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isspace(c)) {
            ++i;
        } else if (std::isalpha(c) || c == '_') {
            std::size_t j = i;
            while (j < n && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_'))
                ++j;
            v.push_back(text.substr(i, j - i));
            i = j;
        } else if (c == ':' && i + 1 < n && text[i + 1] == ':') {
            v.push_back("::");
            i += 2;
        } else {
            v.push_back(std::string(1, static_cast<char>(c)));
            ++i;
        }
    }
    return v;
}

bool identificator(const std::string& a)
{
    return !a.empty() && (std::isalpha(static_cast<unsigned char>(a[0])) || a[0] == '_');
}

// The types a source defines at namespace scope, each with its namespace
// ("kestrova::dosare::Dosar").
std::vector<std::string> TipuriDefinite(const std::string& sursa)
{
    const std::vector<std::string> a = atomi(faraComentarii(sursa));
    enum class Fel { Spatiu, SpatiuAnonim, Tip, Bloc };
    struct Nivel {
        Fel fel;
        int nume = 0; // how many names of the namespace path it adds
    };
    std::vector<Nivel> stiva;
    std::vector<std::string> cale;
    std::vector<std::string> tipuri;
    const auto laNivelSpatiu = [&stiva] {
        for (const Nivel& n : stiva)
            if (n.fel != Fel::Spatiu)
                return false;
        return true;
    };
    // What the next "{" opens.
    Fel urmator = Fel::Bloc;
    std::vector<std::string> numeUrmator;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::string& t = a[i];
        if (t == "{") {
            stiva.push_back({urmator, int(numeUrmator.size())});
            cale.insert(cale.end(), numeUrmator.begin(), numeUrmator.end());
            urmator = Fel::Bloc;
            numeUrmator.clear();
            continue;
        }
        if (t == "}") {
            if (!stiva.empty()) {
                cale.resize(cale.size() - std::size_t(stiva.back().nume));
                stiva.pop_back();
            }
            urmator = Fel::Bloc;
            numeUrmator.clear();
            continue;
        }
        if (t == ";") {
            urmator = Fel::Bloc;
            numeUrmator.clear();
            continue;
        }
        if (t == "namespace" && laNivelSpatiu()) {
            std::vector<std::string> nume;
            std::size_t j = i + 1;
            while (j < a.size() && (identificator(a[j]) || a[j] == "::")) {
                if (a[j] != "::" && a[j] != "inline")
                    nume.push_back(a[j]);
                ++j;
            }
            if (j < a.size() && a[j] == "{") {
                urmator = nume.empty() ? Fel::SpatiuAnonim : Fel::Spatiu;
                numeUrmator = nume;
                i = j - 1;
            }
            continue; // "namespace x = y;" is no scope
        }
        const bool cheie = t == "class" || t == "struct" || t == "union" || t == "enum";
        const bool dupaAltul = i > 0 && (a[i - 1] == "enum" || a[i - 1] == "friend" || a[i - 1] == "<"
                                         || a[i - 1] == "," || a[i - 1] == "(");
        if (!cheie || dupaAltul || !laNivelSpatiu())
            continue;
        // The name (an attribute or alignas before it is passed over).
        std::size_t j = i + 1;
        if (t == "enum" && j < a.size() && (a[j] == "class" || a[j] == "struct"))
            ++j;
        while (j < a.size() && (a[j] == "[" || a[j] == "alignas")) {
            int adancime = 0;
            do {
                if (a[j] == "[" || a[j] == "(")
                    ++adancime;
                else if (a[j] == "]" || a[j] == ")")
                    --adancime;
                ++j;
            } while (j < a.size() && adancime > 0);
            if (j < a.size() && a[j] == "]")
                ++j;
        }
        if (j >= a.size() || !identificator(a[j]))
            continue;
        const std::string nume = a[j];
        if (j + 1 < a.size() && (a[j + 1] == "::" || a[j + 1] == "<"))
            continue; // a member of another scope, or a specialisation
        // A definition when "{" comes before anything that ends a declaration.
        std::size_t k = j + 1;
        while (k < a.size() && a[k] != "{" && a[k] != ";" && a[k] != "(" && a[k] != ")" && a[k] != "=" && a[k] != "*"
               && a[k] != "&" && a[k] != ",")
            ++k;
        if (k < a.size() && a[k] == "{") {
            std::string plin;
            for (const std::string& s : cale)
                plin += s + "::";
            tipuri.push_back(plin + nume);
            urmator = Fel::Tip;
            numeUrmator.clear();
            i = k - 1;
        }
    }
    return tipuri;
}

std::string citeste(const fs::path& f)
{
    std::ifstream in(f, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(NumeUnice, TheScannerFindsTypeDefinitionsAtNamespaceScopeOnly)
{
    const struct {
        const char* sursa;
        std::vector<std::string> tipuri;
    } cazuri[] = {
        {"namespace kestrova { struct RanduriLista { int a; }; }", {"kestrova::RanduriLista"}},
        {"namespace kestrova {\nenum class Lista : int {\n A = 0,\n};\n}", {"kestrova::Lista"}},
        {"namespace kestrova::dosare { struct Dosar; enum Camp { A, B }; }", {"kestrova::dosare::Camp"}},
        {"namespace kestrova { namespace { struct Local {}; } class Vizibil : public QObject { struct Interior {}; }; }",
         {"kestrova::Vizibil"}},
        {"namespace kestrova { void f() { struct InFunctie {}; } template <typename T> class Sablon {}; }",
         {"kestrova::Sablon"}},
        {"namespace kestrova { struct A* p; class B; friend class C; struct D d = {}; }", {}},
        {"// struct Comentariu {};\n#define X struct Macro {}\nnamespace kestrova { const char* t = \"struct S {}\"; "
         "auto r = R\"(class T {})\"; }",
         {}},
        {"class Sus {};\nnamespace kestrova { namespace n = other; struct [[nodiscard]] Atribut final { }; }",
         {"Sus", "kestrova::Atribut"}},
    };
    for (const auto& c : cazuri)
        EXPECT_EQ(TipuriDefinite(c.sursa), c.tipuri) << c.sursa;
}

TEST(NumeUnice, NoTypeNameIsDefinedInTwoFilesOfTheProgram)
{
    std::map<std::string, std::set<std::string>> unde;
    const fs::path radacina(KESTROVA_ROOT_DIR);
    for (const char* dosar : {"src", "tools", "tests/support"}) {
        for (const auto& e : fs::recursive_directory_iterator(radacina / dosar)) {
            const fs::path& p = e.path();
            if (!e.is_regular_file() || (p.extension() != ".h" && p.extension() != ".cpp"))
                continue;
            const std::string relativ = fs::relative(p, radacina).generic_string();
            for (const std::string& tip : TipuriDefinite(citeste(p)))
                if (tip.rfind("kestrova::", 0) == 0)
                    unde[tip].insert(relativ);
        }
    }
    ASSERT_GT(unde.size(), 100u) << "the sources were not found under " << radacina;
    for (const auto& [tip, fisiere] : unde) {
        std::string lista;
        for (const std::string& f : fisiere)
            lista += " " + f;
        EXPECT_EQ(fisiere.size(), 1u) << tip << " is defined in" << lista;
    }
}

} // namespace
