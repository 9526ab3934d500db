/*
 * Reads a script of user actions, each tied to a frame, and plays it against the UI. The
 * constructor registers the built-in actions; more actions and value checks must be in place
 * before Load, which looks each line up against them. Load turns the text into a list in frame
 * order, and RunFrame, called with the current frame number, runs the lines that are due. The
 * first line that fails stops the script until another one is loaded.
 */
#include "platform/uikit/UiScript.hpp"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fmt/format.h>

#include "platform/engine/Log.hpp"
#include "platform/uikit/Actions.hpp"
#include "platform/uikit/Root.hpp"
#include "platform/uikit/Stage.hpp"
#include "platform/uikit/TextInput.hpp"

namespace uikit
{

UiScript::UiScript() : m_resolver(&FindByPath)
{
    // Wraps a function on an element as an action on a path. The path is resolved when the action
    // runs, so a script may name elements that do not exist yet when it is loaded. The stored
    // closures hold this object's address.
    const auto onElement = [this](bool (*act)(Element&, std::string_view))
    {
        return [this, act](std::string_view path, std::string_view argument)
        {
            Element* element = Resolve(path);
            if (element == nullptr)
            {
                return Outcome::NotFound;
            }
            return act(*element, argument) ? Outcome::Done : Outcome::Failed;
        };
    };
    AddAction({"click", false, onElement([](Element& element, std::string_view) { return Click(element); })});
    AddAction({"focusout", false, onElement([](Element& element, std::string_view) { return FocusOut(element); })});
    AddAction({"type", true, onElement([](Element& element, std::string_view text) { return Type(element, text); })});
    AddAction({"clear", false, onElement([](Element& element, std::string_view) { return Clear(element); })});
    AddAction({"select", true,
               [this](std::string_view path, std::string_view argument)
               {
                   int index = 0;
                   const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), index);
                   // The whole argument must be the number: "3x" and an empty argument both fail
                   // here.
                   if (error != std::errc() || end != argument.data() + argument.size())
                   {
                       return Outcome::Failed;
                   }
                   // An element of the resolver's, else a state controller by its path.
                   Element* element = Resolve(path);
                   // Once an element is found, its result is final; the path is not tried as a
                   // controller's when Select on the element fails.
                   if (element != nullptr)
                   {
                       return Select(*element, index) ? Outcome::Done : Outcome::Failed;
                   }
                   // Nothing else claims the path, so a failed selection is reported as not found.
                   return Select(path, index) ? Outcome::Done : Outcome::NotFound;
               }});
    // Pointer actions: the path is a point "X,Y" of the root's coordinates, dispatched as the window's mouse
    // (touch 0, left button) through the stage.
    const auto pointer = [](TouchEvent::Phase phase)
    {
        return [phase](std::string_view at, std::string_view)
        {
            const std::optional<Point> point = ParsePoint(at);
            if (!point)
            {
                return Outcome::Failed;
            }
            // The result of the dispatch is not looked at: a touch that reaches no element still
            // counts as done.
            Stage::Instance().Dispatch(TouchEvent{phase, 0, 0, *point});
            return Outcome::Done;
        };
    };
    // The three share touch id 0 and so form one gesture across lines: a down at "10,10", a move
    // to "10,40" and an up can drag a scrolling container.
    AddAction({"down", false, pointer(TouchEvent::Phase::Begin)});
    AddAction({"move", false, pointer(TouchEvent::Phase::Move)});
    AddAction({"up", false, pointer(TouchEvent::Phase::End)});
    // The mouse wheel at a point: the argument is the vertical turns "DY" or both "DX,DY", as SDL counts them.
    AddAction({"wheel", true,
               [](std::string_view at, std::string_view argument)
               {
                   const std::optional<Point> point = ParsePoint(at);
                   // The two-number form is tried first; an argument without a comma falls through
                   // to the single number, so "-1" becomes the turns 0 and -1.
                   std::optional<Point> turns = ParsePoint(argument);
                   if (!turns)
                   {
                       float dy = 0;
                       const char* end = argument.data() + argument.size();
                       const auto [ptr, ec] = std::from_chars(argument.data(), end, dy);
                       if (ec == std::errc() && ptr == end && std::isfinite(dy))
                       {
                           turns = Point{0, dy};
                       }
                   }
                   if (!point || !turns)
                   {
                       return Outcome::Failed;
                   }
                   // A wheel that moves no container is still done, as Wheel's result is not used.
                   Stage::Instance().Wheel(*point, turns->x, turns->y);
                   return Outcome::Done;
               }});
}

