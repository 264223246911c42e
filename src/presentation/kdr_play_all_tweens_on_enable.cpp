#include "presentation/kdr_play_all_tweens_on_enable.h"

#include "platform/engine/transform.h"

namespace sk {

namespace {
// While a hierarchy is being activated, Awake runs on a parent before its children's active
// state has been brought up to date, so "active" is read from the children's own flags: a child
// is collected when it and every object between it and the root are switched on.
void CollectActive(const GameObject& go, std::vector<Ref<TweenAnimation>>& out) {
    for (TweenAnimation* t : go.GetComponents<TweenAnimation>()) out.emplace_back(t);
    for (Transform* child : go.transform().children())
        if (child->gameObject().activeSelf()) CollectActive(child->gameObject(), out);
}
}  // namespace

void KDR_PlayAllTweensOnEnable::Awake() {
    AllChildTweens.clear();
    CollectActive(gameObject(), AllChildTweens);
}

void KDR_PlayAllTweensOnEnable::OnEnable() {
    for (const Ref<TweenAnimation>& t : AllChildTweens)
        if (t) t->DORewind();
    for (const Ref<TweenAnimation>& t : AllChildTweens)
        if (t) t->DORestart();
}

void KDR_PlayAllTweensOnEnable::OnDisable() {
    for (const Ref<TweenAnimation>& t : AllChildTweens)
        if (t) t->DOPause();
    for (const Ref<TweenAnimation>& t : AllChildTweens)
        if (t) t->DORewind();
}

}  // namespace sk
