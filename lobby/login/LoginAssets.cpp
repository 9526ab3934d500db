/*
 * Holds the one shared set of hooks, created on first use.
 */
#include "lobby/login/LoginAssets.hpp"

namespace client
{

LoginAssets& LoginAssets::Current()
{
    static LoginAssets assets;
    return assets;
}

} // namespace client
