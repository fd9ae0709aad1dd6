/*
 * Exercises the HTTPS client against local servers: normal exchanges, certificate failures,
 * time-outs, refused requests, cancelling, size limits and teardown. Send only queues a request
 * and returns; progress and callbacks happen inside Poll, which the tests call once per simulated
 * frame. An outcome reaches the callback as a WebResponse whose Result tells a connection failure,
 * an HTTP error status and a request or answer the client refused apart. Tests keep the response
 * in an optional, so that "not answered yet" differs from any real answer.
 */
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "support/captured_log.h"
#include "support/https_test_server.h"

namespace {

using Engine::HttpClient;
using Engine::HttpMethod;
using Engine::WebRequest;
using Engine::WebResponse;
using Engine::WebResult;

// Method is left at its default, which goes out as GET. The 30 s time-out is longer than the 10 s
// that RunFramesUntil waits by default.
WebRequest Get(std::string url, double timeoutSeconds = 30.0) {
    WebRequest request;
    request.Url = std::move(url);
    request.TimeoutSeconds = timeoutSeconds;
    return request;
}

WebRequest Put(std::string url, std::vector<std::pair<std::string, std::string>> headers) {
    WebRequest request;
    request.Method = HttpMethod::Put;
    request.Url = std::move(url);
    request.Headers = std::move(headers);
    return request;
}

// Frames as the game runs them: one Poll each, until `done` or the wall-clock limit.
int RunFramesUntil(HttpClient& client, const std::function<bool()>& done, double limitSeconds = 10.0) {
    // The steady clock is used because a change of the system time must not stretch or cut the
    // limit.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    int frames = 0;
    // The condition is tested before polling, so one that already holds costs no frame. The limit
    // turns a missing answer into a failed check instead of a hang.
    while (!done() && std::chrono::steady_clock::now() < end) {
        client.Poll();
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return frames;
}

class HttpClientTest : public ::testing::Test {
protected:
    // The order of these members matters: the server's certificate is issued by the CA, and the
    // client is given the CA's file. Destruction runs the other way, so the client goes before the
    // server it talks to.
    TestHttps::TestCa ca;
    TestHttps::HttpsTestServer server{ca.Issue("IP:127.0.0.1,DNS:localhost")};
    HttpClient client{Engine::HttpClientSettings{ca.PemPath()}};

    // Makes the asynchronous call look synchronous by running frames until the callback has filled
    // the answer. If none comes, the failure is recorded and a default response is returned, so
    // the caller's checks fail normally instead of reading an empty optional.
    WebResponse SendAndWait(WebRequest request) {
        std::optional<WebResponse> answer;
        client.Send(std::move(request), [&](const WebResponse& response) { answer = response; });
        RunFramesUntil(client, [&] { return answer.has_value(); });
        EXPECT_TRUE(answer.has_value()) << "no answer in time";
        return answer.value_or(WebResponse{});
    }
};

TEST_F(HttpClientTest, PutCarriesMethodPathHeadersAndBody) {
    server.SetResponse(200, "{\"stored\":true}");
    WebRequest request;
    request.Method = HttpMethod::Put;
    request.Url = server.BaseUrl() + "/dozd_prod.login";
    request.Headers = {{"X-First", "1"}, {"Content-Type", "application/json"}, {"X-Last", "3"}};
    request.Body = "{\"a\":1}";

    const WebResponse response = SendAndWait(request);

    EXPECT_EQ(response.Result, WebResult::Success) << response.Error;
    EXPECT_EQ(response.Status, 200);
    EXPECT_EQ(response.Body, "{\"stored\":true}");
    EXPECT_TRUE(response.Error.empty());
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Method, "PUT");
    EXPECT_EQ(requests[0].Path, "/dozd_prod.login");
    EXPECT_EQ(requests[0].Body, "{\"a\":1}");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    // The body is 7 bytes long, and the test never sets this header: the client adds it.
    EXPECT_EQ(requests[0].Header("Content-Length"), "7");
    EXPECT_EQ(requests[0].Header("Expect"), "");
    // The caller's headers keep their order.
    std::vector<std::string> ours;
    // The client sends headers of its own too, so only the names given by this test are picked out
    // before the order is compared.
    for (const auto& [name, value] : requests[0].Headers) {
        if (name.rfind("X-", 0) == 0 || name == "Content-Type") {
            ours.push_back(name);
        }
    }
    EXPECT_EQ(ours, (std::vector<std::string>{"X-First", "Content-Type", "X-Last"}));
}

TEST_F(HttpClientTest, GetReturnsTheBodyAndHttpErrorsKeepIt) {
    server.SetResponse(200, "main,1\n");
    WebRequest get;
    get.Url = server.BaseUrl() + "/sheet?x=1";
    const WebResponse ok = SendAndWait(get);
    EXPECT_EQ(ok.Result, WebResult::Success);
    EXPECT_EQ(ok.Body, "main,1\n");
    EXPECT_EQ(server.Requests().at(0).Method, "GET");
    EXPECT_EQ(server.Requests().at(0).Path, "/sheet?x=1");

    server.SetResponse(404, "no such sheet");
    // A 404 is a complete answer, not a lost connection, so the status and the body stay available
    // beside the error text. SendAndWait takes its request by value, which lets the same one be
    // sent twice.
    const WebResponse missing = SendAndWait(get);
    EXPECT_EQ(missing.Result, WebResult::ProtocolError);
    EXPECT_EQ(missing.Status, 404);
    EXPECT_EQ(missing.Error, "HTTP error 404");
    EXPECT_EQ(missing.Body, "no such sheet");
}

// Every way a certificate can fail standard validation ends the request before anything is sent.
TEST(HttpClientCertificates, OnlyAFullyValidCertificateIsAccepted) {
    TestHttps::TestCa ca;
    TestHttps::TestCa strangerCa;
    struct Case {
        const char* name;
        std::shared_ptr<TestHttps::KeyAndCertificate> identity;
        std::string trustedCa;
    };
    // Each row spoils one property and leaves the others valid, so a rejection can be traced to
    // that property. The number pairs place the validity period relative to now: -30, -1 lies
    // wholly in the past and 2, 30 wholly in the future. The stranger's certificate has the right
    // name and dates but another issuer.
    const Case cases[] = {
        {"names another host", ca.Issue("DNS:other.example"), ca.PemPath()},
        {"has expired", ca.Issue("IP:127.0.0.1", -30, -1), ca.PemPath()},
        {"is not valid yet", ca.Issue("IP:127.0.0.1", 2, 30), ca.PemPath()},
        {"comes from a CA nobody trusts", strangerCa.Issue("IP:127.0.0.1"), ca.PemPath()},
        {"is trusted by no setting", ca.Issue("IP:127.0.0.1"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each case means that the check for no received requests speaks for this
        // case alone.
        TestHttps::HttpsTestServer server(c.identity);
        HttpClient client(Engine::HttpClientSettings{c.trustedCa});
        std::optional<WebResponse> answer;
        WebRequest request;
        request.Method = HttpMethod::Put;
        request.Url = server.BaseUrl() + "/dozd_prod.login";
        request.Body = "secret-free body";
        client.Send(request, [&](const WebResponse& response) { answer = response; });
        RunFramesUntil(client, [&] { return answer.has_value(); });

        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->Result, WebResult::ConnectionError);
        // Status 0 means no HTTP answer was received: the connection failed before there could be
        // one.
        EXPECT_EQ(answer->Status, 0);
        EXPECT_FALSE(answer->Error.empty());
        EXPECT_TRUE(server.Requests().empty());
    }
}

TEST(HttpClientCertificates, AnUnreadableCaFileIsLoggedAndTrustsNothingExtra) {
    // The capture has to exist before the client does, because the file is read and the error
    // logged while the client is constructed.
    CapturedLog log;
    TestHttps::TestCa ca;
    TestHttps::HttpsTestServer server(ca.Issue("IP:127.0.0.1"));
    HttpClient client(Engine::HttpClientSettings{"/nonexistent/ca.pem"});
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("/nonexistent/ca.pem"), std::string::npos);

    // The client stays usable after the failed load, but the test server's CA is still unknown to
    // it, so the request ends as a connection error.
    std::optional<WebResponse> answer;
    client.Send(Get(server.BaseUrl() + "/"), [&](const WebResponse& r) { answer = r; });
    RunFramesUntil(client, [&] { return answer.has_value(); });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->Result, WebResult::ConnectionError);
}

