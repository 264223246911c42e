/*
 * Builds the fixed list of key names once, on first use, and tells by linear search whether a
 * string is in it.
 */
#include <algorithm>

#include "platform/engine/input.h"

namespace sk {

const std::vector<std::string>& KeyNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        // Counting through the characters relies on A to Z being contiguous, as in ASCII.
        for (char c = 'A'; c <= 'Z'; ++c) n.emplace_back(1, c);
        for (char c = '0'; c <= '9'; ++c) n.emplace_back(1, c);
        for (int f = 1; f <= 12; ++f) n.push_back("F" + std::to_string(f));
        for (const char* k :
             {"Space",     "Escape",    "Return",     "Tab",       "Backspace",  "Delete",      "UpArrow",
              "DownArrow", "LeftArrow", "RightArrow", "LeftShift", "RightShift", "LeftControl", "RightControl",
              "LeftAlt",   "RightAlt",  "Home",       "End",       "PageUp",     "PageDown"})
            n.push_back(k);
        return n;
    }();
    return names;
}

// The match is exact and case-sensitive: "F1" is found, "f1" and the empty string are not.
bool IsKeyName(const std::string& key) {
    const auto& n = KeyNames();
    return std::find(n.begin(), n.end(), key) != n.end();
}

}  // namespace sk
