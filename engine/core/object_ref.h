#pragma once
// Lifetimes and references. A destroyed object or component tests as absent at once, although its
// memory is released only at the end of the frame; references check a shared lifetime token so they
// never dangle, whichever happens first.
#include <memory>
#include <type_traits>

namespace aegis {

struct Lifetime {
    bool alive = true;
};

// Base of everything that can be destroyed and referred to: objects and components.
class Object {
public:
    Object() : lifetime_(std::make_shared<Lifetime>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { lifetime_->alive = false; }

    // Read from the object itself: the engine asks it of every due routine and timed call.
    bool alive() const { return alive_; }
    const std::shared_ptr<Lifetime>& lifetime() const { return lifetime_; }
    // Only the world calls this, when it destroys the object.
    void markDead() {
        alive_ = false;
        lifetime_->alive = false;
    }

private:
    std::shared_ptr<Lifetime> lifetime_;
    bool alive_ = true;  // the same as the lifetime's, kept beside the object
};

// A non-owning reference to an object or component that reads as null once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), lifetime_(target ? target->lifetime() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return lifetime_ && lifetime_->alive ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* target_ = nullptr;
    std::shared_ptr<Lifetime> lifetime_;
};

}  // namespace aegis
