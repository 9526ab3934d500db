/*
 * Takes a typed coin amount in one of two dialogs and hands it to a callback. CoinAmountView owns
 * the flow: entering resets the field and the button, losing the focus decides whether the button
 * can be pressed, and the click reads the text again, checks it, pops the dialog and then runs the
 * callback. BuyCoinView and ExchangeView supply what differs, namely the integer width at the
 * click, the upper limit and the parameter type that carries the callback. A click without a
 * callback does nothing.
 */
#include "lobby/dialogs/CoinDialogs.hpp"

#include <limits>

#include "framework/core/MoxWorld.hpp"
#include "framework/ui/ControllerSystem.hpp"
#include "framework/ui/UIViewSystem.hpp"
#include "lobby/language/LanguageHelper.hpp"
#include "lobby/language/LanguageKeys.hpp"
#include "lobby/login/LoginController.hpp"
#include "lobby/tips/TipsView.hpp"
#include "platform/evm/BigInt.hpp"
#include "platform/uikit/Component.hpp"

namespace client
{
namespace
{
mox::ui::UIViewSystem& Views()
{
    return mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>();
}

constexpr std::int64_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t Int64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t Int64Max = std::numeric_limits<std::int64_t>::max();
} // namespace

std::optional<std::int64_t> ParseTypedInteger(std::string_view text, std::int64_t min, std::int64_t max)
{
    // A few digits past int64 are enough to refuse by range rather than by length.
    if (text.size() > 64)
    {
        return std::nullopt;
    }
    const std::optional<evm::BigInt> number = evm::BigInt::Parse(text);
    const std::optional<std::int64_t> value = number ? number->ToInt64() : std::nullopt;
    // Both bounds are inclusive: with the 32-bit range 2147483647 passes, while 2147483648 fits in
    // 64 bits but is refused here.
    if (!value || *value < min || *value > max)
    {
        return std::nullopt;
    }
    return value;
}

void CoinAmountView::OnEnter()
{
    BaseView::OnEnter();
    if (TxtInput != nullptr)
    {
        TxtInput->SetPromptText(LanguageHelper::GetLanguage(PromptKey()));
        TxtInput->SetText("");
    }
    if (auto* component = ViewComponent())
    {
        component->SetSortingOrder(SortingOrder);
    }
    // The text was just emptied, so the button starts off; a cached view would otherwise keep the
    // state of its last use.
    SetBuyEnabled(false);
    // OnEnter runs again each time the dialog is shown, and a second set of handlers would make
    // one click act twice.
    if (!m_wired)
    {
        m_wired = true;
        AddClick(BtnBuy, [this] { OnBtnOkClicked(); });
        AddClick(BtnCancell, [] { Views().Pop(); });
        if (TxtInput != nullptr)
        {
            TxtInput->onFocusOut().Add(
                [lifetime = Lifetime(), this](uikit::EventContext&)
                {
                    if (!lifetime.expired())
                    {
                        OnInputFocusOut();
                    }
                });
        }
    }
}

// Zero, negative and unreadable input is refused. The limit is inclusive: with a limit of 50, 50
// passes and 51 fails.
bool CoinAmountView::Accepts(std::optional<std::int64_t> value) const
{
    const std::optional<std::int64_t> limit = Limit();
    return value && *value > 0 && (!limit || *value <= *limit);
}

void CoinAmountView::SetBuyEnabled(bool enabled)
{
    if (BtnBuy != nullptr)
    {
        BtnBuy->SetTouchable(enabled);
        BtnBuy->SetGrayed(!enabled);
    }
}

void CoinAmountView::OnInputFocusOut()
{
    const std::string text = TxtInput != nullptr ? TxtInput->text() : std::string();
    SetBuyEnabled(Accepts(ParseTypedInteger(text, Int32Min, Int32Max)));
}

void CoinAmountView::OnBtnOkClicked()
{
    if (!HasCallback())
    {
        return;
    }
    const std::string text = TxtInput != nullptr ? TxtInput->text() : std::string();
    const std::optional<std::int64_t> value = ParseClick(text);
    if (!Accepts(value))
    {
        Views().Push<TipsView>(LanguageHelper::GetLanguage(language_keys::INVALID_INPUT));
        return;
    }
    // The pop comes first, so a view that the callback pushes is not the one taken down.
    Views().Pop();
    RunCallback(*value);
}

std::optional<std::int64_t> BuyCoinView::ParseClick(std::string_view text) const
{
    return ParseTypedInteger(text, Int32Min, Int32Max);
}

bool BuyCoinView::HasCallback() const
{
    const auto* param = mox::ui::ParamAs<BuyCoinParam>(Data());
    return param != nullptr && param->Callback;
}

// Relies on HasCallback having been checked, as the parameter is not tested again. The cast loses
// nothing, because ParseClick refused numbers outside 32 bits.
void BuyCoinView::RunCallback(std::int64_t value)
{
    // Hold the callback: the pop before it may let the view's data go.
    const auto callback = mox::ui::ParamAs<BuyCoinParam>(Data())->Callback;
    callback(static_cast<std::int32_t>(value));
}

// Without a session the limit is 0, which makes Accepts refuse every amount; an empty value would
// mean no limit at all.
std::optional<std::int64_t> ExchangeView::Limit() const
{
    const auto* session = mox::core::MoxWorld::GetSystem<mox::ui::ControllerSystem>().GetController<LoginController>();
    return session != nullptr ? session->Coin() : 0;
}

std::optional<std::int64_t> ExchangeView::ParseClick(std::string_view text) const
{
    return ParseTypedInteger(text, Int64Min, Int64Max);
}

bool ExchangeView::HasCallback() const
{
    const auto* param = mox::ui::ParamAs<ExchangeParam>(Data());
    return param != nullptr && param->Callback;
}

void ExchangeView::RunCallback(std::int64_t value)
{
    const auto callback = mox::ui::ParamAs<ExchangeParam>(Data())->Callback;
    callback(value);
}

} // namespace client
