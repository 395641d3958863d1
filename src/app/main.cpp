#include "app/App.hpp"
#include "app/LaunchLog.hpp"

int main(int argc, char** argv) {
  int code = kl::run_app(argc, argv);
  kl::launch_mark("returned");
  return code;
}
