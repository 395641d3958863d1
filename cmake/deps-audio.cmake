# The sound device: openal-soft (Debian libopenal-dev).
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
target_link_libraries(kickline_engine PUBLIC PkgConfig::OPENAL)
