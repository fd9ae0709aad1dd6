// The game's reports to its data collection service: one JSON document per event, uploaded with one
// HTTPS PUT to the endpoint's path "/dozd_prod." followed by the event name, with Basic authorization.
// Nothing is queued, stored or retried; a failed upload is logged and dropped. Purchases are also
// reported to the attribution kit.
//
// The credential is used for the Authorization header only: it is never logged, and neither is the
// endpoint. Without an endpoint (or without a user and password) nothing is sent, and one line at
// construction says so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/http_client.h"
#include "engine/platform/device/device_facts.h"
#include "services/analytics/analytics_events.h"
#include "services/analytics/analytics_settings.h"

namespace Engine {
class IClock;
}

namespace Kits {
class IAttributionKit;
}

namespace Analytics {

// What the capabilities report reads of the screen.
struct ScreenFacts {
    float Dpi = 0.0f;
    int Width = 0;
    int Height = 0;
};

class AnalyticsManager {
public:
    static constexpr std::string_view kPathPrefix = "/dozd_prod.";
    // A collection service that hangs keeps at most this many uploads waiting; later events are dropped
    // with a log line rather than piling up.
    static constexpr std::size_t kMaxUploadsInFlight = 8;
    static constexpr double kUploadTimeoutSeconds = 30.0;

    // None of the references is owned; all must outlive the manager. Uploads still in flight when the
    // manager goes are cancelled.
    AnalyticsManager(Engine::HttpClient& http, const Engine::IClock& clock, Engine::DeviceFacts device,
                     AnalyticsSettings settings, Kits::IAttributionKit& attribution);
    ~AnalyticsManager();
    AnalyticsManager(const AnalyticsManager&) = delete;
    AnalyticsManager& operator=(const AnalyticsManager&) = delete;

    void Log_Registation();
    void Log_Login();
    void Log_Capabilities(const ScreenFacts& screen);
    // price: the store's local price; currency: its ISO code. Then the attribution event "af_purchase".
    void Log_Payment(std::string_view item_id, double price, std::string_view currency);

    template <typename T>
    void Send(std::string_view eventName, const T& eventData) {
        SendDocument(eventName, eventData.ToJson());
    }

    // Unix seconds now, whole.
    double GetTimestamp() const;
    // The send time as "yyyy-MM-ddTHH:mm:ss+hh:mm": the device's local time and its offset from UTC.
    std::string FormatTimestamp() const;
    // The envelope of one event as the upload's compact JSON text.
    std::string BuildDocument(std::string_view eventName, const Json& eventData) const;

    // The fixed euro prices of the gem packs; 0 for any other product.
    static float EuroPrice(std::string_view productId);
    // "1.99", "0": the invariant, shortest form.
    static std::string EuroPriceText(std::string_view productId);

    bool UploadsEnabled() const { return _enabled; }
    std::size_t UploadsInFlight() const { return _inFlight.size(); }

private:
    void SendDocument(std::string_view eventName, const Json& eventData);
    // The text with every form of the credential blanked out, for log lines built from server answers.
    std::string Redacted(std::string text) const;

    Engine::HttpClient& _http;
    const Engine::IClock& _clock;
    Engine::DeviceFacts _device;
    Kits::IAttributionKit& _attribution;
    std::string _endpoint;       // without a trailing slash
    std::string _authorization;  // "Basic ..."; never logged
    std::vector<std::string> _secrets;
    bool _enabled = false;
    std::vector<Engine::HttpClient::RequestId> _inFlight;
};

}  // namespace Analytics
