#include "castle/looting/loot_controller.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "events/grow_up/event_grow_up_controller.h"
#include "events/guide/event_guide_controller.h"

namespace {

constexpr float GROW_UP_BELOW_TOP = 110;

// Brings the row that a screen asks for into view: the grow-up chain's near the top, a guide's or a looting reward's
// to the middle. The view is its own viewport, which therefore lies at its own origin. A scroll view here always
// springs back from past its ends; where a request holds it to its ends, the content is clamped at once.
class ScrollToItem : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_scrollRect, m_contentPanel); }
    void OnCreate() override {
        Listen(EventGrowUpController::scrollToItemEvent, &ScrollToItem::OnScrollToItem);
        Listen(EventGuideController::scrollToQuestEvent, &ScrollToItem::OnScrollToQuestGuide);
        Listen(LootController::scrollToQuestEvent, &ScrollToItem::OnScrollToQuestLoot);
    }

private:
    void OnScrollToItem(Node* target) { StartRoutine(IScrollToItem(target)); }
    void OnScrollToQuestGuide(Node* target) { StartRoutine(IScrollToQuestGuide(target)); }
    void OnScrollToQuestLoot(Node* target) { StartRoutine(IScrollToQuestLoot(target)); }

    // Each waits a frame for the list to lay out, in which a list rebuilt meanwhile takes its row away: a row that is
    // gone is let be, as reading its place or its parents would throw.
    Routine IScrollToItem(Ref<Node> target) {
        co_await NextFrame();
        if (!target || !Holds(*target)) co_return;
        UiLayout::Flush();
        const Vec2 t = target->localPosition();
        m_contentPanel->SetLocalPosition(
            {-t.x, -t.y + m_scrollRect->node().rect().height() * 0.5f - GROW_UP_BELOW_TOP});
        Clamp();
    }

    Routine IScrollToQuestGuide(Ref<Node> target) {
        co_await NextFrame();
        if (!target || !Holds(*target)) co_return;
        UiLayout::Flush();
        m_contentPanel->SetLocalPosition(-target->localPosition());
    }

    Routine IScrollToQuestLoot(Ref<Node> target) {
        co_await NextFrame();
        if (!target || !Holds(*target)) co_return;
        UiLayout::Flush();
        m_contentPanel->SetLocalPosition(-target->localPosition());
        Clamp();
    }

    void Clamp() { m_scrollRect->SetNormalizedPosition(glm::clamp(m_scrollRect->normalizedPosition(), 0.f, 1.f)); }

    // Several screens ask through the same events; each list answers only for its own rows, or another's row would
    // send this list's content to a place that means nothing here.
    bool Holds(const Node& target) const {
        for (const Node* step = target.parent(); step; step = step->parent())
            if (step == m_contentPanel.get()) return true;
        return false;
    }

    Ref<ScrollView> m_scrollRect;
    Ref<Node> m_contentPanel;
};
REGISTER_COMPONENT(ScrollToItem);

}  // namespace
