#pragma once

#include <cstdint>
#include <string_view>

#include "handicap/handicap.h"
#include "handicap/round_scoring.h"
#include "storage/records.h"

namespace parvane {

// True when the text sorts below "1" in character-code order: empty, or starting with a
// space, "0" or anything else below "1". Such a name is never stored.
bool sortsBelowOne(std::string_view cp1252);

// The course handicap the player window gives an index on a course of that total slope:
// an index whose decimal text ends in ".5" gets 0.001 more, so that on slope 113 it rounds
// up instead of to the even neighbour. Clamped into the 16-bit field.
std::int16_t playerCourseHandicap(float handicapIndex, int totalSlope);

// The ESC tables getesc reads: those of the length of the record's current round (the
// round last entered), nine holes when the record holds no hole scores.
bool getescEighteenHoles(const PlayerRecord& p);

// Stores hcp as CourseHandicap, never below -3 under USGA and RCGA, and sets EscLimit from the method's
// table; a course handicap the USGA table does not cover leaves EscLimit as it was.
void getesc(PlayerRecord& p, long long hcp, HandicapMethod method);

// How the course's handicap holes are numbered, judged from the round on the record:
// hole 9 scored -> the front nine is looked at, else hole 18 scored -> the back nine; any
// number above 9 there means 1 to 18 over the course.
bool numberedOverEighteen(const PlayerRecord& p, const CourseRecord& c);

// NetHoleScores and NetTotal of the current round from the record's CourseHandicap, the
// total the sum of the holes plus the countback fraction score entry stores. A hole without
// a score nets 0. The caller writes the record.
void rerank(PlayerRecord& p, const CourseRecord& c);
// The same netted with `handicap` strokes, the playing handicap of a league that plays to an
// allowance (the stored course handicap at 100 %).
void rerank(PlayerRecord& p, const CourseRecord& c, int handicap);

}  // namespace parvane
