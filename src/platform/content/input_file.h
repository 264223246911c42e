#pragma once
// A file named from outside the program (on the command line, or found in a content folder), read
// whole only when it is a regular file of a bounded size: a folder, a device such as /dev/zero or
// /dev/urandom, a pipe or a socket, or a file larger than the bound is a named problem instead of
// a hang or memory eaten without end.
#include <cstddef>
#include <string>

namespace sk {

// Bounds of the files the program reads, each far above any real one.
constexpr size_t kMaxDeviceFileBytes = size_t{1} << 20;    // a device description
constexpr size_t kMaxScriptFileBytes = size_t{16} << 20;   // a script
constexpr size_t kMaxContentFileBytes = size_t{64} << 20;  // a scene, template or data asset

struct InputFileProblem {
    enum class Kind { None, CannotOpen, Folder, NotRegular, TooLarge, CannotRead } kind = Kind::None;
    // Worded to follow the file's name: "is a folder, not a file", "is not a regular file (a
    // device, pipe or socket)", "is larger than 1048576 bytes", "cannot be opened (No such file
    // or directory)".
    std::string message;
    explicit operator bool() const { return kind != Kind::None; }
};

// Reads the file at path into text, or says what keeps it from being read.
InputFileProblem ReadInputFile(const std::string& path, size_t maxBytes, std::string& text);

}  // namespace sk
