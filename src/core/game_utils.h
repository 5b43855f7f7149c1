#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/types.h"
#include "engine/time/date_time.h"

// The formatting and look-ups that every feature shares.
class GameUtils {
public:
    // 1234 is "1.23A" and a million "1B"; the first `minChar` suffixes are written out as plain digits instead.
    static std::string DoubleToString(double value, int minChar = 0);
    static std::string FloatToString(float value, int minChar = 0);
    // The two largest units: "1 h 5 m".
    static std::string TimeToString(double seconds);

    // Empty for a key without an entry.
    static std::string GetLocalizedStringByKey(std::string_view key);
    // The entry as stored, its variables not filled in.
    static std::string GetLocalizedValueByKey(std::string_view key);
    static void SetLocalizationIntVariable(const std::string& variableName, int value);
    static void SetLocalizationFloatVariable(const std::string& variableName, float value);

    static bool GetRandomPercent(double percent);
    // The index picked, or -1 for an empty list.
    static int GetRandomByWeight(std::span<const float> probabilities);

    static DateTime StartOfDay(DateTime theDate);
    // The last tick before the next midnight.
    static DateTime EndOfDay(DateTime theDate);
    // Week 1 begins on 1 January and every later week on a Sunday.
    static int GetWeekOfYear(DateTime theDate);

    static bool CheckUnlocked(UnlockConditionType conditionType, int condition);
    static std::string UnlockConditionToString(UnlockConditionType conditionType, int value);
};
