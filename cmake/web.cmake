# The browser build (Emscripten): configured with emcmake, built by `make web` into build/web/.
# The same layers as the desktop (engine, the gl and openal backends, the game) with the web backend
# in place of glfw and native. Emscripten brings GLES 3 (WebGL 2), OpenAL and the HTML5 events;
# header-only libraries come from Debian's /usr/include one by one (the whole folder would bring the
# host's libc headers).
set(KICKLINE_WEB_INCLUDE ${CMAKE_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${KICKLINE_WEB_INCLUDE})
foreach(h glm nlohmann stb tiny_gltf.h)
  if(EXISTS /usr/include/${h})
    file(CREATE_LINK /usr/include/${h} ${KICKLINE_WEB_INCLUDE}/${h} SYMBOLIC)
  endif()
endforeach()

set(KICKLINE_WEB_OUT ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "Where the page's kickline.js and kickline.wasm go")

# Compiled at -O2: a fight frame's step takes 0.27 to 0.31 ms against 0.70 ms at -Os (native: 0.19
# to 0.20 ms, the same frames), for 112 KB more wasm (548 KB, gzip -9). Linked at -Oz: binaryen's
# size passes over the -O2 code take 16 KB off at no cost in speed. -O3 is 13 KB larger and no
# faster, -flto 4 KB smaller; -Os for the loaders and menus alone saves 38 KB but slows the fight
# to 0.42 ms (the linker keeps one copy of each inline function, often the -Os one).
# (Named apart from the -Os knob of older trees, so that a tree configured before takes -O2.)
set(KICKLINE_WEB_COMPILE_OPT "-O2" CACHE STRING "The browser build's optimisation flag")
set(KICKLINE_WEB_LINK_OPT "-Oz" CACHE STRING "The browser build's optimisation flag at link time (binaryen's passes)")
set(CMAKE_CXX_FLAGS_RELEASE "${KICKLINE_WEB_COMPILE_OPT} -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_C_FLAGS_RELEASE "${KICKLINE_WEB_COMPILE_OPT} -DNDEBUG" CACHE STRING "" FORCE)
set(KICKLINE_WEB_FLAGS -fno-exceptions -Wall -Wextra -Werror -Wno-deprecated-experimental-coroutine)

function(kickline_web_library name internal)
  set(found)
  foreach(pattern ${ARGN})
    file(GLOB_RECURSE more CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${pattern})
    list(APPEND found ${more})
  endforeach()
  add_library(${name} STATIC ${found})
  target_compile_options(${name} PRIVATE ${KICKLINE_WEB_FLAGS})
  if(internal)
    target_compile_definitions(${name} PRIVATE KICKLINE_ENGINE_INTERNAL)
  endif()
endfunction()

# The engine: every platform service, no backend.
kickline_web_library(kickline_engine ON src/platform/*.cpp)
get_target_property(engine_sources kickline_engine SOURCES)
list(FILTER engine_sources EXCLUDE REGEX "/src/platform/backend/")
set_target_properties(kickline_engine PROPERTIES SOURCES "${engine_sources}")
target_include_directories(kickline_engine PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_include_directories(kickline_engine SYSTEM PUBLIC ${KICKLINE_WEB_INCLUDE} ${KICKLINE_WEB_INCLUDE}/stb)
target_compile_definitions(kickline_engine PUBLIC KICKLINE_SOURCE_ROOT="/kl" KICKLINE_VERSION="${PROJECT_VERSION}"
    GLM_FORCE_QUAT_DATA_XYZW GLM_ENABLE_EXPERIMENTAL)

# The backends: the GL ES 3 renderer and the OpenAL device as on the desktop, and the page's canvas,
# events and storage (its files through the POSIX calls of the native backend, which the page's
# file system speaks).
kickline_web_library(kickline_backend_gl ON src/platform/backend/gl/*.cpp)
kickline_web_library(kickline_backend_openal ON src/platform/backend/openal/*.cpp)
kickline_web_library(kickline_backend_web ON src/platform/backend/web/*.cpp src/platform/backend/native/NativeFileSystem.cpp)
foreach(b gl openal web)
  target_link_libraries(kickline_backend_${b} PUBLIC kickline_engine)
endforeach()

# The game and its registry.
kickline_web_library(kickline_game OFF src/foundations/*.cpp src/fight/*.cpp src/menus/*.cpp src/showcase/*.cpp
    src/game/*.cpp)
target_compile_definitions(kickline_game PRIVATE KICKLINE_PRIVACY_HOST="${KICKLINE_PRIVACY_HOST}")
target_link_libraries(kickline_game PUBLIC kickline_engine)

# The page's run: the wiring of the backends to the engine (the app's services and autoplay bot
# are shared with the desktop; its command line and window loop are not).
add_executable(kickline ${CMAKE_SOURCE_DIR}/src/app/web/web_main.cpp ${CMAKE_SOURCE_DIR}/src/app/web/WebGame.cpp
    ${CMAKE_SOURCE_DIR}/src/app/web/WebOptions.cpp ${CMAKE_SOURCE_DIR}/src/app/Services.cpp
    ${CMAKE_SOURCE_DIR}/src/app/AutoplayBot.cpp)
target_compile_options(kickline PRIVATE ${KICKLINE_WEB_FLAGS})
target_compile_definitions(kickline PRIVATE KICKLINE_ENGINE_INTERNAL)
target_link_libraries(kickline PRIVATE kickline_game kickline_backend_web kickline_backend_gl kickline_backend_openal)
target_link_options(kickline PRIVATE ${KICKLINE_WEB_LINK_OPT} -fno-exceptions
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFILESYSTEM=1 -lidbfs.js -lopenal
    "-sEXPORTED_FUNCTIONS=_main,_kl_page_leaving,_kl_page_back,_kl_stored_int,_kl_frame_ms"
    "-sEXPORTED_RUNTIME_METHODS=FS,ccall"
    --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js)
set_target_properties(kickline PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${KICKLINE_WEB_OUT}
    LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)
