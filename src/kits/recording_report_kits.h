// Test doubles of the attribution and general analytics kits: they keep every call, and the
// attribution double can be told to fail, as a kit may.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "kits/i_analytics_kit.h"
#include "kits/i_attribution_kit.h"

namespace Kits {

struct RecordedKitEvent {
    std::string Name;
    KitEventValues Values;
    bool operator==(const RecordedKitEvent&) const = default;
};

class RecordingAttributionKit final : public IAttributionKit {
public:
    void TrackEvent(std::string_view eventName, const KitEventValues& values) override {
        Events.push_back({std::string(eventName), values});
        if (FailNext) {
            FailNext = false;
            throw std::runtime_error("attribution kit not initialised");
        }
    }
    std::vector<RecordedKitEvent> Events;
    bool FailNext = false;  // the next call is recorded, then throws
};

class RecordingAnalyticsKit final : public IAnalyticsKit {
public:
    void LogEvent(std::string_view eventName, const KitEventValues& parameters) override {
        Events.push_back({std::string(eventName), parameters});
    }
    std::vector<RecordedKitEvent> Events;
};

}  // namespace Kits
