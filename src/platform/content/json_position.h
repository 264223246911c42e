#pragma once
// Line numbers of JSON pointers and byte offsets in a content file's text.
#include <string>

namespace sk {

// The 1-based line at which the value named by a JSON pointer ("/objects/0/name") begins in
// text, or the line of its nearest existing parent; 0 when the text does not parse that far.
int LineOfPointer(const std::string& text, const std::string& pointer);
// The 1-based column (in bytes) at which that value begins on its line; 0 when it is not found.
int ColumnOfPointer(const std::string& text, const std::string& pointer);
// A key as one segment of a JSON pointer: "~" becomes "~0" and "/" becomes "~1".
std::string PointerSegment(const std::string& key);
// The 1-based line holding a byte offset.
int LineOfOffset(const std::string& text, size_t offset);

}  // namespace sk
