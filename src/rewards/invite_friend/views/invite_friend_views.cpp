#include <fmt/format.h>

#include <string>
#include <vector>

#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/module_bridge.h"
#include "core/resource_config.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/skeleton/skeleton.h"
#include "engine/tween/tween.h"
#include "engine/ui/input_field.h"
#include "engine/ui/widgets.h"
#include "heroes/roster/character_config.h"
#include "heroes/roster/character_model.h"
#include "heroes/roster/views/hero_figure.h"
#include "heroes/roster/views/hero_look.h"
#include "heroes/roster/views/owned_effect_displays.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "rewards/invite_friend/invite_friend_model.h"
#include "rewards/reward_grant.h"
#include "services/sound_manager.h"
#include "ui/popups/modal_popup.h"
#include "ui/popups/pop.h"

namespace {

constexpr float REWARD_POP_SECONDS = 0.3f;

const Character* HeroOf(const InviteFriendData& milestone) {
    if (milestone.rewardType != InviteFriendRewardType::Hero) return nullptr;
    return CharacterModel::characterConfig->GetCharacter(milestone.heroID);
}

// The text under a milestone's icon, which the reward display repeats.
std::string AmountText(const InviteFriendData& milestone) {
    switch (milestone.rewardType) {
        case InviteFriendRewardType::Hero: {
            const Character* hero = HeroOf(milestone);
            // A hero the hero table lacks, which the referral table does not refuse, has no name: read through nothing
            // it would crash the screen.
            return hero ? hero->GetName() : "";
        }
        case InviteFriendRewardType::IdleGold:
        case InviteFriendRewardType::RemoveAds: return fmt::format("{} h", milestone.rewardAmount);
        default: return fmt::format("x{}", milestone.rewardAmount);
    }
}

}  // namespace

// What a milestone or a friend's code paid, shown large until a tap.
class InviteFriendRewardDisplay : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_panel, m_rewardContainer, m_rewardIcon, m_rewardText, m_effects, m_audioClaimReward);
        BIND_ACTIONS(CloseOnClick, OnAndroidBack);
    }

    // The screen shows the panel, then initialises it.
    Node& panel() { return *m_panel; }
    void Init(const SpriteName& icon, const std::string& text) {
        UIStackManager::AddPopup(this);
        m_canClose = false;
        if (!m_audioClaimReward.empty()) SoundManager::PlaySound(m_audioClaimReward);
        for (const Ref<Node>& effect : m_effects) effect->Show();
        m_rewardIcon->SetSprite(icon);
        m_rewardIcon->SetNativeSize();
        m_rewardText->SetText(text);
        Tween::Kill(*m_rewardContainer);
        m_rewardContainer->SetScale(0);
        Tween::Scale(m_rewardContainer, 1, REWARD_POP_SECONDS).Ease(Ease::OutBack).OnComplete(this, [this] {
            m_canClose = true;
        });
    }

private:
    void CloseOnClick() {
        if (!m_canClose) return;
        UIStackManager::RemovePopup(this);
        m_canClose = false;
        Pop::Out(*m_panel, *m_rewardContainer, REWARD_POP_SECONDS);
    }
    void OnAndroidBack() { CloseOnClick(); }

    Ref<Node> m_panel;
    Ref<Node> m_rewardContainer;
    Ref<Image> m_rewardIcon;
    Ref<Label> m_rewardText;
    std::vector<Ref<Node>> m_effects;
    SoundName m_audioClaimReward;
    bool m_canClose = false;
    // The running scale tween (`m_rewardDisplayTweener`) is the container's own; each pop kills it by its target.
};
REGISTER_COMPONENT(InviteFriendRewardDisplay);

// One milestone of the referral track: its number, its reward, and a glow once it can be claimed.
class InviteFriendItemUI : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_icon, m_textRewardAmount, m_textIndexRef, m_mark, m_animation, m_lightFx, m_lineComplete, m_frameIndex,
             m_frameIndexSprite);
        BIND_ACTIONS(ClaimOnClick);
    }

    void OnCreate() override {
        Listen(InviteFriendController::updateCurrentRefsEvent, [this] {
            if (m_refData->indexRef != InviteFriendModel::currentRefs()) return;
            // At the last milestone the count stays where it is and the event comes again: a milestone already paid
            // would otherwise light up once more as if it were owed.
            m_hasReward = !m_isClaimed;
            PlayReached();
            m_frameIndex->SetSprite(m_frameIndexSprite.at(1));
        });
    }

    void Init(const InviteFriendData& milestone) {
        m_refData = &milestone;
        m_rewardData = InviteFriendModel::GetInviteFriendReward(milestone.rewardType);
        m_isClaimed = InviteFriendModel::IsRefClaimed(milestone.indexRef);
        m_hasReward = !m_isClaimed && InviteFriendModel::currentRefs() >= milestone.indexRef;
        const Character* hero = HeroOf(milestone);
        // A hero the hero table lacks, which the referral table does not refuse, has no portrait: read through nothing
        // it would crash the screen, so the cell shows the icon of its reward type.
        if (hero) {
            // Held to the frame rather than at its own size: a hero's portrait is drawn at 256, twice a reward icon,
            // and would spill past its frame and the well's top edge and cover the hero's name and milestone number.
            m_icon->SetSprite(hero->GetAvatarIcon());
        } else {
            // The referral table is refused as it loads unless every milestone's type has its entry.
            m_icon->SetSprite(m_rewardData->icon);
            m_icon->SetNativeSize();
        }
        m_textRewardAmount->SetText(AmountText(milestone));
        m_textIndexRef->SetText(std::to_string(milestone.indexRef));
        m_mark->SetActive(m_isClaimed);
        m_frameIndex->SetSprite(m_frameIndexSprite.at(InviteFriendModel::currentRefs() < milestone.indexRef ? 0 : 1));
        if (m_hasReward) PlayReached();
    }

