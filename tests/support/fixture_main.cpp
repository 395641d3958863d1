// kickline with the test fixture components registered beside the game's, for end-to-end tests.
#include "app/App.hpp"
#include "support/FixtureComponents.hpp"

int main(int argc, char** argv) { return kl::run_app(argc, argv, kl::test::register_fixture_components); }
