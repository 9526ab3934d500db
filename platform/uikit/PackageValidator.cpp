/*
 * Measures each designed component once by a depth-first walk and throws PackageInvalid at the
 * first broken rule. Visit keeps the state and stored result of a component, Measure walks the
 * elements inside one, and the two call each other wherever an element nests a component. Validate
 * runs the walk through Refusing and returns its answer.
 */
#include "platform/uikit/PackageValidator.hpp"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>

#include "platform/uikit/PackageInvalid.hpp"

namespace uikit
{
namespace
{

// Depth and expanded size of each designed component, through the components it nests; finds cycles.
class Checker
{
public:
    // The states run parallel to the package's components, index for index. The package is held by
    // reference and must outlive the checker.
    explicit Checker(const Package& package) : m_package(package), m_states(package.components.size()) {}

    void CheckAll()
    {
        for (std::size_t i = 0; i < m_package.components.size(); ++i)
        {
            Visit(i, m_package.components[i].name);
        }
    }

private:
    struct Metrics
    {
        int depth = 0;
        std::size_t count = 0;
    };
    enum class State : std::uint8_t
    {
        New,
        Visiting,
        Done,
    };
    struct Entry
    {
        State state = State::New;
        Metrics metrics;
    };

    std::size_t IndexOf(std::string_view name, const std::string& path) const
    {
        for (std::size_t i = 0; i < m_package.components.size(); ++i)
        {
            if (m_package.components[i].name == name)
            {
                return i;
            }
        }
        throw PackageInvalid(path, fmt::format("unknown component \"{}\"", name));
    }

    Metrics Visit(std::size_t index, const std::string& path)
    {
        Entry& entry = m_states[index];
        // Meeting a component that is still being measured means it contains itself. With A
        // holding B and B holding A, the visits run A, B, A, and the third throws instead of
        // recursing without end.
        if (entry.state == State::Visiting)
        {
            throw PackageInvalid(
                path, fmt::format("nested components form a cycle through \"{}\"", m_package.components[index].name));
        }
        if (entry.state == State::New)
        {
            entry.state = State::Visiting;
            const ElementDesc& desc = m_package.components[index];
            const Metrics metrics = Measure(desc, desc.name);
            m_states[index].state = State::Done;
            m_states[index].metrics = metrics;
        }
        return m_states[index].metrics;
    }

    Metrics Measure(const ElementDesc& desc, const std::string& path)
    {
        // A list item only has to exist. It isn't visited, so it adds no depth or count, and a
        // list may name the component it sits in.
        if (!desc.item.empty())
        {
            IndexOf(desc.item, path);
        }
        // The nested component's metrics stand for this element, which adds no level of its own.
        if (!desc.component.empty())
        {
            return Visit(IndexOf(desc.component, path), path);
        }
        // An element without children measures 1 and 1; one with two such children gets depth 2
        // and count 3.
        Metrics metrics{1, 1};
        for (const ElementDesc& child : desc.children)
        {
            const Metrics inner = Measure(child, path + "/" + child.name);
            metrics.depth = std::max(metrics.depth, inner.depth + 1);
            // Held at one past the limit, which is enough to fail the check below however many
            // children follow.
            metrics.count = std::min(metrics.count + inner.count, Package::MaxElements + 1);
        }
        // Checked after the children of each element, so the path names the innermost element that
        // crosses the limit.
        if (metrics.depth > Package::MaxDepth)
        {
            throw PackageInvalid(path, fmt::format("elements nest deeper than {}", Package::MaxDepth));
        }
        if (metrics.count > Package::MaxElements)
        {
            throw PackageInvalid(path, fmt::format("expands to more than {} elements", Package::MaxElements));
        }
        return metrics;
    }

    const Package& m_package;
    std::vector<Entry> m_states;
};

} // namespace

bool PackageValidator::Validate(const Package& package, std::string& error)
{
    return Refusing(package.name, error, [&package] { Checker(package).CheckAll(); });
}

} // namespace uikit
