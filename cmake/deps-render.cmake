# The desktop window (GLFW) and OpenGL ES 3.0 through EGL (Mesa).
find_package(glfw3 3.3 REQUIRED)
target_link_libraries(kickline_backend_glfw PUBLIC glfw)
target_link_libraries(kickline_backend_gl PUBLIC GLESv2)
