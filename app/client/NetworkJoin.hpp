#pragma once

namespace client
{

// Joins the network layer to the layers above it: the handler tables of the match and the lobby (in that
// order), the loading view and battle check the long connections ask for, the lobby view the match flow returns to, and
// the match messenger that the debug key G finds. Call before the messenger manager wakes. Main thread only.
void InstallNetworkJoin();

} // namespace client
