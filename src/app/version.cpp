/*
 * Turns the FOUR_ROADS_VERSION macro into the string that Launch defaults to.
 */
#include "app/app.h"

std::string built_version() {
    return FOUR_ROADS_VERSION;
}
