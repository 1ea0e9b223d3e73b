#include "competition/file_name.h"

#include <gtest/gtest.h>

namespace parvane {
namespace {

TEST(CompetitionFileName, Completion) {
    const std::pair<const char*, const char*> cases[] = {
        {"JUNE", "JUNE.REC"},
        {"SPRINGLEAGUE", "SPRINGLE.REC"},
        {"JUNE.", "JUNE.REC"},
        {"JUNE.TXT", "JUNE.REC"},
        {"JUNE.T", "JU.REC"},
        {"ABC.REC", "ABC.REC"},
        {"VERYLONGLEAGUENAME.REC", "VERYLONGLEAGUENAME.REC"},
        {"SPRINGL.AGUE.X", "SPRINGL.REC"},  // longer than 11, first 8 end in "."
        // Names the rule leaves open: the part before the last "." keeps 8 characters.
        {"SPRINGLEAGUE.TXT", "SPRINGLE.REC"},
        {"SPRING.LEAGUE", "SPRING.REC"},
        {"A.B", "A.REC"},
        {"AB.C", "AB.REC"},  // the rule would leave only ".REC"
        // Anything after ".REC" would hide the file from the list.
        {"JUNE.RECORD", "JUNE.REC"},
        {"JUNE.REC.OLD", "JUNE.REC"},
        // A cut that ends in blanks loses them: no blank before the dot.
        {"TUESDAY LEAGUE", "TUESDAY.REC"},
        {"SPRING LEAGUE", "SPRING L.REC"},
        {"MAY     .TXT", "MAY.REC"},
        {"JUNE .REC", "JUNE.REC"},
        {"A       .", "A.REC"},
    };
    for (const auto& [typed, want] : cases) EXPECT_EQ(completeFileName(typed), want) << typed;
}

TEST(CompetitionFileName, PresentAndPlainNames) {
    const std::pair<const char*, bool> present[] = {
        {"ABC", true}, {"  1", true},  {"1", true},     {"\xC9T\xC9", true}, {"0ABC", false},
        {"", false},   {"   ", false}, {".REC", false}, {"-X", false},       {"!A", false},
    };
    for (const auto& [name, want] : present) EXPECT_EQ(isPresentName(name), want) << name;

    for (const char* unsafe : {"../JUNE", "A/B", "A\\B", "..", ".", "", "/TMP/X", "X/.."})
        EXPECT_FALSE(isPlainName(unsafe)) << unsafe;
    // Two dots inside one name reach no other folder: 1.A.BC is completed to 1..REC.
    for (const char* plain : {"JUNE", "JUNE.REC", "A.B.C", "MY LEAGUE", "JUNE..REC", "1..REC"})
        EXPECT_TRUE(isPlainName(plain)) << plain;
}

TEST(CompetitionFileName, UpperCaseAndRecEnding) {
    EXPECT_EQ(upperCp1252("abc.rec \xE9t\xE9"), "ABC.REC \xC9T\xC9");
    EXPECT_EQ(trimSpaces("  a b  "), "a b");
    EXPECT_TRUE(hasRecEnding("june.Rec"));
    EXPECT_FALSE(hasRecEnding("JUNE.TXT"));
    EXPECT_FALSE(hasRecEnding("RE"));
}

}  // namespace
}  // namespace parvane
