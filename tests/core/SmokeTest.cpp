/*
 * Checks that one draw from a seeded Random stays within 1 to 3.
 */
#include <gtest/gtest.h>
#include "platform/core/Random.hpp"
TEST(Smoke, RandomRange) { kl::Random r(1); int v = r.range(1, 3); EXPECT_GE(v, 1); EXPECT_LE(v, 3); }
