#include "shooting/shooter_hud.h"

#include <charconv>
#include <string>
#include <string_view>

#include "core/progress_keys.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "shooting/kdr_shooter_game_play_manager.h"

namespace sk {

namespace {

void SetShown(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace

void ShooterHud::ShowHealth(float current, float full) {
    if (owner_.HeathFillImage) owner_.HeathFillImage->set_fillAmount(current / full);
    if (!owner_.PlayerHealth) return;
    // Every fixed step, though the health seldom changes: the label is put together in place and
    // written only when it reads otherwise.
    char label[32];
    char* end;
    if (owner_.ShowHealthInPersentage) {
        end = std::to_chars(label, label + 12, static_cast<int>(current / full * 100)).ptr;
        *end++ = ' ';
        *end++ = '%';
    } else {
        end = std::to_chars(label, label + 12, static_cast<int>(current)).ptr;
        *end++ = '/';
        end = std::to_chars(end, end + 12, static_cast<int>(full)).ptr;
    }
    const std::string_view text(label, static_cast<size_t>(end - label));
    if (owner_.PlayerHealth->text != text) owner_.PlayerHealth->text.assign(text);
}

void ShooterHud::ShowHeadShotCounter(int target, int count) {
    if (owner_.HeadShortCount) owner_.HeadShortCount->text = std::to_string(target) + "/" + std::to_string(count);
}

void ShooterHud::ShowHeadShotHolder(bool shown) { SetShown(owner_.HeadShortCountParent, shown); }

void ShooterHud::ShowTouchControls(bool shown) { SetShown(owner_.TouchControlsCanvas, shown); }

void ShooterHud::LoadAutoShoot() {
    SaveStore& store = owner_.world().store();
    bool& on = KDR_Shooter_GamePlayManager::EnableAutoShoot();
    on = store.LoadBool(ProgressKeys::AUTOSHOOT, ProgressKeys::kAutoShootDefault);
    store.SaveBool(ProgressKeys::AUTOSHOOT, on);
    // The switch shows the setting too; set quietly, since the setting did not change.
    if (owner_.AutoShootToggle) owner_.AutoShootToggle->SetIsOnWithoutNotify(on);
    if (owner_.CheckForAutoShootSeparatePannels) ShowAutoShootObjects(on);
}

void ShooterHud::SetAutoShoot(bool on) {
    KDR_Shooter_GamePlayManager::EnableAutoShoot() = on;
    owner_.world().store().SaveBool(ProgressKeys::AUTOSHOOT, on);
    // The objects show the flag, which the switch has just set.
    if (owner_.CheckForAutoShootSeparatePannels) ShowAutoShootObjects(on);
}

void ShooterHud::ShowAutoShootObjects(bool on) {
    SetShown(owner_.AutoShootPanelOn, on);
    SetShown(owner_.AutoShootUIOn, on);
    SetShown(owner_.AutoshootPanelOff, !on);
    SetShown(owner_.AutoshootUIOff, !on);
}

}  // namespace sk
