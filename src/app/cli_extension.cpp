/*
 * Keeps the list of extensions and the camera picture writer for the program to read back.
 */
#include "app/cli_extension.h"

namespace sk {

namespace {
// A static inside a function is built on first use, so registering works even during another
// file's static initialisation.
std::vector<std::unique_ptr<CliExtension>>& Extensions() {
    static std::vector<std::unique_ptr<CliExtension>> list;
    return list;
}
CameraPictureWriter& Writer() {
    static CameraPictureWriter writer;
    return writer;
}
}  // namespace

void AddCliExtension(std::unique_ptr<CliExtension> extension) { Extensions().push_back(std::move(extension)); }
const std::vector<std::unique_ptr<CliExtension>>& CliExtensions() { return Extensions(); }

void SetCameraPictureWriter(CameraPictureWriter writer) { Writer() = std::move(writer); }
const CameraPictureWriter& GetCameraPictureWriter() { return Writer(); }

}  // namespace sk
