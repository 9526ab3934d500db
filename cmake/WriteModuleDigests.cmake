# cmake -DOUT=<header> "-DMODULES=<asset>=<file>|<asset>=<file>" -P WriteModuleDigests.cmake
# Writes the launcher's built-in digest list: one "<sha-256>  <asset>" line per module. The header is rewritten
# only when a digest changed.
string(REPLACE "|" ";" modules "${MODULES}")
set(lines "")
foreach(pair ${modules})
    string(FIND "${pair}" "=" at)
    string(SUBSTRING "${pair}" 0 ${at} asset)
    math(EXPR from "${at} + 1")
    string(SUBSTRING "${pair}" ${from} -1 file)
    file(SHA256 "${file}" digest)
    string(APPEND lines "${digest}  ${asset}\n")
endforeach()
set(text "#pragma once

// Written by the build (cmake/WriteModuleDigests.cmake): the SHA-256 of each code module as built.
#include <string_view>

namespace client::builtin
{

inline constexpr std::string_view ModuleDigests = R\"digests(${lines})digests\";

} // namespace client::builtin
")
set(old "")
if(EXISTS "${OUT}")
    file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
    file(WRITE "${OUT}" "${text}")
endif()
