#pragma once

#include <string>
#include <string_view>

#include "platform/uikit/Element.hpp"

namespace uikit
{

// An element that shows the content named by its url: the drawing shows a "ui://<package>/<image>" picture
// stretched over it (headless: the url is only kept).
class Loader : public Element
{
public:
    static constexpr std::string_view FullTypeName = "uikit.Loader";

    ElementKind Kind() const override { return ElementKind::Loader; }

    const std::string& url() const { return m_url; }
    void SetUrl(std::string url) { m_url = std::move(url); }

private:
    std::string m_url;
};

} // namespace uikit
