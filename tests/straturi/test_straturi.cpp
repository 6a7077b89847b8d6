// The layers of the program, as the libraries declare them. Each folder of
// src/ is a subsystem; its CMakeLists.txt names the subsystems it depends on
// in kestrova_library(... DEPS ...) (platform's own libraries, platform_ui and
// the like, count as `platform`). A source of a subsystem may include headers
// of itself and of the subsystems it reaches through those dependencies,
// directly or through theirs; the dependencies form no cycle; and platform
// includes nothing but platform. The build has one include root, so this test
// is what holds the layers apart: it also refuses includes through "..",
// and SQL text in a window file (frm*, fereastra*), whose data comes from
// plain code beside it.

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Dependenta {
    std::string nume;
    int linie = 0; // of the DEPS line in the CMakeLists.txt
};

struct Subsistem {
    std::string fisier; // its CMakeLists.txt, as reported
    std::vector<Dependenta> deps;
};

std::vector<std::string> linii(const fs::path& fisier)
{
    std::ifstream in(fisier);
    std::vector<std::string> rez;
    for (std::string l; std::getline(in, l);)
        rez.push_back(l);
    return rez;
}

// The subsystem a library name stands for, if it is one.
std::optional<std::string> subsistemAl(const std::string& biblioteca, const std::set<std::string>& subsisteme)
{
    if (biblioteca.rfind("platform_", 0) == 0)
        return std::string("platform");
    if (subsisteme.count(biblioteca))
        return biblioteca;
    return std::nullopt; // Qt, a system library, ...
}

// The DEPS of the kestrova_library call of one CMakeLists.txt (the call may
// span lines; comments are skipped).
std::vector<Dependenta> citesteDeps(const fs::path& cmake, const std::set<std::string>& subsisteme)
{
    std::vector<Dependenta> deps;
    bool inApel = false, inDeps = false;
    int nr = 0;
    for (std::string l : linii(cmake)) {
        ++nr;
        if (const auto diez = l.find('#'); diez != std::string::npos)
            l.erase(diez);
        std::string rest = l;
        if (!inApel) {
            const auto p = l.find("kestrova_library(");
            if (p == std::string::npos)
                continue;
            inApel = true;
            rest = l.substr(p + std::string("kestrova_library(").size());
        }
        const auto sfarsit = rest.find(')');
        const bool seInchide = sfarsit != std::string::npos;
        if (seInchide)
            rest.erase(sfarsit);
        std::istringstream cuvinte(rest);
        for (std::string c; cuvinte >> c;) {
            if (c == "DEPS") {
                inDeps = true;
                continue;
            }
            if (!inDeps)
                continue;
            if (const auto s = subsistemAl(c, subsisteme))
                deps.push_back({*s, nr});
        }
        if (seInchide) {
            inApel = false;
            inDeps = false;
        }
    }
    return deps;
}

