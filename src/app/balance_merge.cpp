/*
 * Joins the shard files of one balance into its full list of runs and reports them as an unsplit
 * balance would be. MergeBalance holds each file's header against the first one, then accepts a
 * run line only if it belongs to the balance and was not seen before. Once the files are read, it
 * makes sure that no shard and no run is lacking. A breach is thrown as MergeError to one catch,
 * so out stays empty until the checks are passed and ReportBalance takes over. The files may come
 * in any order.
 */
#include "app/balance_merge.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <map>
#include <ostream>
#include <set>

#include <nlohmann/json.hpp>

namespace sk {

namespace {

using json = nlohmann::json;

// Carries a finished message out of the nested loops to the catch in MergeBalance, which prints it
// and returns 2.
struct MergeError {
    std::string message;
};

// The header's keys that must agree between the shards of one balance.
const char* const kSameKeys[] = {"of", "mode", "first", "last", "runs", "seed", "content", "driving"};

}  // namespace

// "2/3" gives index 2 and count 3. "1/2/3" fails because its right side is not a number, and "0/3"
// and "4/3" fail the range test. On false, index and count may already have been changed.
bool ParseShard(const std::string& text, int& index, int& count, std::string& why) {
    const size_t slash = text.find('/');
    const auto number = [](const std::string& s, int& v) {
        // Five digits at most keep atoi within int; 99999 still parses and is then refused by the
        // limit on count.
        if (s.empty() || s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos) return false;
        v = std::atoi(s.c_str());
        return true;
    };
    if (slash == std::string::npos || !number(text.substr(0, slash), index) || !number(text.substr(slash + 1), count) ||
        count < 1 || count > 10000 || index < 1 || index > count) {
        why = "takes K/N, shard K of N from 1 to N (N at most 10000), not \"" + text + "\"";
        return false;
    }
    return true;
}

int MergeBalance(const std::vector<std::string>& files, BalanceOptions::Format format, const std::string& plot,
                 std::ostream& out, std::ostream& err) {
    // Stays null until the first header is read, which then sets the standard for the other files.
    json first;
    std::string firstFile;
    std::map<int, std::string> shards;                     // shard index: the file that held it
    std::map<std::pair<int, uint64_t>, std::string> seen;  // (level, seed): where
    std::vector<BalanceRun> runs;
    try {
        for (const std::string& file : files) {
            std::ifstream in(file, std::ios::binary);
            if (!in) throw MergeError{file + ": cannot open the shard"};
            std::string line;
            int n = 0;
            json head;
            while (std::getline(in, line)) {
                ++n;
                const std::string where = file + ":" + std::to_string(n);
                if (n == 1) {
                    // Parsing without exceptions: text that is no JSON comes back as a discarded
                    // value and gets the message below.
                    head = json::parse(line, nullptr, false);
                    if (head.is_discarded() || !head.is_object() || !head.contains("balance_shard"))
                        throw MergeError{where +
                                         ": not a balance shard (its first line is what skirmish balance "
                                         "--shard K/N writes first)"};
                    // Runs before the comparison, because operator[] on a missing key would insert
                    // a null instead of failing.
                    for (const char* key : kSameKeys)
                        if (!head.contains(key))
                            throw MergeError{where + ": the shard's first line has no \"" + key + "\""};
                    if (first.is_null()) {
                        first = head, firstFile = file;
                    } else {
                        for (const char* key : kSameKeys)
                            if (head[key] != first[key])
                                throw MergeError{where + ": a shard of another balance: \"" + key + "\" is " +
                                                 head[key].dump() + " here and " + first[key].dump() + " in " +
                                                 firstFile};
                    }
                    // A value that is no integer becomes 0 and is refused by the range test, with
                    // the original shown in the message.
                    const int k = head["balance_shard"].is_number_integer() ? head["balance_shard"].get<int>() : 0;
                    if (k < 1 || k > first["of"].get<int>())
                        throw MergeError{where + ": shard " + head["balance_shard"].dump() + " of " +
                                         first["of"].dump() + " is no shard"};
                    // emplace leaves an existing entry alone, so it->second names the file that
                    // brought this shard earlier.
                    if (auto [it, added] = shards.emplace(k, file); !added)
                        throw MergeError{where + ": shard " + std::to_string(k) + " was given already, in " +
                                         it->second};
                    continue;
                }
                // Blank lines are passed over but counted, so the positions in messages stay
                // right.
                if (line.empty()) continue;
                BalanceRun r;
                try {
                    r = ParseBalanceRunLine(line);
                } catch (const std::exception&) {
                    throw MergeError{where + ": not a run of a balance shard"};
                }
                // With levels 2 to 3, seed 100 and 20 runs, seeds 100 to 119 belong to each level
                // and 120 is refused.
                if (r.level < first["first"].get<int>() || r.level > first["last"].get<int>() ||
                    r.seed < first["seed"].get<uint64_t>() ||
                    r.seed >= first["seed"].get<uint64_t>() + first["runs"].get<uint64_t>())
                    throw MergeError{where + ": level " + std::to_string(r.level) + " seed " + std::to_string(r.seed) +
                                     " is no run of this balance"};
                // Levels share their seeds, so only level and seed together identify a run.
                if (auto [it, added] = seen.emplace(std::pair{r.level, r.seed}, where); !added)
                    throw MergeError{where + ": level " + std::to_string(r.level) + " seed " + std::to_string(r.seed) +
                                     " was played already, at " + it->second};
                runs.push_back(std::move(r));
            }
            // An empty file never reaches the header check in the loop, so it is refused here.
            if (n == 0) throw MergeError{file + ": empty, not a balance shard"};
        }
        const int count = first["of"].get<int>();
        std::string missing;
        // With 5 shards and 1, 3 and 4 given, this builds "2, 5"; the comma later selects the
        // plural.
        for (int k = 1; k <= count; ++k)
            if (!shards.count(k)) missing += (missing.empty() ? "" : ", ") + std::to_string(k);
        if (!missing.empty())
            throw MergeError{"the shards of " + std::to_string(count) + " given lack shard" +
                             (missing.find(',') == std::string::npos ? " " : "s ") + missing};
        // Catches a shard that was cut short. Levels 2 to 4 with 20 runs make 3 * 20 = 60. As
        // duplicates and foreign runs were refused above, the right number means that each run is
        // there, broken ones included.
        const size_t expected =
            static_cast<size_t>(first["last"].get<int>() - first["first"].get<int>() + 1) * first["runs"].get<size_t>();
        if (runs.size() != expected)
            throw MergeError{"the shards hold " + std::to_string(runs.size()) + " runs of the " +
                             std::to_string(expected) + " of their balance"};
    } catch (const MergeError& e) {
        err << "skirmish balance merge: " << e.message << "\n";
        return 2;
    }
    // Only format and plot are the caller's; the rest comes from the shards. The values follow the
    // order of BalanceReport's fields.
    const BalanceReport report{
        first["mode"].get<int>(),      first["driving"].get<bool>(),       format, plot, first["runs"].get<int>(),
        first["seed"].get<uint64_t>(), first["content"].get<std::string>()};
    return ReportBalance(std::move(runs), report, out, err);
}

}  // namespace sk
