// Game popups on the real presentation context, as the game scene sets them up: the interface canvas
// with the filtered input module and the input manager's behaviour, a button of the display below,
// the popup parent, the sound manager's component on the game's mixer, and a backend that notes the
// clips it is asked to play.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/flow/input_manager_behaviour.h"
#include "app/flow/sound_manager_behaviour.h"
#include "app/presentation/game_popup_behaviour.h"
#include "app/presentation/presentation_context.h"
#include "engine/anim/animator.h"
#include "engine/anim/standard_ui_animations.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/i_audio_backend.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/context_behavior.h"
#include "input/doze_standalone_input_module.h"
#include "input/input_manager.h"
#include "services/sound/sound_manager.h"
#include "support/captured_log.h"
#include "ui/popups/popup_manager.h"
#include "ui/popups/popup_parent_behaviour.h"

namespace {

using Lines = std::vector<std::string>;
using Game::Presentation::PresentationContext;
using GamePopup = Game::Behaviour::UI::GamePopupBehaviour<PresentationContext>;

// Silent, but notes every clip it is told to play.
class RecordingBackend final : public Engine::IAudioBackend {
public:
    // Keeps a reference to the caller's list, which must outlive the backend.
    explicit RecordingBackend(Lines& played) : _played(played) {}
    std::string_view Name() const override { return "recording"; }
    double PlayedSeconds() const override { return 0.0; }
    // Voices are numbered 0, 1, 2 and so on; a number is not used again, since DestroyVoice gives
    // nothing back.
    int CreateVoice() override { return _voices++; }
    void DestroyVoice(int) override {}
    void Apply(int, const Engine::AudioVoiceSettings&) override {}
    void Play(int, const std::shared_ptr<const Engine::AudioClip>& clip) override { _played.push_back(clip->Name()); }
    // Noted in the same list as Play, so the tests do not depend on which of the two ways a clip
    // is played.
    void PlayOneShot(int, const std::shared_ptr<const Engine::AudioClip>& clip, float) override {
        _played.push_back(clip->Name());
    }
    void StopMain(int) override {}
    void Stop(int) override {}
    void SetListener(const Engine::AudioListenerPose&) override {}
    void EndFrame() override {}

private:
    Lines& _played;
    int _voices = 0;
};

// A type of its own makes this popup a kind that Open and Close can name.
class ShopPopup : public GamePopup {};

// The constructor builds the whole scene; a test then drives it with Frame, Seconds, Tap and
// PressEscape and reads the outcome from the played and clicks lists.
class GamePopupTest : public ::testing::Test {
protected:
    using Slot = Corvane::Common::ContextBehavior<PresentationContext>;

