// The validator: one file of a copy of the default content is replaced by the input (its first
// byte picks which), and the whole game is validated; every problem must be a ContentIssue.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/register_types.h"
#include "platform/content/content.h"
#include "platform/engine/world.h"

namespace fs = std::filesystem;

namespace {
struct Copy {
    fs::path root;
    std::vector<fs::path> files;
};

const Copy& ContentCopy() {
    static Copy* copy = [] {
        auto* c = new Copy();
        c->root = fs::temp_directory_path() / ("skirmish_fuzz_content_" + std::to_string(::getpid()));
        fs::remove_all(c->root);
        fs::copy(fs::path(SKIRMISH_SOURCE_DIR) / "content", c->root, fs::copy_options::recursive);
        for (const auto& e : fs::recursive_directory_iterator(c->root))
            if (e.is_regular_file() && e.path().extension() == ".json") c->files.push_back(e.path());
        std::sort(c->files.begin(), c->files.end());
        // The copy goes when the run ends (libFuzzer ends by exit), so runs leave no folders behind.
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(ContentCopy().root, ec);
        });
        return c;
    }();
    return *copy;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Copy& copy = ContentCopy();
    // An empty input has no byte to choose with, and an empty list would mean a modulo by zero.
    if (size == 0 || copy.files.empty()) return 0;
    const fs::path& file = copy.files[data[0] % copy.files.size()];
    const std::string original = ReadAll(file);
    // The temporary stream closes at the end of this statement, so the text is on file before
    // validation reads it. A one-byte input leaves the file empty.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    {
        // A new world for each input keeps loaded content from carrying over to the next.
        sk::World world;
        sk::RegisterAllTypes(world.registry());
        world.BeginRun();
        world.Get<sk::Content>().SetRoot(copy.root);
        // Nothing is caught here, so an exception that escapes ends the run as a finding.
        world.Get<sk::Content>().ValidateAll();
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << original;
    return 0;
}
