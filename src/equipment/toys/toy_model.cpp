#include "equipment/toys/toy_model.h"

#include <algorithm>

#include "core/game_controller.h"
#include "core/game_utils.h"
#include "engine/base/restart.h"
#include "equipment/toys/toy_config.h"
#include "equipment/toys/toy_controller.h"
#include "heroes/roster/character_config.h"
#include "heroes/roster/character_model.h"

namespace {

struct ToyCodec {
    static std::string ToString(const ToyDataContainer& toys) { return ToyModel::CurerntToysToString(toys); }
    template <class>
    static ToyDataContainer FromString(std::string_view text) {
        return ToyModel::StringToCurrentToys(text);
    }
};

// The saved value reads once and caches, so it stands for the model's `m_toyDataContainer`.
Saved<ToyDataContainer, ToyCodec> keptToys{ToyConstant::KEY_TOY_DATAS};

const OnRestart reset{[] {
    ToyModel::toyConfig = nullptr;
    ToyModel::lastToyFusedRarity = ItemRarity::Common;
}};

bool IsKept(const ToyHandle& toy) {
    return std::ranges::count(keptToys().toyDatas, toy) > 0;
}

// The id of the hero who wears the toy, or empty.
std::string WearerOf(const std::string& toyDataID) {
    // A record saved without its id reads with the empty one, which every hero who wears nothing holds as well: such a
    // toy is worn by no one rather than by all of them.
    if (toyDataID.empty()) return {};
    for (const auto& [characterID, worn] : ToyModel::equippedToys()) {
        if (worn == toyDataID) return characterID;
    }
    return {};
}

void Book(PlayerStats stat, float percent) {
    GameController::UpdateBonusStats(StatsSource::Toy, stat, percent);
}

void BookRow(float attack, float hp) {
    Book(PlayerStats::ATK, attack);
    Book(PlayerStats::HP, hp);
}

void BookBuffs(const ToyData& toy, float sign) {
    for (const ToyBuff& buff : toy.buffs) Book(buff.impactStats, sign * buff.GetStatsValue(toy.toyEnhanceLevel));
}

}  // namespace

void ToyModel::Init(const ToyConfig& config) {
    toyConfig = &config;
    InitEmptyData();
}

void ToyModel::InitEmptyData() {
    equippedToys.Edit([](auto& worn) {
        for (const Character& hero : CharacterModel::characterConfig->characters) worn.try_emplace(hero.characterID);
    });
}

const ToyDataContainer& ToyModel::toyDataContainer() {
    return keptToys();
}

void ToyModel::SetToyDataContainer(ToyDataContainer container) {
    keptToys.Set(std::move(container));
}

bool ToyModel::unlocked() {
    return GameUtils::CheckUnlocked(toyConfig->conditionType, toyConfig->conditionValue);
}

bool ToyModel::HasToy() {
    return !keptToys().toyDatas.empty();
}

bool ToyModel::GetToyNoticeStatus() {
    return toyNoticeStatus();
}

bool ToyModel::GetFirstSummonToyStatus() {
    return firstSummonToy();
}

void ToyModel::UpdateFirstSummonToyStatus() {
    firstSummonToy.Set(true);
}

ToyHandle ToyModel::GetToyData(const std::string& toyDataID) {
    // The empty entry of a hero who wears nothing would otherwise find a record saved without its id, as if worn.
    if (toyDataID.empty()) return nullptr;
    for (const ToyHandle& toy : keptToys().toyDatas) {
        if (toy->toyDataID == toyDataID) return toy;
    }
    return nullptr;
}

ToyHandle ToyModel::GetEquippedToy(const std::string& characterID) {
    return GetToyData(equippedToys().Get(characterID));
}

bool ToyModel::IsToyEquipped(const std::string& toyDataID) {
    return !WearerOf(toyDataID).empty();
}

bool ToyModel::IsToyEquippedOnCurrentCharacter(const std::string& toyDataID) {
    // As in WearerOf: the empty id of a record saved without one is no toy that the current hero wears.
    return !toyDataID.empty() && equippedToys().Get(CharacterModel::currentCharacter()) == toyDataID;
}

const Character* ToyModel::GetToyEquippedCharacter(const ToyData& toy) {
    const std::string wearer = WearerOf(toy.toyDataID);
    return wearer.empty() ? nullptr : CharacterModel::characterConfig->GetCharacter(wearer);
}

