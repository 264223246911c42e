/*
 * Copies vectors and quaternions field by field between the engine's types and Bullet's, keeping
 * component order, axes and units unchanged in both directions.
 */
#pragma once
// Conversions between the runtime's math types and Bullet's.
#include <btBulletDynamicsCommon.h>

#include "platform/engine/math.h"

namespace sk {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
// Bullet's constructor takes rotation first, the reverse of the arguments here.
inline btTransform ToBt(Vector3 origin, Quaternion rotation) { return btTransform(ToBt(rotation), ToBt(origin)); }

}  // namespace sk
