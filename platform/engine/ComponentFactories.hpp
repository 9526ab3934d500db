#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine
{

class Component;
class GameObject;

// Adds a component to the object and returns it (nullptr when it could not be added).
using ComponentFactory = Component* (*)(GameObject& gameObject);
// Finds the factory of a component name; nullptr when there is none.
using FactoryLookup = std::function<ComponentFactory(std::string_view name)>;

// The components that object templates may name, by name. Filled by the owner's one RegisterAll() (the arena,
// tests); the code modules offer theirs through hotload::TemplateInstance. Main thread only.
class ComponentFactories
{
public:
    // Adds or replaces the factory of that name; a null factory or an empty name is ignored.
    static void Add(std::string name, ComponentFactory factory);
    static ComponentFactory Find(std::string_view name);
    static std::size_t Count();
    static void Clear();
};

} // namespace engine
