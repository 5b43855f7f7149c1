#include "equipment/rings/ring_model.h"

#include <algorithm>

#include "core/game_controller.h"
#include "engine/base/restart.h"
#include "engine/random/random.h"
#include "equipment/rings/ring_config.h"

namespace {

constexpr int TOP_GRADE = static_cast<int>(RingRarity::S);

struct RingCodec {
    static std::string ToString(const RingDataContainer& rings) { return RingModel::RingDataToString(rings); }
    template <class>
    static RingDataContainer FromString(std::string_view text) {
        return RingModel::StringToRingDataContainer(text);
    }
};

// What RingModel's ringDatasContainer reads and sets: the cache lives here so that nothing else can write the
// document but through the model.
Saved<RingDataContainer, RingCodec> keptRings{RingConstant::KEY_RING_DATAS};

const OnRestart reset{[] {
    RingModel::ringConfig = nullptr;
    RingModel::currentRing.reset();
    RingModel::totalStatsRing.clear();
    RingModel::legionCurrentWave = 0;
    RingModel::hasLastOption = false;
}};

// An empty id is the worn ring's "none", never a kept ring's: a damaged save's ring without an id would otherwise count
// as worn while none is, and the next equip would withdraw bonuses that were never booked.
RingData* FindKept(const std::string& ringDataID) {
    auto& rings = keptRings.InMemory().ringDatas;
    const auto found = std::ranges::find(rings, ringDataID, &RingData::ringDataID);
    return found == rings.end() || ringDataID.empty() ? nullptr : &*found;
}

void Book(PlayerStats stat, float percent) {
    GameController::UpdateBonusStats(StatsSource::Ring, stat, percent);
}

// Books a ring in (sign 1) or out (sign -1), all but its ATK: that is added to `attackChange`, its own figure and
// then each ATK option in turn, so that a change of rings moves the attack figure once, by the difference.
void BookAllButAttack(const RingData& ring, float sign, float& attackChange) {
    Book(PlayerStats::HP, sign * ring.GetHP());
    attackChange += sign * ring.GetAttack();
    for (const RingOption& option : ring.ringOptions) {
        const float value = option.GetBonusStatsValue(ring.ringLevel);
        if (option.impactStats == PlayerStats::ATK) {
            attackChange += sign * value;
        } else {
            Book(option.impactStats, sign * value);
        }
    }
}

}  // namespace

void RingModel::Init(const RingConfig& config) {
    ringConfig = &config;
    totalStatsRing.clear();
    LoadData();
}

void RingModel::LoadData() {
    // Reading the document now sets unreadable text aside before anything can overwrite it. The worn ring needs no
    // finding here: equippedRing() looks its id up whenever it is asked.
    keptRings.InMemory();
}

const RingDataContainer& RingModel::ringDatasContainer() {
    return keptRings();
}

void RingModel::SetRingDatasContainer(RingDataContainer container) {
    const std::string text = RingDataToString(container);
    SavedStore::Write(RingConstant::KEY_RING_DATAS, text);
    keptRings.InMemory() = std::move(container);
}

const RingData* RingModel::GetRingData(const std::string& ringDataID) {
    return FindKept(ringDataID);
}

const RingData* RingModel::equippedRing() {
    return FindKept(equippedRingID());
}

bool RingModel::HasRing() {
    return !keptRings().ringDatas.empty();
}

bool RingModel::GetRingNoticeStatus() {
    return ringNoticeStatus();
}

bool RingModel::IsOutclassed(const std::string& ringDataID) {
    const RingData* ring = FindKept(ringDataID);
    // A cell whose ring is no longer kept is left unselected: reading the missing ring would crash.
    if (!ring) return false;
    // The worn ring is never picked, should a cell name it: the player would lose the ring the hero fights with.
    if (const RingData* worn = equippedRing()) return ring != worn && ring->GetAttack() <= worn->GetAttack();

    // Only a ring that the panel lists can be the strongest: one that it leaves out (a damaged save's ring without a
    // definition, grade settings or id) would otherwise spare none of the listed ones.
    const auto attack = [](const RingData& kept) {
        const bool listed = kept.GetRing() && ringConfig->GetRingRarityConfig(kept.grade()) && !kept.ringDataID.empty();
        return listed ? kept.GetAttack() : -1;
    };
    return ring != &*std::ranges::max_element(keptRings().ringDatas, {}, attack);
}

double RingModel::GetPowderOf(const std::vector<std::string>& ringDataIDs) {
    double powder = 0;
    for (const std::string& ringDataID : ringDataIDs) {
        // -1 marks a ring without grade settings, whose dismantling credits nothing: summed as it stands, it would
        // take one powder off what the other rings return.
        if (const RingData* ring = FindKept(ringDataID)) powder += std::max(0, ring->GetDismantlePowder());
    }
    return powder;
}

void RingModel::CreateNewRing(int startRarity, int startLevel) {
    RingData ring;
    ring.ringDataID = Random::Uuid();
    ring.ringRarity = std::clamp(startRarity, 0, TOP_GRADE);
    ring.ringLevel = startLevel;
    currentRing = std::move(ring);
    totalStatsRing.clear();
    hasLastOption = false;
}

