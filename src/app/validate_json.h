#pragma once
// `skirmish validate --json`: one JSON object per content issue, one a line, for editors and CI
// annotation steps.
#include <string>

#include "platform/content/content.h"

namespace sk {

// The issue as one line of JSON (no newline). Keys are snake_case; a field the issue does not
// have is left out. The column is found again in the file's text from the JSON path.
std::string ValidationIssueJson(const ContentIssue& issue);

}  // namespace sk
