#include "platform/content/parsed_files.h"

#include <map>
#include <mutex>

#include "platform/content/input_file.h"

namespace sk {

namespace fs = std::filesystem;

namespace {

// Beyond this much cached text (many content folders in one process, as the tests make) the
// cache starts again rather than growing without end.
constexpr size_t kMaxCachedBytes = size_t{64} << 20;

struct Cache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const ParsedJsonFile>> files;
    size_t bytes = 0;
    size_t parses = 0;
};

Cache& TheCache() {
    static Cache* cache = new Cache;  // never destroyed: worlds may read it while the process exits
    return *cache;
}

}  // namespace

std::shared_ptr<const ParsedJsonFile> ReadParsedJsonFile(const fs::path& file, std::vector<ContentIssue>& issues,
                                                         JsonDocument kind) {
    std::error_code ec;
    if (fs::is_directory(file, ec)) {
        issues.push_back({file.string(), 0, "", "", "", "", "is a folder, not a JSON file"});
        return nullptr;
    }
    // A pipe or a device placed in the folder would block or never end; a huge file is refused.
    std::string text;
    if (auto problem = ReadInputFile(file.string(), kMaxContentFileBytes, text)) {
        issues.push_back(
            {file.string(), 0, "", "", "", "",
             problem.kind == InputFileProblem::Kind::CannotOpen ? "cannot open the file" : problem.message});
        return nullptr;
    }
    const std::string key = file.string();
    Cache& cache = TheCache();
    std::shared_ptr<const ParsedJsonFile> found;
    {
        std::lock_guard<std::mutex> lock(cache.mutex);
        if (auto it = cache.files.find(key);
            it != cache.files.end() && it->second->kind == kind && it->second->text == text)
            found = it->second;
    }
    if (!found) {
        // Parsed outside the lock; two threads reading one new file both parse it, the same way.
        auto parsed = std::make_shared<ParsedJsonFile>();
        parsed->text = std::move(text);
        parsed->kind = kind;
        parsed->ok = ParseContentJson(key, parsed->text, parsed->doc, parsed->issues, kind);
        found = parsed;
        std::lock_guard<std::mutex> lock(cache.mutex);
        ++cache.parses;
        auto& slot = cache.files[key];
        if (slot) cache.bytes -= slot->text.size();
        if (cache.bytes + found->text.size() > kMaxCachedBytes) {
            cache.files.clear();
            cache.bytes = 0;
        }
        cache.files[key] = found;
        cache.bytes += found->text.size();
    }
    issues.insert(issues.end(), found->issues.begin(), found->issues.end());
    return found;
}

size_t ParsedJsonFileParses() {
    Cache& cache = TheCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    return cache.parses;
}

}  // namespace sk
