/*
 * Finds the segment's sprite renderer and eases the segment's height toward the part in front.
 */
#include "lobby/skins/DemoBodypart.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/SpriteRenderer.hpp"
#include "platform/engine/Time.hpp"

namespace client
{

void DemoBodypart::Awake()
{
    if (engine::GameObject* shape = gameObject().FindChild("Shape"))
    {
        bodyShape = shape->GetComponent<engine::SpriteRenderer>();
    }
}

void DemoBodypart::DelayedFollow()
{
    engine::GameObject* front = target.Get();
    // Without a part in front the segment stays where it is.
    if (front == nullptr)
    {
        return;
    }
    engine::Transform& transform = gameObject().transform();
    engine::Vector3 position = transform.position();
    // SmoothDamp updates velY in place, and the next frame needs that value; resetting it between
    // frames would make the motion jerk.
    position.y = engine::Mathf::SmoothDamp(position.y, front->transform().position().y, velY, SmoothTime,
                                           engine::Time::deltaTime());
    transform.SetPosition(position);
}

} // namespace client
