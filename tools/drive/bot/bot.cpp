#include "drive/bot/bot.h"

#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/unlocks.h"
#include "drive/bot/errands.h"
#include "drive/bot/hands.h"
#include "drive/bot/outfitter.h"
#include "drive/bot/pacing_log.h"
#include "drive/bot/upgrades.h"
#include "drive/driver.h"
#include "quests/main/quest_controller.h"

namespace {

constexpr double GLANCE_SECONDS = 1;
constexpr double TAP_PAUSE = 0.15;
constexpr double START_SECONDS = 60;
constexpr double SHOPPING_GAP = 5;
constexpr double ERRAND_GAP = 60;
constexpr double VIDEO_SECONDS = 6;
constexpr double CAUTIOUS_SECONDS = 120;
// A lost boss is tried again after this gain in strength, or failing that after this long.
constexpr double RETRY_GAIN = 1.12;
constexpr double RETRY_SECONDS = 150;
// Two and a half hours of play, then twelve hours away, the longest absence that the idle earnings pay for.
constexpr double PLAY_BETWEEN_ABSENCES = 150 * 60;
constexpr double TIME_AWAY = 12 * 3600;

class Bot {
public:
    Bot(Driver& driver, const BotOptions& options)
        : m_driver(driver), m_options(options), m_hands(driver), m_log(options.everyStage, options.videos) {}

    ~Bot() {
        for (Subscription& subscription : m_subscriptions) subscription.End();
    }

    bool Play() {
        Begin();
        while (m_log.seconds() < m_options.minutes * 60) {
            TakeTurn();
            m_hands.Wait(GLANCE_SECONDS);
            if (m_log.seconds() >= m_nextAbsence && m_log.seconds() < m_options.minutes * 60) ComeBackLater();
        }
        m_log.Look();
        const bool met = m_log.MeetsTargets();
        m_log.PrintSummary();
        return met;
    }

private:
    // The loading screen and the intro are sat through, and count. A start after an absence may open with a popup,
    // or with a panel of the overlays (the day's membership pay, say) that the welcome-back popup waits behind.
    void Begin() {
        if (!m_driver.WaitUntil(
                [] {
                    return Hands::CanTap("turn-in") || MainModel::hasPopupDisplayed() ||
                           MainModel::hasCustomZonePopupDisplayed;
                },
                START_SECONDS)) {
            throw DriveError("the main screen did not appear");
        }
        m_subscriptions = {
            GameController::finishBossWaveEvent.Subscribe([this](bool won) {
                if (!won) OnBossLost();
            }),
            GameController::playerDieEvent.Subscribe([this] {
                m_log.CountDeath();
                m_cautiousUntil = m_log.seconds() + CAUTIOUS_SECONDS;
            }),
            GameController::stageCompleteEvent.Subscribe([this] { m_log.Look(); }),
        };
    }

    // A player leaves now and then, closing the game wherever it stands, and comes back hours later.
    void ComeBackLater() {
        m_nextAbsence += PLAY_BETWEEN_ABSENCES;
        for (Subscription& subscription : m_subscriptions) subscription.End();
        m_log.Leave(TIME_AWAY);
        m_driver.Restart(TIME_AWAY);
        m_log.Return();
        Begin();
    }

    void OnBossLost() {
        m_log.CountLostBoss();
        m_retryStrength = Upgrades::Strength() * RETRY_GAIN;
        m_retryTime = m_log.seconds() + RETRY_SECONDS;
    }

    void TakeTurn() {
        m_errands.Greet();
        // A guided tutorial is followed to its end first, as a new player would.
        if (m_hands.FollowGuide() || MainModel::hasPopupDisplayed()) {
            m_errands.Greet();
            m_hands.BackToFight();
        }
        while (QuestController::instance().IsCurrentQuestComplete()) {
            // A panel that opens by itself may cover the quest: it is answered, or closed, first.
            if (m_hands.TapAny("turn-in")) {
                m_hands.Wait(TAP_PAUSE);
            } else {
                m_errands.Greet();
                m_hands.BackToFight();
            }
            m_log.Look();
        }
        if (m_log.seconds() >= m_nextShopping) {
            // A guided tutorial may take the screen halfway; the shopping waits for the next turn.
            try {
                Shop();
            } catch (const DriveError& error) {
                m_log.Stuck("shopping", error.what());
                m_hands.BackToFight();
            }
            m_nextShopping = m_log.seconds() + SHOPPING_GAP;
        }
        if (m_log.seconds() >= m_nextErrands) {
            m_errands.Run();
            m_nextErrands = m_log.seconds() + ERRAND_GAP;
        }
        ChallengeBoss();
        m_log.Look();
    }

    void Shop() {
        m_outfitter.Summon();
        m_log.Look();
        m_outfitter.ClaimTalismans();
        m_outfitter.SummonToys();
        m_outfitter.Equip();
        m_upgrades.Buy(m_log.seconds() < m_cautiousUntil);
        SpeedUp();
        if (Unlocks::IsUnlocked("auto-cast") && !MainModel::autoCastSkill()) m_hands.Tap("auto-cast");
    }

    void SpeedUp() {
        if (MainModel::x2BattleSpeedActivating() || !Unlocks::IsUnlocked("free-double-speed")) return;
        const bool needsVideo = MainModel::freex2BattleSpeed();
        if (needsVideo && !m_options.videos) return;
        m_hands.Tap("fight-hud/speed");
        if (!needsVideo) return;
        m_hands.Wait(VIDEO_SECONDS);
        m_hands.BackToFight();
    }

    void ChallengeBoss() {
        if (!MainModel::waitBossWave()) return;
        if (Upgrades::Strength() < m_retryStrength && m_log.seconds() < m_retryTime) return;
        if (Hands::CanTap("fight-boss/boss-wave")) m_hands.Tap("fight-boss/boss-wave");
    }

    Driver& m_driver;
    const BotOptions m_options;
    Hands m_hands;
    PacingLog m_log;
    Upgrades m_upgrades{m_hands};
    Outfitter m_outfitter{m_hands, m_log};
    Errands m_errands{m_hands, m_log, m_options.videos};
    std::vector<Subscription> m_subscriptions;
    double m_nextShopping = 0;
    double m_nextErrands = 0;
    double m_cautiousUntil = 0;
    double m_retryStrength = 0;
    double m_retryTime = 0;
    double m_nextAbsence = PLAY_BETWEEN_ABSENCES;
};

}  // namespace

bool RunBot(Driver& driver, const BotOptions& options) {
    driver.Start();
    const bool met = Bot(driver, options).Play();
    driver.Quit();
    return met;
}
