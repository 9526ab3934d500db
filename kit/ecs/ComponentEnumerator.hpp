#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "kit/ecs/Component.hpp"

namespace kest::tessel::ecs
{

// The one reusable cursor over the components of one class. It owns that class's list, in the order of adding;
// the cursor is an index into it and reads the count anew on every step, so components added during a pass are
// reached in the same pass and removing the current one skips the next.
class ComponentEnumerator
{
public:
    ComponentEnumerator() = default;
    ComponentEnumerator(const ComponentEnumerator&) = delete;
    ComponentEnumerator& operator=(const ComponentEnumerator&) = delete;

    IComponent* Current() const { return current; }

    bool MoveNext()
    {
        if (index < std::numeric_limits<std::int32_t>::max())
        {
            ++index;
        }
        if (index >= 0 && static_cast<std::size_t>(index) < list.size())
        {
            current = list[static_cast<std::size_t>(index)];
            return true;
        }
        return false;
    }

    // Back to before the first element; Current stays as it was.
    void Reset() { index = -1; }
    void Dispose() {}

    const std::vector<IComponent*>& List() const { return list; }

private:
    friend class Context;

    std::vector<IComponent*> list;
    std::int32_t index = -1;
    IComponent* current = nullptr;
};

} // namespace kest::tessel::ecs
