#pragma once
// `skirmish types`: the content reference, read from the type registry, and the JSON Schema of
// the content format.
#include <iosfwd>
#include <string>

namespace sk {

class TypeRegistry;

// Every type, grouped by the subsystem that registers it.
void PrintTypeList(const TypeRegistry& registry, std::ostream& out);
// One type's fields (type, default, what a reference points at, whether the game sets it at run
// time) and operations. False, with a hint on err, when no type has that name.
bool PrintType(const TypeRegistry& registry, const std::string& name, std::ostream& out, std::ostream& err);
void PrintEvents(const TypeRegistry& registry, std::ostream& out);
void PrintScreens(const TypeRegistry& registry, std::ostream& out);

}  // namespace sk
