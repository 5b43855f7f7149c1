#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "core/config_loader.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/save/value_text.h"
#include "engine/random/random.h"
#include "engine/time/time.h"
#include "engine/ui/widgets.h"
#include "equipment/main_stats/main_stats.h"
#include "rewards/flying_chest/flying_chest_type.h"
#include "rewards/flying_chest/views/popup_flying_chest.h"
#include "services/remote_config.h"

namespace {

constexpr float HOME_SPEED_FACTOR = 3;
constexpr float SAME_POINT = 1e-10f;

bool SamePoint(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return d.x * d.x + d.y * d.y < SAME_POINT;
}

}  // namespace

// The chest that now and then flies to and fro over the battle field, waving up and down, and then flies home.
// Its home and its two turning points are marks at the edges of the field (`m_home` for `startPos`, `m_leftPos` and
// `m_rightPos` for `leftPos` and `rightPos`; the unread `turnAroundPos` has none), so its home lies off screen at any
// window shape. A tap opens its popup; its reward is drawn when a flight starts.
class FlyingChest : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_skins, m_waveSpeed, m_bonusHeight, m_baseSpeed, m_home, m_leftPos, m_rightPos);
        BIND_ACTIONS(OnClick);
    }

    void OnCreate() override {
        m_speed = m_baseSpeed;
        m_startFromRight = m_home->position().x > m_rightPos->position().x;
        Listen(PopupFlyingChest::claimFlyingChestEvent, &FlyingChest::OnClaimSkillCooldown);
    }

    void OnStart() override {
        node().SetPosition(m_home->position());
        m_chestDuration = ChestDuration();
        if (MainModel::flyingChestSkillCooldownRemainTime() > 0) m_boost = StartRoutine(ISkillCooldown());
    }

    void OnUpdate() override {
        const float delta = Time::delta();
        if (!m_flying) {
            m_appearTimer += delta;
            if (m_appearTimer >= static_cast<float>(m_chestDuration)) {
                StartFly();
                m_appearTimer = 0;
            }
            return;
        }
        Fly(delta);
    }

