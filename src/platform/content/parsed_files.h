#pragma once
// Content files parsed once per process: validation, scene loads and templates of every world
// in the process share one parse of each file while its bytes stay the same.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/content_issue.h"
#include "platform/content/content_json.h"

namespace sk {

struct ParsedJsonFile {
    std::string text;
    nlohmann::json doc;
    // What the parse found (keys given twice, or why the text is not JSON); ok is false when
    // the text could not be read as JSON at all.
    std::vector<ContentIssue> issues;
    bool ok = false;
    JsonDocument kind = JsonDocument::Data;  // what it was read as
};

// The file's parse, made on the first read and given again while the file holds the same
// bytes; nullptr (and a problem in issues) when it is a folder or cannot be opened.
std::shared_ptr<const ParsedJsonFile> ReadParsedJsonFile(const std::filesystem::path& file,
                                                         std::vector<ContentIssue>& issues,
                                                         JsonDocument kind = JsonDocument::Data);

// How many parses the process has made, for tests and benchmarks.
size_t ParsedJsonFileParses();

}  // namespace sk
