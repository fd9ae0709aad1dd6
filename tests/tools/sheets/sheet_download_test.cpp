/*
 * Drives the sheet downloader against a local HTTPS server and compares the files it leaves in a
 * temporary folder. The fixture reads the real tables into a map by sheet name, puts a different
 * old file in place of each, and has the server send the tables in the quoted form. A test starts
 * the requests, polls the HTTP client until none is in flight, and then looks at the counts, the
 * files, the log and the requests received. Replies that fail to load as their table must leave
 * the old file alone.
 */
#include "tools/sheets/sheet_downloader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http_client.h"
#include "support/captured_log.h"
#include "support/https_test_server.h"
#include "support/temp_folder.h"
#include "tools/sheets/sheet_tables.h"

namespace Game::Tools {
namespace {

constexpr const char* kDocument = "test-document-0123456789";

// Binary mode keeps the line ends as they are, so comparisons are byte for byte. A file that can't
// be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// What the service sends for a table: every cell in double quotes.
std::string Quoted(const std::string& plain) {
    // Level,Power over 1,4 becomes "Level","Power" over "1","4". Quotes are only added around the
    // separators, so taking them all out again gives back the plain text.
    std::string quoted = "\"";
    for (const char c : plain) {
        if (c == ',') {
            quoted += "\",\"";
        } else if (c == '\n') {
            quoted += "\"\n\"";
        } else {
            quoted += c;
        }
    }
    quoted += "\"";
    return quoted;
}

// The sheet name of a request path, empty without one.
std::string SheetOf(const std::string& path) {
    const auto at = path.find("&sheet=");
    // The 7 is the length of "&sheet=". The name is taken to run to the end of the path, so the
    // sheet has to be the last parameter.
    return at == std::string::npos ? std::string() : path.substr(at + 7);
}

class SheetDownloadTest : public ::testing::Test {
protected:
    SheetDownloadTest() : server(ca.Issue("IP:127.0.0.1")), http(HttpSettings()) {
        // A table has two names: Sheet is what the request asks for and keys the map, File is the
        // name on disk. The sheet wagon_stats, for one, is stored as wagons.csv.
        for (const SheetTable& table : kSheetTables) {
            const std::string name(table.File);
            plain[std::string(table.Sheet)] =
                ReadFile(std::filesystem::path(DOZELINE_RESOURCE_DIR) / "definitions" / (name + ".csv"));
            // Each old file differs from the download, so a kept one is told from a written one.
            WriteFile(folder / (name + ".csv"), "old " + name + "\n");
        }
        server.SetResponder([this](const TestHttps::ReceivedRequest& request) -> std::pair<int, std::string> {
            const std::string sheet = SheetOf(request.Path);
            // Looked up first, so a broken text wins over the real table. It is still sent with
            // status 200, which leaves only the content to be refused.
            if (const auto broken = brokenSheets.find(sheet); broken != brokenSheets.end()) {
                return {200, broken->second};
            }
            const auto table = plain.find(sheet);
            return table == plain.end() ? std::pair<int, std::string>{404, "no sheet"}
                                        : std::pair<int, std::string>{200, Quoted(table->second)};
        });
    }

    Engine::HttpClientSettings HttpSettings() const {
        Engine::HttpClientSettings settings;
        // The server's certificate is issued by the test's own authority, so the client must be
        // told to trust that one for the connection to be accepted.
        settings.TrustedCaFile = ca.PemPath();
        return settings;
    }

    SheetDownloadSettings Settings(const std::string& service) const {
        SheetDownloadSettings settings;
        settings.ServiceUrl = service;
        settings.DocumentId = kDocument;
        settings.DefinitionsFolder = folder.Path();
        // Shorter than the ten seconds RunUntilDone waits, so a request that hangs can end as a
        // failure before the polling gives up.
        settings.TimeoutSeconds = 5.0;
        return settings;
    }

