#pragma once
// Text for the SVG pictures the program draws: numbers as attributes take them, escaped labels.
#include <string>

namespace sk::svg {

// A coordinate or length with two decimals, never "-0.00".
std::string F(double v);
// Text made safe inside an element or a double-quoted attribute.
std::string Escape(const std::string& text);

}  // namespace sk::svg
