#pragma once

#include <cstdint>

#include "kit/math/DFloat.hpp"
#include "kit/math/DVector3.hpp"

namespace client
{

// The simulation's tuning constants. Field units: the field is the square -100 … 100 in x and y; z is 0.
class GameConfig
{
public:
    using DFloat = kest::tessel::DFloat;

    static constexpr std::int32_t MinimumFieldX = -100;
    static constexpr std::int32_t MinimumFieldY = -100;
    static constexpr std::int32_t MaximumFieldX = 100;
    static constexpr std::int32_t MaximumFieldY = 100;
    // Snakes start within ±70.
    static constexpr std::int32_t SnakeRandomPositionBorderOffset = 30;
    // Least distance between start positions.
    static constexpr std::int32_t SnakeHeadDistanceRange = 40;
    // Bot targets lie within ±130.
    static constexpr std::int32_t BotSnakeTargetRange = 30;
    // Snakes die beyond ±99.
    static constexpr std::int32_t BorderSize = 1;
    static constexpr std::int32_t MaxFoodCount = 200;
    // Frames between a bot's target choices, and of its escape.
    static constexpr std::int32_t BotFindTargetCd = 90;
    static constexpr std::int32_t BotSafePointRadio = 20;
    static constexpr std::int32_t DefaultBodyLength = 10;
    static constexpr std::int32_t MaxPropCount = 10;
    // Least distance between free food positions.
    static constexpr std::int32_t FoodDistance = 5;
    // Food and props lie within ±97.
    static constexpr std::int32_t FoodRandomPositionBorderOffset = 3;
    // Coins of every snake outside PVP.
    static constexpr std::int32_t PveSnakeDefaultCoin = 200;
    // Milliseconds; not used by the simulation.
    static constexpr std::int32_t GameResultWaitingTime = 2000;
    // Camera sizes after un-zoom and while zoomed out.
    static constexpr std::int32_t CameraZoom = 10;
    static constexpr std::int32_t CameraZoomOut = 15;
    // Not used.
    static constexpr std::int32_t BotBoostMinCd = 300;
    static constexpr std::int32_t BotBoostMaxCd = 600;
    static constexpr std::int32_t MaxMapId = 7;
    static constexpr std::int32_t MaxFoodTypeId = 5;
    // Frames before play.
    static constexpr std::int32_t MatchPrepareTime = 90;

    // View values: engine numbers the view reads as f(); the simulation never computes with them.
    static constexpr DFloat ScaleUpStepsRatio = DFloat::FromMem(0x3C23D70Au);     // 0.01
    static constexpr DFloat HeadMoveSmoothSpeed = DFloat::FromMem(0x41200000u);   // 10
    static constexpr DFloat HeadRotateSmoothSpeed = DFloat::FromMem(0x41200000u); // 10
    static constexpr DFloat VisualBodySmoothSpeed = DFloat::FromMem(0x3DCCCCCDu); // 0.1
    static constexpr DFloat SizeScale = DFloat::FromMem(0x38D1B717u);             // 0.0001
    static constexpr DFloat RotDump = DFloat::FromMem(0x41200000u);               // 10

    // Head advance per frame.
    static constexpr DFloat MoveSpeed = DFloat::FromMem(0x3E99999Au); // 0.3
    // Spacing of body segments at placement.
    static constexpr DFloat BodyOffset = DFloat::FromMem(0x3F400000u); // 0.75
    // Speed factor while boosting.
    static constexpr DFloat BoostSpeed = DFloat::FromMem(0x3FC00000u); // 1.5
    // Lerp factor of segments and flying food per frame.
    static constexpr DFloat BodySmoothSpeed = DFloat::FromMem(0x3E800000u);    // 0.25
    static constexpr DFloat FoodEatRange = DFloat::FromMem(0x3F800000u);       // 1
    static constexpr DFloat GhostFoodEatRange = DFloat::FromMem(0x40000000u);  // 2
    static constexpr DFloat MagicFoodEatRange = DFloat::FromMem(0x40800000u);  // 4: the magnet's pull
    static constexpr DFloat PropEatRange = DFloat::FromMem(0x40000000u);       // 2
    static constexpr DFloat BodyCollisionRange = DFloat::FromMem(0x3F800000u); // 1
    static constexpr DFloat BotSafeRange = DFloat::FromMem(0x41200000u);       // 10
    // Angle lerp factor per frame.
    static constexpr DFloat SnakeRotateSpeed = DFloat::FromMem(0x3E99999Au); // 0.3
    // Frames a magnet and a zoom last.
    static constexpr std::int32_t MagnetDuration = 300;
    static constexpr std::int32_t ZoomDuration = 300;
    // The skin-preview snake: its position (a view value) and its segments.
    static constexpr kest::tessel::DVector3 DemoSnakePosition{DFloat::FromMem(0x40400000u),
                                                              DFloat::FromMem(0x40400000u), DFloat::zero};
    static constexpr std::int32_t DemoSnakeBodyCount = 10;
};

} // namespace client
