#pragma once
// The keys of the progress store and how composite keys are spelled. Stored progress must still
// be read after an update, so every subsystem spells its keys through here.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/kdr_constants.h"
#include "platform/save/save_store.h"

namespace sk::ProgressKeys {

inline constexpr std::string_view COINS = "COINS";
inline constexpr std::string_view LAST_UNLOCK_LEVEL = "LAST_UNLOCK_LEVEL";  // + mode number
inline constexpr std::string_view OBJECT_LOCK = "OBJECT_LOCK";              // + catalogue index
inline constexpr std::string_view SELECTED_OBJECT = "SELECTED_OBJECT";
inline constexpr std::string_view SELECTED_OBJECT_OFF = "SELECTED_OBJECT_OFF";  // + catalogue index
inline constexpr std::string_view SUPPER_OFFER_SET = "SUPPER_OFFER_SET";
inline constexpr std::string_view USING_OBJECT_FROM_MENU = "USING_OBJECT_FROM_MENU";
// The free weapon last taken up, stored with USING_OBJECT_FROM_MENU = false so that a later run
// takes out the same one: its offset, counted like a catalogue index (list entry - skip - 1).
inline constexpr std::string_view FREE_WEAPON_INDEX = "FREE_WEAPON_INDEX";
inline constexpr std::string_view AUTOSHOOT = "AUTOSHOOT";
inline constexpr std::string_view CHARACTER_ID = "CHARACTER_ID";
inline constexpr std::string_view PRIVACYPOLICY = "PRIVACYPOLICY";
inline constexpr std::string_view SOUND = "SOUND";
inline constexpr std::string_view RATE_INDEX = "RATE_INDEX";
inline constexpr std::string_view REVIEW_SUBMITTED = "REVIEW_SUBMITTED";
inline constexpr std::string_view RATED = "RATED";

// Defaults at read for the keys whose default is not a global of KDR_Constants
// ("COINS" reads with InitialCoins, "LAST_UNLOCK_LEVEL" + n with InitiallyUnlockedLevel).
inline constexpr bool kStarDefault = false;
inline constexpr int kSelectedObjectDefault = 0;
inline constexpr int kSelectedObjectOffDefault = 0;
inline constexpr bool kUsingObjectFromMenuDefault = true;
inline constexpr bool kAutoShootDefault = true;
inline constexpr int kCharacterIdDefault = -1;
inline constexpr bool kPrivacyPolicyDefault = false;
inline constexpr int kRateIndexDefault = 1;
inline constexpr bool kReviewSubmittedDefault = false;
inline constexpr bool kObjectLockDefaultInLevel = true;  // the shooting level's read only

// A prefix followed directly by the number in decimal: no separator, no padding.
inline std::string Composite(std::string_view prefix, int n) {
    std::string key(prefix);
    key += std::to_string(n);
    return key;
}

// "MODE0LEVEL9STAR3": mode number, zero-based level index, star 1 to 3.
inline std::string StarKey(int mode, int levelIndex, int star) {
    std::string key = "MODE";
    key += std::to_string(mode);
    key += "LEVEL";
    key += std::to_string(levelIndex);
    key += "STAR";
    key += std::to_string(star);
    return key;
}
inline std::string LastUnlockLevelKey(int mode) { return Composite(LAST_UNLOCK_LEVEL, mode); }
inline std::string ObjectLockKey(int n) { return Composite(OBJECT_LOCK, n); }
inline std::string SelectedObjectOffKey(int n) { return Composite(SELECTED_OBJECT_OFF, n); }

// The first-value rules ("stored as ... when the key does not exist"): an existing key is never
// rewritten. True when a value was written.
inline bool SaveIntIfAbsent(SaveStore& store, std::string_view key, int value) {
    if (store.HasKey(key)) return false;
    store.SaveInt(key, value);
    return true;
}
inline bool SaveBoolIfAbsent(SaveStore& store, std::string_view key, bool value) {
    if (store.HasKey(key)) return false;
    store.SaveBool(key, value);
    return true;
}

// The value type a key of the game holds, composite keys included; nullopt for a key the game
// never writes. Tools use it to read and write keys as the game would.
std::optional<StoreEntry::Type> KnownKeyType(std::string_view key);

// A value as text, read as the given type: a bool is "true" or "false" (no other spelling), an
// int a decimal within 32 bits. Empty when it is one (out holds it), else what is wrong.
std::string ParseValue(std::string_view key, StoreEntry::Type type, const std::string& text, int32_t& out);

// What a stored value of the key may hold, where the game gives it a range: coins are 0 and up;
// the last unlocked level of a mode runs from 1 to one past its last level (the value once every
// level is passed). levelsInMode holds each mode's number of levels; empty when not known, and
// then only the lower bound applies. nullopt for a key without a range.
struct ValueRange {
    int32_t min = INT32_MIN, max = INT32_MAX;
    std::string what;  // "a coin balance", "a level number of mode 0"
};
std::optional<ValueRange> RangeOf(std::string_view key, const std::vector<int>& levelsInMode);
// Empty when the value is in its key's range, else the problem, naming key, value and range; a
// mode the content does not have is a problem of its own.
std::string RangeProblem(std::string_view key, int32_t value, const std::vector<int>& levelsInMode);

// A coin balance after a payment or a price: it stops at the largest int instead of wrapping round,
// and never goes below 0.
int32_t AddCoins(int32_t balance, int64_t amount);

// The game's reads of the ranged keys (defaults InitialCoins and InitiallyUnlockedLevel): a value
// out of range is a logged warning naming the key, and the nearest value in range is used. The
// store is not rewritten; the next save of the key puts a sound value there.
int32_t LoadCoins(const SaveStore& store);
int32_t LoadLastUnlockLevel(const SaveStore& store, int mode);

}  // namespace sk::ProgressKeys
