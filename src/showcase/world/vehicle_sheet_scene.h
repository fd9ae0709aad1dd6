// "VehicleSheet": twenty locomotives and wagons side by side on one picture, each alone on a piece of
// track under its own camera (a cell of a five by four grid), in the light of noon. For looking the
// models over: `dozeline --screenshot sheet.png --scene VehicleSheet`.
#pragma once

#include <string_view>
#include <vector>

namespace Game::Showcase {

class VehicleSheetScene {
public:
    VehicleSheetScene() = delete;
    static constexpr std::string_view kName = "VehicleSheet";
    static constexpr int kColumns = 4;
    static constexpr int kRows = 5;

    struct Entry {
        std::string_view assetName;
        bool locomotive;
    };
    // In reading order: steam, diesel and electric locomotives, then a wagon of every kind.
    static const std::vector<Entry>& Entries();
    // Once per runtime; a second call does nothing.
    static void Register();
};

}  // namespace Game::Showcase
