/*
 * Fills a buffer through repeated getrandom calls, since one call may return fewer bytes than
 * asked.
 */
#include "platform/evm/RandomBytes.hpp"

#include <sys/random.h>

#include <cerrno>

namespace evm
{

bool FillRandom(std::uint8_t* out, std::size_t size)
{
    std::size_t done = 0;
    while (done < size)
    {
        const ssize_t got = getrandom(out + done, size - done, 0);
        // An interrupted call copied nothing and is retried; any other failure ends the fill,
        // perhaps with the buffer partly written.
        if (got < 0 && errno == EINTR)
        {
            continue;
        }
        if (got <= 0)
        {
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

} // namespace evm
