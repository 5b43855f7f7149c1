#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "castle/looting/loot_model.h"
#include "core/saved.h"
#include "drive/faults/isolation.h"
#include "drive/faults/searches.h"
#include "drive/screen.h"
#include "drive/script.h"
#include "engine/assets/data_node.h"
#include "engine/time/clock.h"
#include "engine/time/date_time.h"
#include "events/diary/event_diary_model.h"
#include "events/guide/event_guide_model.h"
#include "rewards/diamond_membership/diamond_membership_model.h"
#include "rewards/vip_sweep/vip_sweep_model.h"
#include "rewards/welcome_back/welcome_back_model.h"
#include "services/remote_config.h"

namespace {

constexpr double HOUR = 3600;
constexpr double DAY = 86'400;
// How long each trip keeps the clock wrong, and how long the game then plays with it right.
constexpr double WRONG_FOR = 60;
constexpr double RIGHT_FOR = 20;
// A second either way for the frames at which a countdown looks at the clock.
constexpr double SLACK = 2;

// A timer of the game: a player whose timer runs, and what it gives or takes.
struct ClockCase {
    const char* name;
    const char* now;
    // Saved and remote values, then waits and taps, until the timer runs.
    const char* setup;
    // Taps with which the player looks at the timer after each change of the clock and each restart: `try` lines,
    // which do nothing where the screen is already up.
    const char* look = "";
    // What to compare with the control, each `gain:KEY` (its numbers are the player's: the trip may give no more),
    // `left:KEY` (time left, in seconds: the trip may neither shorten it nor add more than the time that the clock
    // was wrong), `used:KEY` (what the day has used up, which the trip may not give back) or `shown:TARGET`
    // (something offered, which the trip may offer no sooner). `#KEY` counts the entries of a saved list, and `@NAME`
    // reads what the save does not hold.
    const char* measures = "";
    // How far trip (c) sets the clock forward.
    double forward = 3 * DAY;
    // Taps at the end of each run that take what the game then offers.
    const char* finish = "";
    // Taps as soon as the clock is wrong, the same in the control: what the player starts while it is.
    const char* during = "";
};

// Every case also holds what the player owns.
constexpr const char* HOLDINGS = "gain:total-gem gain:total-resources";

// Far enough in for every timer.
constexpr const char* PLAYER =
    "save tutorial-datas "
    "complete-quest-0,1,1;enhance-atk-1,1,1;enhance-hp-2,1,1;enhance-hp-recovery-4,1,1;summon-gear-8,1,1;enhance-atk-"
    "speed-9,1,1;enhance-crit-chance-12,1,1;enhance-crit-damage-16,1,1;boss-rush-28,1,1;gold-rush-32,1,1;village-"
    "raid-40,1,1;dwarven-king-44,1,1;mini-card-55,1,1;trait-64,1,1;relic-68,1,1;unlock-companion-45,1,1;unlock-"
    "companion-65,1,1;unlock-companion-212,1,1;unlock-skill-45,1,1;unlock-skill-53,1,1;unlock-skill-88,1,1;unlock-"
    "skill-338,1,1\n"
    "save sub-tutorial-datas research-55,1,1;mastery-55,1,1\n"
    "save time-last-open-suggest-login 99999999999\n"
    "save total-quest-completed 80\nsave current-stage 120\nsave highest-stage 120\n";

constexpr const char* NOON = "2027-01-04T12:00:00Z";
// Half an hour into a Monday that begins a month: an hour back is the day, the week and the month before.
constexpr const char* MIDNIGHT = "2027-02-01T00:30:00Z";

#define CARD_BOARD "until nav-castle 60\ntap nav-castle\nwait 1.2\ntap castle/cards/enter\nwait 2.5\n"
#define LOOTING                                                            \
    "save character-levels character-1:5\nsave loot-level-areas Area1:1\n" \
    "save loot-area-active-data Area1:character-1,1799064000,50,7,909\n"
#define BLESSING                                                                           \
    "until open-blessing 60\nuntil open-blessing/noti-free\ntap open-blessing\nwait 0.8\n" \
    "tap cell-plutus/receive-free\nwait 0.5\nback\nwait 0.6\n"
#define LEAGUE                                                                                                \
    "save bonus-stats-13 0:10000000000;1:10000000000;2:10000000000\nsave total-gem 500\n"                     \
    "until nav-hero 60\ntap open-events\nuntil league-entry\nwait 0.5\ntap league-entry\n"                    \
    "until league-intro/enter\nwait 0.5\ntap league-intro/enter\nwait 25\nuntil league-win/panel\nwait 1.5\n" \
    "tap league-win/panel\nwait 1\nback\nwait 1\n"
// Looks at the league, takes the end of a season that it shows, and joins the next.
#define LEAGUE_LOOK                                                                                           \
    "try open-events\nwait 1\ntry league-entry\nwait 2\ntry league/season-end\nwait 1\ntry league-ended/ok\n" \
    "wait 1\ntry league-ended/claim\nwait 1\ntry league-intro/enter\nwait 1\nback\nwait 1\nback\nwait 1\n"
#define LOGIN_LOOK "try event-login/panel/body/ok\nwait 0.5\n"
#define DAILY_USE                                                                                             \
    "save lucky-spin-ad-daily-remain 0\nsave lucky-spin-free-claimed 1\n"                                     \
    "save mode-ticket 0:0;1:0;2:0;3:0;4:0;5:0;6:0;7:0\nsave mode-ad-ticket 0:0;1:0;2:0;3:0;4:0;5:0;6:0;7:0\n" \
    "save astrology-observer-free-crystal-per-day 0\nsave research-skip-with-ad-today 3\n"                    \
    "save card-watch-ad-today 3\nsave shop-premium-daily-refreshed 1\nsave alchemy-daily-refreshed 1\n"       \
    "save product-weekly-drill-ad-watched 1\nsave product-weekly-trait-point-ad-watched 1\n"                  \
    "save event-login-times 5\nsave event-login-claim-current_day 0\nsave login-7-days 3\n"                   \
    "save claim-current-day 0\nsave mail-box-daily-received mail-daily-gems,mail-daily-gold-rush\n"           \
    "save mail-box-first-open-today 1\nsave daily-quest-collect-quest defeat-enemies,clear-stages\n"          \
    "save weekly-product-bought com.tinkerfall.promotion.weekly.1:1\n"                                        \
    "save monthly-product-bought com.tinkerfall.promotion.limited.1:1\n"                                      \
    "save event-shop-bought-slots 0:0,1\nsave shop-premium-slot-bought 0:1;1:1\nsave alchemy-shop-slot-bought 0,1\n"
#define USED_UP_DAY DAILY_USE "save daily-login-time 02/01/2027\n"
#define USED_UP_DAY_AT_NOON DAILY_USE "save daily-login-time 01/04/2027\n"
#define MEMBERSHIP                                                                                 \
    "until open-diamond 20\ntap open-diamond\nuntil diamond-membership-suggestion/buy 5\nwait 1\n" \
    "tap diamond-membership-suggestion/buy\nuntil purchase/buy 5\ntap purchase/buy\nwait 1.5\n"    \
    "tap receive-resource/bg/close\nwait 0.5\nback\nwait 0.5\n"
// The VIP sweep bought from its crest: the membership's overlay, then the day's list.
#define VIP_SWEEP                                                                                                \
    "until open-vip 20\ntap open-vip\nuntil vip-offer/card/buy 5\nwait 1\ntap vip-offer/card/buy\n"              \
    "until purchase/buy 5\ntap purchase/buy\nwait 1.5\ntap resource-reward/ok\nwait 1\ntap resource-reward/ok\n" \
    "wait 1\nback\nwait 0.5\n"

// An area built and a hero at hand, and the taps that send the hero.
#define LOOTING_READY "save character-levels character-1:5\nsave loot-level-areas Area1:1\n"
#define SEND_HERO                                                                         \
    "until nav-castle 60\ntap nav-castle\nwait 1.2\ntap castle/looting/enter\nwait 1.5\n" \
    "tap area-1/body\nwait 1\ntap area-info/window/body/hero/avatar\nwait 1\n"            \
    "tap \"Tansy\"\nwait 0.3\ntap select-hero/window/body/loot\nwait 0.3\n"

// The day's free spin taken, which starts the cooldown before the first video spin.
#define LUCKY_SPIN                                                                               \
    "until open-lucky-spin 60\nuntil open-lucky-spin/noti-free\ntap open-lucky-spin\nwait 0.8\n" \
    "tap lucky-spin/spin\nuntil receive-resource/close 10\nwait 1\ntap receive-resource/close\nwait 1\n"

// Taps that open a screen, and those that open it again where it is not up.
#define OPEN1(first) "until " first " 60\ntap " first "\nwait 1.5\n"
#define LOOK1(first) "try " first "\nwait 1.5\n"
#define OPEN(first, second) OPEN1(first) "tap " second "\nwait 1.5\n"
#define LOOK(first, second) LOOK1(first) "try " second "\nwait 1.5\n"

// 2027-01-04T12:00:00Z, a Monday, as the save keeps it.
const ClockCase CASES[] = {
    {"research", NOON, "save research-enhancing-node whetstones\nsave research-remain-time 7200\n", "",
     "left:research-remain-time gain:research-levels"},
    {"ad-free time", NOON, "save remove-ads-remain-time 604800\nsave remove-ads-start-time 1799064000\n", "",
     "left:remove-ads-remain-time"},
    {"video summon cooldowns", NOON,
     "save summon-with-ad-remain-time 0:1800;1:1800;2:1800;3:1800;4:0\n"
     "save summon-with-ad-start-time 0:1799064000;1:1799064000;2:1799064000;3:1799064000;4:0\n",
     "", "left:summon-with-ad-remain-time"},
    {"pickaxes, the card board open", NOON,
     "save card-ticket 0:3;1:0;2:0\nsave ticket-recovery-start-time 1799063130\n" CARD_BOARD,
     "try nav-castle\nwait 1.2\ntry castle/cards/enter\nwait 2.5\n", "gain:card-ticket"},
    {"pickaxes, the card board shut", NOON,
     "save card-ticket 0:3;1:0;2:0\nsave ticket-recovery-start-time 1799063130\n", "", "gain:card-ticket"},
    {"looting boost", NOON, LOOTING "save loot-time-boost-end 1799067600\ntap nav-castle\nwait 1.5\n",
     "try nav-castle\nwait 1.5\n", "left:@loot-boost gain:loot-area-xp-collected"},
    {"looting", NOON, LOOTING, "", "gain:loot-area-xp-collected"},
    {"looting, a hero sent during the trip", NOON, LOOTING_READY, "", "gain:loot-area-xp-collected", 3 * DAY, "",
     SEND_HERO},
    {"welcome-back's wait", NOON,
     "save welcome-back-start-time 1799064000\nsave welcome-back-display-start-time 1799064000\n"
     "save welcome-back-display-countdown-time 600\n",
     "", "shown:open-welcome-back left:@welcome-back-wait"},
    {"welcome-back's bonus", NOON,
     "save welcome-back-start-time 1799064000\nsave welcome-back-display-start-time 1799060000\n"
     "save welcome-back-display-countdown-time 600\nsave welcome-back-bonus-cd-start-time 1799063990\n"
     "save welcome-back-bonus-cd-time 3600\n",
     "try open-welcome-back\nwait 1\nback\nwait 0.5\n", "left:@welcome-back-bonus"},
    {"welcome-back's coins for time away", NOON,
     "save welcome-back-start-time 1799056800\nsave welcome-back-display-start-time 1799064000\n"
     "save welcome-back-display-countdown-time 600\n",
     "", "gain:@welcome-back-reward"},
    {"league season", "2027-01-06T00:30:00Z", LEAGUE, LEAGUE_LOOK, "", 3 * DAY, LEAGUE_LOOK},
    {"login calendar", NOON,
     "save event-login-times 0\nsave event-login-claim-current_day 1\nuntil event-login/panel/body/ok 15\nwait 0.5\n"
     "tap event-login/panel/body/ok\nwait 0.5\n",
     LOGIN_LOOK, "", 100 * DAY, "restart\nwait 5\n" LOGIN_LOOK},
    {"blessing, time away counted", NOON, "remote BLESSING_TIME_CALCULATION 1\n" BLESSING, "", "left:blessing-timers"},
    {"blessing", NOON, BLESSING, "", "left:blessing-timers"},
    {"double speed, time away counted", NOON,
     "remote BATTLE_SPEED_TIME_CALCULATION 1\n"
     "save x2-battle-speed-time 900\nsave x2-battle-speed-activating 1\n",
     "", "left:x2-battle-speed-time"},
    {"double speed", NOON, "save x2-battle-speed-time 900\nsave x2-battle-speed-activating 1\n", "",
     "left:x2-battle-speed-time"},
    {"flying chest's boost", NOON, "save flying-chest-remain-time 600\n", "", "left:flying-chest-remain-time"},
    {"lucky wheel's cooldown", NOON, LUCKY_SPIN, "", "left:lucky-spin-cooldown-time gain:lucky-spin-ad-daily-remain"},
    {"daily resets at midnight", MIDNIGHT, USED_UP_DAY, "",
     "gain:lucky-spin-ad-daily-remain gain:mode-ticket gain:mode-ad-ticket "
     "gain:astrology-observer-free-crystal-per-day gain:event-login-claim-current_day gain:claim-current-day "
     "used:lucky-spin-free-claimed used:research-skip-with-ad-today used:card-watch-ad-today "
     "used:shop-premium-daily-refreshed used:alchemy-daily-refreshed used:product-weekly-drill-ad-watched "
     "used:product-weekly-trait-point-ad-watched used:weekly-product-bought used:monthly-product-bought "
     "used:#mail-box-daily-received used:#daily-quest-collect-quest used:#event-shop-bought-slots "
     "used:shop-premium-slot-bought used:#alchemy-shop-slot-bought"},
    {"daily resets at noon", NOON, USED_UP_DAY_AT_NOON, "",
     "gain:lucky-spin-ad-daily-remain gain:mode-ticket gain:mode-ad-ticket "
     "gain:astrology-observer-free-crystal-per-day gain:event-login-claim-current_day gain:claim-current-day "
     "used:lucky-spin-free-claimed used:research-skip-with-ad-today used:card-watch-ad-today "
     "used:#mail-box-daily-received used:#daily-quest-collect-quest used:#event-shop-bought-slots "
     "used:shop-premium-slot-bought used:#alchemy-shop-slot-bought"},
    {"research, its screen open", NOON,
     "save research-enhancing-node whetstones\nsave research-remain-time 7200\n" OPEN("nav-castle",
                                                                                      "castle/research/enter"),
     LOOK("nav-castle", "castle/research/enter"), "left:research-remain-time gain:research-levels"},
    {"video summon cooldowns, the summons open", NOON,
     "save summon-with-ad-remain-time 0:1800;1:1800;2:1800;3:1800;4:0\n"
     "save summon-with-ad-start-time 0:1799064000;1:1799064000;2:1799064000;3:1799064000;4:0\n" OPEN1("nav-summon"),
     LOOK1("nav-summon"), "left:summon-with-ad-remain-time"},
    {"ad-free time, the summons open", NOON,
     "save remove-ads-remain-time 604800\nsave remove-ads-start-time 1799064000\n" OPEN1("nav-summon"),
     LOOK1("nav-summon"), "left:remove-ads-remain-time"},
    {"lucky wheel's cooldown, the wheel open", NOON, LUCKY_SPIN OPEN1("open-lucky-spin"), LOOK1("open-lucky-spin"),
     "left:lucky-spin-cooldown-time gain:lucky-spin-ad-daily-remain"},
    {"blessing, time away counted, the blessings open", NOON,
     "remote BLESSING_TIME_CALCULATION 1\n" BLESSING OPEN1("open-blessing"), LOOK1("open-blessing"),
     "left:blessing-timers"},
    {"looting, the castle open", NOON, LOOTING OPEN1("nav-castle"), LOOK1("nav-castle"), "gain:loot-area-xp-collected"},
    {"welcome-back's coins, its popup open", NOON,
     "save welcome-back-start-time 1799056800\nsave welcome-back-display-start-time 1799060000\n"
     "save welcome-back-display-countdown-time 600\nuntil welcome-back/panel 30\nwait 1\n",
     LOOK1("open-welcome-back"), "gain:@welcome-back-reward"},
    {"VIP sweep, its card open", NOON,
     "save start-vip-sweep 639351378000000000\nuntil resource-reward/ok 60\ntap resource-reward/ok\nwait 1\n" OPEN1(
         "open-vip"),
     LOOK1("open-vip"), "gain:mode-vip-sweep-ticket gain:talisman-summon-vip-sweep", 3 * DAY,
     "try resource-reward/ok\nwait 0.5\n"},
    {"daily resets at midnight, the daily quests open", MIDNIGHT, USED_UP_DAY OPEN1("open-daily-quests"),
     LOOK1("open-daily-quests"), "used:#daily-quest-collect-quest gain:mode-ticket gain:lucky-spin-ad-daily-remain"},
    {"daily resets at midnight, the mailbox open", MIDNIGHT, USED_UP_DAY OPEN1("open-mailbox"), LOOK1("open-mailbox"),
     "used:#mail-box-daily-received used:mail-box-first-open-today"},
    {"seven-day gifts at midnight", MIDNIGHT, "save login-7-days 2\nsave claim-current-day 0\n",
     LOOK1("login-7-days/ok"), "gain:login-7-days"},
    {"login calendar at midnight", MIDNIGHT,
     "save event-login-times 3\nsave event-login-claim-current_day 1\nuntil event-login/panel/body/ok 15\nwait 0.5\n"
     "tap event-login/panel/body/ok\nwait 0.5\n",
     LOGIN_LOOK, "gain:event-login-times", 3 * DAY, "restart\nwait 5\n" LOGIN_LOOK},
    {"diamond membership at midnight", MIDNIGHT, MEMBERSHIP, "try receive-resource/bg/close\nwait 0.5\n", "", 3 * DAY,
     "try receive-resource/bg/close\nwait 0.5\n"},
    {"VIP sweep at midnight", MIDNIGHT,
     "save start-vip-sweep 639375570000000000\nuntil resource-reward/ok 60\ntap resource-reward/ok\nwait 1\n",
     "try resource-reward/ok\nwait 0.5\n", "gain:mode-vip-sweep-ticket gain:talisman-summon-vip-sweep", 3 * DAY,
     "try resource-reward/ok\nwait 0.5\n"},
    {"event guide's end", NOON, "save event-guide-time-remaining 1799065800\n", "", "left:@guide-left"},
    {"diary's end", NOON,
     "save event-diary-start-time 1798977600\nsave event-diary-end-time 1801569600\nsave current-stage 14\n"
     "save highest-stage 14\n",
     "", "left:@diary-left"},
    // Due 20 s after noon, so that the start after the clock's first change shows it, in the control too; a later
    // start within the hour shows it again only where the wrong clock stamped that showing or held it back.
    {"start-up offer", NOON, "save time-last-open-suggest-login 1799060420\nwait 30\n", "restart\nwait 3\n",
     "shown:suggest-login/panel/close"},
    {"battle pass", NOON, "save total-quest-completed 70\n", "try open-battle-pass-1\nwait 1\nback\nwait 0.5\n",
     "gain:collection-quest-battle-pass gain:progress-level-battle-pass gain:current-level-battle-pass"},
    {"diamond membership", NOON, MEMBERSHIP, "", "", 3 * DAY, "try receive-resource/bg/close\nwait 0.5\n"},
    {"VIP sweep", NOON,
     "save start-vip-sweep 639351378000000000\nuntil resource-reward/ok 60\ntap resource-reward/ok\nwait 1\n", "",
     "gain:mode-vip-sweep-ticket gain:talisman-summon-vip-sweep", 3 * DAY, "try resource-reward/ok\nwait 0.5\n"},
    // Started while the clock is wrong.
    {"diamond membership bought during the trip", NOON, "", "try receive-resource/bg/close\nwait 0.5\n",
     "left:@membership-left", 3 * DAY, "try receive-resource/bg/close\nwait 0.5\n", MEMBERSHIP},
    {"VIP sweep bought during the trip at midnight", MIDNIGHT, "", "try resource-reward/ok\nwait 0.5\n",
     "left:@vip-sweep-left gain:mode-vip-sweep-ticket gain:talisman-summon-vip-sweep", 3 * DAY,
     "try resource-reward/ok\nwait 0.5\n", VIP_SWEEP},
    {"lucky wheel spun during the trip", NOON, "", "", "left:lucky-spin-cooldown-time gain:lucky-spin-ad-daily-remain",
     3 * DAY, "", LUCKY_SPIN},
};
// What the save does not show: `@NAME` in a measure.
const std::map<std::string, std::function<double()>, std::less<>> PROBES = {
    {"loot-boost", [] { return LootModel::timeBoostRemaining; }},
    {"welcome-back-wait",
     [] {
         return WelcomeBackModel::DisplaySecondsLeft(Clock::Now().epochSeconds(), RemoteConfig::welcomebackDuration);
     }},
    {"welcome-back-bonus", [] { return WelcomeBackModel::BonusSecondsLeft(Clock::Now().epochSeconds()); }},
    {"welcome-back-reward", [] { return WelcomeBackModel::RewardTime(Clock::Now().epochSeconds()); }},
    {"guide-left",
     [] {
         double seconds = 0;
         return EventGuideModel::SecondsLeft(seconds) ? seconds : -1;
     }},
    {"diary-left", [] { return EventDiaryModel::HasEvent() ? EventDiaryModel::SecondsLeft() : -1; }},
    {"membership-left", [] { return DiamondMembershipModel::SecondsLeft(); }},
    {"vip-sweep-left", [] { return static_cast<double>(VipSweepModel::SecondsLeft()); }},
};

enum class Trip { Back, BackRestart, Forward, BackQuit };

struct TripInfo {
    Trip trip;
    char letter;
};

// (a) back an hour for a minute, and right again; (b) the same with a restart while the clock is back; (c) forward
// and back; (d) a quit while the clock is back, and a start with it right.
constexpr TripInfo TRIPS[] = {{Trip::Back, 'a'}, {Trip::BackRestart, 'b'}, {Trip::Forward, 'c'}, {Trip::BackQuit, 'd'}};

DriveOptions At(DriveOptions drive, const char* now) {
    drive.game.now = DateTime::Parse(now, "yyyy-MM-ddTHH:mm:ssZ");
    return drive;
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream stream{std::string(text)};
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// The numbers of a text, but for those that end a name, as in "character-1".
std::vector<double> NumbersIn(const std::string& text) {
    static const std::regex number(R"((^|[^\w.-])(-?\d+(\.\d+)?(e[-+]?\d+)?))");
    std::vector<double> numbers;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), number); match != std::sregex_iterator();
         ++match) {
        numbers.push_back(std::stod((*match)[2].str()));
    }
    return numbers;
}

