#pragma once
// The text label.
#include <string>

#include "platform/ui/graphic.h"

namespace sk {

template <class T>
class TypeBuilder;

// A label. The font is a name from the font catalogue (content/ui/fonts.json); an empty
// name is the default font.
class Text : public Graphic {
public:
    std::string text;
    std::string font;
    int fontSize = 14;

    // Checked once the text is live, so a misspelt font is named in the log.
    void Start() override;

    static void Describe(TypeBuilder<Text>& t);
};

}  // namespace sk
