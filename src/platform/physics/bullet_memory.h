#pragma once
// Where Bullet's memory comes from. Bullet takes and gives back small blocks all through a
// level: tree nodes each time a body moves between its broadphase's two trees (a body that
// rests goes to the fixed tree, one that moves again comes back), contact algorithms as pairs
// form and part, bodies and shapes as objects come and go. Blocks of up to 1 KiB come from free
// lists kept here instead of the heap, so a steady scene takes nothing from the heap and a
// spawn reuses what the last kill gave back; larger blocks go to the heap.
#include <cstddef>

namespace sk {

// Routes Bullet's allocations through the free lists, from the first call on (idempotent and
// safe from any thread). Blocks Bullet took before are still given back to the heap. Sanitizer
// builds keep Bullet on the heap, so that they see every block.
void UseBulletBlockPool();

// Blocks taken from the heap for the free lists so far (none are ever handed back), in bytes.
size_t BulletBlockPoolBytes();

}  // namespace sk
