// The developer component on the running game: a read-out of the model refreshed every frame it is
// enabled, the sheet download into the definitions folder, and the cheat actions. Nothing calls its
// actions in the game; the developer panel's buttons and the debug console's commands do. It polls its
// own web requests, so it stays enabled while a download is in flight.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "framework/context_behavior.h"
#include "tools/sheets/sheet_downloader.h"

namespace Engine {
class HttpClient;
}

namespace Game::Model {
class IGameModelContext;
struct TrainData;
}  // namespace Game::Model

namespace Game::Presentation {
class PresentationContext;
}

namespace Game::Tools {

class DownloadGoogleSheet final : public Engine::Component,
                                  public Corvane::Common::ContextBehavior<Game::Presentation::PresentationContext> {
public:
    DownloadGoogleSheet();
    ~DownloadGoogleSheet() override;

    // The downloads' settings and the web requests' (trusted CA file); until then there is no downloader.
    void Configure(SheetDownloadSettings settings, const std::string& trustedCaFile);

    // The read-out, as of the last frame this component was enabled (before its first: zeros, no train).
    double Durability = 0.0;
    double Distance = 0.0;
    std::array<double, 6> CargoAmounts{};
    const Model::TrainData* Train = nullptr;  // the train model's own data, read in place
    int Power = 0;
    int UpgradeSpeedValue = 0;
    int UpgradeDurabilityValue = 0;
    int UpgradeCargoBonusValue = 0;

    void DownloadSheets();
    void Reset();
    void AddRandomWagon();
    void GenerateRandomLocomotive();
    void AddMaterials();
    void LevelUp();
    void UpgradeSpeed();
    void UpgradeDurability();
    void UpgradeCargoBonus();
    void SerializeTrain();
    void GenerateAll();

    // Runs the action of that name (a cheat action or "DownloadSheets"); false for an unknown name or
    // when no game is running.
    bool Run(std::string_view name);

    // Null before Configure.
    const SheetDownloader* Downloader() const { return _downloader.get(); }
    bool Downloading() const { return _downloader != nullptr && _downloader->InFlight() > 0; }
    // The running game's model; null (after a warning) when there is none.
    Model::IGameModelContext* RunningGame() const;
    // Refreshes the read-out now.
    void Refresh();
    // While watched (a tool shows it) the read-out is refreshed every frame. Unwatched, the component
    // disables itself once no download is in flight, so a closed panel costs the game nothing.
    void SetWatched(bool watched);
    bool Watched() const { return _watched; }

protected:
    void Update() override;

private:
    template <typename Action>
    void OnGame(Action action);

    std::unique_ptr<Engine::HttpClient> _http;
    std::unique_ptr<SheetDownloader> _downloader;
    bool _watched = true;
};

}  // namespace Game::Tools
