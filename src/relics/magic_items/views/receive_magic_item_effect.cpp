#include "core/game_utils.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/widgets.h"
#include "relics/magic_items/magic_item_controller.h"
#include "relics/magic_items/views/mi_display.h"
#include "services/sound_manager.h"

namespace {

constexpr float FEW_ITEMS_TOP = 135;
constexpr size_t FEW_ITEMS = 6;

// Every batch of magic items just received, from a summon, a box, a fuse or a rollback, with the MagicCore that came
// back with it. It keeps the items in its tiles: the batch's list is emptied as soon as it has been shown. Only a tap
// closes it; the back key passes it by.
class ReceiveMagicItemEffect : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_bg, m_itemContainer, m_itemSample, m_usedCoreDisplay, m_usedCoreText, m_grid, m_audioClaim);
        BIND_ACTIONS(CloseOnClick);
    }

    void OnStart() override { Listen(MagicItemController::showItemsEvent, &ReceiveMagicItemEffect::Show); }

private:
    void Show(const MagicItemList& items, double usedCore) {
        SoundManager::PlaySound(m_audioClaim);
        m_ready = false;
        m_bg->Show();
        m_usedCoreDisplay->SetActive(usedCore >= 1);
        for (const MagicItemRef& item : items) {
            MIDisplay& tile = m_itemSample.Instantiate<MIDisplay>(*m_itemContainer);
            tile.Init(item);
            m_items.push_back(tile);
        }
        m_usedCoreText->SetText(GameUtils::DoubleToString(usedCore, 1));
        m_usedCoreDisplay->SetAsLastSibling();
        m_grid->SetPadding(Padding{{0, 0}, {0, m_items.size() < FEW_ITEMS ? FEW_ITEMS_TOP : 0}});
        m_ready = true;
    }

    void CloseOnClick() {
        if (!m_ready) return;
        m_bg->Hide();
        for (const Ref<MIDisplay>& tile : m_items) tile->node().Destroy();
        m_items.clear();
    }

    Ref<Node> m_bg;
    Ref<Node> m_itemContainer;
    Template m_itemSample;
    Ref<Node> m_usedCoreDisplay;
    Ref<Label> m_usedCoreText;
    Ref<LayoutGroup> m_grid;
    SoundName m_audioClaim;

    std::vector<Ref<MIDisplay>> m_items;
    bool m_ready = false;
};
REGISTER_COMPONENT(ReceiveMagicItemEffect);

}  // namespace
