// The install-attribution kit as the game calls it: one named event with text values per call.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kits {

using KitEventValues = std::vector<std::pair<std::string, std::string>>;

class IAttributionKit {
public:
    virtual ~IAttributionKit() = default;
    virtual void TrackEvent(std::string_view eventName, const KitEventValues& values) = 0;
};

}  // namespace Kits
