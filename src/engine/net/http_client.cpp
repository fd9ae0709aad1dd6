/*
 * Runs web requests through one libcurl multi handle that is driven by hand from Poll(). Send()
 * checks a request and either hands a Transfer with its own easy handle to the multi handle or
 * puts a ready answer in Refused; in neither case does it call the callback itself. Poll() lets
 * libcurl work, turns finished transfers into responses, gathers them with the refused ones in
 * Finishing and then runs the callbacks. Cancel() takes a request out of either waiting list. This
 * state sits in Impl without a lock, so calls on one client must not overlap between threads.
 */
#include "engine/net/http_client.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/core/ascii_text.h"
#include "engine/core/logger.h"

namespace Engine {
namespace {

constexpr std::string_view kTag = "[HttpClient] ";

void EnsureCurlGlobalInit() {
    // libcurl's global set-up is not thread-safe; once per process, before the first handle.
    static std::once_flag once;
    // If the set-up throws, call_once does not count it as done, and the next client tries again.
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            throw std::runtime_error("libcurl could not be initialised");
        }
    });
}

bool HasLineBreakOrNul(std::string_view text) {
    // The length 3 is given because the set itself holds a NUL: built from the bare literal, the
    // view would end after "\r\n" and a NUL in the text would go unnoticed.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Why the request cannot be sent, or empty when it can.
std::string CheckRequest(const WebRequest& request) {
    if (!StartsWithIgnoringAsciiCase(request.Url, "https://") && !StartsWithIgnoringAsciiCase(request.Url, "http://")) {
        return "the address is not an http or https address";
    }
    if (HasLineBreakOrNul(request.Url) || request.Url.find(' ') != std::string::npos) {
        return "the address holds spaces or line breaks";
    }
    // The negated comparison also refuses NaN, since NaN > 0.0 is false. Infinity passes that half
    // and is stopped by isfinite.
    if (!(request.TimeoutSeconds > 0.0) || !std::isfinite(request.TimeoutSeconds)) {
        return "the time-out must be above 0 seconds";
    }
    // Send() joins these into "name: value" lines, so a colon in a name would shift where the
    // value begins and a line break would start another header.
    for (const auto& [name, value] : request.Headers) {
        if (name.empty() || name.find(':') != std::string::npos || name.find(' ') != std::string::npos ||
            HasLineBreakOrNul(name) || HasLineBreakOrNul(value)) {
            // The header itself is not named: it may be a credential.
            return "a header name or value is malformed";
        }
    }
    return {};
}

// The caller owns the returned certificates and must X509_free each of them, as ~Impl does.
// Reading stops at the end of the file or at the first block that does not parse, and keeps what
// came before.
std::vector<X509*> LoadCertificates(const std::string& path) {
    std::vector<X509*> certificates;
    if (path.empty()) {
        return certificates;
    }
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        Logger::Write(LogType::Error,
                      fmt::format("{}The trusted CA file {} cannot be opened; only the system's CAs are trusted",
                                  kTag, path));
        return certificates;
    }
    while (X509* certificate = PEM_read_X509(file, nullptr, nullptr, nullptr)) {
        certificates.push_back(certificate);
    }
    std::fclose(file);
    ERR_clear_error();  // the end of the file reads as an error
    if (certificates.empty()) {
        Logger::Write(LogType::Error,
                      fmt::format("{}The trusted CA file {} holds no PEM certificate; only the system's CAs are trusted",
                                  kTag, path));
    }
    return certificates;
}

}  // namespace

struct HttpClient::Impl {
    // One request in progress. libcurl holds raw pointers to this object, its error buffer, its
    // request body and its header list, so it must stay at one address until the easy handle is
    // gone. Keeping it behind a unique_ptr ensures that when the Transfers vector grows.
    struct Transfer {
        RequestId Id = 0;
        CURL* Easy = nullptr;
        curl_slist* Headers = nullptr;
        std::string RequestBody;
        std::string ResponseBody;
        std::size_t MaxResponseBytes = 0;
        bool TooLarge = false;
        Completion OnComplete;
        char ErrorText[CURL_ERROR_SIZE] = {};

        // The easy handle is cleaned up before the header list it refers to. It must already be
        // out of the multi handle by then. A null list is fine for curl_slist_free_all.
        ~Transfer() {
            if (Easy != nullptr) {
                curl_easy_cleanup(Easy);
            }
            curl_slist_free_all(Headers);
        }
    };

    // An answer waiting for its callback, no longer tied to a libcurl handle. The id lets Cancel()
    // find it while it is in Refused.
    struct Finished {
        RequestId Id = 0;
        WebResponse Response;
        Completion OnComplete;
    };

    CURLM* Multi = nullptr;
    std::vector<X509*> ExtraCas;
    std::vector<std::unique_ptr<Transfer>> Transfers;
    std::vector<Finished> Refused;   // answered at the next Poll
    std::vector<Finished> Finishing; // reused by Poll
    RequestId NextId = 1;
    // Set while Poll() runs, so that a nested call from a callback cannot change Finishing while
    // the outer call loops over it.
    bool Polling = false;
    bool ExtraCaUnsupportedLogged = false;