// Every fault of the tree under src: "file:line: what", in a stable order.
std::vector<std::string> VerificaStraturi(const fs::path& src)
{
    std::vector<std::string> greseli;
    const std::string radacina = src.filename().string();
    auto relativ = [&](const fs::path& p) { return radacina + "/" + fs::relative(p, src).generic_string(); };

    std::set<std::string> nume;
    for (const auto& d : fs::directory_iterator(src))
        if (d.is_directory())
            nume.insert(d.path().filename().string());

    std::map<std::string, Subsistem> subsisteme;
    for (const std::string& n : nume) {
        Subsistem s;
        s.fisier = radacina + "/" + n + "/CMakeLists.txt";
        if (n != "platform" && fs::exists(src / n / "CMakeLists.txt"))
            s.deps = citesteDeps(src / n / "CMakeLists.txt", nume);
        // A library of platform depending on another counts as platform
        // depending on itself: nothing to keep.
        std::erase_if(s.deps, [&](const Dependenta& d) { return d.nume == n; });
        subsisteme[n] = s;
    }

    // Cycles: a depth-first walk; an edge back to a subsystem on the path
    // closes one, reported at that edge with the whole path.
    std::map<std::string, int> stare; // 0 not seen, 1 on the path, 2 done
    std::vector<std::string> drum;
    std::function<void(const std::string&)> viziteaza = [&](const std::string& n) {
        stare[n] = 1;
        drum.push_back(n);
        for (const Dependenta& d : subsisteme[n].deps) {
            if (stare[d.nume] == 1) {
                std::string ciclu;
                for (auto it = std::find(drum.begin(), drum.end(), d.nume); it != drum.end(); ++it)
                    ciclu += *it + " -> ";
                greseli.push_back(subsisteme[n].fisier + ":" + std::to_string(d.linie) +
                                  ": the dependencies form a cycle: " + ciclu + d.nume);
            } else if (stare[d.nume] == 0) {
                viziteaza(d.nume);
            }
        }
        drum.pop_back();
        stare[n] = 2;
    };
    for (const auto& [n, s] : subsisteme)
        if (stare[n] == 0)
            viziteaza(n);

    // What each subsystem reaches through its dependencies (a cycle does not
    // stop the walk).
    auto ajunge = [&](const std::string& de) {
        std::set<std::string> atinse{de};
        std::vector<std::string> deVazut{de};
        while (!deVazut.empty()) {
            const std::string n = deVazut.back();
            deVazut.pop_back();
            for (const Dependenta& d : subsisteme[n].deps)
                if (atinse.insert(d.nume).second)
                    deVazut.push_back(d.nume);
        }
        return atinse;
    };

    static const std::regex include(R"(^\s*#\s*include\s*["<]([A-Za-z0-9_]+)/)");
    // An include through ".." reaches past the one include root, so the
    // check above would not see which subsystem it names.
    static const std::regex urcare(R"(^\s*#\s*include\s*["<][^">]*\.\./)");
    // SQL in a string literal: one that begins a statement, or a SELECT ...
    // FROM in one literal. Windows call plain code for their data.
    static const std::regex sqlInceput(R"re("\s*(SELECT|INSERT\s+INTO|DELETE\s+FROM|UPDATE\s+\w+\s+SET|PRAGMA)\s)re");
    static const std::regex sqlSelect(R"re("[^"]*\bSELECT\s[^"]*\bFROM\b)re");
    for (const auto& [n, s] : subsisteme) {
        const std::set<std::string> permise = ajunge(n);
        std::vector<fs::path> surse;
        for (const auto& f : fs::recursive_directory_iterator(src / n))
            if (f.is_regular_file() && (f.path().extension() == ".cpp" || f.path().extension() == ".h"))
                surse.push_back(f.path());
        std::sort(surse.begin(), surse.end());
        for (const fs::path& f : surse) {
            int nr = 0;
            const std::string numeFisier = f.filename().string();
            const bool fereastra = numeFisier.rfind("frm", 0) == 0 || numeFisier.rfind("fereastra", 0) == 0;
            for (const std::string& l : linii(f)) {
                ++nr;
                std::smatch m;
                if (std::regex_search(l, urcare)) {
                    greseli.push_back(relativ(f) + ":" + std::to_string(nr) +
                                      ": a relative include climbs out of its folder");
                    continue;
                }
                if (fereastra && (std::regex_search(l, sqlInceput) || std::regex_search(l, sqlSelect))) {
                    greseli.push_back(relativ(f) + ":" + std::to_string(nr) + ": SQL text in a window file");
                    continue;
                }
                if (!std::regex_search(l, m, include))
                    continue;
                const std::string inclus = m[1];
                if (!subsisteme.count(inclus) || inclus == n)
                    continue;
                const std::string loc = relativ(f) + ":" + std::to_string(nr) + ": ";
                if (n == "platform")
                    greseli.push_back(loc + "platform includes " + inclus + "/, above it");
                else if (!permise.count(inclus))
                    greseli.push_back(loc + n + " includes " + inclus + "/ but does not depend on it (" + s.fisier +
                                      ")");
            }
        }
    }
    return greseli;
}

std::string unite(const std::vector<std::string>& v)
{
    std::string r;
    for (const std::string& s : v)
        r += s + "\n";
    return r;
}

TEST(Straturi, TheProgramsSubsystemsIncludeOnlyWhatTheyDependOn)
{
    const std::vector<std::string> greseli = VerificaStraturi(fs::path(KESTROVA_SRC_DIR));
    EXPECT_TRUE(greseli.empty()) << unite(greseli);
}

