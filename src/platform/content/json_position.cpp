/*
 * Finds where a JSON pointer leads in the raw text, since a parsed document no longer knows its
 * lines. Tokens splits and unescapes the pointer, Scanner walks the text to the value, and the
 * offset becomes a line or column counted from 1. The scanner does not validate: when a step
 * cannot be followed, it settles for the innermost value it reached.
 */
#include "platform/content/json_position.h"

#include <vector>

namespace sk {

namespace {

class Scanner {
public:
    explicit Scanner(const std::string& s) : s_(s) {}

    // Finds the start of the value at tokens[depth..], starting at the value under the cursor.
    size_t Find(const std::vector<std::string>& tokens, size_t depth) {
        Ws();
        // In {"a": [5, 7]} the pointer "/a/1" ends at offset 10, the 7, while "/a/9" falls back to
        // offset 6, the start of the array. With a repeated key, the first one is followed.
        size_t start = i_;
        if (depth == tokens.size() || i_ >= s_.size()) return start;
        if (s_[i_] == '{') {
            ++i_;
            while (true) {
                Ws();
                if (i_ >= s_.size() || s_[i_] == '}') return start;
                std::string key = String();
                Ws();
                if (i_ < s_.size() && s_[i_] == ':') ++i_;
                if (key == tokens[depth]) return Find(tokens, depth + 1);
                SkipValue();
                Ws();
                if (i_ < s_.size() && s_[i_] == ',') ++i_;
                else return start;
            }
        }
        if (s_[i_] == '[') {
            ++i_;
            size_t want = 0;
            try {
                // A token that is no number throws here, and the array itself is the answer.
                want = std::stoul(tokens[depth]);
            } catch (...) {
                return start;
            }
            for (size_t idx = 0;; ++idx) {
                Ws();
                if (i_ >= s_.size() || s_[i_] == ']') return start;
                if (idx == want) return Find(tokens, depth + 1);
                SkipValue();
                Ws();
                if (i_ < s_.size() && s_[i_] == ',') ++i_;
                else return start;
            }
        }
        return start;
    }

private:
    void Ws() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t')) ++i_;
    }
    std::string String() {
        std::string out;
        if (i_ >= s_.size() || s_[i_] != '"') return out;
        ++i_;
        while (i_ < s_.size() && s_[i_] != '"') {
            // Steps over the backslash so that an escaped quote does not end the string.
            if (s_[i_] == '\\' && i_ + 1 < s_.size()) ++i_;
            out += s_[i_++];
        }
        // An unterminated string leaves the cursor one past the end, which is why bounds are
        // tested with < and >=, not equality.
        ++i_;
        return out;
    }
    void SkipValue() {
        Ws();
        if (i_ >= s_.size()) return;
        if (s_[i_] == '"') {
            String();
            return;
        }
        if (s_[i_] == '{' || s_[i_] == '[') {
            // One counter serves both bracket kinds. Strings are passed over whole, so a brace
            // inside text does not count.
            int depth = 0;
            while (i_ < s_.size()) {
                char c = s_[i_];
                if (c == '"') {
                    String();
                    continue;
                }
                if (c == '{' || c == '[') ++depth;
                if (c == '}' || c == ']') {
                    --depth;
                    if (depth == 0) {
                        ++i_;
                        return;
                    }
                }
                ++i_;
            }
            return;
        }
        while (i_ < s_.size() && s_[i_] != ',' && s_[i_] != '}' && s_[i_] != ']') ++i_;
    }

    const std::string& s_;
    size_t i_ = 0;
};

std::vector<std::string> Tokens(const std::string& pointer) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < pointer.size()) {
        if (pointer[i] == '/') ++i;
        size_t j = pointer.find('/', i);
        std::string t = pointer.substr(i, j == std::string::npos ? std::string::npos : j - i);
        // "~1" has to go first: "~01" stands for "~1", and undoing "~0" first would turn it into
        // "/".
        for (size_t p; (p = t.find("~1")) != std::string::npos;) t.replace(p, 2, "/");
        for (size_t p; (p = t.find("~0")) != std::string::npos;) t.replace(p, 2, "~");
        out.push_back(t);
        if (j == std::string::npos) break;
        i = j;
    }
    return out;
}

}  // namespace

int LineOfOffset(const std::string& text, size_t offset) {
    int line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

int ColumnOfPointer(const std::string& text, const std::string& pointer) {
    Scanner sc(text);
    const size_t at = sc.Find(Tokens(pointer), 0);
    // No value lies at the end of the text, so 0 means no column.
    if (at >= text.size()) return 0;
    const size_t lineStart = text.rfind('\n', at);
    // With a line break at offset 4 and the value at 6, the column is 6 - 5 + 1 = 2. Columns count
    // bytes.
    return static_cast<int>(at - (lineStart == std::string::npos ? 0 : lineStart + 1)) + 1;
}

int LineOfPointer(const std::string& text, const std::string& pointer) {
    Scanner sc(text);
    return LineOfOffset(text, sc.Find(Tokens(pointer), 0));
}

std::string PointerSegment(const std::string& key) {
    std::string out;
    // A single pass keeps the tildes it writes from being escaped again: "a/b~" becomes "a~1b~0".
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

}  // namespace sk
