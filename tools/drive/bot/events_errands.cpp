#include <fmt/format.h>

#include "core/main_model.h"
#include "core/unlocks.h"
#include "drive/bot/errands.h"
#include "drive/bot/hands.h"
#include "drive/bot/pacing_log.h"
#include "drive/driver.h"
#include "events/login/event_login_model.h"
#include "modes/angry_giant/angry_giant_model.h"
#include "modes/core/mode_model.h"

namespace {

// A stamp or a day's reveal plays before its button takes a tap.
constexpr double STAMP_SECONDS = 10;
// Longer than a league run and its result last.
constexpr double LONGEST_LEAGUE_RUN = 120;

constexpr PlayMode LEAGUE = PlayMode::AngryGiantNewbie;

// The event list's entries that a player opens once to see what is new; the first look starts the diary's days.
constexpr std::string_view NEW_ENTRIES[] = {"diary-entry", "grow-up-entry", "guide-entry"};

constexpr std::string_view PASS_BUTTONS[] = {"open-battle-pass-1", "open-battle-pass-2"};

bool LeagueSeasonOver() {
    return AngryGiantModel::ticksSeasonal() != 0 && AngryGiantModel::IsRenewSeasonal() &&
           !AngryGiantModel::endedSeasonal();
}

}  // namespace

void Errands::Greet() {
    // The seven-day gifts pay as their panel opens, and the ok closes once the reveal is over; it may still stand
    // from the panel's last showing.
    if (Hands::IsShown("login-7-days/panel") && m_hands.WaitFor("login-7-days/ok", STAMP_SECONDS)) {
        for (double waited = 0; waited <= STAMP_SECONDS && Hands::IsShown("login-7-days/panel"); waited += 0.5) {
            m_hands.Tap("login-7-days/ok");
            if (Hands::IsShown("login-7-days/panel")) m_hands.Wait(0.5);
        }
        m_log.Use("login-seven-days");
    }
    DeclineOffer();
    if (Hands::IsShown("event-login/panel")) AnswerCalendar();
    if (Hands::CanTap("welcome-back/panel/body/buttons/collect")) CollectWelcomeBack();
}

// The offer that greets a player back after a long absence is for money.
void Errands::DeclineOffer() {
    if (Hands::CanTap("suggest-login/panel/close")) m_hands.Tap("suggest-login/panel/close");
}

// The calendar stamps the day as it opens; a summon box that the day pays shows its reveal first.
void Errands::AnswerCalendar() {
    if (m_hands.WaitFor("\"Tap to close\"", 2)) m_hands.Tap("\"Tap to close\"");
    if (m_hands.WaitFor("event-login/panel/body/ok", STAMP_SECONDS)) {
        m_hands.Tap("event-login/panel/body/ok");
        m_log.Use("event-login");
    }
}

void Errands::RunEvents() {
    Try("login-seven-days", [this] { SevenDays(); });
    Try("welcome-back", [this] { WelcomeBack(); });
    Try("events", [this] { NewEvents(); });
    Try("event-login", [this] { LoginCalendar(); });
    Try("angry-giant", [this] { League(); });
    Try("battle-pass", [this] { PassQuests(); });
    Try("shop", [this] { FreeGems(); });
    Try("settings", [this] { Settings(); });
}

// A day that waits is claimed at the next stage or quest, which opens the panel; the ok follows the reveal.
void Errands::SevenDays() {
    if (Hands::IsShown("login-7-days/panel")) Greet();
}

// The idle earnings, collected as soon as their button shows; the bonus is a video's.
void Errands::WelcomeBack() {
    if (!Hands::CanTap("open-welcome-back")) return;
    m_hands.Open("open-welcome-back");
    CollectWelcomeBack();
}

