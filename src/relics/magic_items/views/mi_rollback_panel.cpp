#include "core/game_constant.h"
#include "core/game_utils.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "relics/magic_items/magic_item_controller.h"
#include "relics/magic_items/magic_item_model.h"
#include "relics/magic_items/views/mi_display.h"
#include "relics/magic_items/views/popup_magic_item.h"
#include "services/sound_manager.h"

namespace {

constexpr float PANEL_SECONDS = 0.3f;

// What rolling an item back to level 0, or down one grade, would return, and the buttons that do it.
class MIRollbackPanel : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_magicCoreSample, m_selectedDisplay, m_itemSample, m_nameText, m_levelLock, m_levelPanel,
             m_levelItemContainer, m_gradeLock, m_gradePanel, m_gradeItemContainer);
        BIND_ACTIONS(Show, LevelRollbackOnClick, GradeRollbackOnClick, CloseOnClick, OnAndroidBack);
    }

    void OnDisable() override { UIStackManager::RemovePopup(this); }

private:
    void Show(MagicItemRef item) {
        UIStackManager::AddPopup(this);
        Node& box = *node().Find("box");
        box.SetScale(0);
        Tween::Scale(box, 1, PANEL_SECONDS).Ease(Ease::OutBack);
        const MagicItemConfig& config = *MagicItemModel::config;
        m_data = std::move(item);
        m_item = config.GetMagicItem(m_data->magicItemID);
        m_selectedDisplay->Init(m_data);
        // A saved item whose id the catalogue no longer holds (kits never open here) has no name: its type's tag
        // stands alone, where reading a name from no entry would crash.
        m_nameText->SetText(config.GetTypeSpriteAssetName(m_data->typeIndex) + " " + (m_item ? m_item->GetName() : ""));

        m_canRollbackLevel = m_data->magicItemEnhanceLevel > 0;
        m_canRollbackGrade = m_data->magicItemRarity > MagicItemRarity::Common;
        m_levelPanel->SetActive(m_canRollbackLevel);
        m_levelLock->SetActive(!m_canRollbackLevel);
        m_gradePanel->SetActive(m_canRollbackGrade);
        m_gradeLock->SetActive(!m_canRollbackGrade);
        m_usedCore = config.UsedMagicCore(m_data->magicItemEnhanceLevel);

        // A panel hidden from under it (the summon button hides it without closing it) kept its previews, which would
        // stand beside the new ones and show returns this rollback does not give.
        DestroyPreviews();
        m_levelRollbackList.clear();
        m_gradeRollbackList.clear();
        MagicItemRef atZero = m_data->ShallowCopy();
        atZero->magicItemEnhanceLevel = 0;
        m_levelRollbackList.push_back(atZero);
        Preview(m_levelRollbackList, *m_levelItemContainer);
        // A Common item comes apart into nothing, and its side shows its lock.
        m_gradeRollbackList = MagicItemModel::GetResultRollbackItems(m_data);
        Preview(m_gradeRollbackList, *m_gradeItemContainer);
    }

    void Preview(const MagicItemList& items, Node& container) {
        for (const MagicItemRef& item : items) {
            MIDisplay& tile = m_itemSample.Instantiate<MIDisplay>(container);
            tile.Init(item);
            m_previews.push_back(tile.node());
        }
        if (m_usedCore < 1) return;
        Node& core = m_magicCoreSample.Instantiate(container);
        core.Find("amount")->Get<Label>()->SetText("x" + GameUtils::DoubleToString(m_usedCore, 1));
        m_previews.push_back(core);
    }

    void DestroyPreviews() {
        for (const Ref<Node>& preview : m_previews) preview->Destroy();
        m_previews.clear();
    }

    void LevelRollbackOnClick() {
        if (!m_canRollbackLevel) return;
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        MagicItemModel::tempDatas = m_levelRollbackList;
        MagicItemController::RollbackItemLevel(m_data, m_usedCore);
        OnAndroidBack();
    }

    void GradeRollbackOnClick() {
        if (!m_canRollbackGrade) return;
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        MagicItemModel::tempDatas = m_gradeRollbackList;
        MagicItemController::RollbackItemGrade(m_data, m_usedCore);
        OnAndroidBack();
    }

    void CloseOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_UI_CLOSE);
        OnAndroidBack();
    }

    void OnAndroidBack() {
        // Nothing is rolled back while the panel closes: a second tap would pay out the same rollback twice.
        m_canRollbackLevel = m_canRollbackGrade = false;
        DestroyPreviews();
        Node& box = *node().Find("box");
        // A second close tapped while the panel shrinks would run a second shrink, and its later end would hide the
        // backdrop under a panel opened after the first: the running shrink is stopped first.
        Tween::Kill(box);
        Tween::Scale(box, 0, PANEL_SECONDS).Ease(Ease::InBack).OnComplete(this, [this] {
            node().Hide();
            Manager().HideOtherPanel();
        });
    }

    // The popup (`m_manager`) is the one that holds the panel.
    PopupMagicItem& Manager() const { return *node().GetInParents<PopupMagicItem>(); }
    Template m_magicCoreSample;
    Ref<MIDisplay> m_selectedDisplay;
    Template m_itemSample;
    Ref<Label> m_nameText;
    Ref<Node> m_levelLock;
    Ref<Node> m_levelPanel;
    Ref<Node> m_levelItemContainer;
    Ref<Node> m_gradeLock;
    Ref<Node> m_gradePanel;
    Ref<Node> m_gradeItemContainer;

    MagicItemRef m_data;
    const MagicItem* m_item = nullptr;
    // Both rollbacks' preview objects in one list (`m_levelItemDisplays`, `m_gradeItemDisplays`): they are only ever
    // cleared together.
    std::vector<Ref<Node>> m_previews;
    bool m_canRollbackLevel = false;
    bool m_canRollbackGrade = false;
    MagicItemList m_levelRollbackList;
    MagicItemList m_gradeRollbackList;
    double m_usedCore = 0;
};
REGISTER_COMPONENT(MIRollbackPanel);

}  // namespace
