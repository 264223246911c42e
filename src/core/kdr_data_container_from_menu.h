#pragma once
// Holds the modes, their levels and the catalogue for the whole game, finds the current level
// and records the stars the player earns. Created with the menu scene, whose data keeps its
// object across loads (KeepAcrossLoads); the first container stays, a later copy removes itself.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/level_info.h"
#include "core/mode_data.h"
#include "core/player_selectable.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/reflect/type_registry.h"
#include "platform/save/save_store.h"

namespace sk {

using AnalyticsValue = std::variant<int, float, bool, std::string>;
using AnalyticsParams = std::map<std::string, AnalyticsValue, std::less<>>;

class KDR_DataContainerFromMenu : public Behaviour {
public:
    // The current world's (core's run state).
    static Ref<KDR_DataContainerFromMenu>& instance();

    std::vector<PlayerSelectable> PlayerSelectables;
    std::vector<ModeBaseLevelInfo> modeBaseLevelInfos;
    std::vector<ModeData> modeDatas;

    void Awake() override;

    // Star n of the current level (mode ModesNumber, index CurrentlySelectedLevel - 1):
    // stored true once; a star already recorded writes nothing.
    void Star1Secured();
    void Star2Secured();
    void Star3Secured();
    bool ReturnStar1Status() const;
    bool ReturnStar2Status() const;
    bool ReturnStar3Status() const;
    // The entry that records star n of the current level, or nothing when it is recorded already:
    // for an end of level that saves its stars in one change with the rest of its outcome.
    std::optional<StoreEntry> StarToSecure(int star) const;
    // The three stars of the level with zero-based index LevelNumber in the current mode.
    void GetLevelStarsStatus(int LevelNumber, bool& Str1, bool& Str2, bool& Str3) const;

    // One custom event to the engine's analytics service.
    void SendAnalyticEvent(const std::string& EventName, const AnalyticsParams& parameters);

    // modeBaseLevelInfos[ModesNumber].LevelInfo[CurrentlySelectedLevel - 1] of the live container;
    // nullptr without a container or when the globals point outside the lists.
    static std::shared_ptr<KDR_LevelInfo> CurrentLevel();

    static void Describe(TypeBuilder<KDR_DataContainerFromMenu>& t);

private:
    void SecureStar(int star);
    bool StarStatus(int star) const;
};

// The route of SendAnalyticEvent to the engine's analytics service.
void SendEngineAnalyticsEvent(const std::string& name, const AnalyticsParams& parameters);

}  // namespace sk
