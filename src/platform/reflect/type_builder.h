#pragma once
// Included by type_registry.h: how a type describes its fields and operations.
#include <type_traits>

#include "platform/engine/behaviour.h"
#include "platform/reflect/codec.h"

namespace sk {

template <class T>
class TypeBuilder {
public:
    TypeBuilder(TypeInfo& info, TypeRegistry& registry) : info_(info), registry_(registry) {}

    template <class V>
    TypeBuilder& Field(const std::string& name, V T::*member) {
        FieldInfo f;
        f.name = name;
        f.typeName = Codec<V>::Name();
        f.read = [member](void* obj, const Json& j, ReadContext& ctx) {
            Codec<V>::Read(j, static_cast<T*>(obj)->*member, ctx);
        };
        f.copy = [member](const void* src, void* dst, const RemapContext& r) {
            V& d = static_cast<T*>(dst)->*member;
            if (src != dst) d = static_cast<const T*>(src)->*member;
            Codec<V>::Remap(d, r);
        };
        f.shape = ShapeOf<V>::Get();
        f.defaultText = [member](const void* obj) { return ShapeOf<V>::Default(static_cast<const T*>(obj)->*member); };
        if constexpr (requires(const V& v) {
                          v.size();
                          v.begin();
                      } &&
                      !std::is_same_v<V, std::string>)
            f.size = [member](const void* obj) {
                return static_cast<size_t>((static_cast<const T*>(obj)->*member).size());
            };
        if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>)
            f.number = [member](const void* obj) { return static_cast<double>(static_cast<const T*>(obj)->*member); };
        if constexpr (std::is_same_v<V, LayerMask>)
            f.mask = [member](const void* obj) { return static_cast<const T*>(obj)->*member; };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A field that tells its object's watchers of writes reads and copies as its value does.
    template <class V>
    TypeBuilder& Field(const std::string& name, Watched<V> T::*member) {
        FieldInfo f;
        f.name = name;
        f.typeName = Codec<V>::Name();
        f.read = [member](void* obj, const Json& j, ReadContext& ctx) {
            Watched<V>& w = static_cast<T*>(obj)->*member;
            V v = w;
            Codec<V>::Read(j, v, ctx);
            w = v;
        };
        f.copy = [member](const void* src, void* dst, const RemapContext& r) {
            Watched<V>& d = static_cast<T*>(dst)->*member;
            V v = src != dst ? (static_cast<const T*>(src)->*member).get() : d.get();
            Codec<V>::Remap(v, r);
            d = v;
        };
        f.shape = ShapeOf<V>::Get();
        f.defaultText = [member](const void* obj) {
            return ShapeOf<V>::Default((static_cast<const T*>(obj)->*member).get());
        };
        if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>)
            f.number = [member](const void* obj) {
                return static_cast<double>((static_cast<const T*>(obj)->*member).get());
            };
        if constexpr (std::is_same_v<V, LayerMask>)
            f.mask = [member](const void* obj) { return (static_cast<const T*>(obj)->*member).get(); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // What the type is for, in one line, for the content reference.
    TypeBuilder& About(std::string text) {
        info_.description = std::move(text);
        return *this;
    }

    // What the last field means, in one line, and the unit of its number (or of each number of
    // a vector or list). A field without a unit (a count, a flag, a name) gives none.
    TypeBuilder& Doc(std::string text, Unit unit = Unit::None) {
        if (info_.fields.empty()) return *this;
        info_.fields.back().description = std::move(text);
        info_.fields.back().unit = unit;
        return *this;
    }

    // The last field (a number) takes values from lo to hi, both included; what content gives
    // outside is an error naming the value, with why (if given) after it. Every count or size
    // that sets how much is built or done gets one, so a slip in a number cannot exhaust the
    // memory or stall a level.
    TypeBuilder& Range(double lo, double hi, std::string why = {}) {
        if (info_.fields.empty() || !info_.fields.back().number) return *this;
        FieldInfo& f = info_.fields.back();
        f.ranged = true;
        f.min = lo;
        f.max = hi;
        f.read = [read = f.read, number = f.number, lo, hi, why = std::move(why)](void* obj, const Json& j,
                                                                                  ReadContext& ctx) {
            read(obj, j, ctx);
            CheckFieldRange(j, number(obj), lo, hi, why, ctx);
        };
        return *this;
    }

    // The last field is a list that content must not leave empty.
    TypeBuilder& NonEmpty() {
        // Applies to whichever field was added last, so the call must directly follow its Field
        // call. With no fields yet it does nothing.
        if (!info_.fields.empty()) info_.fields.back().nonEmpty = true;
        return *this;
    }

    // The last field names templates ("template:PATH"), not scene objects.
    TypeBuilder& Templates() {
        if (!info_.fields.empty()) info_.fields.back().holdsTemplates = true;
        return *this;
    }

    // A rule between fields, run once the value's references resolve: on every load for a
    // component, during validation (skirmish validate, and before every run) for a record.
    // The rule reports through the ReadContext or a ContentProblem:
    //   t.Check([](const WaveSetup& w, ReadContext& ctx) {
    //       if (w.NumberOfActiveEnemiesAtTheTime < 1) ctx.FieldError("NumberOfActiveEnemiesAtTheTime", "must be at least 1");
    //   });
    //   t.Check([](const M& m, const ContentProblem& problem) { if (...) problem("field", "why"); });
    template <class F>
    TypeBuilder& Check(F rule) {
        // The rule's parameters decide the form at compile time. In this form the problem callback
        // refers to ctx, so a rule must not keep it beyond the call.
        if constexpr (std::is_invocable_v<F, const T&, const ContentProblem&>) {
            info_.checks.push_back([rule](const void* obj, ReadContext& ctx) {
                rule(*static_cast<const T*>(obj), [&ctx](const std::string& field, const std::string& message) {
                    ctx.ErrorNamingField(field, message);
                });
            });
        } else {
            info_.checks.push_back(
                [rule](const void* obj, ReadContext& ctx) { rule(*static_cast<const T*>(obj), ctx); });
        }
        return *this;
    }

    // The component defines a screen, as its value says:
    //   t.DefinesScreen([](const Screen& s) { return DeclaredScreen{s.Category, s.Name}; });
    template <class F>
    TypeBuilder& DefinesScreen(F screen) {
        info_.definedScreen = [screen](const void* obj) { return screen(*static_cast<const T*>(obj)); };
        return *this;
    }

    TypeBuilder& Op(const std::string& name, void (T::*op)()) {
        // ArgKind::None goes with a method that takes no parameter; the overload below derives the
        // kind from the single parameter.
        info_.ops.push_back({name, ArgKind::None, [op](void* obj, const Arg&) { (static_cast<T*>(obj)->*op)(); }});
        return *this;
    }
    template <class A>
    TypeBuilder& Op(const std::string& name, void (T::*op)(A)) {
        constexpr ArgKind kind = ArgKindOf<A>();
        info_.ops.push_back({name, kind, [op](void* obj, const Arg& a) {
                                 T* self = static_cast<T*>(obj);
                                 // Only the branch for this kind is compiled, so each conversion
                                 // has to suit just its own parameter type. A kind not named here
                                 // is handled as an object.
                                 if constexpr (kind == ArgKind::Int) (self->*op)(ArgToInt(a));
                                 else if constexpr (kind == ArgKind::Float) (self->*op)(ArgToFloat(a));
                                 else if constexpr (kind == ArgKind::Bool) (self->*op)(ArgToBool(a));
                                 else if constexpr (kind == ArgKind::String) (self->*op)(ArgToString(a));
                                 else (self->*op)(ArgToObject(a));
                             }});
        return *this;
    }

    // Inherits the fields and operations of an already registered base type.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        const TypeInfo* base = registry_.Find(typeid(B));
        if (!base) return *this;
        for (const FieldInfo& bf : base->fields) {
            FieldInfo f = bf;
            auto read = bf.read;
            auto copy = bf.copy;
            f.read = [read](void* obj, const Json& j, ReadContext& ctx) {
                read(static_cast<B*>(static_cast<T*>(obj)), j, ctx);
            };
            f.copy = [copy](const void* s, void* d, const RemapContext& r) {
                copy(static_cast<const B*>(static_cast<const T*>(s)), static_cast<B*>(static_cast<T*>(d)), r);
            };
            if (bf.defaultText) {
                auto text = bf.defaultText;
                f.defaultText = [text](const void* obj) {
                    return text(static_cast<const B*>(static_cast<const T*>(obj)));
                };
            }
            if (bf.number) {
                auto number = bf.number;
                f.number = [number](const void* obj) {
                    return number(static_cast<const B*>(static_cast<const T*>(obj)));
                };
            }
            if (bf.mask) {
                auto mask = bf.mask;
                f.mask = [mask](const void* obj) { return mask(static_cast<const B*>(static_cast<const T*>(obj))); };
            }
            if (bf.size) {
                auto size = bf.size;
                f.size = [size](const void* obj) { return size(static_cast<const B*>(static_cast<const T*>(obj))); };
            }
            info_.fields.push_back(std::move(f));
        }
        for (const auto& check : base->checks)
            info_.checks.push_back([check](const void* obj, ReadContext& ctx) {
                check(static_cast<const B*>(static_cast<const T*>(obj)), ctx);
            });
        if (base->definedScreen) {
            auto screen = base->definedScreen;
            info_.definedScreen = [screen](const void* obj) {
                return screen(static_cast<const B*>(static_cast<const T*>(obj)));
            };
        }
        for (const OpInfo& bo : base->ops) {
            OpInfo o = bo;
            auto call = bo.call;
            o.call = [call](void* obj, const Arg& a) { call(static_cast<B*>(static_cast<T*>(obj)), a); };
            info_.ops.push_back(std::move(o));
        }
        return *this;
    }

private:
    TypeInfo& info_;
    TypeRegistry& registry_;
};

template <class T>
TypeInfo& TypeRegistry::Component(const std::string& name) {
    static_assert(std::is_base_of_v<sk::Component, T>);
    TypeInfo& info = NewType(name, typeid(T));
    info.isComponent = true;
    info.create = [] { return MakeComponent<T>(); };
    info.cast = [](sk::Component* c) -> void* { return ComponentCast<T>(c); };
    if constexpr (requires(TypeBuilder<T> & b) { T::Describe(b); }) {
        TypeBuilder<T> b(info, *this);
        T::Describe(b);
    }
    return info;
}

template <class T>
TypeInfo& TypeRegistry::Record(const std::string& name) {
    TypeInfo& info = NewType(name, typeid(T));
    info.createRecord = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    if constexpr (requires(TypeBuilder<T> & b) { T::Describe(b); }) {
        TypeBuilder<T> b(info, *this);
        T::Describe(b);
    }
    return info;
}

}  // namespace sk
