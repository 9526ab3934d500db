#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/uikit/Element.hpp"

namespace uikit
{

// A script of UI actions by frame, one a line:
//     frame:action:path[:argument]
// frames count from 1 and never fall; blank lines and lines starting with '#' are skipped; a line ending in
// "\r" loses it. The built-in actions act through the UI helpers (Actions.hpp) on the element the resolver finds
// for the path (by default FindByPath's dotted names): "click" (Click; fails when the element does not get the
// click), "focusout" (FocusOut), "type" (Type; its argument is the rest of the line), "clear" (Clear: the field's text
// erased as the Backspace key does), "select" (Select; its argument
// the index, a whole number, else it fails); "down", "move" and "up" take a point "X,Y" of the root's coordinates for
// the path and dispatch it through the stage as the window's mouse does (touch 0, left button; a point that is not two
// numbers fails); "wheel" turns the mouse wheel at the point "X,Y" by its argument, "DY" or "DX,DY" turns as SDL counts
// them (Stage::Wheel). A host adds its own actions to the table (name, whether it takes the argument, what it does),
// may give an action a check that Load makes of its lines, and may replace the resolver.
//
// Load reads and checks the whole script before anything runs; RunFrame then runs a frame's lines in order,
// writing "ui-script: line N: <action> <path>" for each, and stops at the first that finds nothing or fails.
// Main thread only.
class UiScript
{
public:
    static constexpr std::size_t MaxBytes = 1024u * 1024u;

    enum class Outcome : std::uint8_t
    {
        Done,
        NotFound,
        Failed,
    };

    struct Action
    {
        std::string name;
        bool takesArgument = false;
        std::function<Outcome(std::string_view path, std::string_view argument)> run;
    };

    // What Load asks of an action's path and argument; a line it does not accept is refused.
    using Check = std::function<bool(std::string_view path, std::string_view argument)>;

    struct Line
    {
        std::size_t number = 0;
        std::uint64_t frame = 0;
        std::string action;
        std::string path;
        std::string argument;
    };

    using Resolver = std::function<Element*(std::string_view path)>;

    // The built-in actions and resolver.
    UiScript();
    // "X,Y" as a point, or none.
    static std::optional<Point> ParsePoint(std::string_view text);
    UiScript(const UiScript&) = delete;
    UiScript& operator=(const UiScript&) = delete;

    // Adds an action, or replaces the one of that name. Before Load.
    void AddAction(Action action);
    // The check of an action's lines (replacing any before). Before Load.
    void SetCheck(std::string_view action, Check check);
    void SetResolver(Resolver resolver);
    // The element the resolver finds, for actions of a host.
    Element* Resolve(std::string_view path) const { return m_resolver ? m_resolver(path) : nullptr; }

    // Reads and checks a script; on a fault nothing is kept and `error` names the source and the line
    // ("s.txt: line 3: frame 0"). The file form also refuses a file it can not read or one over MaxBytes.
    bool Load(std::string_view text, std::string_view source, std::string& error);
    bool LoadFile(const std::filesystem::path& file, std::string& error);

    // Runs the lines of `frame` not run yet. False at the first line that finds nothing or fails, with `failure`
    // naming its line and path; later lines then never run.
    bool RunFrame(std::uint64_t frame, std::string& failure);

    const std::vector<Line>& lines() const { return m_lines; }
    // Whether every line has run.
    bool Finished() const { return m_next >= m_lines.size(); }

private:
    const Action* FindAction(std::string_view name) const;
    const Check* FindCheck(std::string_view action) const;

    std::vector<Action> m_actions;
    std::vector<std::pair<std::string, Check>> m_checks;
    Resolver m_resolver;
    std::vector<Line> m_lines;
    std::size_t m_next = 0;
    bool m_failed = false;
};

} // namespace uikit
