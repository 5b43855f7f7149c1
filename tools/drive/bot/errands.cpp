#include "drive/bot/errands.h"

#include <fmt/format.h>

#include "core/main_model.h"
#include "core/unlocks.h"
#include "drive/bot/hands.h"
#include "drive/bot/pacing_log.h"
#include "drive/driver.h"
#include "modes/core/mode_model.h"
#include "quests/tutorial/tutorial_model.h"

namespace {

constexpr double SPIN_SECONDS = 10;
constexpr double VIDEO_SECONDS = 13;
// More rows than any list shows at once.
constexpr int MOST_ROWS = 30;
// A notice keeps the mailbox marked until it is read, so one look an hour does.
constexpr double MAILBOX_GAP = 3600;

struct EventEntry {
    std::string_view feature;
    std::string_view entry;
    std::string_view row;
    std::string_view button;
    std::string_view badge;
    // Shown on a reward that only the event's pass pays.
    std::string_view lock = {};
};

constexpr EventEntry EVENT_ENTRIES[] = {
    {"event-diary", "diary-entry", "diary-row", "claim", "claim/noti"},
    {"event-grow-up", "grow-up-entry", "grow-up-row", "claim", "noti"},
    {"event-guide", "guide-entry", "guide-cell", "reward/frame", "reward/noti", "reward/lock"},
};

struct Dungeon {
    PlayMode mode;
    std::string_view feature;
    std::string_view intro;
};

constexpr Dungeon DUNGEONS[] = {
    {PlayMode::BossRush, "boss-rush", "boss-rush-intro"},
    {PlayMode::GoldRush, "gold-rush", "gold-rush-intro"},
    {PlayMode::VillageRaid, "village-raid", "village-raid-intro"},
    {PlayMode::DwarvenKing, "dwarven-king", "dwarven-king-intro"},
    {PlayMode::SecretUndeadRoom, "secret-undead-room", "secret-undead-room-intro"},
    {PlayMode::Legion, "legion", "legion-intro"},
};

constexpr double RELIC_GAP = 600;
constexpr double PASS_GAP = 600;
constexpr double RELIC_SECONDS = 5;

// Longer than any run lasts.
constexpr double LONGEST_RUN = 600;

bool OnMainScreen() {
    return MainModel::currentPlayMode == PlayMode::Normal && !MainModel::hasPopupDisplayed() &&
           Hands::CanTap("turn-in");
}

}  // namespace

void Errands::Run() {
    // A guided tutorial has the screen to itself.
    if (TutorialModel::hasTutorial) return;
    Try("daily-quests", [this] { DailyQuests(); });
    Try("lucky-wheel", [this] { Wheel(); });
    Try("blessings", [this] { Blessings(); });
    Try("flying-chest", [this] { FlyingChest(); });
    Try("mailbox", [this] { Mailbox(); });
    Try("events", [this] { Events(); });
    Try("modes", [this] { Dungeons(); });
    Try("relics", [this] { Relics(); });
    Try("battle-pass", [this] { BattlePass(); });
    RunEvents();
    CastleRound();
}

void Errands::Try(std::string_view feature, const std::function<void()>& visit) {
    if (!Unlocks::IsUnlocked(feature) || TutorialModel::hasTutorial) return;
    try {
        Greet();
        visit();
    } catch (const DriveError& error) {
        m_log.Stuck(feature, error.what());
    }
    m_hands.BackToFight();
}

void Errands::DailyQuests() {
    if (!Hands::IsShown("open-daily-quests/noti")) return;
    m_hands.Open("open-daily-quests");
    if (ClaimMarked("daily-quest-row", "claim", "claim/noti") > 0) m_log.Use("daily-quests");
}

void Errands::Wheel() {
    if (!Hands::IsShown("open-lucky-spin/noti-free")) return;
    m_hands.Open("open-lucky-spin");
    if (!Hands::CanTap("lucky-spin/spin")) return;
    m_hands.Tap("lucky-spin/spin");
    m_log.Use("lucky-wheel");
    if (m_hands.WaitFor("receive-resource/close", SPIN_SECONDS)) m_hands.Tap("receive-resource/close");
}

void Errands::Blessings() {
    if (!Hands::IsShown("open-blessing/noti-free")) return;
    m_hands.Open("open-blessing");
    for (int claims = 0; claims < MOST_CLAIMS && Hands::CanTap("receive-free"); ++claims) {
        m_hands.Tap("receive-free");
        m_log.Use("blessings");
    }
}

// The chest's gifts come with a video.
void Errands::FlyingChest() {
    if (!m_videos || !Hands::CanTap("open-flying-chest")) return;
    m_hands.Open("open-flying-chest");
    if (!Hands::CanTap("flying-chest-popup/claim")) return;
    m_hands.Tap("flying-chest-popup/claim");
    m_log.Use("flying-chest");
    m_hands.Wait(VIDEO_SECONDS);
}

