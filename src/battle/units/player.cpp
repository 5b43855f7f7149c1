#include "battle/units/player.h"

#include <algorithm>

#include "battle/game_logic.h"
#include "battle/hud/health_bar_view.h"
#include "battle/pool/object_pool_manager.h"
#include "battle/units/bullet.h"
#include "battle/units/enemy_base.h"
#include "castle/astrology/astrology_controller.h"
#include "castle/astrology/astrology_model.h"
#include "castle/treasures/treasure_controller.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/scene/game_extension.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/random/random.h"
#include "engine/render/camera.h"
#include "engine/skeleton/skeleton.h"
#include "engine/time/time.h"
#include "heroes/evolution/evolution_controller.h"
#include "heroes/roster/character.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/character_model.h"
#include "modes/core/mode_controller.h"
#include "relics/relics/relic_model.h"
#include "services/sound_manager.h"
#include "skills/unique/unit_display_skill.h"
#include "skills/unique/unit_player_skill.h"

REGISTER_COMPONENT(Player);

namespace {

// Under the blows of a crowd the hero would otherwise be white half of the time.
constexpr double FLASH_GAP = 0.6;

double Stat(PlayerStats stat) {
    return MainModel::totalStats[stat];
}

}  // namespace

void Player::Bind(Binder& bind) {
    BIND(m_bullet, m_throwShurikenSample, m_throwWeaponSample, m_throwGlowBallSample, m_fireBallSample, m_displaySkill,
         m_bulletSpeed, m_skeleton, m_shootPosition, m_healthBar, m_upgradeEffect, m_box2D, m_audioAttack, m_audioDead);
    BIND_ACTIONS(OnCheckMonster);
}

void Player::OnCreate() {
    InitCharacter();
    // Asked here for the hero's health, the battle loop exists before the hero listens, and so hears each battle event
    // first: at a new field its cooldown reset reads the health that the last wave left, before the hero's heal.
    GameLogic::instance();
    m_playerHP = GameLogic::GetPlayerHP();
    RefreshAstrology();
    // The shot point stays with the hero: she is placed by the screen's width only once she is active, and a shot
    // point left on the field would keep the place the layout gave her, on every screen of another shape.
    StartRoutine(IHPRecovery());

    Listen(GameController::startModeEvent, &Player::OnStartMode);
    Listen(GameController::changeBattleFieldEvent, &Player::OnChangeBattleField);
    Listen(GameController::changeBattleFieldCompleteEvent, &Player::OnBattleFieldChangeComplete);
    Listen(GameController::joinBattleFieldEvent, &Player::OnJoinBattleField);
    Listen(GameController::playerTakeDamage, &Player::OnPlayerTakeDamage);
    Listen(GameController::playerHealEvent, &Player::OnPlayerHeal);
    Listen(GameController::upgradeMainStatsEvent, &Player::OnUpdateMainStatsEvent);
    Listen(GameController::updateBattleSpeedEvent, &Player::OnBattleSpeedChanged);
    Listen(TreasureController::updateThrowBulletEvent, &Player::OnUpdateThrowBullet);
    // The end of the unique skill's cast is the skill's own cooldown driver's to hear (UnitDisplaySkill): the hero
    // has nothing to do on it.
    Listen(CharacterController::changeCharacterEvent, &Player::OnChangeCharacter);
    Listen(AstrologyController::updateItemOnStarEvent, &Player::OnUpdateItemOnStar);
    Listen(AstrologyController::discoverStarEvent, &Player::OnDiscoverStar);
    Listen(EvolutionController::nodeCompletedEvent, &Player::OnEvolutionNodeCompleted);
}

void Player::OnStart() {
    Listen(m_skeleton->namedEvent, &Player::OnAnimationEvent);
    Listen(m_skeleton->completeEvent, &Player::OnAnimationComplete);
    Listen(m_skeleton->startEvent, &Player::OnAnimationStart);
    m_skeleton->SetMix(m_character->animationRun, m_character->animationIdle, 0.3f);
    InitStartPosition();
    OnBattleSpeedChanged(MainModel::battleSpeed);
}

