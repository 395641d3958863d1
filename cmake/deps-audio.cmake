# The sound device: openal-soft (Debian libopenal-dev) on the desktop.
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
target_link_libraries(kickline_backend_openal PUBLIC PkgConfig::OPENAL)
