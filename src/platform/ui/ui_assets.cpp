/*
 * Reads the sprite and font catalogues under the content root and answers lookups from them. Each
 * lookup first calls EnsureLoaded, which reads both files when none were read yet or the root has
 * changed; edits under the same root are picked up by Reload or Validate. Problems are logged and
 * collected during the read, and a bad entry is skipped while the rest of its catalogue loads.
 */
#include "platform/ui/ui_assets.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/content/content.h"
#include "platform/content/input_file.h"
#include "platform/engine/world.h"

namespace sk {

namespace fs = std::filesystem;
using nlohmann::json;

bool UiAssets::ReadCatalogue(const fs::path& file, json& out) {
    std::string text;
    if (auto problem = ReadInputFile(file.string(), kMaxContentFileBytes, text)) {
        // A folder without catalogues is allowed: the UI then names no sprite or font.
        if (problem.kind == InputFileProblem::Kind::CannotOpen) {
            // Logged but not added to problems_, so Validate returns no issue for a catalogue that
            // cannot be opened.
            Log::Warning("UI catalogue " + file.string() + " cannot be opened");
            return false;
        }
        Problem(file, "", problem.message);
        return false;
    }
    std::vector<ContentIssue> found;
    const bool ok = ParseContentJson(file.string(), text, out, found);
    for (auto& i : found) {
        // The message is logged before the issue is moved into problems_, since a moved-from
        // string no longer holds it reliably.
        Log::Error("UI catalogue " + file.string() + " is " + i.message);
        problems_.push_back(std::move(i));
    }
    return ok;
}

void UiAssets::Problem(const fs::path& file, const std::string& jsonPath, const std::string& message) {
    ContentIssue i;
    i.file = file.string();
    i.jsonPath = jsonPath;
    i.message = message;
    Log::Error("UI catalogue " + file.string() + ": " + message);
    problems_.push_back(std::move(i));
}

std::vector<ContentIssue> UiAssets::Validate() {
    // Forces a read even when the catalogues are loaded, so the result reflects the files as they
    // are now. Reload clears problems_ first, so repeated calls don't pile up duplicates.
    Reload();
    return problems_;
}

void UiAssets::EnsureLoaded() {
    const fs::path& root = world().Get<Content>().root();
    if (loaded_ && root == root_) return;
    Reload();
}

void UiAssets::Reload() {
    root_ = world().Get<Content>().root();
    // Set before reading and kept even if a file fails, so a missing catalogue is not tried again
    // at every lookup.
    loaded_ = true;
    sprites_.clear();
    fonts_.clear();
    problems_.clear();
    LoadSprites(root_ / "ui" / "sprites.json");
    LoadFonts(root_ / "ui" / "fonts.json");
}

void UiAssets::LoadSprites(const fs::path& file) {
    json doc;
    if (!ReadCatalogue(file, doc)) return;
    // The order matters: indexing a non-const json with [] would insert a missing key, or throw on
    // a value such as an array, so the type and key are tested first.
    if (!doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_object()) {
        Problem(file, "", "expected {\"sprites\": {NAME: {\"size\": [w, h]}}}");
        return;
    }
    for (auto it = doc["sprites"].begin(); it != doc["sprites"].end(); ++it) {
        const json& e = it.value();
        // On a const json, [] with a missing key is undefined, hence the contains() test before
        // it.
        const json* size = e.is_object() && e.contains("size") ? &e["size"] : nullptr;
        auto pixels = [](const json& v) {
            return v.is_number() && v.get<double>() >= 0 && v.get<double>() <= kMaxSpritePixels;
        };
        // The length is tested before the elements are indexed. [64, 32] passes; [64], [64, -1]
        // and ["64", 32] do not.
        bool ok = size && size->is_array() && size->size() == 2 && pixels((*size)[0]) && pixels((*size)[1]);
        if (!ok) {
            Problem(file, "/sprites/" + it.key() + "/size",
                    "sprite \"" + it.key() + "\" needs \"size\": [width, height], each from 0 to " +
                        std::to_string(static_cast<int>(kMaxSpritePixels)));
            continue;
        }
        sprites_[it.key()] = {(*size)[0].get<float>(), (*size)[1].get<float>()};
    }
}

void UiAssets::LoadFonts(const fs::path& file) {
    json doc;
    if (!ReadCatalogue(file, doc)) return;
    if (!doc.is_object() || !doc.contains("fonts") || !doc["fonts"].is_array()) {
        Problem(file, "", "expected {\"fonts\": [NAME, ...]}");
        return;
    }
    for (size_t k = 0; k < doc["fonts"].size(); ++k) {
        const json& f = doc["fonts"][k];
        if (!f.is_string() || f.get<std::string>().empty()) {
            Problem(file, "/fonts/" + std::to_string(k), "a font is named by a string, got " + f.dump());
            continue;
        }
        // insert() reports false for a name already in the set. The first entry stays usable:
        // ["A", "B", "A"] keeps A and B and reports /fonts/2.
        if (!fonts_.insert(f.get<std::string>()).second)
            Problem(file, "/fonts/" + std::to_string(k), "font \"" + f.get<std::string>() + "\" is listed twice");
    }
}

bool UiAssets::HasSprite(const std::string& name) {
    EnsureLoaded();
    return sprites_.count(name) > 0;
}

std::optional<Vector2> UiAssets::SpriteSize(const std::string& name) {
    EnsureLoaded();
    auto it = sprites_.find(name);
    // Nothing means the name is unknown; a sprite listed as [0, 0] still returns a size.
    if (it == sprites_.end()) return std::nullopt;
    return it->second;
}

bool UiAssets::HasFont(const std::string& name) {
    EnsureLoaded();
    return fonts_.count(name) > 0;
}

size_t UiAssets::spriteCount() {
    EnsureLoaded();
    return sprites_.size();
}

size_t UiAssets::fontCount() {
    EnsureLoaded();
    return fonts_.size();
}

}  // namespace sk
