/*
 * Defines the lobby's side screens from one base class and one macro. LobbyScreen holds the close
 * button and its wiring; the macro adds what differs per screen, namely type name, skin component
 * and the name of the close button. Bind ties that named button to the field, which OnInjected
 * then uses.
 */
#pragma once

#include <optional>

#include "framework/core/TypeName.hpp"
#include "framework/ui/BaseView.hpp"
#include "framework/ui/ControllerType.hpp"
#include "framework/ui/Skin.hpp"
#include "framework/ui/UiInject.hpp"
#include "platform/uikit/Button.hpp"

namespace client
{

// The lobby's settings, skin shop and match history screens as the lobby opens them: their designed components
// and the close button, which returns to the lobby. Exclusive, cached. Main thread only.
class LobbyScreen : public mox::ui::BaseView
{
public:
    // No controller type: these screens work without a controller.
    std::optional<mox::ui::ControllerTypeKey> ControllerType() const override { return std::nullopt; }
    void OnInjected() override;

    // Null until the binding fills it.
    uikit::Button* BtnClose = nullptr;

private:
    // Set by the first OnInjected, so a repeat adds no second click handler.
    bool m_wired = false;
};

// BtnClose belongs to LobbyScreen, so &Self::BtnClose is a pointer to a member of the base; the
// static_cast turns it into one of the derived class, the form given to Binder<Self>. The caller
// supplies the final semicolon.
#define CLIENT_LOBBY_SCREEN(Name, Component, Close)                                                                    \
    class Name : public LobbyScreen                                                                                    \
    {                                                                                                                  \
        MOX_TYPE_NAME(Name, #Name)                                                                                     \
    public:                                                                                                            \
        using Self = Name;                                                                                             \
        using Super = LobbyScreen;                                                                                     \
        static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", Component};                                      \
        static void Bind(mox::ui::Binder<Self>& b)                                                                     \
        {                                                                                                              \
            b.Field(Close, static_cast<uikit::Button * Self::*>(&Self::BtnClose));                                     \
        }                                                                                                              \
    }

CLIENT_LOBBY_SCREEN(SettingView, "Setting", "BtnClose");
CLIENT_LOBBY_SCREEN(ShopView, "Shop", "BtnClose");
// The designed button is called BtnBack here but lands in the same BtnClose field.
CLIENT_LOBBY_SCREEN(HistoryView, "HistoryWindow", "BtnBack");

#undef CLIENT_LOBBY_SCREEN

} // namespace client
