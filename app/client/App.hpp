#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "framework/data/LanguageType.hpp"
#include "platform/engine/Component.hpp"

namespace mox::core
{

// The engine component at the root of the client. Its creation starts the client, in this order: the target
// frame rate (60), the UI toolkit's default font ("Oswald"), the world of systems, the design data, the stored
// language, then (with the language lookup installed) the login view. An error in a step is logged by the
// engine and the later steps do not run; a finished creation is reported to the launcher (hotload::Host).
// Every frame it runs the world's update, one more timer tick and the debug key G; every fixed step and after
// every frame the world's matching walk; at quit the world's destroy. Main thread only.
class App : public engine::Component
{
public:
    static constexpr int TargetFrameRate = 60;
    static constexpr std::string_view DefaultFont = "Oswald";
    static constexpr std::string_view LanguageKey = "Language";

    // The entry point the launcher calls by name; it does nothing.
    static void Main() {}

    // Reads the design data (creation step 4). Without one set, GlobalData::LoadConfig reads the built-in
    // "Config" asset; tests put their own.
    using ConfigLoader = std::function<void()>;
    static void SetConfigLoader(ConfigLoader loader);
    static void ResetConfigLoader();

    // The language named by a stored text: one of the seven names, ignoring ASCII case and surrounding blanks;
    // anything else (also "MAX" and numbers) is ENGLISH.
    static kest::table::LanguageType ParseLanguage(std::string_view text);

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    static void ApplyStoredLanguage();
    static void OnDebugKeyG();
};

} // namespace mox::core
