#pragma once

#include <string_view>
#include <vector>

#include "battle/enemy_data.h"
#include "core/unlocks.h"
#include "engine/assets/data_node.h"

// The background of an inclusive range of difficulties, named by the first sprite of its set.
struct BackgroundModeData {
    SpriteName background;
    int startDiff = 0;
    int endDiff = 0;

    void Read(const DataNode& in);
};

// What every play mode beside the campaign has: a card, an unlock rule, entries and limits. A subclass adds the
// mode's table and turns it into waves. The asset's own label (`modeName`), never shown, is not kept.
class PlayModeConfig {
public:
    virtual ~PlayModeConfig() = default;

    PlayMode playMode = PlayMode::Normal;
    // Its held amount counts as entries.
    ResourceType ticketResourceType = ResourceType::BossRushTicket;
    // The data's `unlockConditionType` and `unlockConditionValue`, kept as one rule, the form every gate of the game
    // shares (`conditionType`, `conditionValue`).
    UnlockRule unlock;
    // Seconds; the legion has no limit, and the secret room has one for each wave.
    int maxBattleTime = 0;
    // For the king and the giant: health bars.
    int maxWave = 0;
    SpriteName modeSelectorBackground;
    SpriteName rewardFrame;
    SpriteName rewardIcon;
    SpriteName ticketIcon;
    SpriteName nameBg;
    int ticketRenewPerDay = 0;
    SecondZonePopupType popupIntro{};
    SecondZonePopupType popupWin{};
    TextKey nameLocaleKey;
    std::vector<BackgroundModeData> backgroundData;

    // The enemies of a wave, in spawn order; the base has none. A difficulty outside the table takes the nearest row
    // rather than reading past the table's end.
    virtual std::vector<EnemyData> GetEnemyDatas(int /*difficulty*/, int /*wave*/) { return {}; }
    // The highest difficulty.
    virtual int MaxLevel() const { return 0; }

    virtual void Read(const DataNode& in);

protected:
    // The rows under `member` of a table, which is a file's name or stands inline. There must be at least one: the
    // nearest-row look-ups and the template draws would read past an empty list, crashing the game.
    template <class Row>
    static std::vector<Row> ReadTable(const DataNode& table, std::string_view member) {
        return ReadList<Row>(table.Linked()[member]);
    }
    template <class Item>
    static std::vector<Item> ReadList(const DataNode& list) {
        auto items = list.As<std::vector<Item>>();
        list.Require(!items.empty(), "needs at least one entry");
        return items;
    }
};

// A health value, which must be above 0: a foe of no health counts as dead from the start yet is never killed, as no
// shot hurts it and the hero holds fire at it.
double ReadHealth(const DataNode& in);
