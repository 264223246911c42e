// The script parser: any text is a script or a ScriptError naming its line, nothing else.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        sk::Script::Parse(text, "fuzz.skirmish");
    } catch (const sk::ScriptError&) {}
    return 0;
}
