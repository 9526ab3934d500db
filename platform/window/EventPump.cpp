/*
 * Drains SDL's event queue and turns its events into input, UI and driver calls. The mouse and the
 * fingers share one touch queue, with the mouse as touch 0 and the finger numbering restarting at
 * 1. Keys and touches are queued on the Input, while text, backspace and the wheel act on the UI
 * at once. The window size is kept between calls because finger positions are scaled by it,
 * whereas the resized flag describes the latest call only.
 */
#include "platform/window/EventPump.hpp"

#include <SDL.h>

#include <algorithm>

#include "platform/engine/FrameDriver.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/uikit/ContentScaler.hpp"
#include "platform/uikit/Root.hpp"
#include "platform/uikit/Screen.hpp"
#include "platform/uikit/Stage.hpp"

namespace engine
{
namespace
{

// The client's key of an SDL key, or false.
bool KeyOf(SDL_Keycode sym, KeyCode& key)
{
    // SDL's letter codes are consecutive, and the sum needs the letters of KeyCode to be so too:
    // SDLK_c becomes A + 2.
    if (sym >= SDLK_a && sym <= SDLK_z)
    {
        key = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
        return true;
    }
    // The same sum for the main row, so SDLK_7 becomes Digit0 + 7. The keypad's digits have other
    // codes and end in the default below.
    if (sym >= SDLK_0 && sym <= SDLK_9)
    {
        key = static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (sym - SDLK_0));
        return true;
    }
    switch (sym)
    {
        case SDLK_ESCAPE:
            key = KeyCode::Escape;
            return true;
        case SDLK_SPACE:
            key = KeyCode::Space;
            return true;
        case SDLK_RETURN:
            key = KeyCode::Return;
            return true;
        case SDLK_BACKSPACE:
            key = KeyCode::Backspace;
            return true;
        case SDLK_UP:
            key = KeyCode::UpArrow;
            return true;
        case SDLK_DOWN:
            key = KeyCode::DownArrow;
            return true;
        case SDLK_LEFT:
            key = KeyCode::LeftArrow;
            return true;
        case SDLK_RIGHT:
            key = KeyCode::RightArrow;
            return true;
        case SDLK_KP_PLUS:
            key = KeyCode::KeypadPlus;
            return true;
        case SDLK_KP_MINUS:
            key = KeyCode::KeypadMinus;
            return true;
        default:
            return false;
    }
}

// SDL's mouse button as the touch's button id, or -1 for one the client does not read.
int ButtonOf(Uint8 button)
{
    // SDL counts left, middle, right as 1, 2, 3, while the ids here put right before middle, so
    // subtracting one would swap those two.
    switch (button)
    {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

} // namespace

EventPump::EventPump()
{
    // SDL counts the starts of a subsystem, so m_ready is remembered to let the destructor quit
    // only what was started here.
    m_ready = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    if (!m_ready)
    {
        Log::Error(std::string("window: no events: ") + SDL_GetError());
    }
}

EventPump::~EventPump()
{
    if (m_ready)
    {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
}

int EventPump::FingerId(std::int64_t sdlFinger, bool down)
{
    // Looked up first, so a finger that is already known keeps its id for as long as it is held.
    const auto found = std::find_if(m_fingers.begin(), m_fingers.end(),
                                    [sdlFinger](const auto& entry) { return entry.first == sdlFinger; });
    if (found != m_fingers.end())
    {
        return found->second;
    }
    // Only a down creates an entry. A move or an up from an unknown finger gets -1, and Pump drops
    // it.
    if (!down)
    {
        return -1;
    }
    // Ids stay small however long the run: a finger that is up gives its id back once all are up.
    if (m_fingers.size() >= 64)
    {
        // The limit is on fingers held at once. One refused here has no entry, so its later moves
        // and its up are dropped as well.
        return -1;
    }
    // With the numbering at 1, two fingers get 1 and 2; if the first lifts and another lands while
    // the second is held, the new one gets 3.
    m_fingers.emplace_back(sdlFinger, m_nextFinger++);
    return m_fingers.back().second;
}

int EventPump::Pump(FrameDriver& driver)
{
    // Cleared before the early return, so a size change is reported by one call only.
    m_resized = false;
    if (!m_ready)
    {
        return 0;
    }
    Input& input = driver.GetInput();
    int handled = 0;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
    {
        // Counts each event taken from the queue, including those that the switch ignores.
        ++handled;
        switch (event.type)
        {
            case SDL_QUIT:
                driver.RequestQuit();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
            {
                KeyCode key{};
                // SDL repeats the key-down event while a key is held; only the first one is queued
                // as a press.
                if (event.key.repeat == 0 && KeyOf(event.key.keysym.sym, key))
                {
                    if (event.type == SDL_KEYDOWN)
                    {
                        input.QueuePress(key);
                    }
                    else
                    {
                        input.QueueRelease(key);
                    }
                }
                // Outside the repeat test on purpose of the event flow: the repeats of a held
                // backspace go on deleting characters.
                if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKSPACE)
                {
                    uikit::Root::Instance().DeleteBackward();
                }
                break;
            }
            case SDL_TEXTINPUT:
                // Characters come from this event, with the keyboard layout and shift applied, not
                // from the key codes above. Typing a letter can therefore produce both a key press
                // and text.
                uikit::Root::Instance().InputText(event.text.text);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            {
                const int button = ButtonOf(event.button.button);
                // SDL can also report a touch as a mouse event under this id. The finger cases
                // below handle touches, so letting it through would count one tap twice.
                if (event.button.which == SDL_TOUCH_MOUSEID || button < 0)
                {
                    break;
                }
                input.QueueTouch(0, event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended,
                                 Vector2{static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                                 button);
                break;
            }
            case SDL_MOUSEMOTION:
                // A move with no button held moves the pointer only.
                if (event.motion.which != SDL_TOUCH_MOUSEID && event.motion.state == 0)
                {
                    input.QueuePointer(Vector2{static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
                }
                else if (event.motion.which != SDL_TOUCH_MOUSEID)
                {
                    // The state is a mask of the held buttons, and one move reports one of them:
                    // left wins over right, so a drag with both held is sent as button 0.
                    const int button = (event.motion.state & SDL_BUTTON_LMASK) != 0   ? 0
                                       : (event.motion.state & SDL_BUTTON_RMASK) != 0 ? 1
                                                                                      : 2;
                    input.QueueTouch(0, TouchPhase::Moved,
                                     Vector2{static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)},
                                     button);
                }
                break;
            case SDL_MOUSEWHEEL:
                // The pane under the mouse scrolls; touch-made wheels (none are known) are dropped as the buttons are.
                if (event.wheel.which != SDL_TOUCH_MOUSEID)
                {
                    // A flipped wheel reports its amounts with the opposite sign, and this factor
                    // turns them back.
                    const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0F : 1.0F;
                    // The mouse position is in window units and the stage works in scaled ones: at
                    // a factor of 2, (300, 200) becomes (150, 100).
                    const float scale = uikit::Root::Instance().contentScaleFactor();
                    uikit::Stage::Instance().Wheel(uikit::Point{static_cast<float>(event.wheel.mouseX) / scale,
                                                                static_cast<float>(event.wheel.mouseY) / scale},
                                                   flip * event.wheel.preciseX, flip * event.wheel.preciseY);
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
            {
                const int id = FingerId(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
                if (id < 0)
                {
                    break;
                }
                // SDL gives finger positions as fractions of the window, so 0.5 across a width of
                // 1920 is 960.
                const Vector2 at{event.tfinger.x * static_cast<float>(m_width),
                                 event.tfinger.y * static_cast<float>(m_height)};
                const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                                         : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                      : TouchPhase::Moved;
                input.QueueTouch(id, phase, at, 0);
                if (event.type == SDL_FINGERUP)
                {
                    // Removed only after the Ended touch has been queued under the finger's id.
                    std::erase_if(m_fingers,
                                  [&event](const auto& entry) { return entry.first == event.tfinger.fingerId; });
                    // The numbering restarts only when no finger is held; doing so earlier could
                    // give a new finger an id still in use.
                    if (m_fingers.empty())
                    {
                        m_nextFinger = 1;
                    }
                }
                break;
            }
            case SDL_WINDOWEVENT:
                switch (event.window.event)
                {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        driver.SetApplicationFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        driver.SetApplicationFocus(false);
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        driver.RequestQuit();
                        break;
                    // SDL sends this event for size changes made by the program as well as by the
                    // user.
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // A size with a zero or negative side is ignored, and the last usable one
                        // stays in force for the finger scaling and the canvas.
                        if (event.window.data1 > 0 && event.window.data2 > 0)
                        {
                            m_width = event.window.data1;
                            m_height = event.window.data2;
                            // If the size changes several times in one call, the last one stands,
                            // and the owner resizes its canvas once afterwards.
                            m_resized = true;
                            uikit::Screen::SetSize(m_width, m_height);
                            // The new size is stored in Screen either way; the scaler is applied
                            // only while there is a current scene manager.
                            if (SceneManager::Current() != nullptr)
                            {
                                uikit::Stage::Instance().contentScaler().ApplyChange();
                            }
                        }
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    return handled;
}

} // namespace engine