void Player::InitCharacter() {
    // A saved hero that the catalogue no longer holds is taken as the default hero: the look-up alone would find
    // none, and the hero would be drawn from nothing and crash.
    m_character = CharacterModel::GetCurrentCharacter();
    // The skill is looked up with the hero and not kept: nothing else reads it.
    const UnitSkill* skill = CharacterModel::characterConfig->unitSkillConfig.GetUnitSkill(m_character->unitSkillId);
    ApplySkin();
    m_animAttack = m_character->animationAttack;
    if (IsAttack() && m_skeleton->animationName() != m_animAttack) m_skeleton->SetAnimation(0, m_animAttack, true);

    m_bullet->DestroyChildren();
    Template(m_character->bulletPrefab).Instantiate(*m_bullet);
    m_bulletName = m_bullet->name() + "-" + m_character->characterID;
    m_bullet->Get<Bullet>()->SetupBulletName(m_bulletName);
    ObjectPoolManager::instance()->UpdatePooledObject({{m_bulletName, Template(*m_bullet)}});
    InitUnitSkill(skill);
}

// The old skill goes at once: if the hero is the same, its end would otherwise undo what the new one switches on.
void Player::InitUnitSkill(const UnitSkill* skill) {
    if (m_skillHero) m_skillHero->DestroyNow();
    if (!skill || skill->prefab.empty()) return;
    m_skillHero = Template(skill->prefab).Instantiate(m_displaySkill->node());
    // Handed only its id: the skill places its effects beside itself and never reads the hero's transform.
    m_skillHero->Get<UnitPlayerSkill>()->Init(skill->id);
    m_displaySkill->Init(*skill, skill->IsUnlock(CharacterModel::CharacterLevel(m_character->characterID)));
}

void Player::InitStartPosition() {
    const int fifth = static_cast<int>(SCREEN_WIDTH) / 5;  // in whole pixels
    node().SetPosition({Camera::ScreenToWorld({static_cast<float>(fifth), 0}).x, node().position().y});
    m_box2D->SetSize(m_box2D->size() * Vec2{MainModel::aspect, 1});
    m_rangeAttack = m_box2D->size().x;
    GameController::PlayerInitPosition(node().position());
}

void Player::ApplySkin() {
    GameExtension::SetMixSkin(*m_skeleton, m_character->GetSkin(), m_character->GetWeaponSkin());
}

void Player::RefreshAstrology() {
    m_astrologyBasicDamage =
        AstrologyModel::GetAstrologyStats(m_character->characterID, PlayerStats::BasicAttackDamage);
}

void Player::Enter(State state, const std::string& animation) {
    m_currentState = state;
    m_skeleton->SetAnimation(0, animation, true);
}

// The relic's share stops with the battle too: shots fired into a pause would never arrive.
void Player::UpdateAnimationSpeed(float speed) {
    const bool attacking = IsAttack() && speed > 0;
    m_skeleton->timeScale =
        attacking ? RelicModel::bonusASPDPlayer + static_cast<float>(Stat(PlayerStats::ASPD)) * speed : speed;
}

void Player::OnAnimationStart(const std::string& /*animation*/) {
    UpdateAnimationSpeed(MainModel::battleSpeed);
}

void Player::OnStartMode(PlayMode playMode, int) {
    m_chooseTarget = playMode == PlayMode::Normal;
    m_target = nullptr;
    OnPlayerHeal(1);
}

void Player::OnChangeBattleField() {
    m_target = nullptr;
    Enter(State::Run, m_character->animationRun);

    const float width = m_rangeAttack * (static_cast<float>(Stat(PlayerStats::IncreaseRange)) / 100 + 1);
    m_box2D->offset = {width * 0.5f, 0};
    m_box2D->SetSize({width, m_box2D->size().y});

    const int wave = MainModel::currentWave();
    if ((wave < 1 || wave > 3) && !MainModel::waitBossWave()) OnPlayerHeal(1);
}

void Player::OnBattleFieldChangeComplete() {
    if (!IsAttack()) Enter(State::Idle, m_character->animationIdle);
}

