// The one translation unit that compiles tinygltf's implementation.
#include <fstream>  // its file writers use std::ofstream even when built without a file system

#define TINYGLTF_IMPLEMENTATION
#include "platform/anim/TinyGltf.hpp"
