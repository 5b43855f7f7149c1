#include <fmt/format.h>

#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/animation/clip_player.h"
#include "engine/particles/particle_system.h"
#include "engine/time/time.h"
#include "engine/ui/widgets.h"
#include "equipment/main_stats/main_stats.h"
#include "relics/magic_items/magic_item_controller.h"
#include "relics/magic_items/magic_item_model.h"
#include "relics/magic_items/views/mi_display.h"
#include "relics/magic_items/views/popup_magic_item.h"
#include "services/sound_manager.h"
#include "ui/popups/pop.h"
#include "ui/ui_config.h"

namespace {

constexpr float PANEL_SECONDS = 0.3f;
constexpr double REPEAT_SECONDS = 0.05;

std::string NotEnoughText() {
    return ConfigLoader::instance().uiConfig->GetMutipleLanguageByType(ConstTitle::NotiNotEnoughMaterial, "...");
}

// One grade effect of an item: unlocked from a grade on, greyed and locked below it.
class MIGradeEffectDisplay : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_frame, m_icon, m_lockObject, m_descriptionText, m_unlockConditionText); }

    void Init(const MagicItemGradeEffect& effect, ItemRarity itemRarity) {
        m_unlocked = itemRarity >= effect.unlockCondition;
        const auto [sprite, scale] = effect.GetIcon();
        m_icon->SetSprite(sprite);
        m_icon->SetNativeSize();
        m_icon->node().SetScale(scale);
        m_descriptionText->SetText(effect.GetDescription());
        // The engine greys an image of itself, so the row keeps no grey material (`m_grayMaterial`).
        if (!m_unlocked) {
            m_lockObject->Show();
            m_icon->SetGrey(true);
            m_frame->SetGrey(true);
            m_unlockConditionText->Show();
            m_unlockConditionText->SetText(effect.GetLocalizedRarityString());
            m_unlockConditionText->SetColor(effect.GetRarityColor());
            return;
        }
        m_icon->SetGrey(false);
        m_frame->SetGrey(false);
        // The rows serve every item the panel shows: one locked for the last item would go on showing its lock and
        // its grade beside an effect that is now on.
        m_lockObject->Hide();
        m_unlockConditionText->Hide();
    }

private:
    Ref<Image> m_frame;
    Ref<Image> m_icon;
    Ref<Node> m_lockObject;
    Ref<Label> m_descriptionText;
    Ref<Label> m_unlockConditionText;
    // The row is drawn once from what `Init` is given, so the effect and the item's grade (`m_gradeEffect`,
    // `m_itemRarity`) are not kept.
    bool m_unlocked = false;
};
REGISTER_COMPONENT(MIGradeEffectDisplay);

// One item's details: its equipped effect and grade effects, and the buttons that equip, remove, enhance (once, or
// again and again while held) and roll it back.
class MagicItemDetailPanel : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_gradeTitleText);
        BIND_OPTIONAL(m_timeActiveAuto);
        BIND(m_itemDisplay, m_itemNameText, m_rarityText, m_equippedEffectText, m_effectEnhance, m_efDispflays,
             m_buttonEquip, m_buttonRemove, m_buttonEnhance, m_buttonMaxLevel, m_enhanceCostText, m_firstEquipNoti,
             m_scaleButtonAnimation, m_audioEnhance, m_audioEquip);
        BIND_ACTIONS(Show, EquipOnClick, RemoveOnClick, EnhanceOnClick, RollbackOnClick, CloseOnClick, OnAndroidBack,
                     EnhanceDown, EnhanceUp);
    }

    void OnCreate() override { m_manager = node().GetInParents<PopupMagicItem>(); }

    void OnDisable() override {
        // A hold ends with the panel: the release that would end it cannot reach a hidden button.
        EndHold();
        UIStackManager::RemovePopup(this);
        for (Subscription& subscription : m_whileShown) subscription.End();
        m_whileShown.clear();
    }

    void OnUpdate() override {
        if (!m_pointerEnter || m_isAuto || m_isMaxLevel) return;
        m_autoTimer += Time::delta();
        if (m_autoTimer < m_timeActiveAuto) return;
        m_autoTimer = 0;
        m_isAuto = true;
        m_autoRoutine = StartRoutine(IAutoEnhance());
    }

