#pragma once
// Base of everything that lives in a scene, and the weak references that point at it.
#include <memory>
#include <string>
#include <type_traits>

#include "platform/engine/block_pool.h"

namespace sk {

class Object {
public:
    // Shared between an object and every reference to it; emptied when the object is destroyed
    // so references test false at once, while the object's memory lives to the end of the frame.
    struct Handle {
        Object* ptr;
    };

    Object() : handle_(std::allocate_shared<Handle>(PoolAllocator<Handle>(), Handle{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { handle_->ptr = nullptr; }

    // Objects, their transforms and components come and go with every copy of a template: their
    // memory comes from the block pool, by the size of the class made (the virtual destructor
    // gives the delete its size).
    static void* operator new(std::size_t size) { return block_pool::Take(size); }
    static void* operator new(std::size_t size, std::align_val_t a) {
        return block_pool::Take(size, static_cast<std::size_t>(a));
    }
    static void operator delete(void* p, std::size_t size) noexcept { block_pool::Give(p, size); }
    static void operator delete(void* p, std::size_t size, std::align_val_t a) noexcept {
        block_pool::Give(p, size, static_cast<std::size_t>(a));
    }

    bool alive() const { return handle_->ptr != nullptr; }
    const std::shared_ptr<Handle>& handle() const { return handle_; }

protected:
    void MarkDead() { handle_->ptr = nullptr; }

private:
    std::shared_ptr<Handle> handle_;
};

// A weak reference to a scene object or component. Tests false once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Assign(p); }
    Ref(T& p) { Assign(&p); }
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& o) { Assign(static_cast<T*>(o.get())); }

    T* get() const {
        if (!handle_ || !handle_->ptr) return nullptr;
        return ptr_;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        handle_.reset();
        ptr_ = nullptr;
    }

private:
    void Assign(T* p) {
        ptr_ = p;
        if (p) {
            const Object* o = AsObject(p);
            handle_ = o ? o->handle() : nullptr;
            if (!o) ptr_ = nullptr;
        }
    }
    static const Object* AsObject(T* p) {
        if constexpr (std::is_base_of_v<Object, T>) return static_cast<const Object*>(p);
        else return dynamic_cast<const Object*>(p);
    }

    std::shared_ptr<Object::Handle> handle_;
    T* ptr_ = nullptr;
};

}  // namespace sk