// The numbers of a saved value by name: those of a dictionary (`name:value;...`) under their entry's name.
std::vector<std::pair<std::string, double>> NamedNumbersIn(const std::string& text) {
    std::vector<std::pair<std::string, double>> named;
    std::istringstream entries(text);
    for (std::string entry; std::getline(entries, entry, ';');) {
        const size_t colon = entry.find(':');
        const std::string name = colon == std::string::npos ? "" : entry.substr(0, colon);
        const std::vector<double> numbers = NumbersIn(colon == std::string::npos ? entry : entry.substr(colon + 1));
        for (size_t i = 0; i < numbers.size(); ++i) {
            named.emplace_back(numbers.size() == 1 ? name : fmt::format("{}#{}", name, i), numbers[i]);
        }
    }
    return named;
}

// How many entries a saved list has.
int EntriesIn(const std::string& text) {
    int entries = 0;
    std::istringstream stream(text);
    for (std::string entry; std::getline(stream, entry, ',');) entries += !entry.empty();
    return entries;
}

// A saved moment, as seconds since the epoch, in any of the forms that the save keeps one.
std::optional<double> AsMoment(double number) {
    if (number > 1.6e9 && number < 2.2e9) return number;
    const double ticks = static_cast<double>(DateTime::Epoch().ticks());
    // Ticks, and the device's file time, which counts them from 1601.
    for (const double origin : {ticks, ticks - static_cast<double>(DateTime::FromFileTime(0).ticks())}) {
        if (number > origin + 1.6e9 * TimeSpan::TICKS_PER_SECOND &&
            number < origin + 2.2e9 * TimeSpan::TICKS_PER_SECOND) {
            return (number - origin) / TimeSpan::TICKS_PER_SECOND;
        }
    }
    return std::nullopt;
}

