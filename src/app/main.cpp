#include "app/App.hpp"

int main(int argc, char** argv) { return kl::run_app(argc, argv); }
