# The sanitizer tree (cmake -DKICKLINE_SANITIZE=ON with clang): AddressSanitizer and
# UndefinedBehaviorSanitizer on every target, coverage for libFuzzer on the engine (where every loader
# lives), no benchmarks.
# One tree serves `make asan` and `make fuzz`, so CI builds it once.
option(KICKLINE_SANITIZE "Build with AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer targets" OFF)
if(KICKLINE_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KICKLINE_SANITIZE needs clang (CC=clang-14 CXX=clang++-14)")
  endif()
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # Another compiler's warnings are reported, not fatal: the gcc tree keeps -Werror.
  list(REMOVE_ITEM KICKLINE_WARNINGS -Werror)
  set(KICKLINE_BENCHMARKS OFF)
else()
  set(KICKLINE_BENCHMARKS ON)
endif()

# The test program at -O0, and every program of the sanitizer tree keeps the libraries it loads (tests/sanitizers/
# keep_libraries_loaded.c), so that leak reports from inside the GL driver still name it. Added once
# all targets exist.
if(KICKLINE_SANITIZE)
  function(kickline_keep_libraries_loaded)
    # The test code itself needs no optimiser (the code under test keeps -O1): it builds in less
    # than half the time.
    if(TARGET kickline_tests)
      target_compile_options(kickline_tests PRIVATE -O0)
    endif()
    get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t ${targets})
      get_target_property(type ${t} TYPE)
      if(type STREQUAL "EXECUTABLE")
        target_sources(${t} PRIVATE ${CMAKE_SOURCE_DIR}/tests/sanitizers/keep_libraries_loaded.c)
        target_link_options(${t} PRIVATE -Wl,--export-dynamic-symbol=dlclose)
      endif()
    endforeach()
  endfunction()
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kickline_keep_libraries_loaded)
endif()