    GamePopupTest() {
        Engine::Screen::Set(1080, 1920, 96.0f);
        Engine::Input::Reset();
        driver.SetFixedStep(0.05);
        mixer = std::make_shared<Engine::AudioMixer>("GameMixer");
        Engine::AudioMixerGroup* sounds = mixer->AddGroup("Sounds");
        mixer->ExposeVolume("SoundVolume", *sounds);
        for (const char* name : {"UI_open", "UI_close"}) {
            std::vector<int16_t> silence(500, 0);
            // The resource path has the "AudioClips/" prefix but the clip's own name does not, so
            // the backend notes plain "UI_open" and "UI_close".
            Engine::Resources::Register(std::string("AudioClips/") + name,
                                        Engine::AudioClip::FromPcm16(name, std::move(silence), 1000));
        }
        context = std::make_unique<PresentationContext>();
        // Both context slots are filled before any component is made, so a component that looks
        // for the context while starting up can find it.
        Slot::Inject(context.get());
        GamePopup::Inject(*context);

        Engine::GameObject* canvasObject = Engine::GameObject::Create("Canvas");
        canvasObject->SetLayer(Engine::GameObject::kUiLayer);
        canvasObject->AddComponent<Engine::UI::Canvas>();
        Engine::Transform* canvas = canvasObject->GetTransform();
        Engine::GameObject* input = Engine::GameObject::Create("Input");
        input->AddComponent<KR7Application::Presentation::DozeStandaloneInputModule>();
        input->AddComponent<Game::Behaviour::InputManagerBehaviour>();
        auto* soundObject = Engine::GameObject::Create("SoundManager");
        soundObject->AddComponent<Game::Behaviour::SoundManagerBehaviour>()->MixerGroup = sounds;

        // The display below the popups: one button over the whole screen.
        AddButton(canvas, "display", {0, 0}, {1080, 1920});
        // Created after the display button under the same canvas, so it is the later sibling and
        // lies above that button.
        Engine::GameObject* parentObject = Engine::GameObject::Create("Popups", canvas);
        Stretch(parentObject);
        parentObject->SetActive(false);  // the parent collects its popups when it is created
        Engine::GameObject* popupObject = Engine::GameObject::Create("Shop", parentObject->GetTransform());
        Stretch(popupObject);
        popupObject->AddComponent<Engine::UI::Image>();  // its backdrop
        popupObject->AddComponent<Engine::Animator>()->SetController(
            Engine::StandardUiAnimations::PopupController());
        shop = popupObject->AddComponent<ShopPopup>();
        AddButton(popupObject->GetTransform(), "buy", {400, 800}, {280, 120});
        // The popup starts hidden, as a closed popup is, so the first Open is what activates it.
        popupObject->SetActive(false);
        parentObject->AddComponent<Corvane::PopupController::PopupParentBehaviour>();
        parentObject->SetActive(true);

        Frame();  // the sound component registers on its first frame
        context->SoundManager().SetEnabled(true);
        // Each test starts from an empty list, whatever the set-up may have played.
        played.clear();
    }
    // The slot, the input and the screen are static state that would otherwise leak into the next
    // test. This body runs before the members are destroyed, so the slot is emptied while the
    // context still exists.
    ~GamePopupTest() override {
        Slot::Inject(nullptr);
        Engine::Input::Reset();
        Engine::Screen::Reset();
    }

    static void Stretch(Engine::GameObject* object) {
        auto* rect = object->AddComponent<Engine::UI::RectTransform>();
        // Anchors on the parent's opposite corners with no size delta make the object exactly as
        // large as its parent.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
    }
    void AddButton(Engine::Transform* parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
        Engine::GameObject* object = Engine::GameObject::Create(name, parent);
        auto* rect = object->AddComponent<Engine::UI::RectTransform>();
        // With anchors and pivot at the bottom left, the position is the button's lower-left
        // corner. The buy button at {400, 800} with size {280, 120} thus covers x 400 to 680 and y
        // 800 to 920.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition(at);
        rect->SetSizeDelta(size);
        object->AddComponent<Engine::UI::Image>();
        // The name is captured by copy, because the parameter is gone by the time a click arrives.
        object->AddComponent<Engine::UI::Button>()->OnClick().AddListener(
            [this, name] { clicks.push_back(name); });
    }

    // One full frame: input opens first, then the scene runs, then the audio system updates. Tap
    // and PressEscape run their own frames and leave the audio update out.
    void Frame() {
        Engine::Input::BeginFrame();
        driver.RunFrame();
        audio.Update();
    }
    void Seconds(double seconds) {
        // Adding a half before the cast rounds to the nearest count, so 1.0 gives 20 frames even
        // if the division lands slightly below 20.
        for (int i = 0; i < static_cast<int>(seconds / 0.05 + 0.5); ++i) {
            Frame();
        }
    }
    // A tap takes two frames, with the finger going down in the first and up in the second, so
    // that each phase is seen by a frame of its own.
    void Tap(glm::vec2 at) {
        Engine::Input::BeginFrame();
        Engine::Input::InjectTouch(1, at, Engine::TouchPhase::Began);
        driver.RunFrame();
        Engine::Input::BeginFrame();
        Engine::Input::InjectTouch(1, at, Engine::TouchPhase::Ended);
        driver.RunFrame();
    }
    void PressEscape() {
        Engine::Input::BeginFrame();
        Engine::Input::InjectKeyDown(Engine::KeyCode::Escape);
        driver.RunFrame();
        // Released only after the frame has run, so the press is seen during it and the key is up
        // again before a second PressEscape.
        Engine::Input::InjectKeyUp(Engine::KeyCode::Escape);
    }
    Corvane::PopupController::PopupManager& Popups() { return context->PopupManager(); }

