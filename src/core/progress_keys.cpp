/*
 * Finds the value type that belongs to the text of a store key. KnownKeyType compares whole names
 * first, then tries the numbered prefixes and last the star pattern. The helpers follow the
 * spelling that Composite and StarKey produce for non-negative numbers, so the two sides must
 * change together.
 */
#include "core/progress_keys.h"

#include <cctype>

namespace sk::ProgressKeys {

namespace {

// The rest of a composite key after its prefix: a decimal number without sign or leading zeros.
bool IsNumber(std::string_view s) {
    // Ten digits are enough for the largest 32-bit int, 2147483647. Only the length is limited, so
    // 9999999999 passes too.
    if (s.empty() || s.size() > 10) return false;
    // A lone "0" is valid, but "07" is not, since std::to_string never pads.
    if (s.size() > 1 && s[0] == '0') return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

bool HasNumberAfter(std::string_view key, std::string_view prefix) {
    return key.size() > prefix.size() && key.substr(0, prefix.size()) == prefix && IsNumber(key.substr(prefix.size()));
}

// "MODE" n "LEVEL" i "STAR" 1..3
bool IsStarKey(std::string_view key) {
    if (key.substr(0, 4) != "MODE") return false;
    key.remove_prefix(4);
    const size_t level = key.find("LEVEL");
    if (level == std::string_view::npos || !IsNumber(key.substr(0, level))) return false;
    // Skips the mode number and the five letters of "LEVEL": "0LEVEL9STAR3" becomes "9STAR3".
    key.remove_prefix(level + 5);
    const size_t star = key.find("STAR");
    if (star == std::string_view::npos || !IsNumber(key.substr(0, star))) return false;
    const std::string_view n = key.substr(star + 4);
    // The whole remainder is compared, so "STAR31" does not match.
    return n == "1" || n == "2" || n == "3";
}

}  // namespace

std::optional<StoreEntry::Type> KnownKeyType(std::string_view key) {
    using T = StoreEntry::Type;
    struct Plain {
        std::string_view key;
        T type;
    };
    static constexpr Plain kPlain[] = {
        {COINS, T::Int},
        {SELECTED_OBJECT, T::Int},
        {SUPPER_OFFER_SET, T::Bool},
        {USING_OBJECT_FROM_MENU, T::Bool},
        {AUTOSHOOT, T::Bool},
        {CHARACTER_ID, T::Int},
        {PRIVACYPOLICY, T::Bool},
        {SOUND, T::Bool},
        {RATE_INDEX, T::Int},
        {REVIEW_SUBMITTED, T::Bool},
        {RATED, T::Bool},
        {FREE_WEAPON_INDEX, T::Int},
    };
    for (const Plain& p : kPlain)
        if (p.key == key) return p.type;
    if (HasNumberAfter(key, LAST_UNLOCK_LEVEL)) return T::Int;
    // Does not clash with the plain SELECTED_OBJECT entry, which matches only as a whole key.
    if (HasNumberAfter(key, SELECTED_OBJECT_OFF)) return T::Int;
    if (HasNumberAfter(key, OBJECT_LOCK)) return T::Bool;
    if (IsStarKey(key)) return T::Bool;
    return std::nullopt;
}

}  // namespace sk::ProgressKeys
