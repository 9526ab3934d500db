#include "platform/uikit/TextField.hpp"

namespace uikit
{

void TextField::SetVar(std::string_view name, std::string value)
{
    if (!m_template)
    {
        m_template = m_text;
    }
    m_vars[std::string(name)] = std::move(value);
}

void TextField::FlushVars()
{
    if (!m_template)
    {
        return;
    }
    const std::string& source = *m_template;
    std::string out;
    out.reserve(source.size());
    std::size_t at = 0;
    while (at < source.size())
    {
        const std::size_t open = source.find('{', at);
        const std::size_t close = open == std::string::npos ? std::string::npos : source.find('}', open + 1);
        if (close == std::string::npos)
        {
            out.append(source, at, std::string::npos);
            break;
        }
        out.append(source, at, open - at);
        const auto found = m_vars.find(std::string_view(source).substr(open + 1, close - open - 1));
        if (found != m_vars.end())
        {
            out += found->second;
        }
        else
        {
            out.append(source, open, close - open + 1);
        }
        at = close + 1;
    }
    m_text = std::move(out);
}

} // namespace uikit
