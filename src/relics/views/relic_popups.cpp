#include <fmt/format.h>

#include "core/game_constant.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/widgets.h"
#include "relics/relics/relic_model.h"
#include "relics/views/relic_texts.h"
#include "services/sound_manager.h"
#include "ui/popups/modal_popup.h"

namespace {

// The moment a relic is found or promoted: its icon, a fanfare and its sound, which ends with the popup. The two
// popups open and close alike, so the fields both have (`m_icon`, `m_animator`, `m_clip`, `m_sound`) are kept here.
class RelicMomentPopup : public ModalPopup {
public:
    using ModalPopup::ModalPopup;

    void Bind(Binder& bind) override {
        ModalPopup::Bind(bind);
        BIND(m_icon, m_animator, m_clip);
        BIND_ACTIONS(CloseOnClick);
    }

    void OnDestroy() override { m_sound.Stop(); }

protected:
    // The animator's state for the moment ("IsNewRelic" or "IsPromotionRelic"): each popup's clip is set in its
    // layout, so no flag is named here.
    void Play() {
        const RelicData* relic = RelicModel::GetRelicData(RelicModel::currentSelect);
        // Opened before any relic was found or promoted (its layout pictured on its own), it keeps its laid-out icon:
        // reading the relic that is not there would crash.
        if (relic) {
            m_icon->SetSprite(relic->icon);
            m_icon->SetNativeSize();
        }
        m_animator->Play();
        m_sound = SoundManager::PlaySound(m_clip);
    }

    void OnAndroidBack() override { Close(); }
    void CloseOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        Close();
    }

    Ref<Image> m_icon;
    Ref<ClipPlayer> m_animator;
    SoundName m_clip;
    Sound m_sound;
};

class PopupCollectionRelic : public RelicMomentPopup {
public:
    PopupCollectionRelic() : RelicMomentPopup(SecondZonePopupType::CollectionRelic) {}

    void OnCreate() override { Play(); }
};
REGISTER_COMPONENT(PopupCollectionRelic);

class PopupPromotionRelic : public RelicMomentPopup {
public:
    PopupPromotionRelic() : RelicMomentPopup(SecondZonePopupType::PromotionRelic) {}

    void Bind(Binder& bind) override {
        RelicMomentPopup::Bind(bind);
        BIND(m_textDescription, m_conainterStars);
    }

    void OnCreate() override {
        const std::string& relicId = RelicModel::currentSelect;
        // As in Play: with no relic promoted yet, reading its top level would read a relic that is not there and crash;
        // the cap is the level itself.
        const RelicData* relic = RelicModel::GetRelicData(relicId);
        const int promotions = RelicModel::GetPromotionRelic(relicId);
        const int level = RelicModel::GetUpgradeLevel(relicId);
        const auto& rows = RelicModel::config->relicPromoteCost;
        // Without promotion rows the clamp below would read an empty list; the relic's own top stands instead.
        int cap = relic ? relic->GetMaxUpgradeLevel() : level;
        if (!rows.empty()) cap = rows[std::clamp<size_t>(promotions, 0, rows.size() - 1)].level;
        if (relic && level == cap) cap = static_cast<int>(relic->statsContainer.relicStats.size());

        // A layout without stars has none to show: the clamp below would read an empty list.
        if (!m_conainterStars.empty()) {
            const int last = static_cast<int>(m_conainterStars.size()) - 1;
            m_conainterStars[static_cast<size_t>(std::clamp(promotions - 1, 0, last))]->SetActive(true);
        }
        m_textDescription->SetText(
            fmt::format("{0}: <color=green>LV {1} → {2}</color>", RelicTexts::Title(ConstTitle::MaxLevel), level, cap));
        Play();
    }

private:
    Ref<Label> m_textDescription;
    std::vector<Ref<Node>> m_conainterStars;
};
REGISTER_COMPONENT(PopupPromotionRelic);

}  // namespace