std::vector<std::optional<double>> MomentsIn(const std::string& text) {
    static const std::regex day(R"(^\d\d/\d\d/\d\d\d\d$)");
    if (std::regex_match(text, day)) {
        if (const auto date = DateTime::Parse(text, "MM/dd/yyyy")) return {date->epochSeconds()};
    }
    std::vector<std::optional<double>> moments;
    for (double number : NumbersIn(text)) moments.push_back(AsMoment(number));
    return moments;
}

// What one run leaves for the comparison: its measures, and every saved moment that went back.
class Record {
public:
    explicit Record(std::filesystem::path file) : m_file(std::move(file)) {}

    void LookAtMoments(std::string_view when) {
        for (const std::string& key : SavedStore::keys()) {
            const auto moments = MomentsIn(SavedStore::Read<std::string>(key));
            auto& last = m_moments[key];
            for (size_t i = 0; i < moments.size() && i < last.size(); ++i) {
                if (moments[i] && last[i] && *moments[i] < *last[i] - SLACK) {
                    if (m_wentBack.insert(key).second)
                        m_lines.push_back(
                            fmt::format("went-back {} {} to {}, {}", key,
                                        DateTime::FromEpochSeconds(*last[i]).Format("yyyy-MM-ddTHH:mm:ss"),
                                        DateTime::FromEpochSeconds(*moments[i]).Format("yyyy-MM-ddTHH:mm:ss"), when));
                }
            }
            last = moments;
        }
    }

