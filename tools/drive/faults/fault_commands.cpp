/*
 * Binds the command line to the searches for faults, one subcommand to a search. The constructor
 * only registers the subcommands and ties their options to members; parsing then fills those
 * members and fires the chosen subcommand's callback, which stores its search in m_search. No
 * search starts until Run calls it, so it reads the members as parsing left them. Callbacks hold
 * this and options hold references, so the object must stay in place through parsing and Run.
 */
#include "drive/faults/fault_commands.h"

#include <CLI/CLI.hpp>

FaultCommands::FaultCommands(CLI::App& arguments) {
    // The callback keeps its own copy of search, since it fires after this constructor's locals
    // are gone.
    const auto command = [&](const char* name, const char* purpose, auto search) {
        return arguments.add_subcommand(name, purpose)->callback([this, search] { m_search = search; });
    };
    // Zero and negative counts are refused in parsing. The default in the help is what the member
    // holds at this moment, so it follows the initialisers in the header, such as 500 for kills.
    const auto count = [](CLI::App* command, const char* name, int& value, const char* meaning) {
        command->add_option(name, value, meaning)->check(CLI::PositiveNumber)->capture_default_str();
    };

    CLI::App* monkey = command("monkey", "Play at random, on fresh and rich saves",
                               [this](const DriveOptions& drive) { return RunMonkey(drive, m_monkey); });
    count(monkey, "--taps", m_monkey.taps, "How many taps, drags, back keys and so on");
    count(monkey, "--round", m_monkey.roundTaps, "How many of them on one save and seed");
    monkey->add_flag("--gaps", m_monkey.listsGaps, "Also list the controls and effects that were never reached");

    CLI::App* kills = command("kills", "Kill the game at random instants and check each restart",
                              [this](const DriveOptions& drive) { return RunKills(drive, m_kills); });
    count(kills, "--count", m_kills, "How many kills");

    CLI::App* grants =
        command("grant-kills", "Kill the game at random instants inside purchases and claims",
                [this](const DriveOptions& drive) { return RunGrantKills(drive, m_grantKills, m_grantFilter); });
    // Without leading dashes this is positional, as in grant-kills guide --count 50.
    grants->add_option("FILTER", m_grantFilter, "Only the cases whose name contains this, as in \"guide\"");
    count(grants, "--count", m_grantKills, "How many kills");

    CLI::App* keys = command("damage-keys", "Give every saved and remote key bad text",
                             [this](const DriveOptions& drive) { return SweepKeys(drive, m_sweep); });
    keys->add_option("FILTER", m_sweep.filter, "Only the cases whose name, as in saved:total-gem/empty, contains this");
    count(keys, "--at-once", m_sweep.keysAtOnce, "How many keys to damage in one run");
    count(keys, "--taps", m_sweep.taps, "How long the monkey plays in each run");

    CLI::App* files = command("damage-files", "Truncate and garble the save's files, and make its folder unwritable",
                              [this](const DriveOptions& drive) { return SweepFiles(drive, m_fileRounds); });
    // SweepFiles runs twice this many rounds: 20 give each non-empty file 20 truncations and 20
    // garblings for each ending of the save.
    count(files, "--rounds", m_fileRounds, "How often each file is truncated and garbled");

    CLI::App* trips = command("clock-trips", "Set the clock back and forward and right again under every timer",
                              [this](const DriveOptions& drive) { return RunClockTrips(drive, m_clockTrips); });
    trips->add_option("FILTER", m_clockTrips.filter, "Only the timers whose name contains this, as in \"research\"");
    trips->add_option("--trips", m_clockTrips.trips, "Which trips, of abcd")->capture_default_str();
    trips->add_flag("--in-turn", m_clockTrips.inTurn, "Each timer on one trip, the trips taking turns");
    count(trips, "--at-once", m_clockTrips.atOnce, "How many trips run at once, each beside its control");
    trips->add_flag("--figures", m_clockTrips.figures, "Print each measure beside the control's");
    trips->add_option("--turn", m_clockTrips.turn, "With --in-turn, the first timer's trip, 0 to 3");
}
