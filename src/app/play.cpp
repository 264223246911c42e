/*
 * Lets the autoplay bot play levels by stepping the world, and reports each finished level as a
 * table row or a JSON line. Observation callbacks fill one working row: a scene activation resets
 * it, the level's end report supplies the final figures, and the outcome screen closes it and
 * appends it to rows_. The loop in Run prints what was appended, shows progress in between and
 * stops the run when the game no longer gets anywhere. Rows and the header flag outlive a call, so
 * Run can be called again to continue.
 */
#include "app/play.h"

#include <chrono>
#include <cstdio>
#include <iomanip>
#include <map>

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/autoplay.h"
#include "core/kdr_constants.h"
#include "core/progress_keys.h"
#include "level_flow/driving_missions.h"
#include "level_flow/kdr_general_game_play_manager.h"
#include "level_flow/kdr_general_gui_manager.h"
#include "level_flow/kdr_level_manager.h"
#include "platform/content/content.h"
#include "platform/engine/world.h"
#include "platform/kits/shooter/weapon_list.h"
#include "platform/save/save_store.h"
#include "platform/observe/subscriptions.h"
#include "platform/scenes/scene_manager.h"
#include "shooting/shooting_events.h"

namespace sk {

// Writes a filled star for each one earned and a hollow one otherwise, in the order of the array,
// so a gap in the middle stays visible.
std::string StarText(const LevelRow& row) {
    std::string s;
    for (bool star : row.stars) s += star ? "\u2605" : "\u2606";
    return s;
}

// Rounds by scaling, rounding and dividing back: damage 12.34 becomes 123.4, then 123, then 12.3.
// Wall time is rounded straight to whole milliseconds.
std::string RowJson(const LevelRow& r, const PlayJsonRun& run) {
    // Dividing by the whole number per unit gives the double nearest the short decimal.
    const auto rounded = [](double v, double perUnit) { return std::round(v * perUnit) / perUnit; };
    TraceFields j = {{"mode", r.mode},
                     {"level", r.level},
                     {"outcome", r.outcome},
                     {"stars", {r.stars[0], r.stars[1], r.stars[2]}},
                     {"kills", r.kills},
                     {"head_shots", r.headShots},
                     {"damage", rounded(r.damage, 10)},
                     {"coins_earned", r.coinsEarned},
                     {"balance", r.coins},
                     {"picked", r.picked},
                     {"touches", r.touches},
                     {"game_seconds", rounded(r.gameSeconds, 100)},
                     {"wall_ms", static_cast<long long>(std::llround(r.wallMs))},
                     {"weapon", r.weapon},
                     {"missed", r.missed},
                     {"seed", run.seed},
                     {"content", run.content}};
    return j.dump();
}

// Keeps references to the world and both streams, so all three must outlive the runner. Nothing is
// played until Run.
PlayRunner::PlayRunner(World& world, std::ostream& out, std::ostream& progress, bool terminal)
    : world_(world), out_(out), progress_(progress), terminal_(terminal) {}

void PlayRunner::PrintRow(const LevelRow& r) {
    // A column that is not of the level's kind (enemies on the road, coins in the arena) is a dash.
    auto shooting = [&](long v) { return r.driving ? std::string("-") : std::to_string(v); };
    auto driving = [&](long v) { return r.driving ? std::to_string(v) : std::string("-"); };
    // Damage is cut to a whole number here, so 12.9 prints as 12, while the JSON form keeps a
    // tenth. The left alignment set for the outcome stays in force until std::right, whereas each
    // width applies to one value.
    out_ << std::setw(4) << r.mode << "  " << std::setw(5) << r.level << "  " << std::left << std::setw(7) << r.outcome
         << "  " << StarText(r) << std::right << "  " << std::setw(5) << shooting(r.kills) << "  " << std::setw(10)
         << shooting(r.headShots) << "  " << std::setw(6) << shooting(static_cast<long>(r.damage)) << "  "
         << std::setw(6) << r.coinsEarned << "  " << std::setw(7) << r.coins << "  " << std::setw(6)
         << driving(r.picked) << "  " << std::setw(7) << driving(r.touches) << "  " << std::fixed
         << std::setprecision(1) << std::setw(6) << r.gameSeconds << "  " << std::setprecision(0) << std::setw(7)
         << r.wallMs << "  " << r.weapon << std::endl;
    // std::fixed would otherwise stay set on the caller's stream.
    out_.unsetf(std::ios::fixed);
    if (!r.missed.empty()) {
        out_ << "      missed:";
        for (size_t i = 0; i < r.missed.size(); ++i) out_ << (i ? ", " : " ") << r.missed[i];
        out_ << std::endl;
    }
}

// Steps the world until enough counted levels have ended. Returns false with err set when a level
// or the whole run exceeds its limit, a level cannot start, or the game stays outside levels too
// long. It returns true with fewer levels than asked when the bot gives a reason to stop.
bool PlayRunner::Run(int levels, std::string& err) {
    using Clock = std::chrono::steady_clock;
    Autoplay& autoplay = world_.Get<Autoplay>();
    autoplay.SetEnabled(true);
    // Unscaled time of the last step spent in a level; the 600 s limit outside levels counts from
    // it.
    double outsideSince = world_.unscaledTime();

    LevelRow cur;
    // The flags follow a level's course: inLevel when its scene activates, started at
    // LevelStarted, recorded once the end report is in, ended at the outcome screen. The next
    // scene activation clears the last three.
    bool inLevel = false, ended = false, started = false, recorded = false;
    double levelStart = 0;
    int coinsAtStart = 0;
    Clock::time_point wallStart;
    // What the game did last, for a run that stops making progress.
    std::string lastScreen, lastWarning;
    // The list may already hold entries from before this call, so only growth beyond this size
    // counts, and the first new entry sits at exactly this index.
    const size_t cannotStartBefore = KDR_Level_Manager::LevelsThatCannotStart().size();
    // Play time since a level last ended, across scene loads: a level that restarts or a scene
    // that loads itself again starts the per-level clock anew each time, so the run as a whole
    // must end a level within the limit too. The loads since then name what repeats.
    double endedAt = world_.unscaledTime();
    std::map<int, int> loadsSinceEnd;
    // The records of the run that make a row; a level's own figures arrive in its end report.
    auto running = [&] { return inLevel && !ended; };
    Subscriptions seen(world_.observations());
    seen.On<observed::LogWritten>([&](const observed::LogWritten& r) {
            // Keeps the latest message above Info level, for the error text of a run that stalls
            // outside a level.
            if (r.level != LogLevel::Info) lastWarning.assign(r.text);
        })
        .On<observed::SceneActivated>([&](const observed::SceneActivated& r) {
            ++loadsSinceEnd[r.index];
            // Scene 0 counts as outside a level and every other scene as a level.
            inLevel = r.index != 0;
            ended = false;
            started = false;
            recorded = false;
            if (!inLevel) return;
            // Start from a fresh row, or the damage, weapon and missed missions of the previous
            // level would carry over.
            cur = LevelRow{};
            cur.mode = KDR_Constants::ModesNumber();
            cur.level = KDR_Constants::CurrentlySelectedLevel();
            cur.driving = world_.FindObjectOfType<DrivingMissions>() != nullptr;
            levelStart = world_.time();
            // The balance is read the same way when the outcome screen shows, and the earnings are
            // the difference: 500 at the start and 650 at the end give 150.
            coinsAtStart = world_.store().LoadInt(ProgressKeys::COINS, KDR_Constants::InitialCoins());
            wallStart = Clock::now();
        })
        .On<observed::LevelStarted>([&](const observed::LevelStarted&) {
            if (running()) started = true;
        })
        .On<observed::WeaponSelected>([&](const observed::WeaponSelected& r) {
            // The weapon the level hands out when it starts: the shop's choice.
            if (!running() || !started || !cur.weapon.empty()) return;
            // When there is no list, the index is out of range or the slot is empty, the name
            // stays empty and a later selection can still fill it.
            if (auto* list = world_.FindObjectOfType<WeaponList>())
                if (r.index >= 0 && r.index < list->Count() && list->weapons[static_cast<size_t>(r.index)])
                    cur.weapon = list->weapons[static_cast<size_t>(r.index)]->name;
        })
        .On<observed::EventRaised>([&](const observed::EventRaised& r) {
            // Live, for the progress line; the level's report has the final figure.
            if (running() && r.id == ShootingEvents::AI_KILLED.index()) ++cur.kills;
        })
        .On<observed::PlayerDamaged>([&](const observed::PlayerDamaged& r) {
            // A running sum for the progress line, replaced by the report's figure when the level
            // ends.
            if (running()) cur.damage += r.amount;
        })
        .On<observed::LevelEnded>([&](const observed::LevelEnded& e) {
            if (!running()) return;
            // The game's own account of the level, made where its outcome was decided.
            const observed::LevelReport& r = e.report;
            recorded = true;
            cur.mode = r.mode;
            cur.level = r.level;
            cur.outcome = observed::LevelOutcomeName(r.outcome);
            for (size_t s = 0; s < 3; ++s) cur.stars[s] = r.stars[s];
            // Figures that the report leaves out become 0, which also overwrites the live counts.
            cur.kills = r.kills.value_or(0);
            cur.headShots = r.headShots.value_or(0);
            cur.damage = r.damageTaken.value_or(0.0f);
            cur.picked = r.coinsPicked.value_or(0);
            cur.touches = r.touches.value_or(0);
            cur.gameSeconds = r.time;
            if (r.missions)
                for (const observed::LevelMission& m : *r.missions)
                    if (!m.done) cur.missed.push_back(m.mission);
        })
        .On<observed::ScreenChanged>([&](const observed::ScreenChanged& r) {
            // Hiding a screen is ignored; the last one shown is kept for the error text.
            if (!r.shown) return;
            lastScreen.assign(r.category).append(" ").append(r.name);
            // The row waits for the outcome screen, so the level's own end (bonus, rate-us) is in.
            if (!running() || !recorded || r.category != "GamePlay") return;
            if (r.name != "LevelCleared" && r.name != "LevelFailedFinal" && r.name != "TimesUp") return;
            // From here running() is false, so later records cannot change the row before another
            // scene activates.
            ended = true;
            cur.coins = world_.store().LoadInt(ProgressKeys::COINS, KDR_Constants::InitialCoins());
            cur.coinsEarned = cur.coins - coinsAtStart;
            cur.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - wallStart).count();
            rows_.push_back(cur);
            // A finished level restarts the clock for the run as a whole and forgets the scene
            // loads counted so far.
            endedAt = world_.unscaledTime();
            loadsSinceEnd.clear();
        });

