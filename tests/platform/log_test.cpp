#include "platform/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A sink sees every line whole, however it was made, and the sink set before comes back.
TEST(Log, LinesReachTheSinkWholeAndTheOldSinkComesBack)
{
    std::vector<std::string> lines;
    auto before = platform::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    platform::log("zip: damaged");
    platform::logf("installer: %d of %s", 3, "five");
    platform::LogLine() << "module " << 7 << ": refused";
    std::string big(3000, 'x');
    platform::logf("%s", big.c_str());
    auto mine = platform::setLogSink(std::move(before));
    platform::log("not seen");

    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "zip: damaged");
    EXPECT_EQ(lines[1], "installer: 3 of five");
    EXPECT_EQ(lines[2], "module 7: refused");
    EXPECT_EQ(lines[3], big);
    EXPECT_TRUE(mine);
}

} // namespace