// The game's frames go on while a server holds the connection open without a word.
TEST(HttpClientUnanswered, FramesRunOnUntilTheTimeOut) {
    TestHttps::SilentServer silent;
    HttpClient client;
    std::optional<WebResponse> answer;
    WebRequest request;
    request.Method = HttpMethod::Put;
    request.Url = silent.BaseUrl() + "/dozd_prod.login";
    request.TimeoutSeconds = 0.5;
    client.Send(request, [&](const WebResponse& response) { answer = response; });
    // The request counts as in flight as soon as Send returns, before any Poll.
    EXPECT_EQ(client.InFlight(), 1u);

    // The 0.5 s time-out allows at most about 500 frames of 1 ms. Asking for more than 100 leaves
    // room for sleeps that overrun on a busy machine, while a Poll that blocked until the time-out
    // would give just a few.
    const int frames = RunFramesUntil(client, [&] { return answer.has_value(); });

    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->Result, WebResult::ConnectionError);
    // The first letter is left out so that both "Timed out" and "timed out" match.
    EXPECT_NE(answer->Error.find("imed out"), std::string::npos) << answer->Error;
    // Each frame sleeps 1 ms, so a frame that waited on the socket would leave far fewer of them.
    EXPECT_GT(frames, 100);
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST(HttpClientUnanswered, AServerThatIsDownFailsTheRequest) {
    HttpClient client;
    std::optional<WebResponse> answer;
    // Nothing listens on this port. The request's own 30 s time-out lies beyond the 10 s wait, so
    // an answer here has to come from the failed connection itself.
    client.Send(Get("https://127.0.0.1:" + std::to_string(TestHttps::ClosedPort()) + "/"),
                [&](const WebResponse& response) { answer = response; });
    RunFramesUntil(client, [&] { return answer.has_value(); });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->Result, WebResult::ConnectionError);
    EXPECT_FALSE(answer->Error.empty());
}