    // The order is libcurl's: take the easy handles out of the multi handle, clean them up, then
    // clean up the multi handle. Multi is null if the constructor threw before making it;
    // Transfers is empty in that case.
    ~Impl() {
        for (auto& transfer : Transfers) {
            curl_multi_remove_handle(Multi, transfer->Easy);
        }
        Transfers.clear();
        if (Multi != nullptr) {
            curl_multi_cleanup(Multi);
        }
        for (X509* certificate : ExtraCas) {
            X509_free(certificate);
        }
    }

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // The limit itself is still allowed: with a maximum of 10 bytes and 8 held, a piece of 2
        // is kept, while a piece of 3 would make 11 and is dropped whole.
        if (transfer->ResponseBody.size() + bytes > transfer->MaxResponseBytes) {
            transfer->TooLarge = true;
            return 0;  // ends the transfer with a write error
        }
        transfer->ResponseBody.append(data, bytes);
        return bytes;
    }

    // Adds the extra CAs to the trust store that libcurl has already filled with the system's CAs.
    static CURLcode AddExtraCas(CURL*, void* sslContext, void* user) {
        const auto* impl = static_cast<const Impl*>(user);
        X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
        // The store takes its own reference to each certificate, so Impl keeps its reference and
        // frees it in its destructor.
        for (X509* certificate : impl->ExtraCas) {
            X509_STORE_add_cert(store, certificate);  // a store shared between connections has it already
        }
        ERR_clear_error();
        return CURLE_OK;
    }

    // Moves the body out of the transfer, so call it once per transfer, and while the easy handle
    // still exists to give the status.
    static WebResponse ResponseOf(Transfer& transfer, CURLcode code) {
        WebResponse response;
        response.Body = std::move(transfer.ResponseBody);
        curl_easy_getinfo(transfer.Easy, CURLINFO_RESPONSE_CODE, &response.Status);
        // Tested before the code: the stop in Write() also comes back as a libcurl error and would
        // otherwise be reported as a connection failure.
        if (transfer.TooLarge) {
            response.Result = WebResult::DataProcessingError;
            response.Error = fmt::format("the answer is larger than {} bytes", transfer.MaxResponseBytes);
            response.Body.clear();
        } else if (code != CURLE_OK) {
            response.Result = WebResult::ConnectionError;
            // libcurl does not fill the buffer for every failure; the general text for the code
            // stands in when it is empty.
            response.Error = transfer.ErrorText[0] != '\0' ? std::string(transfer.ErrorText) : curl_easy_strerror(code);
        } else if (response.Status >= 400) {
            response.Result = WebResult::ProtocolError;
            response.Error = fmt::format("HTTP error {}", response.Status);
        } else {
            response.Result = WebResult::Success;
        }
        return response;
    }
};

HttpClient::HttpClient(HttpClientSettings settings) : _settings(std::move(settings)), _impl(std::make_unique<Impl>()) {
    EnsureCurlGlobalInit();
    _impl->Multi = curl_multi_init();
    if (_impl->Multi == nullptr) {
        throw std::runtime_error("libcurl could not make a multi handle");
    }
    _impl->ExtraCas = LoadCertificates(_settings.TrustedCaFile);
}

// Defaulted here, where Impl is a complete type; the unique_ptr could not delete it from the
// header.
HttpClient::~HttpClient() = default;