private:
    void PlayReached() {
        // A milestone already paid, reached again by the count held at the last one, would pulse and light as if owed.
        if (!m_hasReward) return;
        // The milestone's animation, whose motion is this screen's own art: the claimable cell swells and settles.
        // Reached again (the count held at the last milestone), it starts afresh: a second swell would outlive the
        // claim.
        m_pulse.Kill();
        m_pulse = Tween::Scale(m_animation, 1.08f, 0.5f).Ease(Ease::InOutSine).Loops(-1, LoopType::Yoyo);
        m_lightFx->Show();
        m_lineComplete->Show();
    }

    void ClaimOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        if (!m_hasReward) {
            if (m_refData->rewardType == InviteFriendRewardType::Hero)
                InviteFriendController::ShowInfoHero(m_refData->heroID);
            return;
        }
        // Booked by the one call that checks the milestone is owed: a stale cell can then never pay a milestone twice.
        const InviteFriendData* milestone = InviteFriendController::MarkMilestone(m_refData->indexRef);
        if (!milestone) return;
        m_hasReward = false;
        // Kept with the claim: the count held at the last milestone raises its event again, and a cell still thinking
        // itself unpaid would light up as owed once more.
        m_isClaimed = true;
        m_pulse.Kill();
        m_animation->SetScale(1.0f);
        m_lightFx->Hide();
        m_lineComplete->Hide();
        m_mark->Show();
        InviteFriendController::PayMilestone(*milestone);
    }

    Ref<Image> m_icon;
    Ref<Label> m_textRewardAmount;
    Ref<Label> m_textIndexRef;
    Ref<Node> m_mark;
    Ref<Node> m_animation;
    Ref<Node> m_lightFx;
    Ref<Node> m_lineComplete;
    Ref<Image> m_frameIndex;
    std::vector<SpriteName> m_frameIndexSprite;
    const InviteFriendReward* m_rewardData = nullptr;
    const InviteFriendData* m_refData = nullptr;
    bool m_isClaimed = false;
    bool m_hasReward = false;
    Tween m_pulse;
};
REGISTER_COMPONENT(InviteFriendItemUI);

// The field for a friend's code, taken once per device.
class PopupEnterReferralCode : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_panelError, m_fieldCode);
        BIND_ACTIONS(ApplyOnClick, CancelOnClick, ErrorOkOnClick, OnAndroidBack);
    }

    void OnEnable() override {
        m_fieldCode->SetText("");
        UIStackManager::AddPopup(this);
    }
    void OnDisable() override { UIStackManager::RemovePopup(this); }

private:
    using Status = InviteFriendController::CodeStatus;

    void ApplyOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        // A code taken pays and shows its gems by itself; once one is taken, Apply pays nothing.
        if (InviteFriendController::EnterCode(m_fieldCode->text()) == Status::Empty) ShowError();
    }

    void ShowError() {
        Node& body = *m_panelError;
        // An OK still shrinking would hide the error just popped once it ended.
        Tween::Kill(body);
        body.SetScale(0);
        m_panelError->Show();
        Tween::Scale(body, 1, Pop::SECONDS).Ease(Ease::OutBack);
    }

    void CancelOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        // It takes no taps while it shrinks: an empty Apply would pop the error into a panel on its way out, to
        // be found still open the next time.
        Node& body = node().child(0);
        Pop::SetTakesInput(body, false);
        Tween::Scale(body, 0, Pop::SECONDS).Ease(Ease::InBack).OnComplete(this, [this] { node().Hide(); });
    }
    void ErrorOkOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        Tween::Scale(*m_panelError, 0, Pop::SECONDS).Ease(Ease::InBack).OnComplete(this, [this] {
            m_panelError->Hide();
        });
    }
    void OnAndroidBack() { m_panelError->active() ? ErrorOkOnClick() : CancelOnClick(); }

    Ref<Node> m_panelError;
    Ref<InputField> m_fieldCode;
};
REGISTER_COMPONENT(PopupEnterReferralCode);

