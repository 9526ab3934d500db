/*
 * Drives the launch, menu and loading steps of the arena as scene components. A start passes
 * through "Init", which grants the first boosters and loads "Menu"; from there a game start stores
 * the mode and loads "Game", where the loading panel hides and the game begins. Lasting values go
 * through ArenaPrefs, so the scenes share state by key and not by pointer. Panels follow one
 * pattern: activate and play an opening state, or play a closing state and deactivate half a
 * second later. Object references are looked up at each use and tested for null, so a scene may
 * leave parts out.
 */
#include "arena/coilrun/menu/Menu.hpp"

#include <cmath>
#include <span>

#include <fmt/format.h>

#include "arena/coilrun/fx/Fx.hpp"
#include "arena/coilrun/game/GameController.hpp"
#include "arena/coilrun/labels/NumberText.hpp"
#include "arena/coilrun/profile/ArenaPrefs.hpp"
#include "arena/coilrun/scenes/Lasting.hpp"
#include "platform/engine/FrameDriver.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Time.hpp"
#include "platform/engine/Utf8.hpp"
#include "platform/uikit/Root.hpp"
#include "platform/uikit/TextInput.hpp"

namespace coilrun
{
namespace
{

// Gives the object's Animator and adds one when it has none, so callers with a live object can use
// the result directly. A null object gives null, which is why callers test the panel first.
engine::Animator* AnimatorOf(engine::GameObject* object)
{
    if (object == nullptr)
    {
        return nullptr;
    }
    if (auto* animator = object->GetComponent<engine::Animator>())
    {
        return animator;
    }
    return object->AddComponent<engine::Animator>();
}

// Takes the text by value so it can be moved into the label; a label that isn't there is skipped.
void Show(const engine::ObjectRef<ui::Text>& label, std::string text)
{
    if (ui::Text* part = label.Get())
    {
        part->text = std::move(text);
    }
}

// Also puts the time scale back to 1, so a scale left over from an earlier scene doesn't carry on
// into the menu. Without a current frame driver only the time scale is set.
void SetFrameRate60()
{
    engine::Time::SetTimeScale(1.0F);
    if (auto* driver = engine::FrameDriver::Current())
    {
        driver->SetTargetFrameRate(60);
    }
}

} // namespace

std::string ShownText(std::string_view text)
{
    // The bytes are viewed in place as unsigned values, with no copy; the view lasts only for this
    // call.
    return engine::ValidUtf8(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// --- launch

void InitLoader::Awake()
{
    engine::SceneManager& scenes = gameObject().manager();
    // The builder check keeps this from asking for "Init" in a setup that has no such scene
    // registered.
    if (scenes.FindWithTag("MusicPlayer") == nullptr && scenes.HasSceneBuilder("Init"))
    {
        scenes.LoadSceneAsync("Init");
    }
}

void InitManager::Awake()
{
    engine::Time::SetTimeScale(1.0F);
    // Only the presence of the key counts, not its value, so the grant isn't repeated once the key
    // is stored.
    if (!ArenaPrefs::HasKey("ReceivedFreeBoosters"))
    {
        // Holds back saving until the end of this block: the marker and the four booster counts
        // are five writes but one save. Without it each SetInt would save on its own, and a stop
        // in between could leave the marker stored without its boosters.
        const ArenaPrefs::OneSave oneSave;
        ArenaPrefs::SetInt("ReceivedFreeBoosters", 1);
        for (int booster = 0; booster < 4; ++booster)
        {
            ArenaPrefs::SetInt(ArenaPrefs::BoosterKey(booster), 3);
        }
    }
}

void InitManager::Start()
{
    gameObject().manager().LoadSceneAsync("Menu");
}

void PlatformDetector::Awake()
{
    // The result is kept because Start must know whether this object is the surplus one; a
    // duplicate then writes neither the log lines nor the debug text.
    m_duplicate = !KeepFirstInstance(*this, instance);
}

void PlatformDetector::Start()
{
    if (m_duplicate)
    {
        return;
    }
    const char* mobile = IsMobilePlatform() ? "True" : "False";
    const char* external = IsMobilePlatformExternal() ? "True" : "False";
    engine::Log::Info(fmt::format("<b>#1 ==> isRunningOnMobilePlatform: {}</b>", mobile));
    engine::Log::Info(fmt::format("<b>#2 ==> isRunningOnMobileExternal: {}</b>", external));
    if (ui::Text* text = debugText.Get())
    {
        // Appends to the label, so text already in it stays and the two lines follow it.
        text->text += fmt::format("#1 ==> isRunningOnMobilePlatform: {}\r\n", mobile);
        text->text += fmt::format("#2 ==> isRunningOnMobileExternal: {}\r\n", external);
    }
}

void PlatformDetector::OnDestroy()
{
    // A duplicate is destroyed while the first one still lives, so the shared reference is cleared
    // only by the object it points to.
    if (instance.Get() == this)
    {
        instance.Reset();
    }
}

// --- text input

void InputField::Awake()
{
    auto made = std::make_unique<uikit::TextInput>();
    made->SetName(gameObject().name());
    made->SetVisible(gameObject().activeInHierarchy());
    uikit::Element* element = uikit::Root::Instance().AddChild(std::move(made));
    m_element = uikit::ElementRef(element);
    element->onChanged().Add(
        [this](uikit::EventContext&)
        {
            // The callback is looked up when the event arrives, so it may be set or replaced after
            // Awake.
            if (onValueChanged)
            {
                onValueChanged(text());
            }
        });
    element->onFocusOut().Add(
        [this](uikit::EventContext&)
        {
            if (onEndEdit)
            {
                onEndEdit(text());
            }
        });
}

// Gives null when the element is gone, as a dynamic_cast of null is null. The accessors built on
// it then read an empty text or do nothing, so they can be called before Awake and after the
// element was removed.
uikit::TextInput* InputField::input() const
{
    return dynamic_cast<uikit::TextInput*>(m_element.Get());
}

std::string InputField::text() const
{
    const uikit::TextInput* own = input();
    return own != nullptr ? own->text() : std::string();
}

void InputField::SetText(std::string text)
{
    if (uikit::TextInput* own = input())
    {
        own->SetText(std::move(text));
    }
}

void InputField::SetMaxLength(int length)
{
    if (uikit::TextInput* own = input())
    {
        own->SetMaxLength(length);
    }
}

void InputField::OnEnable()
{
    if (uikit::Element* own = m_element.Get())
    {
        own->SetVisible(true);
    }
}

void InputField::OnDisable()
{
    if (uikit::Element* own = m_element.Get())
    {
        own->SetVisible(false);
    }
}

void InputField::OnDestroy()
{
    // The root may have dropped the element already, so the reference is tested first. Removal
    // goes through the parent, which holds the element, and needs the parent as a
    // uikit::Component.
    if (uikit::Element* own = m_element.Get())
    {
        if (auto* parent = dynamic_cast<uikit::Component*>(own->parent()))
        {
            parent->RemoveChild(own);
        }
    }
}

// --- slides

void SlidePanel::Awake()
{
    currentSlideNumber = 1;
    canSlide = true;
}

void SlidePanel::OnEnable()
{
    if (engine::GameObject* close = closeButton.Get())
    {
        // SetActive gets false as well as true, so a first viewing hides a close control that the
        // scene left visible; MoveSlides brings it back at the last slide.
        close->SetActive(ArenaPrefs::GetInt("TutorialIsShown") == 1);
    }
}

void SlidePanel::NextSlide()
{
    PlaySfx(10, 1.0F);
    // The last slide is the panel's own count, so a longer tutorial still reaches its close control.
    if (currentSlideNumber < totalSlides)
    {
        // The direction is that of the holder, not of the page number: -1 shifts the row left and
        // so shows the next slide.
        MoveSlides(-1);
    }
}

void SlidePanel::PreviousSlide()
{
    PlaySfx(10, 1.0F);
    if (currentSlideNumber > 1)
    {
        MoveSlides(1);
    }
}

void SlidePanel::ShowPage()
{
    if (ui::Text* page = pageNumberUI.Get())
    {
        page->text = fmt::format("{}/{}", currentSlideNumber, totalSlides);
    }
}

// Moves the row by one slide and updates the page number at once, ahead of the movement. It
// doesn't check the ends of the row; NextSlide and PreviousSlide do that before they call it, and
// a direct caller has to do the same.
void SlidePanel::MoveSlides(int dir)
{
    // A click during a running movement is dropped. Two movements at once would both write
    // holderX, and the second would start from a place between two slides.
    if (!canSlide)
    {
        return;
    }
    canSlide = false;
    // From slide 1, a dir of -1 gives slide 2, and the holder goes from 0 to -2000.
    currentSlideNumber -= dir;
    if (currentSlideNumber == totalSlides)
    {
        if (engine::GameObject* close = closeButton.Get())
        {
            close->SetActive(true);
        }
    }
    ShowPage();
    // The lambda captures nothing and takes its values as parameters, because a coroutine keeps
    // its parameters in its own frame while captures would die with the temporary lambda. The
    // component itself is passed by reference and must outlive the routine.
    StartCoroutine("MoveSlidesCo",
                   [](SlidePanel& self, int step) -> engine::Routine
                   {
                       const float from = self.holderX;
                       const float target = from + static_cast<float>(step) * SlideWidth;
                       engine::Log::Info(fmt::format("dir: {}", step));
                       engine::Log::Info(fmt::format("currentPos: ({}, 0)", from));
                       engine::Log::Info(fmt::format("targetPos: ({}, 0)", target));
                       float t = 0;
                       for (;;)
                       {
                           // The factor 4 makes the movement last a quarter of a second, whatever
                           // the frame rate.
                           t += engine::Time::deltaTime() * 4.0F;
                           // The clamp keeps a long frame from overshooting: at t = 1.3, s is 1, h
                           // is 1 and the holder lands exactly on the target.
                           const float s = std::fmin(std::fmax(t, 0.0F), 1.0F);
                           // Smoothstep, slow at both ends: s = 0.25 gives about 0.16, s = 0.5
                           // gives 0.5 and s = 1 gives 1.
                           const float h = 3 * s * s - 2 * s * s * s;
                           self.holderX = h * target + (1 - h) * from;
                           if (engine::GameObject* holder = self.masterSlideHolder.Get())
                           {
                               holder->transform().SetLocalPosition({self.holderX, 0, 0});
                           }
                           // The yield stands before the end test, so the final place lasts for a
                           // frame before the next movement is allowed.
                           co_yield engine::Yield();
                           if (t >= 1)
                           {
                               break;
                           }
                       }
                       self.canSlide = true;
                   }(*this, dir));
}

// --- menu

void MenuManager::Awake()
{
    instance = this;
    canFastStart = true;
    isHelpPanelVisible = false;
    SetFrameRate60();
    for (auto* panel : {helpPanel.Get(), settingsPanel.Get(), audioButtons.Get(), wheelPanel.Get(), profilePanel.Get(),
                        modeSelectionPanel.Get()})
    {
        if (panel != nullptr)
        {
            // Called for its side effect: each panel has its Animator before it is first opened.
            // The panels are hidden here so the menu starts with all six closed.
            AnimatorOf(panel);
            panel->SetActive(false);
        }
    }
    playerName = ArenaPrefs::GetString("PlayerName");
}

// Fills the labels from the stored values once per menu scene. With 350 points the level is 2, the
// next mark is 500, the text reads "350/500" and the bar stands at 0.7.
void MenuManager::Start()
{
    currentXP = ArenaPrefs::GetInt("PlayerCurrentXP");
    currentLevel = XpManager::GetLevelByXP(currentXP);
    nextLevelXP = XpManager::GetNextLevelXP(currentXP);
    UpdatePlayernameOnUI();
    Show(playerMoneyUI, fmt::format("{}", ArenaPrefs::GetInt("PlayerCoins")));
    Show(playerBestScoreUI, fmt::format("{}", ArenaPrefs::GetInt("SavedBestScore")));
    Show(playerXPUI, fmt::format("{}/{}", currentXP, nextLevelXP));
    Show(playerLevelUI, fmt::format("{}", currentLevel));
    if (ui::Image* bar = xpBarUI.Get())
    {
        // The next mark is at least 200, so this doesn't divide by zero.
        bar->SetFillAmount(static_cast<float>(currentXP) / static_cast<float>(nextLevelXP));
    }
}

void MenuManager::Update()
{
    const engine::Input* input = gameObject().manager().input();
    // While the help panel is open or still closing, Space is ignored, so it can't start a game
    // behind the tutorial.
    if (input != nullptr && input->GetKeyDown(engine::KeyCode::Space) && canFastStart && !isHelpPanelVisible)
    {
        // Only Awake sets this back, so one menu scene takes one start by Space, even when the key
        // is pressed again during the wait before loading.
        canFastStart = false;
        LoadGame(0);
    }
}

void MenuManager::OnDestroy()
{
    if (instance.Get() == this)
    {
        instance.Reset();
    }
}

// The gate in front of a game start. Once the tutorial was shown it goes straight on to
// LoadGameCo; before that it leaves a stored note, opens the help panel and returns, and
// HideHelpPanel starts the game when it finds the note.
void MenuManager::LoadGame(int gameModeID)
{
    PlaySfx(10, 1.0F);
    if (ArenaPrefs::GetInt("TutorialIsShown") != 0)
    {
        LoadGameCo(gameModeID);
        return;
    }
    ArenaPrefs::SetInt("AutoplayTheGameAfterTutorial", 1);
    DisplayHelpPanel();
}

void MenuManager::LoadGameCo(int gameModeID)
{
    ++gameLoads;
    StartCoroutine("LoadGameCo",
                   [](MenuManager& self, int mode) -> engine::Routine
                   {
                       // Stored ahead of the wait, so the mode is in place before the scene "Game"
                       // is asked for.
                       ArenaPrefs::SetInt("GameModeID", mode);
                       co_yield engine::WaitForSeconds{0.3F};
                       self.gameObject().manager().LoadSceneAsync("Game");
                   }(*this, gameModeID));
}

void MenuManager::DisplayHelpPanel()
{
    PlaySfx(10, 1.0F);
    if (engine::GameObject* panel = helpPanel.Get())
    {
        panel->SetActive(true);
        AnimatorOf(panel)->Play("HelpPanelIn");
    }
    isHelpPanelVisible = true;
    // Written after the panel was activated: SlidePanel::OnEnable reads this key to decide on the
    // close control, and setting it earlier would offer that control on the first viewing. Opening
    // the panel already counts as shown, so later calls of LoadGame go straight to the game.
    ArenaPrefs::SetInt("TutorialIsShown", 1);
}

// Closes in two steps: the closing state plays at once, and half a second later the routine
// deactivates the panel and starts a waiting game. isHelpPanelVisible stays true until then, which
// also holds back Space in Update.
void MenuManager::HideHelpPanel()
{
    PlaySfx(10, 1.0F);
    if (engine::GameObject* panel = helpPanel.Get())
    {
        AnimatorOf(panel)->Play("HelpPanelOut");
    }
    StartCoroutine("HideHelpPanelCo",
                   [](MenuManager& self) -> engine::Routine
                   {
                       co_yield engine::WaitForSeconds{0.5F};
                       self.isHelpPanelVisible = false;
                       if (engine::GameObject* panel = self.helpPanel.Get())
                       {
                           panel->SetActive(false);
                       }
                       if (ArenaPrefs::GetInt("AutoplayTheGameAfterTutorial") == 1)
                       {
                           // Cleared before the start, so opening and closing the help later
                           // doesn't launch a game again.
                           ArenaPrefs::SetInt("AutoplayTheGameAfterTutorial", 0);
                           // Goes to LoadGameCo and not LoadGame, as the tutorial check is done by
                           // now and a second click sound isn't wanted.
                           self.LoadGameCo(0);
                       }
                   }(*this));
}

void MenuManager::ClickOnAudioSettingButton()
{
    PlaySfx(10, 1.0F);
    // The flag turns false only at the end of the hiding routine, so a click during that half
    // second still takes the hiding branch.
    if (isAudioButtonsVisible)
    {
        HideAudioButtons();
    }
    else
    {
        DisplayAudioButtons();
    }
}

void MenuManager::DisplayAudioButtons()
{
    if (engine::GameObject* panel = audioButtons.Get())
    {
        panel->SetActive(true);
        AnimatorOf(panel)->Play("AudioButtonsIn");
    }
    isAudioButtonsVisible = true;
}

void MenuManager::HideAudioButtons()
{
    if (engine::GameObject* panel = audioButtons.Get())
    {
        AnimatorOf(panel)->Play("AudioButtonsOut");
    }
    StartCoroutine("HideAudioButtonsCo",
                   [](MenuManager& self) -> engine::Routine
                   {
                       co_yield engine::WaitForSeconds{0.5F};
                       self.isAudioButtonsVisible = false;
                       // The panel is looked up again after the wait, since a pointer taken before
                       // it may no longer be valid.
                       if (engine::GameObject* panel = self.audioButtons.Get())
                       {
                           panel->SetActive(false);
                       }
                   }(*this));
}

void MenuManager::OpenSkinPanel()
{
    gameObject().manager().LoadSceneAsync("Skins");
}

// Reads the name back from the store, so the label and the field show what was really kept.
// playerName holds the stored text as it is, while the two controls get the version made valid by
// ShownText.
void MenuManager::UpdatePlayernameOnUI()
{
    playerName = ArenaPrefs::GetString("PlayerName");
    const std::string shown = ShownText(playerName);
    if (ui::Text* label = playerNameUI.Get())
    {
        // The name is free text; with rich text on, tags typed into it would be taken as markup
        // instead of being shown.
        label->richText = false;
        label->text = shown;
    }
    if (InputField* field = playerNameInputfieldUI.Get())
    {
        field->SetText(shown);
    }
}

void MenuManager::OnEditUsernameUI(const std::string& value)
{
    engine::Log::Info("Editing username: " + value);
}

// Stores the edited name and then refreshes from the store. With no store attached the write has
// no effect, and the refresh puts the default "You" back over the typed name.
void MenuManager::OnFinishedEditingUsernameUI(const std::string& value)
{
    engine::Log::Info("FINISHED Editing username: " + value);
    playerName = value;
    ArenaPrefs::SetString("PlayerName", value);
    engine::Log::Info("New playername saved! ==> " + ArenaPrefs::GetString("PlayerName"));
    UpdatePlayernameOnUI();
}

// Opens a panel: it is made active first and then its opening state plays. A missing panel still
// gives the click sound.
void MenuManager::PopIn(engine::GameObject* panel, std::string_view state, bool click)
{
    if (click)
    {
        PlaySfx(10, 1.0F);
    }
    if (panel != nullptr)
    {
        panel->SetActive(true);
        AnimatorOf(panel)->Play(state);
    }
}

// Plays the closing state and leaves the panel active, so it can be seen going out; the given
// member function runs half a second later and deactivates it. The name identifies the delayed
// call. Each panel passes its own close function, so closing one doesn't touch another.
void MenuManager::PopOut(engine::GameObject* panel, std::string_view state, std::string name,
                         void (MenuManager::*close)())
{
    PlaySfx(10, 1.0F);
    if (panel != nullptr)
    {
        AnimatorOf(panel)->Play(state);
    }
    // The member pointer is copied into the lambda because this function has returned by the time
    // it runs.
    Invoke(std::move(name), 0.5F, [this, close] { (this->*close)(); });
}

void MenuManager::DisplaySettingsPanel()
{
    PopIn(settingsPanel.Get(), "SettingsPanelPopIn", true);
    // Each opening begins on the first tab, whichever was chosen last; it comes after PopIn, so
    // the parent panel is already active.
    SelectSettingsPanelByTabID(0);
}

// Marks one tab and opens its sub-panel while the others close. With three tabs and tabID 1 the
// sprites become "tab", "tab_selected", "tab". An id that matches no index leaves no tab marked
// and plays "PopOut" on all sub-panels.
void MenuManager::SelectSettingsPanelByTabID(int tabID)
{
    for (std::size_t i = 0; i < settingTabButtons.size(); ++i)
    {
        if (ui::Image* tab = settingTabButtons[i].Get())
        {
            // Needs at least two sprite names: the first for the chosen tab, the second for the
            // rest.
            tab->sprite = availableTabSprites[static_cast<int>(i) == tabID ? 0 : 1];
        }
    }
    for (std::size_t i = 0; i < availableSubPanels.size(); ++i)
    {
        if (engine::GameObject* panel = availableSubPanels[i].Get())
        {
            AnimatorOf(panel)->Play(static_cast<int>(i) == tabID ? "PopIn" : "PopOut");
        }
    }
}

void MenuManager::CloseSettingsPanel()
{
    PopOut(settingsPanel.Get(), "SettingsPanelPopOut", "CloseSettingsPanelDelayed",
           &MenuManager::CloseSettingsPanelDelayed);
}

void MenuManager::DisplayWheelOfFortunePanel()
{
    PopIn(wheelPanel.Get(), "WofPanelPopIn", true);
}

void MenuManager::CloseWheelOfFortunePanel()
{
    PopOut(wheelPanel.Get(), "WofPanelPopOut", "CloseWheelOfFortunePanelDelayed",
           &MenuManager::CloseWheelOfFortunePanelDelayed);
}

void MenuManager::DisplayPlayerProfilePanel()
{
    PopIn(profilePanel.Get(), "ProfilePopIn", true);
    // The figures are read at each opening, so they are current without any update in between. A
    // play time of 3725 seconds shows as "01:02:05".
    Show(ppGamesPlayedUI, NumberText::Grouped(ArenaPrefs::GetInt("GamesPlayed")));
    Show(ppTotalPlayTimeUI, NumberText::HoursMinutesSeconds(ArenaPrefs::GetInt("TotalPlayTime")));
    Show(ppKillsUI, NumberText::Grouped(ArenaPrefs::GetInt("TotalKills")));
    Show(ppBestScoreUI, NumberText::Grouped(ArenaPrefs::GetInt("SavedBestScore")));
    Show(ppCollectedFoodUI, NumberText::Grouped(ArenaPrefs::GetInt("CollectedFood")));
}

void MenuManager::ClosePlayerProfilePanel()
{
    PopOut(profilePanel.Get(), "ProfilePopOut", "ClosePlayerProfilePanelDelayed",
           &MenuManager::ClosePlayerProfilePanelDelayed);
}

void MenuManager::OpenModeSelectionPanel()
{
    PopIn(modeSelectionPanel.Get(), "ModesPopIn", true);
}

void MenuManager::CloseModeSelectionPanel()
{
    PopOut(modeSelectionPanel.Get(), "ModesPopOut", "CloseModeSelectionPanelDelayed",
           &MenuManager::CloseModeSelectionPanelDelayed);
}

// Second half of CloseSettingsPanel, run by PopOut's delayed call. The panel is looked up anew
// because it may have gone during the wait; the three functions that follow work the same way.
void MenuManager::CloseSettingsPanelDelayed()
{
    if (engine::GameObject* panel = settingsPanel.Get())
    {
        panel->SetActive(false);
    }
}

void MenuManager::CloseWheelOfFortunePanelDelayed()
{
    if (engine::GameObject* panel = wheelPanel.Get())
    {
        panel->SetActive(false);
    }
}

void MenuManager::ClosePlayerProfilePanelDelayed()
{
    if (engine::GameObject* panel = profilePanel.Get())
    {
        panel->SetActive(false);
    }
}

void MenuManager::CloseModeSelectionPanelDelayed()
{
    if (engine::GameObject* panel = modeSelectionPanel.Get())
    {
        panel->SetActive(false);
    }
}

// --- game loading panel

void IntroLoadingController::Awake()
{
    // Awake shows the panel and gives it its Animator, so the cover is up before Start begins the
    // countdown.
    instance = this;
    if (engine::GameObject* panel = loadingPanel.Get())
    {
        panel->SetActive(true);
        AnimatorOf(panel);
    }
}

// Holds the panel for the loading delay, plays its closing state for half a second, deactivates it
// and only then starts the game, so play doesn't begin behind the cover.
void IntroLoadingController::Start()
{
    StartCoroutine("HideLoadingPanel",
                   [](IntroLoadingController& self) -> engine::Routine
                   {
                       co_yield engine::WaitForSeconds{GameController::loadingDelay};
                       if (engine::GameObject* panel = self.loadingPanel.Get())
                       {
                           AnimatorOf(panel)->Play("HideLoadingPanel");
                       }
                       co_yield engine::WaitForSeconds{0.5F};
                       if (engine::GameObject* panel = self.loadingPanel.Get())
                       {
                           panel->SetActive(false);
                       }
                       // Looked up at the end of the waits, so the controller doesn't have to
                       // exist yet when this component starts. If there is none, the panel still
                       // goes away.
                       if (auto* game = GameController::instance.Get())
                       {
                           game->StartTheGame();
                       }
                   }(*this));
}

void IntroLoadingController::OnDestroy()
{
    if (instance.Get() == this)
    {
        instance.Reset();
    }
}

} // namespace coilrun
