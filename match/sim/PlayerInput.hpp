#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "kit/io/BytesReader.hpp"
#include "kit/io/BytesWriter.hpp"

namespace kest::proto
{
class PlayerActionACK;
} // namespace kest::proto

namespace client
{

// One player's input of a frame. Frame execution writes it before the frame runs (ApplyActionCommand); the
// player system reads moveDir and button. The msg fields are copies of the last applied action and, with
// enableAI, all the hash sees.
class PlayerInput
{
public:
    static constexpr std::size_t ButtonCount = 6;

    std::int32_t moveDir = -1; // -1: no direction
    std::int32_t combo = -1;
    std::array<bool, ButtonCount> button{};
    bool enableAI = false;
    bool isBot = false;
    std::int32_t msgmoveDir = -1;
    std::int32_t msgcombo = -1;
    std::array<bool, ButtonCount> msgbutton{};
    std::int32_t frame = 0; // the frame the msg fields were applied for
    std::int32_t surrenderFrame = 0;
    bool surrenderVote = false;

    // Bits 16 … 21: msgbutton; bit 24: enableAI; bits 8 … 15: min(255, msgmoveDir + 1) when msgmoveDir >= 0.
    std::int32_t GetHashCode() const;
    // GetHashCode() when the record was applied for frameId, else frame.
    std::int32_t GetHashCodeEx(std::int32_t frameId) const;
    // Copies moveDir and the button values.
    void CopyFrom(const PlayerInput& src);
    // moveDir and the six button values only.
    bool Equals(const PlayerInput& other) const;
    bool operator==(const PlayerInput& other) const { return Equals(other); }

    // moveDir, the six buttons, enableAI, surrenderFrame, surrenderVote, in that order. Nothing in the match calls
    // them. Deserialize changes the record only when every value was read.
    bool Serialize(kest::tessel::BytesWriter& writer) const;
    bool Deserialize(kest::tessel::BytesReader& reader);

    // moveDir, a blank, then "1" or "0" for each of the first five buttons: "12 10000".
    std::string ToString() const;
};

// Writes one action command into the player's input record for the frame about to run (frameId + 1): combo,
// direction and the six buttons (bit 0 is button A), each with its msg copy. The caller has already checked
// the command's player index and left records with enableAI alone.
void ApplyActionCommand(PlayerInput& input, const kest::proto::PlayerActionACK& command, std::int32_t frameId);

} // namespace client
