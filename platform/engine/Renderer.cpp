/*
 * Tests IsAlive first, so a destroyed renderer never reaches for its game object.
 */
#include "platform/engine/Renderer.hpp"

#include "platform/engine/GameObject.hpp"

namespace engine
{

bool Renderer::IsDrawn() const
{
    return IsAlive() && m_enabled && gameObject().activeInHierarchy();
}

} // namespace engine
