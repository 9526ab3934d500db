#pragma once

#include "framework/pools/ObjectPool.hpp"
#include "framework/pools/PooledObject.hpp"

namespace client
{

// A link of a state chain from the plain pool of Self: Next is the pending state and belongs to this one, so
// giving a state back gives its whole chain back.
template <class Self>
class StateChain : public PooledObject
{
public:
    Self* Next = nullptr;

    // A pooled state filled by Self::CopyTo; a deep clone copies the chain behind it too.
    Self* Clone(bool deep) const
    {
        Self* copy = ObjectPool<Self>::Get();
        static_cast<const Self*>(this)->CopyTo(*copy);
        if (deep && Next != nullptr)
        {
            copy->Next = Next->Clone(true);
        }
        return copy;
    }

    void OnRelease() override
    {
        Self* next = Next;
        Next = nullptr;
        if (next != nullptr)
        {
            next->Release();
        }
    }
};

} // namespace client