TEST_F(HttpClientTest, RequestsThatCannotBeSentAnswerAtTheNextFrame) {
    struct Case {
        const char* name;
        WebRequest request;
    };
    const std::string url = server.BaseUrl() + "/";
    // Line breaks in a header or an address could smuggle in further header lines, and a colon in
    // a name would move the border between name and value, so these are refused and not repaired.
    // A time-out of 0 is refused as well; it does not mean "wait for ever".
    Case cases[] = {
        {"another scheme", Get("ftp://127.0.0.1/")},
        {"a header with a line break", Put(url, {{"X-A", "1\r\nX-Injected: 2"}})},
        {"a header name with a colon", Put(url, {{"X-A: b", "1"}})},
        {"no time-out", Get(url, 0.0)},
        {"an address with a line break", Get(url + "\r\nHost: x")},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<WebResponse> answer;
        client.Send(c.request, [&](const WebResponse& response) { answer = response; });
        EXPECT_FALSE(answer.has_value());  // never inside Send
        // One Poll is enough, since no network is involved. Callers can rely on the callback
        // coming after Send has returned, even for a request that fails at once.
        client.Poll();
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->Result, WebResult::DataProcessingError);
        EXPECT_NE(answer->Error.find("not sent"), std::string::npos);
        EXPECT_EQ(answer->Error.find("Injected"), std::string::npos);  // a refused value is not echoed
    }
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpClientTest, ACancelledRequestNeverCallsBack) {
    TestHttps::SilentServer silent;
    bool called = false;
    const auto id = client.Send(Get(silent.BaseUrl() + "/", 0.3),
                                [&](const WebResponse&) { called = true; });
    // One frame gets the transfer going, so the cancel hits a running request and not just a
    // queued one.
    client.Poll();
    EXPECT_TRUE(client.Cancel(id));
    // The id is forgotten after the first cancel, so a second one reports that there was nothing
    // to do.
    EXPECT_FALSE(client.Cancel(id));
    // The condition never holds, so this runs the full 0.5 s. That is past the request's 0.3 s
    // time-out, and a time-out answer that slipped through would be seen.
    RunFramesUntil(client, [] { return false; }, 0.5);
    EXPECT_FALSE(called);
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(HttpClientTest, ACallbackMayStartTheNextRequest) {
    std::vector<long> statuses;
    client.Send(Get(server.BaseUrl() + "/first"), [&](const WebResponse& first) {
        statuses.push_back(first.Status);
        // This Send runs while Poll is still delivering the first answer, so the client has to
        // accept a new request in the middle of that work. The second answer arrives in a later
        // part of the same frame loop.
        client.Send(Get(server.BaseUrl() + "/second"),
                    [&](const WebResponse& second) { statuses.push_back(second.Status); });
    });
    RunFramesUntil(client, [&] { return statuses.size() == 2; });
    EXPECT_EQ(statuses, (std::vector<long>{200, 200}));
    ASSERT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(server.Requests()[1].Path, "/second");
}

TEST(HttpClientLimits, AnAnswerLargerThanTheLimitIsDropped) {
    TestHttps::TestCa ca;
    TestHttps::HttpsTestServer server(ca.Issue("IP:127.0.0.1"));
    server.SetResponse(200, std::string(5000, 'x'));
    // The second setting caps the answer at 1000 bytes, and the server sends 5000. Although the
    // server answered 200, the result is an error and the part already received is not handed
    // over.
    HttpClient client(Engine::HttpClientSettings{ca.PemPath(), 1000});
    std::optional<WebResponse> answer;
    client.Send(Get(server.BaseUrl() + "/"), [&](const WebResponse& r) { answer = r; });
    RunFramesUntil(client, [&] { return answer.has_value(); });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->Result, WebResult::DataProcessingError);
    EXPECT_TRUE(answer->Body.empty());
}

TEST(HttpClientLifetime, DestroyingTheClientDropsTransfersWithoutCallingBack) {
    TestHttps::SilentServer silent;
    // The flag and the server are declared outside the block so that they outlive the client. A
    // callback made during destruction would still write to a living variable and be caught by the
    // check below.
    bool called = false;
    {
        HttpClient client;
        client.Send(Get(silent.BaseUrl() + "/"), [&](const WebResponse&) { called = true; });
        // The transfer is started before the block ends, so the destructor meets an open
        // connection and not merely a waiting request.
        client.Poll();
    }
    EXPECT_FALSE(called);
}

}  // namespace
