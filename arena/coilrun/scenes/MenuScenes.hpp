#pragma once

#include "platform/engine/SceneManager.hpp"

namespace coilrun
{

// The arena's scenes "Init", "Menu" and "Skins", made in code.
class MenuScenes
{
public:
    // Registers their builders (after GameScene::Register: "Menu" replaces its empty stand-in).
    static void Register(engine::SceneManager& scenes);
    static void BuildInit(engine::SceneManager& scenes);
    static void BuildMenu(engine::SceneManager& scenes);
    static void BuildSkins(engine::SceneManager& scenes);
    // The objects of "Init" that live to the end of the process: music, platform probe, levels.
    static void MakeSurvivors(engine::SceneManager& scenes);
    // Clears what these scenes keep class-wide (a new run).
    static void ResetProcessState();
};

} // namespace coilrun