// A run begun without a forged ring (only the legion mode started some other way) has none to take an option: it is
// dropped, where writing it into the missing ring would crash.
void RingModel::AddRingOption(const RingOption& ringOption) {
    if (!currentRing) return;
    currentRing->ringOptions.push_back(ringOption);
    if (ringOption.optionType == RingOptionType::GradeIncrease) {
        // The grade stops at S: a grade past it has no rings to draw, and the forged ring would be lost.
        IncreaseRingGrade();
    } else {
        hasLastOption = true;
    }
}

// Likewise without a forged ring: the option is dropped, and no multiplier is left behind to outlast the run.
void RingModel::AddRingBattleOption(const RingBattleOption& ringBattleOption) {
    if (!currentRing) return;
    currentRing->ringBattleOptions.push_back(ringBattleOption);
    hasLastOption = false;
    const double multiplier = GetTotalStatsRing(ringBattleOption.impactStats) + ringBattleOption.value / 100.0f;
    totalStatsRing[ringBattleOption.impactStats] = multiplier;
}

// Without a forged ring there is nothing to raise: the caller is told so, where reading the missing ring would crash.
bool RingModel::IncreaseRingGrade() {
    if (!currentRing) return false;
    const int raised = currentRing->ringRarity + 1;
    if (raised < 0 || raised > TOP_GRADE) return false;
    currentRing->ringRarity = raised;
    return true;
}

void RingModel::CollectRing(RingData& ringData) {
    if (FindKept(ringData.ringDataID)) return;
    // The grade is the handed ring's, which every caller passes as currentRing: read there, a ring collected while
    // none is being forged would crash the draw.
    const Ring* definition = ringConfig->GetRandomRingByRarity(ringData.grade());
    if (!definition) return;

    ringData.ringID = definition->itemID;
    keptRings.Edit([&](RingDataContainer& kept) { kept.ringDatas.push_back(ringData); });
    totalStatsRing.clear();
}

void RingModel::ClearRing() {
    currentRing.reset();
}

void RingModel::EnhanceRing(const std::string& ringDataID, int cost) {
    RingData* ring = FindKept(ringDataID);
    if (!ring) return;

    const bool worn = ring == equippedRing();
    const float oldAttack = worn ? ring->GetAttack() : 0;
    const float oldHP = worn ? ring->GetHP() : 0;
    ++ring->ringEnhanceLevel;
    GameController::UpdateResource(ResourceType::Powder, -cost, true);
    keptRings.Save();
    if (!worn) return;
    Book(PlayerStats::ATK, ring->GetAttack() - oldAttack);
    Book(PlayerStats::HP, ring->GetHP() - oldHP);
}

void RingModel::DismantleRing(const std::string& ringDataID) {
    const RingData* kept = FindKept(ringDataID);
    if (!kept) return;

    const RingData ring = *kept;
    // A worn ring is taken off first: otherwise its bonuses would stay booked with no ring to remove them.
    UnequipRing(ring.ringDataID);
    ring.Dismantle();
    // The ring itself goes, the first one of its id, as the look-ups find it.
    keptRings.Edit([&](RingDataContainer& rings) {
        const auto found = std::ranges::find(rings.ringDatas, ring.ringDataID, &RingData::ringDataID);
        if (found != rings.ringDatas.end()) rings.ringDatas.erase(found);
    });
}

void RingModel::EquipRing(const std::string& ringDataID) {
    const RingData* ring = FindKept(ringDataID);
    if (!ring || equippedRingID() == ringDataID) return;

    float attackChange = 0;
    if (const RingData* worn = equippedRing()) {
        equippedRingID.Set("");
        BookAllButAttack(*worn, -1, attackChange);
    }
    equippedRingID.Set(ringDataID);
    BookAllButAttack(*ring, 1, attackChange);
    Book(PlayerStats::ATK, attackChange);
}

void RingModel::UnequipRing(const std::string& ringDataID) {
    const RingData* ring = FindKept(ringDataID);
    if (!ring || equippedRingID() != ringDataID) return;

    equippedRingID.Set("");
    // The ATK options come off the ring's own figure one by one, as equipping added them: summed apart first and then
    // added, the withdrawal can differ from what equipping booked in its last digit and leave a residue in the saved
    // ATK total of every wear and removal.
    float attackChange = 0;
    BookAllButAttack(*ring, -1, attackChange);
    Book(PlayerStats::ATK, attackChange);
}

double RingModel::GetTotalStatsRing(PlayerStats playerStats) {
    const auto found = totalStatsRing.find(playerStats);
    return found == totalStatsRing.end() ? 1.0 : found->second;
}

RingSkillBonus RingModel::GetImpactSkillBonus() {
    const RingData* worn = equippedRing();
    const Ring* definition = worn ? worn->GetRing() : nullptr;
    if (!definition) return {};
    return {definition->skillID, (definition->GetBonusSkillDamage(worn->ringLevel) + 100) / 100};
}
