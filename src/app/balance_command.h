#pragma once
// `skirmish balance`: every level of a range played many times by the bot, each run with its own
// seed in its own process, summed up per level so a designer sees which level is too hard.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/game_modes.h"
#include "app/session.h"

namespace sk {

struct BalanceOptions {
    int mode = 0;
    int first = 0, last = 0;  // level numbers, inclusive; 0: every level of the mode
    int runs = 20;
    int jobs = 1;
    uint64_t seed = 20261223;  // run r of every level uses seed + r
    std::string content;
    enum class Format { Table, Csv, Json } format = Format::Table;
    std::string plot;  // an .svg file for the chart, or empty
    // --shard K/N: only the K-th share (from 1) of the runs, written as JSON Lines; 0: all.
    int shardIndex = 0, shardCount = 0;
};

// What the plays of a mode need, read once from the content before they start.
struct BalancePlan {
    GameMode mode;
    bool driving = false;  // the mode's scene is a driving level: coins and touches, no enemies
    // A player who may play the mode: (mode, last unlocked level) of the modes that unlock it.
    std::vector<std::pair<int, int>> unlock;
};

// One play of one level.
struct BalanceRun {
    int level = 0;
    uint64_t seed = 0;
    std::string outcome;  // "passed", "failed", "time up", or empty when the run broke
    std::string error;
    bool stars[3] = {false, false, false};
    double gameSeconds = 0;
    double damage = 0;
    int kills = 0;
    int shots = 0;
    int picked = 0;                     // coins picked up on the road
    int touches = 0;                    // obstacles touched
    std::vector<std::string> missions;  // the level's three missions, as its end named them
};

struct BalanceLevel {
    int level = 0;
    int runs = 0, broken = 0;
    double passRate = 0;
    double starRate[3] = {0, 0, 0};
    double medianSeconds = 0, p90Seconds = 0;
    double meanDamage = 0;
    double shotsPerKill = 0;  // 0 when nothing was killed
    double meanPicked = 0, meanTouches = 0;
    std::vector<std::string> missions;  // as the first run that ended named them
};

// The mode's levels, scene kind and unlocking from the content; false with why when the game
// has no such mode.
bool PlanBalance(const BalanceOptions& options, BalancePlan& plan, std::string& why);
// Plays one level on a fresh in-memory store with the given seed, as a player who may play it;
// throws on a broken start.
// validated: the content was checked already in this process or its parent (PlanBalance
// checks it), so the run starts without checking it again.
BalanceRun PlayOneLevel(const BalanceOptions& options, const BalancePlan& plan, int level, uint64_t seed,
                        bool validated = false);
// A session for balance runs: in memory, on the options' content, with this seed.
std::unique_ptr<Session> NewBalanceSession(const BalanceOptions& options, uint64_t seed);
// PlayOneLevel in a session made by NewBalanceSession, for any seed, that nothing has run in
// yet: its world takes the run's seed first.
BalanceRun PlayLevelIn(Session& session, const BalanceOptions& options, const BalancePlan& plan, int level,
                       uint64_t seed, bool validated = false);
// The per-level figures of these runs, in level order.
std::vector<BalanceLevel> Summarise(const std::vector<BalanceRun>& runs);
// The columns follow the kind of level: damage and shots per kill, or coins picked and touches.
// What each --json row says about the run it came from.
struct BalanceRunFacts {
    int mode = 0;
    uint64_t seed = 0;
    std::string content;
};
// Rates to the thousandth, seconds and means to the hundredth in --json.
std::string BalanceTable(const std::vector<BalanceLevel>& levels, BalanceOptions::Format format, bool driving,
                         const BalanceRunFacts& run = {});
// A chart of the figures: pass and star rates per level above, median and 90th percentile time
// in the middle, the kind's own figures below, as a standalone SVG document.
// The subtitle says how the figures were made: runs per level, the first seed, the content.
struct BalanceChartInfo {
    int runs = 0;
    uint64_t seed = 0;
    std::string content;
};
std::string BalanceChart(const std::vector<BalanceLevel>& levels, int mode, bool driving,
                         const BalanceChartInfo& info = {});

// "3" or "2-7": level numbers from 1, the first not after the last; false with why otherwise.
bool ParseLevelRange(const std::string& text, int& first, int& last, std::string& why);

// How one balance's runs are summed up and shown.
struct BalanceReport {
    int mode = 0;
    bool driving = false;
    BalanceOptions::Format format = BalanceOptions::Format::Table;
    std::string plot;
    int runs = 0;
    uint64_t seed = 0;
    std::string content;
};
// The table (or CSV, JSON) and chart of these runs, in any order; 1 when a run broke.
int ReportBalance(std::vector<BalanceRun> results, const BalanceReport& report, std::ostream& out, std::ostream& err);
// One run as a line of a shard's JSON Lines, and back (throws on a line that is not one).
std::string BalanceRunLine(const BalanceRun& run);
BalanceRun ParseBalanceRunLine(const std::string& line);

// The whole command; progress goes to err.
int RunBalance(const BalanceOptions& options, std::ostream& out, std::ostream& err, bool errIsTerminal);

}  // namespace sk
