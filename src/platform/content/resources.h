#pragma once
// Templates loaded by path as built-in resources.
#include <string>

namespace sk {

class GameObject;

// Templates by path, the way built-in resources are loaded; nullptr (and a warning naming the
// file looked for) when there is none.
struct Resources {
    static GameObject* Load(const std::string& path);
};

}  // namespace sk
