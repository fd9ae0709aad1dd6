// The engine's web requests: HTTP GET and PUT on libcurl's multi interface. Nothing blocks: Send()
// starts a transfer and returns; Poll(), called once per frame on the main thread, moves every transfer
// on by what the sockets allow and calls the completion callbacks of those that finished, on that thread.
//
// Server certificates are accepted only when the standard validation passes: a trusted chain, the
// host name of the address, valid dates. There is no way to switch this off. The one setting is an
// extra CA file whose certificates are trusted in addition to the system's (a private collection
// server, or the tests' local server).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/web_request.h"

namespace Engine {

struct HttpClientSettings {
    // PEM file of extra trusted CA certificates; empty for the system's trust only. A file that cannot
    // be read or holds no certificate is logged once and ignored.
    std::string TrustedCaFile;
    // An answer longer than this ends the transfer with a DataProcessingError.
    std::size_t MaxResponseBytes = 32u * 1024u * 1024u;
};

class HttpClient {
public:
    using RequestId = std::uint64_t;
    using Completion = std::function<void(const WebResponse& response)>;

    explicit HttpClient(HttpClientSettings settings = {});
    // Transfers still in flight are dropped without calling their callbacks.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the request. The callback runs inside a later Poll(), exactly once, unless the request is
    // cancelled first. A request that cannot be sent (bad address, bad header, bad time-out) still
    // answers through the callback at the next Poll(), with a DataProcessingError.
    RequestId Send(WebRequest request, Completion onComplete);
    // Drops a transfer in flight; its callback is not called. False when the id is not in flight.
    bool Cancel(RequestId id);

    // Main thread, once per frame. Callbacks may Send or Cancel; a Poll inside a callback does nothing.
    void Poll();

    std::size_t InFlight() const;
    const HttpClientSettings& Settings() const { return _settings; }

private:
    struct Impl;
    HttpClientSettings _settings;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
