#pragma once
// The raw image: a texture drawn through a UV window.
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/rect.h"

namespace sk {

template <class T>
class TypeBuilder;

// A texture by name drawn through a window of its UV space; moving the window's offset each
// frame scrolls the texture.
class RawImage : public Graphic {
public:
    std::string texture;
    Rect uvRect{0, 0, 1, 1};

    static void Describe(TypeBuilder<RawImage>& t);
};

}  // namespace sk
