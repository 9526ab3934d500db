/*
 * Turns the JSON bytes of a package, or of a separate atlas, into descriptions, and stops at the
 * first thing that breaks a rule. Both entry points scan the raw bytes for nesting, parse them,
 * then walk the JSON value; ElementReader calls itself for children, and ReadImages serves both. A
 * refusal inside the walk is a thrown PackageInvalid carrying the element's path, which the entry
 * points turn into the error text and a false or null result. Names that refer to other components
 * or controllers are kept as text and not looked up here.
 */
#include "platform/uikit/PackageReader.hpp"

#include <tuple>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/JsonFields.hpp"

#include "platform/uikit/PackageInvalid.hpp"

namespace uikit
{
namespace
{

using Fields = engine::JsonFields<PackageInvalid>;

using Json = nlohmann::json;

// JSON nesting beyond this is refused before parsing; a valid package stays far below it (two levels a child).
constexpr int MaxJsonDepth = 2 * Package::MaxDepth + 16;

// Counts open brackets in one pass over the raw bytes, without checking the syntax, which is left
// to the parser. MaxJsonDepth is 2 * 32 + 16 = 80, so the 80th open bracket still passes and the
// 81st gives true.
bool JsonTooDeep(std::string_view bytes)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : bytes)
    {
        // Brackets inside a string are text, not nesting: a title such as "[[[" must not count.
        // The string state is therefore handled first, and the rest of the loop sees only bytes
        // outside strings.
        if (inString)
        {
            // The byte after a backslash is skipped whatever it is, so \" does not end the string,
            // while in \\" the second backslash is used up and the quote does end it.
            if (escaped)
            {
                escaped = false;
            }
            else if (c == '\\')
            {
                escaped = true;
            }
            else if (c == '"')
            {
                inString = false;
            }
            continue;
        }
        if (c == '"')
        {
            inString = true;
        }
        else if (c == '{' || c == '[')
        {
            // Returns at the first bracket over the limit, so the rest of the input is not
            // scanned.
            if (++depth > MaxJsonDepth)
            {
                return true;
            }
        }
        else if (c == '}' || c == ']')
        {
            --depth;
        }
    }
    return false;
}

// The kinds that may be a top-level component and may hold children, transitions, controllers or
// an overflow. A kind added here gains all of these in ReadElement at once.
bool IsContainer(ElementKind kind)
{
    return kind == ElementKind::Component || kind == ElementKind::Button || kind == ElementKind::Label ||
           kind == ElementKind::List;
}