HttpClient::RequestId HttpClient::Send(WebRequest request, Completion onComplete) {
    const RequestId id = _impl->NextId++;
    // Queues a failed answer under the id already given out. It takes the callback from
    // onComplete, so that must still hold it when this runs.
    auto refuse = [&](std::string why) {
        WebResponse response;
        response.Result = WebResult::DataProcessingError;
        response.Error = std::move(why);
        _impl->Refused.push_back({id, std::move(response), std::move(onComplete)});
        return id;
    };
    if (std::string problem = CheckRequest(request); !problem.empty()) {
        return refuse("the request was not sent: " + problem);
    }

    auto transfer = std::make_unique<Impl::Transfer>();
    transfer->Id = id;
    transfer->OnComplete = std::move(onComplete);
    transfer->MaxResponseBytes = _settings.MaxResponseBytes;
    transfer->RequestBody = std::move(request.Body);
    transfer->Easy = curl_easy_init();
    if (transfer->Easy == nullptr) {
        // The callback was moved into the transfer above. Without moving it back, refuse() would
        // queue an empty one and the caller would get no answer.
        onComplete = std::move(transfer->OnComplete);
        return refuse("the request was not sent: libcurl could not make a handle");
    }

    CURL* easy = transfer->Easy;
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_easy_setopt(easy, CURLOPT_URL, request.Url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->ErrorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    // Rounded up because libcurl reads 0 as no time-out at all: 0.0004 seconds is 0.4 ms, which
    // truncation would make 0 and ceil makes 1.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(request.TimeoutSeconds * 1000.0)));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Dozeline");
    // The certificate rule: chain, host name and dates must all check out. Never relaxed.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!_impl->ExtraCas.empty()) {
        const CURLcode extra = curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &Impl::AddExtraCas);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, _impl.get());
        // The request still goes out when the hook is unsupported, trusting the system's CAs
        // alone; the flag keeps the log to one entry per client.
        if (extra != CURLE_OK && !_impl->ExtraCaUnsupportedLogged) {
            _impl->ExtraCaUnsupportedLogged = true;
            Logger::Write(LogType::Error, fmt::format("{}This libcurl cannot add trusted CAs ({}); only the system's "
                                                      "CAs are trusted",
                                                      kTag, curl_easy_strerror(extra)));
        }
    }
    if (request.FollowRedirects) {
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        // A sixth redirect makes libcurl fail the transfer, which ResponseOf() reports as a
        // ConnectionError.
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    }

    bool hasContentType = false;
    for (const auto& [name, value] : request.Headers) {
        hasContentType = hasContentType || StartsWithIgnoringAsciiCase(name, "content-type");
        // libcurl's own notation: "Name;" sends a header with an empty value, whereas "Name:" with
        // nothing after it would leave the header out. The second form is used on purpose for
        // Expect and Content-Type below.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        transfer->Headers = curl_slist_append(transfer->Headers, line.c_str());
    }
    if (request.Method == HttpMethod::Put) {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
        // libcurl does not copy these bytes, hence the body's place in the Transfer. The explicit
        // size lets it hold NULs or be empty, and the custom verb above replaces the POST that
        // this option implies.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->RequestBody.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->RequestBody.size()));
        // No form content type and no waiting for a "100 Continue" that some servers never send.
        transfer->Headers = curl_slist_append(transfer->Headers, "Expect:");
        if (!hasContentType) {
            transfer->Headers = curl_slist_append(transfer->Headers, "Content-Type:");
        }
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->Headers);

    if (curl_multi_add_handle(_impl->Multi, easy) != CURLM_OK) {
        onComplete = std::move(transfer->OnComplete);
        return refuse("the request was not sent: libcurl refused the transfer");
    }
    _impl->Transfers.push_back(std::move(transfer));
    return id;
}

bool HttpClient::Cancel(RequestId id) {
    auto& transfers = _impl->Transfers;
    if (auto it = std::find_if(transfers.begin(), transfers.end(), [&](const auto& t) { return t->Id == id; });
        it != transfers.end()) {
        // Out of the multi handle first, because erasing destroys the Transfer and with it the
        // easy handle.
        curl_multi_remove_handle(_impl->Multi, (*it)->Easy);
        transfers.erase(it);
        return true;
    }
    auto& refused = _impl->Refused;
    if (auto it = std::find_if(refused.begin(), refused.end(), [&](const auto& f) { return f.Id == id; });
        it != refused.end()) {
        refused.erase(it);
        return true;
    }
    // Also the result for a request that Poll() has already moved to Finishing; its callback still
    // runs.
    return false;
}

void HttpClient::Poll() {
    Impl& impl = *_impl;
    if (impl.Polling || (impl.Transfers.empty() && impl.Refused.empty())) {
        return;
    }
    impl.Polling = true;
    // Clears the flag on every way out of Poll(), including an exception, which would otherwise
    // leave later calls doing nothing.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{impl.Polling};

    if (!impl.Transfers.empty()) {
        int running = 0;
        curl_multi_perform(impl.Multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(impl.Multi, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            auto it = std::find_if(impl.Transfers.begin(), impl.Transfers.end(),
                                   [&](const auto& t) { return t->Easy == message->easy_handle; });
            if (it == impl.Transfers.end()) {
                continue;
            }
            Impl::Transfer& transfer = **it;
            // The result is read and the response built before the handle is removed, since
            // removal invalidates the message and the erase below destroys the transfer.
            impl.Finishing.push_back({transfer.Id, Impl::ResponseOf(transfer, message->data.result),
                                      std::move(transfer.OnComplete)});
            curl_multi_remove_handle(impl.Multi, transfer.Easy);
            impl.Transfers.erase(it);
        }
    }
    for (Impl::Finished& refused : impl.Refused) {
        impl.Finishing.push_back(std::move(refused));
    }
    // Emptied before the callbacks run, so a request refused inside a callback waits for the next
    // Poll() instead of being answered in this one.
    impl.Refused.clear();

    // Every transfer is off the books before the first callback, so callbacks may start or cancel others.
    for (Impl::Finished& finished : impl.Finishing) {
        if (!finished.OnComplete) {
            continue;
        }
        // Caught for each callback separately, so that one failure does not keep the remaining
        // requests from being answered.
        try {
            finished.OnComplete(finished.Response);
        } catch (const std::exception& failure) {
            Logger::Write(LogType::Exception,
                          fmt::format("{}A request's completion callback failed: {}", kTag, failure.what()));
        }
    }
    impl.Finishing.clear();
}

// Counts refused requests still waiting for their answer. Those whose callbacks are being run have
// already left both lists.
std::size_t HttpClient::InFlight() const {
    return _impl->Transfers.size() + _impl->Refused.size();
}

}  // namespace Engine
