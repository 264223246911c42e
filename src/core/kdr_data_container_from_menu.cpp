/*
 * Finds the level the player chose and reads and writes its stars in the world's save store. The
 * star methods go through StarToSecure and StarStatus, which build one and the same key from the
 * run-wide mode and level numbers, so those must name the level being played before a star is
 * recorded or asked for. The selected level counts from 1, while keys and lists count from 0,
 * hence the subtraction of 1 wherever the selected level is used. Describe adds the content checks
 * that keep the mode list, the level lists and the catalogue in agreement.
 */
#include "core/kdr_data_container_from_menu.h"

#include "core/kdr_constants.h"
#include "core/progress_keys.h"
#include "platform/engine/world.h"
#include "platform/save/save_store.h"
#include "platform/sdk/analytics_sdk.h"

namespace sk {

void KDR_DataContainerFromMenu::Awake() {
    if (instance() && instance().get() != this) {
        // Only the behaviour goes: the object may carry other things of its scene.
        world().Destroy(this);
        // Leaving before the assignment matters: otherwise the copy on its way out would replace
        // the container that callers reach through instance.
        return;
    }
    instance() = this;
}

std::optional<StoreEntry> KDR_DataContainerFromMenu::StarToSecure(int star) const {
    // With mode 0 and selected level 5, star 2 gets the key StarKey(0, 4, 2).
    std::string key =
        ProgressKeys::StarKey(KDR_Constants::ModesNumber(), KDR_Constants::CurrentlySelectedLevel() - 1, star);
    if (world().store().LoadBool(key, ProgressKeys::kStarDefault)) return std::nullopt;
    // Nothing is written here, so until the caller saves the entry a second call hands out the
    // same one again.
    return StoreEntry::Bool(key, true);
}

// Saves at once, as a change of its own. Code that saves the star together with other values takes
// the entry from StarToSecure instead.
void KDR_DataContainerFromMenu::SecureStar(int star) {
    if (std::optional<StoreEntry> e = StarToSecure(star)) world().store().SaveBool(e->key, true);
}

bool KDR_DataContainerFromMenu::StarStatus(int star) const {
    return world().store().LoadBool(
        ProgressKeys::StarKey(KDR_Constants::ModesNumber(), KDR_Constants::CurrentlySelectedLevel() - 1, star),
        ProgressKeys::kStarDefault);
}

void KDR_DataContainerFromMenu::Star1Secured() { SecureStar(1); }
void KDR_DataContainerFromMenu::Star2Secured() { SecureStar(2); }
void KDR_DataContainerFromMenu::Star3Secured() { SecureStar(3); }
bool KDR_DataContainerFromMenu::ReturnStar1Status() const { return StarStatus(1); }
bool KDR_DataContainerFromMenu::ReturnStar2Status() const { return StarStatus(2); }
bool KDR_DataContainerFromMenu::ReturnStar3Status() const { return StarStatus(3); }

// LevelNumber is already zero-based, so nothing is subtracted here; passing the selected level
// itself would read the stars of the level after it.
void KDR_DataContainerFromMenu::GetLevelStarsStatus(int LevelNumber, bool& Str1, bool& Str2, bool& Str3) const {
    const SaveStore& store = world().store();
    const int mode = KDR_Constants::ModesNumber();
    Str1 = store.LoadBool(ProgressKeys::StarKey(mode, LevelNumber, 1), ProgressKeys::kStarDefault);
    Str2 = store.LoadBool(ProgressKeys::StarKey(mode, LevelNumber, 2), ProgressKeys::kStarDefault);
    Str3 = store.LoadBool(ProgressKeys::StarKey(mode, LevelNumber, 3), ProgressKeys::kStarDefault);
}

void KDR_DataContainerFromMenu::SendAnalyticEvent(const std::string& EventName, const AnalyticsParams& parameters) {
    SendEngineAnalyticsEvent(EventName, parameters);
}

// A free function that reaches the service through the current world, so an event can be sent
// without a container.
void SendEngineAnalyticsEvent(const std::string& name, const AnalyticsParams& parameters) {
    EngineAnalyticsParams params;
    // The source is a map, so no key comes twice and no value overwrites another.
    for (const auto& [key, value] : parameters) params[key] = value;
    World::Current().Get<EngineAnalytics>().CustomEvent(name, params);
}

std::shared_ptr<KDR_LevelInfo> KDR_DataContainerFromMenu::CurrentLevel() {
    KDR_DataContainerFromMenu* c = instance().get();
    if (!c) return nullptr;
    const int mode = KDR_Constants::ModesNumber();
    const int index = KDR_Constants::CurrentlySelectedLevel() - 1;
    // Out-of-range globals are a caller's mistake; an empty answer beats reading past the lists.
    if (mode < 0 || static_cast<size_t>(mode) >= c->modeBaseLevelInfos.size()) return nullptr;
    const auto& levels = c->modeBaseLevelInfos[static_cast<size_t>(mode)].LevelInfo;
    // Selected level 1 reads entry 0. A selected level of 0 gives -1, which has to be refused
    // before the cast would turn it into a huge size.
    if (index < 0 || static_cast<size_t>(index) >= levels.size()) return nullptr;
    // The caller shares ownership of the level. The result can still be null when the list holds
    // an empty entry.
    return levels[static_cast<size_t>(index)];
}

void KDR_DataContainerFromMenu::Describe(TypeBuilder<KDR_DataContainerFromMenu>& t) {
    t.About("Holds the catalogue, the modes and their levels for the whole game, and records stars.");
    using C = KDR_DataContainerFromMenu;
    // Every mode button and the level lookup index these by mode number; mode 0 must exist.
    t.Field("PlayerSelectables", &C::PlayerSelectables)
        .Doc("The catalogue, by object number.")
        .Field("modeBaseLevelInfos", &C::modeBaseLevelInfos)
        .Doc("The levels of each mode, by mode number.")
        .NonEmpty()
        .Field("modeDatas", &C::modeDatas)
        .Doc("The modes, by mode number.")
        .NonEmpty()
        // Level selection offers NumberOfLevelsInMode levels of each mode: each needs its asset, and
        // an asset beyond the count is a level nobody reaches.
        .Check([](const C& c, ReadContext& ctx) {
            // A whole-game rule: a scene loaded on its own (a test, a tool) may hold fewer levels.
            if (!ctx.validating()) return;
            // Only too few level lists is an error here; a list beyond the last described mode
            // passes.
            if (c.modeDatas.size() > c.modeBaseLevelInfos.size())
                ctx.FieldError("modeDatas", std::to_string(c.modeDatas.size()) + " modes are described but only " +
                                                std::to_string(c.modeBaseLevelInfos.size()) +
                                                " have level lists (modeBaseLevelInfos)");
            // Stops at the shorter list: with 3 modes and 2 level lists, modes 0 and 1 are
            // compared and mode 2 is left to the error above.
            for (size_t m = 0; m < c.modeDatas.size() && m < c.modeBaseLevelInfos.size(); ++m) {
                const int n = c.modeDatas[m].NumberOfLevelsInMode;
                const size_t assets = c.modeBaseLevelInfos[m].LevelInfo.size();
                // Testing n >= 1 first keeps a negative count away from the cast, and makes a mode
                // with 0 levels fail even when its list is empty too.
                if (n >= 1 && static_cast<size_t>(n) == assets) continue;
                PathScope a(ctx, "modeDatas");
                PathScope b(ctx, std::to_string(m));
                ctx.FieldError("NumberOfLevelsInMode", "mode " + std::to_string(m) + " offers " + std::to_string(n) +
                                                           " levels but has " + std::to_string(assets) +
                                                           " level assets (modeBaseLevelInfos/" + std::to_string(m) +
                                                           "/LevelInfo); the two must agree");
            }
        })
        .Op("Star1Secured", &C::Star1Secured)
        .Op("Star2Secured", &C::Star2Secured)
        .Op("Star3Secured", &C::Star3Secured)
        // The menu places each entry's first template as its showcase model.
        .Check([](const C& c, const ContentProblem& problem) {
            // Goes on after a problem, so each entry without a usable first template is named with
            // its index.
            for (size_t i = 0; i < c.PlayerSelectables.size(); ++i) {
                const auto& templates = c.PlayerSelectables[i].SlectableTemplate;
                if (templates.empty() || !templates.front())
                    problem("PlayerSelectables/" + std::to_string(i) + "/SlectableTemplate",
                            "catalogue entry " + std::to_string(i) + " (\"" + c.PlayerSelectables[i].SelectableName +
                                "\") has no template for its showcase model");
            }
        });
}

}  // namespace sk
