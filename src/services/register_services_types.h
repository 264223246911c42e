#pragma once
// Registers the services subsystem's types, events and screens: ads, analytics, cross promotion, rate-us.

namespace sk {

class TypeRegistry;

void RegisterServicesTypes(TypeRegistry& r);

}  // namespace sk
