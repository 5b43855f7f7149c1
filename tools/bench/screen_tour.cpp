#include "bench/screen_tour.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "battle/game_logic.h"
#include "battle/modes/mode_base.h"
#include "bench/bench_game.h"
#include "bench/figures.h"
#include "bench/measures.h"
#include "castle/looting/loot_config.h"
#include "castle/looting/loot_controller.h"
#include "castle/looting/loot_model.h"
#include "castle/research/research_model.h"
#include "core/config_loader.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/save/cloud_sync_save_service.h"
#include "drive/screen.h"
#include "engine/app/raw_input.h"
#include "engine/time/clock.h"
#include "engine/ui/input.h"
#include "equipment/items/gear.h"
#include "equipment/items/gear_config.h"
#include "equipment/toys/toy_controller.h"
#include "equipment/toys/toy_model.h"
#include "events/diary/event_diary_controller.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/character_model.h"
#include "modes/core/mode_controller.h"
#include "quests/battle_pass/battle_pass_controller.h"
#include "quests/battle_pass/battle_pass_model.h"
#include "relics/relics/relic_config.h"
#include "relics/relics/relic_model.h"
#include "rewards/login7days/login7days_controller.h"
#include "rewards/vip_sweep/vip_sweep_model.h"
#include "rewards/welcome_back/welcome_back_model.h"

