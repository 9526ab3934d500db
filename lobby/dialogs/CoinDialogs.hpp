#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "framework/core/TypeName.hpp"
#include "framework/ui/BaseController.hpp"
#include "framework/ui/BaseView.hpp"
#include "framework/ui/ControllerType.hpp"
#include "framework/ui/Skin.hpp"
#include "framework/ui/UiInject.hpp"
#include "framework/ui/ViewParam.hpp"
#include "lobby/language/LanguageKeys.hpp"
#include "platform/uikit/Button.hpp"
#include "platform/uikit/TextInput.hpp"

namespace client
{

class BuyCoinController : public mox::ui::BaseController
{
    MOX_TYPE_NAME(BuyCoinController, "BuyCoinController")
};

class ExchangeController : public mox::ui::BaseController
{
    MOX_TYPE_NAME(ExchangeController, "ExchangeController")
};

struct BuyCoinParam : mox::ui::ViewParam
{
    std::function<void(std::int32_t)> Callback;
};

struct ExchangeParam : mox::ui::ViewParam
{
    std::function<void(std::int64_t)> Callback;
};

// The decimal integer of a typed text (blanks around, an optional sign) when it fits in the range; none otherwise.
std::optional<std::int64_t> ParseTypedInteger(std::string_view text, std::int64_t min, std::int64_t max);

// The coin amount dialogs over the lobby: a number typed into TxtInput, BtnBuy enabled on focus loss when it is a
// positive 32-bit number (and, for a withdrawal, at most the balance), BtnBuy's click pops the dialog and hands
// the number to the parameter's callback, or shows "INVALID_INPUT". Not exclusive, cached, sorting order 888.
class CoinAmountView : public mox::ui::BaseView
{
public:
    using Self = CoinAmountView;
    using Super = mox::ui::BaseView;
    static constexpr int SortingOrder = 888;

    static void Bind(mox::ui::Binder<Self>& b)
    {
        b.Field("BtnBuy", &Self::BtnBuy);
        b.Field("BtnCancell", &Self::BtnCancell);
        b.Field("TxtInput", &Self::TxtInput);
    }

    bool Exclusive() const override { return false; }
    void OnEnter() override;

    // BtnBuy's click.
    void OnBtnOkClicked();
    // TxtInput lost the focus.
    void OnInputFocusOut();

    uikit::Button* BtnBuy = nullptr;
    uikit::Button* BtnCancell = nullptr;
    uikit::TextInput* TxtInput = nullptr;

protected:
    virtual const char* PromptKey() const = 0;
    // The limit of an accepted number beyond 0 (the balance of a withdrawal); none: no limit.
    virtual std::optional<std::int64_t> Limit() const { return std::nullopt; }
    // The number as the click reads it (32 or 64 bits).
    virtual std::optional<std::int64_t> ParseClick(std::string_view text) const = 0;
    // Whether a parameter is there; runs its callback with the number.
    virtual bool HasCallback() const = 0;
    virtual void RunCallback(std::int64_t value) = 0;

private:
    void SetBuyEnabled(bool enabled);
    bool Accepts(std::optional<std::int64_t> value) const;

    bool m_wired = false;
};

class BuyCoinView : public CoinAmountView
{
    MOX_TYPE_NAME(BuyCoinView, "BuyCoinView")
public:
    static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", "BuyCoinWindow"};
    std::optional<mox::ui::ControllerTypeKey> ControllerType() const override
    {
        return mox::ui::ControllerTypeKey::Of<BuyCoinController>();
    }

protected:
    const char* PromptKey() const override { return language_keys::BUY_ENTER; }
    std::optional<std::int64_t> ParseClick(std::string_view text) const override;
    bool HasCallback() const override;
    void RunCallback(std::int64_t value) override;
};

class ExchangeView : public CoinAmountView
{
    MOX_TYPE_NAME(ExchangeView, "ExchangeView")
public:
    static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", "ExchangeWindow"};
    std::optional<mox::ui::ControllerTypeKey> ControllerType() const override
    {
        return mox::ui::ControllerTypeKey::Of<ExchangeController>();
    }

protected:
    const char* PromptKey() const override { return language_keys::EXCHANGE_ENTER; }
    std::optional<std::int64_t> Limit() const override;
    std::optional<std::int64_t> ParseClick(std::string_view text) const override;
    bool HasCallback() const override;
    void RunCallback(std::int64_t value) override;
};

} // namespace client