// Collecting is the one operation on a toy not yet kept: doing nothing for such a toy, as the others do, would let no
// toy ever be kept.
void ToyModel::CollectToy(const ToyHandle& toy) {
    keptToys.Edit([&](ToyDataContainer& kept) { kept.toyDatas.push_back(toy); });
    BookRow(toy->GetAttack(), toy->GetHP());
}

void ToyModel::RemoveToy(ToyHandle toy) {
    if (!IsKept(toy)) return;
    // A worn toy taken as material comes off first: its buffs would otherwise stay in the totals, and its hero's entry
    // would name a toy that is gone.
    UnequipToy(toy->toyDataID, WearerOf(toy->toyDataID));
    std::erase(keptToys.InMemory().toyDatas, toy);
    BookRow(-toy->GetAttack(), -toy->GetHP());
}

void ToyModel::FuseToy(const ToyHandle& toy, const Toy* result) {
    if (!IsKept(toy)) return;
    const float oldAttack = toy->GetAttack();
    const float oldHP = toy->GetHP();
    // A toy whose definition is gone draws no result, and its new rarity would be read through nothing.
    if (!toy->Fuse(result)) return;

    BookRow(toy->GetAttack() - oldAttack, toy->GetHP() - oldHP);
    if (std::ranges::count(toyConfig->buffUnlockConditions, toy->GetToy()->rarity) > 0) {
        ToyController::UnlockToyBuff(toy);
    }
}

void ToyModel::EnhanceToy(const ToyHandle& toy, int addtitiveValue, int cost) {
    if (!IsKept(toy)) return;
    const Toy* definition = toy->GetToy();
    // A saved toy whose definition the catalogue has lost has no rarity to find the rows of: reading one would crash.
    if (!definition || !toyConfig->GetToyRarityConfig(definition->rarity)) return;

    const float oldAttack = toy->GetAttack();
    const float oldHP = toy->GetHP();
    std::vector<float> oldBuffs;
    for (const ToyBuff& buff : toy->buffs) oldBuffs.push_back(buff.GetStatsValue(toy->toyEnhanceLevel));

    toy->toyEnhanceLevel += addtitiveValue;
    GameController::UpdateResource(ResourceType::Clockwork, -cost, true);
    BookRow(toy->GetAttack() - oldAttack, toy->GetHP() - oldHP);
    if (IsToyEquipped(toy->toyDataID)) {
        for (size_t i = 0; i < toy->buffs.size(); ++i) {
            const ToyBuff& buff = toy->buffs[i];
            Book(buff.impactStats, buff.GetStatsValue(toy->toyEnhanceLevel) - oldBuffs[i]);
        }
    }
    keptToys.Save();
}

void ToyModel::UnlockToyBuff(const ToyHandle& toy) {
    if (!IsKept(toy)) return;
    // A toy read without its buffs holds an empty list, never none, so there is no list to create first.
    const ToyBuff& buff = toyConfig->GetRandomToyBuff();
    toy->buffs.push_back(buff);
    if (IsToyEquipped(toy->toyDataID)) Book(buff.impactStats, buff.GetStatsValue(toy->toyEnhanceLevel));
    keptToys.Save();
}

void ToyModel::ActivateToyLock(const ToyHandle& toy, bool toLock) {
    if (!IsKept(toy)) return;
    toy->locked = toLock;
    keptToys.Save();
}

void ToyModel::EquipToy(const std::string& toyDataID, const std::string& characterID) {
    if (equippedToys().Get(characterID) == toyDataID) return;
    const ToyHandle toy = GetToyData(toyDataID);
    // No hero has the empty id: the toy would be booked as worn under an entry that no one is seen to wear.
    if (!toy || characterID.empty()) return;

    // Also when the wearer found is the empty id: where no one wears the toy this takes nothing off, and a damaged
    // save's entry under the empty id that wears it is freed; left, the toy would be worn twice and read as worn by
    // no one, free to be spent in a fuse while the hero wears it.
    UnequipToy(toy->toyDataID, WearerOf(toy->toyDataID));
    if (const ToyHandle worn = GetEquippedToy(characterID)) UnequipToy(worn->toyDataID, characterID);
    equippedToys.Edit([&](auto& toys) { toys[characterID] = toy->toyDataID; });
    BookBuffs(*toy, 1);
}

void ToyModel::UnequipToy(const std::string& toyDataID, const std::string& characterID) {
    const ToyHandle worn = GetEquippedToy(characterID);
    if (!worn || worn->toyDataID != toyDataID) return;

    BookBuffs(*worn, -1);
    equippedToys.Edit([&](auto& toys) { toys[characterID].clear(); });
}