    void Measure(const ClockCase& timer) {
        for (const std::string& measure : Words(std::string(HOLDINGS) + " " + timer.measures)) {
            const size_t colon = measure.find(':');
            const std::string kind = measure.substr(0, colon);
            const std::string what = measure.substr(colon + 1);
            if (kind == "shown") {
                bool shown = false;
                for (const Widget& widget : Screen::Find(what)) shown = shown || widget.visible;
                m_lines.push_back(fmt::format("{} - {}", measure, shown ? 1 : 0));
                continue;
            }
            if (what.starts_with('#')) {
                m_lines.push_back(
                    fmt::format("{} - {}", measure, EntriesIn(SavedStore::Read<std::string>(what.substr(1)))));
                continue;
            }
            if (what.starts_with('@')) {
                m_lines.push_back(fmt::format("{} - {:.17g}", measure, PROBES.at(what.substr(1))()));
                continue;
            }
            for (const auto& [name, number] : NamedNumbersIn(SavedStore::Read<std::string>(what))) {
                m_lines.push_back(fmt::format("{} {} {:.17g}", measure, name.empty() ? "-" : name, number));
            }
        }
    }

    void Write() const {
        std::ofstream out(m_file);
        for (const std::string& line : m_lines) out << line << '\n';
    }

private:
    std::filesystem::path m_file;
    std::map<std::string, std::vector<std::optional<double>>> m_moments;
    std::vector<std::string> m_lines;
    std::set<std::string> m_wentBack;
};

