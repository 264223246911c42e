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
#include "platform/scenes/scene_manager.h"

namespace sk {

namespace {
// A string field of a trace line, or empty: compared without making a JSON value of the literal
// (a JSON string is a heap allocation), since the tap sees lines in the middle of play.
std::string_view StringField(const TraceFields& line, const char* key) {
    auto it = line.find(key);
    return it != line.end() && it->is_string() ? std::string_view(it->get_ref<const std::string&>())
                                               : std::string_view{};
}
}  // namespace

std::string StarText(const LevelRow& row) {
    std::string s;
    for (bool star : row.stars) s += star ? "\u2605" : "\u2606";
    return s;
}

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

PlayRunner::PlayRunner(World& world, std::ostream& out, std::ostream& progress, bool terminal)
    : world_(world), out_(out), progress_(progress), terminal_(terminal) {}

void PlayRunner::PrintRow(const LevelRow& r) {
    // A column that is not of the level's kind (enemies on the road, coins in the arena) is a dash.
    auto shooting = [&](long v) { return r.driving ? std::string("-") : std::to_string(v); };
    auto driving = [&](long v) { return r.driving ? std::to_string(v) : std::string("-"); };
    out_ << std::setw(4) << r.mode << "  " << std::setw(5) << r.level << "  " << std::left << std::setw(7) << r.outcome
         << "  " << StarText(r) << std::right << "  " << std::setw(5) << shooting(r.kills) << "  " << std::setw(10)
         << shooting(r.headShots) << "  " << std::setw(6) << shooting(static_cast<long>(r.damage)) << "  "
         << std::setw(6) << r.coinsEarned << "  " << std::setw(7) << r.coins << "  " << std::setw(6)
         << driving(r.picked) << "  " << std::setw(7) << driving(r.touches) << "  " << std::fixed
         << std::setprecision(1) << std::setw(6) << r.gameSeconds << "  " << std::setprecision(0) << std::setw(7)
         << r.wallMs << "  " << r.weapon << std::endl;
    out_.unsetf(std::ios::fixed);
    if (!r.missed.empty()) {
        out_ << "      missed:";
        for (size_t i = 0; i < r.missed.size(); ++i) out_ << (i ? ", " : " ") << r.missed[i];
        out_ << std::endl;
    }
}

bool PlayRunner::Run(int levels, std::string& err) {
    using Clock = std::chrono::steady_clock;
    Autoplay& autoplay = world_.Get<Autoplay>();
    autoplay.SetEnabled(true);
    double outsideSince = world_.unscaledTime();

    LevelRow cur;
    bool inLevel = false, ended = false, started = false, recorded = false;
    double levelStart = 0;
    int coinsAtStart = 0;
    Clock::time_point wallStart;
    // What the game did last, for a run that stops making progress.
    std::string lastScreen, lastWarning;
    const size_t cannotStartBefore = KDR_Level_Manager::LevelsThatCannotStart().size();
    // Play time since a level last ended, across scene loads: a level that restarts or a scene
    // that loads itself again starts the per-level clock anew each time, so the run as a whole
    // must end a level within the limit too. The loads since then name what repeats.
    double endedAt = world_.unscaledTime();
    std::map<int, int> loadsSinceEnd;
    int tap = world_.trace().AddTap(
        [&](const TraceFields& line) {
            const std::string& k = line["k"].get_ref<const std::string&>();
            if (k == "log" && StringField(line, "level") != "info") {
                lastWarning = line["text"].get<std::string>();
            } else if (k == "screen" && line["shown"] == true) {
                lastScreen = line["category"].get<std::string>() + " " + line["name"].get<std::string>();
            }
            if (k == "scene" && line.contains("active")) {
                int index = line["active"].get<int>();
                ++loadsSinceEnd[index];
                inLevel = index != 0;
                ended = false;
                started = false;
                recorded = false;
                if (inLevel) {
                    cur = LevelRow{};
                    cur.mode = KDR_Constants::ModesNumber();
                    cur.level = KDR_Constants::CurrentlySelectedLevel();
                    cur.driving = world_.FindObjectOfType<DrivingMissions>() != nullptr;
                    levelStart = world_.time();
                    coinsAtStart = world_.store().LoadInt(ProgressKeys::COINS, KDR_Constants::InitialCoins());
                    wallStart = Clock::now();
                }
            } else if (!inLevel || ended) {
                return;
            } else if (k == "level" && StringField(line, "op") == "start") {
                started = true;
            } else if (k == "player" && StringField(line, "op") == "select_weapon" && started && cur.weapon.empty()) {
                // The weapon the level hands out when it starts: the shop's choice.
                const int index = line["index"].get<int>();
                if (auto* list = world_.FindObjectOfType<WeaponList>())
                    if (index >= 0 && index < list->Count() && list->weapons[static_cast<size_t>(index)])
                        cur.weapon = list->weapons[static_cast<size_t>(index)]->name;
            } else if (k == "event" && StringField(line, "name") == "AI_KILLED") {
                ++cur.kills;  // live, for the progress line; the level record has the final figure
            } else if (k == "player" && StringField(line, "op") == "damage") {
                cur.damage += line["amount"].get<float>();
            } else if (k == "level" && StringField(line, "op") == "end") {
                // The game's own account of the level, written where its outcome was decided.
                recorded = true;
                cur.mode = line["mode"].get<int>();
                cur.level = line["level"].get<int>();
                cur.outcome = line["outcome"].get<std::string>();
                for (size_t s = 0; s < 3 && s < line["stars"].size(); ++s) cur.stars[s] = line["stars"][s].get<bool>();
                cur.kills = line.value("kills", 0);
                cur.headShots = line.value("headShots", 0);
                cur.damage = line.value("damageTaken", 0.0f);
                cur.picked = line.value("coinsPicked", 0);
                cur.touches = line.value("touches", 0);
                cur.gameSeconds = line["time"].get<double>();
                if (line.contains("missions"))
                    for (const auto& m : line["missions"])
                        if (!m["done"].get<bool>()) cur.missed.push_back(m["mission"].get<std::string>());
            } else if (recorded && k == "screen" && line["shown"] == true &&
                       StringField(line, "category") == "GamePlay") {
                // The row waits for the outcome screen, so the level's own end (bonus, rate-us) is in.
                const std::string& name = line["name"].get_ref<const std::string&>();
                if (name != "LevelCleared" && name != "LevelFailedFinal" && name != "TimesUp") return;
                ended = true;
                cur.coins = world_.store().LoadInt(ProgressKeys::COINS, KDR_Constants::InitialCoins());
                cur.coinsEarned = cur.coins - coinsAtStart;
                cur.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - wallStart).count();
                rows_.push_back(cur);
                endedAt = world_.unscaledTime();
                loadsSinceEnd.clear();
            }
        },
        // Exactly the lines read above: only these are built for the tap while a level runs.
        {"scene", "screen", "level", "event/AI_KILLED", "player/select_weapon", "player/damage", "log/warning",
         "log/error"});

