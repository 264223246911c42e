#pragma once
// `skirmish balance`: every level of a range played many times by the bot, each run with its own
// seed in its own process, summed up per level so a designer sees which level is too hard.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/session.h"

namespace sk {

struct BalanceOptions {
    int mode = 0;
    int first = 1, last = 10;  // level numbers, inclusive
    int runs = 20;
    int jobs = 1;
    uint64_t seed = 20261223;  // run r of every level uses seed + r
    std::string content;
    enum class Format { Table, Csv, Json } format = Format::Table;
    std::string plot;  // an .svg file for the chart, or empty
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
};

struct BalanceLevel {
    int level = 0;
    int runs = 0, broken = 0;
    double passRate = 0;
    double starRate[3] = {0, 0, 0};
    double medianSeconds = 0, p90Seconds = 0;
    double meanDamage = 0;
    double shotsPerKill = 0;  // 0 when nothing was killed
};

// Plays one level on a fresh in-memory store with the given seed; throws on a broken start.
BalanceRun PlayOneLevel(const BalanceOptions& options, int level, uint64_t seed);
// The per-level figures of these runs, in level order.
std::vector<BalanceLevel> Summarise(const std::vector<BalanceRun>& runs);
std::string BalanceTable(const std::vector<BalanceLevel>& levels, BalanceOptions::Format format);
// A chart of the figures: pass and star rates per level above, median and 90th percentile time
// below, as a standalone SVG document.
std::string BalanceChart(const std::vector<BalanceLevel>& levels, int mode);

// "3" or "2-7": level numbers from 1, the first not after the last; false with why otherwise.
bool ParseLevelRange(const std::string& text, int& first, int& last, std::string& why);

// The whole command; progress goes to err.
int RunBalance(const BalanceOptions& options, std::ostream& out, std::ostream& err, bool errIsTerminal);

}  // namespace sk