struct Readings {
    std::map<std::pair<std::string, std::string>, double> measures;
    std::vector<std::string> wentBack;
};

Readings Read(const std::filesystem::path& file) {
    Readings readings;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("went-back ")) {
            readings.wentBack.push_back(line.substr(10));
            continue;
        }
        std::istringstream words(line);
        std::string measure, index;
        double value = 0;
        words >> measure >> index >> value;
        readings.measures[{measure, index}] = value;
    }
    return readings;
}

void RunLines(Driver& driver, const std::string& lines, const char* what) {
    std::istringstream script(lines);
    if (!RunScript(script, driver, false)) throw DriveError(fmt::format("the {} failed", what));
}

// Plays the case on the trip; its control does the same with the clock left alone, but for a real absence where the
// trip sets the clock forward.
void Play(Driver& driver, const ClockCase& timer, Trip trip, bool control, Record& record) {
    // A first start begins the save's first day, and a restart a moment later finds the timer's values, as a save
    // that has been played finds them.
    std::string before = std::string(PLAYER) + "until nav-hero 60\nrestart\n", after;
    std::istringstream setup(timer.setup);
    for (std::string line; std::getline(setup, line);) {
        (line.starts_with("save ") || line.starts_with("remote ") ? before : after) += line + "\n";
    }
    // Unless a panel that opens by itself comes first, the battle screen.
    if (!after.starts_with("until ")) after = "until nav-hero 60\n" + after;
    RunLines(driver, before + after, "way to the timer");
    driver.Wait(2);
    record.LookAtMoments("before the trip");
    const auto look = [&] { RunLines(driver, timer.look, "look at the timer"); };
    const auto set = [&](double seconds) {
        driver.Away(control ? 0 : seconds);
        look();
    };
    const auto restart = [&](double seconds) {
        driver.Restart(control ? 0 : seconds);
        driver.Wait(2);
        look();
    };
    const auto during = [&] { RunLines(driver, timer.during, "start while the clock is wrong"); };
    switch (trip) {
        case Trip::Back:
            set(-HOUR);
            during();
            driver.Wait(WRONG_FOR);
            record.LookAtMoments("with the clock back");
            set(HOUR);
            break;
        case Trip::BackRestart:
            set(-HOUR);
            during();
            driver.Wait(WRONG_FOR / 2);
            restart(0);
            driver.Wait(WRONG_FOR / 2);
            record.LookAtMoments("with the clock back");
            set(HOUR);
            break;
        case Trip::Forward:
            driver.Away(timer.forward);
            look();
            during();
            driver.Wait(WRONG_FOR);
            record.LookAtMoments("with the clock forward");
            set(-timer.forward);
            break;
        case Trip::BackQuit:
            set(-HOUR);
            during();
            driver.Wait(WRONG_FOR);
            record.LookAtMoments("with the clock back");
            restart(HOUR);
            break;
    }
    driver.Wait(RIGHT_FOR);
    RunLines(driver, timer.finish, "taking what is offered");
    record.LookAtMoments("with the clock right again");
    record.Measure(timer);
    driver.Quit();
}