// Reads "X,Y", split at the first comma, as in "10,20.5". Each part must be a number from end to
// end, so spaces, a leading plus sign and a third number as in "1,2,3" give no point.
std::optional<Point> UiScript::ParsePoint(std::string_view text)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
    {
        return std::nullopt;
    }
    const auto number = [](std::string_view part, float& value)
    {
        const char* end = part.data() + part.size();
        const auto [ptr, ec] = std::from_chars(part.data(), end, value);
        // from_chars also accepts "inf" and "nan", which the last test keeps out of the
        // coordinates.
        return ec == std::errc() && ptr == end && std::isfinite(value);
    };
    Point point;
    if (!number(text.substr(0, comma), point.x) || !number(text.substr(comma + 1), point.y))
    {
        return std::nullopt;
    }
    return point;
}

// Names are unique: adding one that is known replaces the action in place, which is how a caller
// can override a built-in one. Adding a new name may move the list, so a pointer from FindAction
// should not be kept across this call.
void UiScript::AddAction(Action action)
{
    for (Action& known : m_actions)
    {
        if (known.name == action.name)
        {
            known = std::move(action);
            return;
        }
    }
    m_actions.push_back(std::move(action));
}

// Keeps one check per action name. Setting an empty check switches the old one off, since
// FindCheck passes over empty ones. Lines already loaded are not checked again.
void UiScript::SetCheck(std::string_view action, Check check)
{
    for (auto& [name, known] : m_checks)
    {
        if (name == action)
        {
            known = std::move(check);
            return;
        }
    }
    m_checks.emplace_back(std::string(action), std::move(check));
}

// Returns a pointer into the list of checks, to be used before the next SetCheck, or nullptr when
// the action takes its values unchecked.
const UiScript::Check* UiScript::FindCheck(std::string_view action) const
{
    for (const auto& [name, check] : m_checks)
    {
        if (name == action && check)
        {
            return &check;
        }
    }
    return nullptr;
}

void UiScript::SetResolver(Resolver resolver)
{
    m_resolver = std::move(resolver);
}

const UiScript::Action* UiScript::FindAction(std::string_view name) const
{
    for (const Action& action : m_actions)
    {
        if (action.name == name)
        {
            return &action;
        }
    }
    return nullptr;
}

