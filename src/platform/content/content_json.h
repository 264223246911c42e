#pragma once
// Reading content JSON with the limits that keep hostile or mistaken files from exhausting the
// stack or the memory.
#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/content/content_issue.h"

namespace sk {

// What a content file holds: a scene's or template's objects are counted as they are read.
enum class JsonDocument { Data, Objects };

constexpr int kMaxJsonDepth = 96;
constexpr int kMaxTemplateNesting = 24;
constexpr size_t kMaxObjectsPerFile = 20000;

// Parses content JSON: not valid JSON, a number beyond a double, nesting deeper than
// kMaxJsonDepth, and (Objects) more than kMaxObjectsPerFile objects stop the reading (false);
// keys given twice in one object are reported and the reading goes on (true).
bool ParseContentJson(const std::string& label, const std::string& text, nlohmann::json& out,
                      std::vector<ContentIssue>& issues, JsonDocument kind = JsonDocument::Data);

}  // namespace sk
