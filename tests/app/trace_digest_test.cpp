// Every default level played by the bot at one seed, its trace cut after each level's end and
// digested: a change of behaviour anywhere in the game changes a digest, and the test names the
// first level whose trace differs. A change meant to alter the trace writes the digests anew
// with scripts/refresh-trace-digests.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "program_fixture.h"

namespace sk::test::trace_digest_test {
namespace {

constexpr uint64_t kSeed = 20261223;
const char* const kDigestFile = SKIRMISH_SOURCE_DIR "/tests/app/trace_digests.txt";
const char* const kRefresh = "scripts/refresh-trace-digests";

// The runs: every shooting level, and the driving levels (the bot first plays the shooting
// levels that unlock them, so those are part of the run).
struct PlayRun {
    int mode;
    int levels;
};
const PlayRun kRuns[] = {{0, 10}, {1, 5}};

std::string RunName(const PlayRun& r) {
    return "play --mode " + std::to_string(r.mode) + " --levels " + std::to_string(r.levels);
}

// One level's share of a trace: the lines after the previous level's end up to and with its own.
struct Segment {
    std::string name;  // "mode 0 level 3", or "after the last level" for the lines that follow it
    long lines = 0;
    uint64_t digest = 14695981039346656037ull;  // FNV-1a, 64 bits

    void Add(const std::string& line) {
        for (unsigned char c : line + '\n') digest = (digest ^ c) * 1099511628211ull;
        ++lines;
    }
    std::string Hex() const {
        std::ostringstream s;
        s << std::hex;
        s.width(16);
        s.fill('0');
        s << digest;
        return s.str();
    }
};

std::vector<Segment> Cut(std::istream& trace) {
    std::vector<Segment> out(1);
    for (std::string line; std::getline(trace, line);) {
        out.back().Add(line);
        if (line.find("\"k\":\"level\"") == std::string::npos) continue;
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("k", "") == "level" && j.value("op", "") == "end") {
            out.back().name =
                "mode " + std::to_string(j.value("mode", -1)) + " level " + std::to_string(j.value("level", -1));
            out.emplace_back();
        }
    }
    out.back().name = "after the last level";
    return out;
}

// The file: a line "play ..." names a run, and each line after it one segment:
// NAME, its number of lines, its digest.
std::map<std::string, std::vector<Segment>> ReadExpected() {
    std::map<std::string, std::vector<Segment>> runs;
    std::ifstream in(kDigestFile);
    std::vector<Segment>* run = nullptr;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("play ", 0) == 0) {
            run = &runs[line];
            continue;
        }
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (!run || w.size() < 3) continue;
        Segment s;
        s.digest = std::stoull(w.back(), nullptr, 16);
        s.lines = std::stol(w[w.size() - 2]);
        for (size_t i = 0; i + 2 < w.size(); ++i) s.name += (i ? " " : "") + w[i];
        run->push_back(s);
    }
    return runs;
}

void WriteExpected(const std::map<std::string, std::vector<Segment>>& runs) {
    std::ofstream out(kDigestFile, std::ios::trunc);
    out << "# The trace of `skirmish play --save :memory: --seed " << kSeed
        << "` on the default content,\n"
           "# cut after each level's end: each part's number of lines and digest (FNV-1a, 64 bits).\n"
           "# Written by "
        << kRefresh << "; checked by tests/app/trace_digest_test.cpp.\n";
    for (const PlayRun& r : kRuns) {
        out << RunName(r) << "\n";
        for (const Segment& s : runs.at(RunName(r))) {
            out << "  " << s.name << std::string(s.name.size() < 24 ? 24 - s.name.size() : 1, ' ') << s.lines << ' '
                << s.Hex() << "\n";
        }
    }
}

// Where the played run leaves the recorded one, as a message; empty when they agree.
std::string Differences(const std::vector<Segment>& now, const std::vector<Segment>& was) {
    std::string first, also;
    for (size_t i = 0; i < std::max(now.size(), was.size()); ++i) {
        const Segment* n = i < now.size() ? &now[i] : nullptr;
        const Segment* w = i < was.size() ? &was[i] : nullptr;
        if (n && w && n->name == w->name && n->lines == w->lines && n->digest == w->digest) continue;
        if (!first.empty()) {
            also += (also.empty() ? "" : ", ") + (n ? n->name : w->name + " (not played now)");
            continue;
        }
        if (!w) first = n->name + " is played now but was not before";
        else if (!n) first = w->name + " was played before but is not now";
        else if (n->name != w->name) first = "part " + std::to_string(i + 1) + " is " + n->name + ", was " + w->name;
        else
            first = n->name + ": " + std::to_string(n->lines) + " lines, digest " + n->Hex() + "; recorded " +
                    std::to_string(w->lines) + " lines, digest " + w->Hex();
    }
    if (first.empty()) return "";
    return first + (also.empty() ? "" : "\n  and after it: " + also);
}

class TraceDigest : public Program {};

TEST_F(TraceDigest, EveryDefaultLevelPlaysAsRecorded) {
    const bool refresh = std::getenv("SKIRMISH_UPDATE_TRACE_DIGESTS") != nullptr;
    std::map<std::string, std::vector<Segment>> played;
    for (const PlayRun& r : kRuns) {
        const std::string trace = (dir_ / ("mode" + std::to_string(r.mode) + ".jsonl")).string();
        std::string out;
        ASSERT_EQ(Run("play --save :memory: --seed " + std::to_string(kSeed) + " --mode " + std::to_string(r.mode) +
                          " --levels " + std::to_string(r.levels) +
                          " --content " SKIRMISH_SOURCE_DIR "/content --trace " + trace,
                      &out),
                  0)
            << out;
        std::ifstream in(trace);
        played[RunName(r)] = Cut(in);
    }
    if (refresh) {
        WriteExpected(played);
        std::cout << "wrote " << kDigestFile << "\n";
        return;
    }
    const auto expected = ReadExpected();
    for (const PlayRun& r : kRuns) {
        const auto was = expected.find(RunName(r));
        ASSERT_NE(was, expected.end()) << kDigestFile << " has no line \"" << RunName(r) << "\"; write it with "
                                       << kRefresh;
        const std::string diff = Differences(played[RunName(r)], was->second);
        if (!diff.empty())
            ADD_FAILURE() << RunName(r) << " --seed " << kSeed << " no longer plays as recorded in " << kDigestFile
                          << ":\n  " << diff
                          << "\nIf the game is meant to behave differently now, write the digests anew with "
                          << kRefresh
                          << " and say why in the commit. To see the first line that differs, run "
                             "scripts/compare-traces with a build from before the change.";
    }
}

}  // namespace
}  // namespace sk::test::trace_digest_test
