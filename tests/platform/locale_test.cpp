/*
 * Tests LocaleTerritory: the text between '_' and any '.' or '@' is written out, names without a
 * territory give an empty string, and output is cut to the buffer.
 */
#include <gtest/gtest.h>

#include "platform/locale.h"

namespace {

TEST(Locale, TerritoryOfALocaleName)
{
    const char* cases[][2] = {
        {"ja_JP.UTF-8", "JP"}, {"ja_JP", "JP"}, {"de_DE@euro", "DE"}, {"en_US.ISO-8859-1", "US"},
        {"C", ""}, {"POSIX", ""}, {"", ""}, {"_", ""}, {"sr_RS.UTF-8@latin", "RS"},
    };
    for (const auto& c : cases) {
        char out[8];
        LocaleTerritory(c[0], out, sizeof out);
        EXPECT_STREQ(out, c[1]) << c[0];
    }
    char tiny[2];
    LocaleTerritory("xx_LONGNAME", tiny, sizeof tiny);
    EXPECT_STREQ(tiny, "L");
}

}  // namespace
