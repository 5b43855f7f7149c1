/*
 * Changes the balances, bonus stats, progress, day and collection of a running game from text
 * fields and dropdowns. The enum dropdowns are filled by Names and read back by Selected, so both
 * must use the same enum. Handlers that take numbers parse all the fields they need through Number
 * or Count before they change anything.
 */
#include "ui/debug/popup_cheat.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/config_loader.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "engine/scene/scene.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "equipment/items/skill_config.h"
#include "heroes/roster/character_config.h"
#include "heroes/roster/character_model.h"
#include "quests/main/quest_model.h"

REGISTER_COMPONENT(PopupCheat);

namespace {

constexpr float SLOWEST_SPEED = 1;
constexpr float FASTEST_SPEED = 3;
constexpr size_t OFFERED_STATS = 10;
constexpr const char* GACHA_HEROES = "Char";
constexpr const char* GACHA_SKILLS = "Skill";

// The amount is static and outlives the panel, so it has to be cleared separately on a restart.
const OnRestart reset{[] { PopupCheat::cheatSummonAmount = 0; }};

template <NamedEnum E>
std::vector<std::string> Names(size_t limit = SIZE_MAX) {
    std::vector<std::string> names;
    for (const E value : ValuesOf<E>()) {
        // Keeps the first `limit` names in enum order: with OFFERED_STATS that is the first ten
        // stats, and by default the whole enum.
        if (names.size() < limit) names.emplace_back(NameOf(value));
    }
    return names;
}

template <NamedEnum E>
E Selected(const Dropdown& dropdown) {
    // There is no fallback for text that names no value of E, so call this only on a dropdown
    // filled by Names with the same E.
    return ParseEnum<E>(dropdown.selectedText()).value();
}

template <class T>
std::optional<T> Number(const InputField& field) {
    T value{};
    // An infinite or undefined amount would be booked into the save and could never be spent down again.
    if (!ParseText(Trim(field.text()), value) || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A negative stage or count would send the stage and quest tables looking before their first row.
std::optional<int> Count(const InputField& field) {
    const std::optional<int> value = Number<int>(field);
    // An empty optional compares as less than any number, so text that did not parse stays empty
    // here: "7" gives 7, while "-1" gives nothing.
    return value >= 0 ? value : std::nullopt;
}

Routine RenewAfterReload(Ref<Node> ofOldScene) {
    // The reference turns false once the old scene's node is gone, which keeps the login update
    // from running while that scene still stands.
    co_await Until([ofOldScene] { return !ofOldScene; });
    MainModel::UpdateDailyLogin();
}

void CollectAllHeroes() {
    for (const Character& hero : CharacterModel::characterConfig->characters) {
        CharacterModel::CollectCharacter(hero.characterID);
    }
}

void CollectAllSkills() {
    std::vector<std::pair<std::string, int>> copies;
    for (const Skill* skill : ConfigLoader::instance().skillConfig->GetAllSkills())
        copies.emplace_back(skill->itemID, 1);
    MainModel::CollectEquippableItems(copies);
    // The whole batch is reported as skill summons, one for each copy: 40 skills are passed on as
    // 40. CollectAllHeroes makes no such report.
    ModuleBridge::CollectSummonItem(SummonType::Skill, static_cast<int>(copies.size()));
    GameController::UpdateCollectEquipableItem();
}

}  // namespace

void PopupCheat::Bind(Binder& bind) {
    BIND(resourceSelecter, statsSelecter, statsIgnoreSelecter);
    BIND(fieldResource, fieldGameSpeed, fieldStats, fieldStage, fieldQuest, fieldSummon);
    BIND(gacha);
    BIND_ACTIONS(CloseOnlick, OkOnClick, NextDayOnclick, StatsOnClick, CheatStageQuest, CheatSummonAmount, CheatGacha);
}

void PopupCheat::OnCreate() {
    resourceSelecter->SetOptions(Names<ResourceType>());
    statsSelecter->SetOptions(Names<PlayerStats>(OFFERED_STATS));
    statsIgnoreSelecter->SetOptions(Names<StatsSource>());
    gacha->SetOptions({GACHA_HEROES, GACHA_SKILLS});
}

void PopupCheat::OkOnClick() {
    const auto amount = Number<double>(*fieldResource);
    const auto speed = Number<float>(*fieldGameSpeed);
    // Both fields must hold a number before either is applied, so changing only the resource still
    // needs a speed in its field.
    if (!amount || !speed) return;

    const auto resource = Selected<ResourceType>(*resourceSelecter);
    if (resource == ResourceType::Gem) {
        GameController::UpdateTotalGem(*amount);
    } else if (resource == ResourceType::Coin) {
        GameController::UpdateTotalCoin(*amount);
    } else {
        GameController::UpdateResource(resource, *amount, true);
    }
    // A speed of 0.5 becomes 1 and a speed of 10 becomes 3.
    GameController::UpdateBattleSpeed(std::clamp(*speed, SLOWEST_SPEED, FASTEST_SPEED));
}

void PopupCheat::NextDayOnclick() {
    GameController::CheatNextDay();
    Scene::Reload();
    // Started through Routines and not as this component's own routine, because the panel goes
    // away with the scene whose end is awaited.
    Routines::Start(RenewAfterReload(node()));
}

void PopupCheat::StatsOnClick() {
    const auto value = Number<float>(*fieldStats);
    if (!value) return;

    const auto stat = Selected<PlayerStats>(*statsSelecter);
    const auto ignored = Selected<StatsSource>(*statsIgnoreSelecter);
    for (const StatsSource source : ValuesOf<StatsSource>()) {
        // The chosen source keeps its bonus; each of the others is brought to the value entered.
        if (source == ignored) continue;
        // Booking adds to the bonus, so the difference leaves it at the value entered, not at twice that value.
        const double difference = *value - MainModel::allBonusStats(source)[stat];
        // Entering 50 books +30 on a source that holds 20, and -30 on one that holds 80.
        GameController::UpdateBonusStats(source, stat, static_cast<float>(difference));
    }
}

void PopupCheat::CheatStageQuest() {
    const auto stage = Count(*fieldStage);
    const auto quests = Count(*fieldQuest);
    // Checked together, so that the stage is not moved while the quest field is unusable.
    if (!stage || !quests) return;
    MainModel::currentStage.Set(*stage);
    QuestModel::SetQuestCompleted(*quests);
}

void PopupCheat::CheatSummonAmount() {
    // Number and not Count, so a negative amount is accepted; like 0, it leaves summons
    // unmultiplied.
    if (const auto amount = Number<int>(*fieldSummon)) cheatSummonAmount = *amount;
}

void PopupCheat::CheatGacha() {
    if (gacha->selectedText() == GACHA_HEROES) {
        CollectAllHeroes();
    } else {
        CollectAllSkills();
    }
}