    if (!headerPrinted_ && !json_)
        out_ << "mode  level  outcome  stars  kills  head shots  damage  earned  balance  picked  touches  game s  "
                "wall ms  weapon\n";
    headerPrinted_ = true;
    auto counted = [this] {
        size_t n = 0;
        for (const LevelRow& r : rows_) n += countedMode_ < 0 || r.mode == countedMode_;
        return n;
    };
    const size_t target = counted() + static_cast<size_t>(levels);
    size_t printed = rows_.size();
    double lastProgress = 0;
    bool ok = true;
    while (counted() < target) {
        world_.Step();
        if (rows_.size() > printed) {
            const LevelRow& r = rows_[printed++];
            if (terminal_) progress_ << "\r\033[K" << std::flush;
            if (json_) out_ << RowJson(r, jsonRun_) << std::endl;
            else PrintRow(r);
        }
        double t = world_.time() - levelStart;
        if (inLevel && !ended && t - lastProgress >= 5.0) {
            lastProgress = t;
            progress_ << (terminal_ ? "\r\033[K" : "") << "  level " << cur.level << ": " << static_cast<int>(t)
                      << " s played, ";
            // A driving level has no enemies: its figures are the road's.
            if (cur.driving) {
                auto* gui = KDR_General_GUI_Manager::instance().get();
                auto* manager = KDR_General_GamePlayManager::instance().get();
                progress_ << (gui ? gui->CoinsThisLevel() : 0) << " coins picked, "
                          << (manager ? manager->TouchesSoFar() : 0) << " touches";
            } else {
                progress_ << cur.kills << " enemies down, " << static_cast<int>(cur.damage) << " damage taken";
            }
            progress_ << (terminal_ ? "" : "\n") << std::flush;
        }
        if (!inLevel || ended) lastProgress = 0;
        if (inLevel && !ended && t > limit_) {
            err = "level " + std::to_string(cur.level) + " made no end after " +
                  std::to_string(static_cast<int>(limit_)) + " game seconds";
            ok = false;
            break;
        }
        if (world_.unscaledTime() - endedAt > limit_) {
            err = "no level ended in " + std::to_string(static_cast<int>(limit_)) + " s of play";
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
            if (terminal_) progress_ << "\r\033[K" << std::flush;
            out_ << autoplay.stopReason() << std::endl;
            break;
        }
    }
    world_.trace().RemoveTap(tap);
    if (terminal_) progress_ << "\r\033[K" << std::flush;
    return ok;
}

}  // namespace sk