namespace {

constexpr size_t OPENING_FRAMES = 30;
constexpr double PATIENCE = 15;
constexpr double REST_SECONDS = 0.6;
constexpr int DIARY_GEMS = 50;
constexpr int RECEIVED = 3;

struct Stop {
    std::string_view screen;
    std::string_view tap;  // or "back"
    // Can be seen once the screen is open.
    std::string_view proof;
    // Taps, "back", or "network:on", that lead on to where the next stop begins.
    std::vector<std::string_view> onward;
    // The tap target lies in a list, out of view until scrolled to.
    bool reveal = false;
};

const std::vector<Stop> TOUR{
    {"hero", "nav-hero", "slot-weapon"},
    {"weapons", "slot-weapon", "panel-weapon/equip"},
    {"weapons, enhance all", "panel-weapon/enhance-all", "overlays/bg", {"overlays/button-close", "back"}},
    {"armors", "slot-armor", "panel-armor/equip", {"back"}},
    {"talismans", "slot-talisman", "panel-talisman/equip", {"back"}},
    {"earrings", "slot-earring", "panel-earring/equip", {"back"}},
    {"rings", "slot-ring", "panel-ring/equip"},
    {"dismantle a ring", "panel-ring/dismantle", "dismantle-question/ok"},
    // The late game's bag of rings is full, which keeps the legion shut: one ring goes.
    {"ring dismantled", "dismantle-question/ok", "dismantle-result/reward", {"dismantle-result/button-close"}},
    {"dismantle many rings", "panel-ring/dismantle-all", "auto-select", {"back", "back"}},
    {"toys", "slot-toy", "panel-toy/equip"},
    {"fuse toys", "panel-toy/fuse", "fuse-panel/fuse-all"},
    {"fuse all toys", "fuse-panel/fuse-all", "rarities/common", {"back", "back", "back"}},
    {"roster", "open-roster", "character-2"},
    {"hero tips", "roster/tips", "hero-tips", {"back"}},
    {"promotion", "roster/promote", "promotion/confirm", {"promotion/close"}},
    {"evolution", "roster/evolution", "evolve", {"back", "back"}},
    {"skills", "toggle-skills", "skill-slot-1"},
    {"a skill", "grid/skill-tornado", "skill-detail/enhance", {"back"}},
    {"relics", "toggle-relics", "slot-potion/ground"},
    {"a relic group", "slot-potion", "panel-relic/equip", {"back"}},
    {"relic collection", "relics/collection", "relic-collection/list", {"back"}},
    {"relic found", "relic:CollectionRelic", "relic-found/ok", {"back"}},
    {"relic promoted", "relic:PromotionRelic", "relic-promoted/panel/stars", {"back"}},
    {"traits", "toggle-traits", "trait-roll"},
    {"trait sets", "trait-set-badges", "trait-sets/close", {"trait-sets/close"}},
    {"trait chances", "trait-info", "trait-chances/close", {"trait-chances/close"}},
    {"trait auto-roll", "trait-auto", "trait-auto-warning/confirm", {"trait-auto-warning/cancel"}},
    {"mastery", "toggle-mastery", "mastery-enhance"},
    {"mastery tips", "mastery-info", "mastery-tips/panel", {"back"}},
    {"mastery reset",
     "mastery-reset",
     "mastery-reset-question/confirm",
     {"mastery-reset-question/cancel", "toggle-hero", "back"}},
    {"companions", "nav-companions", "companion-slot-1"},
    {"a companion", "companion-slot-1", "companion-detail/remove", {"back", "back"}},
    {"summon", "nav-summon", "gear-banner/big-pack"},
    {"summon reveal", "gear-banner/big-pack", "reveal", {"reveal/button-close"}},
    {"first purchase", "button-first-purchase-character", "receive", {"back"}},
    {"summon for a video", "skill-banner/video", "button-get", {"back"}},
    {"gem page", "tab-gems", "button-pack1/buy"},
    {"store", "button-pack1/buy", "purchase/buy", {"purchase/cancel"}},
    {"diamond page", "tab-diamonds", "premium-page/button-pack1/buy"},
    {"special page", "tab-special", "button-remove-ad3/buy"},
    {"daily packs", "tab-daily", "daily-page/card-1/buy"},
    {"weekly packs", "tab-weekly", "weekly-page/card-1/buy"},
    {"monthly packs", "tab-monthly", "monthly-page/card-1/buy"},
    // The premium list keeps where it was scrolled to, such as the premium shop below.
    {"premium summon", "tab-premium", "premium-scroll"},
    {"summon odds", "talisman-banner/rates", "panel-summon-info/level-up", {"back"}},
    {"magic item summon", "magic-banner/big-pack", "receive-magic-items/bg", {"receive-magic-items/bg"}, true},
    {"magic item odds", "magic-banner/rates", "mi-rows", {"back", "tab-summon", "back"}, true},
    {"hero for videos", "open-ad-hero", "ad-hero/watch", {"back"}},
    {"VIP offer", "open-vip", "vip-offer/card/buy", {"back"}},
    {"diamond membership",
     "open-diamond",
     "diamond-membership-suggestion/panel/close",
     {"back", "nav-summon", "tab-premium"}},
    // The premium shop stands at the foot of the premium tab: its period pill is scrolled to and pressed, which does
    // nothing.
    {"premium shop", "premium-shop/period", "premium-shop/refresh", {"tab-summon", "back"}, true},
    {"seven-day gifts", "gifts:LoginTime", "login-7-days/ok", {"back"}},
    // As the game raises them at start-up and after a lost battle.
    {"start-up offer", "open:SuggestLogin", "suggest-login/panel/cards", {"back"}},
    // As the features raise them when a resource runs short: "offer:" and the offer, or "keys:" and the mode.
    {"shard shortage offer", "offer:product-character-18", "hero-offer/window", {"back"}},
    {"key shortage offer", "keys:BossRush", "key-offer-1/window", {"back"}},
    {"lost battle offer", "open:SuggestLose", "suggest-lose/panel/ways", {"back"}},
    {"battle pass", "open-battle-pass-1", "level-row[0]/free"},
    {"season hero", "level-row[0]/premium", "pass-hero/panel/mask", {"back"}},
    {"premium pass offer", "header/premium", "premium-pass-offer/panel/window", {"back"}},
    {"pass quests", "tab-quests", "quest-row[0]", {"back"}},
    {"season rewards", "pass:battle-pass-1", "pass-season-reward/panel", {"pass-season-reward/panel"}},
    {"reward box", "box:SummonBox", "reward-box/bg", {"reward-box/text-close"}},
    // What a paid reward shows: "receive:" and "items" or "resources".
    {"received items", "receive:items", "receive-item/body", {"receive-item/bg/close"}},
    {"received resources", "receive:resources", "receive-resource/body", {"receive-resource/bg/close"}},
    // The list keeps where an earlier tour scrolled it.
    {"dungeons", "nav-modes", "list-part/title"},
    {"boss rush entry", "card-BossRush/enter", "boss-rush-intro/enter", {"boss-rush-intro/close"}},
    {"gold rush entry", "card-GoldRush/enter", "gold-rush-intro/enter", {"gold-rush-intro/close"}},
    {"village raid entry", "card-VillageRaid/enter", "village-raid-intro/enter", {"village-raid-intro/close"}, true},
    {"king entry", "card-DwarvenKing/enter", "dwarven-king-intro/enter", {"dwarven-king-intro/close"}, true},
    {"secret room entry",
     "card-SecretUndeadRoom/enter",
     "secret-undead-room-intro/enter",
     {"secret-undead-room-intro/close"},
     true},
    // The results, as a won run raises them.
    {"boss rush result", "open:BossRushWin", "boss-rush-win/claim", {"boss-rush-win/claim"}},
    {"gold rush result", "open:GoldRushWin", "gold-rush-win/claim", {"gold-rush-win/claim"}},
    {"village raid result", "open:VillageRaidWin", "village-raid-win/claim", {"village-raid-win/claim"}},
    {"king result", "open:DwarvenKingWin", "dwarven-king-win/panel", {"dwarven-king-win/close"}},
    {"secret room result",
     "open:SecretUndeadRoomWin",
     "secret-undead-room-win/panel",
     {"secret-undead-room-win/close"}},
    {"legion entry", "card-Legion/enter", "legion-intro/enter", {}, true},
    {"legion squad", "legion-intro/enter", "legion-heroes/enter"},
    // Entering starts a legion run, which the tour then gives up.
    {"legion options", "legion-heroes/enter", "legion-options/panel/hint"},
    // The fallen squad's result comes in its own time, after the hero's fall.
    {"legion give-up",
     "legion-options/panel/close",
     "legion-options/give-up",
     {"legion-options/give-up", "legion-win/claim", "legion-intro/close"}},
    {"legion result", "open:LegionWin", "legion-win/panel", {"legion-win/claim"}},
    {"event list", "open-events", "league-entry"},
    {"event shop", "shop-entry", "event-shop/panel/close", {}, true},
    {"rainbow exchange", "view/top/rainbow", "rainbow-panel/window/exchange", {"rainbow-panel/window/close"}},
    // The first ticket's goods: gear, a skill and a companion.
    {"gear description", "tab-0/cells/event-shop-cell[0]/item", "descriptions/panel-gear", {"back"}},
    {"skill description", "tab-0/cells/event-shop-cell[2]/item", "descriptions/panel-skill", {"back"}},
    {"companion description",
     "tab-0/cells/event-shop-cell[3]/item",
     "descriptions/panel-companion",
     {"back", "event-shop/panel/close", "open-events"}},
    {"login calendar",
     "login-entry",
     "event-login/panel/body/header",
     {"event-login/panel/body/ok", "open-events"},
     true},
    {"seven-day diary", "diary-entry", "diary/panel/close"},
    // A day's rows can be claimed once, so a later tour would find none left.
    {"diary reward", "diary:Claim", "reveal-bg", {"reveal-bg", "diary/panel/close", "open-events"}},
    {"grow-up", "grow-up-entry", "event-grow-up/panel/close", {"event-grow-up/panel/close", "open-events"}},
    {"beginner guide", "guide-entry", "event-guide/panel/close", {"event-guide/panel/close", "open-events"}},
    // Entering starts a league run, which the tour then wins.
    {"league entry", "league-entry", "league-intro/enter", {"league-intro/enter"}},
    {"league result", "win:AngryGiantNewbie", "league-win/panel", {"league-win/panel", "league/leave"}},
    {"league", "open:AngryGiantNewbieLeague", "league/leave"},
    {"league shop", "league/panel/open-shop", "league/shop/panel/refresh", {"back", "league/leave"}},
    {"season end", "open:AngryGiantNewbieLeagueEnded", "league-ended/ok", {"league-ended/ok", "league-ended/claim"}},
    {"castle", "nav-castle", "castle/treasures/enter"},
    {"card board", "castle/cards/enter", "castle-card/panel/close", {"castle-card/panel/close"}},
    {"research", "castle/research/enter", "research/panel/body/info/enhance", {"research/panel/close"}},
    {"looting", "castle/looting/enter", "area-1/body"},
    // Building the first area opens its hero list.
    {"looting area", "area-1/body", "area-info/window/close", {"area-info/window/body/upgrade"}},
    {"looting heroes",
     "area-info/window/body/hero/avatar",
     "select-hero/window/close",
     {"select-hero/window/close", "area-info/window/close"}},
    {"looting levels", "loot/panel/body/level-bar/levels", "levels/window/close", {"levels/window/close"}},
    // The tour's pictures fill a half of the shared atlas page just before this press, whose frame then redraws the
    // screen's pictures onto the other: some 5 ms of this opening are that refill, not the panel's.
    {"looting boost", "loot/panel/body/footer/boost", "boost/window/close", {"boost/window/close"}},
    {"looting pack", "loot/panel/body/footer/pack", "pack-1/window/buy", {"pack-1/window/close", "loot/panel/close"}},
    {"treasures", "castle/treasures/enter", "collection-button"},
    {"a treasure group", "groups/group-cell[0]/button", "treasure-name", {"back"}},
    {"treasure collection", "collection-button", "collection-list", {"back", "back"}},
    {"alchemy", "castle/alchemy/enter", "shop-page/refresh"},
    {"alchemy heroes", "tab-heroes", "heroes-page/craft"},
    {"alchemy hero choice", "heroes-page/choose", "selection/panel/select", {"back"}},
    {"alchemy exchange", "tab-exchange", "exchange-page/exchange"},
    {"alchemy exchange targets", "exchange-page/target-slot", "target-list/panel/target-ok", {"back"}},
    {"alchemy cauldron", "tab-cauldron", "cauldron-page/greater", {"back"}},
    {"astrology", "castle/astrology/enter", "observe-buttons"},
    {"a constellation", "constellation-lantern/tap", "zoom-out"},
    {"a star", "constellation-lantern/star-0", "star-items/content/star-hero-cell", {"zoom-out"}},
    {"another star",
     "constellation-lantern/star-1",
     "star-items/content/star-item-cell",
     {"zoom-out", "zoom-out", "astrology/panel/close", "nav-castle"}},
    {"magic items", "nav-magic", "magic-items/panel/buttons/fuse"},
    {"a magic item", "mi-item", "mi-detail/box/actions/rollback"},
    {"magic item rollback", "mi-detail/box/actions/rollback", "mi-rollback/box/tile", {"back"}},
    {"magic item fuse", "magic-items/panel/buttons/fuse", "mi-fuse/box/buttons/fuse-all"},
    {"magic item to fuse", "mi-fuse/box/list/grid/fuse-item", "mi-fuse/box/info/materials", {"back", "nav-magic"}},
    {"collections", "open-collection", "collections/panel/body/pages/page-gear", {"back"}},
    {"blessings", "open:Blessing", "cell-hermes/icon", {"back"}},
    {"lucky wheel", "open-lucky-spin", "lucky-spin/spin", {"back"}},
    {"mailbox", "open-mailbox", "mailbox/panel/body/row/receive-all"},
    {"reward description", "mail-row/reward", "descriptions/panel-default", {"mask-turn-off-description", "back"}},
    {"invitations", "open-invite-friend", "invite-friend/panel/body/my-code/copy"},
    {"invitation hero", "invite-cell-special[0]/animated", "info-hero/panel/sheet/close", {"back"}},
    {"friend's code", "invite-friend/panel/body/enter-code", "enter-code/box/body/apply", {"back", "back"}},
    {"welcome back", "open:WelcomeBack", "welcome-back/panel/body/buttons/collect"},
    {"welcome-back bonus", "welcome-back/panel/body/buttons/collect", "welcome-back/bonus/panel/body/claim", {"back"}},
    {"daily quests", "open-daily-quests", "daily-quest-row/claim", {"back"}},
    {"flying chest", "open:FlyingChest", "flying-chest-popup/claim", {"back"}},
    {"settings", "menu-view/menu", "button-coupon"},
    {"languages", "button-language", "language-es", {"panel-language/close"}},
    {"coupons", "button-coupon", "redeem", {"back", "back"}},
    {"quit", "back", "quit-game/cancel", {"quit-game/cancel"}},
    // The notice goes at the next look after the network came back.
    {"network lost", "network:off", "offline/panel/message", {"network:on"}},
};

Vec2 Await(BenchGame& game, std::string_view target) {
    const auto reachable = [&] {
        const std::vector<Widget> found = Screen::Find(target);
        return !found.empty() && found.front().point;
    };
    game.WaitUntil(reachable, PATIENCE);
    return game.Locate(target);
}

double TimeInput(const RawInput& input) {
    const double start = ThreadMilliseconds();
    Input::Handle(input);
    return ThreadMilliseconds() - start;
}

// The first frames after a screen was raised as the feature behind it raises it.
double TimeRaised(const Stop& stop, const std::function<void()>& raise) {
    BenchGame::TimeFrame();
    const double start = ThreadMilliseconds();
    raise();
    std::vector<double> frames{ThreadMilliseconds() - start + BenchGame::TimeFrame()};
    while (frames.size() < OPENING_FRAMES) frames.push_back(BenchGame::TimeFrame());
    if (!std::ranges::any_of(Screen::Find(stop.proof), &Widget::visible)) {
        throw DriveError(fmt::format("the screen \"{}\" did not open", stop.screen));
    }
    return Mean(frames) * OPENING_FRAMES - Quantile(frames, 0.25) * (OPENING_FRAMES - 1);
}

bool Shown(std::string_view target) {
    return std::ranges::any_of(Screen::Find(target), &Widget::visible);
}

// The notice of a lost network comes at the game's next look at the network: the frames are timed from the one that
// shows it.
double TimeNetworkLost(BenchGame& game, const Stop& stop) {
    game.SetNetwork(false);
    const auto limit = static_cast<size_t>(PATIENCE * 60);
    double last = BenchGame::TimeFrame();
    for (size_t waited = 0; !Shown(stop.proof); ++waited) {
        if (waited > limit) throw DriveError(fmt::format("the screen \"{}\" did not open", stop.screen));
        last = BenchGame::TimeFrame();
    }
    std::vector<double> frames{last};
    while (frames.size() < OPENING_FRAMES) frames.push_back(BenchGame::TimeFrame());
    return Mean(frames) * OPENING_FRAMES - Quantile(frames, 0.25) * (OPENING_FRAMES - 1);
}

// The moment a relic is found or promoted, as finding or promoting the first relic raises it: "relic:" and the popup.
// A popup whose way in is not built yet is raised as that screen would raise it: "open:" and its type. A reward
// box, which other features hand out, is raised as they do: "box:" and its type. A run that an earlier stop began is
// won as its battle wins it, which raises its result: "win:" and its mode. What an ended battle pass season still
// owes is shown as its button shows it: "pass:" and the season. A diary reward is shown as its claim shows it:
// "diary:" and the kind of reward. The seven-day gifts open as the obtain button of a hero that they grant opens
// them: "gifts:".
double Raise(const Stop& stop) {
    const size_t colon = stop.tap.find(':') + 1;
    const std::string_view name = stop.tap.substr(colon);
    if (stop.tap.starts_with("gifts:")) return TimeRaised(stop, [] { Login7DaysController::ShowLogin7Days(); });
    if (stop.tap.starts_with("diary:")) {
        const auto kind = ParseEnum<TypePopupReward>(name);
        if (!kind) throw DriveError(fmt::format("there is no diary reward {}", name));
        return TimeRaised(stop, [&] { EventDiaryController::ShowReward(*kind, 1, DIARY_GEMS); });
    }
    if (stop.tap.starts_with("pass:")) {
        return TimeRaised(stop, [&] {
            // As the season's button does, with a next step for the popup to run once it is closed: here, none.
            BattlePassController::ShowPassRewardFinishBattlePass(std::string(name), {"bp-gem-300", false, 1}, [] {});
        });
    }
    if (stop.tap.starts_with("win:")) {
        const auto mode = ParseEnum<PlayMode>(name);
        if (!mode) throw DriveError(fmt::format("there is no play mode {}", name));
        const auto run = GameLogic::instance().currentMode();
        if (!run || MainModel::currentPlayMode != *mode) throw DriveError(fmt::format("no {} run is on", name));
        return TimeRaised(stop, [&] { run->WinStage(); });
    }
    if (stop.tap.starts_with("relic:")) {
        const auto type = ParseEnum<SecondZonePopupType>(name);
        if (!type) throw DriveError(fmt::format("there is no popup {}", name));
        return TimeRaised(stop, [&] {
            RelicModel::currentSelect = RelicModel::config->relicDatas.front().relicId;
            GameController::OpenSecondZonePopup(*type, true);
        });
    }
    if (stop.tap.starts_with("offer:")) {
        return TimeRaised(stop, [&] { GameController::SuggestIAP(std::string(name)); });
    }
    if (stop.tap.starts_with("keys:")) {
        const auto mode = ParseEnum<PlayMode>(name);
        if (!mode) throw DriveError(fmt::format("there is no play mode {}", name));
        return TimeRaised(stop, [&] { ModeController::NotEnoughKey(*mode); });
    }
    if (stop.tap.starts_with("receive:")) {
        if (name == "items") {
            const Gear* gear = ConfigLoader::instance().gearConfig->GetAllGears().front();
            return TimeRaised(stop, [&] { GameController::ShowReceiveItem({{gear, RECEIVED}}); });
        }
        // As the lucky wheel pays gems, with no title of its own.
        return TimeRaised(stop, [&] { GameController::ShowReceiveResource({{ResourceType::Gem, RECEIVED}}, ""); });
    }
    if (stop.tap.starts_with("box:")) {
        const auto box = ParseEnum<BoxSummonType>(name);
        if (!box) throw DriveError(fmt::format("there is no reward box {}", stop.tap));
        return TimeRaised(stop, [&] { GameController::ShowResultBoxSummon(*box); });
    }
    const auto type = ParseEnum<SecondZonePopupType>(name);
    if (!type) throw DriveError(fmt::format("there is no popup {}", stop.tap));
    return TimeRaised(stop, [&] { GameController::OpenSecondZonePopup(*type, true); });
}

double TimePress(const Stop& stop, std::optional<Vec2> at);

double Open(BenchGame& game, const Stop& stop) {
    if (stop.tap == "network:off") return TimeNetworkLost(game, stop);
    if (stop.tap.starts_with("open:") || stop.tap.starts_with("box:") || stop.tap.starts_with("win:") ||
        stop.tap.starts_with("pass:") || stop.tap.starts_with("diary:") || stop.tap.starts_with("offer:") ||
        stop.tap.starts_with("keys:") || stop.tap.starts_with("receive:") || stop.tap.starts_with("relic:") ||
        stop.tap.starts_with("gifts:")) {
        return Raise(stop);
    }
    const bool byKey = stop.tap == "back";
    // A list keeps where it was scrolled to, so that a later tour may find the target out of view.
    if (!byKey) {
        const std::vector<Widget> target = Screen::Find(stop.tap);
        if (stop.reveal || (!target.empty() && !target.front().visible)) game.Reveal(stop.tap);
    }
    return TimePress(stop, byKey ? std::nullopt : std::optional(Await(game, stop.tap)));
}

// A press at the point, or the back key without one, and the first frames after it.
double TimePress(const Stop& stop, std::optional<Vec2> at) {
    using Kind = RawInput::Kind;
    const bool byKey = !at;
    const Vec2 point = at.value_or(Vec2{});
    BenchGame::TimeFrame();

    std::vector<double> frames;
    for (const auto kind : byKey ? std::vector{Kind::Back} : std::vector{Kind::Press, Kind::Release}) {
        const double input = TimeInput({kind, point});
        frames.push_back(input + BenchGame::TimeFrame());
    }
    while (frames.size() < OPENING_FRAMES) frames.push_back(BenchGame::TimeFrame());
    if (!std::ranges::any_of(Screen::Find(stop.proof), &Widget::visible)) {
        throw DriveError(fmt::format("the screen \"{}\" did not open", stop.screen));
    }
    return Mean(frames) * OPENING_FRAMES - Quantile(frames, 0.25) * (OPENING_FRAMES - 1);
}

// One tap, or "back", on the way to a screen; a target out of view in its list is scrolled to first.
void Step(BenchGame& game, std::string_view step) {
    if (step == "back") return game.Back();
    const std::vector<Widget> target = Screen::Find(step);
    if (!target.empty() && !target.front().visible) game.Reveal(step);
    game.Tap(Await(game, step));
}

}  // namespace

