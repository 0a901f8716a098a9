#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <vector>

// What a Ref can point at: objects and components.
class Tracked {
public:
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked();

protected:
    Tracked();

private:
    template <class>
    friend class Ref;

    struct Slot {
        Tracked* target;
        std::uint32_t generation;
    };
    [[noreturn]] static void throw_none(const char* function);

    static inline std::vector<Slot> slots_;
    static inline std::vector<std::uint32_t> free_slots_;
    std::uint32_t slot_;
};

// Points at an object or component, and reads as none once that is destroyed. Following none throws.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <std::derived_from<T> U>
    Ref(U& target) : slot_(target.Tracked::slot_), generation_(Tracked::slots_[slot_].generation) {}
    template <std::derived_from<T> U>
    Ref(U* target) : Ref(target ? Ref(*target) : Ref()) {}
    template <class U>
    requires(!std::same_as<T, U> && std::derived_from<U, T>) Ref(Ref<U> other)
        : slot_(other.slot_), generation_(other.generation_) {}

    explicit operator bool() const { return generation_ != 0 && Tracked::slots_[slot_].generation == generation_; }
    T* get() const { return *this ? static_cast<T*>(Tracked::slots_[slot_].target) : nullptr; }
    T* operator->() const {
        if (!*this) Tracked::throw_none(__PRETTY_FUNCTION__);
        return static_cast<T*>(Tracked::slots_[slot_].target);
    }
    T& operator*() const { return *operator->(); }

    // None unless the target is a U.
    template <class U>
    Ref<U> as() const {
        return dynamic_cast<U*>(get());
    }

    // All that read as none are equal.
    bool operator==(const Ref& other) const { return *this ? other && slot_ == other.slot_ : !other; }

private:
    template <class>
    friend class Ref;

    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};
