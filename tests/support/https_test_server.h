// A local HTTPS server for tests of the network layer and the services above it: certificates made at
// test time (a throw-away CA and a server certificate signed by it, for any host names and dates), a
// server that records every request it receives, a server that never answers and a closed port.
// Nothing here is a real key: every key is generated in memory and lives as long as the test.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace TestHttps {

struct KeyAndCertificate;  // OpenSSL objects, kept out of the tests' includes

// A CA of its own, written as a PEM file the client can be told to trust.
class TestCa {
public:
    TestCa();
    ~TestCa();
    TestCa(const TestCa&) = delete;
    TestCa& operator=(const TestCa&) = delete;

    const std::string& PemPath() const { return _pemPath; }
    // A server certificate for the subject alternative names (for example "IP:127.0.0.1,DNS:localhost"),
    // valid from now + notBeforeDays to now + notAfterDays.
    std::shared_ptr<KeyAndCertificate> Issue(const std::string& altNames, int notBeforeDays = -1,
                                             int notAfterDays = 30) const;

private:
    std::shared_ptr<KeyAndCertificate> _ca;
    std::string _pemPath;
};

struct ReceivedRequest {
    std::string Method;
    std::string Path;
    std::vector<std::pair<std::string, std::string>> Headers;  // in the order received
    std::string Body;

    // The first header of that name (any case), or empty.
    std::string Header(const std::string& name) const;
};

// Serves HTTPS on 127.0.0.1 with the given certificate, one connection at a time, on its own thread.
class HttpsTestServer {
public:
    explicit HttpsTestServer(std::shared_ptr<KeyAndCertificate> identity);
    ~HttpsTestServer();
    HttpsTestServer(const HttpsTestServer&) = delete;
    HttpsTestServer& operator=(const HttpsTestServer&) = delete;

    // "https://127.0.0.1:PORT".
    std::string BaseUrl() const;
    int Port() const { return _port; }

    // What every later request is answered with.
    void SetResponse(int status, std::string body);
    // Or an answer chosen per request (status, body), called on the server's thread; it wins over
    // SetResponse while set.
    using Responder = std::function<std::pair<int, std::string>(const ReceivedRequest& request)>;
    void SetResponder(Responder responder);

    std::vector<ReceivedRequest> Requests() const;
    // TLS handshakes that completed, and those the client broke off.
    int Handshakes() const { return _handshakes.load(); }
    int FailedHandshakes() const { return _failedHandshakes.load(); }

private:
    void Serve();
    void HandleConnection(int fd);

    std::shared_ptr<KeyAndCertificate> _identity;
    void* _context = nullptr;  // SSL_CTX
    int _listenFd = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    std::atomic<int> _handshakes{0};
    std::atomic<int> _failedHandshakes{0};
    mutable std::mutex _mutex;
    std::vector<ReceivedRequest> _requests;
    int _status = 200;
    std::string _body = "ok";
    Responder _responder;
    std::thread _thread;
};

// A port that accepts TCP connections (the kernel's backlog does) and never says a word.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    std::string BaseUrl() const;

private:
    int _fd = -1;
    int _port = 0;
};

// A port on 127.0.0.1 that nothing listens on: connections are refused.
int ClosedPort();

}  // namespace TestHttps
