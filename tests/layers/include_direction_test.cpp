// The folders of src/ are layers, one library each, and the build links them in one direction. These
// tests hold every #include to that direction: a header of our own may come only from the including
// folder's library or one it links (directly or further down); a package's header only from a library
// that links that package itself. On top, a few directions are refused whatever CMake links: the engine
// knows no game folder, presentation never reaches into content, the application never reaches into
// content either (content is built on it; the program above both joins them), nothing but the program
// includes the program, the rules never see a window, a GPU or a sound device. Neither the libraries
// nor the folders right under src/ include each other in a circle. The layer map is written by CMake
// from the libraries it declares.
#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Layer {
    std::string Library;
    std::string Folder;                 // under src/, e.g. "engine/core"
    std::vector<std::string> Links;     // libraries and packages named in its links
};

using LayerMap = std::vector<Layer>;

LayerMap ReadLayerMap(std::istream& in) {
    LayerMap layers;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        Layer layer;
        if (!(words >> layer.Library >> layer.Folder)) {
            continue;
        }
        for (std::string link; words >> link;) {
            layer.Links.push_back(link);
        }
        layers.push_back(std::move(layer));
    }
    return layers;
}

struct Include {
    std::string Path;  // as written between the quotes or angle brackets
    bool Angled = false;
    int Line = 0;
};

std::vector<Include> ReadIncludes(const fs::path& file) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> includes;
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch match;
        if (std::regex_search(line, match, kInclude)) {
            includes.push_back({match[2].str(), match[1].str() == "<", number});
        }
    }
    return includes;
}

// The package a system header comes from, named as CMake links it; empty for the standard library and
// header-only packages every layer may use.
struct PackageHeader {
    std::string Prefix;
    std::string Package;
};
const std::vector<PackageHeader> kPackageHeaders{
    {"SDL2/", "SDL2::SDL2"},     {"GLES3/", "PkgConfig::GLES"},     {"GLES2/", "PkgConfig::GLES"},
    {"AL/", "OpenAL::OpenAL"},   {"sqlite3.h", "SQLite::SQLite3"},  {"curl/", "CURL::libcurl"},
    {"openssl/", "OpenSSL::"},   {"imgui", "PkgConfig::IMGUI"},
};

std::string PackageOf(const std::string& header) {
    for (const PackageHeader& known : kPackageHeaders) {
        if (header.rfind(known.Prefix, 0) == 0) {
            return known.Package;
        }
    }
    return {};
}

bool StartsWithFolder(const std::string& folder, const std::string& prefix) {
    return folder == prefix || folder.rfind(prefix + "/", 0) == 0;
}

// Directions refused whatever the libraries link: (from folder, to folder or package prefix, why).
struct Refusal {
    std::vector<std::string> From;
    std::string To;
    std::string Why;
};
const std::vector<std::string> kRules{"engine/core", "engine/prefs", "framework", "app/utils", "definitions",
                                      "model"};
const std::vector<std::string> kPresentation{"ui",       "input",          "camera",  "app/presentation",
                                             "app/flow", "services/sound", "game_ui"};
// What the presentation context owns sees only what it is handed, never the context above it.
const std::vector<std::string> kUnderTheContext{"ui/popups", "input", "services/sound"};
const std::vector<Refusal> kRefusals{
    {kPresentation, "content", "presentation draws what content made through the engine, never content itself"},
    {kUnderTheContext, "app/presentation", "the presentation context owns this folder's managers; they never see it"},
    {kUnderTheContext, "app/flow", "the application and its start-up sit above this folder; it never sees them"},
    {{"app"}, "content", "the application is below the content made for it; the program puts the two together"},
    {kRules, "SDL2::SDL2", "the rules run without a window"},
    {kRules, "PkgConfig::GLES", "the rules run without a GPU"},
    {kRules, "OpenAL::OpenAL", "the rules run without a sound device"},
};
const char* const kEngineWhy = "the engine knows no game folder";
// The program (the game session and the command line) is the top: only main.cpp includes it.
const char* const kProgramWhy = "only the program's entry includes the program";

struct Finding {
    std::string Where;  // file:line
    std::string What;
};

class LayerGraph {
public:
    explicit LayerGraph(LayerMap layers) : _layers(std::move(layers)) {
        for (const Layer& layer : _layers) {
            _byFolder[layer.Folder] = &layer;
            _byLibrary[layer.Library] = &layer;
        }
    }

    const Layer* ByFolder(const std::string& folder) const {
        auto found = _byFolder.find(folder);
        return found != _byFolder.end() ? found->second : nullptr;
    }

