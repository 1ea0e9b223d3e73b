/*
 * Checks how a UTF-8 sequence is read at a position and what rests on that reading: one table
 * drives utf8CharAt and isUtf8 together, then utf8ToCp1252 is run on text with malformed bytes.
 */
#include "storage/utf8.h"

#include <gtest/gtest.h>

#include <string>

#include "storage/codepage.h"

namespace parvane {
namespace {

// The one reading of UTF-8 behind the code page, the CSV reader and the web page writer.
TEST(Utf8, WellFormedSequencesAndEveryKindOfMalformedOne) {
    struct Case {
        const char* name;
        std::string text;
        char32_t code;
        // Bytes the sequence takes; 0 marks a malformed one, whose code is then not compared.
        std::size_t length;
    };
    const Case cases[] = {
        {"ascii", "A", U'A', 1},
        {"e acute", "\xC3\xA9", U'\u00E9', 2},
        {"euro", "\xE2\x82\xAC", U'\u20AC', 3},
        {"last code point", "\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4},
        {"stray continuation", "\x80", 0, 0},
        {"overlong two bytes", "\xC0\x80", 0, 0},
        {"overlong three bytes", "\xE0\x80\x80", 0, 0},
        {"overlong four bytes", "\xF0\x80\x80\x80", 0, 0},
        {"surrogate", "\xED\xA0\x80", 0, 0},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 0, 0},
        {"cut short", "\xE2\x82", 0, 0},
        {"second byte not a continuation", "\xC3(", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Utf8Char u = utf8CharAt(c.text, 0);
        EXPECT_EQ(u.length, c.length);
        if (c.length) {
            EXPECT_EQ(u.code, c.code);
        }
        // Each well-formed row is a single sequence, so its length alone settles the whole text: 3
        // for the euro expects true, 0 for the cut short E2 82 expects false.
        EXPECT_EQ(isUtf8(c.text), c.length != 0);
    }
    EXPECT_TRUE(isUtf8(""));
    EXPECT_FALSE(isUtf8("M\xC3\xBCller \xE2\x82"));  // good at first, cut short at the end
}

TEST(Utf8, TextThatIsNotUtf8BecomesOneQuestionMarkAByteInTheCodePage) {
    // The literal is split because B is a hex digit and would otherwise be read as part of the
    // \x80 escape.
    EXPECT_EQ(utf8ToCp1252("A\xC0\x80"
                           "B"),
              "A??B");
    EXPECT_EQ(utf8ToCp1252("\xED\xA0\x80"), "???");
    // The good pair C3 A9 becomes the one byte E9; the unfinished E2 82 gives two marks, one for
    // each byte.
    EXPECT_EQ(utf8ToCp1252("Z\xC3\xA9\xE2\x82"), "Z\xE9??");
}

}  // namespace
}  // namespace parvane