// Holds no fields: what is read goes into the returned ElementDesc or the desc passed along, so
// one reader serves all components of a package.
class ElementReader
{
public:
    // Reads one element and, through itself, its children. `path` is the parent's path for a named
    // child, or a position such as "#0" for a top-level component, used until the name is known.
    // An element at level d opens at JSON depth 2d + 1 (component 3, its child 5), so the nesting
    // scan, with its limit of 80, also bounds this recursion.
    ElementDesc ReadElement(const Json& json, const std::string& path, bool topLevel)
    {
        if (!json.is_object())
        {
            throw PackageInvalid(path, "an element is not an object");
        }
        ElementDesc desc;
        // The name is read before the other fields because the path in their errors is built from
        // it.
        const std::string name = Fields::Text(json, "name", path, "");
        if (name.empty())
        {
            throw PackageInvalid(path, "missing name");
        }
        desc.name = name;
        // A top-level component drops its position and goes by its name alone; a child is appended
        // to its parent, so "Ok" inside "Main" is reported as "Main/Ok".
        const std::string here = topLevel ? name : path + "/" + name;

        const auto kind = json.find("kind");
        if (kind == json.end())
        {
            // A top-level component may leave its kind out and then keeps the Component default of
            // ElementDesc; a child has to state it.
            if (!topLevel)
            {
                throw PackageInvalid(here, "missing kind");
            }
        }
        else
        {
            if (!kind->is_string())
            {
                throw PackageInvalid(here, "kind is not a text");
            }
            // A reference into the JSON value, which outlives this call, so the text is not
            // copied.
            const std::string& kindName = kind->get_ref<const std::string&>();
            const std::optional<ElementKind> found = KindFromName(kindName);
            if (!found)
            {
                throw PackageInvalid(here, fmt::format("unknown kind \"{}\"", kindName));
            }
            desc.kind = *found;
        }
        // Checked after the default was applied, so a component without a kind passes, while one
        // declared as a text or image is refused.
        if (topLevel && !IsContainer(desc.kind))
        {
            throw PackageInvalid(here, "a designed component must be of a container kind");
        }

        // A missing position becomes 0, but a missing size stays empty, so later code can tell "no
        // size given" from a size of 0.
        desc.x = Fields::Number(json, "x", here).value_or(0.0f);
        desc.y = Fields::Number(json, "y", here).value_or(0.0f);
        desc.width = Fields::Number(json, "width", here);
        desc.height = Fields::Number(json, "height", here);
        // Zero is accepted; only a size that is present and below 0 is refused.
        if ((desc.width && *desc.width < 0) || (desc.height && *desc.height < 0))
        {
            throw PackageInvalid(here, "negative size");
        }
        desc.visible = Fields::Flag(json, "visible", here, true);
        // Read only when the key is there, so that an empty data text stays distinct from no data
        // at all.
        if (json.contains("data"))
        {
            desc.data = Fields::Text(json, "data", here, "");
        }
        desc.sortingOrder = Fields::Int(json, "sortingOrder", here, 0);
        desc.text = Fields::Text(json, "text", here, "");
        desc.title = Fields::Text(json, "title", here, "");
        desc.url = Fields::Text(json, "url", here, "");
        desc.component = Fields::Text(json, "component", here, "");
        desc.item = Fields::Text(json, "item", here, "");
        // Any one of the three keys on another kind is refused, rather than ignored, even if its
        // value equals the default. Without them the fields keep the defaults of ElementDesc.
        if (json.contains("layout") || json.contains("lineGap") || json.contains("columnGap"))
        {
            if (desc.kind != ElementKind::List)
            {
                throw PackageInvalid(here, "only a list has a layout, lineGap or columnGap");
            }
            desc.layout = Fields::Text(json, "layout", here, "");
            // An empty layout is accepted as well, since that is what the read falls back to when
            // a list sets only a gap.
            if (desc.layout != "" && desc.layout != "column" && desc.layout != "row" && desc.layout != "flow")
            {
                throw PackageInvalid(here, fmt::format("unknown layout \"{}\"", desc.layout));
            }
            // The gaps are read as whole numbers and widened to float.
            desc.lineGap = static_cast<float>(Fields::Int(json, "lineGap", here, 0));
            desc.columnGap = static_cast<float>(Fields::Int(json, "columnGap", here, 0));
        }
        desc.autoSize = AutoSize(json, here);
        // The font and alignment keys are read for these two kinds only; on other kinds they are
        // passed over without an error.
        if (desc.kind == ElementKind::Text || desc.kind == ElementKind::Input)
        {
            desc.look = Look(json, here);
        }
        // DisplayGear is the one that refuses a "gears" that is not an object; ReadValueGears does
        // not repeat that test.
        desc.displayGear = DisplayGear(json, here);
        ReadValueGears(json, here, desc);
        // The optional stays empty without the key, so an explicit true can be told from nothing
        // said; grayed below works the same way.
        if (json.contains("touchable"))
        {
            desc.touchable = Fields::Flag(json, "touchable", here, true);
        }
        if (json.contains("grayed"))
        {
            desc.grayed = Fields::Flag(json, "grayed", here, false);
        }
        ReadLook(json, here, desc);

        // The kind is settled by now, so this covers both wrong uses: a top-level component naming
        // another one, and a child of a different kind, such as a button, doing so.
        if (!desc.component.empty() && (topLevel || desc.kind != ElementKind::Component))
        {
            throw PackageInvalid(here, "only a child of kind \"component\" may name a component");
        }
        if (!desc.item.empty() && desc.kind != ElementKind::List)
        {
            throw PackageInvalid(here, "only a list names an item");
        }

        // Without the key, desc.overflow keeps its default, and no kind is refused for it.
        if (json.contains("overflow"))
        {
            if (!IsContainer(desc.kind))
            {
                throw PackageInvalid(here, "only a container has an overflow");
            }
            const std::string overflow = Fields::Text(json, "overflow", here, "visible");
            if (overflow != "visible" && overflow != "hidden" && overflow != "scroll")
            {
                throw PackageInvalid(here, fmt::format("unknown overflow \"{}\"", overflow));
            }
            // The text was checked just above, so the last branch can only mean "visible". A new
            // overflow name has to be added in both places, or it would be read as Visible.
            desc.overflow =
                overflow == "hidden" ? Overflow::Hidden : (overflow == "scroll" ? Overflow::Scroll : Overflow::Visible);
        }
        const bool hasChildren = json.contains("children");
        // The presence of a key counts, not its content: even an empty "children" list is refused
        // on a text, or on a child that names a component.
        if (hasChildren || json.contains("transitions") || json.contains("controllers"))
        {
            if (!IsContainer(desc.kind))
            {
                throw PackageInvalid(here, "only a container has children, transitions or controllers");
            }
            if (!desc.component.empty())
            {
                throw PackageInvalid(here, "a nested component takes its content from its design");
            }
        }
        if (hasChildren)
        {
            const Json& children = json.at("children");
            if (!children.is_array())
            {
                throw PackageInvalid(here, "children is not a list");
            }
            // The number of children is known, so the vector is sized once; moving finished
            // descriptions, with their own subtrees, on growth is avoided.
            desc.children.reserve(children.size());
            std::size_t index = 0;
            for (const Json& child : children)
            {
                // A child with a usable name gets the parent's path, because ReadElement appends
                // the name itself. One without would fail before that, so its position is put in:
                // the third child of "Main" is reported as "Main/#2".
                const std::string at = child.is_object() && child.contains("name") && child["name"].is_string() &&
                                               !child["name"].get_ref<const std::string&>().empty()
                                           ? here
                                           : here + "/#" + std::to_string(index);
                desc.children.push_back(ReadElement(child, at, false));
                ++index;
            }
        }
        ReadTransitions(json, here, desc);
        ReadControllers(json, here, desc);
        return desc;
    }

private:
    // The fields that belong to some kinds only: color, mode, selected, icon, maxLength, promptText.
    static void ReadLook(const Json& json, const std::string& path, ElementDesc& desc)
    {
        // These three groups decide who may have a color: titled kinds, text kinds and pictures.
        // The other kind tests below name a single kind each.
        const bool titled = desc.kind == ElementKind::Button || desc.kind == ElementKind::Label;
        const bool text = desc.kind == ElementKind::Text || desc.kind == ElementKind::Input;
        const bool picture = desc.kind == ElementKind::Image || desc.kind == ElementKind::Graph;
        if (json.contains("color"))
        {
            if (!titled && !text && !picture)
            {
                throw PackageInvalid(path, "only a text, input, button, label, image or graph has a color");
            }
            const std::string color = Fields::Text(json, "color", path, "");
            // The optional comes back empty for text that is not a colour, and that is tested at
            // once, so a description that gets past here with a "color" key has a real colour.
            desc.color = engine::Color::FromHex(color);
            if (!desc.color)
            {
                throw PackageInvalid(path, fmt::format("color \"{}\" is not #RRGGBB or #RRGGBBAA", color));
            }
        }
        // Because other kinds are refused here, the reads below can run for all kinds: without the
        // keys they give Common and false. The icon, promptText, sound and maxLength checks follow
        // the same pattern.
        if ((json.contains("mode") || json.contains("selected")) && desc.kind != ElementKind::Button)
        {
            throw PackageInvalid(path, "only a button has a mode or selected");
        }
        const std::string mode = Fields::Text(json, "mode", path, "common");
        if (mode != "common" && mode != "check")
        {
            throw PackageInvalid(path, fmt::format("unknown mode \"{}\"", mode));
        }
        desc.mode = mode == "check" ? ButtonMode::Check : ButtonMode::Common;
        desc.selected = Fields::Flag(json, "selected", path, false);
        if (json.contains("icon") && desc.kind != ElementKind::Button)
        {
            throw PackageInvalid(path, "only a button has an icon");
        }
        desc.icon = Fields::Text(json, "icon", path, "");
        if (json.contains("promptText") && desc.kind != ElementKind::Input)
        {
            throw PackageInvalid(path, "only an input has a promptText");
        }
        desc.promptText = Fields::Text(json, "promptText", path, "");
        if (json.contains("sound") && desc.kind != ElementKind::Button)
        {
            throw PackageInvalid(path, "only a button has a sound");
        }
        desc.sound = Fields::Text(json, "sound", path, "");
        if (json.contains("maxLength") && desc.kind != ElementKind::Input)
        {
            throw PackageInvalid(path, "only an input has a maxLength");
        }
        // Unlike the fields above, shape, lineSize and lineColor on another kind are not refused,
        // just not read. A graph without a shape is a "rect".
        if (desc.kind == ElementKind::Graph)
        {
            desc.shape = Fields::Text(json, "shape", path, "rect");
            if (desc.shape != "rect" && desc.shape != "ellipse")
            {
                throw PackageInvalid(path, fmt::format("unknown shape \"{}\"", desc.shape));
            }
            // A whole number in the file; 0, the fallback, passes the check below and only
            // negative values are refused.
            desc.lineSize = static_cast<float>(Fields::Int(json, "lineSize", path, 0));
            if (desc.lineSize < 0)
            {
                throw PackageInvalid(path, "lineSize is negative");
            }
            if (json.contains("lineColor"))
            {
                const std::string color = Fields::Text(json, "lineColor", path, "");
                desc.lineColor = engine::Color::FromHex(color);
                if (!desc.lineColor)
                {
                    throw PackageInvalid(path, fmt::format("lineColor \"{}\" is not #RRGGBB or #RRGGBBAA", color));
                }
            }
        }
        // The limit of 256 is tested before anything is copied. An empty list passes, and the
        // texts keep their file order, repeats included.
        if (const auto items = json.find("items"); items != json.end())
        {
            if (desc.kind != ElementKind::ComboBox)
            {
                throw PackageInvalid(path, "only a combo has items");
            }
            if (!items->is_array() || items->size() > 256)
            {
                throw PackageInvalid(path, "items are not a list of at most 256 texts");
            }
            for (const Json& item : *items)
            {
                if (!item.is_string())
                {
                    throw PackageInvalid(path, "an item is not a text");
                }
                desc.items.push_back(item.get<std::string>());
            }
        }
        // 0 is the value when nothing is set, and for a kind other than an input it is the only
        // possible one, since the key itself was refused above.
        desc.maxLength = Fields::Int(json, "maxLength", path, 0);
        if (desc.maxLength < 0)
        {
            throw PackageInvalid(path, "maxLength is negative");
        }
    }

