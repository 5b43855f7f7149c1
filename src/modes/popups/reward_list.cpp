#include "modes/popups/reward_list.h"

#include <algorithm>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "engine/tween/tween.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widgets.h"
#include "services/sound_manager.h"

namespace {

constexpr float CELL_SECONDS = 0.5f;
constexpr float CLOSE_SECONDS = 0.3f;

}  // namespace

Node& RewardList::SpawnItem(const SpriteName& frame, const SpriteName& icon, const std::string& value) {
    Node& cell = m_rewardItemSample.Instantiate(*m_itemContainer);
    // A copy comes out shown already, so this activation changes nothing.
    cell.Show();
    cell.Get<Image>()->SetSprite(frame);
    auto* picture = cell.Find("icon")->Get<Image>();
    picture->SetSprite(icon);
    picture->SetNativeSize();
    cell.Find("amount-text")->Get<Label>()->SetText(value);
    return cell;
}

void RewardList::Reveal(Node& cell) {
    cell.SetScale(0);
    Tween::Scale(cell, 1, CELL_SECONDS).Ease(Ease::OutBack);
    KeepLastRowInSight();
}

void RewardList::KeepLastRowInSight() {
    Node& content = *m_itemContainer;
    ScrollView* scroll = content.parent() ? content.parent()->Get<ScrollView>() : nullptr;
    // A list laid out with no view of its own has nothing to scroll, and reading the missing view would crash. A
    // finger on the list keeps the rows it holds: moved under it, the list would jump away from the finger.
    if (!scroll || scroll->dragging()) return;
    UiLayout::Flush();
    const Rect view = scroll->viewport().rect();
    const float scale = content.scale().y;
    const float top = content.localPosition().y + content.rect().max.y * scale;
    const float bottom = content.localPosition().y + content.rect().min.y * scale;
    float shift = 0;
    if (bottom < view.min.y) {
        shift = view.min.y - bottom;
    } else if (top > view.max.y) {
        shift = -std::min(bottom - view.min.y, top - view.max.y);
    }
    // A list already in place keeps its glide: stopped for nothing, a fling would halt at every new cell.
    if (shift == 0) return;
    scroll->StopMovement();
    content.SetAnchoredPosition(content.anchoredPosition() + Vec2{0, shift});
}

void RewardList::ShowClose() {
    m_buttonClose->SetScale(0);
    m_buttonClose->Show();
    Tween::Scale(m_buttonClose, 1, CLOSE_SECONDS).Ease(Ease::OutBack);
}

void CloseResultPopup(SecondZonePopupType type) {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    GameController::StartMode(PlayMode::Normal, -1);
    GameController::CloseSecondZonePopup(type, true);
}
