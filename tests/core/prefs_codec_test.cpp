/*
 * Pins the text in which collections are saved, by writing values out, reading them back and
 * feeding in damaged text. Small templates take the type under test and compare text and value
 * both ways, or expect MalformedText. How much damage is forgiven depends on the type, so the
 * lenient and the strict cases belong together. The last test goes through the device's
 * preferences, where an absent list differs from an empty one.
 */
#include "core/prefs_codec.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/types.h"
#include "platform/platform.h"

namespace {

using std::string;
using std::tuple;
using std::vector;

template <class T>
T Read(std::string_view text) {
    return PlayerPrefsHelper::FromString<T>(text);
}

// Checks both directions and that empty text reads as an empty value. T needs operator==.
template <class T>
void ExpectForm(const T& value, std::string_view text) {
    SCOPED_TRACE(text);
    EXPECT_EQ(PlayerPrefsHelper::ToString(value), text);
    EXPECT_TRUE(Read<T>(text) == value);
    EXPECT_TRUE(Read<T>("") == T{});
}

template <class T>
void ExpectMalformed(std::initializer_list<const char*> texts) {
    for (const char* text : texts) EXPECT_THROW(Read<T>(text), MalformedText) << text;
}

// A record names its fields through Members(), and their order there is their order in the text:
// heroes, then since. The tie holds references, so the same method can serve writing and reading.
struct Crew {
    vector<string> heroes;
    double since = 0;

    auto Members() { return std::tie(heroes, since); }
    bool operator==(const Crew&) const = default;
};

using Counts = OrderedMap<int, int>;
using FlagPairs = OrderedMap<string, std::pair<bool, bool>>;
using WideRows = OrderedMap<string, tuple<string, int, double, double>>;

// Entries part at ";", key and value at ":", list items at ",". Inside a map, a tuple of plain
// values uses "," as well, but one that holds a list, like a record, needs "#" between its fields.
TEST(PrefsCodec, WritesAndReadsEveryForm) {
    ExpectForm(Counts{{7, 2}, {3, -10}}, "7:2;3:-10");
    ExpectForm(Counts{}, "");
    ExpectForm(OrderedMap<GearType, string>{{GearType::Armor, "a"}, {GearType::Toy, ""}}, "1:a;4:");
    // Too large for a double to hold exactly, so this number fails if it ever passes through one.
    ExpectForm(OrderedMap<int, int64_t>{{0, 639'000'000'000'000'001}}, "0:639000000000000001");
    ExpectForm(OrderedMap<int, vector<int>>{{1, {4, 9}}, {2, {}}}, "1:4,9;2:");
    ExpectForm(OrderedMap<int, vector<string>>{{1, {"a", "", "b"}}, {2, {}}}, "1:a,,b;2:");
    ExpectForm(OrderedMap<string, Counts>{{"a", {{0, 5}, {3, 2}}}, {"b", {}}}, "a:0#5,3#2;b:");
    ExpectForm(OrderedMap<string, vector<tuple<int, bool, bool>>>{{"p", {{3, true, false}, {4, false, false}}}},
               "p:3#1#0,4#0#0");
    ExpectForm(FlagPairs{{"p", {true, false}}, {"q", {false, false}}}, "p:1,0;q:0,0");
    ExpectForm(WideRows{{"t", {"s", 2, 1.5, 30}}}, "t:s,2,1.5,30");
    ExpectForm(OrderedMap<string, Crew>{{"r", {{"a", "b"}, 2.5}}, {"s", {{}, 1}}}, "r:a,b#2.5;s:#1");
    ExpectForm(OrderedMap<string, tuple<vector<string>, string, double>>{{"r", {{"a", "b"}, "x", 0.5}}}, "r:a,b#x#0.5");
    ExpectForm(vector<int>{4, 9, 12}, "4,9,12");
    ExpectForm(vector<tuple<int, int, int>>{{1, 2, 3}, {-1, -1, -1}}, "1:2:3;-1:-1:-1");
    ExpectForm(tuple<string, int, double>{"s", 2, 0.5}, "s:2:0.5");
}

TEST(PrefsCodec, NumbersKeepFifteenDigits) {
    EXPECT_EQ(PlayerPrefsHelper::ToString(vector<double>{1.5, 2, 1.0 / 3, 1e15, 1e-5}),
              "1.5,2,0.333333333333333,1E+15,1E-05");
    // Fifteen digits round this up to 1.79769313486232E+308, which is beyond the largest double;
    // reading must bring it back to the largest, not to infinity.
    const vector<double> largest{std::numeric_limits<double>::max()};
    EXPECT_EQ(Read<vector<double>>(PlayerPrefsHelper::ToString(largest)), largest);
}

TEST(PrefsCodec, ForgivesWhatOlderSavesMayHold) {
    // The first of two equal keys wins, spaces and a plus sign are allowed, and a third field is
    // ignored.
    EXPECT_EQ(Read<Counts>("5:1;5:2;6: +3 :x"), (Counts{{5, 1}, {6, 3}}));
    EXPECT_EQ(Read<vector<int>>("4,,9"), vector<int>{4});
    // The list ends at its first empty item, so the "x" is never parsed and cannot throw.
    EXPECT_EQ(Read<vector<int>>("4,,x"), vector<int>{4});
    EXPECT_EQ(Read<vector<int>>("4,9,"), (vector<int>{4, 9}));
    EXPECT_EQ(Read<vector<int>>(",4"), vector<int>{});
    // Any number is accepted as a flag, but neither 2 nor -1 reads as true.
    EXPECT_EQ(Read<FlagPairs>("p:2,-1"), (FlagPairs{{"p", {false, false}}}));
    EXPECT_EQ(Read<WideRows>("a:s,1,1,1;;b:s,2,2,2").size(), 2u);
}

TEST(PrefsCodec, RefusesMalformedText) {
    // The last text is one more than an int can hold.
    ExpectMalformed<Counts>({"3", "3:x", "3:1.5", "3:", "1:1;;2:2", "1:1;", "1:2147483648"});
    ExpectMalformed<FlagPairs>({"p:1", "p:yes,0"});
    ExpectMalformed<WideRows>({"a:s,1,1", "a:s,1,1,1;a:s,2,2,2"});
    ExpectMalformed<OrderedMap<string, Crew>>({"r:a,b", "r:a#1;r:b#2", "r:a#1;;s:b#2"});
    ExpectMalformed<OrderedMap<string, Counts>>({"a:0"});
    // Inside a map the empty item is an error, where a list on its own would end there.
    ExpectMalformed<OrderedMap<int, vector<int>>>({"1:4,,9"});
    ExpectMalformed<vector<tuple<int, int, int>>>({"1:2", "1:2:3;"});
}

TEST(PrefsCodec, DeviceListsTakeTheirDefaultOnlyWhileAbsent) {
    Platform::Install(Platform::InMemory());
    EXPECT_EQ(PlayerPrefsHelper::GetList("seen", ""), vector<int>{});
    // The default given before was not stored, so a new one takes effect.
    EXPECT_EQ(PlayerPrefsHelper::GetList("seen", "4,,9"), vector<int>{4});
    // An empty list is stored as present, and from here on the default "1" is passed over.
    PlayerPrefsHelper::SetList("seen", {});
    EXPECT_EQ(PlayerPrefsHelper::GetList("seen", "1"), vector<int>{});
    PlayerPrefsHelper::SetList("seen", {4, 9});
    EXPECT_EQ(Platform::Get().preferences->GetString("seen"), "4,9");
    EXPECT_EQ(PlayerPrefsHelper::GetList("seen", "1"), (vector<int>{4, 9}));
}

}  // namespace