// One owned effect of the hero shown before its milestone: its stat, what it gives and the level that unlocks it,
// with the bubble that a tap opens.
// Its stat icon, bubble, tap punch and hero are the tile's, which the hero screen's owned-effect displays share.
class InviteFriendCharacterOwnedEffectUI : public OwnedEffectTile {
public:
    void Bind(Binder& bind) override {
        OwnedEffectTile::Bind(bind);
        BIND(m_statsValueText, m_levelUnlockText);
    }

    void Init(const Character& character, int ownedEffectIndex) {
        m_ownedEffect = character.GetOwnedEffect(ownedEffectIndex);
        m_character = m_ownedEffect ? &character : nullptr;
        // A cell past the hero's last effect has none to read: reading its icon and texts would crash, so it stays out
        // of sight.
        SetActive(m_ownedEffect != nullptr);
        if (!m_ownedEffect) return;
        HeroLook::ShowNative(*m_statsIcon, CharacterModel::characterConfig->GetStatsIcon(m_ownedEffect->impactStats));
        UpdateUI();
        ShowInfor(false);
    }

private:
    void UpdateUI() override {
        m_statsValueText->SetText(m_ownedEffect->GetDescription());
        HeroLook::ShowLevel(*m_levelUnlockText, m_ownedEffect->levelUnlock);
    }

    Ref<Label> m_statsValueText;
    Ref<Label> m_levelUnlockText;
    const CharacterBonusEffect* m_ownedEffect = nullptr;
};
REGISTER_COMPONENT(InviteFriendCharacterOwnedEffectUI);

// A hero milestone's hero before it is reached: its rank, its name, the figure and what owning it gives.
class InviteFriendInfoHeroDisplay : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_panel, m_figure, m_rarityIcon, m_textNameChar, m_ownedEffectUIs);
        BIND_ACTIONS(CloseOnClick, OnAndroidBack);
    }

    // The screen pops the panel open around this.
    Node& panel() { return *m_panel; }
    void Init(const Character& hero) {
        UIStackManager::AddPopup(this);
        m_rarityIcon->SetSprite(CharacterModel::characterConfig->GetRarityIcon(hero.rarity));
        m_rarityIcon->SetNativeSize();
        m_textNameChar->SetText(hero.GetName());
        // The figure takes the hero's skin and weapon; its idle motion is the layout's.
        HeroFigure::Dress(*m_figure, hero);
        // Walked by the panel's cells rather than the hero's effects: a hero with more effects than cells would be read
        // into cells that are not there, and a cell left over from a hero with more would go on showing its effect.
        for (int effect = 0; effect < std::ssize(m_ownedEffectUIs); ++effect)
            m_ownedEffectUIs[effect]->Init(hero, effect);
    }

private:
    void CloseOnClick() {
        // A close with the panel already hidden has nothing to close: without this a click would sound for a panel no
        // one sees.
        if (!m_panel->active()) return;
        UIStackManager::RemovePopup(this);
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        Tween::Scale(m_panel->child(0), 0, Pop::SECONDS).Ease(Ease::InBack).OnComplete(this, [this] {
            m_panel->Hide();
        });
    }
    void OnAndroidBack() { CloseOnClick(); }

    Ref<Node> m_panel;
    Ref<Skeleton> m_figure;
    Ref<Image> m_rarityIcon;
    Ref<Label> m_textNameChar;
    std::vector<Ref<InviteFriendCharacterOwnedEffectUI>> m_ownedEffectUIs;
};
REGISTER_COMPONENT(InviteFriendInfoHeroDisplay);

// The referral screen: ten milestones in two rows, the progress toward them, the friend's code and the player's own.
class PopupInviteFriend : public ModalPopup {
public:
    PopupInviteFriend() : ModalPopup(SecondZonePopupType::InviteFriend) {}

    void Bind(Binder& bind) override {
        ModalPopup::Bind(bind);
        BIND(m_containerRow1, m_containerRow2, m_itemDefault, m_itemSpecial, m_btnEnterCode, m_panelEnterCode,
             m_panelInfoHero, m_panelRewardDisplay, m_textProgress, m_progressValue, m_frameMyCode, m_textMyCode);
        BIND_ACTIONS(EnterCodeOnClick, CopyCodeOnClick, CloseOnClick);
    }

