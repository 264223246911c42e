/*
 * Shows and hides screens by looking them up among the world's Screen components on their category
 * and name. A Screen's own Show and Hide take the same path as game code: they go to the current
 * world's ScreenManager, which finds the object, publishes the change, switches the object's
 * active state and then runs the screen's bindings. An unknown name is logged and changes nothing.
 * No list of open screens is kept, so the object's active flag is the only record of what is
 * shown.
 */
#include "platform/screens/screen_manager.h"

#include "platform/engine/world.h"
#include "platform/register_platform_types.h"
#include "platform/scenes/keep_across_loads.h"
#include "platform/screens/active_switch.h"
#include "platform/screens/screen.h"

namespace sk {

void Screen::Describe(TypeBuilder<Screen>& t) {
    t.About("Marks its object as one screen of the screen manager; showing the screen activates the object.");
    t.Field("Category", &Screen::Category)
        .Doc("Group of screens this one belongs to (\"Menu\", \"GamePlay\", ...).")
        .Field("Name", &Screen::Name)
        .Doc("Name of the screen within its category.")
        .Field("OnShown", &Screen::OnShown)
        .Doc("Calls made each time the screen is shown.")
        .Field("OnHidden", &Screen::OnHidden)
        .Doc("Calls made each time the screen is hidden.")
        .Op("Show", &Screen::Show)
        .Op("Hide", &Screen::Hide)
        .DefinesScreen([](const Screen& s) {
            return DeclaredScreen{s.Category, s.Name};
        });
}

void Screen::Show() { World::Current().Get<ScreenManager>().Show(Category, Name); }
void Screen::Hide() { World::Current().Get<ScreenManager>().Hide(Category, Name); }

void RegisterScreenTypes(TypeRegistry& r) {
    SK_COMPONENT(r, Screen);
    SK_COMPONENT(r, KeepAcrossLoads);
    SK_COMPONENT(r, ActiveSwitch);
}

// Linear search with exact comparison. If two screens share a category and name, the first in the
// list answers for both. Hidden screens have to be in this list too, or Show could not reach them.
Screen* ScreenManager::Find(std::string_view category, std::string_view name) const {
    for (Screen* s : screens_.Get(world(), true))
        if (s->Category == category && s->Name == name) return s;
    return nullptr;
}

unsigned long long ScreenManager::screensVersion() const { return world().typeVersion(TypeIdOf<Screen>()); }

// An unknown screen counts as not shown, without the error that Show and Hide log.
bool ScreenManager::IsShown(std::string_view category, std::string_view name) const {
    Screen* s = Find(category, name);
    return s && s->gameObject().activeSelf();
}

void ScreenManager::Show(const std::string& category, const std::string& name) {
    Screen* s = Find(category, name);
    if (!s) {
        Log::Error("Screen " + category + "/" + name + " does not exist");
        return;
    }
    // Published before the switch, so the record precedes whatever activation and the bindings
    // cause. Nothing checks the present state: showing a shown screen publishes and runs OnShown
    // again.
    world().observations().Publish(observed::ScreenChanged{category, name, true});
    // Code run by the activation may destroy the screen, so the pointer is held as a Ref and
    // tested again before its bindings are used.
    Ref<Screen> keep(s);
    s->gameObject().SetActive(true);
    if (keep) keep->OnShown.Invoke();
}

void ScreenManager::Hide(const std::string& category, const std::string& name) {
    Screen* s = Find(category, name);
    if (!s) {
        Log::Error("Screen " + category + "/" + name + " does not exist");
        return;
    }
    world().observations().Publish(observed::ScreenChanged{category, name, false});
    Ref<Screen> keep(s);
    s->gameObject().SetActive(false);
    if (keep) keep->OnHidden.Invoke();
}

void ScreenManager::ShowScreen(const std::string& category, const std::string& name) {
    World::Current().Get<ScreenManager>().Show(category, name);
}
void ScreenManager::HideScreen(const std::string& category, const std::string& name) {
    World::Current().Get<ScreenManager>().Hide(category, name);
}

}  // namespace sk
