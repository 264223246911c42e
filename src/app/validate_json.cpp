/*
 * Turns one content issue into a line of JSON. The nearest-name hint is cut out of the message
 * into its own key, and the column is looked up by reading the issue's file again.
 */
#include "app/validate_json.h"

#include <nlohmann/json.hpp>

#include "platform/content/input_file.h"
#include "platform/content/json_position.h"

namespace sk {

namespace {

// Nearest-name hints are written at the end of the message; an editor shows them apart.
void SplitHint(const std::string& message, std::string& text, std::string& hint) {
    // Splits `no type "Foo" (did you mean "Food"?)` into the text `no type "Foo"` and the hint
    // `Food`. A message that does not end this way stays whole, with an empty hint.
    static const std::string kOpen = " (did you mean \"", kClose = "\"?)";
    text = message;
    hint.clear();
    const size_t at = message.rfind(kOpen);
    if (at == std::string::npos || message.size() < kClose.size() ||
        message.compare(message.size() - kClose.size(), kClose.size(), kClose) != 0)
        return;
    const size_t from = at + kOpen.size();
    // The opening and closing parts can share one quote, as in `(did you mean "?)`; the length
    // below would then wrap around to a huge number.
    if (from > message.size() - kClose.size()) return;
    hint = message.substr(from, message.size() - kClose.size() - from);
    text = message.substr(0, at);
}

// Returns 0 for an unknown column: no file, a path that is not a JSON pointer, or a file that
// cannot be read.
int ColumnIn(const std::string& file, const std::string& pointer) {
    if (file.empty() || pointer.empty() || pointer[0] != '/') return 0;
    std::string text;
    if (ReadInputFile(file, kMaxContentFileBytes, text)) return 0;
    return ColumnOfPointer(text, pointer);
}

}  // namespace

std::string ValidationIssueJson(const ContentIssue& issue) {
    // The ordered type keeps keys as inserted, so the put calls fix their order in the output.
    nlohmann::ordered_json j;
    const auto put = [&](const char* key, const std::string& value) {
        if (!value.empty()) j[key] = value;
    };
    put("file", issue.file);
    if (issue.line > 0) j["line"] = issue.line;
    if (issue.line > 0)
        if (const int column = ColumnIn(issue.file, issue.jsonPath); column > 0) j["column"] = column;
    put("json_path", issue.jsonPath);
    put("object", issue.objectPath);
    put("component", issue.component);
    put("field", issue.field);
    j["severity"] = issue.warning ? "warning" : "error";
    std::string message, hint;
    SplitHint(issue.message, message, hint);
    j["message"] = message;
    put("hint", hint);
    put("origin", issue.origin);
    if (!issue.usedBy.empty()) j["used_by"] = issue.usedBy;
    // Content is outside input: bytes that are not UTF-8 stand as U+FFFD rather than stop the output.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace sk
