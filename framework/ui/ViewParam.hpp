#pragma once

#include <any>
#include <memory>
#include <utility>

namespace mox::ui
{

// Base of the parameter records a view receives as its Data (a message box's callback record, for example).
class ViewParam
{
public:
    virtual ~ViewParam() = default;
};

// A view's Data holding a new T: the record as a std::shared_ptr<ViewParam>.
template <class T, class... Args>
std::any MakeParam(Args&&... args)
{
    return std::any(std::shared_ptr<ViewParam>(std::make_shared<T>(std::forward<Args>(args)...)));
}

// The record of class T (or of a class derived from T) that a view's Data holds; nullptr for anything else.
template <class T>
T* ParamAs(const std::any& data)
{
    const auto* held = std::any_cast<std::shared_ptr<ViewParam>>(&data);
    return held != nullptr ? dynamic_cast<T*>(held->get()) : nullptr;
}

} // namespace mox::ui