    void OnCreate() override {
        Listen(InviteFriendController::updateCurrentRefsEvent, [this] { ShowProgress(); });
        Listen(InviteFriendController::displayRewardEvent, [this](const SpriteName& icon, const std::string& text) {
            m_panelRewardDisplay->panel().Show();
            m_panelRewardDisplay->Init(icon, text);
        });
        Listen(InviteFriendController::updateEnterCodeEvent, [this] { m_btnEnterCode->Hide(); });
        Listen(InviteFriendController::showInfoHeroEvent, [this](const std::string& heroID) { ShowInfoHero(heroID); });
    }

    // The rows, the code button, the code and the progress are set up as the screen starts.
    void OnStart() override {
        for (const InviteFriendData& milestone : InviteFriendModel::config->inviteFriendDatas) {
            const bool special = milestone.indexRef == 5 || milestone.indexRef == 10;
            Node& row = milestone.indexRef < 6 ? *m_containerRow1 : *m_containerRow2;
            auto& cell = (special ? m_itemSpecial : m_itemDefault).Instantiate<InviteFriendItemUI>(row);
            cell.Init(milestone);
            // A copy comes out shown already, so this show changes nothing.
            cell.Show();
        }
        m_btnEnterCode->SetActive(!InviteFriendModel::enterCodeStatus());
        // The player's own code, made once on this device, rather than one fixed text: that would be every player's
        // code, and a friend given it could never tell who sent it.
        m_textMyCode->SetText(InviteFriendModel::myCode());
        ShowProgress();
    }

private:
    void ShowInfoHero(const std::string& heroID) {
        const Character* hero = CharacterModel::characterConfig->GetCharacter(heroID);
        // A hero the catalogue lacks has nothing to show: filling the panel from it would crash, so nothing opens.
        if (!hero) return;
        Node& panel = m_panelInfoHero->panel();
        Node& body = panel.child(0);
        // A close still shrinking would hide the panel just opened once it ended.
        Tween::Kill(body);
        body.SetScale(0);
        panel.Show();
        m_panelInfoHero->Init(*hero);
        Tween::Scale(body, 1, Pop::SECONDS).Ease(Ease::OutBack);
    }

    void ShowProgress() {
        const int count = InviteFriendModel::milestoneCount();
        m_textProgress->SetText(fmt::format("{} / {}", InviteFriendModel::currentRefs(), count));
        // A track with no milestones, which the table does not refuse, would fill the bar with 0 / 0.
        m_progressValue->SetFill(count > 0 ? static_cast<float>(InviteFriendModel::currentRefs()) / count : 0.0f);
    }

    void EnterCodeOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        // The shared opening, whose two steps beyond the pop-in both matter here: a cancel still shrinking would hide
        // the panel just popped once it ended, and that cancel leaves its taps off, so the panel would open deaf to
        // taps.
        Pop::In(*m_panelEnterCode);
    }

    void CopyCodeOnClick() {
        // A punch begun on a frame still shrunk by the last one would leave it smaller for good.
        Tween::Kill(*m_frameMyCode, true);
        m_frameMyCode->SetScale(1.0f);
        Tween::PunchScale(m_frameMyCode, Vec2{-0.05f}, 0.2f, 0, 0);
        Platform::Get().device->CopyToClipboard(m_textMyCode->text());
    }

    // The HUD's button opens this screen, so its close and the back key take the player back to the game: were they
    // only to play the click, the player would be shut in it.
    void CloseOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        Close();
    }
    void OnAndroidBack() override { CloseOnClick(); }

    Ref<Node> m_containerRow1;
    Ref<Node> m_containerRow2;
    Template m_itemDefault;
    Template m_itemSpecial;
    Ref<Node> m_btnEnterCode;
    Ref<Node> m_panelEnterCode;
    Ref<InviteFriendInfoHeroDisplay> m_panelInfoHero;
    Ref<InviteFriendRewardDisplay> m_panelRewardDisplay;
    Ref<Label> m_textProgress;
    Ref<Image> m_progressValue;
    Ref<Node> m_frameMyCode;
    Ref<Label> m_textMyCode;
};
REGISTER_COMPONENT(PopupInviteFriend);

// The HUD's way to the referral screen: nothing else opens it, so without this button no player could ever see it.
// It only leads there, with no dot of its own.
class ButtonInviteFriend : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_conditionType, m_conditionValue, m_button);
        BIND_ACTIONS(OnClick);
    }

    void OnCreate() override {
        Refresh();
        Listen(GameController::questCompletedEvent, [this] { Refresh(); });
    }

private:
    void Refresh() { m_button->SetActive(GameUtils::CheckUnlocked(m_conditionType, m_conditionValue)); }

    void OnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        GameController::OpenSecondZonePopup(SecondZonePopupType::InviteFriend, true);
    }

    UnlockConditionType m_conditionType{};
    int m_conditionValue = 0;
    Ref<Node> m_button;
};
REGISTER_COMPONENT(ButtonInviteFriend);
