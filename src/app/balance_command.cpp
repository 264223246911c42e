/*
 * Plays levels with the bot and turns the plays into figures per level. RunBalance lets
 * PlanBalance check the mode against the content, lists its jobs, forks a child for each and reads
 * one JSON line back through that child's pipe. The children play through PlayLevelIn, each in its
 * copy of one session the parent made beforehand. The results then leave either as shard lines or
 * through ReportBalance, which sorts them, reduces them with Summarise and prints BalanceTable's
 * text. ToJson and FromJson define the format of both the pipes and the shard lines, so the two
 * have to change together.
 */
#include "app/balance_command.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "app/autoplay.h"
#include "app/play.h"
#include "app/session.h"
#include "core/kdr_constants.h"
#include "level_flow/driving_missions.h"
#include "platform/content/content.h"
#include "platform/scenes/scene_manager.h"
#include "core/progress_keys.h"
#include "platform/engine/world.h"
#include "platform/observe/subscriptions.h"
#include "platform/save/save_store.h"

namespace sk {

namespace {

using json = nlohmann::json;

// Ends a level that never ends: longer than any authored countdown allows.
constexpr double kLevelGameSecondsLimit = 1800;

json ToJson(const BalanceRun& r) {
    return {{"level", r.level},
            {"seed", r.seed},
            {"outcome", r.outcome},
            {"error", r.error},
            {"stars", {r.stars[0], r.stars[1], r.stars[2]}},
            {"seconds", r.gameSeconds},
            {"damage", r.damage},
            {"kills", r.kills},
            {"shots", r.shots},
            {"picked", r.picked},
            {"touches", r.touches},
            {"missions", r.missions}};
}

// Reads with at(), which throws on a missing key, and a value of the wrong type throws as well.
// Callers rely on that to tell a damaged line from a run, so a lookup that falls back to a default
// would hide lost results.
BalanceRun FromJson(const json& j) {
    BalanceRun r;
    r.level = j.at("level");
    r.seed = j.at("seed");
    r.outcome = j.at("outcome");
    r.error = j.at("error");
    for (int s = 0; s < 3; ++s) r.stars[s] = j.at("stars").at(s);
    r.gameSeconds = j.at("seconds");
    r.damage = j.at("damage");
    r.kills = j.at("kills");
    r.shots = j.at("shots");
    r.picked = j.at("picked");
    r.touches = j.at("touches");
    // The one key that may be absent; the list then stays empty.
    if (j.contains("missions")) r.missions = j.at("missions").get<std::vector<std::string>>();
    return r;
}

}  // namespace

// dump() without an indent writes no line breaks and escapes those inside strings, so a run stays
// on one line. The caller adds the line end.
std::string BalanceRunLine(const BalanceRun& r) { return ToJson(r).dump(); }
BalanceRun ParseBalanceRunLine(const std::string& line) { return FromJson(json::parse(line)); }

namespace {

// The value below which a share q of the sorted values lie (nearest rank).
double Percentile(std::vector<double> v, double q) {
    // Happens when every run of a level broke, as Summarise passes no times then.
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // No interpolation, the result is one of the values. For q = 0.9 and 20 values the rank is 18,
    // the 18th smallest; for q = 0.5 and 4 values it is 2, the lower of the middle two.
    size_t rank = static_cast<size_t>(std::ceil(q * static_cast<double>(v.size())));
    // Ranks count from 1 and indexes from 0. The clamp keeps a rank of 0, as q = 0 would give,
    // from reaching before the first value.
    return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

struct NullBuffer : std::streambuf {
    // Without a buffer each character arrives here. Returning it reports it as written, so the
    // stream stays good while the text is dropped.
    int overflow(int c) override { return c; }
};

// One run in a child process, its result as one JSON line on fd. The child plays in its copy
// of the parent's ready session and ends without taking it down: the process's end frees it,
// and the parent has started no thread in it that could still be reading.
[[noreturn]] void RunChild(const BalanceOptions& o, const BalancePlan& plan, Session& ready, int level, uint64_t seed,
                           int fd) {
    BalanceRun r;
    try {
        r = PlayLevelIn(ready, o, plan, level, seed, true);
    } catch (const std::exception& e) {
        // The assignment from PlayLevelIn did not happen when it threw, so level and seed are
        // filled in here. Without them the parent could not say which run broke.
        r.level = level;
        r.seed = seed;
        r.error = e.what();
    }
    const std::string line = ToJson(r).dump() + "\n";
    size_t done = 0;
    // A write may take only part of the line, so the loop goes on from what was taken. If writing
    // fails, the parent gets an incomplete object, cannot parse it and counts the run as broken.
    while (done < line.size()) {
        ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::_exit(0);
}

}  // namespace

// Works in a session of its own that ends with the call. It has to run before the children are
// forked, because they pass validated = true and count on the content check made here. When it
// returns false, the plan has not been touched.
bool PlanBalance(const BalanceOptions& o, BalancePlan& plan, std::string& why) {
    SessionOptions so;
    so.content = o.content;
    so.save = ":memory:";
    Session session(so);
    session.Start(0);
    World& world = session.world();
    const std::vector<GameMode> modes = ReadGameModes(world);
    if (modes.empty()) {
        why = "--mode " + std::to_string(o.mode) + ": the menu scene declares no modes (no KDR_DataContainerFromMenu)";
        return false;
    }
    if (std::string unknown = UnknownMode(modes, o.mode); !unknown.empty()) {
        why = "--mode " + std::to_string(o.mode) + ": " + unknown;
        return false;
    }
    // The mode is used as an index only after UnknownMode has found nothing against it.
    plan.mode = modes[static_cast<size_t>(o.mode)];
    plan.unlock = ProgressToUnlock(modes, o.mode);
    // The kind of level is the mode's scene's: opened as the menu would open it, for its first level.
    if (plan.mode.scene >= 0 && plan.mode.scene < world.Get<Content>().sceneCount()) {
        KDR_Constants::ModesNumber() = o.mode;
        KDR_Constants::ModeSceneIndex() = plan.mode.scene;
        KDR_Constants::CurrentlySelectedLevel() = 1;
        world.Get<SceneManager>().LoadSceneNow(plan.mode.scene);
        // The presence of DrivingMissions in the loaded scene decides the kind. It selects the
        // columns of the report; PlayLevelIn does not look at it. A mode whose scene index lies
        // outside the content skips this block, and the plan keeps the value it came with.
        plan.driving = world.FindObjectOfType<DrivingMissions>() != nullptr;
    }
    return true;
}

// The session is returned without being started: PlayLevelIn loads scene 0 itself, after it has
// written the player's progress to the store.
std::unique_ptr<Session> NewBalanceSession(const BalanceOptions& o, uint64_t seed) {
    SessionOptions so;
    so.content = o.content;
    so.save = ":memory:";
    so.seed = seed;
    return std::make_unique<Session>(so);
}

BalanceRun PlayOneLevel(const BalanceOptions& o, const BalancePlan& plan, int level, uint64_t seed, bool validated) {
    const std::unique_ptr<Session> session = NewBalanceSession(o, seed);
    return PlayLevelIn(*session, o, plan, level, seed, validated);
}

// The order matters: seed, saved progress, first scene, then the bot. A play that goes wrong comes
// back with error set and its outcome empty, or throws, which RunChild turns into the same kind of
// result.
BalanceRun PlayLevelIn(Session& session, const BalanceOptions& o, const BalancePlan& plan, int level, uint64_t seed,
                       bool validated) {
    World& world = session.world();
    // RunBalance makes one session with the first seed for all its children, so the run's own seed
    // has to replace it before a scene starts.
    world.Reseed(seed);
    // A player who has come this far: the modes before it played far enough to unlock it, the
    // level the last unlocked one of its mode, the policy accepted.
    for (const auto& [mode, unlocked] : plan.unlock)
        if (mode != o.mode) world.store().SaveInt(ProgressKeys::LastUnlockLevelKey(mode), unlocked);
    // The loop above passes over the played mode, so this line alone sets how far it is unlocked.
    // It is written before scene 0 loads, so the game starts with this progress in place.
    world.store().SaveInt(ProgressKeys::LastUnlockLevelKey(o.mode), level);
    world.store().SaveBool(ProgressKeys::PRIVACYPOLICY, true);
    // A forked run inherits the plan's check of the content and its parsed files.
    if (validated) world.Get<SceneManager>().LoadSceneNow(0);
    else session.Start(0);
    world.Get<Autoplay>().SetMode(o.mode);

    BalanceRun r;
    r.level = level;
    r.seed = seed;
    Subscriptions seen(world.observations());
    // Shots and mission names are gathered from events while the level runs; the other figures are
    // copied from the runner's row afterwards. Only the first level end that names missions fills
    // the list.
    seen.On<observed::ShotFired>([&](const observed::ShotFired&) { ++r.shots; })
        .On<observed::LevelEnded>([&](const observed::LevelEnded& e) {
            if (r.missions.empty() && e.report.missions)
                for (const observed::LevelMission& m : *e.report.missions) r.missions.push_back(m.mission);
        });
    // The runner's own text goes nowhere, so it cannot mix with the figures or the progress line.
    NullBuffer nothing;
    std::ostream quiet(&nothing);
    PlayRunner runner(world, quiet, quiet, false);
    runner.SetLevelTimeLimit(kLevelGameSecondsLimit);
    std::string err;
    const bool ok = runner.Run(1, err);
    // The handlers write to r by reference, so they are removed before the result is completed and
    // returned.
    seen.Clear();
    // A run that reports success but leaves no row counts as broken too. The fallback text
    // matters: an empty error is what marks a run as good in Summarise and ReportBalance.
    if (!ok || runner.rows().empty()) {
        r.error = err.empty() ? "the level did not end" : err;
        return r;
    }
    const LevelRow& row = runner.rows().front();
    // The bot finds its own way to a level, so the row is checked against the request. If level 4
    // was asked for and level 3 played, the figures would otherwise be counted under the wrong
    // level.
    if (row.mode != o.mode || row.level != level) {
        r.error =
            "the bot played level " + std::to_string(row.level) + " of mode " + std::to_string(row.mode) + " instead";
        return r;
    }
    r.outcome = row.outcome;
    for (int s = 0; s < 3; ++s) r.stars[s] = row.stars[s];
    r.gameSeconds = row.gameSeconds;
    r.damage = row.damage;
    r.kills = row.kills;
    r.picked = row.picked;
    r.touches = row.touches;
    return r;
}

// Groups the runs by level in a map, which gives the ascending order; a level without runs gets no
// entry. The lists hold pointers into runs, valid for this call only. Mission names come from the
// first unbroken run in the given order, which is why ReportBalance sorts beforehand.
std::vector<BalanceLevel> Summarise(const std::vector<BalanceRun>& runs) {
    std::map<int, std::vector<const BalanceRun*>> byLevel;
    for (const auto& r : runs) byLevel[r.level].push_back(&r);
    std::vector<BalanceLevel> out;
    for (const auto& [level, list] : byLevel) {
        BalanceLevel l;
        l.level = level;
        std::vector<double> times;
        double damage = 0;
        long picked = 0, touches = 0;
        int kills = 0, shots = 0, played = 0;
        for (const BalanceRun* r : list) {
            ++l.runs;
            // A broken run adds to runs and broken but to no rate or mean. With 20 runs, 2 broken
            // and 9 passed, the pass rate is 9 / 18 = 0.5.
            if (!r->error.empty()) {
                ++l.broken;
                continue;
            }
            ++played;
            if (l.missions.empty()) l.missions = r->missions;
            if (r->outcome == "passed") l.passRate += 1;
            for (int s = 0; s < 3; ++s) l.starRate[s] += r->stars[s];
            times.push_back(r->gameSeconds);
            damage += r->damage;
            kills += r->kills;
            shots += r->shots;
            picked += r->picked;
            touches += r->touches;
        }
        // Up to here the rates are plain sums. If no run was played they stay 0 instead of being
        // divided by zero.
        if (played > 0) {
            l.passRate /= played;
            for (double& s : l.starRate) s /= played;
            l.meanDamage = damage / played;
            l.meanPicked = static_cast<double>(picked) / played;
            l.meanTouches = static_cast<double>(touches) / played;
        }
        l.medianSeconds = Percentile(times, 0.5);
        l.p90Seconds = Percentile(times, 0.9);
        // The ratio of the totals, not the mean of each run's ratio: 10 shots for 1 kill and 10
        // shots for 4 kills give 20 / 5 = 4, not 6.25. Shots of runs without a kill count as well.
        l.shotsPerKill = kills > 0 ? static_cast<double>(shots) / kills : 0;
        out.push_back(l);
    }
    return out;
}

// Keeps the order of the levels it is given. The facts in run appear only in the JSON rows; CSV
// and table leave them out.
std::string BalanceTable(const std::vector<BalanceLevel>& levels, BalanceOptions::Format format, bool driving,
                         const BalanceRunFacts& run) {
    std::ostringstream o;
    if (format == BalanceOptions::Format::Json) {
        // Dividing by the whole number per unit gives the double nearest the short decimal.
        const auto rate = [](double v) { return std::round(v * 1000) / 1000; };
        // 12.3456 becomes 1235 / 100 = 12.35.
        const auto hundredths = [](double v) { return std::round(v * 100) / 100; };
        json all = json::array();
        for (const auto& l : levels) {
            json row = {{"level", l.level},
                        {"kind", driving ? "driving" : "shooting"},
                        {"runs", l.runs},
                        {"broken", l.broken},
                        {"pass_rate", rate(l.passRate)},
                        {"star_rates", {rate(l.starRate[0]), rate(l.starRate[1]), rate(l.starRate[2])}},
                        {"median_seconds", hundredths(l.medianSeconds)},
                        {"p90_seconds", hundredths(l.p90Seconds)}};
            if (driving) {
                row["mean_coins_picked"] = hundredths(l.meanPicked);
                row["mean_touches"] = hundredths(l.meanTouches);
            } else {
                row["mean_damage"] = hundredths(l.meanDamage);
                row["shots_per_kill"] = hundredths(l.shotsPerKill);
            }
            // The facts are repeated in each row, so a row still tells its origin when taken out
            // of the array.
            row["mode"] = run.mode;
            row["seed"] = run.seed;
            row["content"] = run.content;
            all.push_back(row);
        }
        o << all.dump(1) << "\n";
        return o.str();
    }
    // With fixed, a precision means digits after the point, for the CSV and the table alike.
    o << std::fixed;
    // The last two figures are the kind's own.
    auto own = [&](const BalanceLevel& l, int i) {
        return driving ? (i == 0 ? l.meanPicked : l.meanTouches) : (i == 0 ? l.meanDamage : l.shotsPerKill);
    };
    if (format == BalanceOptions::Format::Csv) {
        // The names must keep the order of the values written below, with the last two chosen by
        // the same flag that own() uses.
        o << "level,runs,broken,pass_rate,star1_rate,star2_rate,star3_rate,median_s,p90_s,"
          << (driving ? "mean_coins_picked,mean_touches" : "mean_damage,shots_per_kill") << "\n";
        for (const auto& l : levels)
            o << l.level << "," << l.runs << "," << l.broken << "," << std::setprecision(3) << l.passRate << ","
              << l.starRate[0] << "," << l.starRate[1] << "," << l.starRate[2] << "," << std::setprecision(2)
              << l.medianSeconds << "," << l.p90Seconds << "," << own(l, 0) << "," << own(l, 1) << "\n";
        return o.str();
    }
    // Returns text so that setw pads the number and its percent sign as one item: 0.666 gives
    // "67%".
    auto pct = [](double v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + "%"; };
    o << "level  runs  passed  star 1  star 2  star 3  median s  p90 s  "
      << (driving ? " coins  touches" : "damage  shots/kill") << "\n";
    for (const auto& l : levels) {
        // A width holds for the next item only, so each column sets its own, matching the heading
        // above: 5 for "level", 6 for "passed". A precision stays until changed, hence the switch
        // before the last column, which shows touches with one decimal and shots per kill with
        // two.
        o << std::setw(5) << l.level << "  " << std::setw(4) << l.runs << "  " << std::setw(6) << pct(l.passRate)
          << "  " << std::setw(6) << pct(l.starRate[0]) << "  " << std::setw(6) << pct(l.starRate[1]) << "  "
          << std::setw(6) << pct(l.starRate[2]) << "  " << std::setprecision(1) << std::setw(8) << l.medianSeconds
          << "  " << std::setw(5) << l.p90Seconds << "  " << std::setw(6) << own(l, 0) << "  "
          << std::setprecision(driving ? 1 : 2) << std::setw(driving ? 7 : 10) << own(l, 1);
        // The percentages leave broken runs out, so the row says how many of its runs they do not
        // cover.
        if (l.broken) o << "  (" << l.broken << " broken)";
        o << "\n";
    }
    return o.str();
}

bool ParseLevelRange(const std::string& text, int& first, int& last, std::string& why) {
    auto number = [](const std::string& s, int& out) {
        // Digits only, so signs and spaces are refused, and at most six of them, which keeps stoi
        // within the range of int.
        if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::stoi(s);
        return out >= 1;
    };
    const size_t dash = text.find('-');
    // A single number is read into both ends, so "3" gives 3 to 3. "-7" fails on its empty left
    // side, and "2-7-9" because its right side, "7-9", is not a number.
    const bool ok = dash == std::string::npos
                        ? number(text, first) && number(text, last)
                        : number(text.substr(0, dash), first) && number(text.substr(dash + 1), last);
    // first and last may have been overwritten by the time this returns false, so a caller must
    // not use them then.
    if (!ok || first > last) {
        why = "takes level numbers A-B from 1, A not after B, not \"" + text + "\"";
        return false;
    }
    return true;
}

// Returns 2 for a mode or level range that cannot be played, 0 once a shard is written, and
// otherwise what ReportBalance returns. If a pipe, a fork or the wait fails, it throws. With
// terminal set, a progress line on err is rewritten after each finished run.
int RunBalance(const BalanceOptions& options, std::ostream& out, std::ostream& err, bool terminal) {
    // The mode and its levels are checked before any play starts: a level the mode does not
    // have would only make broken rows.
    BalancePlan plan;
    std::string why;
    if (!PlanBalance(options, plan, why)) {
        err << "skirmish balance: " << why << "\n";
        return 2;
    }
    BalanceOptions o = options;
    // 0 stands for the whole mode: with 12 levels the range becomes 1 to 12. The copy of the
    // options is there to be filled in.
    if (o.first == 0) {
        o.first = 1;
        o.last = plan.mode.levels;
    }
    if (o.last > plan.mode.levels) {
        err << "skirmish balance: --levels " << o.first << (o.first == o.last ? "" : "-" + std::to_string(o.last))
            << ": mode " << o.mode << " has levels 1 to " << plan.mode.levels << "\n";
        return 2;
    }
    struct Job {
        int level;
        uint64_t seed;
    };
    std::vector<Job> jobs;
    // A shard plays every N-th run of the whole list, so the shards of any split together play
    // exactly the runs of one unsplit balance.
    size_t index = 0;
    // With levels 1 to 2 and 2 runs each, the indexes 0 to 3 are level 1 with seed + 0 and seed +
    // 1, then level 2 with the same two seeds. Shard 2/3 takes the indexes that leave 1 when
    // divided by 3, here only index 1. A shard may end up with no jobs; it then writes just its
    // header.
    for (int level = o.first; level <= o.last; ++level)
        for (int r = 0; r < o.runs; ++r, ++index)
            if (o.shardCount == 0 || static_cast<int>(index % static_cast<size_t>(o.shardCount)) == o.shardIndex - 1)
                jobs.push_back({level, o.seed + static_cast<uint64_t>(r)});

    // Each run in a fresh process: no state of one run can reach another, so a seed gives the
    // same result whatever the number of jobs.
    struct Child {
        pid_t pid;
        int fd;
        // What has arrived so far; a long line can take several reads.
        std::string data;
    };
    std::vector<Child> running;
    std::vector<BalanceRun> results;
    size_t next = 0, done = 0;
    // The world, its types and the store are made once here; each child takes its copy and
    // only sets its seed.
    const std::unique_ptr<Session> ready = NewBalanceSession(o, o.seed);
    // fork copies unwritten buffers into the child, so they are emptied while only one process
    // holds them.
    out.flush();
    err.flush();
    while (done < jobs.size()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < o.jobs) {
            int fds[2];
            if (::pipe(fds) != 0) throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
            pid_t pid = ::fork();
            if (pid < 0) throw std::runtime_error(std::string("cannot start a run: ") + std::strerror(errno));
            if (pid == 0) {
                ::close(fds[0]);
                // Does not return, so a child never gets into the parent's loop.
                RunChild(o, plan, *ready, jobs[next].level, jobs[next].seed, fds[1]);
            }
            ::close(fds[1]);
            // The parent has closed its write end by now. If it kept it, read would never report
            // the end of the data, and later children would inherit that end as well.
            running.push_back({pid, fds[0], {}});
            ++next;
        }
        // Built anew each round, because polls[i] has to belong to running[i].
        std::vector<pollfd> polls;
        for (const Child& c : running) polls.push_back({c.fd, POLLIN, 0});
        if (::poll(polls.data(), polls.size(), -1) < 0 && errno != EINTR)
            throw std::runtime_error(std::string("waiting for the runs: ") + std::strerror(errno));
        // Goes from the back because a finished child is erased on the way: this moves only
        // entries already handled, and the lower indexes still match polls.
        for (size_t i = running.size(); i-- > 0;) {
            // A hang-up without data has to be read too, as the read of 0 bytes is what shows that
            // the child is done.
            if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[4096];
            ssize_t n = ::read(running[i].fd, buf, sizeof buf);
            if (n > 0) {
                running[i].data.append(buf, static_cast<size_t>(n));
                continue;
            }
            ::close(running[i].fd);
            // The child closes its pipe by ending, so this wait is short. It also collects the
            // process, which would otherwise stay behind as a zombie.
            int status = 0;
            ::waitpid(running[i].pid, &status, 0);
            BalanceRun r;
            try {
                r = FromJson(json::parse(running[i].data));
            } catch (const std::exception&) {
                // A child that crashed leaves no complete JSON object. It becomes a broken run,
                // and the balance goes on with the others.
                r.error = "a run ended without a result (exit status " + std::to_string(status) + ")";
            }
            results.push_back(r);
            running.erase(running.begin() + static_cast<long>(i));
            ++done;
            if (terminal)
                err << "\r\033[K"
                    << "balance: " << done << "/" << jobs.size() << " runs" << std::flush;
        }
    }
    if (terminal) err << "\r\033[K";
    // A shard prints no figures, since medians cannot be joined from parts. MergeBalance compares
    // these header keys between shards, so a key renamed here must be renamed there. Broken runs
    // do not change the return value; their errors travel in the run lines.
    if (o.shardCount > 0) {
        // A shard's runs, each on a line of its own after a line that says which runs they are of.
        json head = {{"balance_shard", o.shardIndex},
                     {"of", o.shardCount},
                     {"mode", o.mode},
                     {"first", o.first},
                     {"last", o.last},
                     {"runs", o.runs},
                     {"seed", o.seed},
                     {"content", o.content},
                     {"driving", plan.driving}};
        out << head.dump() << "\n";
        // Children finish in varying order; sorting gives the same file for the same shard.
        std::sort(results.begin(), results.end(), [](const BalanceRun& a, const BalanceRun& b) {
            return std::tie(a.level, a.seed) < std::tie(b.level, b.seed);
        });
        for (const BalanceRun& r : results) out << BalanceRunLine(r) << "\n";
        return 0;
    }
    return ReportBalance(results, {o.mode, plan.driving, o.format, o.plot, o.runs, o.seed, o.content}, out, err);
}

// Takes finished runs from RunBalance or from joined shards, so both give the same report for the
// same runs. The list is taken by value because it is sorted here. Returns 1 if a run broke or the
// chart could not be written, by which time the table is already out.
int ReportBalance(std::vector<BalanceRun> results, const BalanceReport& o, std::ostream& out, std::ostream& err) {
    // Results arrive in any order; the figures are made from them in level and seed order.
    std::sort(results.begin(), results.end(), [](const BalanceRun& a, const BalanceRun& b) {
        // The order shows in the output: it decides which errors are printed, whose mission names
        // are used and how the damage sum is rounded.
        return std::tie(a.level, a.seed) < std::tie(b.level, b.seed);
    });
    int broken = 0;
    for (const auto& r : results)
        if (!r.error.empty()) {
            // Prints the first five errors only, but keeps counting for the return value.
            if (++broken <= 5) err << "balance: level " << r.level << " seed " << r.seed << ": " << r.error << "\n";
        }
    const auto levels = Summarise(results);
    out << BalanceTable(levels, o.format, o.driving,
                        {o.mode, o.seed, o.content.empty() ? DefaultContentDir() : o.content});
    if (!o.plot.empty()) {
        std::ofstream f(o.plot, std::ios::binary | std::ios::trunc);
        // A file that could not be opened fails this test as well, since writing to it leaves the
        // stream in a failed state.
        if (!(f << BalanceChart(levels, o.mode, o.driving, {o.runs, o.seed, o.content}))) {
            err << "balance: cannot write the chart " << o.plot << "\n";
            return 1;
        }
        err << "balance: chart written to " << o.plot << "\n";
    }
    return broken ? 1 : 0;
}

}  // namespace sk
