#pragma once
// The menu's short message banner: the screen "Notification" shows one text for a while and
// hides itself. It may sit on that screen, which starts hidden.
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/engine/sequence.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/text.h"

namespace sk {

class KDR_Notification : public Behaviour {
public:
    // The current world's (core's run state).
    static Ref<KDR_Notification>& instance();

    // One text element per text size inside the screen; exactly one is shown at a time.
    std::vector<Ref<Text>> NotificationText;

    // Known from the moment it is built: on a hidden screen it gets no Awake until first shown,
    // and callers reach it through instance to show it.
    KDR_Notification() { instance() = this; }

    // A later message replaces the text at once; each message's own timer still hides the
    // screen at its time.
    void ShowNotification(const std::string& Message, int sizeindex, float HideAfterTime);

    static void Describe(TypeBuilder<KDR_Notification>& t);

private:
    Sequence HideAfter(float seconds);
};

}  // namespace sk
