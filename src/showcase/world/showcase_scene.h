// "Showcase": the world of the game with the train's locomotive replaced every two seconds, stepping
// through one steam, one diesel and one electric model after another, and a windmill turning beside
// the line. For presentations only: it changes the train of the game it runs in.
#pragma once

#include <string_view>
#include <vector>

namespace Game::Showcase {

class ShowcaseScene {
public:
    ShowcaseScene() = delete;
    static constexpr std::string_view kName = "Showcase";
    // The locomotive asset ids shown in turn.
    static const std::vector<int>& LocoIds();
    // Once per runtime; a second call does nothing.
    static void Register();
};

}  // namespace Game::Showcase
