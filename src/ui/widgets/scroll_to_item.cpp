#include "castle/looting/loot_controller.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "events/grow_up/event_grow_up_controller.h"
#include "events/guide/event_guide_controller.h"

namespace {

// Brings the row that a screen asks for to the pivot of its scroll view, as far as the ends of the list allow.
class ScrollToItem : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_scrollRect); }
    void OnCreate() override {
        Listen(LootController::scrollToQuestEvent, &ScrollToItem::OnScrollToQuestLoot);
        Listen(EventGrowUpController::scrollToItemEvent, &ScrollToItem::OnScrollToQuestLoot);
        Listen(EventGuideController::scrollToQuestEvent, &ScrollToItem::OnScrollToQuestLoot);
    }

private:
    void OnScrollToQuestLoot(Node* target) { StartRoutine(IScrollToQuestLoot(target)); }

    Routine IScrollToQuestLoot(Ref<Node> target) {
        co_await NextFrame();
        if (!target || !Holds(*target)) co_return;

        UiLayout::Flush();
        m_scrollRect->StopMovement();
        m_scrollRect->content().SetLocalPosition(-target->localPosition());
        m_scrollRect->SetNormalizedPosition(glm::clamp(m_scrollRect->normalizedPosition(), 0.f, 1.f));
    }

    // Several screens ask through the same events; each list answers only for its own rows.
    bool Holds(const Node& target) const {
        for (const Node* step = target.parent(); step; step = step->parent())
            if (step == &m_scrollRect->content()) return true;
        return false;
    }

    Ref<ScrollView> m_scrollRect;
};
REGISTER_COMPONENT(ScrollToItem);

}  // namespace
