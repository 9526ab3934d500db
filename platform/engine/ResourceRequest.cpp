/*
 * Stores the result before marking the request done; later updates then return early.
 */
#include "platform/engine/ResourceRequest.hpp"

#include "platform/engine/Resources.hpp"

namespace engine
{

void ResourceRequest::Update()
{
    if (isDone())
    {
        return;
    }
    m_asset = Resources::Load(m_path);
    SetDone();
}

} // namespace engine
