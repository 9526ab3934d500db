#pragma once

#include <functional>

namespace client
{

// The match connection as the application object's debug key sees it.
class IMatchMessenger
{
public:
    virtual ~IMatchMessenger() = default;
    // Stops the connection.
    virtual void Stop() = 0;
};

// Where the application object finds the messenger manager's match messenger. The messenger manager installs
// the finder when it wakes; without a finder, or when the finder answers nullptr (no manager, or no match
// messenger), there is none. Main thread only.
class MatchMessengerAccess
{
public:
    using Finder = std::function<IMatchMessenger*()>;
    static void SetFinder(Finder finder);
    static void Reset();
    static IMatchMessenger* Find();
};

} // namespace client
