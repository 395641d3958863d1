/* Linked into every program of the sanitizer tree. Mesa's software GL driver (and the libraries it
 * loads) keep allocations until the process ends, and GLFW unloads them when it closes the window: by
 * the time the leak check runs, their frames name no library, and the suppressions (which match by
 * library name) cannot tell them from ours. Never unloading a library keeps their names. */
int dlclose(void* handle);

int dlclose(void* handle) {
  (void)handle;
  return 0;
}
