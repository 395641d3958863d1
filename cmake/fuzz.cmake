# Fuzz targets, one per loader of outside data (fuzz/targets/*.cpp). In the sanitizer tree they are
# libFuzzer programs; elsewhere each links a replay main. Either way the test suite runs each once
# over its seeds from assets/ and its committed crash cases in tests/fuzz/crashes/<target>/.
set(KICKLINE_NO_EXCEPTIONS_TARGETS kickline_engine kickline_game kickline_backend_gl kickline_backend_openal
    kickline_backend_glfw kickline_backend_native kickline_backend_web)
# The engine and the game never throw or catch: a library throw aborts, and the fuzzers find it.
foreach(t ${KICKLINE_NO_EXCEPTIONS_TARGETS})
  if(TARGET ${t})
    target_compile_options(${t} PRIVATE -fno-exceptions)
  endif()
endforeach()

# libFuzzer's coverage on the engine and its backends, and on the game file by file: clang 14 cannot
# emit coroutines with the coverage counters ("Cannot represent a difference across sections"), so the
# game's files that hold one (the menus' and the fight's sequenced routines) stay without.
if(KICKLINE_SANITIZE)
  foreach(t kickline_engine kickline_backend_gl kickline_backend_openal kickline_backend_glfw kickline_backend_native)
    if(TARGET ${t})
      target_compile_options(${t} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
  endforeach()
  foreach(src ${GAME_SOURCES})
    file(READ ${src} text)
    if(NOT text MATCHES "co_await|co_yield|co_return")
      set_source_files_properties(${src} PROPERTIES COMPILE_OPTIONS -fsanitize=fuzzer-no-link)
    endif()
  endforeach()
endif()

set(FUZZ_SEEDS_fuzz_scene assets/scenes)
set(FUZZ_SEEDS_fuzz_template assets/templates)
set(FUZZ_SEEDS_fuzz_controller assets/anim)
set(FUZZ_SEEDS_fuzz_skin assets/skins)
set(FUZZ_SEEDS_fuzz_input_bindings assets/input.json)
set(FUZZ_SEEDS_fuzz_catalogue assets/build.json)
set(FUZZ_SEEDS_fuzz_gltf assets/models)
set(FUZZ_SEEDS_fuzz_png assets/textures)
set(FUZZ_SEEDS_fuzz_ogg assets/sounds)

file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/targets/*.cpp)
foreach(src ${FUZZ_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  if(KICKLINE_SANITIZE)
    add_executable(${name} ${src})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set(replay_flags -runs=0)
  else()
    add_executable(${name} ${src} ${CMAKE_SOURCE_DIR}/fuzz/ReplayMain.cpp)
    set(replay_flags)
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE kickline_app)
  # They drive the loaders directly, as the tests do.
  target_compile_definitions(${name} PRIVATE KICKLINE_ENGINE_INTERNAL)
  target_compile_options(${name} PRIVATE ${KICKLINE_WARNINGS} -fno-exceptions)
  # Like the tests, a fuzz target wires the engine itself.
  target_compile_definitions(${name} PRIVATE KICKLINE_ENGINE_INTERNAL)
  set(inputs)
  foreach(seed ${FUZZ_SEEDS_${name}})
    list(APPEND inputs ${CMAKE_SOURCE_DIR}/${seed})
  endforeach()
  if(EXISTS ${CMAKE_SOURCE_DIR}/tests/fuzz/crashes/${name})
    list(APPEND inputs ${CMAKE_SOURCE_DIR}/tests/fuzz/crashes/${name})
  endif()
  if(inputs)
    add_test(NAME fuzz_replay.${name} COMMAND ${name} ${replay_flags} ${inputs} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  endif()
endforeach()