// Small trees with one fault each (or none), to show the check finds what it
// should and only that.
TEST(Straturi, FaultsOfSmallTreesAreNamedByFileAndLine)
{
    using Fisiere = std::vector<std::pair<std::string, std::string>>;
    // The layers every case starts from: core on platform, household on
    // core (its DEPS on a line of their own), application on household.
    const Fisiere baza = {
        {"platform/CMakeLists.txt", "kestrova_add_subfolders()\n"},
        {"platform/ui/CMakeLists.txt", "kestrova_library(platform_ui DEPS Qt6::Widgets)\n"},
        {"platform/ui/ui.h", "#pragma once\n#include <QString>\n"},
        {"platform/db/CMakeLists.txt", "kestrova_library(platform_db DEPS platform_ui Qt6::Sql)\n"},
        {"platform/db/db.cpp", "#include \"platform/db/db.h\"\n#include \"platform/ui/ui.h\"\n"},
        {"core/CMakeLists.txt", "# core: DEPS household would be wrong\nkestrova_library(core DEPS platform_db Qt6::Core)\n"},
        {"core/functii.h", "#pragma once\n#include \"platform/ui/ui.h\"\n"},
        {"household/CMakeLists.txt", "kestrova_library(household\n  DEPS core platform Qt6::Widgets)\n"},
        {"household/dialog.cpp", "#include \"household/dialog.h\"\n#include \"core/functii.h\"\n"
                                 "// #include \"application/editor.h\" is not an include\n"},
        {"application/CMakeLists.txt", "kestrova_library(application DEPS household Qt6::Widgets)\n"},
        {"application/editor.cpp", "#include \"application/editor.h\"\n#include <core/functii.h>\n"
                                   "#include \"platform/ui/ui.h\"\n#include <QtCore/QString>\n"},
        {"main.cpp", "#include \"application/editor.h\"\n"},
    };
    struct Caz {
        const char* nume;
        Fisiere schimbate; // written over the base
        std::vector<std::string> greseli;
    };
    const Caz cazuri[] = {
        {"layers kept, reached through the dependencies' own", {}, {}},
        {"a lower subsystem includes a higher one",
         {{"household/sub/lista.cpp", "#include \"household/lista.h\"\n\n#include \"application/editor.h\"\n"}},
         {"src/household/sub/lista.cpp:3: household includes application/ but does not depend on it "
          "(src/household/CMakeLists.txt)"}},
        {"a sibling not depended on",
         {{"webform/CMakeLists.txt", "kestrova_library(webform DEPS core)\n"},
          {"webform/web.h", "#pragma once\n  #  include <household/dialog.h>\n"}},
         {"src/webform/web.h:2: webform includes household/ but does not depend on it (src/webform/CMakeLists.txt)"}},
        {"platform reaches up",
         {{"platform/ui/ui.cpp", "#include \"platform/ui/ui.h\"\n#include \"core/functii.h\"\n"}},
         {"src/platform/ui/ui.cpp:2: platform includes core/, above it"}},
        {"two subsystems depend on each other",
         {{"core/CMakeLists.txt", "kestrova_library(core DEPS platform\n    household)\n"}},
         {"src/core/CMakeLists.txt:2: the dependencies form a cycle: household -> core -> household"}},
        {"a relative include climbs past the root",
         {{"household/dialog.cpp", "#include \"household/dialog.h\"\n#include \"../application/editor.h\"\n"},
          {"core/sub/x.h", "#pragma once\n#include \"../functii.h\"\n"}},
         {"src/core/sub/x.h:2: a relative include climbs out of its folder",
          "src/household/dialog.cpp:2: a relative include climbs out of its folder"}},
        {"SQL in a window file, not in plain code or a message",
         {{"household/frmaddmembru.cpp",
           "#include \"household/dialog.h\"\n"
           "auto r = db.first(QStringLiteral(\"SELECT Nume FROM Membrii WHERE MembruID = ?\"), {id});\n"
           "ui().message(QStringLiteral(\"Eroare din \\\"Delete Cereri\\\" \"));\n"
           "db.exec(\"  DELETE FROM Venituri WHERE CerereID = ?\", {id});\n"},
          {"household/venituribd.cpp", "db.exec(\"DELETE FROM Venituri WHERE CerereID = ?\", {id});\n"},
          {"household/fereastradate.h", "const char* q = \"UPDATE Cereri SET Stare = 2\";\n"}},
         {"src/household/fereastradate.h:1: SQL text in a window file",
          "src/household/frmaddmembru.cpp:2: SQL text in a window file",
          "src/household/frmaddmembru.cpp:4: SQL text in a window file"}},
        {"a subsystem without a library includes another",
         {{"reference/ref.cpp", "#include \"core/functii.h\"\n"}},
         {"src/reference/ref.cpp:1: reference includes core/ but does not depend on it "
          "(src/reference/CMakeLists.txt)"}},
    };
    for (const Caz& caz : cazuri) {
        SCOPED_TRACE(caz.nume);
        kestrova::test::TempFolder temp;
        const fs::path src = fs::path(temp.path().toStdString()) / "src";
        std::map<std::string, std::string> fisiere(baza.begin(), baza.end());
        for (const auto& [cale, text] : caz.schimbate)
            fisiere[cale] = text;
        for (const auto& [cale, text] : fisiere) {
            fs::create_directories((src / cale).parent_path());
            std::ofstream(src / cale) << text;
        }
        EXPECT_EQ(VerificaStraturi(src), caz.greseli);
    }
}

} // namespace
