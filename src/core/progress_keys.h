#pragma once
// The keys of the progress store and how composite keys are spelled. Stored progress must still
// be read after an update, so every subsystem spells its keys through here.
#include <optional>
#include <string>
#include <string_view>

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

}  // namespace sk::ProgressKeys
