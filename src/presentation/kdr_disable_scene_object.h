#pragma once
// Switches its own object off on the first frame: for objects that must be awake and then
// hidden until something shows them.
#include "platform/engine/behaviour.h"

namespace sk {

class KDR_DisableSceneObject : public Behaviour {
public:
    void Start() override { gameObject().SetActive(false); }
};

}  // namespace sk
