#include "arena/coilrun/scenes/MenuScenes.hpp"

#include <string>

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
    button->onClick = std::move(click);
    return button;
}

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
    Make(scenes, "SfxPlayer", nullptr).AddComponent<SfxPlayer>()->output = &GameScene::HeadlessSfx();
}

// The help panel (or the squad panel): slides, page number, next and previous, close control.
SlidePanel* MakeSlides(SceneManager& scenes, GameObject& panel, const std::string& prefix, float y,
                       std::function<void()> close)
{
    SlideParts parts;
    GameObject& holder = Make(scenes, prefix + "Slides", &panel);
    for (int i = 1; i <= 4; ++i)
    {
        Make(scenes, prefix + "Slide-" + std::to_string(i), &holder)
            .transform()
            .SetLocalPosition({static_cast<float>(i - 1) * SlidePanel::SlideWidth, 0, 0});
    }
    parts.masterSlideHolder = &holder;
    parts.pageNumberUI = MakeText(scenes, prefix + "PageNumber", &panel, "1/4");
    parts.closeButton = &MakeButton(scenes, prefix + "Close", &panel, 1060, y, std::move(close))->gameObject();
    auto* slides = panel.AddComponent<SlidePanel>(parts);
    engine::ObjectRef<SlidePanel> ref(slides);
    MakeButton(scenes, prefix + "Next", &panel, 900, y,
               [ref]
               {
                   if (SlidePanel* own = ref.Get())
                   {
                       own->NextSlide();
                   }
               });
    MakeButton(scenes, prefix + "Previous", &panel, 740, y,
               [ref]
               {
                   if (SlidePanel* own = ref.Get())
                   {
                       own->PreviousSlide();
                   }
               });
    return slides;
}

GameObject& MakeWheel(SceneManager& scenes, GameObject& canvas)
{
    GameObject& panel = Make(scenes, "WheelPanel", &canvas);
    WofParts parts;
    MakeBackdrop(scenes, "WheelBackdrop", panel, {0, 0, 1280, 720}, engine::Color{0.05F, 0.05F, 0.15F, 1.0F});
    GameObject& body = Make(scenes, "WheelBody", &panel);
    for (int i = 0; i < WheelRules::totalWheelItems; ++i)
    {
        // Made out of order: the wheel sorts its slots by name.
        const int slot = (i * 7) % WheelRules::totalWheelItems;
        GameObject& item = Make(scenes, "WheelItem-" + std::to_string(slot + 1), &body);
        item.SetTag("WheelItem");
        auto* controller = item.AddComponent<WofItemController>();
        controller->itemType = WheelRules::SlotTypes()[static_cast<std::size_t>(slot)];
        controller->itemID = slot;
        controller->itemIconUI =
            Make(scenes, "WheelItemIcon-" + std::to_string(slot + 1), &item).AddComponent<ui::Image>();
        // The slots' values in two rows of eight.
        const Place place{160 + 120 * static_cast<float>(slot % 8), 180 + 60 * static_cast<float>(slot / 8), 80, 40};
        controller->itemValueUI = MakeText(scenes, "WheelItemValue-" + std::to_string(slot + 1), &item, {}, place);
    }
    parts.wheelBody = &body;
    parts.wheelIndicator = &Make(scenes, "WheelIndicator", &panel);
    ui::Button* spin = MakeButton(scenes, "SpinButton", &panel, 560, 600,
                                  []
                                  {
                                      if (WofController* wheel = WofController::instance.Get())
                                      {
                                          wheel->SpinTheWheel();
                                      }
                                  });
    parts.spinButtonUI = spin;
    parts.spinButtonReadyLabel =
        &MakeText(scenes, "SpinReady", &spin->gameObject(), "SPIN", {580, 610, 120, 40})->gameObject();
    ui::Text* countdown = MakeText(scenes, "SpinCountdown", &spin->gameObject(), {}, {480, 665, 320, 40});
    parts.spinButtonNotreadyLabel = &countdown->gameObject();
    parts.countdownUI = countdown;
    GameObject& result = Make(scenes, "WheelResultPanel", &panel);
    parts.ResultPanel = &result;
    MakeBackdrop(scenes, "WheelResultBackdrop", result, {440, 340, 400, 240}, engine::Color{0.3F, 0.2F, 0.05F, 1.0F});
    parts.resultIconUI = Make(scenes, "WheelResultIcon", &result).AddComponent<ui::Image>();
    parts.resultValueUI = MakeText(scenes, "WheelResultValue", &result, {}, {540, 380, 200, 50});
    parts.resultDescriptionUI = MakeText(scenes, "WheelResultDescription", &result, {}, {490, 440, 300, 40});
    MakeButton(scenes, "WheelResultClose", &result, 560, 500,
               []
               {
                   if (WofController* wheel = WofController::instance.Get())
                   {
                       wheel->CloseWheelResultPanel();
                   }
               });
    panel.AddComponent<WofController>(parts);
    MakeButton(scenes, "WheelClose", &panel, 1100, 40, OnMenu([](MenuManager& m) { m.CloseWheelOfFortunePanel(); }));
    return panel;
}

} // namespace

