#pragma once
// The shooting level manager's HUD: the player's health label and bar, the head-shot counter, the
// auto-shoot switch with its stored setting and panels, and the touch controls.
namespace sk {

class KDR_Shooter_GamePlayManager;

class ShooterHud {
public:
    explicit ShooterHud(KDR_Shooter_GamePlayManager& owner) : owner_(owner) {}

    // "current/full", or the share in percent, and the bar filled to the share.
    void ShowHealth(float current, float full);
    // Target first, count second: "5/0".
    void ShowHeadShotCounter(int target, int count);
    void ShowHeadShotHolder(bool shown);
    void ShowTouchControls(bool shown);

    // The stored auto-shoot setting, loaded, kept, and shown on the switch and panels.
    void LoadAutoShoot();
    // The switch's new value, kept and stored.
    void SetAutoShoot(bool on);

private:
    void ShowAutoShootObjects(bool on);

    KDR_Shooter_GamePlayManager& owner_;
};

}  // namespace sk
