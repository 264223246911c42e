/*
 * Recognises the keys of the progress store, checks values against their key's type and range, and
 * reads ranged values back within their limits. The type lookup and the range rules share one test
 * for a prefix followed by a number, so "LAST_UNLOCK_LEVEL01" has neither type nor range. RangeOf
 * holds the limits, RangeProblem puts a breach into words, and the loaders clamp to those limits
 * and log that wording. Nothing here writes to the store.
 */
#include "core/progress_keys.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "core/kdr_data_container_from_menu.h"
#include "platform/engine/log.h"

namespace sk::ProgressKeys {

namespace {

// The rest of a composite key after its prefix: a decimal number without sign or leading zeros.
bool IsNumber(std::string_view s) {
    // Ten digits cover every non-negative int and keep strtoll in UnlockMode far from overflow.
    if (s.empty() || s.size() > 10) return false;
    // Composite writes 7 as "7", so "07" is not a key of the game; "0" alone passes.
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
    // "MODE0LEVEL9STAR3" is cut to "0LEVEL9STAR3", then to "9STAR3", which leaves "3" for the last
    // test.
    if (key.substr(0, 4) != "MODE") return false;
    key.remove_prefix(4);
    const size_t level = key.find("LEVEL");
    if (level == std::string_view::npos || !IsNumber(key.substr(0, level))) return false;
    key.remove_prefix(level + 5);
    const size_t star = key.find("STAR");
    if (star == std::string_view::npos || !IsNumber(key.substr(0, star))) return false;
    const std::string_view n = key.substr(star + 4);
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
    // The plain SELECTED_OBJECT was compared whole above, so "SELECTED_OBJECT_OFF4" gets this far.
    // A prefix without its number matches nothing and ends as nullopt.
    if (HasNumberAfter(key, SELECTED_OBJECT_OFF)) return T::Int;
    if (HasNumberAfter(key, OBJECT_LOCK)) return T::Bool;
    if (IsStarKey(key)) return T::Bool;
    return std::nullopt;
}

std::string ParseValue(std::string_view key, StoreEntry::Type type, const std::string& text, int32_t& out) {
    const std::string quoted = "\"" + std::string(key) + "\"";
    if (type == StoreEntry::Type::Bool) {
        if (text == "true") out = 1;
        else if (text == "false") out = 0;
        else return quoted + " holds a bool: true or false, not \"" + text + "\"";
        return {};
    }
    // Decimal digits with an optional minus, nothing else: no blanks, no "+", no "0x".
    const bool digits = !text.empty() && text.size() <= 12 &&
                        text.find_first_not_of("0123456789", text[0] == '-' ? 1 : 0) == std::string::npos &&
                        text != "-";
    // At most 12 characters are converted, so the value fits in 64 bits and the 32-bit limits
    // below do the refusing: 2147483648 is turned down. Leading zeros pass, "007" giving 7. On an
    // error, out keeps its earlier value.
    long long v = 0;
    if (digits) {
        errno = 0;
        v = std::strtoll(text.c_str(), nullptr, 10);
    }
    if (!digits || errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
        return quoted + " holds an int: a whole number from " + std::to_string(INT32_MIN) + " to " +
               std::to_string(INT32_MAX) + ", not \"" + text + "\"";
    out = static_cast<int32_t>(v);
    return {};
}

namespace {

// The mode number of a "LAST_UNLOCK_LEVEL" key, or -1 for another key.
long long UnlockMode(std::string_view key) {
    // -1 cannot clash with a real mode, as the number in a key has no sign.
    if (!HasNumberAfter(key, LAST_UNLOCK_LEVEL)) return -1;
    return std::strtoll(std::string(key.substr(LAST_UNLOCK_LEVEL.size())).c_str(), nullptr, 10);
}

}  // namespace

std::optional<ValueRange> RangeOf(std::string_view key, const std::vector<int>& levelsInMode) {
    if (key == COINS) return ValueRange{0, INT32_MAX, "a coin balance"};
    const long long mode = UnlockMode(key);
    if (mode < 0) return std::nullopt;
    ValueRange r{1, INT32_MAX, "a level number of mode " + std::to_string(mode)};
    if (static_cast<unsigned long long>(mode) < levelsInMode.size()) {
        const int levels = levelsInMode[static_cast<size_t>(mode)];
        // 20 levels give a maximum of 21. With 0 levels it is 1, so max never drops below min,
        // which std::clamp in LoadInRange requires. The comparison with INT32_MAX keeps levels + 1
        // from overflowing.
        r.max = levels < INT32_MAX ? std::max(1, levels + 1) : INT32_MAX;
        r.what +=
            " (it has " + std::to_string(levels) + " levels; " + std::to_string(r.max) + " once every one is passed)";
    }
    return r;
}

std::string RangeProblem(std::string_view key, int32_t value, const std::vector<int>& levelsInMode) {
    const std::string quoted = "\"" + std::string(key) + "\"";
    const long long mode = UnlockMode(key);
    // This comes before the range test because RangeOf leaves the upper bound open for an unlisted
    // mode, and any value from 1 up would pass. With 3 modes listed, mode 3 is refused.
    if (mode >= 0 && !levelsInMode.empty() && static_cast<unsigned long long>(mode) >= levelsInMode.size())
        return quoted + ": the game has no mode " + std::to_string(mode) + " (its modes are 0 to " +
               std::to_string(levelsInMode.size() - 1) + ")";
    const std::optional<ValueRange> r = RangeOf(key, levelsInMode);
    if (!r || (value >= r->min && value <= r->max)) return {};
    std::string range = r->max == INT32_MAX ? std::to_string(r->min) + " and up"
                                            : "from " + std::to_string(r->min) + " to " + std::to_string(r->max);
    return quoted + " holds " + r->what + ", " + range + ", not " + std::to_string(value);
}

int32_t AddCoins(int32_t balance, int64_t amount) {
    // Both fit in 64 bits many times over, so the sum itself cannot overflow.
    const int64_t sum = static_cast<int64_t>(balance) + std::clamp<int64_t>(amount, INT64_MIN / 2, INT64_MAX / 2);
    // A balance of 100 with an amount of -150 gives 0, and the result does not show that 50 went
    // unpaid, so a caller has to compare price and balance beforehand.
    return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, INT32_MAX));
}

namespace {

int32_t LoadInRange(const SaveStore& store, std::string_view key, int32_t def, const std::vector<int>& levelsInMode) {
    const int32_t v = store.LoadInt(key, def);
    const std::optional<ValueRange> r = RangeOf(key, levelsInMode);
    if (!r || (v >= r->min && v <= r->max)) return v;
    // In a mode of 20 levels a stored 25 is read as 21, and a stored 0 as 1.
    const int32_t safe = std::clamp(v, r->min, r->max);
    Log::Warning("progress store: " + RangeProblem(key, v, levelsInMode) + "; read as " + std::to_string(safe));
    return safe;
}

}  // namespace

int32_t LoadCoins(const SaveStore& store) { return LoadInRange(store, COINS, KDR_Constants::InitialCoins(), {}); }

int32_t LoadLastUnlockLevel(const SaveStore& store, int mode) {
    // The levels of the live data container, when there is one (a gameplay scene started on its
    // own has none): each mode offers NumberOfLevelsInMode levels.
    std::vector<int> levels;
    if (const KDR_DataContainerFromMenu* c = KDR_DataContainerFromMenu::instance().get())
        for (const ModeData& m : c->modeDatas) levels.push_back(m.NumberOfLevelsInMode);
    // Without the counts only the lower bound of 1 applies. If they stayed, a stored 0 for an
    // unlisted mode would be logged as a missing mode instead of a level out of range.
    if (mode < 0 || static_cast<size_t>(mode) >= levels.size()) levels.clear();
    return LoadInRange(store, LastUnlockLevelKey(mode), KDR_Constants::InitiallyUnlockedLevel(), levels);
}

}  // namespace sk::ProgressKeys
