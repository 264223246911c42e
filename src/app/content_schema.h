#pragma once
// A JSON Schema (draft 2020-12) of the content format, made from the type registry, so editors
// complete and check scenes, templates and data assets as the loader reads them.
#include <nlohmann/json_fwd.hpp>

namespace sk {

class TypeRegistry;

// One schema for every content file: a scene ({"objects": [...]}), a template (one object), a
// data asset ({"$type": ...}), the scene index ({"scenes": [...]}) or a ui/ catalogue.
nlohmann::json ContentSchema(const TypeRegistry& registry);

}  // namespace sk
