#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Animator.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/ObjectRef.hpp"
#include "platform/ui/Graphics.hpp"
#include "platform/uikit/Element.hpp"

namespace uikit
{
class TextInput;
}

namespace coilrun
{

// Loads "Init" when it is made in a scene where no object tagged "MusicPlayer" lives: a start in any arena
// scene passes through the launch scene first.
class InitLoader : public engine::Component
{
protected:
    void Awake() override;
};

// The launch object: the first-run boosters once, then the menu.
class InitManager : public engine::Component
{
protected:
    void Awake() override;
    void Start() override;
};

// The platform probe; one per process (a second one made while it lives destroys its own object at once).
class PlatformDetector : public engine::Component
{
public:
    static inline engine::ObjectRef<PlatformDetector> instance;
    engine::ObjectRef<ui::Text> debugText;
    static bool IsMobilePlatform() { return false; }
    static bool IsMobilePlatformExternal() { return false; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool m_duplicate = false;
};

// An editable one-line text on a scene object: a toolkit text input under the root, shown while its object is
// active. Typed text raises onChanged per code point; the end of editing (focus out) raises onEndEdit.
class InputField : public engine::Component
{
public:
    uikit::TextInput* input() const;
    uikit::Element* element() const { return m_element.Get(); }
    std::string text() const;
    void SetText(std::string text);
    void SetMaxLength(int length);
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    uikit::ElementRef m_element;
};

// The scene parts of a slide panel, given when it is made.
struct SlideParts
{
    engine::ObjectRef<engine::GameObject> masterSlideHolder;
    engine::ObjectRef<ui::Text> pageNumberUI;
    engine::ObjectRef<engine::GameObject> closeButton;
    int totalSlides = 4;
};

// A row of slides moved one slide width at a time with an eased step; its close control shows once the last
// slide was reached (or at once when the tutorial was shown before). The help panel and the squad panel.
class SlidePanel : public engine::Component, public SlideParts
{
public:
    explicit SlidePanel(SlideParts parts = {}) : SlideParts(std::move(parts)) {}

    static constexpr float SlideWidth = 2000.0F;
    int currentSlideNumber = 1;
    bool canSlide = true;
    // The holder's horizontal place (its anchored x).
    float holderX = 0.0F;

    void NextSlide();
    void PreviousSlide();
    void MoveSlides(int dir);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void ShowPage();
};
using HelpPanel = SlidePanel;
using SquadPanel = SlidePanel;

// The scene parts the menu works on, given when it is made.
struct MenuParts
{
    engine::ObjectRef<ui::Text> playerNameUI, playerMoneyUI, playerBestScoreUI, playerXPUI, playerLevelUI;
    engine::ObjectRef<InputField> playerNameInputfieldUI;
    engine::ObjectRef<ui::Image> xpBarUI;
    engine::ObjectRef<engine::GameObject> helpPanel, audioButtons, settingsPanel, wheelPanel, profilePanel,
        modeSelectionPanel;
    std::vector<engine::ObjectRef<engine::GameObject>> availableSubPanels;
    std::vector<engine::ObjectRef<ui::Image>> settingTabButtons;
    std::vector<std::string> availableTabSprites{"tab_selected", "tab"};
    engine::ObjectRef<ui::Text> ppGamesPlayedUI, ppTotalPlayTimeUI, ppKillsUI, ppBestScoreUI, ppCollectedFoodUI;
};

// The menu scene's controller: profile labels, game start, the help, audio, settings, wheel, profile and mode
// panels, and name editing.
class MenuManager : public engine::Component, public MenuParts
{
public:
    explicit MenuManager(MenuParts parts = {}) : MenuParts(std::move(parts)) {}

    static inline engine::ObjectRef<MenuManager> instance;
    bool canFastStart = true;
    bool isHelpPanelVisible = false;
    bool isAudioButtonsVisible = false;
    std::string playerName;
    std::int32_t currentXP = 0;
    std::int32_t nextLevelXP = 0;
    int currentLevel = 0;
    // How many game starts this menu asked for (for inspection).
    int gameLoads = 0;

    void LoadGame(int gameModeID);
    void DisplayHelpPanel();
    void HideHelpPanel();
    void ClickOnAudioSettingButton();
    void DisplayAudioButtons();
    void HideAudioButtons();
    void OpenSkinPanel();
    void UpdatePlayernameOnUI();
    void OnEditUsernameUI(const std::string& value);
    void OnFinishedEditingUsernameUI(const std::string& value);
    void DisplaySettingsPanel();
    void SelectSettingsPanelByTabID(int tabID);
    void CloseSettingsPanel();
    void DisplayWheelOfFortunePanel();
    void CloseWheelOfFortunePanel();
    void DisplayPlayerProfilePanel();
    void ClosePlayerProfilePanel();
    void OpenModeSelectionPanel();
    void CloseModeSelectionPanel();
    void CloseSettingsPanelDelayed();
    void CloseWheelOfFortunePanelDelayed();
    void ClosePlayerProfilePanelDelayed();
    void CloseModeSelectionPanelDelayed();

    // The most characters a name takes by typing.
    static constexpr int NameMaxLength = 24;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LoadGameCo(int gameModeID);
    void PopIn(engine::GameObject* panel, std::string_view state, bool click);
    void PopOut(engine::GameObject* panel, std::string_view state, std::string name, void (MenuManager::*close)());
};

// The loading panel of the scene "Game": hides after the arena's loading delay and starts the game, which shows
// the touch controls (the stick switches itself off at its first frame under mouse control, so a desktop keeps
// steering with the mouse and boosting with Space or the mouse button).
class IntroLoadingController : public engine::Component
{
public:
    explicit IntroLoadingController(engine::GameObject* panel = nullptr) : loadingPanel(panel) {}

    static inline engine::ObjectRef<IntroLoadingController> instance;
    engine::ObjectRef<engine::GameObject> loadingPanel;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

// Shows a stored or typed text literally: valid UTF-8 (bad bytes as U+FFFD).
std::string ShownText(std::string_view text);

} // namespace coilrun