void TourScreens(BenchGame& game, const std::function<void(std::string_view, double)>& opened) {
    for (const Stop& stop : TOUR) {
        opened(stop.screen, Open(game, stop));
        for (const std::string_view step : stop.onward) {
            game.Wait(REST_SECONDS);
            if (step == "network:on") {
                game.SetNetwork(true);
                if (!game.WaitUntil([&] { return !Shown(stop.proof); }, PATIENCE)) {
                    throw DriveError(fmt::format("the screen \"{}\" stayed", stop.screen));
                }
                continue;
            }
            step == "back" ? game.Back() : game.Tap(Await(game, step));
        }
        game.Wait(REST_SECONDS);
    }
}

std::vector<std::string_view> TourScreenNames() {
    std::vector<std::string_view> names;
    for (const Stop& stop : TOUR) names.push_back(stop.screen);
    return names;
}

namespace {

// Enough copies of one weapon for the enhance-all to raise it to its top level and fuse the rest.
constexpr int COPIES_TO_FUSE = 5000;
constexpr double RICHES = 1e6;
constexpr int VIP_DAYS = 30;
// The welcome-back button's wait, which a return from the background counts on.
constexpr double WELCOME_BACK_WAIT = 3;
constexpr std::string_view LOOTING_HERO = "character-1";
constexpr int LOOT_CYCLES = 3;
constexpr double AWAY_SECONDS = 1;
// One of the heroes that the late game leaves on offer.
constexpr std::string_view NEW_HERO = "character-6";
// Both heroes that it leaves on offer, as heroes of ended seasons.
constexpr std::string_view PICKER_HEROES[] = {"character-6", "character-7"};
// What one toy's fuse takes beside the toy.
constexpr size_t TOY_MATERIALS = 2;
constexpr double FIRST_START_PATIENCE = 60;

// The hero that the roster opens on.
const Character& LevelledHero() {
    return CharacterModel::characterConfig->characters.front();
}

// The highest level up to its present one at which one of the hero's owned effects unlocks.
int LastEffectLevel(const Character& hero) {
    int reached = 0;
    for (const CharacterBonusEffect& effect : hero.ownedEffects) {
        if (effect.levelUnlock <= CharacterModel::CharacterLevel(hero.characterID))
            reached = std::max(reached, effect.levelUnlock);
    }
    if (reached <= 1) throw DriveError(fmt::format("{} has unlocked no owned effect", hero.characterID));
    return reached;
}

// A screen that only a game made for it shows. Its stop's tap opens it once the lead's taps (from the main screen)
// are done; an empty tap means that it comes by itself, once the player is back from a short absence.
struct RareStop {
    Stop stop;
    std::vector<std::string_view> lead;
    // Gives the game what the screen needs, on the main screen before the lead.
    std::function<void()> prepare = {};
    // Raises the screen as the feature behind it raises it, in place of the stop's tap.
    std::function<void()> raise = {};
    // The stop's tap is a text, and the press goes to the first link in it.
    bool link = false;
    // Seconds that the player spends away, after the preparation.
    double away = 0;
};

constexpr float LINK_SEARCH_STEP = 6;

// The first place, line by line, where a press on the text goes to one of its links.
Vec2 FindLink(BenchGame& game, std::string_view text) {
    Await(game, text);
    const Widget label = Screen::Find(text).front();
    for (float y = label.rect.max.y - LINK_SEARCH_STEP / 2; y > label.rect.min.y; y -= LINK_SEARCH_STEP) {
        for (float x = label.rect.min.x + LINK_SEARCH_STEP / 2; x < label.rect.max.x; x += LINK_SEARCH_STEP) {
            if (Input::HitTest({x, y}) == label.node.get()) return {x, y};
        }
    }
    throw DriveError(fmt::format("{} holds no link", text));
}

// The late game given, one screen at a time, what it lacks. The game restarts between screens, which leaves it on
// the main screen for the next. The welcome-back button comes last: once it is due, the next start opens its popup.
const std::vector<RareStop>& LateGameRareStops() {
    static const std::vector<RareStop> stops{
        {.stop = {"gear fused", "panel-weapon/enhance-all", "fuse-result/bg"},
         .lead = {"nav-hero", "slot-weapon"},
         .prepare =
             [] {
                 const auto weapons = ConfigLoader::instance().gearConfig->GetGearsByType(GearType::Weapon);
                 weapons.front()->Grant(COPIES_TO_FUSE);
             }},
        {.stop = {"toys fused", "warning/ok", "toy-multiple/scroll"},
         .lead = {"nav-hero", "slot-toy", "panel-toy/fuse", "fuse-panel/fuse-all", "rarities/common",
                  "fuse-all-panel/start"}},
        // Two more copies of the first toy, fused into it as the fuse panel's button does.
        {.stop = {"toy fused", "", "toy-single/rarity/target"},
         .lead = {"nav-hero", "slot-toy"},
         .prepare =
             [] {
                 const Toy* toy = ToyModel::toyDataContainer().toyDatas.front()->GetToy();
                 for (size_t i = 0; i < TOY_MATERIALS; ++i) ToyController::CreateToy(*toy);
             },
         .raise =
             [] {
                 const std::vector<ToyHandle>& toys = ToyModel::toyDataContainer().toyDatas;
                 std::vector<ToyHandle> same;
                 for (const ToyHandle& toy : toys) {
                     if (toy->GetToy() == toys.front()->GetToy()) same.push_back(toy);
                 }
                 if (same.size() <= TOY_MATERIALS) throw DriveError("no three copies of a toy to fuse");
                 ToyController::FuseToy({same[0]}, {same[1], same[2]});
             }},
        {.stop = {"hero promoted", "promotion/confirm", "promoted/ground/riser"},
         .lead = {"nav-hero", "open-roster", "roster/promote"},
         .prepare =
             [] { MainModel::totalResources.Edit([](auto& amounts) { amounts[ResourceType::Tear] = RICHES; }); }},
        // The evolution opens on the hero's own node while it is not bought, and buying it awakens the hero.
        {.stop = {"awakening", "evolve", "awakening"},
         .lead = {"nav-hero", "open-roster", "roster/evolution"},
         .prepare =
             [] {
                 MainModel::totalResources.Edit([](auto& amounts) {
                     amounts[ResourceType::EXPShard] = RICHES;
                     for (const Character& hero : CharacterModel::characterConfig->characters)
                         amounts[hero.fragmentType] = RICHES;
                 });
             }},
        // A level one short of an owned effect, and the level that unlocks it, as spending shards gives it.
        {.stop = {"effect unlocked", "", "effect-unlocked/flash"},
         .lead = {"nav-hero", "open-roster"},
         .prepare =
             [] {
                 const Character& hero = LevelledHero();
                 const int level = LastEffectLevel(hero) - 1;
                 CharacterModel::characterLevels.Edit([&](auto& levels) { levels[hero.characterID] = level; });
             },
         .raise = [] { CharacterController::IncreaseCharacterLevel(LevelledHero().characterID, 1); }},
        // Two more seasons that have ended, each with a hero that the late game lacks, give the special page a choice
        // of season heroes. The next start reads the shipped seasons again.
        {.stop = {"season hero picker", "button-swap-character", "panel-swap-character/panel/close"},
         .lead = {"nav-summon", "tab-special"},
         .prepare =
             [] {
                 static BattlePassConfig withEndedSeasons;
                 withEndedSeasons = *BattlePassModel::config;
                 const SeasonBattlePassConfig season = withEndedSeasons.battlePassConfigs.front();
                 const RewardBattlePass* hero = BattlePassModel::GetCharacterWithBattlePass(season.battlePassId);
                 if (!hero) throw DriveError("the first season has no hero");
                 for (const std::string_view id : PICKER_HEROES) {
                     RewardBattlePass reward = *hero;
                     reward.rewardId = fmt::format("ended-season-{}", id);
                     reward.characterId = id;
                     withEndedSeasons.dataBattlePass.rewardBattlePasses.push_back(reward);
                     SeasonBattlePassConfig ended = season;
                     ended.battlePassId = reward.rewardId;
                     ended.seasonPasses.front().premiumRewardId = reward.rewardId;
                     withEndedSeasons.battlePassConfigs.push_back(ended);
                 }
                 BattlePassModel::Init(withEndedSeasons);
             }},
        // As buying a hero raises it.
        {.stop = {"new hero", "", "hero-reveal/panel"},
         .raise = [] { CharacterController::CollectCharacter(std::string(NEW_HERO)); }},
        {.stop = {"video", "button-get", "video/panel/countdown"}, .lead = {"nav-summon", "skill-banner/video"}},
        {.stop = {"relic bonus info", "panel-relic/effect/description", "panel-info/box/title"},
         .lead = {"nav-hero", "toggle-relics", "slot-gem"},
         .link = true},
        {.stop = {"card board quick flip", "castle-card/panel/body/footer/quick", "quick-flip/window/body/flip"},
         .lead = {"nav-castle", "castle/cards/enter"},
         .prepare =
             [] {
                 VipSweepModel::startVipSweep.Set(Clock::Now().AddDays(VIP_DAYS).ticks());
                 VipSweepModel::claimDailyVipSweep.Set("1");
                 // The quick flip also waits for the research's first node.
                 const std::string root = ResearchModel::config->GetRootNode()->name;
                 ResearchModel::nodeLevels.Edit([&](auto& levels) { levels[root] = std::max(levels[root], 1); });
             }},
        // A hero at work in the first area for three whole cycles, claimed from the looting map.
        {.stop = {"loot claimed", "area-1/claim", "claim-display/content"},
         .lead = {"nav-castle", "castle/looting/enter"},
         .prepare =
             [] {
                 const LootAreaConfig& area = *LootModel::config->GetLootAreaConfig(LootAreaName::Area1);
                 if (!LootModel::GetAreaConfigActiveWithCharacterId(std::string(LOOTING_HERO))) {
                     LootController::ToggleCharacter(area, std::string(LOOTING_HERO));
                 }
                 for (int cycle = 0; cycle < LOOT_CYCLES; ++cycle) LootController::CompleteCycle(area);
             }},
        {.stop = {"welcome-back button", "", "open-welcome-back"},
         .prepare =
             [] {
                 WelcomeBackModel::SetDisplayStartTime(Clock::Now().epochSeconds());
                 WelcomeBackModel::SetDisplayCountdownTime(WELCOME_BACK_WAIT);
             }},
    };
    return stops;
}

using RareOpened = std::function<void(BenchGame&, std::string_view, std::optional<double>)>;

void Show(BenchGame& game, const RareStop& rare, const RareOpened& opened) {
    if (rare.prepare) rare.prepare();
    if (rare.away > 0) game.Away(rare.away);
    for (const std::string_view step : rare.lead) {
        game.Wait(REST_SECONDS);
        Step(game, step);
    }
    game.Wait(REST_SECONDS);
    if (rare.raise) return opened(game, rare.stop.screen, TimeRaised(rare.stop, rare.raise));
    if (rare.link) return opened(game, rare.stop.screen, TimePress(rare.stop, FindLink(game, rare.stop.tap)));
    if (!rare.stop.tap.empty()) return opened(game, rare.stop.screen, Open(game, rare.stop));
    game.Away(AWAY_SECONDS);
    if (!game.WaitUntil([&] { return Shown(rare.stop.proof); }, PATIENCE)) {
        throw DriveError(fmt::format("the screen \"{}\" did not come", rare.stop.screen));
    }
    opened(game, rare.stop.screen, std::nullopt);
}

void AwaitShown(BenchGame& game, std::string_view screen, std::string_view proof, double patience) {
    if (!game.WaitUntil([&] { return Shown(proof); }, patience)) {
        throw DriveError(fmt::format("the screen \"{}\" did not come", screen));
    }
}

// A new player's first start: the loading screen, the cutscene and the first tutorial's mask.
void ShowFirstStart(std::string_view locale, const RareOpened& opened) {
    BenchGame game(BenchGame::Setting::NewPlayer, std::string(locale));
    AwaitShown(game, "loading", "loading-screen/title", PATIENCE);
    opened(game, "loading", std::nullopt);
    AwaitShown(game, "first-start cutscene", "intro/skip", FIRST_START_PATIENCE);
    opened(game, "first-start cutscene", std::nullopt);
    game.Tap(Await(game, "intro/skip"));
    AwaitShown(game, "tutorial", "turn-in/hand", FIRST_START_PATIENCE);
    opened(game, "tutorial", std::nullopt);
}

// A save that cannot be read at the start, and then a newer save from the cloud in mid-run, which stops the game.
void ShowSaveTrouble(std::string_view locale, const RareOpened& opened) {
    BenchGame game(BenchGame::Setting::NewPlayer, std::string(locale));
    game.Wait(REST_SECONDS);
    const std::filesystem::path save = game.saveFolder() / "save.db";
    game.Quit();
    std::ofstream(save, std::ios::binary | std::ios::trunc) << "not a save";
    game.Restart();
    AwaitShown(game, "damaged save", "save-notice/ok", FIRST_START_PATIENCE);
    opened(game, "damaged save", std::nullopt);
    game.Tap(Await(game, "save-notice/ok"));
    game.Wait(REST_SECONDS);
    const Stop restart{"restart notice", "", "restart-notice/panel"};
    opened(game, restart.screen, TimeRaised(restart, [] { CloudSyncSaveService::restartRequiredEvent.Raise(); }));
}

}  // namespace