void Errands::CollectWelcomeBack() {
    m_hands.Tap("welcome-back/panel/body/buttons/collect");
    m_log.Use("welcome-back");
    CloseRewards();
    // The offer of a video bonus that follows is declined.
    if (m_hands.WaitFor("welcome-back/bonus/panel/close", 2)) m_hands.Tap("welcome-back/bonus/panel/close");
    // A calendar's day that waited its turn opens as the popup goes.
    if (Unlocks::IsUnlocked("event-login") && EventLoginModel::IsValidEvent && EventLoginModel::isReadyClaim()) {
        for (double waited = 0; waited < STAMP_SECONDS && !Hands::IsShown("event-login/panel"); waited += 1) {
            DeclineOffer();
            m_hands.Wait(1);
        }
        DeclineOffer();
        if (Hands::IsShown("event-login/panel")) AnswerCalendar();
    }
}

// An event that was never looked at is opened once; the diary's days start with that look.
void Errands::NewEvents() {
    if (!Hands::IsShown("open-events/new")) return;
    m_hands.Open("open-events");
    for (const std::string_view entry : NEW_ENTRIES) {
        if (!Hands::IsShown(fmt::format("{}/noti-new", entry)) && !Hands::IsShown(fmt::format("{}/tag-new", entry))) {
            continue;
        }
        m_hands.Open(entry);
        return;
    }
}

// The calendar's day, when it waits and its panel has not opened by itself.
void Errands::LoginCalendar() {
    if (!EventLoginModel::IsValidEvent || EventLoginModel::EventDone() || !EventLoginModel::isReadyClaim()) return;
    m_hands.Open("open-events");
    m_hands.Open("login-entry");
    Greet();
}

// The league: joined as a season opens, a run whenever an entry is left, and the season's end seen and claimed.
void Errands::League() {
    const bool join = AngryGiantModel::IsNewSeasonalNotice() && !LeagueSeasonOver();
    const bool fight = ModeModel::modeTickets().Get(LEAGUE) > 0;
    if (!join && !fight && !LeagueSeasonOver()) return;
    m_hands.Open("open-events");
    m_hands.Open("league-entry");
    if (Hands::CanTap("league/season-end")) {
        m_hands.Tap("league/season-end");
        if (m_hands.WaitFor("league-ended/ok", STAMP_SECONDS)) m_hands.Tap("league-ended/ok");
        if (m_hands.WaitFor("league-ended/claim", STAMP_SECONDS)) m_hands.Tap("league-ended/claim");
        m_log.Use("angry-giant");
        return;
    }
    if (m_hands.WaitFor("league-intro/enter", 1)) {
        m_hands.Tap("league-intro/enter");
    } else if (m_hands.WaitFor("league/enter", 1)) {
        m_hands.Tap("league/enter");
    } else {
        return;
    }
    m_log.Use("angry-giant");
    // The result ignores the back key and takes its tap once its figures have grown in; it leads on to the league,
    // whose screen is still sliding away as the run begins.
    const double until = m_log.seconds() + LONGEST_LEAGUE_RUN;
    const auto over = [] { return MainModel::currentPlayMode == PlayMode::Normal && Hands::CanTap("league/leave"); };
    while (!over() && m_log.seconds() < until) {
        if (!m_hands.TapAny("league-win/panel")) m_hands.Wait(1);
        m_hands.Wait(1);
    }
}

// The pass's quests, when its quests' tab shows a mark.
void Errands::PassQuests() {
    for (const std::string_view button : PASS_BUTTONS) {
        if (!Hands::IsShown(fmt::format("{}/noti", button))) continue;
        m_hands.Open(button);
        if (!Hands::IsShown("tab-quests/noti")) return;
        m_hands.Open("tab-quests");
        if (ClaimMarked("quest-row", "claim", "claim", "lock") > 0) m_log.Use("battle-pass");
        return;
    }
}

// The store's free gems of the day.
void Errands::FreeGems() {
    if (MainModel::dailyGemClaimed()) return;
    m_hands.Open("nav-summon");
    m_hands.Open("tab-gems");
    if (!Hands::CanTap("free-gem")) return;
    m_hands.Tap("free-gem");
    m_log.Use("shop");
}

// Once in a run the music goes off, as many a player turns it.
void Errands::Settings() {
    if (m_mutedMusic) return;
    m_hands.Open("menu-view/menu");
    m_hands.Tap("music-toggle");
    m_mutedMusic = true;
    m_log.Use("settings");
}
