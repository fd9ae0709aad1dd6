/*
 * A component that joins the developer tools to the running game and to the sheet downloader.
 * Configure builds the HTTP client and the downloader that works through it; until then a download
 * request only logs a warning. Actions look up the game model anew on each call, change it, then
 * have Refresh take its figures into the component's fields for display. Update drives the network
 * client and disables the component once nobody watches and no download runs.
 */
#include "tools/sheets/download_google_sheet.h"

#include <utility>

#include "app/presentation/presentation_context.h"
#include "engine/core/ascii_text.h"
#include "engine/net/http_client.h"
#include "framework/log.h"
#include "model/i_game_model_context.h"
#include "model/train_model.h"
#include "model/warehouse_model.h"
#include "tools/sheets/cheat_actions.h"

namespace Game::Tools {

DownloadGoogleSheet::DownloadGoogleSheet() = default;
// The downloader cancels its requests on the client first.
DownloadGoogleSheet::~DownloadGoogleSheet() {
    _downloader.reset();
    _http.reset();
}

void DownloadGoogleSheet::Configure(SheetDownloadSettings settings, const std::string& trustedCaFile) {
    // On a repeated call the old downloader must go before its client, which the assignment to
    // _http destroys.
    _downloader.reset();
    Engine::HttpClientSettings http;
    http.TrustedCaFile = trustedCaFile;
    _http = std::make_unique<Engine::HttpClient>(http);
    // Works on the client made just above, which therefore has to outlive it.
    _downloader = std::make_unique<SheetDownloader>(*_http, std::move(settings));
}

Model::IGameModelContext* DownloadGoogleSheet::RunningGame() const {
    Presentation::PresentationContext* presentation = Context();
    Model::IGameModelContext* game = presentation != nullptr ? presentation->GameModel() : nullptr;
    if (game == nullptr) {
        Corvane::Common::Log::Warning("No game is running: the action does nothing", "DownloadGoogleSheet");
    }
    return game;
}

void DownloadGoogleSheet::Refresh() {
    Presentation::PresentationContext* presentation = Context();
    Model::IGameModelContext* game = presentation != nullptr ? presentation->GameModel() : nullptr;
    // Returns silently, unlike RunningGame, because Update calls this repeatedly while watched and
    // a warning would flood the log. The fields keep their last values.
    if (game == nullptr) {
        return;
    }
    const Model::WarehouseModel& warehouse = game->WarehouseModel();
    const Model::TrainModel& train = game->TrainModel();
    Durability = warehouse.CurrentDurability();
    Distance = warehouse.CurrentDistance();
    CargoAmounts = warehouse.CargoAmounts();
    // An address, not a copy: it is valid only as long as the train model's data lives.
    Train = &train.TrainData();
    Power = train.Power();
    UpgradeSpeedValue = train.GetUpgradeValue(Model::StatType::Speed);
    UpgradeDurabilityValue = train.GetUpgradeValue(Model::StatType::Durability);
    UpgradeCargoBonusValue = train.GetUpgradeValue(Model::StatType::CargoBonus);
}

void DownloadGoogleSheet::SetWatched(bool watched) {
    _watched = watched;
    // Only switches the component on. Switching off is left to Update, so closing the tools does
    // not cut off a download.
    if (watched) {
        SetEnabled(true);
    }
}

void DownloadGoogleSheet::Update() {
    if (_http != nullptr) {
        // Comes before the check below, so a download that finishes in this poll can let the
        // component go idle in the same update.
        _http->Poll();
    }
    if (_watched) {
        Refresh();
    } else if (!Downloading()) {
        // If the panel closes in the middle of a download, _watched is false but Downloading()
        // holds, and the component stays enabled so that the client is still polled.
        SetEnabled(false);
    }
}

// Shared path of the action methods: without a game the action is skipped with a warning, and with
// one the read-out is refreshed right after the change.
template <typename Action>
void DownloadGoogleSheet::OnGame(Action action) {
    if (Model::IGameModelContext* game = RunningGame()) {
        action(*game);
        Refresh();
    }
}

void DownloadGoogleSheet::DownloadSheets() {
    if (_downloader == nullptr) {
        Corvane::Common::Log::Warning("The sheet download is not set up", "DownloadGoogleSheet");
        return;
    }
    _downloader->DownloadSheets();
}

void DownloadGoogleSheet::Reset() { OnGame(Cheats::Reset); }
void DownloadGoogleSheet::AddRandomWagon() { OnGame(Cheats::AddRandomWagon); }
void DownloadGoogleSheet::GenerateRandomLocomotive() { OnGame(Cheats::GenerateRandomLocomotive); }
void DownloadGoogleSheet::AddMaterials() { OnGame(Cheats::AddMaterials); }
void DownloadGoogleSheet::LevelUp() { OnGame(Cheats::LevelUp); }
void DownloadGoogleSheet::UpgradeSpeed() { OnGame(Cheats::UpgradeSpeed); }
void DownloadGoogleSheet::UpgradeDurability() { OnGame(Cheats::UpgradeDurability); }
void DownloadGoogleSheet::UpgradeCargoBonus() { OnGame(Cheats::UpgradeCargoBonus); }
void DownloadGoogleSheet::SerializeTrain() {
    OnGame([](Model::IGameModelContext& game) { Cheats::SerializeTrain(game); });
}
void DownloadGoogleSheet::GenerateAll() { OnGame(Cheats::GenerateAll); }

bool DownloadGoogleSheet::Run(std::string_view name) {
    // Checked before the table, which has no such entry, and without asking for a game. The result
    // is true even when the downloader is not set up, as the name was recognised.
    if (Engine::EqualsIgnoringAsciiCase(name, "DownloadSheets")) {
        DownloadSheets();
        return true;
    }
    const CheatAction* action = FindCheatAction(name);
    if (action == nullptr) {
        return false;
    }
    Model::IGameModelContext* game = RunningGame();
    // False thus means either an unknown name or no running game; only the second logs a warning.
    if (game == nullptr) {
        return false;
    }
    action->Run(*game);
    Refresh();
    return true;
}

}  // namespace Game::Tools
