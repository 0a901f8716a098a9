find_package(PkgConfig REQUIRED)
pkg_check_modules(DEVICE REQUIRED sdl2 SDL2_image SDL2_ttf SDL2_mixer)
pkg_check_modules(SERVICES REQUIRED sqlite3 libcurl libsodium fmt)
pkg_check_modules(HTTP_SERVER REQUIRED cpp-httplib)
# Normalisation and the confusable skeletons of players' names.
pkg_check_modules(UNICODE REQUIRED icu-uc icu-i18n)

# Headers are included by their full names (<SDL2/SDL.h>), so only the server's build options are needed here.
add_compile_options(${HTTP_SERVER_CFLAGS_OTHER})
set(ENGINE_LIBRARIES ${DEVICE_LIBRARIES} ${SERVICES_LIBRARIES} box2d pthread)
set(BACKEND_LIBRARIES ${HTTP_SERVER_LIBRARIES} ${UNICODE_LIBRARIES} ssl crypto)
