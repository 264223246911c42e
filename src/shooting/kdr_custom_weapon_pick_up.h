#pragma once
// A short-lived pickup that turns, at random, into one of the weapons or into a health box,
// gives it to the player on touch and disappears after the level's weapon stay time.
// Template use: a root with a trigger collider (SphereCollider, isTrigger) and this behaviour;
// AllWeapons lists one inactive display model per weapon (model a gives weapon list index a + 1,
// five models for the five weapons), HealthBox an inactive health box model. The player's body is
// on layer 11; the player's WeaponList and PlayerController are found in the scene.
#include <memory>
#include <string>
#include <vector>

#include "core/level_info.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/engine/sequence.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class KDR_CustomWeaponPickUp : public Behaviour {
public:
    static constexpr int kPlayerLayer = 11;

    int WeaponNumber = 0;
    std::string pickupSound;
    std::vector<Ref<GameObject>> AllWeapons;
    Ref<GameObject> HealthBox;
    int healthToAdd = 0;
    std::shared_ptr<KDR_LevelInfo> levelInfo;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    bool healthBox() const { return isHealthBox; }

    static void Describe(TypeBuilder<KDR_CustomWeaponPickUp>& t);

private:
    Sequence PickupRoutine();

    Transform* myTransform = nullptr;
    bool isHealthBox = false;
};

}  // namespace sk
