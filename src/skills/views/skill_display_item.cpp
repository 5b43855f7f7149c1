#include "skills/views/skill_display_item.h"

#include <algorithm>
#include <cmath>

#include "battle/game_logic.h"
#include "battle/units/player.h"
#include "castle/astrology/astrology_controller.h"
#include "castle/astrology/astrology_model.h"
#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "engine/ui/widgets.h"
#include "equipment/items/skill_config.h"
#include "relics/relics/relic_controller.h"
#include "services/sound_manager.h"
#include "skills/player_skill.h"
#include "ui/popups/popup_manager.h"

REGISTER_COMPONENT(SkillDisplayItem);

namespace {

constexpr float SHORTEST_COOLDOWN_SHARE = 0.1f;
constexpr int SKILLS_TAB = 1;

const SkillConfig& Config() {
    return *ConfigLoader::instance().skillConfig;
}

}  // namespace

void SkillDisplayItem::Bind(Binder& bind) {
    BIND(m_image, m_skillIcon, m_mask, m_progress, m_seconds, m_ready, m_sprites, m_noti);
    BIND_ACTIONS(OnClick);
}

// The hero takes its place in the first frame, and the skill object is put there.
Routine SkillDisplayItem::Start() {
    // The bar is not looked up here: no step of a slot asks anything of it.
    m_player = GameLogic::instance().player()->node();
    // The bar's first child is the auto-cast switch.
    m_slotIndex = node().siblingIndex() - 1;
    CheckUnlocked();
    m_noti->SetActive(MainModel::IsSkillSlotAvailable(m_slotIndex));
    co_await NextFrame();

    Init();
    Listen(GameController::equipSkillEvent, &SkillDisplayItem::OnEquipSkill);
    // A completed stage or quest can only open the slot, so both handlers (`OnStageCompleted`, `OnQuestCompleted`) are
    // the one test of a locked slot's rule.
    Listen(GameController::stageCompleteEvent, &SkillDisplayItem::OnUnlockMoment);
    Listen(GameController::questCompletedEvent, &SkillDisplayItem::OnUnlockMoment);
    Listen(GameController::castSkillEvent, &SkillDisplayItem::OnCastSkill);
    Listen(GameController::resetCastSkillEvent, &SkillDisplayItem::OnResetCastSkill);
    Listen(GameController::updateBattleSpeedEvent, &SkillDisplayItem::OnBattleSpeedChanged);
    Listen(RelicController::updateCooldownSkillEvent, &SkillDisplayItem::OnCooldownSkill);
    Listen(AstrologyController::updateItemOnStarEvent, &SkillDisplayItem::OnUpdateItemOnStar);
    Listen(AstrologyController::discoverStarEvent, &SkillDisplayItem::OnDiscoverStar);
}

void SkillDisplayItem::Init() {
    if (!m_unlocked) return;
    // At once, or a skill that moved to another slot would answer that slot's next cast twice.
    if (m_skillCaster) m_skillCaster->DestroyNow();

    const std::vector<std::string>& equipped = MainModel::currentSkills();
    // A damaged save can hold fewer slots than the bar shows: those beyond it are empty, rather than read past the end
    // of the list.
    m_skill = m_slotIndex < std::ssize(equipped) ? Config().GetSkill(equipped[m_slotIndex]) : nullptr;
    UpdateUI();
    if (!m_skill) return;

    m_skillCaster = PlayerSkill::Create(*m_skill, *m_player->parent(), *m_player, true).node();
    m_skillCaster->SetPosition(m_player->position());
    m_timeCd = m_skill->GetTimeCooldown();
    // Read for the skill now bound: otherwise it would cool down with the stars' bonus of the skill it replaced, and
    // after a restart with none, until a star next changed.
    UpdateAstrologyBonus();
    OnResetCastSkill();
}

void SkillDisplayItem::UpdateUI() {
    m_skillIcon->SetActive(m_skill != nullptr);
    m_mask->SetActive(m_skill != nullptr);
    if (m_skill) {
        m_skillIcon->SetSprite(m_skill->itemDisplay);
        m_skillIcon->SetNativeSize();
    }
    // The cooling ring, its seconds and the glow start clear; a bound skill's reset lights the glow again. Whether
    // the slot may cast, and its cover, are left as they were.
    m_progress->SetFill(0);
    m_seconds->SetText("");
    m_ready->SetActive(false);
}

void SkillDisplayItem::CheckUnlocked() {
    const std::vector<std::string>& equipped = MainModel::currentSkills();
    // A damaged save can hold fewer slots than the bar shows: reading past the end of its list would crash.
    const bool holdsSkill = m_slotIndex < std::ssize(equipped) && Config().GetSkill(equipped[m_slotIndex]) != nullptr;
    // A slot that holds a skill stays open whatever the catalogue says of it (`SlotUnlock::IsOpen`): a save from when
    // the table opened that slot sooner would otherwise stop casting what it put there.
    m_unlocked = holdsSkill || Config().IsSlotUnlocked(m_slotIndex);
    m_image->SetSprite(m_sprites.at(m_unlocked ? 1 : 0));
    if (m_unlocked) m_noti->SetActive(MainModel::IsSkillSlotAvailable(m_slotIndex));
}

