find_package(PkgConfig REQUIRED)
pkg_check_modules(DEVICE REQUIRED sdl2 SDL2_image SDL2_ttf SDL2_mixer)
pkg_check_modules(SERVICES REQUIRED sqlite3 libcurl libsodium fmt)
# The server's sockets: Asio and Beast need only their headers, and TLS is OpenSSL's.
find_package(Boost 1.74 REQUIRED)
# Normalisation and the confusable skeletons of players' names.
pkg_check_modules(UNICODE REQUIRED icu-uc icu-i18n)

# Headers are included by their full names (<SDL2/SDL.h>), so only the server's build option is needed here.
add_compile_definitions(BOOST_BEAST_USE_STD_STRING_VIEW)
set(ENGINE_LIBRARIES ${DEVICE_LIBRARIES} ${SERVICES_LIBRARIES} box2d pthread)
set(BACKEND_LIBRARIES Boost::headers ${UNICODE_LIBRARIES} ssl crypto)
