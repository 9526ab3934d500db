/*
 * Swaps in a native table whose entries log each call and pass it on. KEST_TESSEL_ENTRIES is
 * expanded twice, once for a static recorder per entry and once to point the table at them, so
 * both follow the entry list. Forward table, log and in-use flag are file-level because plain
 * function pointers carry no object. The constructor fills them before it installs the table.
 */
#include "tests/support/RecordingKit.hpp"

#include <stdexcept>
#include <type_traits>

#include <fmt/format.h>

namespace testing_support
{

namespace
{

using kest::tessel::NativeApi;
using kest::tessel::NativeTable;

NativeTable s_forward;
std::vector<KitCall> s_calls;
bool s_active = false;

template <class T>
void AddOperand(std::vector<std::uint32_t>& operands, T value)
{
    // Operands of other types leave no trace, so a recorded list can be shorter than the call's
    // arguments. A signed 32-bit -1 is kept as FFFFFFFF.
    if constexpr (std::is_integral_v<T>)
    {
        operands.push_back(static_cast<std::uint32_t>(value));
    }
}

template <class... Args>
std::vector<std::uint32_t> Operands(Args... args)
{
    std::vector<std::uint32_t> operands;
    (AddOperand(operands, args), ...);
    return operands;
}

struct Recorders
{
#define KIT_RECORDER(name, result, params, args)                                                                       \
    static result name params                                                                                          \
    {                                                                                                                  \
        const result r = s_forward.name args;                                                                          \
        s_calls.push_back(KitCall{#name, Operands args, static_cast<std::uint32_t>(r)});                               \
        return r;                                                                                                      \
    }
    KEST_TESSEL_ENTRIES(KIT_RECORDER)
#undef KIT_RECORDER
};

NativeTable RecordingTable()
{
    if (s_active)
    {
        // Thrown before anything is touched: the first kit's forward table and log stay as they
        // were, and as the second object was not fully made, its destructor does not run and clear
        // the flag.
        throw std::logic_error("RecordingKit: one at a time");
    }
    s_active = true;
    // Must be read before Install, or the recorders would forward to themselves without end.
    s_forward = NativeApi::Current();
    s_calls.clear();
    NativeTable table;
#define KIT_RECORDER_SLOT(name, result, params, args) table.name = &Recorders::name;
    KEST_TESSEL_ENTRIES(KIT_RECORDER_SLOT)
#undef KIT_RECORDER_SLOT
    return table;
}

} // namespace

RecordingKit::RecordingKit() : m_installed(NativeApi::Install(RecordingTable())) {}

RecordingKit::~RecordingKit()
{
    s_active = false;
}

const std::vector<KitCall>& RecordingKit::Calls() const
{
    return s_calls;
}

std::vector<std::string> RecordingKit::Entries() const
{
    std::vector<std::string> names;
    names.reserve(s_calls.size());
    for (const auto& call : s_calls)
    {
        names.push_back(call.entry);
    }
    return names;
}

std::size_t RecordingKit::Count() const
{
    return s_calls.size();
}

void RecordingKit::Clear()
{
    s_calls.clear();
}

std::string RecordingKit::Trace() const
{
    std::string out;
    for (const auto& call : s_calls)
    {
        std::string ops;
        for (std::size_t i = 0; i < call.operands.size(); ++i)
        {
            ops += fmt::format("{}{:08X}", i == 0 ? "" : ",", call.operands[i]);
        }
        out += fmt::format("{}({})={:08X}\n", call.entry, ops, call.result);
    }
    return out;
}

} // namespace testing_support
