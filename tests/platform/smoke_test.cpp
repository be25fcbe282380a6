/*
 * Calls one hand-declared function to prove the platform library links.
 */
#include <gtest/gtest.h>

namespace platform {
int runtimeVersion();
}

TEST(Runtime, Links) { EXPECT_EQ(platform::runtimeVersion(), 1); }