    // The libraries `library` reaches through its links, itself included.
    std::set<std::string> Reach(const std::string& library) const {
        std::set<std::string> seen;
        std::vector<std::string> open{library};
        while (!open.empty()) {
            const std::string next = open.back();
            open.pop_back();
            if (!seen.insert(next).second) {
                continue;
            }
            if (auto found = _byLibrary.find(next); found != _byLibrary.end()) {
                open.insert(open.end(), found->second->Links.begin(), found->second->Links.end());
            }
        }
        return seen;
    }

    // Every set of libraries that reach one another, sorted, each of two or more.
    std::vector<std::vector<std::string>> Cycles() const {
        std::vector<std::vector<std::string>> cycles;
        std::set<std::string> placed;
        for (const Layer& layer : _layers) {
            if (placed.count(layer.Library) != 0) {
                continue;
            }
            std::vector<std::string> group;
            for (const std::string& other : Reach(layer.Library)) {
                if (other != layer.Library && _byLibrary.count(other) != 0 && Reach(other).count(layer.Library) != 0) {
                    group.push_back(other);
                }
            }
            if (!group.empty()) {
                group.push_back(layer.Library);
                std::sort(group.begin(), group.end());
                placed.insert(group.begin(), group.end());
                cycles.push_back(group);
            }
        }
        return cycles;
    }

    const LayerMap& Layers() const { return _layers; }

private:
    LayerMap _layers;
    std::map<std::string, const Layer*> _byFolder;
    std::map<std::string, const Layer*> _byLibrary;
};

bool LinksPackage(const Layer& layer, const std::string& package) {
    return std::any_of(layer.Links.begin(), layer.Links.end(),
                       [&](const std::string& link) { return link.rfind(package, 0) == 0; });
}

// Every include in the layers' own folders (not their subfolders, which are layers of their own).
std::vector<Finding> CheckIncludes(const fs::path& sourceRoot, const LayerGraph& graph) {
    std::vector<Finding> findings;
    for (const Layer& layer : graph.Layers()) {
        const fs::path folder = sourceRoot / layer.Folder;
        if (!fs::is_directory(folder)) {
            findings.push_back({layer.Folder, "the folder of " + layer.Library + " is missing"});
            continue;
        }
        const std::set<std::string> reach = graph.Reach(layer.Library);
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp")) {
                files.push_back(entry.path());
            }
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            for (const Include& include : ReadIncludes(file)) {
                const std::string where =
                    (fs::path(layer.Folder) / file.filename()).generic_string() + ":" + std::to_string(include.Line);
                std::string target;      // the folder or package included
                bool ours = false;
                if (include.Angled) {
                    target = PackageOf(include.Path);
                    if (target.empty()) {
                        continue;
                    }
                    if (!LinksPackage(layer, target)) {
                        findings.push_back({where, layer.Library + " includes <" + include.Path + "> but does not link " +
                                                       target + " itself"});
                    }
                } else {
                    const fs::path header = sourceRoot / include.Path;
                    if (!fs::exists(header)) {
                        findings.push_back({where, "\"" + include.Path + "\" is not a path under src/"});
                        continue;
                    }
                    ours = true;
                    target = fs::path(include.Path).parent_path().generic_string();
                    const Layer* owner = graph.ByFolder(target);
                    if (owner == nullptr) {
                        findings.push_back({where, "\"" + include.Path + "\" lies in a folder that is no library"});
                    } else if (reach.count(owner->Library) == 0) {
                        findings.push_back({where, layer.Library + " includes \"" + include.Path + "\" of " +
                                                       owner->Library + ", which it does not link"});
                    }
                }
                if (ours && StartsWithFolder(layer.Folder, "engine") && !StartsWithFolder(target, "engine")) {
                    findings.push_back({where, "\"" + include.Path + "\": " + kEngineWhy});
                }
                if (ours && StartsWithFolder(target, "program") && !StartsWithFolder(layer.Folder, "program")) {
                    findings.push_back({where, "\"" + include.Path + "\": " + kProgramWhy});
                }
                for (const Refusal& refusal : kRefusals) {
                    const bool from = std::any_of(refusal.From.begin(), refusal.From.end(), [&](const std::string& f) {
                        return StartsWithFolder(layer.Folder, f);
                    });
                    const bool to = ours ? StartsWithFolder(target, refusal.To) : target.rfind(refusal.To, 0) == 0;
                    if (from && to) {
                        findings.push_back({where, include.Path + ": " + refusal.Why});
                    }
                }
            }
        }
    }
    return findings;
}

