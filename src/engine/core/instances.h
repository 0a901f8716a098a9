#pragma once

#include <vector>

// Lets the engine walk all living objects of a class, oldest first.
template <class T>
class Instances {
public:
    Instances(const Instances&) = delete;

    static const std::vector<T*>& instances() { return list_; }

protected:
    explicit Instances(T* self) : self_(self) { list_.push_back(self); }
    ~Instances() { std::erase(list_, self_); }

private:
    static inline std::vector<T*> list_;
    T* self_;
};
