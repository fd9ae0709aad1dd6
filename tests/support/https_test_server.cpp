/*
 * Makes throwaway certificates and runs small loopback servers for testing an HTTPS client. A test
 * CA writes its root to a PEM file for the client to trust and issues identities; the HTTPS server
 * presents one of them. Its single thread takes one connection at a time: handshake, one request,
 * one answer, close. The test's thread and the server's share the response settings and the
 * recorded requests under a mutex. A server that never accepts and a port with no listener stand
 * for hosts that hang or refuse.
 */
#include "https_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <tuple>

namespace TestHttps {

// Owns both OpenSSL objects, so it is shared by pointer: a plain copy would free them twice. The
// free functions accept null, which lets a half-built pair be destroyed when a check throws.
struct KeyAndCertificate {
    EVP_PKEY* Key = nullptr;
    X509* Certificate = nullptr;
    ~KeyAndCertificate() {
        X509_free(Certificate);
        EVP_PKEY_free(Key);
    }
};

namespace {

void Check(bool ok, const char* what) {
    if (!ok) {
        ERR_print_errors_fp(stderr);
        throw std::runtime_error(std::string("test certificates: ") + what);
    }
}

// The value is in OpenSSL's configuration syntax, for example "critical,CA:TRUE". X509_add_ext
// stores its own copy, so the extension made here is freed afterwards.
void AddExtension(X509* certificate, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    Check(extension != nullptr, "extension");
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// Without an issuer the result is a self-signed root; with one it is a server certificate signed
// by the issuer's key. The days count from now: -1 and 30 mean valid since yesterday and for
// thirty more days, and two negative numbers give an expired certificate.
std::shared_ptr<KeyAndCertificate> MakeCertificate(const std::string& commonName, const KeyAndCertificate* issuer,
                                                   const std::string& altNames, int notBeforeDays,
                                                   int notAfterDays) {
    // Certificates of one issuer need different serial numbers, so the count runs on across calls.
    static int serial = 1;
    auto made = std::make_shared<KeyAndCertificate>();
    made->Key = EVP_EC_gen("P-256");
    Check(made->Key != nullptr, "key");
    X509* certificate = X509_new();
    // Stored at once, so that a check that throws further down still frees it.
    made->Certificate = certificate;
    // Versions count from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial++);
    X509_gmtime_adj(X509_getm_notBefore(certificate), static_cast<long>(notBeforeDays) * 86400);
    X509_gmtime_adj(X509_getm_notAfter(certificate), static_cast<long>(notAfterDays) * 86400);
    X509_set_pubkey(certificate, made->Key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()),
                               -1, -1, 0);
    // A root is its own issuer, so its subject name must be filled in before it is copied as the
    // issuer name.
    X509* issuerCertificate = issuer != nullptr ? issuer->Certificate : certificate;
    X509_set_issuer_name(certificate, X509_get_subject_name(issuerCertificate));
    // The identifier is a hash of the public key, so the key has to be set first.
    AddExtension(certificate, issuerCertificate, NID_subject_key_identifier, "hash");
    if (issuer == nullptr) {
        AddExtension(certificate, issuerCertificate, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(certificate, issuerCertificate, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(certificate, issuerCertificate, NID_authority_key_identifier, "keyid");
        AddExtension(certificate, issuerCertificate, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(certificate, issuerCertificate, NID_key_usage, "critical,digitalSignature");
        AddExtension(certificate, issuerCertificate, NID_ext_key_usage, "serverAuth");
        AddExtension(certificate, issuerCertificate, NID_subject_alt_name, altNames);
    }
    // The signature covers all the fields and extensions above, so signing comes last.
    Check(X509_sign(certificate, issuer != nullptr ? issuer->Key : made->Key, EVP_sha256()) > 0, "sign");
    return made;
}

int ListenOnLoopback(int backlog, int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    Check(fd >= 0, "socket");
    const int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one it chose.
    address.sin_port = 0;
    Check(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0, "bind");
    Check(listen(fd, backlog) == 0, "listen");
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

std::string Lower(std::string text) {
    // The unsigned char matters: tolower is undefined for the negative values a plain char can
    // hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

}  // namespace

TestCa::TestCa() {
    _ca = MakeCertificate("Dozeline Test CA", nullptr, "", -1, 30);
    static int counter = 0;
    // The process id keeps parallel test programs apart, the counter several CAs within one
    // program.
    _pemPath = (std::filesystem::temp_directory_path() /
                ("dozeline-test-ca-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".pem"))
                   .string();
    FILE* file = std::fopen(_pemPath.c_str(), "wb");
    Check(file != nullptr, "CA file");
    PEM_write_X509(file, _ca->Certificate);
    std::fclose(file);
}

TestCa::~TestCa() {
    // The error_code form does not throw, so a file that is already gone cannot end the program
    // from a destructor.
    std::error_code ignored;
    std::filesystem::remove(_pemPath, ignored);
}

std::shared_ptr<KeyAndCertificate> TestCa::Issue(const std::string& altNames, int notBeforeDays,
                                                 int notAfterDays) const {
    return MakeCertificate("Dozeline test server", _ca.get(), altNames, notBeforeDays, notAfterDays);
}

// Ignores case and returns the first match. An absent header and an empty one both give an empty
// string.
std::string ReceivedRequest::Header(const std::string& name) const {
    const std::string wanted = Lower(name);
    for (const auto& [key, value] : Headers) {
        if (Lower(key) == wanted) {
            return value;
        }
    }
    return {};
}

HttpsTestServer::HttpsTestServer(std::shared_ptr<KeyAndCertificate> identity) : _identity(std::move(identity)) {
    std::signal(SIGPIPE, SIG_IGN);  // a client that hangs up must not end the test program
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    Check(context != nullptr, "server context");
    Check(SSL_CTX_use_certificate(context, _identity->Certificate) == 1, "server certificate");
    Check(SSL_CTX_use_PrivateKey(context, _identity->Key) == 1, "server key");
    _context = context;
    _listenFd = ListenOnLoopback(16, _port);
    // Started last, because the thread uses the context and the listening socket. The port is
    // known by then too, so the base URL is right as soon as the constructor returns.
    _thread = std::thread([this] { Serve(); });
}

HttpsTestServer::~HttpsTestServer() {
    // The flag goes up before the wake-up, so the thread finds it set and leaves its loop. The
    // socket is closed only after the join, or accept() could run on a descriptor number already
    // reused.
    _stopping = true;
    shutdown(_listenFd, SHUT_RDWR);  // wakes the accept()
    _thread.join();
    close(_listenFd);
    SSL_CTX_free(static_cast<SSL_CTX*>(_context));
}

std::string HttpsTestServer::BaseUrl() const {
    return "https://127.0.0.1:" + std::to_string(_port);
}

// Has no effect on the answers while a responder is set, since that one is asked first.
void HttpsTestServer::SetResponse(int status, std::string body) {
    std::lock_guard lock(_mutex);
    _status = status;
    _body = std::move(body);
}

void HttpsTestServer::SetResponder(Responder responder) {
    std::lock_guard lock(_mutex);
    _responder = std::move(responder);
}

std::vector<ReceivedRequest> HttpsTestServer::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

void HttpsTestServer::Serve() {
    while (!_stopping) {
        const int fd = accept(_listenFd, nullptr, nullptr);
        if (fd < 0) {
            continue;  // shut down, or an interrupted accept
        }
        timeval timeout{5, 0};  // a stuck client cannot hold the server thread for longer
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        HandleConnection(fd);
        close(fd);
    }
}

void HttpsTestServer::HandleConnection(int fd) {
    SSL* ssl = SSL_new(static_cast<SSL_CTX*>(_context));
    SSL_set_fd(ssl, fd);
    if (SSL_accept(ssl) != 1) {
        ++_failedHandshakes;
        SSL_free(ssl);
        // The error queue belongs to the thread, not to the connection; left full, it would mix
        // into the next client's errors.
        ERR_clear_error();
        return;
    }
    ++_handshakes;

    std::string data;
    char buffer[4096];
    std::size_t headerEnd = std::string::npos;
    std::size_t contentLength = 0;
    // Reads until the headers and the whole body are in. With the blank line found at 100 and a
    // length of 20, that takes 100 + 4 + 20 = 124 bytes. Without a Content-Length the body counts
    // as empty.
    while (true) {
        if (headerEnd == std::string::npos) {
            headerEnd = data.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                const std::string lower = Lower(data.substr(0, headerEnd));
                if (auto at = lower.find("\r\ncontent-length:"); at != std::string::npos) {
                    // 17 is the length of the searched text, line break included. stoul skips the
                    // space before the number and stops at the line's end.
                    contentLength = std::stoul(lower.substr(at + 17));
                }
            }
        }
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength) {
            break;
        }
        const int got = SSL_read(ssl, buffer, sizeof buffer);
        // The client closed, failed or sent nothing until the timeout: the unfinished request is
        // dropped and not recorded.
        if (got <= 0) {
            SSL_free(ssl);
            ERR_clear_error();
            return;
        }
        data.append(buffer, static_cast<std::size_t>(got));
    }

    ReceivedRequest request;
    std::size_t lineStart = 0;
    bool first = true;
    while (lineStart < headerEnd) {
        std::size_t lineEnd = data.find("\r\n", lineStart);
        if (lineEnd == std::string::npos || lineEnd > headerEnd) {
            lineEnd = headerEnd;
        }
        const std::string line = data.substr(lineStart, lineEnd - lineStart);
        if (first) {
            // For "GET /a HTTP/1.1" the spaces are at 3 and 6, which gives the method "GET" and
            // the path "/a".
            const auto space1 = line.find(' ');
            const auto space2 = line.find(' ', space1 + 1);
            request.Method = line.substr(0, space1);
            request.Path = line.substr(space1 + 1, space2 - space1 - 1);
            first = false;
        } else if (auto colon = line.find(':'); colon != std::string::npos) {
            request.Headers.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1)));
        }
        lineStart = lineEnd + 2;
    }
    request.Body = data.substr(headerEnd + 4, contentLength);

    int status = 0;
    std::string body;
    {
        // The responder runs with the lock held, so it must not call this server's setters or
        // Requests(). The request is recorded before the answer goes out, so a client that has its
        // answer will find its request in the list.
        std::lock_guard lock(_mutex);
        if (_responder) {
            std::tie(status, body) = _responder(request);
        } else {
            status = _status;
            body = _body;
        }
        _requests.push_back(std::move(request));
    }
    const std::string answer = "HTTP/1.1 " + std::to_string(status) + " Test\r\nContent-Length: " +
                               std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    SSL_write(ssl, answer.data(), static_cast<int>(answer.size()));
    SSL_shutdown(ssl);
    SSL_free(ssl);
    ERR_clear_error();
}

// Listens but never accepts: the system completes the TCP connection from the backlog, then the
// client waits for a TLS reply that does not come.
SilentServer::SilentServer() {
    _fd = ListenOnLoopback(16, _port);
}

SilentServer::~SilentServer() {
    close(_fd);
}

std::string SilentServer::BaseUrl() const {
    return "https://127.0.0.1:" + std::to_string(_port);
}

// Opening and closing a listener yields a port that was just free, so connecting to it is refused
// unless another program takes it meanwhile.
int ClosedPort() {
    int port = 0;
    const int fd = ListenOnLoopback(1, port);
    close(fd);
    return port;
}

}  // namespace TestHttps