// The folders right under src/ (engine, app, content, program, ...) as a graph of their own: which
// includes which, through any of their subfolders. Each is a node of the result, linking the others
// it includes, so that the library cycle finder finds the folders that include each other.
LayerMap TopFolderGraph(const fs::path& sourceRoot, const LayerGraph& graph) {
    std::map<std::string, std::set<std::string>> includes;
    const auto topOf = [](const std::string& folder) { return folder.substr(0, folder.find('/')); };
    for (const Layer& layer : graph.Layers()) {
        const fs::path folder = sourceRoot / layer.Folder;
        if (!fs::is_directory(folder)) {
            continue;
        }
        const std::string from = topOf(layer.Folder);
        includes[from];
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) {
                continue;
            }
            for (const Include& include : ReadIncludes(entry.path())) {
                if (include.Angled || include.Path.find('/') == std::string::npos) {
                    continue;
                }
                const std::string to = topOf(include.Path);
                if (to != from && fs::is_directory(sourceRoot / to)) {
                    includes[from].insert(to);
                }
            }
        }
    }
    LayerMap folders;
    for (const auto& [folder, others] : includes) {
        folders.push_back({folder, folder, std::vector<std::string>(others.begin(), others.end())});
    }
    return folders;
}

std::string Describe(const std::vector<Finding>& findings) {
    std::string text;
    for (const Finding& finding : findings) {
        text += "\n  " + finding.Where + ": " + finding.What;
    }
    return text;
}

std::string Describe(const std::vector<std::vector<std::string>>& cycles) {
    std::string text;
    for (const std::vector<std::string>& cycle : cycles) {
        text += "\n ";
        for (const std::string& library : cycle) {
            text += " " + library;
        }
    }
    return text;
}

LayerGraph TheGame() {
    std::ifstream in(DOZELINE_LAYER_MAP);
    EXPECT_TRUE(in.good()) << "no layer map at " << DOZELINE_LAYER_MAP;
    return LayerGraph(ReadLayerMap(in));
}

// A small tree in a temporary folder, to see the check find what it must.
class IncludeCheckFixture : public ::testing::Test {
protected:
    void SetUp() override {
        _root = fs::temp_directory_path() /
                ("dozeline-layers-" + std::to_string(::getpid()) + "-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(_root);
    }
    void TearDown() override { fs::remove_all(_root); }

    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((_root / path).parent_path());
        std::ofstream(_root / path) << text;
    }

    fs::path _root;
};

TEST_F(IncludeCheckFixture, FindsEachKindOfWrongInclude) {
    std::istringstream map(
        "dz_core engine/core\n"
        "dz_model model dz_core\n"
        "dz_ui ui dz_model dz_art\n"
        "dz_art content/art dz_core\n"
        "dz_window engine/window dz_core SDL2::SDL2\n"
        "dz_prefs app/prefs dz_model dz_art\n"
        "dz_run program/run dz_prefs\n");
    const LayerGraph graph(ReadLayerMap(map));
    Write("engine/core/clock.h", "#pragma once\n#include <vector>\n");
    Write("engine/window/window.h", "#include <SDL2/SDL.h>\n#include \"engine/core/clock.h\"\n");
    Write("content/art/paint.h", "#include \"engine/core/clock.h\"\n");
    Write("model/train.cpp",
          "#include \"engine/core/clock.h\"\n"      // allowed: linked
          "#include \"ui/panel.h\"\n"               // not linked: upwards
          "#include <SDL2/SDL.h>\n");               // a package it does not link, and the rules see no window
    Write("ui/panel.h",
          "#include \"engine/core/clock.h\"\n"      // allowed: reached through dz_model
          "#include \"content/art/paint.h\"\n"      // linked, yet refused: presentation into content
          "#include \"ui/missing.h\"\n");           // not a file
    Write("engine/core/time.cpp", "#include \"model/train.h\"\n");
    Write("model/train.h", "");
    Write("loose/thing.h", "");
    Write("ui/loose_user.cpp", "#include \"loose/thing.h\"\n");
    Write("program/run/session.h", "#include \"app/prefs/settings.h\"\n");  // allowed: the program is on top
    Write("app/prefs/settings.h",
          "#include \"model/train.h\"\n"            // allowed: linked
          "#include \"content/art/paint.h\"\n"      // linked, yet refused: the application into content
          "#include \"program/run/session.h\"\n");  // refused: only the program includes the program

    const std::vector<Finding> findings = CheckIncludes(_root, graph);
    const std::vector<std::pair<std::string, std::string>> expected{
        {"app/prefs/settings.h:2", "the program puts the two together"},
        {"app/prefs/settings.h:3", "does not link"},
        {"app/prefs/settings.h:3", "only the program's entry includes the program"},
        {"engine/core/time.cpp:1", "does not link"},
        {"engine/core/time.cpp:1", "the engine knows no game folder"},
        {"model/train.cpp:2", "includes \"ui/panel.h\" of dz_ui, which it does not link"},
        {"model/train.cpp:3", "does not link SDL2::SDL2 itself"},
        {"model/train.cpp:3", "without a window"},
        {"ui/loose_user.cpp:1", "a folder that is no library"},
        {"ui/panel.h:2", "never content itself"},
        {"ui/panel.h:3", "not a path under src/"},
    };
    for (const auto& [where, what] : expected) {
        EXPECT_TRUE(std::any_of(findings.begin(), findings.end(),
                                [&](const Finding& f) { return f.Where == where && f.What.find(what) != std::string::npos; }))
            << "missing " << where << ": " << what << "; found:" << Describe(findings);
    }
    EXPECT_EQ(findings.size(), expected.size()) << Describe(findings);
}

