/*
 * Answers text lookups from the Language table by way of an index from key to row number. A lookup
 * asks the shared FirstRowIndex for the row and lets Column pick the text of one language. What a
 * failed lookup gives depends on the overload: the one for the current language returns the key,
 * the one with an explicit language returns an empty text. ResetIndex makes the next lookup
 * rebuild the index.
 */
#include "lobby/language/LanguageHelper.hpp"

#include <cstddef>
#include <string_view>
#include <unordered_map>

#include "framework/data/GlobalData.hpp"
#include "framework/ui/TextLookup.hpp"

namespace client
{
namespace
{

using kest::table::GlobalData;
using kest::table::LanguageDefine;
using kest::table::LanguageType;

// Points into the row, so the result lasts only as long as the table's row does. MAX and values
// outside the enum give null, which the callers turn into their own fallback.
const std::string* Column(const LanguageDefine& row, LanguageType language)
{
    switch (language)
    {
        case LanguageType::ENGLISH:
            return &row.ENGLISH;
        case LanguageType::KOREAN:
            return &row.KOREAN;
        case LanguageType::JAPANESE:
            return &row.JAPANESE;
        case LanguageType::THAI:
            return &row.THAI;
        case LanguageType::VIETNAMESE:
            return &row.VIETNAMESE;
        case LanguageType::MALAY:
            return &row.MALAY;
        case LanguageType::ZH_HANT:
            return &row.ZH_HANT;
        case LanguageType::MAX:
            break;
    }
    return nullptr;
}

// The first row of each key. Rebuilt when the table's storage or size changes, and whenever a row it points at
// no longer carries the key.
class FirstRowIndex
{
public:
    const LanguageDefine* Find(const std::string& id)
    {
        const std::vector<LanguageDefine>& rows = GlobalData::Table.Language;
        if (rows.data() != m_data || rows.size() != m_size)
        {
            Rebuild(rows);
        }
        const auto found = m_first.find(id);
        if (found == m_first.end())
        {
            return nullptr;
        }
        // The row is checked again because a table edited in place keeps its address and size. A
        // key that is absent from the index gets no such second look, which is why ResetIndex is
        // needed after adding keys in place.
        if (found->second < rows.size() && rows[found->second].ID == id)
        {
            return &rows[found->second];
        }
        Rebuild(rows);
        const auto again = m_first.find(id);
        return again != m_first.end() ? &rows[again->second] : nullptr;
    }

    void Reset()
    {
        m_first.clear();
        m_data = nullptr;
        // No vector has this size, so the next Find rebuilds even for an empty table, whose data()
        // may also be null.
        m_size = static_cast<std::size_t>(-1);
    }

private:
    void Rebuild(const std::vector<LanguageDefine>& rows)
    {
        m_first.clear();
        m_first.reserve(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
        {
            // try_emplace leaves an existing key alone, so with rows A, B, A the key A stays at 0,
            // as a scan from the top would find it.
            m_first.try_emplace(rows[i].ID, i);
        }
        m_data = rows.data();
        m_size = rows.size();
    }

    std::unordered_map<std::string, std::size_t> m_first;
    const LanguageDefine* m_data = nullptr;
    std::size_t m_size = static_cast<std::size_t>(-1);
};

FirstRowIndex& Index()
{
    static FirstRowIndex s_index;
    return s_index;
}

} // namespace

std::string LanguageHelper::GetLanguage(const std::string& id)
{
    if (const LanguageDefine* row = Index().Find(id))
    {
        if (const std::string* text = Column(*row, LANGUAGE_TYPE))
        {
            return *text;
        }
    }
    return id;
}

std::string LanguageHelper::GetLanguage(LanguageType language, const std::string& id)
{
    if (const LanguageDefine* row = Index().Find(id))
    {
        if (const std::string* text = Column(*row, language))
        {
            return *text;
        }
    }
    return {};
}

void LanguageHelper::InitLanguage(LanguageType language)
{
    LANGUAGE_TYPE = language;
}

void LanguageHelper::InstallTextLookup()
{
    mox::ui::TextLookup::Set([](const std::string& key) { return GetLanguage(key); });
}

std::string LanguageHelper::GetLanguageByScan(const std::string& id)
{
    for (const LanguageDefine& row : GlobalData::Table.Language)
    {
        if (row.ID == id)
        {
            if (const std::string* text = Column(row, LANGUAGE_TYPE))
            {
                return *text;
            }
        }
    }
    return id;
}

void LanguageHelper::ResetIndex()
{
    Index().Reset();
}

} // namespace client
