#pragma once
// The "CharacterSelection" screen: profile cards, the pick stored under "CHARACTER_ID", marked
// with a glow or a scale animation, and the profile panel of the picked character.
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"

namespace sk {

class Button;
class GameObject;
class Image;
class Text;
template <class T>
class TypeBuilder;

class KDR_HeadsUpScreen : public Behaviour {
public:
    std::vector<Ref<GameObject>> PlayerProfiles;

    void Start() override;
    void ChangeCharacterProfile(int _playerID);
    int playerIDShown() const { return playerID; }

    static void Describe(TypeBuilder<KDR_HeadsUpScreen>& t);

private:
    int playerID = -1;
};

class KDR_CharacterSelectionScreen : public Behaviour {
public:
    Ref<Button> SelectAndContinueButton;
    std::vector<Ref<GameObject>> SelectGlow;
    std::vector<Ref<GameObject>> SelectCharacterProfile;
    Ref<KDR_HeadsUpScreen> kDR_HeadsUpScreen;
    bool UseGlow = false;
    bool UseScaleAnimation = false;
    float ScaleObjectTo = 1.1f;

    void Start() override;
    void SelectedCharacter(int i);

    static void Describe(TypeBuilder<KDR_CharacterSelectionScreen>& t);
};

// The labels of one profile card; authored only.
class KDR_TeamMemberData : public Behaviour {
public:
    Ref<Text> JobTitle;
    Ref<Text> MemberName;
    Ref<Image> ProfilePicture;

    static void Describe(TypeBuilder<KDR_TeamMemberData>& t);
};

}  // namespace sk
