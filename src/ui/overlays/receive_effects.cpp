#include <fmt/format.h>

#include "core/config_loader.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/resource_config.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/widgets.h"
#include "equipment/equippable_item.h"
#include "services/sound_manager.h"

namespace {

// A short list is moved down by this much, to the middle of the room for two rows.
constexpr float SINGLE_ROW_MARGIN = 135;
constexpr size_t FEWEST_FOR_TWO_ROWS = 6;

// Shows what was just granted, with fireworks, until its close button is used. A second grant adds its cells to the
// first's. The item overlay and the resource overlay are this one base: their common fields and their close live
// here, and only the resource overlay's title and flag are its own.
class ReceiveEffect : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_bg, m_itemSample, m_grid, m_fireworks, m_audioClaim);
        BIND_ACTIONS(CloseOnClick);
    }

protected:
    struct Cell {
        SpriteName frame;  // Empty keeps the sample's: a resource has no rarity.
        SpriteName icon;
        int count;
    };

    // Each entry becomes its cell in its turn, after the sound, the overlay and the fireworks.
    template <typename Entries, typename ToCell>
    void ShowCells(const Entries& entries, ToCell toCell) {
        m_ready = false;
        SoundManager::PlaySound(m_audioClaim);
        // Shown before the fireworks restart: a firework under a hidden node does not start.
        m_bg->Show();
        for (ParticleSystem* firework : m_fireworks) firework->Restart();

        for (const auto& entry : entries) AddCell(toCell(entry));
        m_grid->SetPadding({.upper = {0, entries.size() < FEWEST_FOR_TWO_ROWS ? SINGLE_ROW_MARGIN : 0}});
        m_ready = true;
    }
    virtual void OnClosed() {}

private:
    void AddCell(const Cell& cell);
    void CloseOnClick();

    Ref<Node> m_bg;
    Template m_itemSample;
    // Its node is the cells' parent, so no `m_itemContainer` is held beside it.
    Ref<Grid> m_grid;
    std::vector<Ref<ParticleSystem>> m_fireworks;
    SoundName m_audioClaim;

    std::vector<Ref<Node>> m_items;
    // The cells are built and closing is allowed.
    bool m_ready = false;
};

void ReceiveEffect::AddCell(const Cell& cell) {
    // A copy comes out shown, though its sample stays hidden, so the cell is not shown here a second time.
    Node& view = m_itemSample.Instantiate(m_grid->node());
    // The frame is a child of the cell, so that the count can stand below it.
    if (!cell.frame.empty()) view.Find("frame")->Get<Image>()->SetSprite(cell.frame);
    Image& icon = *view.Find("item-icon")->Get<Image>();
    icon.SetSprite(cell.icon);
    icon.SetNativeSize();
    view.Find("value-text")->Get<Label>()->SetText(fmt::format("x{}", cell.count));
    m_items.emplace_back(view);
}

void ReceiveEffect::CloseOnClick() {
    if (!m_ready) return;
    m_ready = false;
    m_bg->Hide();
    for (const Ref<Node>& item : m_items) item->Destroy();
    m_items.clear();
    OnClosed();
}

class ReceiveItemEffect : public ReceiveEffect {
public:
    void OnCreate() override { Listen(GameController::showReceiveItemEvent, &ReceiveItemEffect::OnShow); }

private:
    void OnShow(const ReceivedItems& datas) {
        if (datas.empty()) return;

        ShowCells(datas, [](const auto& entry) {
            const auto& [item, count] = entry;
            return Cell{ConfigLoader::instance().GetItemRarityFrame(item->rarity), item->GetIcon(), count};
        });
    }
};
REGISTER_COMPONENT(ReceiveItemEffect);

class ReceiveResourceEffect : public ReceiveEffect {
public:
    void Bind(Binder& bind) override {
        ReceiveEffect::Bind(bind);
        BIND(m_textTitle);
    }
    void OnCreate() override { Listen(GameController::showReceiveResourceEvent, &ReceiveResourceEffect::OnShow); }

private:
    void OnShow(const ReceivedResources& datas, const std::string& title) {
        if (datas.empty()) return;

        MainModel::hasCustomZonePopupDisplayed = true;
        // An empty title shows nothing.
        m_textTitle->SetText(title);
        ShowCells(datas, [](const auto& entry) {
            const auto& [resource, count] = entry;
            return Cell{{}, ConfigLoader::instance().resourceConfig->GetIconResource(resource), count};
        });
    }

    void OnClosed() override { MainModel::hasCustomZonePopupDisplayed = false; }

    Ref<Label> m_textTitle;
};
REGISTER_COMPONENT(ReceiveResourceEffect);

}  // namespace
