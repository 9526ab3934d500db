#pragma once

namespace mox
{

// Compares two values: negative when x orders first, 0 when equal, positive when y orders first.
template <class T>
class IComparer
{
public:
    virtual ~IComparer() = default;
    virtual int Compare(const T& x, const T& y) const = 0;
};

} // namespace mox
