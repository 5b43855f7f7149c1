#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/types.h"
#include "engine/base/geometry.h"
#include "engine/time/date_time.h"

class BoxCollider;
class Drawable;
class Label;
class Node;
class ScrollView;

// The formatting and look-ups that every feature shares.
class GameUtils {
public:
    // 1234 is "1.23A" and a million "1B"; the first `minChar` suffixes are written out as plain digits instead.
    // With -1, a number below a thousand keeps its decimals. Suffix letters are capitals only, so there is no choice of
    // letter case to make (`AlphabetFormat`).
    static std::string DoubleToString(double value, int minChar = 0);
    static std::string FloatToString(float value, int minChar = 0);
    // The two largest units: "1 h 5 m".
    static std::string TimeToString(double seconds);

    // The game has one string table and one set of global variables, so neither is named; the look-ups take no
    // arguments, as no caller passes any. Empty for a key without an entry.
    static std::string GetLocalizedStringByKey(std::string_view key);
    // The entry as stored, its variables not filled in.
    static std::string GetLocalizedValueByKey(std::string_view key);
    // For records that carry a text of their own: an entry missing from the table shows that text, not a blank.
    static std::string GetLocalizedValueOr(std::string_view key, const std::string& fallback) {
        const std::string text = GetLocalizedValueByKey(key);
        return text.empty() ? fallback : text;
    }
    static void UpdateLocalizeStringEvent(Label& label, std::string_view entryKey);
    static void SetStringLocalVariable(Label& label, const std::string& variableName, std::string_view value);
    static void SetIntLocalVariable(Label& label, const std::string& variableName, int value);
    static void SetLocalizationIntVariable(const std::string& variableName, int value);
    static void SetLocalizationFloatVariable(const std::string& variableName, float value);

    static bool GetRandomPercent(double percent);
    // The index picked, or -1 for an empty list.
    static int GetRandomByWeight(std::span<const float> probabilities);
    // World points. The same seed gives the same points, from a generator of its own: the game's one generator, seeded
    // for the draw and then from the clock, would make a run from a given seed (a play, a test) no longer repeat.
    static std::vector<Vec2> GetRandomPointInsideBoxCollider(const BoxCollider& boxCollider, int seed, int total);

    static DateTime StartOfDay(DateTime theDate);
    // The last tick before the next midnight.
    static DateTime EndOfDay(DateTime theDate);
    // 1 for 1 January: the date type has no day of the year, which the week number and the time away count from.
    static int GetDayOfYear(DateTime theDate);
    // Week 1 begins on 1 January and every later week on a Sunday.
    static int GetWeekOfYear(DateTime theDate);

    // Shares of the screen's width and height.
    struct Margin {
        float left, right, top, bottom;
    };

    // Seen by the game's one camera.
    static bool IsObjectVisible(const Drawable& renderer);
    static bool PointInCameraView(Vec2 point, Margin margin = {});
    // Makes the label as wide as its text on one line, and returns that width.
    static float UpdatePreferredWidth(Label& label);
    // The anchored position of the content that brings the target to the scroll view's origin.
    static Vec2 CalculatorSnap(const ScrollView& scrollRect, const Node& target, float offsetX, float offsetY);
    // Texts are compared with ==, which already compares them character by character; there is no helper for it
    // (`CompareStrings`).

    static bool CheckUnlocked(UnlockConditionType conditionType, int condition);
    static std::string UnlockConditionToString(UnlockConditionType conditionType, int value);
};
