#include "platform/reflect/declarations.h"

#include <algorithm>

namespace sk {

void Declarations::Event(std::string name) {
    if (!IsEvent(name)) events_.push_back(std::move(name));
}

void Declarations::Screen(std::string category, std::string name) {
    if (!IsScreen(category, name)) screens_.push_back({std::move(category), std::move(name)});
}

bool Declarations::IsEvent(std::string_view name) const {
    return std::find(events_.begin(), events_.end(), name) != events_.end();
}

bool Declarations::IsScreen(std::string_view category, std::string_view name) const {
    return std::any_of(screens_.begin(), screens_.end(),
                       [&](const DeclaredScreen& s) { return s.category == category && s.name == name; });
}

void Declarations::ResetRunValues() const {
    for (const auto& v : runValues_) v.reset();
}

}  // namespace sk
