#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/math/Native.hpp"

namespace testing_support
{

// One call of a native kit entry: its name, the integer operands as bits and the result bits.
struct KitCall
{
    std::string entry;
    std::vector<std::uint32_t> operands;
    std::uint32_t result = 0;

    bool operator==(const KitCall&) const = default;
};

// Puts itself between the number types and the native kit while it lives: every entry call is recorded and
// then forwarded to the table that was in use when it was made. One at a time; main thread only.
class RecordingKit
{
public:
    RecordingKit();
    ~RecordingKit();
    RecordingKit(const RecordingKit&) = delete;
    RecordingKit& operator=(const RecordingKit&) = delete;

    const std::vector<KitCall>& Calls() const;
    // The entry names in call order.
    std::vector<std::string> Entries() const;
    std::size_t Count() const;
    void Clear();
    // One "SFl3(3F800000,41000000)=41000000" line per call.
    std::string Trace() const;

private:
    kest::tessel::NativeApi::Installed m_installed;
};

} // namespace testing_support
