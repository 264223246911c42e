/*
 * Holds a surface's texture name, tint and texture placement as one plain record, whose fields
 * Describe opens to content.
 */
#pragma once
// The shared material of renderers.
#include <string>

#include "platform/engine/math.h"
#include "platform/reflect/type_registry.h"

namespace sk {

// A shared surface description: every renderer using the asset sees a change at once.
struct Material {
    std::string mainTexture;
    Color color;
    Vector2 mainTextureOffset;
    Vector2 mainTextureScale{1, 1};

    // Ignores the property name: any name gives mainTextureOffset, the only offset kept.
    Vector2 GetTextureOffset(const std::string& property) const;
    // Overwrites that same offset whatever the name, so offsets set under two names don't coexist.
    void SetTextureOffset(const std::string& property, Vector2 offset);

    static void Describe(TypeBuilder<Material>& t) {
        t.About("A shared surface description: every renderer using the asset sees a change at once.");
        // Doc applies to the field added last, so each must directly follow its Field.
        t.Field("mainTexture", &Material::mainTexture)
            .Doc("Name of the texture drawn on the surface.")
            .Field("color", &Material::color)
            .Doc("Tint of the surface.")
            .Field("mainTextureOffset", &Material::mainTextureOffset)
            .Doc("Shift of the texture across the surface, in texture coordinates.")
            .Field("mainTextureScale", &Material::mainTextureScale)
            .Doc("Repeats of the texture across the surface.");
    }
};

}  // namespace sk