void Errands::Mailbox() {
    if (!Hands::IsShown("open-mailbox/noti-free") || m_log.seconds() < m_nextMailbox) return;
    m_nextMailbox = m_log.seconds() + MAILBOX_GAP;
    m_hands.Open("open-mailbox");
    if (Hands::CanTap("mailbox/panel/body/receive-all")) {
        m_hands.Tap("mailbox/panel/body/receive-all");
        m_log.Use("mailbox");
        CloseRewards();
    } else if (ClaimMarked("mail-row", "receive", "receive/noti") > 0) {
        m_log.Use("mailbox");
    }
}

void Errands::Events() {
    if (!Hands::IsShown("open-events/noti")) return;
    m_hands.Open("open-events");
    for (const EventEntry& event : EVENT_ENTRIES) {
        if (!Unlocks::IsUnlocked(event.feature) || !Hands::IsShown(fmt::format("{}/noti", event.entry))) continue;
        m_hands.Open(event.entry);
        if (ClaimMarked(event.row, event.button, event.badge, event.lock) > 0) m_log.Use(event.feature);
        if (Hands::CanTap("receive-all")) {
            m_hands.Tap("receive-all");
            m_log.Use(event.feature);
            CloseRewards();
        }
        m_hands.BackTo("open-events");
        return;
    }
}

// One run a round, in the dungeon with the most entries left (the legion's key counts as its entry): the run is fought
// to its end and its reward claimed.
void Errands::Dungeons() {
    const Dungeon* chosen = nullptr;
    for (const Dungeon& dungeon : DUNGEONS) {
        if (!Unlocks::IsUnlocked(dungeon.feature) || ModeModel::CountEntries(dungeon.mode) <= 0) continue;
        if (!chosen || ModeModel::CountEntries(dungeon.mode) > ModeModel::CountEntries(chosen->mode)) chosen = &dungeon;
    }
    if (!chosen) return;
    m_hands.Open("nav-modes");
    m_hands.Open(fmt::format("card-{}/enter", NameOf(chosen->mode)));
    m_hands.Open(fmt::format("{}/enter", chosen->intro));
    m_log.Use(chosen->feature);
    const double until = m_log.seconds() + LONGEST_RUN;
    while (!OnMainScreen() && m_log.seconds() < until) {
        // The legion's heroes as they are offered, the first of its options each time, and the result.
        const bool tapped = m_hands.TapAny("legion-heroes/enter") || m_hands.TapAny("legion-options/cards/option") ||
                            m_hands.TapAny(fmt::format("{}-win/claim", chosen->feature)) ||
                            m_hands.TapAny(fmt::format("{}-win/close", chosen->feature));
        // A result ignores the back key and may come up over the campaign before its button has grown in: it is
        // waited for. The intro that a result reopens goes by its close button.
        if (!tapped && !Hands::IsShown(fmt::format("{}-win", chosen->feature))) {
            if (!m_hands.TapAny(fmt::format("{}/close", chosen->intro)) &&
                MainModel::currentPlayMode == PlayMode::Normal) {
                m_hands.BackToFight();
            }
        }
        m_hands.Wait(1);
    }
}

// A look for a new relic now and then; the price is the game's to refuse.
void Errands::Relics() {
    if (m_log.seconds() < m_nextRelics) return;
    m_nextRelics = m_log.seconds() + RELIC_GAP;
    m_hands.Open("nav-hero");
    if (!Hands::IsShown("find")) m_hands.Open("toggle-relics");
    if (!Hands::CanTap("find")) return;
    m_hands.Tap("find");
    if (m_hands.WaitFor("relic-found/ok", RELIC_SECONDS)) {
        m_hands.Tap("relic-found/ok");
        m_log.Use("relics");
    }
}

// The free track's levels that glow; a look every ten minutes at most, since the mark may be the quests' tab.
void Errands::BattlePass() {
    if (!Hands::IsShown("open-battle-pass-1/noti") || m_log.seconds() < m_nextPass) return;
    m_nextPass = m_log.seconds() + PASS_GAP;
    m_hands.Open("open-battle-pass-1");
    if (ClaimMarked("level-row", "free", "free/light", "free/lock", 1) > 0) m_log.Use("battle-pass");
}

int Errands::ClaimMarked(std::string_view row, std::string_view button, std::string_view badge, std::string_view lock,
                         int most) {
    const auto marked = [&](int index) {
        return Hands::IsShown(fmt::format("{}[{}]/{}", row, index, badge)) &&
               (lock.empty() || !Hands::IsShown(fmt::format("{}[{}]/{}", row, index, lock)));
    };
    int claims = 0;
    for (; claims < most; ++claims) {
        int index = 0;
        while (index < MOST_ROWS && !marked(index)) ++index;
        if (index == MOST_ROWS) break;
        m_hands.Tap(fmt::format("{}[{}]/{}", row, index, button));
        CloseRewards();
    }
    return claims;
}

// What a claim shows goes at a tap.
void Errands::CloseRewards() {
    m_hands.Wait(1);
    if (Hands::CanTap("reveal-bg")) m_hands.Tap("reveal-bg");
    if (Hands::CanTap("resource-reward/panel/body/ok")) m_hands.Tap("resource-reward/panel/body/ok");
}
