#pragma once
// The "FinalPlaySubMenu" screen, where extra lives and bullets are bought for the coming level
// at prices that double after each purchase, and the sound on/off button stored under "SOUND".
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"

namespace sk {

class Button;
class Image;
class Text;
template <class T>
class TypeBuilder;

class KDR_FilnalPlayMenuManager : public Behaviour {
public:
    int LifePrice = 100;
    int BulletsPrice = 50;
    Ref<Text> LifePriceText;
    Ref<Text> bulletPriceText;
    Ref<Button> AddLivesButton;

    void Start() override;
    void Addlife();
    void AddBullets();

    static void Describe(TypeBuilder<KDR_FilnalPlayMenuManager>& t);
};

class KDR_SoundToggle : public Behaviour {
public:
    Ref<Image> On_Sound;
    Ref<Image> Off_Sound;
    std::string CLP;

    void Awake() override;
    void ToggleSound();

    static void Describe(TypeBuilder<KDR_SoundToggle>& t);

private:
    void Apply();
};

}  // namespace sk