// Libraries can be acyclic while their folders are not: app/run including content/scenes and
// content/scenes including app/flow makes "app" and "content" include each other.
TEST_F(IncludeCheckFixture, FindsTopFoldersThatIncludeEachOtherThroughTheirSubfolders) {
    std::istringstream map(
        "dz_core engine/core\n"
        "dz_flow app/flow dz_core\n"
        "dz_scenes content/scenes dz_flow\n"
        "dz_run app/run dz_scenes\n"
        "dz_art content/art dz_core\n");
    const LayerGraph graph(ReadLayerMap(map));
    Write("engine/core/clock.h", "");
    Write("app/flow/app.h", "#include \"engine/core/clock.h\"\n");
    Write("content/art/paint.h", "#include \"engine/core/clock.h\"\n");
    Write("content/scenes/scenes.h", "#include \"app/flow/app.h\"\n#include <vector>\n");
    Write("app/run/run.cpp", "#include \"app/flow/app.h\"\n");
    ASSERT_TRUE(CheckIncludes(_root, graph).empty()) << Describe(CheckIncludes(_root, graph));
    EXPECT_TRUE(LayerGraph(TopFolderGraph(_root, graph)).Cycles().empty());

    Write("app/run/run.cpp", "#include \"app/flow/app.h\"\n#include \"content/scenes/scenes.h\"\n");
    const std::vector<std::vector<std::string>> expected{{"app", "content"}};
    EXPECT_EQ(LayerGraph(TopFolderGraph(_root, graph)).Cycles(), expected);
}

TEST(LayerGraphTest, CyclesAreTheLibrariesThatReachEachOther) {
    std::istringstream map(
        "dz_a a\n"
        "dz_b b dz_a dz_c\n"
        "dz_c c dz_b\n"
        "dz_d d dz_c dz_e\n"
        "dz_e e dz_d\n"
        "dz_f f dz_e\n");
    const LayerGraph graph(ReadLayerMap(map));
    const std::vector<std::vector<std::string>> expected{{"dz_b", "dz_c"}, {"dz_d", "dz_e"}};
    EXPECT_EQ(graph.Cycles(), expected) << Describe(graph.Cycles());
}

TEST(IncludeDirections, EveryIncludeFollowsTheLinksBetweenTheLibraries) {
    const LayerGraph game = TheGame();
    ASSERT_FALSE(game.Layers().empty());
    const std::vector<Finding> findings = CheckIncludes(DOZELINE_SOURCE_DIR, game);
    EXPECT_TRUE(findings.empty()) << Describe(findings);
}

TEST(IncludeDirections, NoCycleBetweenLibraries) {
    const std::vector<std::vector<std::string>> cycles = TheGame().Cycles();
    EXPECT_TRUE(cycles.empty()) << "libraries that link each other in a circle:" << Describe(cycles);
}

TEST(IncludeDirections, NoCycleBetweenTheFoldersOfSrc) {
    const std::vector<std::vector<std::string>> cycles =
        LayerGraph(TopFolderGraph(DOZELINE_SOURCE_DIR, TheGame())).Cycles();
    EXPECT_TRUE(cycles.empty()) << "folders of src/ that include each other in a circle:" << Describe(cycles);
}

}  // namespace
