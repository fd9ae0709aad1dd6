/*
 * Draws the developer window anew each frame from the state of the objects handed in and keeps
 * none of its own. The game read-out, cheats and downloads work on the sheet component, while the
 * tools section switches the overlay and the console. Without a sheet the first three sections
 * show only their headers, and without a console a note takes the place of its checkbox.
 */
#include "tools/dev/developer_panel.h"

#include <imgui.h>

#include <string>

#include "model/item.h"
#include "model/train_data.h"
#include "tools/dev/performance_overlay_window.h"
#include "tools/sheets/cheat_actions.h"
#include "tools/sheets/download_google_sheet.h"
#include "ui/helpers/debug_console_canvas.h"

namespace Game::Tools {
namespace {

// The order must follow CargoAmounts, as an amount is matched to its name by position alone.
constexpr const char* kMaterials[6] = {"wood", "coal", "steel", "oil", "goods", "gems"};

void DrawReadOut(const DownloadGoogleSheet& sheet) {
    // A null Train is what marks that no game is running; the lines below read through it.
    if (sheet.Train == nullptr) {
        ImGui::TextDisabled("No game is running");
        return;
    }
    ImGui::Text("level %d   power %d   wagons %d", sheet.Train->Level, sheet.Power,
                static_cast<int>(sheet.Train->Wagons.size()));
    ImGui::Text("durability %.1f   distance %.1f", sheet.Durability, sheet.Distance);
    ImGui::Text("upgrades: speed +%d  durability +%d  cargo +%d", sheet.UpgradeSpeedValue,
                sheet.UpgradeDurabilityValue, sheet.UpgradeCargoBonusValue);
    // TableNextColumn wraps after the sixth column, so the names fill the first row and the
    // amounts start the second. EndTable may be called only when BeginTable returned true.
    if (ImGui::BeginTable("##materials", 6, ImGuiTableFlags_SizingStretchSame)) {
        for (const char* material : kMaterials) {
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(material);
        }
        for (double amount : sheet.CargoAmounts) {
            ImGui::TableNextColumn();
            ImGui::Text("%.0f", amount);
        }
        ImGui::EndTable();
    }
}

void DrawDownload(DownloadGoogleSheet& sheet) {
    const SheetDownloader* downloader = sheet.Downloader();
    if (downloader == nullptr) {
        return;
    }
    if (!downloader->IsSetUp()) {
        ImGui::TextDisabled("Set sheet_service_url and sheet_document_id to download the tables");
    }
    // Greyed out while any download is under way, so the button cannot start a second round on top
    // of the first. EndDisabled must follow on every path.
    ImGui::BeginDisabled(!downloader->IsSetUp() || downloader->InFlight() > 0);
    if (ImGui::Button("DownloadSheets")) {
        sheet.DownloadSheets();
    }
    ImGui::EndDisabled();
    ImGui::SameLine();
    ImGui::Text("into %s", downloader->Settings().DefinitionsFolder.c_str());
    // With 4 saved, 1 failed and 2 in flight, done is 5 and total 7, so the bar stands at about 71
    // percent. The test for a total above zero avoids dividing by it before the first download.
    const int done = downloader->Saved() + downloader->Failed();
    const int total = done + static_cast<int>(downloader->InFlight());
    if (total > 0) {
        ImGui::ProgressBar(static_cast<float>(done) / static_cast<float>(total), ImVec2(-1.0f, 0.0f));
        ImGui::Text("%d saved, %d failed, %d under way", downloader->Saved(), downloader->Failed(),
                    static_cast<int>(downloader->InFlight()));
        const auto& outcomes = downloader->Outcomes();
        // The last seven: one round of downloads.
        for (std::size_t i = outcomes.size() > 7 ? outcomes.size() - 7 : 0; i < outcomes.size(); ++i) {
            // Printed through a format of its own, so a percent sign in an outcome is not read as
            // one.
            ImGui::BulletText("%s", outcomes[i].c_str());
        }
    }
}

}  // namespace

void DeveloperPanel::Draw(bool& open, DownloadGoogleSheet* sheet, PerformanceOverlayWindow& overlay,
                          DebugConsoleCanvas* console) {
    ImGui::SetNextWindowPos(ImVec2(16.0f, 16.0f), ImGuiCond_FirstUseEver);
    // A height of 0 lets ImGui fit the window to its contents.
    ImGui::SetNextWindowSize(ImVec2(420.0f, 0.0f), ImGuiCond_FirstUseEver);
    if (!ImGui::Begin("Developer (F1)", &open)) {
        ImGui::End();
        return;
    }
    // The header call comes first in the condition, so the header is drawn even when there is no
    // sheet; swapping the two would hide it.
    if (ImGui::CollapsingHeader("Game", ImGuiTreeNodeFlags_DefaultOpen) && sheet != nullptr) {
        DrawReadOut(*sheet);
    }
    if (ImGui::CollapsingHeader("Cheats", ImGuiTreeNodeFlags_DefaultOpen) && sheet != nullptr) {
        // Two buttons share a row with one gap: 408 pixels with a spacing of 8 make 200 each.
        const float width = (ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x) * 0.5f;
        int index = 0;
        for (const CheatAction& action : CheatActions()) {
            // Odd positions stay on the row of the button before them, which gives pairs.
            if (index++ % 2 != 0) {
                ImGui::SameLine();
            }
            // Passed as a C string, so the name must end in a NUL. It is also the button's ImGui
            // identity, so two actions must not share a name.
            if (ImGui::Button(action.Name.data(), ImVec2(width, 0.0f))) {
                sheet->Run(action.Name);
            }
            if (ImGui::IsItemHovered()) {
                ImGui::SetTooltip("%s", action.Help.data());
            }
        }
    }
    if (ImGui::CollapsingHeader("Definition sheets", ImGuiTreeNodeFlags_DefaultOpen) && sheet != nullptr) {
        DrawDownload(*sheet);
    }
    if (ImGui::CollapsingHeader("Tools", ImGuiTreeNodeFlags_DefaultOpen)) {
        // The overlay owns the state; the checkbox edits a copy, which is written back only on a
        // change.
        bool shown = overlay.IsShown();
        if (ImGui::Checkbox("Performance overlay", &shown)) {
            overlay.SetShown(shown);
        }
        ImGui::SameLine();
        int mode = overlay.DisplayMode();
        ImGui::SetNextItemWidth(110.0f);
        // The position in the list is the mode number: 0 compact, 1 full, 2 off. The last written
        // NUL and the literal's own form the double NUL that ends the list.
        if (ImGui::Combo("##mode", &mode, "compact\0full\0off\0")) {
            overlay.SetDisplayMode(mode);
        }
        if (console != nullptr) {
            // Read afresh each frame, so the box also follows a console opened or closed
            // elsewhere.
            bool showing = console->Showing();
            if (ImGui::Checkbox("Debug console", &showing)) {
                console->SetShowing(showing);
            }
        } else {
            ImGui::TextDisabled("No debug console in the loaded scenes");
        }
    }
    ImGui::End();
}

}  // namespace Game::Tools
