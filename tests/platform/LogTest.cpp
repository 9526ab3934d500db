/*
 * Checks that fmt prints a Secret as a fixed placeholder instead of its text.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "platform/engine/Log.hpp"

TEST(Log, SecretFormatsRedacted)
{
    EXPECT_EQ(fmt::format("token={}", engine::Secret("abc")), "token=[redacted]");
}
