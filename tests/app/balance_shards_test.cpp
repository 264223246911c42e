// `skirmish balance --shard K/N` and `balance merge`: the shards of a balance, played apart (here
// through GNU parallel), join into exactly what one unsplit balance prints and draws.
#include <gtest/gtest.h>

#include "program_fixture.h"

namespace sk::test::balance_shards_test {
namespace {

// The shard files are played once and then merged three times, once per output format. Text and
// plot must match the unsplit balance byte for byte.
TEST_F(Program, FourShardsThroughGnuParallelMergeIntoExactlyTheUnsplitBalance) {
    // The shell's command -v exits non-zero when the tool is not found, so a machine without it
    // skips this test instead of failing.
    if (Shell("command -v parallel") != 0) GTEST_SKIP() << "GNU parallel is not installed (scripts/bootstrap)";
    const std::string d = dir_.string();
    std::string log;
    // The inner single quotes keep the redirection away from the outer shell: parallel replaces {}
    // with 1 to 4 first, and each job then writes its own file. Unquoted, all output would go to
    // one file literally named shard{}.jsonl.
    ASSERT_EQ(Shell("parallel --will-cite -j4 '" + std::string(SKIRMISH_CLI) +
                        " balance --levels 1-10 --runs 2 --shard {}/4 > " + d + "/shard{}.jsonl' ::: 1 2 3 4",
                    &log),
              0)
        << log;
    const std::string shards = d + "/shard1.jsonl " + d + "/shard2.jsonl " + d + "/shard3.jsonl " + d + "/shard4.jsonl";
    // Every run is in exactly one shard: 10 levels of 2 runs, and a first line per shard.
    ASSERT_EQ(Shell("cat " + shards + " | wc -l", &log), 0);
    EXPECT_EQ(std::stoi(log), 20 + 4);
    std::string whole, merged;
    // The empty string asks for the default format. Each turn overwrites the same whole and merged
    // files, so a failing command must end the test before files of the turn before are compared.
    for (const char* format : {"", "--csv", "--json"}) {
        SCOPED_TRACE(format);
        ASSERT_EQ(Shell("(" + std::string(SKIRMISH_CLI) + " balance --levels 1-10 --runs 2 " + format + " --plot " + d +
                        "/whole.svg > " + d + "/whole.txt)"),
                  0);
        // The shards in another order than they were made: the merge does not depend on it.
        ASSERT_EQ(Shell("(" + std::string(SKIRMISH_CLI) + " balance merge " + d + "/shard3.jsonl " + d +
                        "/shard1.jsonl " + d + "/shard4.jsonl " + d + "/shard2.jsonl " + format + " --plot " + d +
                        "/merged.svg > " + d + "/merged.txt)"),
                  0);
        EXPECT_EQ(Read(d + "/merged.txt"), Read(d + "/whole.txt"));
        EXPECT_EQ(Read(d + "/merged.svg"), Read(d + "/whole.svg"));
        // Two empty outputs would also be equal, so this checks that there is something in them.
        EXPECT_NE(Read(d + "/whole.txt").find("10"), std::string::npos) << "level 10 is in it";
    }
}

TEST_F(Program, MergeAndShardNameWhatTheyCannotUse) {
    const std::string d = dir_.string();
    // Two runs over two shards give one run each, so s1.jsonl holds two lines: its first line and
    // one run.
    for (int k = 1; k <= 2; ++k)
        ASSERT_EQ(Shell("(" + std::string(SKIRMISH_CLI) + " balance --levels 1 --runs 2 --shard " + std::to_string(k) +
                        "/2 > " + d + "/s" + std::to_string(k) + ".jsonl)"),
                  0);
    // This differs from the shards above in the number of runs, 3 instead of 2, which is the field
    // the merge has to name.
    ASSERT_EQ(
        Shell("(" + std::string(SKIRMISH_CLI) + " balance --levels 1 --runs 3 --shard 1/2 > " + d + "/other.jsonl)"),
        0);
    const std::string s1 = d + "/s1.jsonl", s2 = d + "/s2.jsonl";
    Write("text.jsonl", "level 1 passed\n");
    Write("empty.jsonl", "");
    // The added line is valid JSON but lacks the rest of a run. It follows the two lines of
    // s1.jsonl, hence the expected position badrun.jsonl:3.
    Write("badrun.jsonl", Read(s1) + "{\"level\": 1}\n");
    // The same shard under another file name: the repeat has to be recognised by the shard number
    // inside, not by the path.
    Write("again.jsonl", Read(s1));
    const struct {
        std::string args, message;
    } cases[] = {
        {"balance merge " + d + "/none.jsonl", "none.jsonl: cannot open the shard"},
        {"balance merge " + d + "/text.jsonl", "text.jsonl:1: not a balance shard"},
        {"balance merge " + d + "/empty.jsonl", "empty.jsonl: empty"},
        {"balance merge " + s1, "lack shard 2"},
        {"balance merge " + s1 + " " + d + "/again.jsonl " + s2, "again.jsonl:1: shard 1 was given already"},
        {"balance merge " + s2 + " " + d + "/other.jsonl", "other.jsonl:1: a shard of another balance: \"runs\""},
        {"balance merge " + d + "/badrun.jsonl " + s2, "badrun.jsonl:3: not a run of a balance shard"},
        {"balance merge", "FILES"},
        {"balance --shard 0/4", "--shard takes K/N"},
        {"balance --shard 5/4", "--shard takes K/N"},
        {"balance --shard 1/0", "--shard takes K/N"},
        {"balance --shard 3", "--shard takes K/N"},
        {"balance --shard -1/4", "--shard takes K/N"},
        {"balance --levels 1 --shard 1/2 --csv", "give --csv, --json or --plot to balance merge"},
    };
    for (const auto& c : cases) {
        std::string log;
        EXPECT_EQ(Run(c.args, &log), 2) << c.args;
        EXPECT_NE(log.find(c.message), std::string::npos) << c.args << ": " << log;
    }
}

}  // namespace
}  // namespace sk::test::balance_shards_test
