// One HTTP request and its outcome, as the game's services hand them to the HttpClient.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Engine {

enum class HttpMethod { Get, Put };

struct WebRequest {
    HttpMethod Method = HttpMethod::Get;
    std::string Url;  // http:// or https:// only
    // Sent as given, in this order. Names and values must not hold line breaks (the request is refused).
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;  // PUT only
    // The whole request, connection and TLS handshake included; above 0.
    double TimeoutSeconds = 30.0;
    // Redirects are followed (to https only, at most five) only when asked for: a request that carries
    // credentials must not be sent on to another address.
    bool FollowRedirects = false;
};

enum class WebResult {
    Success,             // the server answered with a status below 400
    ConnectionError,     // no answer: refused, unreachable, timed out, or a certificate that failed validation
    ProtocolError,       // the server answered with a status of 400 or above
    DataProcessingError  // the request was refused before sending, or the answer was too large to keep
};

struct WebResponse {
    WebResult Result = WebResult::ConnectionError;
    long Status = 0;    // the HTTP status, 0 without an answer
    std::string Error;  // empty on success; what went wrong otherwise
    std::string Body;   // the answer's bytes (also on a ProtocolError)

    bool Succeeded() const { return Result == WebResult::Success; }
};

const char* ToString(WebResult result);

}  // namespace Engine