    // "gears": {"display": {"controller": "Ctrl", "pages": ["a", "b"]}}; other gears are not read.
    static std::optional<ElementDesc::DisplayGear> DisplayGear(const Json& json, const std::string& path)
    {
        // Having no gears, or gears without "display", is normal and gives nullopt; a display gear
        // that is present must be complete.
        const auto gears = json.find("gears");
        if (gears == json.end())
        {
            return std::nullopt;
        }
        if (!gears->is_object())
        {
            throw PackageInvalid(path, "gears is not an object");
        }
        const auto display = gears->find("display");
        if (display == gears->end())
        {
            return std::nullopt;
        }
        if (!display->is_object())
        {
            throw PackageInvalid(path, "the display gear is not an object");
        }
        ElementDesc::DisplayGear gear;
        // Only an empty controller name is refused here; whether the parent has a controller of
        // that name is not looked up, as the parent's controllers are read after its children.
        gear.controller = Fields::Text(*display, "controller", path, "");
        if (gear.controller.empty())
        {
            throw PackageInvalid(path, "the display gear names no controller");
        }
        const auto pages = display->find("pages");
        // The pages key is required, though the list may be empty. The limit of 256 is tested
        // before the names are copied.
        if (pages == display->end() || !pages->is_array() || pages->size() > 256)
        {
            throw PackageInvalid(path, "the display gear's pages are not a list of at most 256 names");
        }
        for (const Json& page : *pages)
        {
            if (!page.is_string())
            {
                throw PackageInvalid(path, "a display gear page is not a text");
            }
            gear.pages.push_back(page.get<std::string>());
        }
        return gear;
    }