private:
    void Show(MagicItemRef item) {
        UIStackManager::AddPopup(this);
        // The popup has shown the panel before it asks for the item; what grows is its box, the panel as it is seen
        // (the node around it only fills the screen).
        Node& body = *node().Find("box");
        Tween::Kill(body);
        // A box last shrunk with its taps shut off (see OnAndroidBack) would otherwise open deaf to every tap.
        Pop::SetTakesInput(body, true);
        body.SetScale(0);
        Tween::Scale(body, 1, PANEL_SECONDS).Ease(Ease::OutBack);

        m_data = std::move(item);
        // A saved item whose id the catalogue no longer holds has no definition: no name, effect, levels or grade
        // effects to show, rather than read through nothing.
        m_item = MagicItemModel::config->GetMagicItem(m_data->magicItemID);
        m_itemDisplay->SetShowMaxLevel(true);
        m_itemDisplay->Init(m_data);
        const ItemRarity grade = static_cast<ItemRarity>(
            MagicItemConfig::GetEquippableItemRarity(static_cast<int>(m_data->magicItemRarity)));
        const UIConfig& ui = *ConfigLoader::instance().uiConfig;
        m_rarityText->SetText(GameUtils::GetLocalizedStringByKey(ui.GetRarityLocaleKey(grade)));
        m_rarityText->SetColor(ui.GetRarityTextColor(grade));
        m_itemNameText->SetText(m_item ? m_item->GetName() : "");
        UpdateEffectText();
        UpdateEnhance();
        for (size_t i = 0; i < m_efDispflays.size(); ++i) {
            // Rows past the item's own grade effects are hidden rather than read past the end of its list.
            const bool shown = m_item && i < m_item->gradeEffects.size();
            m_efDispflays[i]->node().SetActive(shown);
            if (shown) m_efDispflays[i]->Init(m_item->gradeEffects[i], grade);
        }
        m_buttonEquip->SetActive(!m_data->equipped);
        m_buttonRemove->SetActive(m_data->equipped);
        m_gradeTitleText->SetText(fmt::format("<sprite name=\"badge_gray\">   {}   <sprite name=\"badge_gray\">",
                                              GameUtils::GetLocalizedStringByKey("CONST_GRADE_EFFECT")));
        m_firstEquipNoti->SetActive(!MagicItemModel::firstEquipped() &&
                                    !MagicItemModel::magicItemDataContainer().mIDatas.empty());

        // A second Show while shown would otherwise hear every event twice: two enhance sounds at once per enhance.
        for (Subscription& subscription : m_whileShown) subscription.End();
        m_whileShown = {
            Listen(MagicItemController::updateItemLevelEvent, &MagicItemDetailPanel::OnLevel),
            Listen(MagicItemController::equipItemEvent,
                   [this](const MagicItemRef& changed) {
                       if (changed != m_data) return;
                       m_firstEquipNoti->Hide();
                       m_buttonEquip->Hide();
                       m_buttonRemove->Show();
                   }),
            Listen(MagicItemController::unequipItemEvent,
                   [this](const MagicItemRef& changed) {
                       if (changed != m_data) return;
                       m_buttonEquip->Show();
                       m_buttonRemove->Hide();
                   }),
            Listen(GameController::updateResourceEvent,
                   [this](ResourceType type, double) {
                       if (type != ResourceType::MagicCore) return;
                       UpdateEnhance();
                       if (m_pointerEnter && m_isMaxLevel) EndHold();
                   }),
        };
    }

    int MaxLevel() const {
        // An item without a definition has no stat to read its top level by, and reading it would crash: -1 is no top.
        if (!m_item) return -1;
        return MagicItemModel::config->MaxLevel(m_item->impactStats.front(), m_data->magicItemRarity);
    }

    void UpdateEffectText() {
        // Likewise an item without a definition has no effect to write: reading one would crash.
        if (!m_item) return m_equippedEffectText->SetText("");
        const float effect =
            MagicItemModel::config->GetEquippedEffect(*m_item, m_data->magicItemRarity, m_data->magicItemEnhanceLevel);
        m_equippedEffectText->SetText(
            ConfigLoader::instance().mainStatsConfig->GetStatsName(m_item->impactStats.front()) + " <color=#A2F939>+" +
            GameUtils::FloatToString(effect) + "%");
    }

    void UpdateEnhance() {
        const int top = MaxLevel();
        m_isMaxLevel = top >= 0 && m_data->magicItemEnhanceLevel >= top;
        m_buttonMaxLevel->SetActive(m_isMaxLevel);
        m_buttonEnhance->SetActive(!m_isMaxLevel);
        if (m_isMaxLevel) return;
        m_enhanceCost = MagicItemModel::config->CostToNextLevel(m_data->magicItemEnhanceLevel);
        m_enhanceCostText->SetText(GameUtils::DoubleToString(m_enhanceCost, 1));
        m_enhanceCostText->SetColor(MainModel::GetResource(ResourceType::MagicCore) >= m_enhanceCost
                                        ? Color::FromHex(0xffffff)
                                        : Color::FromHex(0xff0000));
    }

    void OnLevel(const MagicItemRef& changed) {
        if (changed != m_data) return;
        m_effectEnhance->Restart();
        SoundManager::PlaySound(m_audioEnhance);
        m_itemDisplay->UpdateLevelText();
        UpdateEffectText();
    }

    bool CanEnhance() const {
        return !m_isMaxLevel && MainModel::GetResource(ResourceType::MagicCore) >= m_enhanceCost;
    }

    void EnhanceOnClick() {
        if (CanEnhance()) {
            m_scaleButtonAnimation->Play();
            SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
            MagicItemController::EnhanceMagicItem(m_data, m_enhanceCost);
            return;
        }
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
        if (MainModel::GetResource(ResourceType::MagicCore) < m_enhanceCost) {
            GameController::ShowNotification(NotEnoughText(), 0);
        }
    }

    void EnhanceDown() {
        m_pointerEnter = true;
        EnhanceOnClick();
    }
    void EnhanceUp() { EndHold(); }

    Routine IAutoEnhance() {
        while (m_isAuto) {
            if (MainModel::GetResource(ResourceType::MagicCore) < m_enhanceCost) {
                EndHold();
                GameController::ShowNotification(NotEnoughText(), 0);
                co_return;
            }
            EnhanceOnClick();
            co_await Seconds(REPEAT_SECONDS);
        }
    }

    void EndHold() {
        m_pointerEnter = false;
        m_isAuto = false;
        m_autoTimer = 0;
        m_autoRoutine.Stop();
    }

    void EquipOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        MagicItemController::EquipMagicItem(m_data);
        SoundManager::PlaySound(m_audioEquip);
    }

    void RemoveOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        MagicItemController::UnequipMagicItem(m_data);
    }

    void RollbackOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        m_manager->ShowRollbackPanel();
        node().Hide();
    }

    void CloseOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_UI_CLOSE);
        OnAndroidBack();
    }

    void OnAndroidBack() {
        // The panel stays live through its shrink: a hold kept through it would enhance on behind the closing.
        EndHold();
        Node& body = *node().Find("box");
        Tween::Kill(body);
        // It takes no taps while it shrinks: a rollback opened then would vanish with the backdrop its end hides.
        Pop::SetTakesInput(body, false);
        Tween::Scale(body, 0, PANEL_SECONDS).Ease(Ease::InBack).OnComplete(this, [this] {
            node().Hide();
            m_manager->HideOtherPanel();
        });
    }

    Ref<PopupMagicItem> m_manager;
    Ref<Label> m_gradeTitleText;
    float m_timeActiveAuto = 0.5f;
    Ref<MIDisplay> m_itemDisplay;
    Ref<Label> m_itemNameText;
    Ref<Label> m_rarityText;
    Ref<Label> m_equippedEffectText;
    Ref<ParticleSystem> m_effectEnhance;
    std::vector<Ref<MIGradeEffectDisplay>> m_efDispflays;
    Ref<Button> m_buttonEquip;
    Ref<Button> m_buttonRemove;
    Ref<Button> m_buttonEnhance;
    Ref<Button> m_buttonMaxLevel;
    Ref<Label> m_enhanceCostText;
    Ref<Node> m_firstEquipNoti;
    Ref<ClipPlayer> m_scaleButtonAnimation;
    SoundName m_audioEnhance;
    SoundName m_audioEquip;

    MagicItemRef m_data;
    const MagicItem* m_item = nullptr;
    double m_enhanceCost = 0;
    bool m_isMaxLevel = false;
    bool m_pointerEnter = false;
    bool m_isAuto = false;
    float m_autoTimer = 0;
    RoutineHandle m_autoRoutine;
    std::vector<Subscription> m_whileShown;
};
REGISTER_COMPONENT(MagicItemDetailPanel);

}  // namespace
