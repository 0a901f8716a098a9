#pragma once

#include "engine/core/object.h"

// The handlers of one event, such as a tap. They run in the order in which they were connected.
class Signal {
public:
    void connect(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }

    // Calls `method` with `args` for as long as the component exists. A method that is a sequence is started.
    template <std::derived_from<Component> T, class Method, class... Args>
    requires std::invocable<Method, T&, Args&...>
    void connect(T& component, Method method, Args... args) {
        connect([target = Ref<T>(component), method, args...]() mutable {
            if (target) Component::invoke(*target, method, args...);
        });
    }

    void clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    void emit() const;

private:
    std::vector<std::function<void()>> handlers_;
};
