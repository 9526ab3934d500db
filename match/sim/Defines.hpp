#pragma once

#include <cstdint>

#include "kit/math/DFloat.hpp"

namespace client
{

// Button ids, game-message ids and the match's timing.
class Defines
{
public:
    // Index of each input button in the button arrays; button A is boost.
    static constexpr std::int32_t ButtonA = 0;
    static constexpr std::int32_t ButtonB = 1;
    static constexpr std::int32_t ButtonC = 2;
    static constexpr std::int32_t ButtonD = 3;
    static constexpr std::int32_t ButtonE = 4;
    static constexpr std::int32_t ButtonF = 5;
    static constexpr std::int32_t ButtonCount = 6;

    // Frames of preparation.
    static constexpr std::int32_t RoundReadyTime = 90;

    // Ids of the general game messages; 0, 16, 20, 22, 32 and 36 have no message class.
    static constexpr std::int32_t MSG_BallStateChanged = 0;
    static constexpr std::int32_t MSG_PlayerStateChanged = 1;
    static constexpr std::int32_t MSG_MatchStateChanged = 2;
    static constexpr std::int32_t MSG_ShootAnimation = 3;
    static constexpr std::int32_t MSG_PlayerAnimation = 4;
    static constexpr std::int32_t MSG_BallIsAttachable = 5;
    static constexpr std::int32_t MSG_GameResult = 6;
    static constexpr std::int32_t MSG_PlayerNotify = 7;
    static constexpr std::int32_t MSG_Redraw = 8;
    static constexpr std::int32_t MSG_AIBehaviors = 9;
    static constexpr std::int32_t MSG_GMCommand = 10;
    static constexpr std::int32_t MSG_FSStateChanged = 11;
    static constexpr std::int32_t MSG_SpectorStateChanged = 12;
    static constexpr std::int32_t MSG_CameraStateChanged = 13;
    static constexpr std::int32_t MSG_CombatStatistics = 14;
    static constexpr std::int32_t MSG_ComboNotify = 15;
    static constexpr std::int32_t MSG_BuffNotify = 16;
    static constexpr std::int32_t MSG_SkillResult = 17;
    static constexpr std::int32_t MSG_StageNotify = 18;
    static constexpr std::int32_t MSG_PlayerFocusChangeNotify = 19;
    static constexpr std::int32_t MSG_OpponentPlayerCollisionStayNotify = 20;
    static constexpr std::int32_t MSG_PveAssistNotify = 21;
    static constexpr std::int32_t MSG_ScoreChanged = 22;
    static constexpr std::int32_t MSG_PlayerCrossOver3ptLine = 23;
    static constexpr std::int32_t MSG_ChangeControl = 24;
    static constexpr std::int32_t MSG_TriggerNotify = 25;
    static constexpr std::int32_t MSG_StatisticStartFrameNotify = 26;
    static constexpr std::int32_t MSG_StatisticResetStateNotify = 27;
    static constexpr std::int32_t MSG_TeamStatisticNotify = 28;
    static constexpr std::int32_t MSG_MatchEnterNotify = 29;
    static constexpr std::int32_t MSG_MatchEnterPanelNotify = 30;
    static constexpr std::int32_t MSG_FormulaNotify = 31;
    static constexpr std::int32_t MSG_UltimateActiveStateChanged = 32;
    static constexpr std::int32_t MSG_GameTriggerTouched = 33;
    static constexpr std::int32_t MSG_AddUltimatePower = 34;
    static constexpr std::int32_t MSG_UpdateDraw = 35;
    static constexpr std::int32_t MSG_RecordHideScoreEff = 36;

    // Ids of the snake game's messages.
    static constexpr std::int32_t MsgSnakeDeath = 10001;
    static constexpr std::int32_t MsgSnakeBoost = 10002;
    static constexpr std::int32_t MsgCameraShake = 10003;
    static constexpr std::int32_t MsgCameraZoom = 10004;
    static constexpr std::int32_t MsgCameraUnZoom = 10005;
    static constexpr std::int32_t MsgMagnet = 10006;
    // The value of MsgMagnet; nothing sends it.
    static constexpr std::int32_t MsgLeaderCoinEarn = 10006;

    // Degrees per input direction id, and half of it (a stick direction becomes an id with the half).
    static constexpr kest::tessel::DFloat MoveInputDivAngle = kest::tessel::DFloat::FromMem(0x40A00000u);     // 5
    static constexpr kest::tessel::DFloat MoveInputDivAngleHalf = kest::tessel::DFloat::FromMem(0x40200000u); // 2.5
    // 360 / MoveInputDivAngle as an integer.
    static constexpr std::int32_t DirectCount = 72;
    // Not used by the snake game.
    static constexpr kest::tessel::DFloat PassBallMaxHeight = kest::tessel::DFloat::FromMem(0x404CCCCDu); // 3.2
    static constexpr kest::tessel::DFloat PassBallMaxLength = kest::tessel::DFloat::FromMem(0x41400000u); // 12

    // Process-wide values that the join reply overwrites before a context is built (the match flow resets them
    // for each start). A context copies the match time from its MatchEnvironment, never from here.
    static inline std::int32_t SyncReportInterval = 90; // frames between desynchronisation reports
    static inline std::int32_t MatchTime = 3600;        // match length in frames
};

} // namespace client
