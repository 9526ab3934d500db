/*
 * Builds the launch, menu and skin shop scenes from plain objects, with positions given in pixels
 * of a 1280 x 720 screen. Small helpers make labels, boxes and buttons, and the builders combine
 * them into panels while collecting pointers to the parts that a controller needs. That controller
 * is added once its parts exist, or is given them straight after. Click handlers therefore look
 * the controller up when they run, which lets them be made before it and makes them do nothing
 * once it is gone.
 */
#include "arena/coilrun/scenes/MenuScenes.hpp"

#include <array>
#include <cmath>
#include <string>
#include <tuple>

#include <fmt/format.h>

#include "arena/coilrun/audio/MusicPlayer.hpp"
#include "arena/coilrun/fx/Fx.hpp"
#include "arena/coilrun/menu/Menu.hpp"
#include "arena/coilrun/profile/ArenaPrefs.hpp"
#include "arena/coilrun/scenes/GameScene.hpp"
#include "arena/coilrun/shop/ShopScene.hpp"
#include "arena/coilrun/wheel/Wof.hpp"

namespace coilrun
{
namespace
{

using engine::GameObject;
using engine::SceneManager;

GameObject& Make(SceneManager& scenes, const std::string& name, GameObject* parent)
{
    return scenes.CreateGameObject(name, parent);
}

// A place of the 1280 x 720 screen.
struct Place
{
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

ui::Text* MakeText(SceneManager& scenes, const std::string& name, GameObject* parent, std::string text = {},
                   Place place = {})
{
    auto* label = Make(scenes, name, parent).AddComponent<ui::Text>();
    label->text = std::move(text);
    label->SetRect(place.x, place.y, place.width, place.height);
    // A label on a button leaves the touch to the button.
    label->element()->SetTouchable(false);
    return label;
}

// A box of colour behind a panel's parts, taking no touches.
void MakeBackdrop(SceneManager& scenes, const std::string& name, GameObject& panel, Place place, engine::Color color)
{
    auto* box = Make(scenes, name, &panel).AddComponent<ui::Image>();
    box->SetRect(place.x, place.y, place.width, place.height);
    box->color = color;
    box->element()->SetTouchable(false);
}

// A button at a place of the 1280 x 720 screen, calling `click`; its face is a grey box under it that takes no
// touches.
ui::Button* MakeButton(SceneManager& scenes, const std::string& name, GameObject* parent, float x, float y,
                       std::function<void()> click, float width = 160, float height = 60)
{
    GameObject& object = Make(scenes, name, parent);
    MakeBackdrop(scenes, name + "Face", object, {x, y, width, height}, engine::Color{0.25F, 0.25F, 0.3F, 1.0F});
    auto* button = object.AddComponent<ui::Button>();
    button->SetRect(x, y, width, height);
    // An empty click is allowed here: the audio and skin buttons pass nullptr and set onClick
    // later, because their handlers need a component that is added to the finished button.
    button->onClick = std::move(click);
    return button;
}

// The button's caption over its face, taking no touches.
ui::Button* Caption(SceneManager& scenes, ui::Button* button, std::string text)
{
    // The rectangle is read back from the button, so the button must have its place before it is
    // captioned. It is returned to let a caller wrap MakeButton and still use the result.
    const uikit::Rect place = button->place();
    MakeText(scenes, button->gameObject().name() + "Label", &button->gameObject(), std::move(text),
             {place.x, place.y, place.width, place.height});
    return button;
}

// A dark box over the whole screen or part of it, behind a panel's parts.
void PanelBackdrop(SceneManager& scenes, GameObject& panel, Place place)
{
    MakeBackdrop(scenes, panel.name() + "Backdrop", panel, place, engine::Color{0.08F, 0.09F, 0.16F, 0.96F});
}

// Turns a call on the menu into a click handler. The call is copied into the handler, which
// outlives the builder, so it has to capture by value.
template <class Call>
std::function<void()> OnMenu(Call call)
{
    return [call]
    {
        if (MenuManager* menu = MenuManager::instance.Get())
        {
            call(*menu);
        }
    };
}

void MakeSfx(SceneManager& scenes)
{
    // The output is set directly to the recorder that the arena's speaker also writes to, so
    // sounds from every scene end up in one place.
    Make(scenes, "SfxPlayer", nullptr).AddComponent<SfxPlayer>()->output = &GameScene::HeadlessSfx();
}

// The help panel (or the squad panel): slides, page number, next and previous, close control.
// The help panel (or the squad panel): slides side by side (each one text, `texts`), page number, next and
// previous, close control; its controls on the row at `y`.
SlidePanel* MakeSlides(SceneManager& scenes, GameObject& panel, const std::string& prefix, float y,
                       std::function<void()> close, const std::array<const char*, 4>& texts)
{
    SlideParts parts;
    GameObject& holder = Make(scenes, prefix + "Slides", &panel);
    // Names count from 1, while positions and texts count from 0: "Slide-3" stands at twice
    // SlideWidth and shows texts[2].
    for (int i = 1; i <= 4; ++i)
    {
        GameObject& slide = Make(scenes, prefix + "Slide-" + std::to_string(i), &holder);
        // The position is local to the holder, so moving the holder moves the whole strip of
        // slides.
        slide.transform().SetLocalPosition({static_cast<float>(i - 1) * SlidePanel::SlideWidth, 0, 0});
        // Placed relative to the control row: with y = 560 the text runs from 260 to 460 and the
        // page number below it from 480 to 520.
        MakeText(scenes, prefix + "SlideText-" + std::to_string(i), &slide, texts[static_cast<std::size_t>(i - 1)],
                 {140, y - 300, 1000, 200});
    }
    parts.masterSlideHolder = &holder;
    parts.pageNumberUI = MakeText(scenes, prefix + "PageNumber", &panel, "1/4", {560, y - 80, 160, 40});
    parts.closeButton =
        &Caption(scenes, MakeButton(scenes, prefix + "Close", &panel, 1060, y, std::move(close)), "CLOSE")
             ->gameObject();
    // Added once parts is filled in, since the component receives it in its constructor. The
    // buttons made after this line need the finished component.
    auto* slides = panel.AddComponent<SlidePanel>(parts);
    // The handlers hold this reference and test it, so a click that comes after the panel is gone
    // does nothing.
    engine::ObjectRef<SlidePanel> ref(slides);
    // Both tuples must have the same type to share one list, so the two slide methods need the
    // same signature. The buttons are 160 wide at 740, 900 and 1060, which makes BACK, NEXT and
    // CLOSE stand edge to edge.
    for (const auto& [name, x, caption, move] : {std::tuple{"Next", 900.0F, "NEXT", &SlidePanel::NextSlide},
                                                 std::tuple{"Previous", 740.0F, "BACK", &SlidePanel::PreviousSlide}})
    {
        // The method pointer is copied as step because the tuples last no longer than the loop,
        // and a structured binding cannot be captured by its plain name before C++20.
        Caption(scenes,
                MakeButton(scenes, prefix + name, &panel, x, y,
                           [ref, step = move]
                           {
                               if (SlidePanel* own = ref.Get())
                               {
                                   (own->*step)();
                               }
                           }),
                caption);
    }
    return slides;
}

// The hub of the wheel and the distance from it to the middle of each value. The lowest value box
// ends at 340 + 190 + 20 = 550, above the spin button at 600.
constexpr float WheelCentreX = 640;
constexpr float WheelCentreY = 340;
constexpr float WheelRadius = 190;

GameObject& MakeWheel(SceneManager& scenes, GameObject& canvas)
{
    GameObject& panel = Make(scenes, "WheelPanel", &canvas);
    WofParts parts;
    MakeBackdrop(scenes, "WheelBackdrop", panel, {0, 0, 1280, 720}, engine::Color{0.05F, 0.05F, 0.15F, 1.0F});
    // The wheel turns about its hub at the screen's centre; the indicator points down at its top slot.
    GameObject& body = Make(scenes, "WheelBody", &panel);
    // A rectangle of no size: it marks the point about which the wheel turns.
    body.AddComponent<ui::Graphic>()->SetRect(WheelCentreX, WheelCentreY, 0, 0);
    // Stepping by 7 reaches each slot exactly once as long as the number of slots is not a
    // multiple of 7. With the 16 slots that 22.5 degrees apiece make up, the order is 0, 7, 14, 5,
    // 12 and so on.
    for (int i = 0; i < WheelRules::totalWheelItems; ++i)
    {
        // Made out of order: the wheel sorts its slots by name.
        const int slot = (i * 7) % WheelRules::totalWheelItems;
        // Names are numbered from 1 and itemID from 0, so slot 0 is "WheelItem-1".
        GameObject& item = Make(scenes, "WheelItem-" + std::to_string(slot + 1), &body);
        item.SetTag("WheelItem");
        auto* controller = item.AddComponent<WofItemController>();
        // Indexed by slot and not by i, so that the type follows the place on the wheel and not
        // the order of creation.
        controller->itemType = WheelRules::SlotTypes()[static_cast<std::size_t>(slot)];
        controller->itemID = slot;
        controller->itemIconUI =
            Make(scenes, "WheelItemIcon-" + std::to_string(slot + 1), &item).AddComponent<ui::Image>();
        // Slot n sits n x 22.5 degrees counterclockwise from the top, its value turned with it (a spin's stop
        // angle, -n x 22.5, brings it under the indicator).
        const float degrees = 22.5F * static_cast<float>(slot);
        // Screen y grows downwards, so subtracting the cosine goes up and subtracting the sine
        // goes left. Slot 4 is at 90 degrees: its centre is (450, 340), and taking off half of the
        // 80 x 40 box puts its corner at (410, 320).
        const float radians = degrees * engine::Mathf::Deg2Rad;
        const Place place{WheelCentreX - WheelRadius * std::sin(radians) - 40,
                          WheelCentreY - WheelRadius * std::cos(radians) - 20, 80, 40};
        controller->itemValueUI = MakeText(scenes, "WheelItemValue-" + std::to_string(slot + 1), &item, {}, place);
        controller->itemValueUI->gameObject().transform().SetLocalEulerAngles({0, 0, degrees});
    }
    parts.wheelBody = &body;
    GameObject& indicator = Make(scenes, "WheelIndicator", &panel);
    auto* pointer = indicator.AddComponent<ui::Image>();
    // Centred on the hub's x and 36 high, from 86 to 122, which leaves 8 pixels above the top
    // slot's box at 130.
    pointer->SetRect(WheelCentreX - 8, WheelCentreY - WheelRadius - 64, 16, 36);
    pointer->color = engine::Color{0.95F, 0.3F, 0.25F, 1.0F};
    pointer->element()->SetTouchable(false);
    parts.wheelIndicator = &indicator;
    ui::Button* spin = MakeButton(scenes, "SpinButton", &panel, 560, 600,
                                  []
                                  {
                                      if (WofController* wheel = WofController::instance.Get())
                                      {
                                          wheel->SpinTheWheel();
                                      }
                                  });
    parts.spinButtonUI = spin;
    // The ready label and the countdown are separate objects under the button, so each can be
    // shown or hidden without the other.
    parts.spinButtonReadyLabel =
        &MakeText(scenes, "SpinReady", &spin->gameObject(), "SPIN", {580, 610, 120, 40})->gameObject();
    ui::Text* countdown = MakeText(scenes, "SpinCountdown", &spin->gameObject(), {}, {480, 665, 320, 40});
    parts.spinButtonNotreadyLabel = &countdown->gameObject();
    parts.countdownUI = countdown;
    // The result has a panel of its own inside the wheel panel, so it can be closed while the
    // wheel stays open.
    GameObject& result = Make(scenes, "WheelResultPanel", &panel);
    parts.ResultPanel = &result;
    MakeBackdrop(scenes, "WheelResultBackdrop", result, {440, 340, 400, 240}, engine::Color{0.3F, 0.2F, 0.05F, 1.0F});
    parts.resultIconUI = Make(scenes, "WheelResultIcon", &result).AddComponent<ui::Image>();
    parts.resultValueUI = MakeText(scenes, "WheelResultValue", &result, {}, {540, 380, 200, 50});
    parts.resultDescriptionUI = MakeText(scenes, "WheelResultDescription", &result, {}, {490, 440, 300, 40});
    Caption(scenes,
            MakeButton(scenes, "WheelResultClose", &result, 560, 500,
                       []
                       {
                           if (WofController* wheel = WofController::instance.Get())
                           {
                               wheel->CloseWheelResultPanel();
                           }
                       }),
            "OK");
    // Added after every field of parts has been set, because the controller gets them in its
    // constructor. The spin and result buttons above find it through its instance.
    panel.AddComponent<WofController>(parts);
    Caption(scenes,
            MakeButton(scenes, "WheelClose", &panel, 1100, 40,
                       OnMenu([](MenuManager& m) { m.CloseWheelOfFortunePanel(); })),
            "CLOSE");
    return panel;
}

} // namespace

// Clears what static members carry from one scene to the next. Once the menu's instance is reset,
// handlers made by OnMenu do nothing until a new MenuManager takes its place.
void MenuScenes::ResetProcessState()
{
    WofController::ResetProcessState();
    Shop::ResetProcessState();
    MenuManager::instance.Reset();
}

void MenuScenes::Register(SceneManager& scenes)
{
    // Each builder keeps a reference to the scene manager, which must outlive these registrations.
    scenes.RegisterSceneBuilder("Init", [&scenes](engine::Scene&) { BuildInit(scenes); });
    scenes.RegisterSceneBuilder("Menu", [&scenes](engine::Scene&) { BuildMenu(scenes); });
    scenes.RegisterSceneBuilder("Skins", [&scenes](engine::Scene&) { BuildSkins(scenes); });
}

void MenuScenes::MakeSurvivors(SceneManager& scenes)
{
    GameObject& music = Make(scenes, "MusicPlayer", nullptr);
    music.SetTag("MusicPlayer");
    // The audio source goes on first, so it is already there when MusicPlayer is added.
    music.AddComponent<engine::AudioSource>();
    music.AddComponent<MusicPlayer>();
    GameObject& probe = Make(scenes, "PlatformDetector", nullptr);
    // A child of the probe, so the text stays with it or goes with it.
    ui::Text* debug = MakeText(scenes, "DebugText", &probe, {}, {340, 10, 740, 60});
    // The link is made only if adding the component gave one back.
    if (auto* detector = probe.AddComponent<PlatformDetector>())
    {
        detector->debugText = debug;
    }
    // Building the launch scene again is harmless to the levels: a second XpManager destroys its
    // own object while the first one lives.
    Make(scenes, "XpManager", nullptr).AddComponent<XpManager>();
}

void MenuScenes::BuildInit(SceneManager& scenes)
{
    Make(scenes, "InitManager", nullptr).AddComponent<InitManager>();
    MakeSurvivors(scenes);
}

void MenuScenes::BuildMenu(SceneManager& scenes)
{
    Make(scenes, "InitLoader", nullptr).AddComponent<InitLoader>();
    MakeSfx(scenes);
    GameObject& canvas = Make(scenes, "Canvas", nullptr);
    // Collects the pointers MenuManager works with. It is filled in panel by panel and handed over
    // at the end of this method, so a new field has to be set before then.
    MenuParts parts;
    GameObject& profile = Make(scenes, "Profile", &canvas);
    parts.playerNameUI = MakeText(scenes, "PlayerName", &profile, {}, {20, 80, 300, 40});
    parts.playerMoneyUI = MakeText(scenes, "PlayerCoins", &profile, {}, {20, 130, 300, 40});
    parts.playerBestScoreUI = MakeText(scenes, "PlayerBestScore", &profile, {}, {20, 180, 300, 40});
    parts.playerXPUI = MakeText(scenes, "PlayerXP", &profile, {}, {20, 230, 300, 40});
    parts.playerLevelUI = MakeText(scenes, "PlayerLevel", &profile, {}, {20, 280, 300, 40});
    parts.xpBarUI = Make(scenes, "XpBar", &profile).AddComponent<ui::Image>();
    parts.xpBarUI->SetRect(20, 330, 300, 16);
    parts.xpBarUI->color = engine::Color{0.2F, 0.8F, 0.3F, 1.0F};
    GameObject& nameObject = Make(scenes, "NameInput", &profile);
    auto* name = nameObject.AddComponent<InputField>();
    name->element()->SetPosition(20, 20);
    name->element()->SetSize(300, 50);
    // The limit comes from MenuManager, which receives the text, so the field and the menu cannot
    // disagree on it.
    name->SetMaxLength(MenuManager::NameMaxLength);
    // This handler and the next one look the menu up when they run, as MenuManager does not exist
    // yet at this point.
    name->onValueChanged = [](const std::string& value)
    {
        if (MenuManager* menu = MenuManager::instance.Get())
        {
            menu->OnEditUsernameUI(value);
        }
    };
    name->onEndEdit = [](const std::string& value)
    {
        if (MenuManager* menu = MenuManager::instance.Get())
        {
            menu->OnFinishedEditingUsernameUI(value);
        }
    };
    parts.playerNameInputfieldUI = name;

    // The main buttons, one row.
    using MenuCall = void (*)(MenuManager&);
    // Lambdas without captures convert to plain function pointers, which is what lets the table be
    // constexpr. A row that needed a captured value could not go in here.
    static constexpr std::tuple<const char*, const char*, MenuCall> Row[] = {
        {"PlayButton", "PLAY", [](MenuManager& m) { m.LoadGame(0); }},
        {"ModesButton", "MODES", [](MenuManager& m) { m.OpenModeSelectionPanel(); }},
        {"HelpButton", "HELP", [](MenuManager& m) { m.DisplayHelpPanel(); }},
        {"AudioButton", "AUDIO", [](MenuManager& m) { m.ClickOnAudioSettingButton(); }},
        {"SettingsButton", "SETTINGS", [](MenuManager& m) { m.DisplaySettingsPanel(); }},
        {"WheelButton", "WHEEL", [](MenuManager& m) { m.DisplayWheelOfFortunePanel(); }},
        {"ProfileButton", "PROFILE", [](MenuManager& m) { m.DisplayPlayerProfilePanel(); }}};
    // Buttons are 160 wide and 180 apart. The seventh starts at 1100 and ends at 1260, so an
    // eighth would not fit on the 1280 wide screen.
    for (std::size_t i = 0; i < std::size(Row); ++i)
    {
        const auto& [objectName, caption, call] = Row[i];
        Caption(scenes, MakeButton(scenes, objectName, &canvas, 20 + 180 * static_cast<float>(i), 640, OnMenu(call)),
                caption);
    }
    Caption(scenes,
            MakeButton(scenes, "SkinsButton", &canvas, 1100, 20, OnMenu([](MenuManager& m) { m.OpenSkinPanel(); }), 160,
                       50),
            "SKINS");

    GameObject& help = Make(scenes, "HelpPanel", &canvas);
    PanelBackdrop(scenes, help, {0, 0, 1280, 720});
    MakeText(scenes, "HelpTitle", &help, "HOW TO PLAY", {440, 60, 400, 50});
    // The control row at 560 puts the slide texts at 260, below the title, which ends at 110.
    MakeSlides(scenes, help, "Help", 560, OnMenu([](MenuManager& m) { m.HideHelpPanel(); }),
               {"Your snake follows the pointer. Eat the glowing food to grow longer.",
                "Hold Space or the mouse button to boost. Boosting costs a little length.",
                "A head that touches another snake's body is out. Cut others off to win.",
                "Boosters on the right: speed, magnet, shield and double food, three of each to start."});
    parts.helpPanel = &help;

    GameObject& audio = Make(scenes, "AudioButtons", &canvas);
    for (const bool sound : {true, false})
    {
        // No click yet: the handler below needs the state component, and that goes on the button
        // itself.
        ui::Button* button =
            MakeButton(scenes, sound ? "SoundButton" : "MusicButton", &audio, 560, sound ? 480 : 560, nullptr, 160, 60);
        // The state picture is a strip along the button's foot, under its caption.
        auto* image = button->gameObject().AddComponent<ui::Image>();
        // The button is 60 high, so its last 8 pixels start at 480 + 52 = 532 for sound and 560 +
        // 52 = 612 for music.
        image->SetRect(560, sound ? 532 : 612, 160, 8);
        image->element()->SetTouchable(false);
        Caption(scenes, button, sound ? "SOUND" : "MUSIC");
        auto* state = button->gameObject().AddComponent<ButtonStateController>();
        // The key under which this button's state is stored; it must differ between the two
        // buttons.
        state->prefsCode = sound ? "SoundState" : "MusicState";
        state->buttonImage = image;
        engine::ObjectRef<ButtonStateController> ref(state);
        button->onClick = [ref, sound]
        {
            if (ButtonStateController* own = ref.Get())
            {
                // The button's own state changes first and the sound or music call follows, so
                // keep the two in this order.
                own->ChangeButtonState();
                sound ? own->ChangeSoundState() : own->ChangeMusicState();
            }
        };
    }
    parts.audioButtons = &audio;

    GameObject& settings = Make(scenes, "SettingsPanel", &canvas);
    PanelBackdrop(scenes, settings, {60, 60, 1160, 600});
    static constexpr const char* TabNames[] = {"GAME", "SQUAD", "ABOUT"};
    for (int tab = 0; tab < 3; ++tab)
    {
        // The tab number is captured by value, since the loop variable is gone by the time of a
        // click. It is also the position of the tab in the two lists filled below.
        ui::Button* button =
            MakeButton(scenes, "SettingsTab-" + std::to_string(tab), &settings, 100 + 180 * static_cast<float>(tab),
                       100, OnMenu([tab](MenuManager& m) { m.SelectSettingsPanelByTabID(tab); }));
        // The tab's picture: a strip along its foot (the selected tab's is the bright one).
        auto* image = button->gameObject().AddComponent<ui::Image>();
        image->SetRect(100 + 180 * static_cast<float>(tab), 152, 160, 8);
        image->element()->SetTouchable(false);
        // This list and availableSubPanels grow by one entry in each pass, so entry n of both
        // belongs to tab n. Skipping one of them for a tab would shift the later tabs against each
        // other.
        parts.settingTabButtons.emplace_back(image);
        Caption(scenes, button, TabNames[tab]);
        GameObject& sub = Make(scenes, "SettingsSubPanel-" + std::to_string(tab), &settings);
        parts.availableSubPanels.emplace_back(&sub);
        if (tab == 0)
        {
            MakeText(scenes, "SettingsGameText", &sub,
                     "Sound and music switch from the AUDIO button. Space starts a game from the menu.",
                     {140, 240, 1000, 120});
        }
        else if (tab == 1)
        {
            MakeSlides(scenes, sub, "Squad", 560, nullptr,
                       {"Every computer snake plays for itself: there are no squads offline.",
                        "The longest snake wears the crown and leads the board.",
                        "A snake that is cut drops its length as food for everyone.",
                        "Eliminate them all in mode 4, the last snake standing wins."});
        }
        else
        {
            MakeText(scenes, "SettingsAboutText", &sub,
                     "Scores, coins, skins and levels are kept on this computer only.", {140, 240, 1000, 120});
        }
    }
    Caption(scenes,
            MakeButton(scenes, "SettingsClose", &settings, 1020, 100,
                       OnMenu([](MenuManager& m) { m.CloseSettingsPanel(); })),
            "CLOSE");
    parts.settingsPanel = &settings;

    // The wheel adds its own controller; the menu gets just the panel.
    parts.wheelPanel = &MakeWheel(scenes, canvas);

    GameObject& profilePanel = Make(scenes, "ProfilePanel", &canvas);
    PanelBackdrop(scenes, profilePanel, {240, 120, 800, 480});
    MakeText(scenes, "ProfileTitle", &profilePanel, "PROFILE", {440, 140, 400, 50});
    // One row a statistic: its name on the left, its value on the right.
    const auto row = [&](const std::string& objectName, const char* caption, int index)
    {
        // Rows start at 210, 266, 322, 378 and 434. The last ends at 474, which leaves room for
        // the close button at 510; a sixth row would run into it.
        const float y = 210 + 56 * static_cast<float>(index);
        MakeText(scenes, objectName + "Caption", &profilePanel, caption, {300, y, 380, 40});
        // The value label is returned for parts and starts out empty; the caption beside it is
        // fixed, so no pointer to it is kept.
        return MakeText(scenes, objectName, &profilePanel, {}, {700, y, 280, 40});
    };
    parts.ppGamesPlayedUI = row("ProfileGamesPlayed", "Games played", 0);
    parts.ppTotalPlayTimeUI = row("ProfileTotalPlayTime", "Time played", 1);
    parts.ppKillsUI = row("ProfileKills", "Snakes cut", 2);
    parts.ppBestScoreUI = row("ProfileBestScore", "Best score", 3);
    parts.ppCollectedFoodUI = row("ProfileCollectedFood", "Food collected", 4);
    Caption(scenes,
            MakeButton(scenes, "ProfileClose", &profilePanel, 560, 510,
                       OnMenu([](MenuManager& m) { m.ClosePlayerProfilePanel(); })),
            "CLOSE");
    parts.profilePanel = &profilePanel;

    GameObject& modes = Make(scenes, "ModeSelectionPanel", &canvas);
    PanelBackdrop(scenes, modes, {60, 180, 1160, 320});
    MakeText(scenes, "ModesTitle", &modes, "CHOOSE A MODE", {440, 200, 400, 50});
    static constexpr const char* ModeNames[] = {"CLASSIC", "ENDLESS", "GIANTS", "HUNGRY", "LAST ONE"};
    // The position in ModeNames is the number given to LoadGame, so reordering the names changes
    // which mode a button starts. Mode 0 makes the same call as PLAY. The buttons are 220 apart,
    // and the fifth ends at 1180, inside the backdrop's edge at 1220.
    for (int mode = 0; mode < 5; ++mode)
    {
        Caption(scenes,
                MakeButton(scenes, "Mode-" + std::to_string(mode), &modes, 100 + 220 * static_cast<float>(mode), 290,
                           OnMenu([mode](MenuManager& m) { m.LoadGame(mode); }), 200, 80),
                ModeNames[mode]);
    }
    Caption(
        scenes,
        MakeButton(scenes, "ModesClose", &modes, 560, 410, OnMenu([](MenuManager& m) { m.CloseModeSelectionPanel(); })),
        "CLOSE");
    parts.modeSelectionPanel = &modes;

    // Comes last because the constructor takes over the finished parts; parts must not be used
    // after the move.
    Make(scenes, "MenuManager", nullptr).AddComponent<MenuManager>(std::move(parts));
}

void MenuScenes::BuildSkins(SceneManager& scenes)
{
    Make(scenes, "InitLoader", nullptr).AddComponent<InitLoader>();
    MakeSfx(scenes);
    Make(scenes, "SkinManager", nullptr).AddComponent<SkinManager>();
    GameObject& canvas = Make(scenes, "Canvas", nullptr);
    MakeText(scenes, "ShopTitle", &canvas, "SKINS", {20, 20, 200, 50});
    // The shop's counterpart of OnMenu: it copies the call and looks up ShopController at each
    // click, as the controller is added at the end of this method.
    const auto onShop = [](auto call)
    {
        return [call]
        {
            if (ShopController* shop = ShopController::instance.Get())
            {
                call(*shop);
            }
        };
    };
    for (int id = 0; id < ArenaPrefs::SkinCount; ++id)
    {
        const std::string suffix = std::to_string(id);
        GameObject& entryObject = Make(scenes, "ShopItem-" + suffix, &canvas);
        auto* item = entryObject.AddComponent<ShopItemController>();
        // Skin 0 costs nothing and the others 500. The last field carries the skin's number, as in
        // "SkinItem-7", so each skin has its own.
        item->entry = Shop::Entry{Shop::ItemTypes::Skin, id, id == 0 ? 0 : 500, "SkinItem-" + suffix};
        // Five entries a row: the name over the button, the price under it.
        const float x = 40 + 240 * static_cast<float>(id % 5);
        const float y = 80 + 112 * static_cast<float>(id / 5);
        item->itemNameUI = MakeText(scenes, "ShopItemName-" + suffix, &entryObject, {}, {x, y, 180, 26});
        item->itemPriceUI = MakeText(scenes, "ShopItemPrice-" + suffix, &entryObject, {}, {x, y + 80, 180, 26});
        // The entry is read through this reference when the button is clicked, so the purchase
        // uses what the item holds at that time.
        engine::ObjectRef<ShopItemController> ref(item);
        ui::Button* button = MakeButton(scenes, "ShopItemButton-" + suffix, &entryObject, x, y + 28,
                                        onShop(
                                            [ref](ShopController& shop)
                                            {
                                                if (ShopItemController* own = ref.Get())
                                                {
                                                    shop.PurchaseItem(own->entry);
                                                }
                                            }),
                                        180, 50);
        // The skin's colour as a strip along the button's foot.
        auto* swatch = button->gameObject().AddComponent<ui::Image>();
        // The button covers y + 28 to y + 78. The strip takes y + 70 to y + 76, just under the
        // caption, which ends at y + 70.
        swatch->SetRect(x, y + 70, 180, 6);
        swatch->color = GameScene::SkinColor(id);
        swatch->element()->SetTouchable(false);
        item->itemButtonUI = button;
        // Made with MakeText and not Caption because the item needs the label itself, and Caption
        // returns the button. Like the name and the price, it is left empty here.
        item->itemButtonTextUI =
            MakeText(scenes, "ShopItemCaption-" + suffix, &button->gameObject(), {}, {x, y + 28, 180, 42});
        item->buyBlockCoinIcon = &Make(scenes, "ShopItemCoinIcon-" + suffix, &entryObject);
    }
    for (const auto type : {Shop::SkinTypes::Food, Shop::SkinTypes::Pit})
    {
        // Three food skins and four floor skins; ids start at 0 within each kind.
        const int count = type == Shop::SkinTypes::Food ? 3 : 4;
        for (int id = 0; id < count; ++id)
        {
            const std::string name =
                std::string(type == Shop::SkinTypes::Food ? "FoodSkin-" : "FloorSkin-") + std::to_string(id);
            // Both kinds share one row of places 124 apart. Food takes places 0 to 2 (x = 40, 164,
            // 288) and floors 4 to 7 (x = 536 to 908), so place 3 stays empty as a gap between
            // them.
            const float x = 40 + 124 * static_cast<float>(id + (type == Shop::SkinTypes::Pit ? 4 : 0));
            ui::Button* button = MakeButton(scenes, name, &canvas, x, 540, nullptr, 112, 50);
            // The caption counts from 1, so "FOOD 1" is the button with id 0.
            Caption(scenes, button, fmt::format("{} {}", type == Shop::SkinTypes::Food ? "FOOD" : "FLOOR", id + 1));
            auto* choice = button->gameObject().AddComponent<SkinButtonController>();
            choice->skinType = type;
            choice->skinButtonID = id;
            // The chosen one is underlined.
            GameObject& frame = Make(scenes, name + "-Frame", &button->gameObject());
            // The button ends at 590 and the line lies 4 pixels below it. It hangs on the frame
            // object, so switching the frame on or off shows or hides it.
            MakeBackdrop(scenes, name + "-FrameLine", frame, {x, 594, 112, 6}, engine::Color{1.0F, 0.85F, 0.2F, 1.0F});
            frame.SetActive(false);
            choice->buttonSelectFrame = &frame;
            engine::ObjectRef<SkinButtonController> ref(choice);
            // Set after the component is added, because the handler refers to it; MakeButton was
            // given no click above.
            button->onClick = [ref]
            {
                if (SkinButtonController* own = ref.Get())
                {
                    own->SelectButton();
                }
            };
        }
    }
    Caption(scenes,
            MakeButton(scenes, "BackButton", &canvas, 20, 640, onShop([](ShopController& shop) { shop.LoadMenu(); })),
            "BACK");
    // The coins shown over the coin-gift control, as the shop's coin counter.
    MakeButton(scenes, "CoinGift", &canvas, 1060, 20, onShop([](ShopController& shop) { shop.CheatClick(); }), 200, 50);
    // Lies exactly over the gift button but is a child of the canvas. MakeText makes it
    // untouchable, so a touch here still reaches the button.
    ui::Text* coins = MakeText(scenes, "ShopCoins", &canvas, {}, {1060, 20, 200, 50});
    auto* shop = Make(scenes, "ShopController", nullptr).AddComponent<ShopController>();
    // The label must be linked before the update below, which puts the first amount on it.
    shop->playerCoinsUI = coins;
    shop->UpdatePlayerCoinsUI();
}

} // namespace coilrun
