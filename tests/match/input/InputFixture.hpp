/*
 * Gives the input tests a clean set of input statics and records what the sampler sends. SetUp
 * resets the statics first and then installs a tick source and a frame sender that write into the
 * fixture; the tests set buttons or stick, call the sampler and read sent. TearDown removes the
 * hooks and clears the statics again, since they outlive each test.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "match/input/GameInput.hpp"
#include "match/input/GameUtility.hpp"
#include "match/input/InputSampler.hpp"
#include "match/input/JoystickModule.hpp"
#include "match/input/ScriptedInput.hpp"
#include "match/sim/GameContext.hpp"
#include "net/proto/MatchMessages.hpp"

namespace input_tests
{

// One command as the frame stream got it.
struct Sent
{
    std::int32_t dir = 0;
    std::uint8_t button = 0;
    std::int32_t time = 0;
    std::int32_t combo = 0;
    std::int32_t frameId = 0;
};

// The input statics cleared and the frame stream recorded, around each test.
class InputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        client::GameInput::Reset();
        client::JoystickModule::Release();
        client::InputSampler::ResetForMatch();
        client::ScriptedInput::Reset();
        client::InputSampler::Tick = [this] { return tick; };
        client::InputSampler::FrameSender =
            [this](client::PoolPtr<kest::proto::IProtoMessage> cmd, std::int32_t frameId)
        {
            // The cast to a reference throws on another message type, so a wrong command fails the
            // test instead of being recorded.
            const auto& ack = dynamic_cast<const kest::proto::PlayerActionACK&>(*cmd);
            sent.push_back(Sent{ack.Dir, ack.Button, ack.Time, ack.Combo, frameId});
        };
    }
    void TearDown() override
    {
        // Both hooks capture this fixture, so they are removed before it is destroyed.
        client::InputSampler::FrameSender = nullptr;
        client::InputSampler::Tick = nullptr;
        client::JoystickModule::Release();
        client::GameInput::Reset();
        client::InputSampler::ResetForMatch();
        client::ScriptedInput::Reset();
    }

    // The numbers (from 1) of the sends among `calls` samples with the input as it stands.
    std::vector<int> SentAmong(int calls)
    {
        std::vector<int> numbers;
        for (int i = 1; i <= calls; ++i)
        {
            // A sample that sends nothing leaves the size unchanged, and its number is skipped.
            const std::size_t before = sent.size();
            client::InputSampler::SendInput(context);
            if (sent.size() > before)
            {
                numbers.push_back(i);
            }
        }
        return numbers;
    }

    client::GameContext context;
    std::vector<Sent> sent;
    std::uint32_t tick = 0;
};

} // namespace input_tests
