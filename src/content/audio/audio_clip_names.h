// The names under which the synthesized clips are found: the popups', the train's and the music's.
#pragma once

#include <string_view>

namespace Content::ClipNames {

// Popup open and close, as the sound manager asks for them.
inline constexpr std::string_view kUiOpen = "UI_open";
inline constexpr std::string_view kUiClose = "UI_close";
// Short interface sounds: a button press, a tab switch, an option toggle, a refusal, a reward.
inline constexpr std::string_view kUiClick = "UI_click";
inline constexpr std::string_view kUiTab = "UI_tab";
inline constexpr std::string_view kUiToggle = "UI_toggle";
inline constexpr std::string_view kUiDenied = "UI_denied";
inline constexpr std::string_view kUiReward = "UI_reward";
// The rewards of an epic and of a legendary pull.
inline constexpr std::string_view kUiRewardEpic = "UI_reward_epic";
inline constexpr std::string_view kUiRewardLegendary = "UI_reward_legendary";

// The train: a horn and a looping ride sound per traction era.
inline constexpr std::string_view kHornSteam = "Train_Horn_Steam";
inline constexpr std::string_view kHornDiesel = "Train_Horn_Diesel";
inline constexpr std::string_view kHornElectric = "Train_Horn_Electric";
inline constexpr std::string_view kRideSteam = "Train_Ride_Steam";
inline constexpr std::string_view kRideDiesel = "Train_Ride_Diesel";
inline constexpr std::string_view kRideElectric = "Train_Ride_Electric";

}  // namespace Content::ClipNames
