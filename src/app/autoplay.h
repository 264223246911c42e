#pragma once
// The autoplay bot: plays the game the way a competent player would — presses start, turns
// towards the enemies it can see, fires, picks up what lies near, and answers the outcome and
// rate-us screens. It drives the player's input and looks at what a player sees, and reads the
// game's state in two places only: whether the level's missions allow melee weapons alone (the
// spawner's level record, which the start screen states in words) and where the driving path
// leads next (the arrow manager's arrows, which a player sees on the road).
#include <string>
#include <vector>

#include "app/autoplay_drive.h"
#include "platform/engine/math.h"
#include "platform/engine/service.h"
#include "platform/engine/world.h"

namespace sk {

class Button;
class CameraControl;
class CharacterDamage;
class Collider;
class GameObject;
class KDR_Spawnpoint;
class KDR_CustomWeaponPickUp;
class LocationDamage;
class PlayerController;
class PlayerInput;
class Screen;

class Autoplay : public Service {
public:
    explicit Autoplay(World& world) : Service(world), random_(StreamSeed(world.config().seed)) {}

    // The bot draws from its own stream, seeded from the run's seed, so that a change to the bot
    // never shifts the game's own draws for a seed.
    static uint64_t StreamSeed(uint64_t runSeed) { return runSeed ^ 0x626f742073747265ull; }
    RandomGenerator& random() { return random_; }

    void SetEnabled(bool on);
    bool enabled() const { return enabled_; }
    // Before the frame's updates, so the player's input is set when the game reads it.
    void BeginFrame() override;
    // The mode the bot chooses on the modes screen.
    void SetMode(int mode) { mode_ = playingMode_ = mode; }
    int mode() const { return mode_; }
    // Why the bot cannot go on (no level left to choose), or empty.
    const std::string& stopReason() const { return stopReason_; }
    // The level the first pass through the level selection picks, instead of the next one to
    // play; 0 for the next one. A locked level stops the walk, naming it.
    void SetFirstLevel(int level) { firstLevel_ = level; }

private:
    // The menu scene's screens, from launch to a level (autoplay_menu.cpp).
    bool AnswerMenu();
    // The shop between levels (autoplay_shop.cpp): looks at every object, buys the dearest one
    // it can afford when that beats the one it uses, uses it, and leaves. The next tap, or
    // nullptr when the screen is not ready for one.
    Button* AnswerShop(Screen& screen);
    // Something better than the weapon in use may be bought: worth going home after a level.
    bool WantsShop() const;
    bool AnswerScreens();
    // The mode to pick on the modes screen: the chosen one, or what unlocks it while it is locked.
    int ModeToChoose(Screen& screen) const;
    // Ads, the cross promotion, the rate-us popup, reward videos and a pause (autoplay_services.cpp).
    bool AnswerServices();
    bool PressInScreen(Screen* screen, const char* op, int arg = -1);
    bool PressButtonCalling(const std::string& op);
    void DrivePlayer(PlayerController& player);
    float TurnTowards(PlayerInput& in, PlayerController& player, Vector3 direction) const;
    GameObject* ChooseTarget(PlayerController& player, Vector3 eye, bool& visible, Vector3& aim) const;
    bool AimPoint(Vector3 eye, GameObject& enemy, Vector3& aim) const;
    bool Sees(Vector3 eye, GameObject& target, Vector3 aimPoint) const;
    bool Clear(Vector3 from, Vector3 to, int wallMask) const;
    bool Walkable(Vector3 from, Vector3 to, int wallMask) const;
    bool ChooseDetour(PlayerController& player, Vector3 targetPos, Vector3& out);
    bool ChooseWander(PlayerController& player, Vector3& out);
    bool NearestPickup(PlayerController& player, Vector3& out) const;
    // The weapon the level's missions call for (autoplay_weapons.cpp).
    bool MeleeOnlyLevel() const;
    // With the main camera's control (or none); true when it began taking out another weapon.
    bool HoldWeaponForLevel(CameraControl* control);
    void FindPlaces(PlayerController& player);

    RandomGenerator random_;
    bool enabled_ = false;
    AutoplayDriver driver_;  // behind the wheel in a driving level
    int mode_ = 0;
    int playingMode_ = 0;  // the mode last picked on the modes screen
    std::string stopReason_;
    int firstLevel_ = 0;
    std::vector<Screen*> menuScreens_;
    unsigned long long menuScreensVersion_ = 0;
    const char* lastMenuScreen_ = nullptr;
    double menuNextPress_ = 0;
    // What the bot saw of each shop object on its last visit.
    struct ShopSeen {
        int price = 0;
        bool usable = false;   // owned, lent or freed by an offer: the use button shows
        bool buyable = false;  // the buy button shows
    };
    std::vector<ShopSeen> shopSeen_;
    int shopLooking_ = -1;  // the object whose button was pressed last, read on the next tap
    int shopLooked_ = 0;    // objects looked at on this visit
    bool shopUsedThisVisit_ = false;
    bool shopBrowsed_ = false;
    bool shopDue_ = true;   // a visit comes before the next level
    int shopUsing_ = -1;    // the object the bot last chose with Use
    double nextPress_ = 0;  // unscaled time before which no button is pressed
    int lastAnswer_ = -1;   // the answer whose screen was up last frame
    std::vector<Screen*> answerScreens_;
    struct ServiceState {
        std::vector<Screen*> screens;
        unsigned long long version = 0;
        double nextPress = 0;
        int shownLast = -1;      // the screen answered last frame
        bool decided = false;    // what to do on the screen now up has been chosen
        bool takeVideo = false;  // the cleared screen's triple bonus
        bool rate = false;
        int stars = 0;
        bool clicked = false;  // the promotion was tapped in this showing
        bool pausedThisLevel = false;
        int cleared = 0;  // cleared screens seen: every second one takes the video
        int promos = 0;   // cross promotions seen: every second one is tapped
        double headsUpSince = -1;
    } services_;
    unsigned long long answerScreensVersion_ = 0;
    Vector3 lastPosition_;
    double lastProgress_ = 0;
    double strafeUntil_ = 0;
    float strafe_ = 0;
    CachedFind<PlayerController> players_;
    CachedFind<Button> buttons_;
    mutable CachedFind<CharacterDamage> characters_;
    mutable CachedFind<KDR_Spawnpoint> spawnPoints_;
    mutable CachedFind<KDR_CustomWeaponPickUp> pickups_;
    bool meleeLevel_ = false;  // this level's third star is for melee weapons only
    bool hasDetour_ = false;
    Vector3 detour_;
    double detourUntil_ = 0;
    std::vector<Vector3> places_;                 // open places of the map, for walking round walls
    mutable std::vector<LocationDamage*> parts_;  // scratch: an enemy's hit locations
    std::vector<Collider*> found_;                // scratch: what a place's overlap test found
    int placesScene_ = -1;                        // the scene activation the places belong to
};

}  // namespace sk
