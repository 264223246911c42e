#pragma once
// `skirmish balance merge FILES...`: the shards of one balance (`balance --shard K/N`), played on
// any machines, joined into exactly the table, CSV, JSON and chart of the unsplit run.
#include <iosfwd>
#include <string>
#include <vector>

#include "app/balance_command.h"

namespace sk {

// "K/N": shard K of N, 1 <= K <= N <= 10000; false with why otherwise.
bool ParseShard(const std::string& text, int& index, int& count, std::string& why);

// Reads the shard files; every problem (a file that is no shard, shards of different balances, a
// shard missing or given twice, a run missing or played twice) is exit 2 naming the file and line.
int MergeBalance(const std::vector<std::string>& files, BalanceOptions::Format format, const std::string& plot,
                 std::ostream& out, std::ostream& err);

}  // namespace sk
