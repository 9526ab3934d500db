#pragma once

namespace kest::tessel::ecs
{

class Context;

// The frame time the update phases pass through to their systems, unchanged; it never feeds the simulation.
using TimeStep = float;

// Marker base of every system; a system takes part in the phases whose interfaces it implements.
class ISystem
{
public:
    virtual ~ISystem() = default;
};

class IInitializeSystem : public virtual ISystem
{
public:
    virtual void Initialize(Context& ctx) = 0;
};

class IUpdateSystem : public virtual ISystem
{
public:
    virtual void Update(Context& ctx, TimeStep timeStep) = 0;
};

class IFixedUpdateSystem : public virtual ISystem
{
public:
    virtual void FixedUpdate(Context& ctx) = 0;
};

class ILateUpdateSystem : public virtual ISystem
{
public:
    virtual void LateUpdate(Context& ctx, TimeStep timeStep) = 0;
};

class IShutDownSystem : public virtual ISystem
{
public:
    virtual void Shutdown(Context& ctx) = 0;
};

class IFixedCleanupSystem : public virtual ISystem
{
public:
    virtual void Cleanup(Context& ctx) = 0;
};

// Told when SetSystemEnable switches the systems of its own class.
class ISystemActivateHandler : public virtual ISystem
{
public:
    virtual void Activate(Context& ctx) = 0;
    virtual void Deactivate(Context& ctx) = 0;
};

} // namespace kest::tessel::ecs

// The store's second name set: the same types under tessel::ecs.
namespace tessel
{
namespace ecs = kest::tessel::ecs;
} // namespace tessel
