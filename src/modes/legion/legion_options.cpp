/*
 * Builds the offers of a run and the text of their cards. The draw sorts the catalogue's options
 * into ring and battle candidates once, as indexes, then fills an offer by rolling a kind, picking
 * a candidate of it and keeping the pick if the offer can hold it. The functions after it stand
 * alone: they word an option, choose a card for the automatic choice, add up the squad's bonus and
 * put the squad in order.
 */
#include "modes/legion/legion_options.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/base/lookup.h"
#include "engine/random/random.h"

bool LegionOptionDraw::IsBossWave(int wave) {
    return std::ranges::find(M_WAVE_BOSS, wave) != std::end(M_WAVE_BOSS);
}

// The catalogue is held by reference, so it must outlive the draw.
LegionOptionDraw::LegionOptionDraw(const RingConfig& catalogue, RingRarity ringRarity)
    : m_catalogue(catalogue), m_atHighestRarity(ringRarity == RingRarity::S) {
    const int rings = static_cast<int>(catalogue.ringOptions.size());
    const int battles = static_cast<int>(catalogue.ringBattleOptions.size());
    for (int i = 0; i < rings; ++i) {
        if (catalogue.ringOptions[i].optionType == RingOptionType::GradeIncrease) m_gradeIncreases.push_back(i);
        m_tempRingOptions.push_back(i);
    }
    // At the highest rarity the grade increases leave the candidates, so no random pick can bring
    // one up.
    if (m_atHighestRarity) {
        std::erase_if(m_tempRingOptions, [&](int i) { return Contains(m_gradeIncreases, i); });
    }
    // Battle indexes follow the ring ones: with 10 ring options, the third battle option is 12.
    // Indexes kept from an earlier offer hold only while the catalogue keeps its order and its
    // number of ring options.
    for (int i = 0; i < battles; ++i) m_tempBattleOptions.push_back(rings + i);
}

// The flag is false both for a battle option and for an index that names nothing, so a caller must
// look for the empty option to tell them apart.
std::pair<bool, LegionOption> LegionOptionDraw::GetRingOption(int index) const {
    const int rings = static_cast<int>(m_catalogue.ringOptions.size());
    // A negative index would read before the catalogue's first option and crash the game; it names no option.
    if (index < 0) return {false, {}};
    if (index < rings) return {true, m_catalogue.ringOptions[index]};
    const size_t battle = index - rings;
    if (battle < m_catalogue.ringBattleOptions.size()) return {false, m_catalogue.ringBattleOptions[battle]};
    return {false, {}};
}

std::vector<int> LegionOptionDraw::TakeOption(int total, bool refresh, bool gradeIncreaseHead,
                                              const std::function<bool()>& ringRoll) {
    std::vector<int> offer;
    // The guaranteed grade increase needs room for a second card, so a wave with a single option
    // never opens with it, nor does a refresh.
    if (gradeIncreaseHead && !m_atHighestRarity && total >= 2 && !m_gradeIncreases.empty() && !refresh) {
        offer.push_back(m_gradeIncreases.front());
    }
    // A kind with nothing left to give yields to the other, and the draw ends when neither has: a catalogue too
    // small for the offer gives a shorter one instead of a draw without end.
    const auto allowed = [&](int i) { return !Contains(offer, i) && EqualsOption(offer, i); };
    // Asked again on each pass, since every option added can rule out others of its kind and stat.
    const auto canGive = [&](const std::vector<int>& pool) { return std::ranges::any_of(pool, allowed); };
    while (std::ssize(offer) < total) {
        const bool ringLeft = canGive(m_tempRingOptions), battleLeft = canGive(m_tempBattleOptions);
        if (!ringLeft && !battleLeft) break;
        // The roll decides only while both kinds can give: a ring roll with no ring option left
        // takes a battle option, and the reverse.
        const bool ring = ringRoll() ? ringLeft : !battleLeft;
        const int index = Random::Pick(ring ? m_tempRingOptions : m_tempBattleOptions);
        // A refused pick adds nothing and the loop rolls again, kind included. It can still end,
        // as the pool chosen holds at least one option that would be accepted.
        if (allowed(index)) offer.push_back(index);
    }
    return offer;
}

