#include "core/game_utils.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numeric>

#include "battle/difficulty/difficulty_model.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "engine/base/strings.h"
#include "engine/localization/localization.h"
#include "engine/random/random.h"

namespace {

constexpr int LETTERS = 26;

// A to Z, then AA to AZ, BA to BZ and so on in runs of 27; the last of each run, for which no second letter is
// left, is AZZ, BZZ...
std::string Suffix(int thousands) {
    auto letter = [](int number) { return std::string(1, static_cast<char>('A' + number - 1)); };
    if (thousands == 0) return "";
    if (thousands <= LETTERS) return letter(thousands);
    const int second = thousands % (LETTERS + 1) + 1;
    return letter(thousands / (LETTERS + 1)) + (second <= LETTERS ? letter(second) : "ZZ");
}

// Single precision ends at the twelfth letter, so its suffix is the one character 64 + i; a character that is no
// letter (none, for a number below a thousand written with -1) is left out, as it is for a double.
std::string SingleSuffix(int thousands) {
    const char letter = static_cast<char>('@' + thousands);
    return letter >= 'A' && letter <= 'Z' ? std::string(1, letter) : "";
}

// At most `decimals` decimals, trailing zeros dropped. The number is read to `significantDigits` digits first and
// halves round away from zero as it reads in decimal, so 1.005 is 1.01 although the nearest double lies just below it.
std::string WithDecimals(double number, int significantDigits, int decimals) {
    // Written in buffers of its own: the counters call it as they roll, and a frame should not allocate for it.
    // "d.ddde+x": the digits as they read in decimal, and the power of ten of the first.
    char scientific[48];
    const char* written =
        fmt::format_to_n(scientific, sizeof scientific, "{:.{}e}", std::abs(number), significantDigits - 1).out;
    const char* exponent = std::find(static_cast<const char*>(scientific), written, 'e');
    // A negative number is never divided down, so as many as some three hundred digits stand before the point.
    char digits[512];
    int count = 0;
    digits[count++] = scientific[0];
    for (const char* digit = scientific + 2; digit < exponent; ++digit) digits[count++] = *digit;
    int power = 0;
    std::from_chars(exponent + (exponent[1] == '+' ? 2 : 1), written, power);
    const int shift = power + 1 - significantDigits + decimals;
    if (shift >= 0) {
        std::fill_n(digits + count, shift, '0');
        count += shift;
    } else {
        const int dropped = -shift;
        const int kept = count - std::min(count, dropped);
        int64_t whole = 0;
        if (kept > 0) std::from_chars(digits, digits + kept, whole);
        // Beyond the digits only zeros stand before them, and those round nothing up.
        const bool up = dropped <= count && digits[kept] >= '5';
        count = static_cast<int>(std::to_chars(digits, digits + sizeof digits, whole + (up ? 1 : 0)).ptr - digits);
    }
    if (count <= decimals) {
        const int padding = decimals + 1 - count;
        std::copy_backward(digits, digits + count, digits + count + padding);
        std::fill_n(digits, padding, '0');
        count += padding;
    }
    int fractionEnd = count;
    while (fractionEnd > count - decimals && digits[fractionEnd - 1] == '0') --fractionEnd;
    char text[520];
    int length = 0;
    const bool zero = count - decimals == 1 && digits[0] == '0' && fractionEnd == count - decimals;
    if (number < 0 && !zero) text[length++] = '-';
    length = static_cast<int>(std::copy(digits, digits + count - decimals, text + length) - text);
    if (fractionEnd > count - decimals) {
        text[length++] = '.';
        length = static_cast<int>(std::copy(digits + count - decimals, digits + fractionEnd, text + length) - text);
    }
    return std::string(text, length);
}

// A number below 1000. Every negative number is below 10, and so keeps two decimals however large it is.
std::string Mantissa(double number, int significantDigits) {
    if (number >= 100) return std::to_string(static_cast<int>(number));
    return WithDecimals(number, significantDigits, number < 10 ? 2 : 1);
}

template <class Number>
std::string WithSuffix(Number value, int minChar, int significantDigits) {
    // An infinite value would divide by a thousand for ever below, and NaN would be written as such: a broken sum
    // reads as 0 or as the largest number instead.
    if (std::isnan(value)) return "0";
    value = std::clamp(value, std::numeric_limits<Number>::lowest(), std::numeric_limits<Number>::max());

    Number mantissa = value;
    int thousands = 0;
    for (; mantissa >= 1000; ++thousands) mantissa /= 1000;
    // Adding zero turns a negative zero into a plain one, which would be written "-0".
    if (thousands <= minChar) return fmt::format("{:.0f}", std::floor(value) + 0.0);
    if constexpr (std::same_as<Number, float>) return Mantissa(mantissa, significantDigits) + SingleSuffix(thousands);
    return Mantissa(mantissa, significantDigits) + Suffix(thousands);
}

}  // namespace