private:
    static int ChestDuration() {
        return MainModel::removeAd() ? RemoteConfig::flyingChestDurationNoAds : RemoteConfig::flyingChestDuration;
    }

    // The home is read at each flight, so that a window made wider or narrower keeps it off screen.
    Vec2 StartPos() const { return m_home->position(); }

    void OnClick() {
        // A chest at home has nothing to give: its flight's reward was claimed or flew away with it, and its popup
        // would pay that reward a second time.
        if (!m_flying) return;
        GameController::OpenSecondZonePopup(SecondZonePopupType::FlyingChest, true);
    }

    void StartFly() {
        if (m_flying) return;
        InitNewReward();
        for (size_t skin = 0; skin < m_skins.size(); ++skin)
            m_skins[skin]->SetActive(static_cast<int>(skin) == static_cast<int>(m_currentType));
        const Vec2 start = StartPos();
        node().SetPosition(start);
        m_basePosition = start;
        m_destination = m_startFromRight ? m_leftPos->position() : m_rightPos->position();
        m_cycle = 0;
        m_appearTimer = 0;
        m_flyingTimer = 0;
        m_speed = m_baseSpeed;
        m_movingOut = false;
        m_flying = true;
    }

    void InitNewReward() {
        int draw = Random::Range(0, 3);
        while (draw == static_cast<int>(FlyingChestType::Blessing) &&
               MainModel::flyingChestSkillCooldownRemainTime() > 0)
            draw = Random::Range(0, 3);
        const auto type = static_cast<FlyingChestType>(draw);
        double value = 0;
        switch (type) {
            case FlyingChestType::Gem: {
                const auto& range = RemoteConfig::flyingChestGemReward;
                // A remote range that is short or does not read as whole numbers would end the game as the flight
                // starts: a bound that is missing or unreadable takes its own default. One that reads backwards has no
                // amount to draw, and one that begins below nothing would take gems from the player: either falls back
                // to the whole default range.
                int min = range.size() > 0 ? ParseValueText<int>(range[0]).value_or(300) : 300;
                int max = range.size() > 1 ? ParseValueText<int>(range[1]).value_or(1200) : 1200;
                if (min < 0 || max < min) std::tie(min, max) = std::pair{300, 1200};
                value = 100.0 * Random::Range(min / 100, max / 100 + 1);
                break;
            }
            case FlyingChestType::Gold:
                value = ConfigLoader::instance().mainStatsConfig->GetStatsPrice(PlayerStats::ATK) *
                        RemoteConfig::flyingChestCoinMultiplier;
                break;
            case FlyingChestType::Blessing: value = FlyingChestConstant::BOOST_SECONDS; break;
        }
        m_currentType = type;
        m_rewardValue = value;
        MainModel::flyingChestData = {static_cast<int>(type), value};
    }

    void Fly(float delta) {
        m_cycle += delta * m_waveSpeed;
        node().SetPosition(m_basePosition + Vec2{0, m_bonusHeight * std::sin(m_cycle)});
        m_basePosition = MoveTowards(m_basePosition, m_destination, delta * m_speed);

        const float x = node().position().x;
        if (m_movingOut) {
            const float home = StartPos().x;
            if (m_startFromRight ? x >= home : x <= home) {
                m_flying = false;
                m_chestDuration = ChestDuration();
            }
            return;
        }
        m_flyingTimer += delta;
        if (m_flyingTimer >= static_cast<float>(RemoteConfig::flyingChestLifeTime)) {
            m_flyingTimer = 0;
            m_destination = StartPos();
            m_speed = HOME_SPEED_FACTOR * m_baseSpeed;
            m_movingOut = true;
            return;
        }
        const Vec2 left = m_leftPos->position();
        const Vec2 right = m_rightPos->position();
        const bool turnRight = SamePoint(m_destination, left) && m_basePosition.x <= left.x;
        const bool turnLeft = SamePoint(m_destination, right) && m_basePosition.x >= right.x;
        if (turnRight || turnLeft) {
            m_destination = turnRight ? right : left;
            m_basePosition = node().position();
            m_cycle = 0;
        }
    }

    // The popup says what it paid: a popup left open past its flight's end would otherwise take the next flight's
    // kind, booking a boost for gems or coins, or dropping the boost it showed.
    void OnClaimSkillCooldown(FlyingChestType type, double value) {
        if (type == FlyingChestType::Blessing) {
            if (m_boost.running()) {
                m_boost.Stop();
                GameController::UpdateBonusStats(StatsSource::Blessing, PlayerStats::SkillCooldown,
                                                 FlyingChestConstant::BOOST_PERCENT);
            }
            MainModel::UpdateFlyingChestSkillCooldownRemainTime(static_cast<int>(value));
            GameController::UpdateBonusStats(StatsSource::Blessing, PlayerStats::SkillCooldown,
                                             -FlyingChestConstant::BOOST_PERCENT);
            m_boost = StartRoutine(ISkillCooldown());
        }
        node().SetPosition(StartPos());
        m_flying = false;
    }

    Routine ISkillCooldown() {
        while (MainModel::flyingChestSkillCooldownRemainTime() > 0) {
            co_await Seconds(1);
            MainModel::UpdateFlyingChestSkillCooldownRemainTime(-1);
        }
        GameController::UpdateBonusStats(StatsSource::Blessing, PlayerStats::SkillCooldown,
                                         FlyingChestConstant::BOOST_PERCENT);
    }

    FlyingChestType m_currentType = FlyingChestType::Gem;
    // The chest's looks in type order, one shown at a time: they stand for the figure's skins "1" to "3", since the
    // chest's art is three pictures rather than one figure with three skins.
    std::vector<Ref<Node>> m_skins;
    float m_waveSpeed = 1;
    float m_bonusHeight = 1;
    float m_baseSpeed = 1;
    float m_appearTimer = 0;
    float m_flyingTimer = 0;
    bool m_flying = false;
    double m_rewardValue = 0;
    float m_cycle = 0;
    Vec2 m_basePosition{};
    Vec2 m_destination{};
    bool m_movingOut = false;
    float m_speed = 1;
    bool m_startFromRight = false;
    RoutineHandle m_boost;
    int m_chestDuration = 0;
    Ref<Node> m_home;
    Ref<Node> m_leftPos;
    Ref<Node> m_rightPos;
};

REGISTER_COMPONENT(FlyingChest);
