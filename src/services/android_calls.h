#pragma once
// The game's calls into the Android system, each as its own short sequence of bridge calls:
// a toast, the share sheet with the game's store link, the installed applications, and store
// page links. Called from the behaviours that own them (the advertising's toast, the main
// menu's share button, the shop's scan, the promotion and rating buttons).
#include <string>
#include <string_view>
#include <vector>

namespace sk::AndroidCalls {

// Store addresses; the package or developer name follows as the value of the query key id.
inline constexpr const char* kStoreDetailsAddress = "market://details?id=";
inline constexpr const char* kStoreDeveloperAddress = "market://dev?id=";
inline constexpr const char* kDeveloperName = "Skirmish Studio";

// Percent-encodes everything but unreserved characters, so a name cannot add to or change the link.
std::string UrlEncode(std::string_view text);
std::string StorePageLink(std::string_view packageName);
std::string GameStorePageLink();  // the running game's own package
std::string DeveloperPageLink();
// Opens the address with the system (the store app or a browser).
void OpenStorePage(std::string_view packageName);
void OpenURL(const std::string& address);

// A short toast over the game, shown by the Android UI thread. Without an activity nothing is
// shown; off Android the text is logged.
void ShowToast(const std::string& text);
// The system share sheet offering the game's store link.
void ShareGameLink();
// Appends the installed packages' names, in Android's order, logging each. False, with the list
// untouched, when the game is not running on Android or the query failed before listing.
bool ListInstalledPackages(std::vector<std::string>& into);

// Control characters of outside text (SDK messages, package names) written visibly, so that
// a log line stays one line.
std::string LogSafe(std::string_view text);

}  // namespace sk::AndroidCalls
