#include "storage/text.h"

#include <gtest/gtest.h>

namespace parvane {
namespace {

TEST(Text, TrimmingAndCase) {
    struct Case {
        const char* in;
        const char* trimmed;
        const char* upperAscii;
        const char* lowerAscii;
        const char* upperCp1252;
    } cases[] = {
        {"  a b  ", "a b", "  A B  ", "  a b  ", "  A B  "},
        {"", "", "", "", ""},
        {"   ", "", "   ", "   ", "   "},
        // Accented letters: only the code page form turns them; ASCII forms leave the bytes.
        {"Jos\xE9 ", "Jos\xE9", "JOS\xE9 ", "jos\xE9 ", "JOS\xC9 "},
        {"\xC9T\xC9.Rec", "\xC9T\xC9.Rec", "\xC9T\xC9.REC", "\xC9t\xC9.rec", "\xC9T\xC9.REC"},
        {"\xFF-z", "\xFF-z", "\xFF-Z", "\xFF-z", "\x9F-Z"},  // y diaeresis
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trimSpaces(c.in), c.trimmed) << c.in;
        EXPECT_EQ(upperAscii(c.in), c.upperAscii) << c.in;
        EXPECT_EQ(lowerAscii(c.in), c.lowerAscii) << c.in;
        EXPECT_EQ(upperCp1252(c.in), c.upperCp1252) << c.in;
    }
}

TEST(Text, OrderIgnoringCase) {
    struct Case {
        const char* a;
        const char* b;
        bool less;
    } cases[] = {
        {"apple", "BANANA", true}, {"Banana", "apple", false}, {"abc", "ABC", false}, {"ABC", "abc", false},
        {"ab", "ABC", true},       {"Z", "\xE9", true},  // bytes above 127 after the letters
        {"_x", "ax", false},                             // '_' sorts after the upper-case letters it meets
    };
    for (const Case& c : cases) EXPECT_EQ(lessIgnoringCase(c.a, c.b), c.less) << c.a << " < " << c.b;
}

}  // namespace
}  // namespace parvane
