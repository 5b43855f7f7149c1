#include "core/game_constant.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/text_links.h"
#include "engine/ui/widgets.h"
#include "relics/relics/relic_model.h"
#include "relics/views/relic_texts.h"
#include "services/sound_manager.h"
#include "ui/popups/modal_popup.h"

namespace {

constexpr float INFO_SECONDS = 0.4f;
constexpr float INFO_FROM_SCALE = 0.8f;
constexpr float OPEN_ANGLE = 90;

// One relic of the collection overview: worn or not, found or not, and what it does when worn. It hands a tapped
// link on through `linkEvent` instead of holding the overview (`m_collectionDetail`). There is no `RelicItemDetail`
// (a skill or companion cell with its level and merge progress): no relic screen creates one.
class RelicCollectionItemDetail : public Component {
public:
    Event<std::string> linkEvent;

    void Bind(Binder& bind) override { BIND(m_colorEnable, m_colorDisable, m_textDescription); }

    void Init(const RelicGroup& /*group*/, const std::string& relicId) {
        m_relicId = relicId;
        const RelicData& relic = *RelicModel::GetRelicData(relicId);
        const bool worn = RelicModel::IsWorn(relicId);
        node().Get<Image>()->SetColor(worn ? m_colorEnable : m_colorDisable);
        node().Find("equipped")->SetActive(worn);
        Image& icon = *node().Find("icon-frame/icon")->Get<Image>();
        icon.SetSprite(relic.icon);
        icon.SetNativeSize();
        node().Find("relic-name")->Get<Label>()->SetText(relic.relicName);
        m_textDescription->SetText(RelicTexts::Description(relic));
        node().Find("black-mask")->SetActive(!RelicModel::IsFound(relicId));
        Listen(m_textDescription->node().Get<TextLinks>()->linkEvent,
               [this](const std::string& link) { linkEvent.Raise(link); });
    }

private:
    Color m_colorEnable;
    Color m_colorDisable;
    Ref<Label> m_textDescription;
    std::string m_relicId;
};
REGISTER_COMPONENT(RelicCollectionItemDetail);

// Every relic of every group, the worn ones marked, with what each does when worn.
class RelicCollectionDetail : public ModalPopup {
public:
    using BonusTarget = RelicTexts::BonusTarget;

    RelicCollectionDetail() : ModalPopup(SecondZonePopupType::CollectionDetailRelic) {}

    void Bind(Binder& bind) override {
        ModalPopup::Bind(bind);
        BIND(m_container, m_groupSample, m_relicSample, m_panelInfo, m_textTitle, m_containerInfo, m_itemSample);
        BIND_ACTIONS(CloseOnClick, CloseInfoOnClick);
    }

    void OnEnable() override { Build(); }

private:
    void Build() {
        m_container->DestroyChildren();
        for (const RelicGroup& group : RelicModel::config->relicGroups) {
            Node& header = m_groupSample.Instantiate(*m_container);
            Image& icon = *header.Find("icon")->Get<Image>();
            icon.SetSprite(group.icon);
            icon.SetNativeSize();
            header.Find("text")->Get<Label>()->SetText(group.LocalizedNameString());
            Node& list = *header.Find("container");
            list.SetParent(*m_container);
            list.SetSiblingIndex(header.siblingIndex() + 1);
            for (const std::string& relicId : group.relicGroups) AddRow(list, group, relicId);

            Ref<Node> button = header.Find("button");
            Ref<Node> shown = list;
            Listen(button->Get<Button>()->clickEvent, [button, shown] {
                SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
                shown->SetActive(!shown->active());
                button->SetRotation(shown->active() ? OPEN_ANGLE : -OPEN_ANGLE);
            });
        }
    }

    void AddRow(Node& list, const RelicGroup& group, const std::string& relicId) {
        auto& row = m_relicSample.Instantiate<RelicCollectionItemDetail>(list);
        row.Init(group, relicId);
        Listen(row.linkEvent, [this, relicId](const std::string& link) { ShowInfo(relicId, link); });
    }

    // The tapped link's target is used at once, so the overview keeps none (`m_bonusTarget`). The tap brings the link
    // under the finger with it, whatever draws the row's text, so no camera is tried in turn.
    void ShowInfo(const std::string& relicId, const std::string& link) {
        const BonusTarget target = RelicTexts::TargetOfLink(link);
        if (target == BonusTarget::None) return;
        RelicTexts::FillInfo(*RelicModel::GetRelicData(relicId), target, *m_textTitle, *m_containerInfo, m_itemSample);
        // Shown first, then set small and grown; its BackKey puts it on the popup stack while it is shown. It never
        // shrinks away, so there is no running tween to stop first.
        m_panelInfo->Show();
        Node& box = *m_panelInfo->Find("box");
        box.SetScale(INFO_FROM_SCALE);
        Tween::Scale(box, 1, INFO_SECONDS).Ease(Ease::OutBack);
    }

    void OnAndroidBack() override {
        if (m_panelInfo->active()) return m_panelInfo->Hide();
        Close();
    }

    void CloseOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        Close();
    }

    void CloseInfoOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        m_panelInfo->Hide();
    }

    Ref<Node> m_container;
    Template m_groupSample;
    Template m_relicSample;
    Ref<Node> m_panelInfo;
    Ref<Label> m_textTitle;
    Ref<Node> m_containerInfo;
    Template m_itemSample;
};
REGISTER_COMPONENT(RelicCollectionDetail);

}  // namespace