// Battle options pass whatever the offer holds; the same one twice is stopped by the index check
// in TakeOption.
bool LegionOptionDraw::EqualsOption(const std::vector<int>& offer, int index) const {
    if (offer.empty()) return true;
    const auto [isRing, option] = GetRingOption(index);
    if (std::holds_alternative<std::monostate>(option)) return false;
    if (!isRing) return true;
    const auto& wanted = std::get<RingOption>(option);
    return std::ranges::none_of(offer, [&](int held) {
        const auto [heldIsRing, heldOption] = GetRingOption(held);
        if (!heldIsRing) return false;
        const auto& other = std::get<RingOption>(heldOption);
        // The value is not compared: two options raising one stat by 5 and by 10 still clash.
        return other.optionType == wanted.optionType && other.impactStats == wanted.impactStats;
    });
}

namespace {

// A card leaves a value of 0 out; the forged ring's list writes every value.
std::string WithValue(const std::string& description, bool minus, float value, bool withSign, bool bareAtZero = true) {
    if (value == 0 && bareAtZero) return description;
    return fmt::format("{} {}{}%", description, withSign ? (minus ? "-" : "+") : "", value);
}

}  // namespace

std::string RingOptionLine(const std::string& description, const RingOption& option, float value, bool withSign) {
    // A grade increase is written without a sign even on a card.
    const bool sign = withSign && option.optionType != RingOptionType::GradeIncrease;
    // Cooldown gets the minus, so a value of 5 reads "description -5%". The last argument ties the
    // zero rule to the signs: only a signed line drops a 0.
    return WithValue(description, option.impactStats == PlayerStats::SkillCooldown, value, sign, withSign);
}

std::string BattleOptionLine(const std::string& description, const RingBattleOption& option) {
    return WithValue(description, option.impactStats == PlayerStats::SkillCooldown, static_cast<float>(option.value),
                     true);
}

std::string DescribeRingOption(const RingConfig& catalogue, const RingOption& option, int ringLevel, bool withSign) {
    const float value = option.GetBonusStatsValue(ringLevel);
    const RingOptionLook look = catalogue.GetRingOptionDetail(option.optionType, option.impactStats);
    return RingOptionLine(look.description, option, value, withSign);
}

std::string DescribeBattleOption(const RingConfig& catalogue, const RingBattleOption& option) {
    return BattleOptionLine(catalogue.GetRingBattleOptionDetail(option.impactStats).description, option);
}

// Two passes, so that a grade increase on the last card still wins over another ring option on the
// first.
int PreferredOption(const std::vector<LegionOption>& offer) {
    for (size_t i = 0; i < offer.size(); ++i) {
        const auto* ring = std::get_if<RingOption>(&offer[i]);
        if (ring && ring->optionType == RingOptionType::GradeIncrease) return static_cast<int>(i);
    }
    for (size_t i = 0; i < offer.size(); ++i) {
        if (std::holds_alternative<RingOption>(offer[i])) return static_cast<int>(i);
    }
    return -1;
}

void AddRingBonus(std::pair<int, int>& bonus, const RingBonusByCharacter& row) {
    if (row.optionType == RingOptionType::GradeIncrease) bonus.first += row.value;
    if (row.optionType == RingOptionType::RingLevel) bonus.second += row.value;
}

std::pair<int, int> GetBonusByCharacter(const std::vector<RingBonusByCharacter>& rows, int squadSize) {
    std::pair<int, int> bonus{0, 0};
    for (const RingBonusByCharacter& row : rows) {
        // Rows add up rather than replace each other: with one grade at 2 heroes and one more at
        // 3, a squad of 3 gets two grades and a squad of 2 gets one.
        if (row.characterCountCondition <= squadSize) AddRingBonus(bonus, row);
    }
    return bonus;
}

std::vector<std::string> RebuildSquad(const std::vector<std::string>& current, const std::vector<std::string>& history,
                                      const std::string& lead) {
    if (!current.empty() && current.front() == lead) return current;
    if (history.empty()) return {lead};
    std::vector<std::string> squad = history;
    const auto found = std::ranges::find(squad, lead);
    // The squad keeps its size: from A, B, C, lead C gives C, A, B, while a newcomer D takes the
    // first hero's place and gives D, B, C.
    squad.erase(found != squad.end() ? found : squad.begin());
    squad.insert(squad.begin(), lead);
    return squad;
}
