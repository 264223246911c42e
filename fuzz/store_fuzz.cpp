// The progress store's reader: any bytes in the store file's place open as a store whose every
// entry decodes, or are refused with StoreError; nothing else may escape, and nothing may crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/save/sqlite_store.h"

namespace fs = std::filesystem;

namespace {
const std::string& StorePath() {
    static const std::string path =
        (fs::temp_directory_path() / ("skirmish_fuzz_store_" + std::to_string(::getpid()) + ".db")).string();
    return path;
}

void RemoveStore(const std::string& path) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(path + suffix, ec);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An empty file becomes a new store: that is creation, not decoding.
    if (size == 0) return 0;
    const std::string& path = StorePath();
    RemoveStore(path);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    try {
        auto store = sk::SqliteStore::Open(path);
        for (const sk::StoreEntry& e : store->All()) {
            if (e.type == sk::StoreEntry::Type::Bool) store->LoadBool(e.key, false);
            else store->LoadInt(e.key, 0);
        }
        store->LoadInt("COINS", 0);
    } catch (const sk::StoreError&) {}
    RemoveStore(path);
    return 0;
}
