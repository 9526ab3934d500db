#pragma once

#include <vector>

#include "framework/data/LanguageDefine.hpp"

namespace kest::table
{

// The design data read at start-up. Main thread only.
class GlobalData
{
public:
    struct TableData
    {
        // The rows of "Language", in stored order.
        std::vector<LanguageDefine> Language;
    };

    static inline TableData Table;
};

} // namespace kest::table
