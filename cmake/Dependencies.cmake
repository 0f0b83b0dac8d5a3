# Every outside library comes from Debian packages (scripts/install-deps.sh).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf)
# The mixer and libcurl are linked only by the engine's sound and network modules.
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET sdl2 SDL2_mixer)
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
find_package(ZLIB REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(Threads REQUIRED)
find_package(RapidJSON CONFIG QUIET)

add_library(doctor_deps INTERFACE)
target_link_libraries(doctor_deps INTERFACE
    PkgConfig::SDL2 PkgConfig::TINYXML2 PkgConfig::LIBZIP
    ZLIB::ZLIB OpenSSL::Crypto Threads::Threads ${CMAKE_DL_LIBS})
# RapidJSON is header-only; Debian installs it in the default include path.
target_compile_definitions(doctor_deps INTERFACE RAPIDJSON_HAS_STDSTRING=1)
add_library(doctor::deps ALIAS doctor_deps)
