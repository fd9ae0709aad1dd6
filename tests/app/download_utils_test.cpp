/*
 * Drives file downloads against a local HTTPS server and looks at what is left on disk and in the
 * log. The fixture's Download starts a request for sheet.csv in a temporary folder, then polls the
 * client until the completion reports true or false. A success must replace the file, a failure
 * must keep what stood there, and neither may leave another file in the folder.
 */
#include "app/utils/download_utils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "engine/core/clock.h"
#include "support/captured_log.h"
#include "support/https_test_server.h"
#include "support/temp_folder.h"

namespace {

// Binary mode on both the reading and the writing side keeps line endings and zero bytes as they
// are, which the byte-for-byte comparisons depend on.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The folder's files other than the one named: a temporary file left behind shows up here.
std::vector<std::string> OthersIn(const std::filesystem::path& folder, const std::string& name) {
    std::vector<std::string> others;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename() != name) {
            others.push_back(entry.path().filename().string());
        }
    }
    return others;
}

class DownloadUtilsTest : public ::testing::Test {
protected:
    CapturedLog log;
    TempFolder folder;
    // 2026-01-01 00:00:00 local: 639028224000000000 ticks.
    Engine::TestClock clock{Engine::DateTime(2026, 1, 1, 0, 0, 0)};
    // Declaration order matters here: the server's certificate and the client's trusted authority
    // both come from ca, so it has to be constructed before them.
    TestHttps::TestCa ca;
    TestHttps::HttpsTestServer server{ca.Issue("IP:127.0.0.1")};
    Engine::HttpClient http{Engine::HttpClientSettings{ca.PemPath()}};
    // The old sheet, with bytes a text conversion would spoil.
    const std::string old = std::string("sheet v1\r\n\0\xff", 12);

    // Downloads and polls until the answer; what the completion said.
    std::optional<bool> Download(const std::string& url, double timeout = Utils::DownloadUtils::kTimeoutSeconds) {
        // Empty means no answer yet. An empty result equals neither true nor false, so a
        // completion that never comes fails the caller's comparison instead of passing as a failed
        // download.
        std::optional<bool> replaced;
        Utils::DownloadUtils::DownloadFile(http, clock, url, folder / "sheet.csv",
                                           [&](bool done) { replaced = done; }, timeout);
        // The limit is measured in real time because nothing in these tests moves the fixture's
        // clock forward.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!replaced && std::chrono::steady_clock::now() < end) {
            http.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return replaced;
    }
};

TEST_F(DownloadUtilsTest, ASuccessfulAnswerReplacesTheFileAndEveryRequestDiffers) {
    Write(folder / "sheet.csv", old);
    server.SetResponse(200, "sheet v2");
    EXPECT_EQ(Download(server.BaseUrl() + "/sheet"), true);
    EXPECT_EQ(Read(folder / "sheet.csv"), "sheet v2");
    EXPECT_TRUE(OthersIn(folder.Path(), "sheet.csv").empty()) << "no temporary file is left";
    // An assertion rather than an expectation, as the next lines index the first request.
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].Method, "GET");
    // The query is the test clock's local time in ticks, which is what makes requests at different
    // times differ.
    EXPECT_EQ(server.Requests()[0].Path, "/sheet?=639028224000000000");
    EXPECT_EQ(log.Debugs().back(), "File downloaded! path=" + (folder / "sheet.csv").string());
}

TEST_F(DownloadUtilsTest, AFailedOrUnansweredRequestLeavesTheOldFileByteForByte) {
    TestHttps::SilentServer silent;
    const struct {
        const char* name;
        std::string url;
        double timeout;
    } cases[] = {
        {"an HTTP error", server.BaseUrl() + "/sheet", 10.0},
        {"a server that is down", "https://127.0.0.1:" + std::to_string(TestHttps::ClosedPort()) + "/sheet", 10.0},
        {"a server that never answers", silent.BaseUrl() + "/sheet", 0.3},
    };
    // Only the first row reaches this server; the other two use a closed port and a server that
    // stays silent. The silent row's 0.3 s timeout is far below the 15 s polling limit, so the
    // client's own timeout gives the answer.
    server.SetResponse(404, "not here");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file and the log are reset per row, so that one row's damage or error line cannot
        // count for the next.
        Write(folder / "sheet.csv", old);
        log.Clear();
        EXPECT_EQ(Download(c.url, c.timeout), false);
        EXPECT_EQ(Read(folder / "sheet.csv"), old);
        EXPECT_TRUE(OthersIn(folder.Path(), "sheet.csv").empty());
        ASSERT_EQ(log.Errors().size(), 1u);
        // Searching backwards from position 0 makes this a prefix test; the ticks and whatever
        // follows them are left open.
        EXPECT_EQ(log.Errors()[0].rfind("Error downloading file! url=" + c.url + "?=", 0), 0u) << log.Errors()[0];
    }
}

TEST_F(DownloadUtilsTest, AFileThatCannotBeWrittenLeavesNothingBehind) {
    server.SetResponse(200, "sheet v2");
    std::filesystem::create_directory(folder / "sheet.csv");  // a folder where the file should go
    EXPECT_EQ(Download(server.BaseUrl() + "/sheet"), false);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "sheet.csv"));
    EXPECT_TRUE(OthersIn(folder.Path(), "sheet.csv").empty());
    EXPECT_FALSE(log.Errors().empty());
}

}  // namespace