void MenuScenes::ResetProcessState()
{
    WofController::ResetProcessState();
    Shop::ResetProcessState();
    MenuManager::instance.Reset();
}

void MenuScenes::Register(SceneManager& scenes)
{
    scenes.RegisterSceneBuilder("Init", [&scenes](engine::Scene&) { BuildInit(scenes); });
    scenes.RegisterSceneBuilder("Menu", [&scenes](engine::Scene&) { BuildMenu(scenes); });
    scenes.RegisterSceneBuilder("Skins", [&scenes](engine::Scene&) { BuildSkins(scenes); });
}

void MenuScenes::MakeSurvivors(SceneManager& scenes)
{
    GameObject& music = Make(scenes, "MusicPlayer", nullptr);
    music.SetTag("MusicPlayer");
    music.AddComponent<engine::AudioSource>();
    music.AddComponent<MusicPlayer>();
    GameObject& probe = Make(scenes, "PlatformDetector", nullptr);
    ui::Text* debug = MakeText(scenes, "DebugText", &probe, {}, {340, 10, 740, 60});
    if (auto* detector = probe.AddComponent<PlatformDetector>())
    {
        detector->debugText = debug;
    }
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
    name->SetMaxLength(MenuManager::NameMaxLength);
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
    MakeButton(scenes, "PlayButton", &canvas, 20, 640, OnMenu([](MenuManager& m) { m.LoadGame(0); }));
    MakeButton(scenes, "ModesButton", &canvas, 200, 640, OnMenu([](MenuManager& m) { m.OpenModeSelectionPanel(); }));
    MakeButton(scenes, "HelpButton", &canvas, 380, 640, OnMenu([](MenuManager& m) { m.DisplayHelpPanel(); }));
    MakeButton(scenes, "AudioButton", &canvas, 560, 640, OnMenu([](MenuManager& m) { m.ClickOnAudioSettingButton(); }));
    MakeButton(scenes, "SettingsButton", &canvas, 740, 640, OnMenu([](MenuManager& m) { m.DisplaySettingsPanel(); }));
    MakeButton(scenes, "WheelButton", &canvas, 920, 640,
               OnMenu([](MenuManager& m) { m.DisplayWheelOfFortunePanel(); }));
    MakeButton(scenes, "ProfileButton", &canvas, 1100, 640,
               OnMenu([](MenuManager& m) { m.DisplayPlayerProfilePanel(); }));
    MakeButton(scenes, "SkinsButton", &canvas, 1100, 20, OnMenu([](MenuManager& m) { m.OpenSkinPanel(); }), 160, 50);

    GameObject& help = Make(scenes, "HelpPanel", &canvas);
    MakeSlides(scenes, help, "Help", 560, OnMenu([](MenuManager& m) { m.HideHelpPanel(); }));
    parts.helpPanel = &help;

    GameObject& audio = Make(scenes, "AudioButtons", &canvas);
    for (const bool sound : {true, false})
    {
        ui::Button* button =
            MakeButton(scenes, sound ? "SoundButton" : "MusicButton", &audio, 560, sound ? 480 : 560, nullptr, 160, 60);
        auto* image = button->gameObject().AddComponent<ui::Image>();
        auto* state = button->gameObject().AddComponent<ButtonStateController>();
        state->prefsCode = sound ? "SoundState" : "MusicState";
        state->buttonImage = image;
        engine::ObjectRef<ButtonStateController> ref(state);
        button->onClick = [ref, sound]
        {
            if (ButtonStateController* own = ref.Get())
            {
                own->ChangeButtonState();
                sound ? own->ChangeSoundState() : own->ChangeMusicState();
            }
        };
    }
    parts.audioButtons = &audio;

    GameObject& settings = Make(scenes, "SettingsPanel", &canvas);
    for (int tab = 0; tab < 3; ++tab)
    {
        ui::Button* button =
            MakeButton(scenes, "SettingsTab-" + std::to_string(tab), &settings, 100 + 180 * static_cast<float>(tab),
                       100, OnMenu([tab](MenuManager& m) { m.SelectSettingsPanelByTabID(tab); }));
        parts.settingTabButtons.emplace_back(button->gameObject().AddComponent<ui::Image>());
        GameObject& sub = Make(scenes, "SettingsSubPanel-" + std::to_string(tab), &settings);
        parts.availableSubPanels.emplace_back(&sub);
        if (tab == 1)
        {
            MakeSlides(scenes, sub, "Squad", 480, nullptr);
        }
    }
    MakeButton(scenes, "SettingsClose", &settings, 1100, 100, OnMenu([](MenuManager& m) { m.CloseSettingsPanel(); }));
    parts.settingsPanel = &settings;

    parts.wheelPanel = &MakeWheel(scenes, canvas);

    GameObject& profilePanel = Make(scenes, "ProfilePanel", &canvas);
    parts.ppGamesPlayedUI = MakeText(scenes, "ProfileGamesPlayed", &profilePanel);
    parts.ppTotalPlayTimeUI = MakeText(scenes, "ProfileTotalPlayTime", &profilePanel);
    parts.ppKillsUI = MakeText(scenes, "ProfileKills", &profilePanel);
    parts.ppBestScoreUI = MakeText(scenes, "ProfileBestScore", &profilePanel);
    parts.ppCollectedFoodUI = MakeText(scenes, "ProfileCollectedFood", &profilePanel);
    MakeButton(scenes, "ProfileClose", &profilePanel, 1100, 180,
               OnMenu([](MenuManager& m) { m.ClosePlayerProfilePanel(); }));
    parts.profilePanel = &profilePanel;

    GameObject& modes = Make(scenes, "ModeSelectionPanel", &canvas);
    for (int mode = 0; mode < 5; ++mode)
    {
        MakeButton(scenes, "Mode-" + std::to_string(mode), &modes, 100 + 200 * static_cast<float>(mode), 300,
                   OnMenu([mode](MenuManager& m) { m.LoadGame(mode); }));
    }
    MakeButton(scenes, "ModesClose", &modes, 1100, 260, OnMenu([](MenuManager& m) { m.CloseModeSelectionPanel(); }));
    parts.modeSelectionPanel = &modes;

    Make(scenes, "MenuManager", nullptr).AddComponent<MenuManager>(std::move(parts));
}

