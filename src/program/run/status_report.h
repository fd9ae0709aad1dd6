// The one-line JSON status of the headless game: the train's level and progress, its durability, the
// stock and the crew boosts' time left.
#pragma once

#include <string>

namespace Game::Model {
class IGameModelContext;
}

namespace Game::Run {

class StatusReport {
public:
    StatusReport() = delete;

    // {"level":1,"distance":..,"next_level_distance":..,"durability":..,"max_durability":..,
    //  "stock":{"wood":..,"coal":..,"steel":..,"oil":..,"goods":..,"gems":..},
    //  "boosts":{"cargo_crew":..,"repair_crew":..,"navigator":..}}
    // Amounts are the model's own values, unrounded; boosts are the seconds left at the last simulated
    // instant (0 when not running). No line break.
    static std::string Format(const Game::Model::IGameModelContext& gameModel);
};

}  // namespace Game::Run