void Player::OnJoinBattleField(bool attack) {
    if (!attack) {
        Enter(State::Idle, m_character->animationIdle);
    } else if (!IsAttack()) {
        Enter(State::Attack, m_animAttack);
    }
}

void Player::OnCheckMonster(const Ref<Collider>& /*collider*/) {
    if (!IsAttack() && !IsDead()) GameController::StartBattleField();
}

// A pause is read from the speed itself when it matters, so no paused flag is kept.
void Player::OnBattleSpeedChanged(float speed) {
    UpdateAnimationSpeed(speed);
    for (const Tween& flight : m_thrownFlights) flight.TimeScale(speed == 0 ? 0 : MainModel::battleSpeed);
}

void Player::OnUpdateMainStatsEvent(PlayerStats stat) {
    m_upgradeEffect->Play();
    if (stat != PlayerStats::ASPD) return;
    m_skeleton->timeScale = MainModel::battleSpeed * (IsAttack() ? static_cast<float>(Stat(PlayerStats::ASPD)) : 1);
}

void Player::OnChangeCharacter(const Character* /*previous*/, const Character* /*current*/) {
    InitCharacter();
    RefreshAstrology();
}

void Player::OnUpdateItemOnStar(const std::string&, const std::string& equippedID, bool) {
    if (equippedID == m_character->characterID) RefreshAstrology();
}

void Player::OnDiscoverStar(const std::string& /*starID*/) {
    RefreshAstrology();
}

void Player::OnEvolutionNodeCompleted(const std::string&, EvolutionType type) {
    if (type == EvolutionType::Awaken) ApplySkin();
}

bool Player::IsHPBelow() const {
    return m_playerHP / GameLogic::GetPlayerHP() <= 0.25 && !IsDead();
}

void Player::OnPlayerTakeDamage(double damage) {
    if (m_playerHP <= 0 || IsDead() || Stat(PlayerStats::EvasionRate) - 1 > Random::Value()) return;
    SetHealth(m_playerHP - damage);
    // The art direction's hit flashes the hero white, as it does a foe; a swarm's hits flash her once in a while, not
    // every frame.
    if (Time::now() >= m_nextFlash) {
        m_skeleton->Flash();
        m_nextFlash = Time::now() + FLASH_GAP;
    }
    if (m_playerHP > 0) return;

    m_currentState = State::Dead;
    if (MainModel::currentPlayMode == PlayMode::Legion) {
        GameController::PlayerDie();
        ModeController::SwitchLegionCharacter(node().position(), Guard([this] {
                                                  SetHealth(GameLogic::GetPlayerHP());
                                                  m_currentState = State::Idle;
                                              }));
        return;
    }

    // Begun in a pause at the pace of that moment, the fall would never end: the hero would lie there for good and the
    // stage never be lost. It plays at least at the usual pace.
    m_skeleton->SetAnimation(0, M_ANIM_DEAD, false)->timeScale = std::max(1.0f, MainModel::battleSpeed);
    GameController::ShowNotification(GameUtils::GetLocalizedStringByKey("CONST_NOTIFICATION_PLAYER_DEAD"), 0);
}

void Player::OnAnimationComplete(const std::string& animation) {
    if (animation != M_ANIM_DEAD) return;
    SoundManager::PlaySound(m_audioDead, /*loop=*/false, /*battleSound=*/true);
    GameController::PlayerDie();
    m_target = nullptr;
    SetHealth(GameLogic::GetPlayerHP());
}

void Player::OnPlayerHeal(float percent) {
    Heal(GameLogic::GetPlayerHP() * percent);
}

void Player::Heal(double amount) {
    SetHealth(std::min(std::max(m_playerHP + amount, 1.0), GameLogic::GetPlayerHP()));
}

void Player::SetHealth(double health) {
    m_playerHP = health;
    m_healthBar->UpdateValue(static_cast<float>(health / GameLogic::GetPlayerHP()));
}

Routine Player::IHPRecovery() {
    while (true) {
        co_await Seconds(1);
        OnPlayerHeal(static_cast<float>(Stat(PlayerStats::HPRecovery) / GameLogic::GetPlayerHP()));
    }
}

Rect Player::figure() const {
    return m_skeleton->worldBounds();
}
