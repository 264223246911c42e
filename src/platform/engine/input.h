#pragma once
// The input of the frame: keys, axes and the pointer.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace sk {

// Input of the current frame: keys pressed this frame, named axes, the pointer.
class InputState {
public:
    // Queued inputs take effect at the start of the next frame.
    void QueueKey(const std::string& key) { queuedKeys_.insert(key); }
    void SetAxis(const std::string& axis, float value) { axes_[axis] = value; }
    void SetPointer(Vector2 position, bool down) {
        pointer_ = position;
        pointerDown_ = down;
    }
    // A drag: the pointer moves now, and "Mouse X" / "Mouse Y" carry the movement during the
    // next frame only, as a pointer delta does.
    void MovePointer(Vector2 delta) {
        pointer_ = pointer_ + delta;
        queuedDelta_ = queuedDelta_ + delta;
    }
    void BeginFrame() {
        keysDown_.swap(queuedKeys_);
        queuedKeys_.clear();
        frameDelta_ = queuedDelta_;
        queuedDelta_ = {};
    }

    bool GetKeyDown(const std::string& key) const { return keysDown_.count(key) > 0; }
    float GetAxis(const std::string& axis) const {
        auto it = axes_.find(axis);
        float value = it == axes_.end() ? 0.0f : it->second;
        if (axis == "Mouse X") value += frameDelta_.x;
        if (axis == "Mouse Y") value += frameDelta_.y;
        return value;
    }
    bool pointerDown() const { return pointerDown_; }
    Vector2 pointer() const { return pointer_; }

private:
    std::set<std::string> keysDown_, queuedKeys_;
    std::map<std::string, float> axes_;
    Vector2 pointer_;
    Vector2 queuedDelta_, frameDelta_;
    bool pointerDown_ = false;
};

// The names keys go by, as a device reports them: letters A-Z, digits 0-9, F1-F12 and the
// named keys (Space, Escape, Return, the arrows...).
const std::vector<std::string>& KeyNames();
bool IsKeyName(const std::string& key);

struct Input {
    static bool GetKeyDown(const std::string& key);
    static float GetAxis(const std::string& axis);
    static bool GetMouseButton(int button);
    static Vector2 mousePosition();
};

}  // namespace sk