void SkillDisplayItem::UpdateAstrologyBonus() {
    // An empty slot has no skill to read the stars' bonus for: reading its missing id would crash.
    if (!m_skill) return;
    m_astrologyBonusCooldown = AstrologyModel::GetAstrologyStats(m_skill->itemID, PlayerStats::SkillCooldown);
}

float SkillDisplayItem::currentTimeCd() const {
    return m_mask->fill() * m_realTimeCooldown;
}

void SkillDisplayItem::CastSkill() {
    SetReady(false);
    GameController::CastSkill(m_skill->itemID);
}

void SkillDisplayItem::OnClick() {
    if (!m_unlocked) {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
        // The rule is looked up at the tap rather than kept from the start: the table does not change in a run.
        const SkillSlotUnlockConfig& rule = Config().GetSkillSlotUnlockConfig(m_slotIndex);
        GameController::ShowNotification(GameUtils::UnlockConditionToString(rule.conditionType, rule.unlockCondition));
    } else if (m_skill) {
        if (!m_readyToCast) return;
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        CastSkill();
    } else if (MainModel::currentPlayMode == PlayMode::Normal) {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        PopupManager::charEquipmentTab = SKILLS_TAB;
        GameController::FakePopupClick(PopupType::CharacterEquipment);
    }
}

void SkillDisplayItem::OnCastSkill(const std::string& skillID) {
    if (!m_skill || m_skill->itemID != skillID) return;
    m_mask->SetFill(1);
    const auto share = static_cast<float>(MainModel::totalStats[PlayerStats::SkillCooldown]);
    float cooldown = m_timeCd * std::clamp(share, SHORTEST_COOLDOWN_SHARE, 1.0f);
    if (m_astrologyBonusCooldown < 0) cooldown = cooldown + cooldown * std::abs(m_astrologyBonusCooldown) / -100;
    // A stars' bonus past 100% would make the length negative: the fill tween would get a negative duration and
    // `currentTimeCd` would report time below nothing.
    m_realTimeCooldown = std::max(cooldown, 0.0f);
    RunCooldown(1, m_realTimeCooldown);
    OnBattleSpeedChanged(MainModel::battleSpeed);
    EndCooldownReady();
}

void SkillDisplayItem::ReduceCDByPercent(float percent) {
    if (m_readyToCast) return;
    m_cdTweener.Kill();
    const float left = currentTimeCd();
    RunCooldown(m_mask->fill() * (1 - percent), left * (1 - percent));
    EndCooldownReady();
    OnBattleSpeedChanged(MainModel::battleSpeed);
}

void SkillDisplayItem::RunCooldown(float fill, float seconds) {
    // One fill tween a slot: a second cast of its skill (by another slot that holds it) left the first running, to end
    // early and, on a slot emptied meanwhile, announce a skill that was gone, which stopped the game.
    m_cdTweener.Kill();
    ShowCooldown(fill);
    m_cdTweener = Tween::Value(this, fill, 0, seconds, [this](float value) { ShowCooldown(value); }).Ease(Ease::Linear);
}

void SkillDisplayItem::EndCooldownReady() {
    m_cdTweener.OnComplete(this, [this] {
        SetReady(true);
        GameController::SkillCastComplete(m_skill->itemID);
    });
}

void SkillDisplayItem::ShowCooldown(float fill) {
    m_mask->SetFill(fill);
    m_progress->SetFill(fill > 0 ? 1 - fill : 0);

    const int seconds = static_cast<int>(std::ceil(currentTimeCd()));
    m_seconds->SetText(seconds > 0 ? std::to_string(seconds) : "");
}

void SkillDisplayItem::SetReady(bool ready) {
    m_readyToCast = ready;
    m_ready->SetActive(ready);
}

void SkillDisplayItem::OnEquipSkill(const std::string&, int slot, bool) {
    if (slot != m_slotIndex || !m_unlocked) return;
    m_cdTweener.Kill();
    Init();
    // The badge with the frame and the slot's openness: a slot that its rule no longer opens was open only while it
    // held a skill, and once emptied it would otherwise stay open and take a skill that its rule does not allow yet.
    CheckUnlocked();
}

void SkillDisplayItem::OnResetCastSkill() {
    if (!m_skill) return;
    m_cdTweener.Kill();
    SetReady(true);
    ShowCooldown(0);
}

void SkillDisplayItem::OnBattleSpeedChanged(float speed) {
    m_cdSpeed = speed;
    m_cdTweener.TimeScale(m_cdSpeed);
}

void SkillDisplayItem::OnCooldownSkill(float seconds) {
    if (m_skill && m_cdTweener.active() && m_realTimeCooldown != 0)
        OnBattleSpeedChanged(m_cdSpeed + seconds / m_realTimeCooldown);
}

void SkillDisplayItem::OnUpdateItemOnStar(const std::string&, const std::string& equippedID, bool) {
    if (m_skill && m_skill->itemID == equippedID) UpdateAstrologyBonus();
}