std::string Describe(const std::pair<std::string, std::string>& measure) {
    return measure.second == "-" ? measure.first : fmt::format("{}[{}]", measure.first, measure.second);
}

// The faults of a trip, as what it gave or took beside the control.
std::vector<std::string> Compare(const Readings& trip, const Readings& control, Trip kind, bool figures) {
    std::vector<std::string> faults;
    if (figures) {
        for (const auto& [measure, expected] : control.measures) {
            const auto found = trip.measures.find(measure);
            fmt::print("  {}: {} beside {} in the control\n", Describe(measure),
                       found == trip.measures.end() ? "none" : fmt::format("{}", found->second), expected);
        }
    }
    for (const std::string& line : trip.wentBack) faults.push_back(fmt::format("a saved moment went back: {}", line));
    for (const std::string& line : control.wentBack) {
        faults.push_back(fmt::format("in the control, a saved moment went back: {}", line));
    }
    const double wrongFor = kind == Trip::Forward ? 0 : WRONG_FOR;
    for (const auto& [measure, expected] : control.measures) {
        // A number that the trip's save lacks counts as none.
        const auto found = trip.measures.find(measure);
        const double value = found == trip.measures.end() ? 0 : found->second;
        const std::string kindOf = measure.first.substr(0, measure.first.find(':'));
        const std::string figures =
            fmt::format("{} is {:.6g}, {:.6g} in the control", Describe(measure), value, expected);
        if (kindOf == "gain" || kindOf == "shown") {
            if (value > expected + 1e-9 * std::abs(expected)) faults.push_back(figures);
        } else if (kindOf == "used") {
            if (value < expected) faults.push_back(figures);
        } else if (kindOf == "left") {
            if (value < expected - SLACK) faults.push_back(figures + ": the time was cut short");
            if (kind != Trip::Forward && value > expected + wrongFor + SLACK) {
                faults.push_back(figures + ": more than the time the clock was wrong was added");
            }
        }
    }
    for (const auto& [measure, value] : trip.measures) {
        if (!control.measures.contains(measure) && measure.first.starts_with("gain:") && value > 0) {
            faults.push_back(fmt::format("{} is {}, none in the control", Describe(measure), value));
        }
    }
    return faults;
}

}  // namespace

