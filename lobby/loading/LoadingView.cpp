/*
 * Enters the busy overlay and then lifts its component to SortingOrder.
 */
#include "lobby/loading/LoadingView.hpp"

namespace client
{

void LoadingView::OnEnter()
{
    BaseView::OnEnter();
    if (ViewComponent() != nullptr)
    {
        ViewComponent()->SetSortingOrder(SortingOrder);
    }
}

} // namespace client
