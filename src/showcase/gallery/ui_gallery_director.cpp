/*
 * Plays a timed script of gallery actions in a loop and keeps the status texts in line with what
 * is shown. Update advances the clock and passes each step that is due to Run, which acts on the
 * popups, the list or the page strip. TakeOver stops the script, while the popup's status is still
 * refreshed every frame. The objects acted on are optional: a step whose target is not set does
 * nothing.
 */
#include "showcase/gallery/ui_gallery_director.h"

#include <fmt/format.h>

#include "engine/scene/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "showcase/gallery/gallery_list.h"
#include "showcase/gallery/gallery_popup.h"
#include "showcase/gallery/gallery_widgets.h"
#include "ui/helpers/floating_notification_text_provider.h"
#include "ui/popups/popup_manager.h"
#include "ui/scroll/snap_to_scroll.h"

namespace Game::UI::Gallery {

UiGalleryDirector::UiGalleryDirector() = default;
UiGalleryDirector::~UiGalleryDirector() = default;

// Only the first call while autoplay is on has an effect, so the notice does not repeat with each
// further call. The script's clock and position stay where they stopped.
void UiGalleryDirector::TakeOver() {
    if (_autoplay) {
        _autoplay = false;
        FloatingNotificationTextProvider::ShowText("Autoplay off: the keys are yours", 2.0f);
    }
}

void UiGalleryDirector::Run(Step step) {
    switch (step) {
        case Step::OpenPopup:
            if (Popups) {
                Popups->Open<GalleryPopup>();
            }
            break;
        case Step::ClosePopup:
            if (Popups) {
                Popups->Close<GalleryPopup>();
            }
            break;
        case Step::FilterRare:
        case Step::FilterCargo:
        case Step::FilterAll: {
            if (List == nullptr) {
                break;
            }
            // The three filter steps share this body and differ only in the filter chosen, so the
            // status line and the notification carry the same text, such as "Rare and up: 7 of 12
            // wagons".
            const GalleryList::Filter filter = step == Step::FilterRare    ? GalleryList::Filter::RareAndUp
                                               : step == Step::FilterCargo ? GalleryList::Filter::WoodAndCoal
                                                                           : GalleryList::Filter::All;
            const int shown = List->SetFilter(filter);
            const std::string text = fmt::format("{}: {} of {} wagons", GalleryList::FilterName(filter),
                                                 shown, List->TotalCount());
            if (ListStatus != nullptr) {
                ListStatus->SetText(text);
            }
            FloatingNotificationTextProvider::ShowText(text, 2.0f);
            break;
        }
        case Step::NextPage:
            if (Strip != nullptr) {
                const int count = Strip->UnitCount;
                // Wraps from the last page to the first: with 4 units, index 3 goes to (3 + 1) % 4
                // = 0. An empty strip takes index 0, which also avoids a remainder by zero.
                Strip->SetTargetIndex(count > 0 ? (Strip->TargetIndex() + 1) % count : 0);
                // The dots move with the request; the strip confirms when it comes to rest.
                OnPageChanged(Strip->TargetIndex());
            }
            break;
    }
}

// Takes a page counted from 0 and shows it counted from 1. A page outside PageNames gets an empty
// name, and one without a dot leaves all dots in the soft colour. The entries of PageDots must not
// be null.
void UiGalleryDirector::OnPageChanged(int page) {
    for (std::size_t i = 0; i < PageDots.size(); ++i) {
        PageDots[i]->SetColour(static_cast<int>(i) == page ? Palette::kAccent : Palette::kInkSoft);
    }
    if (StripStatus != nullptr) {
        const std::string name = page >= 0 && page < static_cast<int>(PageNames.size())
                                     ? PageNames[static_cast<std::size_t>(page)]
                                     : "";
        StripStatus->SetText(fmt::format("{}  ·  page {} of {}", name, page + 1, PageNames.size()));
    }
}

void UiGalleryDirector::Update() {
    if (_autoplay) {
        _time += Engine::Time::DeltaTime();
        // A loop, since one long frame can pass several steps; they then run in order. It stops at
        // the first step not yet due, so kScript has to be sorted by its at times.
        while (_next < kScript.size() && kScript[_next].at <= _time) {
            Run(kScript[_next].step);
            ++_next;
        }
        if (_time >= kLoopSeconds) {
            // Subtracting keeps the overshoot, so the loop does not drift: ending 0.02 s late
            // starts the next round at 0.02 s. The due steps are run before this, so those at the
            // end of the script are not lost.
            _time -= kLoopSeconds;
            _next = 0;
        }
    }
    // Outside the autoplay branch, so the text also follows a popup opened or closed by other
    // means.
    RefreshPopupStatus();
}

void UiGalleryDirector::RefreshPopupStatus() {
    if (PopupStatus == nullptr || !Popups || Popups->PopupParent() == nullptr) {
        return;
    }
    auto* popup = Popups->Get<GalleryPopup>();
    // The order of the tests decides the text: a missing or hidden popup is closed whatever else
    // it reports, and closing wins over an opening animation that is still playing. What is left
    // counts as open.
    const char* state = popup == nullptr || !popup->IsVisible() ? "closed"
                        : popup->IsClosing()                    ? "<color=#C0392B>closing</color>"
                        : popup->IsPlayingAnim(GalleryPopup::kStatePopupOpen)
                            ? "<color=#2E86C1>opening</color>"
                            : "<color=#1E8449>open</color>";
    // The state texts are literals: comparing their addresses is enough to see a change, and a steady
    // frame builds no string.
    if (state != _shownPopupState) {
        _shownPopupState = state;
        PopupStatus->SetText(fmt::format("The popup is {}.", state));
    }
}

}  // namespace Game::UI::Gallery
