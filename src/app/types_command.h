#pragma once
// `skirmish types`: the content reference, read from the type registry, and the JSON Schema of
// the content format.
#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

namespace sk {

class TypeRegistry;

// Every type, grouped by the subsystem that registers it.
void PrintTypeList(const TypeRegistry& registry, std::ostream& out);
// One type's fields (type, default, what a reference points at, whether the game sets it at run
// time) and operations. False, with a hint on err, when no type has that name.
bool PrintType(const TypeRegistry& registry, const std::string& name, std::ostream& out, std::ostream& err);
void PrintEvents(const TypeRegistry& registry, std::ostream& out);
// `types --json`, keys in snake_case like the other commands' JSON: {"types": [every type in full],
// "layers": [...]}, or with a name that one type (false, with a hint on err, when there is none).
nlohmann::json TypesJson(const TypeRegistry& registry);
bool TypeJson(const TypeRegistry& registry, const std::string& name, nlohmann::json& out, std::ostream& err);
// {"events": [...]} and {"screens": [{"category", "name"}]}.
nlohmann::json EventsJson(const TypeRegistry& registry);
nlohmann::json ScreensJson(const TypeRegistry& registry);
void PrintScreens(const TypeRegistry& registry, std::ostream& out);

}  // namespace sk