void TourRareScreens(std::string_view locale, const RareOpened& opened) {
    {
        BenchGame game(BenchGame::Setting::LateGame, std::string(locale));
        game.Enter();
        for (const RareStop& rare : LateGameRareStops()) {
            if (&rare != &LateGameRareStops().front()) {
                game.Restart();
                game.Enter();
            }
            Show(game, rare, opened);
        }
    }
    ShowFirstStart(locale, opened);
    ShowSaveTrouble(locale, opened);
}

std::vector<std::string_view> RareScreenNames() {
    std::vector<std::string_view> names;
    for (const RareStop& rare : LateGameRareStops()) names.push_back(rare.stop.screen);
    for (const std::string_view name :
         {"loading", "first-start cutscene", "tutorial", "damaged save", "restart notice"})
        names.push_back(name);
    return names;
}

void MeasureScreens(const BenchOptions&) {
    {
        // One game runs at a time: this one ends before those of the rare screens begin.
        BenchGame game(BenchGame::Setting::LateGame);
        game.Enter();
        TourScreens(game,
                    [](std::string_view screen, double time) { Report(screen, time, "ms", {Floor::Under, 50, true}); });
    }
    TourRareScreens({}, [](BenchGame&, std::string_view screen, std::optional<double> time) {
        if (time) Report(screen, *time, "ms", {Floor::Under, 50, true});
    });
}
