#pragma once
// The shooting level manager's weapons: the free weapons handed out while the level is prepared,
// the weapon taken out at the start (the menu's object or the stored free weapon), every unlocked
// weapon when the manager asks for them, and the weapons put away at the end.
namespace sk {

class KDR_Shooter_GamePlayManager;

class ShooterLoadout {
public:
    explicit ShooterLoadout(KDR_Shooter_GamePlayManager& owner) : owner_(owner) {}

    // Only the weapons the level gives for free, and the first entry taken out.
    void HandOutFreeWeapons();
    // The menu's object (or the stored free weapon) given and taken out, and every unlocked
    // object too when the manager gives all unlocked weapons.
    void TakeOutStartWeapon();
    // Every weapon taken away but the first, which is taken out.
    void PutAway();

    void SetHasWeapon(int index, bool has);
    void SelectWeapon(int index);

private:
    // The free weapon's offset to take out when the stored flag says "free weapon": the stored
    // one when it is a free weapon of this level, else the menu's object.
    int StoredFreeWeapon(int menuObject);

    KDR_Shooter_GamePlayManager& owner_;
};

}  // namespace sk
