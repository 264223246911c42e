/*
 * Implements the tween handle, which holds no tween state of its own. Each setter, control and
 * query resolves its index and generation through the manager, then changes or reads the state
 * found there. Playing, rewinding, killing and completing are passed on to the manager, while
 * pausing only clears a flag. When the handle does not resolve, setters return the handle
 * unchanged and queries return false or zero.
 */
#include "platform/tween/tween.h"

#include <algorithm>

#include "platform/tween/tween_manager.h"

namespace sk {

std::vector<std::string> EnumNames(LoopType) { return {"Restart", "Yoyo", "Incremental"}; }

// Each control resolves the handle first: a killed tween's slot carries a newer generation.
#define SK_TWEEN_STATE(ret)                    \
    TweenManager* m = Manager();               \
    if (!m) return ret;                        \
    auto* s = m->Resolve(index_, generation_); \
    if (!s) return ret

Tween& Tween::SetEase(Ease ease) {
    SK_TWEEN_STATE(*this);
    s->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    SK_TWEEN_STATE(*this);
    // Zero plays once, as one loop is the least a tween can play; any negative count is forever.
    s->loops = count < 0 ? -1 : std::max(1, count);
    s->loopType = type;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    SK_TWEEN_STATE(*this);
    // A negative delay counts as none.
    s->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetId(std::string id) {
    SK_TWEEN_STATE(*this);
    s->id = std::move(id);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    SK_TWEEN_STATE(*this);
    s->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    SK_TWEEN_STATE(*this);
    s->relative = relative;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    SK_TWEEN_STATE(*this);
    s->autoKill = autoKill;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    SK_TWEEN_STATE(*this);
    s->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    SK_TWEEN_STATE(*this);
    s->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::SetLink(const Object& target) {
    SK_TWEEN_STATE(*this);
    // Keeps the object's handle, not a pointer to it, and a separate flag that marks the tween as
    // linked.
    s->link = target.handle();
    s->linked = true;
    return *this;
}

void Tween::Play() {
    SK_TWEEN_STATE();
    m->DoPlay(*s);
}

void Tween::Pause() {
    SK_TWEEN_STATE();
    // The position stays as it is, so a later Play can go on from here.
    s->playing = false;
}

void Tween::Rewind() {
    SK_TWEEN_STATE();
    m->DoRewind(index_);
}

void Tween::Restart() {
    SK_TWEEN_STATE();
    m->DoRewind(index_);
    // The state is looked up afresh after the rewind instead of reusing s; if the handle no longer
    // resolves, nothing is played.
    if (auto* again = m->Resolve(index_, generation_)) m->DoPlay(*again);
}

void Tween::Kill(bool complete) {
    SK_TWEEN_STATE();
    m->DoKill(index_, complete);
}

void Tween::Complete() {
    SK_TWEEN_STATE();
    m->DoComplete(index_);
}

bool Tween::IsActive() const {
    SK_TWEEN_STATE(false);
    // Resolving is not enough: the state found must also count as live.
    return TweenManager::Live(*s);
}

bool Tween::IsPlaying() const {
    SK_TWEEN_STATE(false);
    // A completed tween that is still alive reports false here even if its playing flag is set.
    return TweenManager::Live(*s) && s->playing && !s->complete;
}

bool Tween::IsComplete() const {
    SK_TWEEN_STATE(false);
    return s->complete;
}

float Tween::Elapsed() const {
    SK_TWEEN_STATE(0.0f);
    // Three finished loops of 0.5 s and a position of 0.2 s give 1.7. The product is taken in
    // double, so precision is lost only in the final conversion to float.
    return static_cast<float>(static_cast<double>(s->completedLoops) * s->duration + s->position);
}

int Tween::CompletedLoops() const {
    SK_TWEEN_STATE(0);
    return static_cast<int>(s->completedLoops);
}

#undef SK_TWEEN_STATE

}  // namespace sk