void MenuScenes::BuildSkins(SceneManager& scenes)
{
    Make(scenes, "InitLoader", nullptr).AddComponent<InitLoader>();
    MakeSfx(scenes);
    Make(scenes, "SkinManager", nullptr).AddComponent<SkinManager>();
    GameObject& canvas = Make(scenes, "Canvas", nullptr);
    ui::Text* coins = MakeText(scenes, "ShopCoins", &canvas);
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
        item->entry = Shop::Entry{Shop::ItemTypes::Skin, id, id == 0 ? 0 : 500, "SkinItem-" + suffix};
        item->itemNameUI = MakeText(scenes, "ShopItemName-" + suffix, &entryObject);
        item->itemPriceUI = MakeText(scenes, "ShopItemPrice-" + suffix, &entryObject);
        const float x = 40 + 240 * static_cast<float>(id % 5);
        const float y = 100 + 110 * static_cast<float>(id / 5);
        engine::ObjectRef<ShopItemController> ref(item);
        ui::Button* button = MakeButton(scenes, "ShopItemButton-" + suffix, &entryObject, x, y,
                                        onShop(
                                            [ref](ShopController& shop)
                                            {
                                                if (ShopItemController* own = ref.Get())
                                                {
                                                    shop.PurchaseItem(own->entry);
                                                }
                                            }),
                                        180, 50);
        button->gameObject().AddComponent<ui::Image>();
        item->itemButtonUI = button;
        item->itemButtonTextUI = MakeText(scenes, "ShopItemCaption-" + suffix, &button->gameObject());
        item->buyBlockCoinIcon = &Make(scenes, "ShopItemCoinIcon-" + suffix, &entryObject);
    }
    for (const auto type : {Shop::SkinTypes::Food, Shop::SkinTypes::Pit})
    {
        const int count = type == Shop::SkinTypes::Food ? 3 : 4;
        for (int id = 0; id < count; ++id)
        {
            const std::string name =
                std::string(type == Shop::SkinTypes::Food ? "FoodSkin-" : "FloorSkin-") + std::to_string(id);
            ui::Button* button = MakeButton(scenes, name, &canvas,
                                            40 + 120 * static_cast<float>(id + (type == Shop::SkinTypes::Pit ? 4 : 0)),
                                            560, nullptr, 100, 50);
            auto* choice = button->gameObject().AddComponent<SkinButtonController>();
            choice->skinType = type;
            choice->skinButtonID = id;
            GameObject& frame = Make(scenes, name + "-Frame", &button->gameObject());
            frame.SetActive(false);
            choice->buttonSelectFrame = &frame;
            engine::ObjectRef<SkinButtonController> ref(choice);
            button->onClick = [ref]
            {
                if (SkinButtonController* own = ref.Get())
                {
                    own->SelectButton();
                }
            };
        }
    }
    MakeButton(scenes, "BackButton", &canvas, 20, 640, onShop([](ShopController& shop) { shop.LoadMenu(); }));
    MakeButton(scenes, "CoinGift", &canvas, 1100, 20, onShop([](ShopController& shop) { shop.CheatClick(); }), 160, 50);
    auto* shop = Make(scenes, "ShopController", nullptr).AddComponent<ShopController>();
    shop->playerCoinsUI = coins;
    shop->UpdatePlayerCoinsUI();
}

} // namespace coilrun
