// Reading content JSON: the document is built by a SAX handler of our own, which refuses deep
// nesting, finds keys given twice and counts a scene's objects as it goes. The library's
// callback parser did the first two, but it scans the parent list again each time a value in it
// ends, so a list of n objects cost n * n / 2 steps.
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/content_json.h"
#include "platform/content/json_position.h"

namespace sk {

using nlohmann::json;

namespace {

class ContentSax {
public:
    ContentSax(json& root, JsonDocument kind) : root_(root), kind_(kind) {}

    // Why the parse stopped early, if it did.
    enum class Stop { None, Syntax, Unreadable, TooDeep, TooManyObjects };
    Stop stop = Stop::None;
    std::string message;
    size_t byte = 0;
    std::string stopPath;
    std::vector<std::string> duplicates;  // JSON paths

    bool null() { return Put(json(nullptr)); }
    bool boolean(bool v) { return Put(json(v)); }
    bool number_integer(json::number_integer_t v) { return Put(json(v)); }
    bool number_unsigned(json::number_unsigned_t v) { return Put(json(v)); }
    bool number_float(json::number_float_t v, const std::string&) { return Put(json(v)); }
    bool string(std::string& v) { return Put(json(std::move(v))); }
    bool binary(json::binary_t& v) { return Put(json::binary(std::move(v))); }

    bool start_object(std::size_t) {
        if (!Open()) return false;
        const bool gameObject = kind_ == JsonDocument::Objects && (frames_.empty() || frames_.back().objectList);
        if (gameObject && ++objects_ > kMaxObjectsPerFile) {
            Halt(Stop::TooManyObjects, "the file holds more than " + std::to_string(kMaxObjectsPerFile) +
                                           " objects; reading stopped at this one");
            return false;
        }
        json* v = Slot(json(json::value_t::object));
        frames_.push_back({v, false, gameObject, false, 0, nullptr, nullptr});
        return true;
    }
    bool key(std::string& k) {
        Frame& f = frames_.back();
        // One look-up finds the key's slot and whether it was given before.
        auto [it, fresh] = f.value->get_ref<json::object_t&>().try_emplace(std::move(k));
        f.key = &it->first;
        f.slot = &it->second;
        if (!fresh) duplicates.push_back(Path());
        // A scene written as {"objects": [...]} is no object of its own.
        if (frames_.size() == 1 && f.gameObject && it->first == "objects") {
            f.gameObject = false;
            --objects_;
        }
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) {
        if (!Open()) return false;
        bool list = false;
        if (kind_ == JsonDocument::Objects) {
            if (frames_.empty()) list = true;
            else if (const Frame& p = frames_.back(); !p.array)
                list =
                    p.key && ((frames_.size() == 1 && *p.key == "objects") || (p.gameObject && *p.key == "children"));
        }
        json* v = Slot(json(json::value_t::array));
        frames_.push_back({v, true, false, list, 0, nullptr, nullptr});
        return true;
    }
    bool end_array() { return Close(); }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        // Syntax errors are the 1xx kind; anything else (a number beyond a double) is a value
        // that cannot be held.
        Halt(e.id >= 100 && e.id < 200 ? Stop::Syntax : Stop::Unreadable, e.what());
        byte = position;
        return false;
    }

    std::string Path() const {
        std::string p;
        for (const auto& f : frames_)
            p += "/" + (f.array ? std::to_string(f.index) : f.key ? PointerSegment(*f.key) : "");
        return p;
    }

private:
    struct Frame {
        json* value;
        bool array;
        bool gameObject;  // a scene's or template's object (counted)
        bool objectList;  // a list whose elements are objects: the scene's, or children
        size_t index;
        const std::string* key;  // the object's current key, as the object holds it
        json* slot;              // and its value
    };

    void Halt(Stop why, std::string text) {
        if (stop != Stop::None) return;
        stop = why;
        message = std::move(text);
        stopPath = Path();
    }
    bool Open() {
        if (frames_.size() < static_cast<size_t>(kMaxJsonDepth)) return true;
        Halt(Stop::TooDeep, "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels of lists and objects");
        return false;
    }
    bool Close() {
        frames_.pop_back();
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
        return true;
    }
    // Where a new value goes: the root, the end of the open list, or the open object's key (a
    // key given twice keeps its last value, as the library's own reader does).
    json* Slot(json&& v) {
        if (frames_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Frame& f = frames_.back();
        if (f.array) {
            f.value->push_back(std::move(v));
            return &f.value->back();
        }
        *f.slot = std::move(v);
        return f.slot;
    }
    bool Put(json&& v) {
        Slot(std::move(v));
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
        return true;
    }

    json& root_;
    JsonDocument kind_;
    std::vector<Frame> frames_;
    size_t objects_ = 0;
};

}  // namespace

bool ParseContentJson(const std::string& label, const std::string& text, json& out, std::vector<ContentIssue>& issues,
                      JsonDocument kind) {
    ContentSax sax(out, kind);
    json::sax_parse(text, &sax);
    switch (sax.stop) {
        case ContentSax::Stop::None: break;
        case ContentSax::Stop::Syntax:
            issues.push_back({label, LineOfOffset(text, sax.byte > 0 ? sax.byte - 1 : 0), "", "", "", "",
                              "not valid JSON: " + sax.message});
            return false;
        case ContentSax::Stop::Unreadable:
            issues.push_back(
                {label, LineOfPointer(text, sax.stopPath), sax.stopPath, "", "", "", "cannot be read: " + sax.message});
            return false;
        case ContentSax::Stop::TooDeep: issues.push_back({label, 0, "", "", "", "", sax.message}); return false;
        case ContentSax::Stop::TooManyObjects:
            issues.push_back({label, LineOfPointer(text, sax.stopPath), sax.stopPath, "", "", "", sax.message});
            return false;
    }
    for (const auto& p : sax.duplicates)
        issues.push_back({label, LineOfPointer(text, p), p, "", "", "",
                          "the key is given twice in one object; only one value can count"});
    return true;
}

}  // namespace sk
