#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Input.hpp"

namespace client
{

// The command line of the client executable:
//     client [--data DIR] [--persistent DIR] [--settings FILE] [--frames N] [--realtime] [--screen WxH]
//            [--keys SCRIPT] [--ui-script FILE] [--module-digests FILE] [--dump-ui FILE] [--window]
//            [--screenshot-at N:FILE]... [--audio record|sdl|none] [--hash-log FILE] [--record FILE]
//            [--time-scale S] [--help]
struct ClientOptions
{
    static constexpr std::uint64_t DefaultFrames = 600;

    // Empty paths take their defaults when the client runs (see ClientRun).
    std::filesystem::path data;
    std::filesystem::path persistent;
    std::filesystem::path settings;
    std::filesystem::path moduleDigests;
    std::filesystem::path dumpUi;
    // UI actions by frame (uikit::UiScript); frames count from the first frame after the start-up.
    std::filesystem::path uiScript;
    std::uint64_t frames = DefaultFrames; // 0: until the client quits
    bool realtime = false;
    int screenWidth = 1920;
    int screenHeight = 1080;
    // Key releases: (frame, key), in script order.
    std::vector<std::pair<std::uint64_t, engine::KeyCode>> keys;
    bool help = false;
    // A window of the screen's size: the frames run by the wall clock until it is closed (or --frames).
    bool window = false;
    bool framesGiven = false;
    // (frame, file): a PNG of that frame's picture.
    std::vector<std::pair<std::uint64_t, std::filesystem::path>> screenshots;
    // "record", "sdl" or "none"; empty: "sdl" with a window, else "record".
    std::string audio;
    // Testing options, handed to the code modules as named options (hotload::Host::Option): the hash log of
    // every executed match frame, the replay recording of the match, and the speed of the --realtime clock.
    std::filesystem::path hashLog;
    std::filesystem::path record;
    double timeScale = 1.0;

    static constexpr double MinTimeScale = 0.01;
    static constexpr double MaxTimeScale = 100.0;

    // The options, or none with `error` saying what is wrong.
    static std::optional<ClientOptions> Parse(const std::vector<std::string_view>& arguments, std::string& error);
    // The usage text.
    static std::string Usage();
    // "120:G,300:G": a release of each key at the start of that frame (frames from 1; keys A-Z, 0-9).
    static std::optional<std::vector<std::pair<std::uint64_t, engine::KeyCode>>> ParseKeys(std::string_view script);
};

} // namespace client