std::string GameUtils::DoubleToString(double value, int minChar) {
    return WithSuffix(value, minChar, 15);
}

std::string GameUtils::FloatToString(float value, int minChar) {
    return WithSuffix(value, minChar, 7);
}

std::string GameUtils::TimeToString(double seconds) {
    const TimeSpan span = TimeSpan::FromSeconds(seconds);
    if (seconds < 59.5) return fmt::format("{}s ", span.seconds());
    if (seconds < 3599.5) return fmt::format("{} m {} s", span.minutes(), span.seconds());
    if (seconds < 86399.5) return fmt::format("{} h {} m", span.hours(), span.minutes());
    return fmt::format("{} d {} h", span.days(), span.hours());
}

std::string GameUtils::GetLocalizedStringByKey(std::string_view key) {
    return key.empty() ? "" : Localization::Get(key);
}

std::string GameUtils::GetLocalizedValueByKey(std::string_view key) {
    return key.empty() ? "" : Localization::GetRaw(key);
}

void GameUtils::SetLocalizationIntVariable(const std::string& variableName, int value) {
    Localization::SetGlobal({variableName, value});
}

void GameUtils::SetLocalizationFloatVariable(const std::string& variableName, float value) {
    Localization::SetGlobal({variableName, value});
}

// The draw never reaches 1, so 100 and more always hold, as they would with 1 drawn.
bool GameUtils::GetRandomPercent(double percent) {
    return percent > 0 && static_cast<float>(Random::Value()) * 100 <= percent;
}

// Weighted picks draw from the game's one seeded generator, as chance rolls do: a generator of their own seeded from
// the clock would only make a run with a given seed no longer repeat.
int GameUtils::GetRandomByWeight(std::span<const float> probabilities) {
    const float sum = std::accumulate(probabilities.begin(), probabilities.end(), 0.0f);
    const float target = sum * static_cast<float>(Random::Value());
    const int count = static_cast<int>(probabilities.size());
    float reached = 0;
    for (int index = 0; index < count; ++index) {
        reached += probabilities[index];
        if (reached > target) return index;
    }
    return count - 1;
}

DateTime GameUtils::StartOfDay(DateTime theDate) {
    return theDate.date();
}

DateTime GameUtils::EndOfDay(DateTime theDate) {
    return StartOfDay(theDate) + TimeSpan{TimeSpan::TICKS_PER_DAY - 1};
}

int GameUtils::GetDayOfYear(DateTime theDate) {
    return (theDate - DateTime(theDate.year(), 1, 1)).days() + 1;
}

int GameUtils::GetWeekOfYear(DateTime theDate) {
    return (GetDayOfYear(theDate) - 1 + DateTime(theDate.year(), 1, 1).dayOfWeek()) / 7 + 1;
}

bool GameUtils::CheckUnlocked(UnlockConditionType conditionType, int condition) {
    switch (conditionType) {
        case UnlockConditionType::QuestCompleted: return ModuleBridge::GetTotalQuestCompleted() >= condition;
        case UnlockConditionType::Difficulty: return ModuleBridge::GetHighestStage() >= condition;
    }
    return false;
}

std::string GameUtils::UnlockConditionToString(UnlockConditionType conditionType, int value) {
    std::string text = GetLocalizedStringByKey("CONST_UNLOCK_AT");
    if (conditionType == UnlockConditionType::QuestCompleted) {
        text += ReplaceAll(GetLocalizedStringByKey("QUEST_UNLOCK_CONDITION"), "/0/", std::to_string(value));
    } else if (conditionType == UnlockConditionType::Difficulty) {
        const int difficulty = MainModel::GetDifficultyIndexByCondition(value);
        const int level = MainModel::GetLevelByCondition(value);
        const int stage = MainModel::GetStageByCondition(value);
        text += DifficultyModel::GetText(difficulty, true);
        text += fmt::format(" {}-{}", level + 1, stage + 1);
    }
    return text;
}
