# The desktop window (GLFW) and OpenGL ES 3.0 through EGL (Mesa).
find_package(glfw3 3.3 REQUIRED)
target_link_libraries(kickline_engine PUBLIC glfw GLESv2)