    // "gears": {"xy": {"controller": "c", "values": {"page": [x, y]}}, "color": {"controller": "c", "values":
    // {"page": "#RRGGBB"}}}.
    static void ReadValueGears(const Json& json, const std::string& path, ElementDesc& desc)
    {
        const auto gears = json.find("gears");
        if (gears == json.end())
        {
            return;
        }
        // Shared by both value gears: checks the gear called `name`, hands every page and its
        // entry to `value`, which stores or throws, and returns the controller's name. nullopt
        // means the gear is absent, which is no error.
        const auto read = [&](const char* name, auto&& value) -> std::optional<std::string>
        {
            const auto gear = gears->find(name);
            if (gear == gears->end())
            {
                return std::nullopt;
            }
            // gear->end() stands for "no values" in both cases, because iterators of different
            // JSON values must not be compared. A gear that is not an object gets an empty
            // controller too, so the single check below refuses it.
            const auto values = gear->is_object() ? gear->find("values") : gear->end();
            std::string controller = gear->is_object() ? Fields::Text(*gear, "controller", path, "") : "";
            if (controller.empty() || values == gear->end() || !values->is_object() || values->size() > 256)
            {
                throw PackageInvalid(
                    path, fmt::format("the {} gear needs a controller and at most 256 values by page", name));
            }
            for (const auto& [page, entry] : values->items())
            {
                value(page, entry);
            }
            return controller;
        };
        // The callback fills this local while `read` runs, and it reaches desc only once `read`
        // has returned a controller. An absent gear thus leaves desc.xyGear empty instead of set
        // to a gear without values.
        ElementDesc::XyGear xy;
        if (auto controller =
                read("xy",
                     [&](const std::string& page, const Json& entry)
                     {
                         // Exactly two numbers: [10, 20] is stored as that page's position, while
                         // [10] or [10, "20"] is refused.
                         if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number() || !entry[1].is_number())
                         {
                             throw PackageInvalid(path, "an xy gear value is not [x, y]");
                         }
                         xy.values[page] = {entry[0].get<float>(), entry[1].get<float>()};
                     }))
        {
            xy.controller = std::move(*controller);
            desc.xyGear = std::move(xy);
        }
        ElementDesc::ColorGear color;
        if (auto controller = read("color",
                                   [&](const std::string& page, const Json& entry)
                                   {
                                       // An entry that is not a text is turned into nullopt first,
                                       // so it meets the same refusal as a text that is no colour,
                                       // and get<std::string> is not called on a wrong type.
                                       const auto parsed = entry.is_string()
                                                               ? engine::Color::FromHex(entry.get<std::string>())
                                                               : std::nullopt;
                                       if (!parsed)
                                       {
                                           throw PackageInvalid(path, "a color gear value is not #RRGGBB or #RRGGBBAA");
                                       }
                                       color.values[page] = *parsed;
                                   }))
        {
            color.controller = std::move(*controller);
            desc.colorGear = std::move(color);
        }
    }

    // A text's font, fontSize, align, valign, singleLine and ubb.
    static TextLook Look(const Json& json, const std::string& path)
    {
        TextLook look;
        look.font = Fields::Text(json, "font", path, "");
        // The fallback is the value TextLook starts with, so the default size is kept in one
        // place. The range check then covers the default as well as a given size.
        look.fontSize = Fields::Int(json, "fontSize", path, look.fontSize);
        if (look.fontSize < 1 || look.fontSize > TextLook::MaxFontSize)
        {
            throw PackageInvalid(path,
                                 fmt::format("fontSize {} is not from 1 to {}", look.fontSize, TextLook::MaxFontSize));
        }
        const std::string align = Fields::Text(json, "align", path, "center");
        if (align != "left" && align != "center" && align != "right")
        {
            throw PackageInvalid(path, fmt::format("unknown align \"{}\"", align));
        }
        // Only three texts can reach this line, so the final branch means "center". The same holds
        // for valign, where it means "middle".
        look.align = align == "left" ? HorizontalAlign::Left
                                     : (align == "right" ? HorizontalAlign::Right : HorizontalAlign::Center);
        const std::string valign = Fields::Text(json, "valign", path, "middle");
        if (valign != "top" && valign != "middle" && valign != "bottom")
        {
            throw PackageInvalid(path, fmt::format("unknown valign \"{}\"", valign));
        }
        look.valign =
            valign == "top" ? VerticalAlign::Top : (valign == "bottom" ? VerticalAlign::Bottom : VerticalAlign::Middle);
        look.singleLine = Fields::Flag(json, "singleLine", path, false);
        look.ubb = Fields::Flag(json, "ubb", path, false);
        return look;
    }

    // Read for every kind of element, with "both" when the key is missing. Each known text returns
    // at once, so reaching the end means the text is unknown.
    static AutoSizeType AutoSize(const Json& json, const std::string& path)
    {
        const std::string mode = Fields::Text(json, "autoSize", path, "both");
        if (mode == "none")
        {
            return AutoSizeType::None;
        }
        if (mode == "both")
        {
            return AutoSizeType::Both;
        }
        if (mode == "height")
        {
            return AutoSizeType::Height;
        }
        if (mode == "shrink")
        {
            return AutoSizeType::Shrink;
        }
        throw PackageInvalid(path, fmt::format("unknown autoSize \"{}\"", mode));
    }

    // Appends each transition to desc in file order; no key at all leaves the list empty.
    static void ReadTransitions(const Json& json, const std::string& path, ElementDesc& desc)
    {
        const auto found = json.find("transitions");
        if (found == json.end())
        {
            return;
        }
        if (!found->is_array())
        {
            throw PackageInvalid(path, "transitions is not a list");
        }
        for (const Json& transition : *found)
        {
            ElementDesc::TransitionDesc read;
            // A plain text such as "show" is the short form: a name with no items, played once. An
            // entry that is neither text nor object leaves the name empty and is caught by the
            // name check below.
            if (transition.is_string())
            {
                read.name = transition.get<std::string>();
            }
            else if (transition.is_object())
            {
                read.name = Fields::Text(transition, "name", path, "");
                read.times = Fields::Int(transition, "times", path, 1);
                // Allowed are -1 and everything from 1 up; 0 and values such as -2 are refused.
                if (read.times < -1 || read.times == 0)
                {
                    throw PackageInvalid(path, fmt::format("transition \"{}\" times is not -1 or above 0", read.name));
                }
                // Runs before the name check, so an error in the items of a nameless transition is
                // reported with an empty name.
                ReadItems(transition, path, read);
            }
            if (read.name.empty())
            {
                throw PackageInvalid(path, "a transition has no name");
            }
            desc.transitions.push_back(std::move(read));
        }
    }

    // "items": [{"target": "Child", "xy" | "scale" | "alpha" | "rotation": {"from": [..], "to": [..]},
    //            "time": s, "duration": s, "ease": "linear" | "quadIn" | "quadOut" | "quadInOut"}]
    static void ReadItems(const Json& json, const std::string& path, ElementDesc::TransitionDesc& read)
    {
        // Items are optional: a transition may consist of a name and a play count only.
        const auto items = json.find("items");
        if (items == json.end())
        {
            return;
        }
        if (!items->is_array() || items->size() > 256)
        {
            throw PackageInvalid(path, fmt::format("transition \"{}\" items is not a list of at most 256", read.name));
        }
        for (const Json& item : *items)
        {
            if (!item.is_object())
            {
                throw PackageInvalid(path,
                                     fmt::format("transition \"{}\" has an item that is not an object", read.name));
            }
            TransitionItem made;
            made.target = Fields::Text(item, "target", path, "");
            made.time = Fields::Number(item, "time", path).value_or(0.0F);
            made.duration = Fields::Number(item, "duration", path).value_or(0.0F);
            // Written as a negated "all in range" because comparisons with NaN are false: such a
            // value fails here, where a plain "below 0 or above 3600" test would let it through.
            // Both ends, 0 and 3600, are allowed.
            if (!(made.time >= 0 && made.time <= 3600 && made.duration >= 0 && made.duration <= 3600))
            {
                throw PackageInvalid(path, fmt::format("transition \"{}\" has a time outside 0 to 3600 s", read.name));
            }
            const std::string ease = Fields::Text(item, "ease", path, "linear");
            made.ease = ease == "quadIn"      ? TransitionEase::QuadIn
                        : ease == "quadOut"   ? TransitionEase::QuadOut
                        : ease == "quadInOut" ? TransitionEase::QuadInOut
                                              : TransitionEase::Linear;
            // The chain above gives Linear for any text it does not know, so the text is compared
            // once more: "linear" passes, while "bounce" also became Linear but is refused here.
            if (made.ease == TransitionEase::Linear && ease != "linear")
            {
                throw PackageInvalid(path,
                                     fmt::format("transition \"{}\" has an unknown ease \"{}\"", read.name, ease));
            }
            // Counts how many of the four tween keys the item has. The loop does not stop at the
            // first hit, as a second one must be noticed.
            int found = 0;
            // Each row gives the JSON key, the property it sets and how many numbers each end
            // needs: two for xy and scale, one for alpha and rotation.
            for (const auto& [key, property, values] :
                 {std::tuple{"xy", TransitionProperty::XY, 2}, std::tuple{"scale", TransitionProperty::Scale, 2},
                  std::tuple{"alpha", TransitionProperty::Alpha, 1},
                  std::tuple{"rotation", TransitionProperty::Rotation, 1}})
            {
                const auto tween = item.find(key);
                if (tween == item.end())
                {
                    continue;
                }
                ++found;
                made.property = property;
                // In the pairs, made.from and made.to become pointers to their first numbers, so
                // writing through `into` fills `made` itself and not a copy. Both ends are
                // required.
                for (const auto& [end, into] : {std::pair{"from", made.from}, std::pair{"to", made.to}})
                {
                    const auto value = tween->is_object() ? tween->find(end) : tween->end();
                    // The value must be an array of exactly the right length, even for a single
                    // number: alpha takes {"from": [0], "to": [1]}, and a bare 0 is refused.
                    if (!tween->is_object() || value == tween->end() || !value->is_array() ||
                        value->size() != static_cast<std::size_t>(values))
                    {
                        throw PackageInvalid(path, fmt::format("transition \"{}\" {} {} is not {} numbers", read.name,
                                                               key, end, values));
                    }
                    for (int i = 0; i < values; ++i)
                    {
                        into[i] = Fields::NumberValue((*value)[static_cast<std::size_t>(i)], key, path);
                    }
                }
            }
            // None leaves the item with nothing to change. With two, the later row would have
            // overwritten the property and numbers of the earlier one, so such an item is refused
            // as a whole.
            if (found != 1)
            {
                throw PackageInvalid(
                    path, fmt::format("transition \"{}\" has an item without exactly one of xy, scale, alpha, rotation",
                                      read.name));
            }
            read.items.push_back(std::move(made));
        }
    }

    // Appends each controller to desc in file order. The controller's name joins the path once it
    // is known, so later errors point at "Main/tab" rather than at "Main".
    static void ReadControllers(const Json& json, const std::string& path, ElementDesc& desc)
    {
        const auto found = json.find("controllers");
        if (found == json.end())
        {
            return;
        }
        if (!found->is_array())
        {
            throw PackageInvalid(path, "controllers is not a list");
        }
        for (const Json& controller : *found)
        {
            if (!controller.is_object())
            {
                throw PackageInvalid(path, "a controller is not an object");
            }
            ElementDesc::ControllerDesc read;
            read.name = Fields::Text(controller, "name", path, "");
            if (read.name.empty())
            {
                throw PackageInvalid(path, "a controller has no name");
            }
            const std::string at = path + "/" + read.name;
            const auto pages = controller.find("pages");
            // Pages may be missing, which leaves the list empty just as an empty list does.
            if (pages != controller.end())
            {
                if (!pages->is_array())
                {
                    throw PackageInvalid(at, "pages is not a list");
                }
                for (const Json& page : *pages)
                {
                    if (!page.is_string())
                    {
                        throw PackageInvalid(at, "a page is not a text");
                    }
                    read.pages.push_back(page.get<std::string>());
                }
            }
            read.selected = Fields::Int(controller, "selected", at, 0);
            // The sign is tested first, which makes the cast to an unsigned size valid. With two
            // pages, 0 and 1 are accepted and 2 is refused; without pages there is no upper bound.
            if (read.selected < 0 ||
                (!read.pages.empty() && static_cast<std::size_t>(read.selected) >= read.pages.size()))
            {
                throw PackageInvalid(at, "selected is not one of the pages");
            }
            desc.controllers.push_back(std::move(read));
        }
    }
};

} // namespace

