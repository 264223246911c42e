#pragma once
// The record of the missions of a level: its three stars, and the mission lines with their
// texts and ticks for the level being played.
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"

namespace sk {

class GameObject;
class Text;
template <class T>
class TypeBuilder;

class KDR_MissionStarsStatus : public Behaviour {
public:
    Ref<GameObject> Star1;
    Ref<GameObject> Star2;
    Ref<GameObject> Star3;

    // Level number from 1, in the chosen mode ModesNumber.
    void SetLevelStarsStatus(int LevelNumber);

    static void Describe(TypeBuilder<KDR_MissionStarsStatus>& t);
};

class KDR_MissionStatementText : public Behaviour {
public:
    int MissionTextID = 0;
    Ref<GameObject> MissionStatusTick;
    Ref<Text> MissionText;

    void WhenStarIsSecuredForThisID();
    void WhenStarIsNotSecuredForThisID();
    void writeMissionStatement(std::string MissionStatement);

    static void Describe(TypeBuilder<KDR_MissionStatementText>& t);
};

class KDR_MissionStatmentsAndProgress : public Behaviour {
public:
    std::vector<Ref<KDR_MissionStatementText>> kDR_MissionStatementText;

    void Start() override;
    void UpdateTheMissionStatmentsAndProgress();

    static void Describe(TypeBuilder<KDR_MissionStatmentsAndProgress>& t);
};

}  // namespace sk