    CapturedLog log;
    // Declared before the audio system, whose backend writes into this list, so the list is built
    // earlier and destroyed later.
    Lines played;
    Lines clicks;
    std::shared_ptr<Engine::AudioMixer> mixer;
    Engine::Runtime runtime;
    Engine::FrameDriver driver{runtime};
    Engine::AudioSystem audio{std::make_unique<RecordingBackend>(played)};
    // Declared after the runtime and the audio system, so it is destroyed while both still exist.
    std::unique_ptr<PresentationContext> context;
    ShopPopup* shop = nullptr;
};

TEST_F(GamePopupTest, OpeningAndClosingPlayTheGamesPopupSounds) {
    Popups().Open<ShopPopup>();
    // No frame runs between Open and this check, so the sound has to start within the call itself.
    EXPECT_EQ(played, Lines{"UI_open"});
    Seconds(1.0);
    Popups().Close<ShopPopup>();
    EXPECT_EQ(played, (Lines{"UI_open", "UI_close"}));
    // No frame runs after the first Close either, so this one meets a popup that is still
    // animating out.
    Popups().Close<ShopPopup>();  // already closing: no second sound
    EXPECT_EQ(played.size(), 2u);
}

TEST_F(GamePopupTest, AClosingPopupCoversWhatIsBelowAndTakesNoTapUntilItHides) {
    const glm::vec2 onBuy{500, 850};
    // Inside the popup's full-screen image but outside its button, so the display would get this
    // tap if the popup let it through.
    const glm::vec2 onBackdrop{100, 100};
    Popups().Open<ShopPopup>();
    Seconds(1.0);
    Tap(onBuy);
    EXPECT_EQ(clicks, Lines{"buy"});

    clicks.clear();
    Popups().Close<ShopPopup>();
    // One frame puts the popup inside its close animation. The two taps below add four frames, so
    // they end 0.25 s after the close began.
    Frame();
    ASSERT_TRUE(shop->IsVisible()) << "the close animation still plays";
    Tap(onBuy);
    Tap(onBackdrop);
    EXPECT_EQ(clicks, Lines{}) << "neither the popup's button nor the display below";

    Seconds(1.0);
    ASSERT_FALSE(shop->IsVisible());
    // The same point now reaches the display, which shows that the closing popup was what held the
    // earlier tap back.
    Tap(onBackdrop);
    EXPECT_EQ(clicks, Lines{"display"});
}

TEST_F(GamePopupTest, EscapeClosesNothingWhileAnInteractionFilterIsActive) {
    Popups().Open<ShopPopup>();
    Seconds(1.0);
    // The filter names the shop itself, the very popup Escape would close, so being named by the
    // filter does not exempt it.
    context->InputManager().FilterInteraction(shop->GetGameObject(), nullptr);
    ASSERT_TRUE(context->InputManager().IsInteractionFilterActive());
    PressEscape();
    EXPECT_FALSE(shop->IsClosing());

    // Two nulls end the filter. The same key press then closes the popup, so nothing else was
    // holding it open.
    context->InputManager().FilterInteraction(nullptr, nullptr);
    PressEscape();
    EXPECT_TRUE(shop->IsClosing());
}

TEST_F(GamePopupTest, ThePopupsContextSlotEmptiesWithItsContext) {
    ASSERT_EQ(GamePopup::Context(), context.get());
    // Only the shared slot is cleared by hand, and before the context is freed. Nothing here
    // touches the popups' own slot, so its null below comes from the end of the context.
    Slot::Inject(nullptr);
    context.reset();
    ASSERT_EQ(GamePopup::Context(), nullptr);
    EXPECT_EQ(GamePopup::PresentationContext(), nullptr);
}

}  // namespace
