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
# Inputs that no shipped file holds (a save, an input script, --set values) are written here, for the
# replay and for make fuzz's corpora alike.
set(FUZZ_MADE_SEEDS ${CMAKE_BINARY_DIR}/fuzz-seeds)
file(WRITE ${FUZZ_MADE_SEEDS}/fuzz_prefs/readme.json
  [=[{"version": 1, "int": {"CashDB": 1000, "Round": 0}, "float": {"AttackTime": 1.7}, "string": {"Sound Status": "True"}}]=])
file(WRITE ${FUZZ_MADE_SEEDS}/fuzz_input_script/readme.txt
  "0.5 key down J\n0.6 key up J\n1.0 mouse down 640 400\n2.0 touch began 1 100 700\n3.0 click 602 40\n4.0 tap PauseBtn\n")
file(WRITE ${FUZZ_MADE_SEEDS}/fuzz_set/number "0.75")
file(WRITE ${FUZZ_MADE_SEEDS}/fuzz_set/array "[1, 2, 3]")
foreach(name fuzz_prefs fuzz_input_script fuzz_set)
  set(FUZZ_SEEDS_${name} ${FUZZ_MADE_SEEDS}/${name})
endforeach()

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
    if(IS_ABSOLUTE ${seed})
      list(APPEND inputs ${seed})
    else()
      list(APPEND inputs ${CMAKE_SOURCE_DIR}/${seed})
    endif()
  endforeach()
  if(EXISTS ${CMAKE_SOURCE_DIR}/tests/fuzz/crashes/${name})
    list(APPEND inputs ${CMAKE_SOURCE_DIR}/tests/fuzz/crashes/${name})
  endif()
  if(inputs)
    add_test(NAME fuzz_replay.${name} COMMAND ${name} ${replay_flags} ${inputs} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  endif()
endforeach()