namespace
{

// "images": {"<name>": {"atlas": "<PNG resource>", "x": 0, "y": 0, "width": 64, "height": 64}, ...}.
void ReadImages(const Json& json, Package& package)
{
    // Images are optional at this level; ReadAtlas, which needs them, tests for the key before
    // calling. Each entry is checked fully before it is added to the package.
    const auto images = json.find("images");
    if (images == json.end())
    {
        return;
    }
    if (!images->is_object())
    {
        throw PackageInvalid("images", "images is not an object");
    }
    for (const auto& [name, entry] : images->items())
    {
        const std::string path = "images/" + name;
        if (name.empty() || !entry.is_object())
        {
            throw PackageInvalid(path, "an image is not a named object");
        }
        AtlasImage image;
        image.atlas = Fields::Text(entry, "atlas", path, "");
        image.x = Fields::Int(entry, "x", path, 0);
        image.y = Fields::Int(entry, "y", path, 0);
        image.width = Fields::Int(entry, "width", path, 0);
        image.height = Fields::Int(entry, "height", path, 0);
        // The corner may be at 0 but the size must be at least 1 by 1, so an entry that leaves out
        // width or height is refused through its fallback of 0. The rectangle is not compared with
        // the picture's own size, which is not known here.
        if (image.atlas.empty() || image.x < 0 || image.y < 0 || image.width <= 0 || image.height <= 0)
        {
            throw PackageInvalid(path, "an image needs an atlas and a rectangle of it");
        }
        package.images.emplace(name, std::move(image));
    }
}

} // namespace

