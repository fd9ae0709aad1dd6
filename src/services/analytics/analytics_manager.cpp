/*
 * Turns game events into JSON documents and uploads each with a single PUT. The constructor
 * decides once whether uploads are possible. Each Log_ method fills an event record and calls
 * Send, which converts it to JSON for SendDocument; that adds the envelope through BuildDocument
 * and hands the request to the HTTP client. The answer arrives later in a callback that uses this
 * object: it frees the upload's place in _inFlight and logs the outcome with the credential
 * blanked out. Payments also go to the attribution kit, whether or not uploads are enabled.
 */
#include "services/analytics/analytics_manager.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "framework/log.h"
#include "kits/i_attribution_kit.h"
#include "services/analytics/constants.h"

namespace Analytics {
namespace {

constexpr std::string_view kTag = "AnalyticsManager";
constexpr std::string_view kCredentialMark = "[credential]";

// Every started group of 3 bytes becomes 4 characters, and EVP_EncodeBlock also writes a closing
// NUL, hence the extra byte. For 5 bytes the buffer is 4 * (7 / 3) + 1 = 9 characters; the call
// returns 8, and the resize drops the NUL.
std::string Base64(std::string_view text) {
    std::string encoded(4 * ((text.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                       reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    encoded.resize(static_cast<std::size_t>(length));
    return encoded;
}

// Why the endpoint cannot be used, or empty. The endpoint itself is not quoted in the answer.
std::string EndpointProblem(std::string_view endpoint) {
    // The comparison is case-sensitive and anchored at position 0. Passing it guarantees the 8
    // characters that substr(8) skips below.
    if (endpoint.rfind("https://", 0) != 0) {
        return "it must be an https:// address (the uploads carry a credential)";
    }
    const std::string_view rest = endpoint.substr(8);
    // Without a slash find gives npos, so the whole rest is the authority. Only this part is
    // searched for '@'; one in the path is accepted.
    const std::string_view authority = rest.substr(0, rest.find('/'));
    if (authority.empty()) {
        return "it names no host";
    }
    if (authority.find('@') != std::string_view::npos) {
        return "it holds a user name; the credential belongs in analytics_user and analytics_password";
    }
    if (endpoint.find_first_of(" \t\r\n?#") != std::string_view::npos) {
        return "it holds spaces, a query or a fragment";
    }
    return {};
}

}  // namespace

using Corvane::Common::Log;

// Each early return leaves _enabled false, so the object stays usable and SendDocument drops
// events quietly.
AnalyticsManager::AnalyticsManager(Engine::HttpClient& http, const Engine::IClock& clock, Engine::DeviceFacts device,
                                   AnalyticsSettings settings, Kits::IAttributionKit& attribution)
    : _http(http), _clock(clock), _device(std::move(device)), _attribution(attribution) {
    if (settings.Endpoint.empty()) {
        Log::Debug("No analytics endpoint is set (analytics_endpoint): analytics events are not uploaded", kTag);
        return;
    }
    if (const std::string problem = EndpointProblem(settings.Endpoint); !problem.empty()) {
        Log::Error(fmt::format("The analytics endpoint cannot be used: {}. Analytics events are not uploaded",
                               problem),
                   kTag);
        return;
    }
    if (settings.User.empty() || settings.Password.empty()) {
        Log::Error("The analytics endpoint is set without analytics_user and analytics_password: analytics events "
                   "are not uploaded",
                   kTag);
        return;
    }
    _endpoint = settings.Endpoint;
    // kPathPrefix brings its own leading slash, so a base path "/base//" is cut to "/base". The
    // host check above ensures that the loop stops at the host at the latest.
    while (!_endpoint.empty() && _endpoint.back() == '/') {
        _endpoint.pop_back();
    }
    const std::string credential = settings.User + ":" + settings.Password;
    _authorization = "Basic " + Base64(credential);
    // Redacted works through these in order, so the whole "user:password" must come before the
    // password alone. The other way round, the password would be replaced first, the pair would no
    // longer match and the user name would stay in the log.
    _secrets = {Base64(credential), credential, settings.Password};
    _enabled = true;
}

AnalyticsManager::~AnalyticsManager() {
    // The upload callbacks hold a plain pointer to this object, so none may be left waiting once
    // it is gone.
    for (const auto id : _inFlight) {
        _http.Cancel(id);
    }
}

void AnalyticsManager::Log_Registation() {
    AnalyticsEventRegistration registration;
    // With app version 2.0.1 this gives "1.3-2.0.1"; the login report sends the app version
    // without the prefix. Fields not set here go out with their defaults, such as "mobile" and
    // "google_play".
    registration.app_version_client = fmt::format("{}-{}", Constants::APP_VERSION, _device.AppVersion);
    registration.country = _device.Language;
    registration.language = _device.Language;
    registration.register_time = static_cast<std::int32_t>(GetTimestamp());
    registration.user_type = Constants::DEVELOPER_MODE ? "tester" : "user";
    Send(AnalyticsEventRegistration::GetEventName(), registration);
}

void AnalyticsManager::Log_Login() {
    AnalyticsEventLogin login;
    login.app_version_client = _device.AppVersion;
    Send(AnalyticsEventLogin::GetEventName(), login);
}

void AnalyticsManager::Log_Capabilities(const ScreenFacts& screen) {
    AnalyticsEventCapabilities capabilities;
    capabilities.device_model = _device.Model;
    // The cast cuts off the fraction: 326.7 is reported as 326.
    capabilities.dpi = static_cast<std::int32_t>(screen.Dpi);
    capabilities.graphics_memory_size = _device.GraphicsMemoryMegabytes;
    capabilities.language = _device.Language;
    capabilities.os = _device.Platform;
    capabilities.os_version = _device.OperatingSystem;
    capabilities.resolution_x = screen.Width;
    capabilities.resolution_y = screen.Height;
    capabilities.system_memory_size = _device.SystemMemoryMegabytes;
    Send(AnalyticsEventCapabilities::GetEventName(), capabilities);
}

// The euro amounts come from the fixed table by product id, while price and currency are the
// caller's. The upload is started first, so a throwing attribution kit cannot prevent it.
void AnalyticsManager::Log_Payment(std::string_view item_id, double price, std::string_view currency) {
    AnalyticsEventPayment payment;
    payment.eur_netto = EuroPrice(item_id);
    payment.eur_brutto = EuroPrice(item_id);
    payment.price = static_cast<float>(price);
    payment.currency = std::string(currency);
    payment.order_item_id = std::string(item_id);
    Send(AnalyticsEventPayment::GetEventName(), payment);

    try {
        _attribution.TrackEvent("af_purchase", {{"af_currency", "EUR"},
                                                {"af_revenue", EuroPriceText(item_id)},
                                                {"af_quantity", "1"},
                                                {"af_content_type", std::string(item_id)}});
    } catch (...) {
        // The attribution report is a courtesy; its failure must not reach the purchase.
    }
}

double AnalyticsManager::GetTimestamp() const {
    return static_cast<double>(_clock.UtcNow().ToUnixSeconds());
}

std::string AnalyticsManager::FormatTimestamp() const {
    const Engine::TimeSpan offset = _clock.LocalOffset();
    // The offset is added before the fields are read, so date and time are local ones and the
    // suffix tells how far they lie from UTC.
    const Engine::DateTime local =
        Engine::DateTime::FromUnixSeconds(static_cast<std::int64_t>(GetTimestamp())).Add(offset);
    const std::int64_t offsetMinutes = offset.Ticks() / Engine::TimeSpan::TicksPerMinute;
    // The sign is written separately so that the division and remainder work on a non-negative
    // number. An offset of -210 minutes gives '-', 210 / 60 = 3 and 210 % 60 = 30, so "-03:30";
    // zero gives "+00:00".
    const std::int64_t magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}{}{:02}:{:02}", local.Year(), local.Month(), local.Day(),
                       local.Hour(), local.Minute(), local.Second(), offsetMinutes < 0 ? '-' : '+', magnitude / 60,
                       magnitude % 60);
}

std::string AnalyticsManager::BuildDocument(std::string_view eventName, const Json& eventData) const {
    // The device's unique identifier serves as both device token and player id.
    const AnalyticsGameSessionData session{"", _device.UniqueIdentifier, _device.UniqueIdentifier, _device.AppVersion};
    const Json envelope{{"event_type", std::string(eventName)},
                        {"game_session", session.ToJson()},
                        {"event_data", eventData},
                        {"event_timestamp", FormatTimestamp()}};
    // A device text that is not valid UTF-8 is mended rather than failing the whole report.
    return envelope.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void AnalyticsManager::SendDocument(std::string_view eventName, const Json& eventData) {
    if (!_enabled) {
        return;
    }
    // Checked before the document is built, so a dropped event costs no serialising. With 8
    // uploads waiting the ninth is dropped; a place is freed when an answer arrives, whether
    // success or failure.
    if (_inFlight.size() >= kMaxUploadsInFlight) {
        Log::Warning(fmt::format("Analytics upload of {} dropped: {} uploads are still waiting for the server",
                                 eventName, _inFlight.size()),
                     kTag);
        return;
    }
    const std::string document = BuildDocument(eventName, eventData);
    Engine::WebRequest request;
    request.Method = Engine::HttpMethod::Put;
    // A base path "/base" and the event "login" give the path "/base/dozd_prod.login".
    request.Url = fmt::format("{}{}{}", _endpoint, kPathPrefix, eventName);
    request.Headers = {{"Authorization", _authorization}, {"Content-Type", "application/json"}};
    request.Body = document;
    request.TimeoutSeconds = kUploadTimeoutSeconds;

    // The id is known only once Send returns; the answer comes in a later Poll, so the slot is there by then.
    auto slot = std::make_shared<Engine::HttpClient::RequestId>(0);
    *slot = _http.Send(std::move(request), [this, slot, name = std::string(eventName)](
                                               const Engine::WebResponse& response) {
        // The place is freed before the outcome is looked at, so failed uploads do not use up the
        // limit.
        _inFlight.erase(std::remove(_inFlight.begin(), _inFlight.end(), *slot), _inFlight.end());
        if (!response.Succeeded()) {
            Engine::Logger::Write(Engine::LogType::Error,
                                  Redacted(fmt::format("Analytics upload of {} failed: {}", name, response.Error)));
        } else {
            Engine::Logger::Write(Engine::LogType::Log, Redacted(response.Body));
        }
    });
    _inFlight.push_back(*slot);
    Log::Debug(fmt::format("DEBUG - Analytics Send Data - {} - Data: {}", eventName, document));
}

std::string AnalyticsManager::Redacted(std::string text) const {
    for (const std::string& secret : _secrets) {
        if (secret.size() < 3) {
            continue;  // too short to tell from ordinary text
        }
        // The search resumes behind the inserted mark. Starting again at the same position would
        // never end for a secret such as "credential", which the mark itself contains.
        for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at + kCredentialMark.size())) {
            text.replace(at, secret.size(), kCredentialMark);
        }
    }
    return text;
}

// Ids must match exactly. They repeat PaymentManager::kProductIds, so a pack added there needs a
// price here or its payments are reported as 0 euros.
float AnalyticsManager::EuroPrice(std::string_view productId) {
    if (productId == "pack_1") {
        return 1.99f;
    }
    if (productId == "pack_2") {
        return 3.99f;
    }
    if (productId == "pack_3") {
        return 7.99f;
    }
    return 0.0f;
}

std::string AnalyticsManager::EuroPriceText(std::string_view productId) {
    // The value must stay a float here: the shortest text of 1.99f is "1.99", but widened to
    // double it would become 1.9900000095367432.
    return fmt::format("{}", EuroPrice(productId));
}

}  // namespace Analytics
