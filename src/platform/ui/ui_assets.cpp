#include "platform/ui/ui_assets.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/content/content.h"
#include "platform/engine/world.h"

namespace sk {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// The file's JSON, or nothing after logging why not.
bool ReadCatalogue(const fs::path& file, json& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("UI catalogue " + file.string() + " cannot be opened");
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    try {
        out = json::parse(ss.str());
    } catch (const json::parse_error& e) {
        Log::Error("UI catalogue " + file.string() + " is not valid JSON: " + e.what());
        return false;
    }
    return true;
}
}  // namespace

void UiAssets::EnsureLoaded() {
    const fs::path& root = world().Get<Content>().root();
    if (loaded_ && root == root_) return;
    Reload();
}

void UiAssets::Reload() {
    root_ = world().Get<Content>().root();
    loaded_ = true;
    sprites_.clear();
    fonts_.clear();
    LoadSprites(root_ / "ui" / "sprites.json");
    LoadFonts(root_ / "ui" / "fonts.json");
}

void UiAssets::LoadSprites(const fs::path& file) {
    json doc;
    if (!ReadCatalogue(file, doc)) return;
    if (!doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_object()) {
        Log::Error("UI catalogue " + file.string() + ": expected {\"sprites\": {NAME: {\"size\": [w, h]}}}");
        return;
    }
    for (auto it = doc["sprites"].begin(); it != doc["sprites"].end(); ++it) {
        const json& e = it.value();
        const json* size = e.is_object() && e.contains("size") ? &e["size"] : nullptr;
        bool ok = size && size->is_array() && size->size() == 2 && (*size)[0].is_number() && (*size)[1].is_number() &&
                  (*size)[0].get<float>() >= 0 && (*size)[1].get<float>() >= 0;
        if (!ok) {
            Log::Error("UI catalogue " + file.string() + ": sprite \"" + it.key() + "\" needs \"size\": [width, height], not negative");
            continue;
        }
        sprites_[it.key()] = {(*size)[0].get<float>(), (*size)[1].get<float>()};
    }
}

void UiAssets::LoadFonts(const fs::path& file) {
    json doc;
    if (!ReadCatalogue(file, doc)) return;
    if (!doc.is_object() || !doc.contains("fonts") || !doc["fonts"].is_array()) {
        Log::Error("UI catalogue " + file.string() + ": expected {\"fonts\": [NAME, ...]}");
        return;
    }
    for (const json& f : doc["fonts"]) {
        if (!f.is_string()) {
            Log::Error("UI catalogue " + file.string() + ": a font is named by a string, got " + f.dump());
            continue;
        }
        fonts_.insert(f.get<std::string>());
    }
}

bool UiAssets::HasSprite(const std::string& name) {
    EnsureLoaded();
    return sprites_.count(name) > 0;
}

std::optional<Vector2> UiAssets::SpriteSize(const std::string& name) {
    EnsureLoaded();
    auto it = sprites_.find(name);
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