    // Polls as the frames would until nothing is in flight (at most ten seconds).
    void RunUntilDone(const SheetDownloader& downloader) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (downloader.InFlight() > 0 && std::chrono::steady_clock::now() < until) {
            http.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A failure here returns from this helper only; the calling test goes on to its own
        // checks.
        ASSERT_EQ(downloader.InFlight(), 0u);
    }

    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            names.push_back(entry.path().filename().string());
        }
        // A directory is listed in no particular order, so the names are sorted.
        std::sort(names.begin(), names.end());
        return names;
    }

    CapturedLog log;
    TempFolder folder;
    // Must stay declared ahead of server and http: members are built in the order of declaration,
    // and both take something from the authority when they are built.
    TestHttps::TestCa ca;
    TestHttps::HttpsTestServer server;
    Engine::HttpClient http;
    std::map<std::string, std::string> plain;        // by sheet name
    std::map<std::string, std::string> brokenSheets;  // sheets answered with this text instead
};

TEST_F(SheetDownloadTest, EverySheetIsFetchedAtOnceAndWrittenAsThePlainTable) {
    // The extra slash at the end of the service address must not show up in the request paths
    // checked below.
    SheetDownloader downloader(http, Settings(server.BaseUrl() + "/"));
    downloader.DownloadSheets();
    // Counted before the first poll, so all seven requests were started together and not one after
    // another.
    EXPECT_EQ(downloader.InFlight(), 7u);
    RunUntilDone(downloader);

    EXPECT_EQ(downloader.Saved(), 7);
    for (const SheetTable& table : kSheetTables) {
        const std::string name(table.File);
        EXPECT_EQ(ReadFile(folder / (name + ".csv")), plain[std::string(table.Sheet)]) << name;
    }
    std::vector<std::string> paths;
    for (const TestHttps::ReceivedRequest& request : server.Requests()) {
        EXPECT_EQ(request.Method, "GET");
        paths.push_back(request.Path);
    }
    // Requests may arrive in any order. The paths differ only in the sheet name, so after sorting
    // the first is the one for loco_defs.
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths.front(),
              std::string("/spreadsheets/d/") + kDocument + "/gviz/tq?tqx=out:csv&sheet=loco_defs");
    EXPECT_EQ(paths.size(), 7u);
    // Only the seven tables are left: no temporary file beside them.
    EXPECT_EQ(FolderEntries().size(), 7u);
    int savedLines = 0;
    for (const std::string& line : log.Debugs()) {
        savedLines += line.find("Saved to " + (folder / "").string()) != std::string::npos ? 1 : 0;
        EXPECT_EQ(line.find(kDocument), std::string::npos) << "the document id reached the log: " << line;
    }
    EXPECT_EQ(savedLines, 7);
}

TEST_F(SheetDownloadTest, ASheetThatDoesNotLoadAsItsTableKeepsTheOldFile) {
    struct Case {
        const char* what;
        std::string answer;
    };
    // All four answers arrive as successful replies, so it is the check of the text that must turn
    // them down. The last is the real header, cut at its first line end and quoted as usual.
    const std::vector<Case> cases = {
        {"a letter in a number column", "\"Level\",\"Power\",\"Speed\"\n\"1\",\"x\",\"3\""},
        {"a page instead of a table", "<html><body>Sign in</body></html>"},
        {"an empty answer", ""},
        {"a header without rows", Quoted(plain["wagon_stats"].substr(0, plain["wagon_stats"].find('\n')))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(folder / "wagons.csv", "old wagons\n");
        brokenSheets = {{"wagon_stats", c.answer}};
        log.Clear();
        SheetDownloader downloader(http, Settings(server.BaseUrl()));
        downloader.DownloadSheets();
        RunUntilDone(downloader);

        // One bad sheet doesn't hold up the others: 6 saved and 1 failed make up the seven.
        EXPECT_EQ(downloader.Saved(), 6);
        EXPECT_EQ(downloader.Failed(), 1);
        EXPECT_EQ(ReadFile(folder / "wagons.csv"), "old wagons\n");
        EXPECT_EQ(ReadFile(folder / "locomotives.csv"), plain["loco_stats"]);
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("wagons"), std::string::npos) << log.Errors()[0];
        EXPECT_EQ(FolderEntries().size(), 7u);
    }
}

