#pragma once

#include <unistd.h>

#include <fstream>

namespace bench_support
{

// The process's resident memory in KiB (Linux: /proc/self/statm).
inline double RssKb()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1024.0;
}

} // namespace bench_support
