#include "storage/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "storage/codepage.h"
#include "storage/filter_key.h"

namespace parvane {
namespace {

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double v;
        long long even;
    };
    const Case cases[] = {
        {12.5, 12}, {13.5, 14}, {-19.2, -19}, {-2.5, -2}, {0.5, 0}, {1.5, 2}, {71.84, 72}, {-0.4, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(roundHalfEven(c.v), c.even) << c.v;
    EXPECT_EQ(roundHalfEven(std::nan("")), 0);
}

TEST(Rounding, SixteenBitFieldsClampInsteadOfWrapping) {
    // Wrapping would turn 40000 into -25536, a plausible but wrong number; the limit is kept
    // instead.
    EXPECT_EQ(roundToInt16(40000.0), 32767);
    EXPECT_EQ(roundToInt16(-40000.0), -32768);
    EXPECT_EQ(roundToInt16(std::numeric_limits<double>::infinity()), 32767);
    EXPECT_EQ(roundToInt16(122.51), 123);
    // The first value past the upper limit, set against the lowest one that still fits.
    EXPECT_FALSE(fitsInt16(32768));
    EXPECT_TRUE(fitsInt16(-32768));
}

// What the CSV and web page writers take for a figure: a spreadsheet must read "-2" as a
// number and "-2 Smith" or "=1+1" as text.
TEST(PlainNumber, OnlyASignDigitsAndOnePointMakeAFigure) {
    struct Case {
        const char* text;
        bool number;
    };
    const Case cases[] = {
        {"12", true},  {"-2", true},   {"+7", true},        {"12.5", true},   {".5", true},   {"5.", true},
        {"", false},   {"-", false},   {".", false},        {"1.2.3", false}, {"1e3", false}, {" 1", false},
        {"1 ", false}, {"--1", false}, {"-2 Smith", false}, {"=1+1", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isPlainNumber(c.text), c.number) << '"' << c.text << '"';
}

TEST(LeadingNumber, ReadsTheNumberAtTheStartOfTheText) {
    struct Case {
        const char* text;
        double v;
    };
    // Reading stops at the first character that cannot continue the number: "12.3.4" gives 12.3 at
    // the second point, and "1e" gives 1 because an exponent without digits does not count.
    // Leading spaces are skipped, and a lone sign is 0.
    const Case cases[] = {
        {"", 0},      {"abc", 0}, {"12", 12}, {"  34x", 34}, {"-5.5", -5.5}, {"3.", 3},        {".5", 0.5},
        {"1e2", 100}, {"1e", 1},  {"7 8", 7}, {"-", 0},      {"+4", 4},      {"12.3.4", 12.3}, {"0012", 12},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.v) << c.text;
    // 1e999 is beyond the range of a double, and the infinity it would become must not reach later
    // arithmetic.
    EXPECT_TRUE(std::isfinite(leadingNumber("1e999")));
}

TEST(NumberText, SingleAndMaskFormats) {
    EXPECT_EQ(formatSingle(12.5f), "12.5");
    EXPECT_EQ(formatSingle(10.4f), "10.4");
    EXPECT_EQ(formatSingle(0.0f), "0");
    EXPECT_EQ(formatSingle(-3.0f), "-3");
    EXPECT_EQ(formatDecimalMask(71.7, 1, false), "71.7");
    // With the last argument false the decimal is optional but the point stays, and a zero before
    // the point is not written, so 0 leaves only the point.
    EXPECT_EQ(formatDecimalMask(0, 1, false), ".");
    EXPECT_EQ(formatDecimalMask(71.0, 1, false), "71.");
    // The sum of the two floats need not be exactly 71.7; rounding to one decimal has to hide the
    // difference.
    EXPECT_EQ(formatDecimalMask(35.6f + 36.1f, 1, false), "71.7");
    EXPECT_EQ(formatDecimalMask(0.4, 1, true), ".4");
    EXPECT_EQ(formatDecimalMask(36.5, 1, true), "36.5");
    // The half goes away from zero here. Rounding halves to even, as the fields do, would give
    // -2.2.
    EXPECT_EQ(formatDecimalMask(-2.25, 1, true), "-2.3");
}

// Numbers from a pasted box or a damaged file never reach a conversion they overflow (the
// sanitizer build stops on one): they are held at the limit of what they go into.
TEST(NumberText, HugeValuesAreHeldAtTheLimit) {
    // The text is held at 1000000000000 either side of zero, so its length stays bounded too.
    EXPECT_EQ(formatDecimalMask(1e300, 1, false), "1000000000000.");
    EXPECT_EQ(formatDecimalMask(-1e300, 1, true), "-1000000000000.0");
    EXPECT_EQ(formatDecimalMask(leadingNumber("1e999"), 1, false), "1000000000000.");
    // Converting a double beyond the range of float is undefined in C++, so the value is limited
    // before it is narrowed.
    EXPECT_EQ(toSingle(1e300), std::numeric_limits<float>::max());
    EXPECT_EQ(toSingle(-1e300), -std::numeric_limits<float>::max());
    EXPECT_EQ(toSingle(std::nan("")), 0.0f);
    EXPECT_EQ(toSingle(71.7), 71.7f);
}

TEST(CodePage, Cp1252RoundTripAndUnmappable) {
    // Two bytes of UTF-8 become the single byte FC and three become 80, so the two texts differ in
    // length though they hold the same characters.
    const std::string utf8 = "M\xC3\xBCller \xE2\x82\xAC";  // "Müller €"
    const std::string cp = utf8ToCp1252(utf8);
    EXPECT_EQ(cp, std::string("M\xFCller \x80"));
    EXPECT_EQ(cp1252ToUtf8(cp), utf8);
    // The three bytes give one question mark, not three: replacement goes by character, and the
    // way back is lost.
    EXPECT_EQ(utf8ToCp1252("\xE4\xB8\xAD"), "?");  // a CJK character has no 1252 byte
}

// Each key through the filter: (mode, key, selection) -> inserted code, beep, overtype.
TEST(FilterKeyModes, AcceptRejectBeepAndOvertype) {
    struct Case {
        KeyMode mode;
        char32_t key;
        bool sel;
        char32_t code;
        bool beep;
        bool selectOne;
    };
    // Code 0 means that nothing is inserted, and the beep is a separate matter: a letter in a
    // digits box beeps, while Enter is dropped in silence. The last flag is set for an accepted
    // character when nothing is selected, so that it overtypes; Backspace and a key that replaces
    // a selection leave it clear.
    const Case cases[] = {
        {KeyMode::UpperCase, 'a', false, 'A', false, true},
        {KeyMode::UpperCase, 0xE9, false, 0xC9, false, true},  // é -> É
        {KeyMode::UpperCase, '1', true, '1', false, false},    // a selection is replaced as it is
        {KeyMode::UpperCase, 13, false, 0, false, false},      // Enter never reaches a box
        {KeyMode::Digits, '5', false, '5', false, true},
        {KeyMode::Digits, 'a', false, 0, true, false},
        {KeyMode::Digits, '.', false, 0, true, false},
        {KeyMode::Digits, 8, false, 8, false, false},  // Backspace
        {KeyMode::Digits, 13, false, 0, false, false},
        {KeyMode::Decimal, '-', false, '-', false, true},
        {KeyMode::Decimal, '.', false, '.', false, true},
        {KeyMode::Decimal, 'x', false, 0, true, false},
        {KeyMode::Decimal, 9, false, 0, true, false},  // Tab is not a decimal key
        {KeyMode::Decimal, 13, false, 0, false, false},
    };
    for (const Case& c : cases) {
        FilteredKey r = FilterKey(c.key, c.mode, c.sel);
        EXPECT_EQ(r.code, c.code) << int(c.mode) << " key " << int(c.key);
        EXPECT_EQ(r.beep, c.beep) << int(c.mode) << " key " << int(c.key);
        EXPECT_EQ(r.selectOne, c.selectOne) << int(c.mode) << " key " << int(c.key);
    }
}

}  // namespace
}  // namespace parvane