// Parses lines of the form frame:action:path, with :argument added for the actions that take one.
// The new lines are collected aside and replace the old script only when all of them are good, so
// after a failure the script loaded before is still there, at the place it had reached. The error
// names the source and the line.
bool UiScript::Load(std::string_view text, std::string_view source, std::string& error)
{
    if (text.size() > MaxBytes)
    {
        error = fmt::format("{}: over {} bytes", source, MaxBytes);
        return false;
    }
    std::vector<Line> lines;
    std::size_t number = 0;
    std::uint64_t lastFrame = 1;
    while (!text.empty())
    {
        // Counted before blank lines and comments are skipped, so the number is the one an editor
        // shows.
        ++number;
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        // Accepts Windows line ends; the carriage return would otherwise end up in the path or the
        // argument.
        if (line.ends_with('\r'))
        {
            line.remove_suffix(1);
        }
        if (line.empty() || line.front() == '#')
        {
            continue;
        }
        // Returns false so that a caller can set the error and leave in one statement.
        const auto fail = [&](std::string_view why)
        {
            error = fmt::format("{}: line {}: {}", source, number, why);
            return false;
        };
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
        if (second == std::string_view::npos)
        {
            return fail("not frame:action:path");
        }
        Line read;
        read.number = number;
        const std::string_view frame = line.substr(0, first);
        const auto [end, parsed] = std::from_chars(frame.data(), frame.data() + frame.size(), read.frame);
        if (frame.empty() || parsed != std::errc() || end != frame.data() + frame.size())
        {
            return fail(fmt::format("'{}' is not a frame number", frame));
        }
        if (read.frame == 0)
        {
            return fail("frames count from 1");
        }
        // RunFrame looks only at the next line of the list, so the frames must not go back. Equal
        // frames are fine and run in the order written.
        if (read.frame < lastFrame)
        {
            return fail(fmt::format("frame {} comes before frame {}", read.frame, lastFrame));
        }
        read.action = std::string(line.substr(first + 1, second - first - 1));
        const Action* action = FindAction(read.action);
        if (read.action.empty())
        {
            return fail("no action");
        }
        if (action == nullptr)
        {
            return fail(fmt::format("unknown action '{}'", read.action));
        }
        std::string_view rest = line.substr(second + 1);
        // Only the first colon after the path separates: "5:type:a.b:hi:there" has the path "a.b"
        // and the argument "hi:there". An argument may also be empty, as in "5:type:a.b:".
        const std::size_t third = rest.find(':');
        if (third != std::string_view::npos)
        {
            // For an action without an argument this also means that its path can not hold a
            // colon.
            if (!action->takesArgument)
            {
                return fail(fmt::format("{} takes no argument", read.action));
            }
            read.argument = std::string(rest.substr(third + 1));
            rest = rest.substr(0, third);
        }
        else if (action->takesArgument)
        {
            return fail(fmt::format("{} needs an argument after the path", read.action));
        }
        if (rest.empty())
        {
            return fail("no path");
        }
        read.path = std::string(rest);
        // Checked while loading, so a bad value stops the script before any of its actions has
        // run.
        if (const Check* check = FindCheck(read.action); check != nullptr && !(*check)(read.path, read.argument))
        {
            return fail(fmt::format("not a value of {}: '{}'", read.action, read.path));
        }
        lastFrame = read.frame;
        lines.push_back(std::move(read));
    }
    // Nothing can be refused from here on. The new script starts at its first line, and the
    // failure of an earlier one is forgotten.
    m_lines = std::move(lines);
    m_next = 0;
    m_failed = false;
    return true;
}

// Reads the whole file and hands it to Load, with the file's name as the source in error messages.
// The size is tested before the text is allocated, so an oversized file is refused without being
// read.
bool UiScript::LoadFile(const std::filesystem::path& file, std::string& error)
{
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // The error code overloads report a missing file here instead of throwing; a directory is
    // refused as well.
    if (ec || !std::filesystem::is_regular_file(file, ec))
    {
        error = fmt::format("{}: can not read the script", file.string());
        return false;
    }
    if (size > MaxBytes)
    {
        error = fmt::format("{}: over {} bytes", file.string(), MaxBytes);
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    // Reading fewer bytes than the size found above counts as an error, so a file that shrank in
    // between is not run in part. An empty file passes and gives an empty script.
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size())))
    {
        error = fmt::format("{}: can not read the script", file.string());
        return false;
    }
    return Load(text, file.string(), error);
}

// Runs every line due by this frame, and returns true when none failed, also when nothing was due
// or the script is over.
bool UiScript::RunFrame(std::uint64_t frame, std::string& failure)
{
    // Later calls keep returning false but leave the failure text alone, so it is filled in once.
    if (m_failed)
    {
        return false;
    }
    // Lines of skipped frames are caught up: with lines at frames 3 and 5, a first call with frame
    // 5 runs both, in order.
    while (m_next < m_lines.size() && m_lines[m_next].frame <= frame)
    {
        // The position moves on before the action runs. The reference points into the loaded list,
        // so an action must not load another script while it runs.
        const Line& line = m_lines[m_next++];
        engine::Log::Info(fmt::format("ui-script: line {}: {} {}", line.number, line.action, line.path));
        // The lookup finds the action because Load refused unknown names and AddAction only
        // replaces or appends. It is looked up by name each time, so an action replaced after
        // loading takes effect.
        const Outcome outcome = FindAction(line.action)->run(line.path, line.argument);
        if (outcome == Outcome::Done)
        {
            continue;
        }
        failure = outcome == Outcome::NotFound
                      ? fmt::format("ui-script: line {}: nothing found at {}", line.number, line.path)
                      : fmt::format("ui-script: line {}: {} {} failed", line.number, line.action, line.path);
        m_failed = true;
        return false;
    }
    return true;
}

} // namespace uikit
