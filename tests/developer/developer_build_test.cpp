#include <gtest/gtest.h>

#include "flow/developer_build.h"

namespace developer_build_test {

TEST(DeveloperBuild, FlagIsOnInTheDeveloperPrograms)
{
    EXPECT_EQ(DeveloperBuildFlag, 1);
}

}  // namespace developer_build_test
