/*
 * Draws the scene and the UI into one canvas at the end of a frame, then saves and presents that
 * same picture. The constructor hooks the object into the frame driver and the shared UI root, and
 * the destructor takes those links back. PumpEvents may resize the canvas before the frame that
 * EndOfFrame later draws. Button sounds come in separately, through a callback from the UI root.
 */
#include "platform/window/Display.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/render/Screenshot.hpp"
#include "platform/render/UiDrawer.hpp"
#include "platform/uikit/Root.hpp"
#include "platform/window/Window.hpp"

namespace engine
{

std::unique_ptr<Display> Display::Open(FrameDriver& driver, SceneManager& scenes, DisplayOptions options,
                                       std::string& error)
{
    // Opened before the Display exists, so a failure returns with no hook, callback or mixer left
    // to undo.
    std::unique_ptr<Window> window;
    if (options.window)
    {
        window = Window::Open(options.width, options.height, error);
        if (!window)
        {
            return nullptr;
        }
    }
    // Copied out first, because the options are moved away on the next line.
    const AudioOutput audio = options.audio;
    std::unique_ptr<Display> display(new Display(driver, scenes, std::move(options)));
    display->m_window = std::move(window);
    AudioMixer::Instance().Open(audio);
    AudioMixer::Instance().Attach(driver);
    return display;
}

// The canvas takes its size from m_options, as the parameter has been moved from by then. This
// relies on the members being declared in the order options, canvas, drawer.
Display::Display(FrameDriver& driver, SceneManager& scenes, DisplayOptions options)
    : m_driver(driver), m_scenes(scenes), m_options(std::move(options)), m_canvas(m_options.width, m_options.height),
      m_drawer(m_canvas)
{
    m_drawer.SetOverlay([](Canvas& canvas) { UiDrawer::Draw(uikit::Root::Instance(), canvas); });
    m_hook = m_driver.AddHook(FramePhase::EndOfFrame, [this] { EndOfFrame(); });
    uikit::Root::Instance().SetSoundPlayer([this](const std::string& sound, float volume)
                                           { PlayButtonSound(sound, volume); });
    // Texts are measured for auto size as they are drawn, whether or not a frame is drawn (with the client's fonts;
    // a data folder without them keeps the toolkit's fixed advance).
    if (Resources::Load("fonts"))
    {
        uikit::Root::Instance().SetTextMeasurer(&UiDrawer::Measurer());
    }
}

Display::~Display()
{
    // The sound callback and the hook both capture this, so they are withdrawn before the members
    // they use are destroyed.
    uikit::Root::Instance().SetSoundPlayer(nullptr);
    uikit::Root::Instance().SetTextMeasurer(nullptr);
    m_driver.RemoveHook(m_hook);
    AudioMixer::Instance().Detach();
    AudioMixer::Instance().Close();
}

void Display::PumpEvents()
{
    if (!m_window)
    {
        return;
    }
    m_window->events().Pump(m_driver);
    // Read after Pump, which clears the flag at its start.
    if (m_window->events().resized())
    {
        m_canvas.Resize(m_window->width(), m_window->height());
    }
}

void Display::PlayButtonSound(const std::string& sound, float volume)
{
    auto found = m_buttonSounds.find(sound);
    if (found == m_buttonSounds.end())
    {
        found = m_buttonSounds.emplace(sound, Resources::LoadAs<AudioClip>(sound)).first;
    }
    if (!found->second)
    {
        return;
    }
    // Made at the first sound that loaded, and again whenever the reference is empty.
    // DontDestroyOnLoad keeps the object through scene changes.
    if (m_uiSound.Get() == nullptr)
    {
        GameObject& object = m_scenes.CreateGameObject("UiSound");
        m_scenes.DontDestroyOnLoad(&object);
        m_uiSound = ObjectRef<AudioSource>(object.AddComponent<AudioSource>());
    }
    m_uiSound.Get()->PlayOneShot(found->second, volume);
}

void Display::EndOfFrame()
{
    const std::uint64_t frame = m_driver.FrameCount();
    bool due = false;
    for (const auto& [at, file] : m_options.screenshots)
    {
        due = due || at == frame;
    }
    // Without a window only the frames asked for are drawn: screenshots at frames 10 and 20 leave
    // m_framesDrawn at 2.
    if (!m_window && !due)
    {
        return;
    }
    m_drawer.Draw(m_scenes);
    m_canvas.CollectTextures();
    ++m_framesDrawn;
    // Several entries may name the same frame; they are all saved from the one drawing, and a
    // failed write does not stop the rest.
    for (const auto& [at, file] : m_options.screenshots)
    {
        if (at != frame)
        {
            continue;
        }
        if (Screenshot::Save(m_canvas, file))
        {
            Log::Info("display: wrote " + file.string());
        }
        else
        {
            m_screenshotFailed = true;
        }
    }
    if (m_window)
    {
        m_window->Present(m_canvas);
    }
}

} // namespace engine
