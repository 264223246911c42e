/*
 * Collects the names and run values that subsystems declare and answers lookups on them. Events
 * are kept three ways that must change together: a set for lookup by text, a bit per EventId index
 * for lookup by number, and a list in declaration order. The other kinds sit in small vectors
 * searched from the front.
 */
#include "platform/reflect/declarations.h"

#include <algorithm>

namespace sk {

void Declarations::Event(std::string name) {
    // A repeated name stops here, which keeps events_ free of duplicates. The set takes a copy, so
    // name is still whole for the id and the final move.
    if (!eventSet_.insert(name).second) return;
    const EventId id(name);
    // Indices are shared by the whole process, so there may be gaps: index 7 grows an empty vector
    // to 8, with 0 to 6 left false.
    if (id.index() >= eventIds_.size()) eventIds_.resize(id.index() + 1);
    eventIds_[id.index()] = true;
    events_.push_back(std::move(name));
}

void Declarations::Screen(std::string category, std::string name) {
    if (!IsScreen(category, name)) screens_.push_back({std::move(category), std::move(name)});
}

// The first declaration of a member stands; a later one with another kind or category is ignored.
void Declarations::ArgNames(std::string typeAndOp, NameKind kind, std::string category) {
    if (!ArgSlot(typeAndOp)) argSlots_.push_back({std::move(typeAndOp), kind, std::move(category)});
}

void Declarations::FieldNames(std::string typeAndField, NameKind kind, std::string category) {
    if (!FieldSlot(typeAndField)) fieldSlots_.push_back({std::move(typeAndField), kind, std::move(category)});
}

bool Declarations::IsEvent(std::string_view name) const { return eventSet_.find(name) != eventSet_.end(); }

bool Declarations::IsScreen(std::string_view category, std::string_view name) const {
    return std::any_of(screens_.begin(), screens_.end(),
                       [&](const DeclaredScreen& s) { return s.category == category && s.name == name; });
}

std::vector<std::string> Declarations::ScreenNames(std::string_view category) const {
    std::vector<std::string> out;
    for (const auto& s : screens_)
        if (s.category == category) out.push_back(s.name);
    return out;
}

const DeclaredRunValue* Declarations::FindRunValue(std::string_view name) const {
    for (const auto& v : runValues_)
        if (v.name == name) return &v;
    return nullptr;
}

// The result points into the vector, so a later ArgNames or FieldNames call can invalidate it.
const NameSlot* Declarations::FindSlot(const std::vector<NameSlot>& slots, std::string_view member) {
    for (const auto& s : slots)
        if (s.member == member) return &s;
    return nullptr;
}

const DeclaredOverwrite* Declarations::OverwriteOf(std::string_view type, std::string_view field) const {
    for (const auto& o : overwrites_)
        if (o.type == type && o.field == field) return &o;
    return nullptr;
}

// Can be const because the resets write to variables held elsewhere by reference, not to this
// object.
void Declarations::ResetRunValues() const {
    for (const auto& v : runValues_) v.reset();
}

}  // namespace sk
