/*
 * Writes the message into the text elements of all sizes, switches on the one asked for, shows the
 * screen and starts a timer that hides it again.
 */
#include "core/kdr_notification.h"

#include "platform/engine/log.h"
#include "platform/screens/screen_manager.h"

namespace sk {

void KDR_Notification::Describe(TypeBuilder<KDR_Notification>& t) {
    t.About("The notification screen: shows a short message in the text that fits it.");
    t.Field("NotificationText", &KDR_Notification::NotificationText)
        .Doc("One text per text size; exactly one is shown at a time.")
        .NonEmpty();
}

void KDR_Notification::ShowNotification(const std::string& Message, int sizeindex, float HideAfterTime) {
    for (const Ref<Text>& t : NotificationText) {
        if (!t) continue;
        t->text = Message;
        t->gameObject().SetActive(false);
    }
    // Callers pass 0; a size that is not there leaves every element hidden rather than failing.
    if (sizeindex >= 0 && static_cast<size_t>(sizeindex) < NotificationText.size())
        if (Text* shown = NotificationText[static_cast<size_t>(sizeindex)].get()) shown->gameObject().SetActive(true);
    Log::Info("Method is calling");
    ScreenManager::ShowScreen("Menu", "Notification");
    StartSequence(HideAfter(HideAfterTime));
}

// The timer knows nothing of the message it was started for: with one message at 0 s and another
// at 3 s, both for 5 s, the screen hides at 5 s, two seconds into the second.
Sequence KDR_Notification::HideAfter(float seconds) {
    co_await WaitSeconds(seconds);
    ScreenManager::HideScreen("Menu", "Notification");
}

}  // namespace sk
