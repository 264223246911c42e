#pragma once
// The sprite and font catalogues of the content: names the UI may use, and sprite sizes.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/content/content.h"
#include "platform/engine/math.h"
#include "platform/engine/service.h"

namespace sk {

constexpr float kMaxSpritePixels = 16384;

// Reads content/ui/sprites.json ({"sprites": {"Name": {"size": [w, h]}}}) and
// content/ui/fonts.json ({"fonts": ["Regular", ...]}) under the content root, on first
// use and again whenever the root changes. A missing or broken file is logged and leaves its
// catalogue empty; it never stops the game, and validation reports it.
class UiAssets : public Service {
public:
    explicit UiAssets(World& world) : Service(world) {}

    bool HasSprite(const std::string& name);
    // The sprite's size in pixels; nothing for an unknown name.
    std::optional<Vector2> SpriteSize(const std::string& name);
    bool HasFont(const std::string& name);
    size_t spriteCount();
    size_t fontCount();

    // Reads both catalogues again.
    void Reload();
    // Reads both again and returns their problems, each with file and JSON path.
    std::vector<ContentIssue> Validate();

private:
    bool ReadCatalogue(const std::filesystem::path& file, nlohmann::json& out);
    void Problem(const std::filesystem::path& file, const std::string& jsonPath, const std::string& message);
    std::vector<ContentIssue> problems_;
    void EnsureLoaded();
    void LoadSprites(const std::filesystem::path& file);
    void LoadFonts(const std::filesystem::path& file);

    bool loaded_ = false;
    std::filesystem::path root_;
    std::map<std::string, Vector2, std::less<>> sprites_;
    std::set<std::string, std::less<>> fonts_;
};

}  // namespace sk
