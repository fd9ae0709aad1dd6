// The celebration around a newly won vehicle: a glow in its rarity's colour, rays that turn slowly
// behind it and sparkles that burst outwards once. The rarer the pull, the brighter the glow, the
// more sparkles and the stronger the rays: a common wagon gets a soft glow, a legendary locomotive
// the full show. With reduced motion the same picture stands still: the sparkles wait on their ring,
// the rays do not turn.
#pragma once

#include <vector>

#include "definitions/enums.h"
#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace Engine::UI {
class Image;
}

namespace Game::Presentation::UI::Elements {

class RewardFlourishBehaviour final : public Engine::Component {
public:
    // Each optional; the sparkles are made by the layout, hidden, and only moved here.
    Engine::UI::Image* Glow = nullptr;
    Engine::UI::Image* Rays = nullptr;
    std::vector<Engine::UI::Image*> Sparkles;
    float BurstSeconds = 0.9f;
    // How far the sparkles fly, in the flourish's own units.
    float BurstRadius = 300.0f;
    float RaysDegreesPerSecond = 18.0f;

    // Sparkles used for each rarity, common to legendary (never more than the layout made).
    static constexpr int kSparkles[5] = {0, 4, 8, 12, 18};

    void Play(Game::Model::RarityType rarity, Engine::Color colour, bool reducedMotion);

    int SparkleCount() const { return _sparkleCount; }
    bool ReducedMotion() const { return _still; }
    // Seconds since Play (does not advance with reduced motion).
    float Elapsed() const { return _elapsed; }

protected:
    void Update() override;

private:
    void Pose(float seconds);

    int _rarity = 0;
    int _sparkleCount = 0;
    bool _still = false;
    float _elapsed = 0.0f;
    Engine::Color _colour = Engine::Color::White();
};

}  // namespace Game::Presentation::UI::Elements
