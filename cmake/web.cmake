# The browser build (Emscripten): configured with emcmake, built by `make web` into build/web/.
# The same engine and game sources as the desktop, with the web backend instead of the native one.
# Emscripten brings GLES 3 (WebGL 2), OpenAL and the HTML5 events; header-only libraries come from
# Debian's /usr/include one by one (the whole folder would bring the host's libc headers).
set(KICKLINE_WEB_INCLUDE ${CMAKE_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${KICKLINE_WEB_INCLUDE})
foreach(h glm nlohmann stb tiny_gltf.h)
  if(EXISTS /usr/include/${h})
    file(CREATE_LINK /usr/include/${h} ${KICKLINE_WEB_INCLUDE}/${h} SYMBOLIC)
  endif()
endforeach()

set(KICKLINE_WEB_OUT ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "Where the page's kickline.js and kickline.wasm go")

file(GLOB_RECURSE WEB_ENGINE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/*.cpp)
list(FILTER WEB_ENGINE_SOURCES EXCLUDE REGEX "/src/platform/backend/(native|glfw/Glfw)")
list(APPEND WEB_ENGINE_SOURCES ${CMAKE_SOURCE_DIR}/src/platform/backend/native/NativeFileSystem.cpp)
file(GLOB_RECURSE WEB_GAME_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/foundations/*.cpp
     ${CMAKE_SOURCE_DIR}/src/fight/*.cpp ${CMAKE_SOURCE_DIR}/src/menus/*.cpp ${CMAKE_SOURCE_DIR}/src/showcase/*.cpp
     ${CMAKE_SOURCE_DIR}/src/app/web/*.cpp)
list(APPEND WEB_GAME_SOURCES ${CMAKE_SOURCE_DIR}/src/game/GameComponents.cpp ${CMAKE_SOURCE_DIR}/src/app/Services.cpp
     ${CMAKE_SOURCE_DIR}/src/app/AutoplayBot.cpp)

# -O2: -O3's extra inlining buys the step little and costs the download.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "" FORCE)
set(KICKLINE_WEB_FLAGS -fno-exceptions -Wall -Wextra -Werror -Wno-deprecated-experimental-coroutine)
add_executable(kickline ${WEB_ENGINE_SOURCES} ${WEB_GAME_SOURCES})
target_include_directories(kickline PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_include_directories(kickline SYSTEM PRIVATE ${KICKLINE_WEB_INCLUDE} ${KICKLINE_WEB_INCLUDE}/stb)
# One target holds engine, backends and game here, so it opens the engine's internal headers to all of
# it; the desktop build, which shares every source, is the one that holds the layers apart.
target_compile_definitions(kickline PRIVATE KICKLINE_ENGINE_INTERNAL KICKLINE_SOURCE_ROOT="/kl" KICKLINE_VERSION="${PROJECT_VERSION}"
    KICKLINE_PRIVACY_HOST="${KICKLINE_PRIVACY_HOST}" GLM_FORCE_QUAT_DATA_XYZW GLM_ENABLE_EXPERIMENTAL)
target_compile_options(kickline PRIVATE ${KICKLINE_WEB_FLAGS})
target_link_options(kickline PRIVATE -O2 -fno-exceptions
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFILESYSTEM=1 -lidbfs.js -lopenal
    "-sEXPORTED_FUNCTIONS=_main,_kl_page_leaving,_kl_page_back,_kl_stored_int,_kl_frame_ms"
    "-sEXPORTED_RUNTIME_METHODS=FS,ccall"
    --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js)
set_target_properties(kickline PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${KICKLINE_WEB_OUT}
    LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)