    if (!headerPrinted_ && !json_)
        out_ << "mode  level  outcome  stars  kills  head shots  damage  earned  balance  picked  touches  game s  "
                "wall ms  weapon\n";
    // Set in JSON mode too, so the table header can appear at most once per runner.
    headerPrinted_ = true;
    // Counts the finished rows of the chosen mode, or all of them when countedMode_ is negative.
    // Rows of modes 0, 0 and 1 count as one when mode 1 is chosen.
    auto counted = [this] {
        size_t n = 0;
        for (const LevelRow& r : rows_) n += countedMode_ < 0 || r.mode == countedMode_;
        return n;
    };
    // The target builds on rows from earlier calls: with three counted already and two levels
    // asked for, the loop runs until five.
    const size_t target = counted() + static_cast<size_t>(levels);
    // Rows from an earlier call have been printed, so printing begins after them.
    size_t printed = rows_.size();
    double lastProgress = 0;
    bool ok = true;
    while (counted() < target) {
        world_.Step();
        if (rows_.size() > printed) {
            const LevelRow& r = rows_[printed++];
            // Return to the line's start and erase it, so the row does not land behind the
            // progress text.
            if (terminal_) progress_ << "\r\033[K" << std::flush;
            if (json_) out_ << RowJson(r, jsonRun_) << std::endl;
            else PrintRow(r);
        }
        // Game time in the current level; it has a meaning only while inLevel is set.
        double t = world_.time() - levelStart;
        if (inLevel && !ended && t - lastProgress >= 5.0) {
            lastProgress = t;
            progress_ << (terminal_ ? "\r\033[K" : "") << "  level " << cur.level << ": " << static_cast<int>(t)
                      << " s played, ";
            // A driving level has no enemies: its figures are the road's.
            if (cur.driving) {
                // Either singleton may be absent, in which case its figure is shown as 0.
                auto* gui = KDR_General_GUI_Manager::instance().get();
                auto* manager = KDR_General_GamePlayManager::instance().get();
                progress_ << (gui ? gui->CoinsThisLevel() : 0) << " coins picked, "
                          << (manager ? manager->TouchesSoFar() : 0) << " touches";
            } else {
                progress_ << cur.kills << " enemies down, " << static_cast<int>(cur.damage) << " damage taken";
            }
            progress_ << (terminal_ ? "" : "\n") << std::flush;
        }
        // Without this reset a new level would stay silent until its time passed the previous
        // level's last progress mark: after a mark at 90 s, until 95 s.
        if (!inLevel || ended) lastProgress = 0;
        if (inLevel && !ended && t > limit_) {
            err = "level " + std::to_string(cur.level) + " made no end after " +
                  std::to_string(static_cast<int>(limit_)) + " game seconds";
            ok = false;
            break;
        }
        // Catches what the per-level limit misses: a level that keeps restarting sets levelStart
        // anew each time, but endedAt moves only when a level ends.
        if (world_.unscaledTime() - endedAt > limit_) {
            err = "no level ended in " + std::to_string(static_cast<int>(limit_)) + " s of play";
            // Picks the scene loaded most often, the lowest index on a tie. It is named only if it
            // was loaded more than once, since a single load shows no repetition.
            int most = 0, scene = -1;
            for (const auto& [index, n] : loadsSinceEnd)
                if (n > most) most = n, scene = index;
            if (most > 1)
                err += ": scene " + std::to_string(scene) + " (" + world_.Get<Content>().sceneName(scene) +
                       ") was loaded " + std::to_string(most) + " times" +
                       (inLevel ? ", level " + std::to_string(cur.level) + " each time" : "");
            else if (inLevel) err += ": level " + std::to_string(cur.level) + " never ended";
            ok = false;
            break;
        }
        if (inLevel) outsideSince = world_.unscaledTime();
        // A level that cannot start sends the game back to the menu, where it would only be
        // chosen again: stop and name it.
        if (KDR_Level_Manager::LevelsThatCannotStart().size() > cannotStartBefore) {
            err = KDR_Level_Manager::LevelsThatCannotStart()[cannotStartBefore] + "; the game went back to the menu";
            ok = false;
            break;
        }
        if (!inLevel && world_.unscaledTime() - outsideSince > 600) {
            err =
                std::string(rows_.empty() ? "no level started" : "no further level started") + " in 600 s of play: " +
                (lastScreen.empty() ? std::string("no screen was shown") : "the last screen shown was " + lastScreen) +
                (lastWarning.empty() ? std::string(", and nothing was warned of")
                                     : ", and the last warning was: " + lastWarning);
            ok = false;
            break;
        }
        // The bot found no level to choose in the menu: the game has nothing more to play.
        if (!inLevel && !autoplay.stopReason().empty()) {
            // The stop reason goes out as ordinary output and ok stays true, because running out
            // of levels is no failure.
            if (terminal_) progress_ << "\r\033[K" << std::flush;
            out_ << autoplay.stopReason() << std::endl;
            break;
        }
    }
    // The callbacks refer to locals of this function, so they are dropped before it returns.
    seen.Clear();
    if (terminal_) progress_ << "\r\033[K" << std::flush;
    return ok;
}

}  // namespace sk