bool RunClockTrips(const DriveOptions& drive, const ClockTripOptions& options) {
    DataNode::KeepParsedFiles();
    const ScratchFolder scratch;
    std::vector<const ClockCase*> cases;
    for (const ClockCase& timer : CASES) {
        if (std::string_view(timer.name).find(options.filter) != std::string_view::npos) cases.push_back(&timer);
    }
    if (cases.empty()) throw DriveError("no timer has that name");

    struct Run {
        const ClockCase* timer;
        const TripInfo* trip;
    };
    std::vector<Run> runs;
    for (size_t which = 0; which < cases.size(); ++which) {
        for (size_t t = 0; t < std::size(TRIPS); ++t) {
            if (options.trips.find(TRIPS[t].letter) == std::string::npos) continue;
            if (options.inTurn && t != (which + options.turn) % std::size(TRIPS)) continue;
            runs.push_back({cases[which], &TRIPS[t]});
        }
    }

    // Each run is a trip and its control side by side, and `atOnce` runs go together.
    int faults = 0;
    for (size_t first = 0; first < runs.size(); first += options.atOnce) {
        const size_t last = std::min(runs.size(), first + options.atOnce);
        std::vector<Child> players;
        for (size_t run = first; run < last; ++run) {
            for (const bool control : {false, true}) {
                const std::filesystem::path folder = scratch / fmt::format("{}-{}", run, control ? "control" : "trip");
                players.emplace_back([&, folder, control] {
                    Driver driver(At(WithSaveIn(drive, folder), runs[run].timer->now));
                    Record record(folder.string() + ".txt");
                    Play(driver, *runs[run].timer, runs[run].trip->trip, control, record);
                    record.Write();
                });
            }
        }
        for (size_t run = first; run < last; ++run) {
            const ClockCase& timer = *runs[run].timer;
            const TripInfo& trip = *runs[run].trip;
            const std::optional<std::string> tripFailed = players[2 * (run - first)].Join();
            const std::optional<std::string> controlFailed = players[2 * (run - first) + 1].Join();
            const std::filesystem::path folder = scratch / std::to_string(run);
            std::vector<std::string> found;
            if (tripFailed) found.push_back(fmt::format("the trip failed: {}", *tripFailed));
            if (controlFailed) found.push_back(fmt::format("the control failed: {}", *controlFailed));
            if (found.empty()) {
                found = Compare(Read(folder.string() + "-trip.txt"), Read(folder.string() + "-control.txt"), trip.trip,
                                options.figures);
            }
            for (const std::string& fault : found) {
                fmt::print("fault: {}, trip ({}): {}\n", timer.name, trip.letter, fault);
            }
            faults += !found.empty();
        }
        for (const auto& entry : std::filesystem::directory_iterator(scratch.path())) {
            std::filesystem::remove_all(entry.path());
        }
    }
    fmt::print("timers={} cases={} faults={}\n", cases.size(), runs.size(), faults);
    return faults == 0;
}
