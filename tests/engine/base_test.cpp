/*
 * Checks the engine's ground layer: events, data parsing with its error texts, file reading, date
 * conversion and the clock. The tests work on small local types and values. Those for files and
 * the clock change state shared by the whole process, the data root and the source of time, and
 * put it back at their end so that later tests find it as usual.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>

#include "engine/assets/data_files.h"
#include "engine/assets/data_node.h"
#include "engine/base/event.h"
#include "engine/base/restart.h"
#include "engine/time/clock.h"
#include "engine/time/date_time.h"
#include "support/temp_folder.h"

namespace {

// BogBerry follows -1 and so is 0, which is also the value a new Basket starts with.
NAMED_ENUM(Fruit, Sloe = -1, BogBerry, Quince = 7);

struct Basket {
    std::vector<int> weights;
    Fruit fruit{};

    // Field demands its key, while Optional accepts its absence; the names given here turn up as
    // places in the errors.
    void Read(const DataNode& in) {
        in.Field("weights", weights);
        in.Optional("fruit", fruit);
    }
};

TEST(EventTest, DeliversToTheListAsItStoodAndNests) {
    Event<int> event;
    std::string calls;
    Subscription second;
    event.Subscribe([&](int depth) {
        calls += fmt::format("a{} ", depth);
        // Keeps the nested Raise(1) from subscribing and raising again without end.
        if (depth > 0) return;
        second.End();
        event.Subscribe([&] { calls += "c "; });
        event.Raise(1);
    });
    second = event.Subscribe([&](int depth) { calls += fmt::format("b{} ", depth); });
    event.Raise(0);
    // The nested raise sees the changed list: b has ended and c has joined. The outer one goes on
    // with the list it began with, so b still hears 0 and c does not.
    EXPECT_EQ(calls, "a0 a1 c b0 ");
}

TEST(EventTest, PayloadSurvivesTheLossOfItsSource) {
    auto source = std::make_unique<std::string>(40, 'x');
    Event<const std::string&> event;
    std::string received;
    // Frees the string behind the payload before the second listener runs, so the event has to
    // keep the text alive by itself.
    event.Subscribe([&] { source.reset(); });
    event.Subscribe([&](const std::string& text) { received = text; });
    event.Raise(*source);
    EXPECT_EQ(received, std::string(40, 'x'));
}

TEST(DataNodeTest, ErrorsNameFilePlaceAndValue) {
    // A message need only contain the second text; broken JSON is held to the file name alone.
    const std::pair<const char*, const char*> cases[] = {
        {R"([{"weights": [1, 2.5]}])", "b.json: [0].weights[1]: must be a whole number (found 2.5)"},
        {R"([{"weights": []}, {}])", "b.json: [1]: lacks \"weights\" (found {})"},
        {R"([{"weights": [], "fruit": "Fig"}])", "b.json: [0].fruit: is not a known name (found \"Fig\")"},
        {R"([{"weights": [1e12]}])", "is out of range"},
        {"[{", "b.json: "},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_THAT([&] { DataNode::Parse(text, "b.json").As<std::vector<Basket>>(); },
                    testing::ThrowsMessage<DataError>(testing::HasSubstr(message)));
    }
    EXPECT_EQ(static_cast<int>(DataNode::Parse("\"bog-berry\"").As<Fruit>()), 0);
}

// Whatever lies in a data file's place, the answer is its bytes or an error that names it: never a wait, a crash or
// a read without end.
TEST(DataFilesTest, ReadsARegularFileWholeAndRefusesAnythingElseByName) {
    const std::filesystem::path shipped = DataFiles::root();
    const TempFolder folder;
    // The length is given because the zero byte inside would otherwise end the string; all 7 bytes
    // must come back.
    folder.Write("table.json", std::string("[1,\0 2]", 7));
    folder.Write("empty.json", "");
    std::filesystem::create_directory(folder / "folder.json");
    // Opening a pipe that has no writer normally blocks, so a plain read would hang. A failed
    // assert returns before the root is changed.
    ASSERT_EQ(mkfifo((folder / "pipe.json").c_str(), 0600), 0);
    DataFiles::SetRoot(folder.path());
    EXPECT_EQ(DataFiles::Read("table.json"), std::string("[1,\0 2]", 7));
    EXPECT_EQ(DataFiles::Read("empty.json"), "");
    for (const char* name : {"folder.json", "pipe.json", "missing.json"}) {
        EXPECT_THAT(
            [&] { DataFiles::Read(name); },
            testing::ThrowsMessage<DataError>(testing::HasSubstr(std::string(name) + ": the file cannot be read")));
    }
    DataFiles::SetRoot(shipped);
}

TEST(DateTimeTest, ConvertsBetweenItsStoredForms) {
    const DateTime time(2027, 1, 31, 12, 0, 5);
    EXPECT_EQ(time.epochSeconds(), 1801396805);
    EXPECT_EQ(DateTime::Epoch().ticks(), 621355968000000000);
    EXPECT_EQ(DateTime::Epoch().fileTime(), 116444736000000000);
    EXPECT_EQ(DateTime::FromBinary(time.binary()), time);
    for (const int64_t damaged : {int64_t{-7}, INT64_MAX}) EXPECT_EQ(DateTime::FromBinary(damaged), DateTime{});
    // Sunday counts as 0.
    EXPECT_EQ(time.dayOfWeek(), 0);
    // February has no 31st, so adding a month stops at its last day, while parsing 31/02 is
    // refused.
    EXPECT_EQ(time.AddMonths(1).Format("MM/dd/yyyy HH:mm:ss"), "02/28/2027 12:00:05");
    EXPECT_EQ(DateTime::Parse("31/01/2027", "dd/MM/yyyy"), time.date());
    EXPECT_FALSE(DateTime::Parse("31/02/2027", "dd/MM/yyyy"));
    // Too large a number stops in the last year, 9999, instead of overflowing.
    EXPECT_EQ(DateTime::FromEpochSeconds(1e300).year(), 9999);
}

// A moment of an earlier run ahead of the clock is where the stamps go on from, unless it lies further ahead than a
// clock is ever set: then it was damaged, and the stamps follow the clock.
TEST(ClockTest, AMomentOfAnEarlierRunIsTakenUnlessItLiesTooFarAhead) {
    const DateTime now(2026, 4, 15, 12);
    for (const double days : {1.0, 365.0, 366.0, 366.1, 3650.0}) {
        SCOPED_TRACE(days);
        // Clears the moment reached in the pass before; otherwise the one at 366 days would still
        // be Latest when 366.1 is refused.
        Restart::ResetEverything();
        Clock::Fix(now);
        Clock::Reached(now.AddDays(days));
        EXPECT_EQ(Clock::Latest(), days <= 366 ? now.AddDays(days) : now);
    }
    Restart::ResetEverything();
    Clock::FollowSystem();
}

}  // namespace