TEST_F(SheetDownloadTest, AServerThatIsDownOrRefusesChangesNothing) {
    struct Case {
        const char* what;
        std::string service;
        const char* errorText;
    };
    const std::vector<Case> cases = {
        {"nothing listens", "https://127.0.0.1:" + std::to_string(TestHttps::ClosedPort()), "Error downloading: "},
        {"the service answers 404 for every sheet", server.BaseUrl() + "/missing-prefix", "Error downloading: "},
    };
    // Replaces the fixture's answers for this test. rfind with position 0 asks whether the path
    // starts with the prefix, so the 404 also shows that a path in the service address is kept.
    server.SetResponder([](const TestHttps::ReceivedRequest& request) -> std::pair<int, std::string> {
        return {request.Path.rfind("/missing-prefix", 0) == 0 ? 404 : 500, "no"};
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        SheetDownloader downloader(http, Settings(c.service));
        downloader.DownloadSheets();
        RunUntilDone(downloader);
        // Each table fails by itself, so seven failures and seven error lines are expected, not
        // one for the whole run.
        EXPECT_EQ(downloader.Failed(), 7);
        for (const SheetTable& table : kSheetTables) {
            const std::string name(table.File);
            EXPECT_EQ(ReadFile(folder / (name + ".csv")), "old " + name + "\n");
        }
        ASSERT_EQ(log.Errors().size(), 7u);
        EXPECT_EQ(log.Errors()[0].find(c.errorText) != std::string::npos, true) << log.Errors()[0];
    }
}

TEST_F(SheetDownloadTest, WithoutTheServiceOrTheDocumentNothingIsSent) {
    // The first turn has a document but no service address, the second an address but no document.
    // Each gives one warning, hence two at the end.
    for (const bool withService : {false, true}) {
        SheetDownloadSettings settings = Settings(withService ? server.BaseUrl() : "");
        if (withService) {
            settings.DocumentId.clear();
        }
        SheetDownloader downloader(http, settings);
        downloader.DownloadSheets();
        EXPECT_EQ(downloader.InFlight(), 0u);
    }
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(log.Warnings().size(), 2u);
}

TEST_F(SheetDownloadTest, ADownloadThatIsNotSavedWritesNothing) {
    SheetDownloader downloader(http, Settings(server.BaseUrl()));
    // The false turns saving off. The download is still counted in Saved(), so that count alone
    // doesn't prove a file was written.
    downloader.DownloadSheet(kDocument, false, "main", "main");
    RunUntilDone(downloader);
    EXPECT_EQ(downloader.Saved(), 1);
    EXPECT_EQ(ReadFile(folder / "main.csv"), "old main\n");
}

TEST(SheetTables, RequestAddressesQuoteRemovalAndTheMissingAssetName) {
    EXPECT_EQ(SheetUrl("https://sheets.test", "ID", "main"),
              "https://sheets.test/spreadsheets/d/ID/gviz/tq?tqx=out:csv&sheet=main");
    // Slashes at the end of the service address are dropped however many there are, and an empty
    // sheet name leaves the parameter out.
    EXPECT_EQ(SheetUrl("https://sheets.test//", "ID", ""), "https://sheets.test/spreadsheets/d/ID/gviz/tq?tqx=out:csv");
    EXPECT_EQ(WithoutQuotes("\"Level\",\"Power\"\n\"1\",\"4\""), "Level,Power\n1,4");
    // A quoted comma splits the cell in two once the quotes are gone: authors keep commas out of cells.
    EXPECT_EQ(WithoutQuotes("\"Id\",\"Name\"\n\"1\",\"Oak, Elm\""), "Id,Name\n1,Oak, Elm");
    // The error comes back as text. An empty name is refused, as it would give a file without a
    // name.
    EXPECT_EQ(SaveTable(std::filesystem::temp_directory_path(), "", "Level\n1"), "assetName is null");
    std::string error;
    // The text itself is a plausible table, but trains is not one of the known names, so there is
    // nothing to load it as, and the error has to name it.
    EXPECT_FALSE(LoadsAsTable("trains", "Level\n1", error));
    EXPECT_NE(error.find("trains"), std::string::npos);
}

}  // namespace
}  // namespace Game::Tools
