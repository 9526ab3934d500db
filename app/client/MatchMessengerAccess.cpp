/*
 * Keeps one replaceable finder function and asks it anew on every Find, so no messenger pointer is
 * stored here.
 */
#include "app/client/MatchMessengerAccess.hpp"

#include <utility>

namespace client
{
namespace
{

MatchMessengerAccess::Finder& Current()
{
    static MatchMessengerAccess::Finder finder;
    return finder;
}

} // namespace

void MatchMessengerAccess::SetFinder(Finder finder)
{
    Current() = std::move(finder);
}

void MatchMessengerAccess::Reset()
{
    Current() = nullptr;
}

IMatchMessenger* MatchMessengerAccess::Find()
{
    // An empty std::function throws when called, hence the test first.
    const Finder& finder = Current();
    return finder ? finder() : nullptr;
}

} // namespace client
