#pragma once

#include "engine/core/object.h"

// For the creation call of a service that lasts the whole run. The first of its class becomes T::S and is kept across
// scene loads; a later one destroys its object, and false is returned.
template <class T>
bool become_single(T& service) {
    if (T::S) {
        service.object().destroy();
        return false;
    }
    T::S = service;
    service.object().keep_across_loads();
    return true;
}
