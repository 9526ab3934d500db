#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/FrameDriver.hpp"
#include "platform/engine/ObjectRef.hpp"
#include "platform/render/Canvas.hpp"
#include "platform/render/SceneDrawer.hpp"

namespace engine
{

class SceneManager;
class Window;

// What the client shows and plays besides its frames.
struct DisplayOptions
{
    // A window of the screen's size; without one nothing is shown.
    bool window = false;
    int width = 1920;
    int height = 1080;
    // (frame, file): the picture of the end of that frame as a PNG file.
    std::vector<std::pair<std::uint64_t, std::filesystem::path>> screenshots;
    AudioOutput audio = AudioOutput::Record;
};

// The drawing, window and sound of a run, on the frame driver's phases: SDL's events are pumped before each
// frame's input latch (PumpEvents, called by the frame loop), the audio mixer moves its playheads at the end of
// every frame, and a frame is drawn (SceneDrawer, then the UI tree) at the end of the frame only when there is a
// window or a screenshot is due, after the scene layer's own end-of-frame step. Drawing writes no scene state. While
// it is open the UI's texts are auto-sized by the drawing's measurer (UiDrawer::Measurer), drawn or not, when the
// resources hold the client's fonts (fonts.json).
// Main thread only.
class Display
{
public:
    // The display, or none with `error` ("no display: " + SDL's error when a window was asked for and SDL has no
    // video).
    static std::unique_ptr<Display> Open(FrameDriver& driver, SceneManager& scenes, DisplayOptions options,
                                         std::string& error);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Before each frame: the window's events into the input and the UI.
    void PumpEvents();
    Canvas& canvas() { return m_canvas; }
    SceneDrawer& drawer() { return m_drawer; }
    std::uint64_t framesDrawn() const { return m_framesDrawn; }
    // Whether a screenshot failed to be written.
    bool screenshotFailed() const { return m_screenshotFailed; }

private:
    Display(FrameDriver& driver, SceneManager& scenes, DisplayOptions options);
    void EndOfFrame();
    void PlayButtonSound(const std::string& sound, float volume);

    FrameDriver& m_driver;
    SceneManager& m_scenes;
    DisplayOptions m_options;
    Canvas m_canvas;
    SceneDrawer m_drawer;
    std::unique_ptr<Window> m_window;
    HookToken m_hook{};
    std::uint64_t m_framesDrawn = 0;
    bool m_screenshotFailed = false;
    // Button sounds by resource path (none kept for a path that did not load, so it is reported once), and the
    // source on the object "UiSound" that plays them.
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> m_buttonSounds;
    ObjectRef<AudioSource> m_uiSound;
};

} // namespace engine
