#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "equipment/rings/ring_config.h"
#include "modes/core/mode_model.h"

// The offers of the option popup. An option is named by one index into the ring catalogue: the ring options in
// catalogue order, then the battle options. The popup keeps one draw (`m_draw`) for its offers; the boss waves are
// here rather than on the popup, since the track of both legion popups marks them too.
class LegionOptionDraw {
public:
    // The waves that offer a single option, and carry a boss mark on the track. The option popup and the result popup
    // would each keep this list (`M_WAVE_BOSS`); it is kept once here, beside the draw that reads it and for the track
    // both popups share, so that the waves with one option and the boss marks cannot disagree.
    static constexpr int M_WAVE_BOSS[] = {0, 4, 9, 14};
    static bool IsBossWave(int wave);
    static int OptionsAtWave(int wave) { return IsBossWave(wave) ? 1 : 3; }

    // Finds at once what `FindRingMaxRarity` would return, whether the ring is at the highest rarity and where the
    // grade increases stand, and keeps the pair (`m_ringRarity`) as its two halves below. The counts of ring and
    // battle options (`m_totalRingOption`, `m_totalRingBattle`) are the catalogue's, read where they are wanted.
    LegionOptionDraw(const RingConfig& catalogue, RingRarity ringRarity);

    // (is a ring option, the option); the option is empty past the catalogue.
    std::pair<bool, LegionOption> GetRingOption(int index) const;
    // `ringChance` rolls the kind of each pick. A draw that cannot be filled stops short rather than loop.
    std::vector<int> TakeOption(int total, bool refresh, bool gradeIncreaseHead, const std::function<bool()>& ringRoll);
    // Whether the option may join the offer: never two ring options of one kind and stat. The offer being drawn comes
    // in beside the index, as the draw keeps no offer of its own for it to read (the popup's `m_rands`).
    bool EqualsOption(const std::vector<int>& offer, int index) const;

    bool atHighestRarity() const { return m_atHighestRarity; }
    const std::vector<int>& ringCandidates() const { return m_tempRingOptions; }

private:
    const RingConfig& m_catalogue;
    std::vector<int> m_tempRingOptions;
    std::vector<int> m_tempBattleOptions;
    bool m_atHighestRarity = false;
    std::vector<int> m_gradeIncreases;
};

// The card text of an option: "description +5%", or the bare description when the value is 0. Without signs, the
// forged ring's line: "description 5%", and "description 0%" too.
std::string DescribeRingOption(const RingConfig& catalogue, const RingOption& option, int ringLevel, bool withSign);
std::string DescribeBattleOption(const RingConfig& catalogue, const RingBattleOption& option);
// The same lines from a description already looked up and, for a ring option, its value at the ring's level.
std::string RingOptionLine(const std::string& description, const RingOption& option, float value, bool withSign);
std::string BattleOptionLine(const std::string& description, const RingBattleOption& option);
// Which card the automatic choice takes: a grade increase, else any ring option, else -1 (a random one).
int PreferredOption(const std::vector<LegionOption>& offer);
// The ring's head start from the squad, as (grades, levels).
std::pair<int, int> GetBonusByCharacter(const std::vector<RingBonusByCharacter>& rows, int squadSize);
void AddRingBonus(std::pair<int, int>& bonus, const RingBonusByCharacter& row);
// The hero picked first fights first: the squad starts with the lead, rebuilt from the last squad entered.
std::vector<std::string> RebuildSquad(const std::vector<std::string>& current, const std::vector<std::string>& history,
                                      const std::string& lead);
