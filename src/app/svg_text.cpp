/*
 * Formats numbers and escapes text for SVG output.
 */
#include "app/svg_text.h"

#include <iomanip>
#include <sstream>

namespace sk::svg {

std::string F(double v) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(2) << v;
    std::string t = s.str();
    // Small negatives round to a signed zero: -0.004 becomes "-0.00" and is returned as "0.00".
    return t == "-0.00" ? "0.00" : t;
}

std::string Escape(const std::string& text) {
    std::string out;
    // One pass over the input keeps inserted entities from being escaped again.
    for (char c : text) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

}  // namespace sk::svg
