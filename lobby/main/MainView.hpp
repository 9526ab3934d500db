#pragma once

#include "framework/core/TypeName.hpp"

namespace client
{

// The main screen. So far only the check whether the player is in a match.
class MainView
{
    MOX_TYPE_NAME(MainView, "MainView")
public:
    // Sends TeamStatusREQ; a reply with code 0 naming a match address broadcasts event 10, a non-zero code is
    // written as an error line.
    static void CheckBattle();
};

} // namespace client