// Adds the images of a separate atlas description to a package that already has its name, which
// the error text uses. Gives false and sets `error` when the atlas is refused.
bool PackageReader::ReadAtlas(std::string_view bytes, Package& package, std::string& error)
{
    return Refusing(package.name, error,
                    [&]
                    {
                        if (JsonTooDeep(bytes))
                        {
                            throw PackageInvalid("", "the atlas nests too deeply");
                        }
                        // With exceptions turned off, bad JSON gives a discarded value, which is
                        // not an object, so the next check refuses it together with arrays and
                        // plain values.
                        const Json json = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
                        if (!json.is_object() || !json.contains("images"))
                        {
                            throw PackageInvalid("", "the atlas is not an object with images");
                        }
                        // Images are gathered in a package of their own first: if the tenth entry
                        // is refused, the caller's package has not received the nine before it.
                        Package read;
                        ReadImages(json, read);
                        // emplace leaves an existing key alone, so an image the package already
                        // has under that name is kept and the atlas's one is dropped.
                        for (auto& [name, image] : read.images)
                        {
                            package.images.emplace(name, std::move(image));
                        }
                    });
}

// Gives the finished package, or nullptr with the reason in `error`; on success `error` is not
// touched. The package is built locally, so a refusal halfway releases everything read so far.
std::unique_ptr<Package> PackageReader::Read(std::string_view resPath, std::string_view bytes, std::string& error)
{
    // Stands in for the name in errors raised before it is read, as with invalid JSON: package
    // "?": and the reason. It is declared outside the try so that the catch blocks can use it.
    std::string packageName = "?";
    // Caught here and not through Refusing, which takes the package name up front, while this one
    // is found only during the reading.
    try
    {
        if (JsonTooDeep(bytes))
        {
            throw PackageInvalid("", "the description nests too deeply");
        }
        const Json json = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
        // Tested apart from the object check below, so broken JSON and valid JSON of the wrong
        // shape get different messages.
        if (json.is_discarded())
        {
            throw PackageInvalid("", "the description is not valid JSON");
        }
        if (!json.is_object())
        {
            throw PackageInvalid("", "the description is not an object");
        }
        const auto name = json.find("name");
        if (name == json.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
        {
            throw PackageInvalid("", "missing package name");
        }
        // Set before the components are read, so every later error names the package.
        packageName = name->get<std::string>();
        auto package = std::make_unique<Package>();
        package->name = packageName;
        package->resPath = std::string(resPath);

        const auto components = json.find("components");
        if (components == json.end() || !components->is_array())
        {
            throw PackageInvalid("", "components is missing or not a list");
        }
        ElementReader reader;
        std::size_t index = 0;
        for (const Json& component : *components)
        {
            // The position, "#0" for the first, is the path only until ReadElement knows the
            // component's name.
            ElementDesc desc = reader.ReadElement(component, fmt::format("#{}", index), true);
            // Names must be unique because Find returns the first match, and a second component of
            // that name could not be reached. Each new one is compared with all before it.
            if (package->Find(desc.name) != nullptr)
            {
                throw PackageInvalid(desc.name, "a second component of that name");
            }
            package->components.push_back(std::move(desc));
            ++index;
        }
        ReadImages(json, *package);
        return package;
    }
    catch (const PackageInvalid& invalid)
    {
        // A PackageInvalid is a std::exception too, so it has to be caught first; otherwise the
        // element's path would be missing from the text.
        error = invalid.Describe(packageName);
    }
    catch (const std::exception& failure)
    {
        // Other failures, such as a type error from the JSON library or running out of memory,
        // also become an error text instead of leaving this method.
        error = fmt::format("package \"{}\": {}", packageName, failure.what());
    }
    return nullptr;
}

} // namespace uikit
