/*
 * Wires the create button and fills the squad list from a server reply. OnInjected attaches the
 * click once, and RefreshList sends the request whose callback writes the rows, keeping one
 * component per row element in m_rows. Both callbacks can run after the view is gone, so they test
 * a weak token from Lifetime before touching a member.
 */
#include "lobby/squad/SquadView.hpp"

#include <fmt/format.h>

#include "framework/core/MoxWorld.hpp"
#include "framework/ui/UIViewSystem.hpp"
#include "lobby/loading/LoadingView.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "net/proto/LobbyMessages.hpp"
#include "platform/engine/Log.hpp"

namespace client
{
namespace
{
mox::ui::UIViewSystem& Views()
{
    return mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>();
}
} // namespace

void SquadView::OnInjected()
{
    BaseView::OnInjected();
    // A missing button leaves m_wired false, so a later injection can still attach the click.
    if (m_wired || btnCreate == nullptr)
    {
        return;
    }
    m_wired = true;
    const std::weak_ptr<const void> alive = Lifetime();
    btnCreate->onChanged().Add(
        [this, alive](uikit::EventContext&)
        {
            if (alive.expired())
            {
                return;
            }
            if (createSquad != nullptr)
            {
                createSquad->OnVisible();
            }
            engine::Log::Info("update squad");
        });
}

void SquadView::RefreshList()
{
    kest::messenger::MessengerManager* manager = kest::messenger::MessengerManager::Instance();
    if (manager == nullptr)
    {
        return;
    }
    // Shown only once a manager is known, because the reply callback is what hides it.
    Views().Show<LoadingView>();
    auto req = kest::proto::ProtocolObject::New<kest::proto::GangUpListFreshREQ>();
    req->SquadID = -1;
    const std::weak_ptr<const void> alive = Lifetime();
    manager->Request<kest::proto::GangUpListFreshACK>(
        std::move(req),
        [this, alive](kest::proto::GangUpListFreshACK* ack)
        {
            // Hidden before the lifetime test, so the loading view also goes away when this view
            // no longer exists.
            Views().Hide<LoadingView>();
            if (alive.expired())
            {
                return;
            }
            const auto code = static_cast<std::int32_t>(ack->Code);
            if (code != 0)
            {
                engine::Log::Error(
                    fmt::format("GangUpListFresh failed: {0}", kest::proto::MessageMeta::GetErrorCodeString(code)));
                return;
            }
            for (const kest::proto::BubbleInfo& info : ack->GangUpList)
            {
                uikit::Element* row = squadList != nullptr ? squadList->AddItemFromPool() : nullptr;
                if (row == nullptr || row->asCom() == nullptr)
                {
                    return;
                }
                // A row element seen for the first time creates an empty entry here; one handed
                // out again keeps the component already injected for it.
                std::unique_ptr<SquadDetailComponent>& item = m_rows[row];
                if (item == nullptr)
                {
                    item = std::make_unique<SquadDetailComponent>();
                    item->SetViewComponent(row->asCom());
                    mox::ui::UiInject::Inject(*item);
                }
                if (item->TxtLeader != nullptr)
                {
                    // An empty member list clears the text, as a pooled row may still show an
                    // earlier leader; front() on an empty list would be undefined.
                    item->TxtLeader->SetText(info.MemberList.empty() ? std::string() : info.MemberList.front().Name);
                }
            }
        });
}

} // namespace client
