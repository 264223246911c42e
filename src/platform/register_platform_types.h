#pragma once
// Registers the platform's types, one function per service.

namespace sk {

class TypeRegistry;

// One per platform service; each lives beside the types it registers.
void RegisterScreenTypes(TypeRegistry& r);
void RegisterPhysicsTypes(TypeRegistry& r);
void RegisterUiTypes(TypeRegistry& r);
void RegisterTweenTypes(TypeRegistry& r);
void RegisterRenderTypes(TypeRegistry& r);
void RegisterAudioTypes(TypeRegistry& r);
void RegisterEffectTypes(TypeRegistry& r);
void RegisterKitTypes(TypeRegistry& r);

inline void RegisterPlatformTypes(TypeRegistry& r) {
    RegisterScreenTypes(r);
    RegisterPhysicsTypes(r);
    RegisterUiTypes(r);
    RegisterTweenTypes(r);
    RegisterRenderTypes(r);
    RegisterAudioTypes(r);
    RegisterEffectTypes(r);
    RegisterKitTypes(r);
}

}  // namespace sk
