#pragma once
#include <cstdint>
#include <utility>
// The main job: the autoplay bot plays the next levels and one row per level is printed.
#include <ostream>
#include <string>
#include <vector>

namespace sk {

class World;

struct LevelRow {
    int mode = 0;
    int level = 0;
    std::string outcome;  // "passed", "failed", "time up"
    bool stars[3] = {false, false, false};
    int kills = 0;
    int headShots = 0;
    float damage = 0;
    int coins = 0;         // the balance when the level ended
    int coinsEarned = 0;   // what the level paid: bonus, road coins
    bool driving = false;  // a driving level: coins and touches count, there are no enemies
    int picked = 0;        // coins picked up on the road (driving levels)
    int touches = 0;       // obstacles touched (driving levels)
    double gameSeconds = 0;
    double wallMs = 0;
    std::string weapon;               // the weapon handed out at the start
    std::vector<std::string> missed;  // the missions not done, by name
};

std::string StarText(const LevelRow& row);
// What every --json row says about the run it came from.
struct PlayJsonRun {
    uint64_t seed = 0;
    std::string content;
};
// One level as a JSON object, the --json form of a row: snake_case keys, seconds to the
// hundredth, damage to the tenth, wall time in whole milliseconds.
std::string RowJson(const LevelRow& row, const PlayJsonRun& run = {});

class PlayRunner {
public:
    // progress gets a line now and then while a level runs; rows go to out.
    PlayRunner(World& world, std::ostream& out, std::ostream& progress, bool progressIsTerminal);
    // Plays until `levels` more levels have ended; false (with err set) when the game stops
    // making progress.
    bool Run(int levels, std::string& err);
    const std::vector<LevelRow>& rows() const { return rows_; }
    // Game seconds a level may last before the run is judged stuck.
    void SetLevelTimeLimit(double seconds) { limit_ = seconds; }
    // Only levels of this mode count towards Run's number (others, played to unlock it, print).
    void CountOnlyMode(int mode) { countedMode_ = mode; }
    // One JSON object a line per level instead of the table.
    void SetJson(bool json, PlayJsonRun run = {}) {
        json_ = json;
        jsonRun_ = std::move(run);
    }

private:
    void PrintRow(const LevelRow& row);

    World& world_;
    std::ostream& out_;
    std::ostream& progress_;
    bool terminal_;
    double limit_ = 1800;
    std::vector<LevelRow> rows_;
    bool headerPrinted_ = false;
    int countedMode_ = -1;
    bool json_ = false;
    PlayJsonRun jsonRun_;
};

}  // namespace sk
