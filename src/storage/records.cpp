/*
 * Turns player, course and settings records into fixed-length byte images and back. Each record
 * kind has one field list, a template that runs with Out to store the fields and with In to load
 * them, so both directions share the same offsets. Encoding clears the target and then runs the
 * list; decoding wraps the source bytes in an In, which pads short input, and runs the same list
 * into a fresh record. The functions at the end work on a decoded player record: they unpack and
 * repack the waiting nine and the posting state inside its raw byte fields, which reach the file
 * only when the record is encoded.
 */
#include "storage/records.h"

#include <bit>
#include <cstring>

#include "storage/byte_order.h"

namespace parvane {
namespace {

// Known at compile time, so `if constexpr` keeps one branch of each array routine. Both branches
// must give the same bytes, or files would differ between machines.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// Writes and reads fields at explicit offsets so the layout is spelled out in one place
// and never depends on the compiler's struct layout or the machine's byte order.
class Writer {
public:
    // Writes into `out`, which holds `length` bytes already zeroed.
    explicit Writer(std::uint8_t* out) : m_bytes(out) {}
    void i16(std::size_t at, std::int16_t v) { storeInt16(m_bytes + at, v); }
    void u32(std::size_t at, std::uint32_t u) {
        // The lowest byte goes first whatever the machine: 0x01020304 is stored as 04 03 02 01.
        for (std::size_t i = 0; i < 4; ++i) m_bytes[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
    }
    void u64(std::size_t at, std::uint64_t u) {
        for (std::size_t i = 0; i < 8; ++i) m_bytes[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
    }
    void f32(std::size_t at, float v) {
        std::uint32_t u;
        // Copies the bit pattern, not the numeric value, so the float comes back exactly; u32 then
        // settles the byte order.
        std::memcpy(&u, &v, 4);
        u32(at, u);
    }
    void f64(std::size_t at, double v) {
        std::uint64_t u;
        std::memcpy(&u, &v, 8);
        u64(at, u);
    }
    template <std::size_t N>
    void bytes(std::size_t at, const std::array<std::uint8_t, N>& b) {
        // N comes from the field's own type and nothing checks the end of the buffer, so `at + N`
        // must stay within the record length.
        std::memcpy(m_bytes + at, b.data(), N);
    }
    template <std::size_t N>
    void text(std::size_t at, const FixedText<N>& t) {
        bytes(at, t.bytes);
    }
    // On a little-endian machine an array of numbers is its own byte image; a whole record is
    // some 700 numbers, so this is most of the cost of writing one.
    template <std::size_t N>
    void i16s(std::size_t at, const std::array<std::int16_t, N>& a) {
        if constexpr (kLittleEndian)
            std::memcpy(m_bytes + at, a.data(), 2 * N);
        else
            for (std::size_t i = 0; i < N; ++i) i16(at + 2 * i, a[i]);
    }
    template <std::size_t N>
    void f32s(std::size_t at, const std::array<float, N>& a) {
        if constexpr (kLittleEndian)
            std::memcpy(m_bytes + at, a.data(), 4 * N);
        else
            for (std::size_t i = 0; i < N; ++i) f32(at + 4 * i, a[i]);
    }
    template <std::size_t N>
    void f64s(std::size_t at, const std::array<double, N>& a) {
        if constexpr (kLittleEndian)
            std::memcpy(m_bytes + at, a.data(), 8 * N);
        else
            for (std::size_t i = 0; i < N; ++i) f64(at + 8 * i, a[i]);
    }

private:
    std::uint8_t* m_bytes;
};

class Reader {
public:
    // A whole record is read where it lies; only a short one is copied out, padded with zeros.
    Reader(const std::uint8_t* data, std::size_t size, std::size_t length) {
        if (data && size >= length) {
            m_data = data;
            return;
        }
        m_short.assign(length, 0);
        // Null or empty input leaves the record all zero. A course image cut at 111 bytes keeps
        // its ratings (bytes 99 to 110) and reads its slopes as 0.
        if (data && size) std::memcpy(m_short.data(), data, std::min(size, length));
        m_data = m_short.data();
    }
    std::int16_t i16(std::size_t at) const { return loadInt16(m_data + at); }
    std::uint32_t u32(std::size_t at) const {
        std::uint32_t u = 0;
        for (std::size_t i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(m_data[at + i]) << (8 * i);
        return u;
    }
    std::uint64_t u64(std::size_t at) const {
        std::uint64_t u = 0;
        // The byte is widened before the shift: left as an int, it could not be shifted by the 32
        // to 56 bits the upper half needs.
        for (std::size_t i = 0; i < 8; ++i) u |= static_cast<std::uint64_t>(m_data[at + i]) << (8 * i);
        return u;
    }
    float f32(std::size_t at) const {
        std::uint32_t u = u32(at);
        float v;
        std::memcpy(&v, &u, 4);
        return v;
    }
    double f64(std::size_t at) const {
        std::uint64_t u = u64(at);
        double v;
        std::memcpy(&v, &u, 8);
        return v;
    }
    template <std::size_t N>
    void bytes(std::size_t at, std::array<std::uint8_t, N>& b) const {
        std::memcpy(b.data(), m_data + at, N);
    }
    template <std::size_t N>
    void text(std::size_t at, FixedText<N>& t) const {
        bytes(at, t.bytes);
    }
    template <std::size_t N>
    void i16s(std::size_t at, std::array<std::int16_t, N>& a) const {
        if constexpr (kLittleEndian)
            std::memcpy(a.data(), m_data + at, 2 * N);
        else
            for (std::size_t i = 0; i < N; ++i) a[i] = i16(at + 2 * i);
    }
    template <std::size_t N>
    void f32s(std::size_t at, std::array<float, N>& a) const {
        if constexpr (kLittleEndian)
            std::memcpy(a.data(), m_data + at, 4 * N);
        else
            for (std::size_t i = 0; i < N; ++i) a[i] = f32(at + 4 * i);
    }
    template <std::size_t N>
    void f64s(std::size_t at, std::array<double, N>& a) const {
        if constexpr (kLittleEndian)
            std::memcpy(a.data(), m_data + at, 8 * N);
        else
            for (std::size_t i = 0; i < N; ++i) a[i] = f64(at + 8 * i);
    }

private:
    // Points either into the caller's bytes, which must outlive the reader, or into m_short. A
    // copied reader would still point into the first one's m_short, so the decoders use it as a
    // local and don't copy it.
    const std::uint8_t* m_data = nullptr;
    Bytes m_short;
};

// The player layout, written once for both directions.
template <class IO, class R>
void playerFields(IO& io, R& r) {
    // Each offset is the previous one plus that field's size (27 bytes of name, 1 of InPlay, then
    // 28), and the last field ends at 1344 + 2 = 1346, the record length. Moving or resizing a
    // field would misread existing files. R is a const record when writing and a mutable one when
    // reading.
    io.text(0, r.PlayerName);
    io.text(27, r.InPlay);
    io.i16v(28, r.CourseHandicap);
    io.f32v(30, r.HandicapIndex);
    io.i16v(34, r.EscLimit);
    io.i16v(36, r.CourseNumber);
    io.i16v(38, r.GroupNumber);
    io.i16v(40, r.ScratchIndexMark);
    io.i16v(42, r.GamesPlayed);
    io.i16s(44, r.HoleScores);
    io.f64v(80, r.GrossTotal);
    io.i16s(88, r.NetHoleScores);
    io.f64v(124, r.NetTotal);
    io.i16s(132, r.RoundScores);
    io.f32s(172, r.RoundDifferentials);
    // Twenty dates of 8 bytes: the last starts at 252 + 152 = 404 and ends at 412, where
    // RoundPutts begins.
    for (std::size_t i = 0; i < 20; ++i) io.text(252 + 8 * i, r.RoundDates[i]);
    io.i16s(412, r.RoundPutts);
    io.i16v(452, r.Putts);
    io.i16s(454, r.RoundSandSaves);
    io.i16v(494, r.SandSaves);
    io.i16s(496, r.RoundGreens);
    io.i16v(536, r.GreensInRegulation);
    io.i16s(538, r.RoundFairways);
    io.i16v(578, r.FairwaysHit);
    io.f64s(580, r.SeasonGross);
    io.f64v(788, r.SeasonGrossTotal);
    io.f64s(796, r.SeasonNet);
    io.f64v(1004, r.SeasonNetTotal);
    io.i16s(1012, r.SeasonPutts);
    io.i16v(1064, r.SeasonPuttsTotal);
    io.i16s(1066, r.SeasonCallaway);
    io.i16v(1118, r.SeasonCallawayTotal);
    io.i16s(1120, r.SeasonHiddenHole);
    io.i16v(1172, r.SeasonHiddenHoleTotal);
    io.i16s(1174, r.SeasonQuotaGross);
    io.i16v(1226, r.SeasonQuotaGrossTotal);
    io.i16s(1228, r.SeasonQuotaNet);
    io.i16v(1280, r.SeasonQuotaNetTotal);
    io.i16v(1282, r.HiddenHoleHandicap);
    io.f64v(1284, r.HiddenHoleNet);
    io.i16v(1292, r.CallawayDeduction);
    io.f64v(1294, r.CallawayNet);
    io.i16v(1302, r.DoubleParReduction);
    io.i16v(1304, r.QuotaPointsGross);
    io.i16v(1306, r.QuotaPointsNet);
    // Carried as raw bytes here; heldNine and setHeldNine give them their meaning. Posting is
    // treated the same way.
    io.bytes(1308, r.WaitingNine);
    io.i16v(1324, r.MatchPointsGross);
    io.i16v(1326, r.MatchPointsNet);
    io.bytes(1328, r.Posting);
    io.text(1336, r.SeasonMark);
    io.i16v(1344, r.IndexBeforeRound);
}

template <class IO, class R>
void courseFields(IO& io, R& r) {
    // The 25-byte name puts the numbers after it at odd offsets, so they must be copied bytewise
    // and not read through a cast pointer.
    io.text(0, r.CourseName);
    io.i16v(25, r.TotalPar);
    io.i16s(27, r.Pars);
    io.i16s(63, r.HandicapHoles);
    io.f32s(99, r.Ratings);
    io.i16s(111, r.Slopes);
}

template <class IO, class R>
void settingsFields(IO& io, R& r) {
    // The reserved ranges fill the gaps between the known fields. Leaving one out would replace
    // its bytes with zeros at the next write, because encodeInto clears the image first.
    io.bytes(0, r.Reserved0);
    io.text(18, r.AllowStatistics);
    io.bytes(19, r.Reserved19);
    io.text(26, r.DataPath);
    io.bytes(51, r.Reserved51);
    io.f32v(55, r.HandicapMultiplier);
    io.i16s(59, r.HiddenHoles);
    io.i16s(71, r.QuotaPoints);
    io.i16s(83, r.BannerCodes);
    io.bytes(165, r.Reserved165);
    io.f32s(167, r.HoleAverages);
    io.i16v(239, r.HoleAveragePlayers);
    io.bytes(241, r.LeagueBlock);
    io.text(315, r.ShowHelpTips);
    io.text(316, r.CalculateHandicaps);
    io.bytes(317, r.Reserved317);
    io.i16v(325, r.GamesInSeason);
    io.bytes(327, r.Reserved327);
    io.i16v(333, r.Field333);
    io.bytes(335, r.Reserved335);
    io.i16v(339, r.MaxCourses);
    io.i16v(341, r.Field341);
    io.bytes(343, r.Reserved343);
    io.text(349, r.UsgaMethod);
    io.bytes(350, r.Reserved350);
}

// Adapters giving the writer and the reader one vocabulary for scalar fields.
struct Out : Writer {
    using Writer::Writer;
    // Takes a value where In's method of the same name takes a reference, so one call such as
    // `io.i16v(28, r.CourseHandicap)` stores or loads depending on the adapter.
    void i16v(std::size_t at, std::int16_t v) { i16(at, v); }
    void f32v(std::size_t at, float v) { f32(at, v); }
    void f64v(std::size_t at, double v) { f64(at, v); }
};
struct In : Reader {
    using Reader::Reader;
    void i16v(std::size_t at, std::int16_t& v) const { v = i16(at); }
    void f32v(std::size_t at, float& v) const { v = f32(at); }
    void f64v(std::size_t at, double& v) const { v = f64(at); }
};

}  // namespace

void encodeInto(const PlayerRecord& r, std::uint8_t* out) {
    // Meets Writer's need for zeroed bytes even when `out` is being reused. `out` must have room
    // for the whole record; its size is not checked.
    std::memset(out, 0, PlayerRecord::Length);
    Out o(out);
    playerFields(o, r);
}
void encodeInto(const CourseRecord& r, std::uint8_t* out) {
    std::memset(out, 0, CourseRecord::Length);
    Out o(out);
    courseFields(o, r);
}
void encodeInto(const SettingsRecord& r, std::uint8_t* out) {
    std::memset(out, 0, SettingsRecord::Length);
    Out o(out);
    settingsFields(o, r);
}
namespace {
// The byte image in a buffer of its own, written as encodeInto writes it.
template <class R>
Bytes encodeNew(const R& r) {
    // Sized, not just reserved, because encodeInto writes straight through the pointer.
    Bytes b(R::Length);
    encodeInto(r, b.data());
    return b;
}
}  // namespace

Bytes encode(const PlayerRecord& r) {
    return encodeNew(r);
}
Bytes encode(const CourseRecord& r) {
    return encodeNew(r);
}
Bytes encode(const SettingsRecord& r) {
    return encodeNew(r);
}

PlayerRecord decodePlayer(const std::uint8_t* data, std::size_t size) {
    // Bytes past the record length are ignored. The fields are copied out, so `data` is not needed
    // after the return.
    In in(data, size, PlayerRecord::Length);
    PlayerRecord r;
    playerFields(in, r);
    return r;
}
CourseRecord decodeCourse(const std::uint8_t* data, std::size_t size) {
    In in(data, size, CourseRecord::Length);
    CourseRecord r;
    courseFields(in, r);
    return r;
}
SettingsRecord decodeSettings(const std::uint8_t* data, std::size_t size) {
    In in(data, size, SettingsRecord::Length);
    SettingsRecord r;
    settingsFields(in, r);
    return r;
}

PlayerRecord blankPlayerRecord() {
    PlayerRecord r;
    // The numbers and raw bytes are already zero from their initialisers; only text needs
    // blanking. A text field added to PlayerRecord needs a line here too.
    r.PlayerName.blank();
    r.InPlay.blank();
    for (auto& d : r.RoundDates) d.blank();
    r.SeasonMark.blank();
    return r;
}

namespace {

template <std::size_t N>
std::int16_t getI16(const std::array<std::uint8_t, N>& b, std::size_t at) {
    // Checks only that the array can hold one number; the caller must keep `at + 2` within N.
    static_assert(N >= 2);
    return loadInt16(b.data() + at);
}
template <std::size_t N>
void putI16(std::array<std::uint8_t, N>& b, std::size_t at, std::int16_t v) {
    static_assert(N >= 2);
    storeInt16(b.data() + at, v);
}

std::string twoDigits(int v) {
    // Keeps the last two digits, so 7 gives "07" and 107 also gives "07". `v` must not be
    // negative; date() passes bytes, which cannot be.
    return std::string{static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
}

}  // namespace

std::string HeldNine::date() const {
    return twoDigits(month) + "-" + twoDigits(day) + "-" + twoDigits(year);
}

std::optional<HeldNine> heldNine(const PlayerRecord& p) {
    const auto& b = p.WaitingNine;
    HeldNine n;
    n.score = getI16(b, 0);
    // Zeroed bytes end here, which is how an empty field reads as no nine. Score and side alone
    // decide whether a nine is held; the other values are returned as stored.
    if (n.score <= 0) return std::nullopt;
    n.ratingTenths = getI16(b, 2);
    n.slope = getI16(b, 4);
    n.side = b[6];
    if (n.side != 1 && n.side != 2) return std::nullopt;
    n.month = b[7];
    n.day = b[8];
    n.year = b[9];
    n.putts = b[10];
    n.fairways = b[11];
    n.sandSaves = b[12];
    n.greens = b[13];
    return n;
}

void setHeldNine(PlayerRecord& p, const std::optional<HeldNine>& nine) {
    auto& b = p.WaitingNine;
    // Clearing first erases the old nine when `nine` is empty and keeps bytes 14 and 15 at 0.
    b.fill(0);
    if (!nine) return;
    putI16(b, 0, nine->score);
    putI16(b, 2, nine->ratingTenths);
    putI16(b, 4, nine->slope);
    b[6] = nine->side;
    b[7] = nine->month;
    b[8] = nine->day;
    b[9] = nine->year;
    b[10] = nine->putts;
    b[11] = nine->fairways;
    b[12] = nine->sandSaves;
    b[13] = nine->greens;
}

RoundPosting roundPosting(const PlayerRecord& p) {
    const auto& b = p.Posting;
    RoundPosting r;
    // State 1 with a slot outside 1 to 20 matches neither branch and returns the default, not
    // posted, with handicap and limit left at 0.
    if (b[0] == 1 && b[1] >= 1 && b[1] <= 20) {
        r.state = RoundPosting::State::InHistory;
        r.slot = b[1];
        r.paired = b[2] == 1;
        r.nineAtOnce = b[2] == 2;
    } else if (b[0] == 2) {
        r.state = RoundPosting::State::Waiting;
    } else {
        return r;
    }
    r.courseHandicap = getI16(b, 4);
    r.escLimit = getI16(b, 6);
    // Flags 3 mean an index was recorded and the player had one; 1 means it was recorded that the
    // player had none; 0 leaves indexBeforeTenths empty. Flag 2 without flag 1 is ignored.
    if ((b[3] & 1) != 0) {
        r.indexBeforeTenths = p.IndexBeforeRound;
        r.hadIndexBefore = (b[3] & 2) != 0;
    }
    return r;
}

void setRoundPosting(PlayerRecord& p, const RoundPosting& r) {
    auto& b = p.Posting;
    b.fill(0);
    // IndexBeforeRound keeps its old value here, but with flag 1 cleared roundPosting no longer
    // looks at it.
    if (r.state == RoundPosting::State::NotPosted) return;
    // The enum's numbers are the stored bytes, so renumbering State would change the meaning of
    // existing files.
    b[0] = static_cast<std::uint8_t>(r.state);
    if (r.state == RoundPosting::State::InHistory) {
        // The slot must be 1 to 20, or the posting reads back as not posted.
        b[1] = static_cast<std::uint8_t>(r.slot);
        // One byte holds both facts, so `paired` wins if both are set.
        b[2] = r.paired ? 1 : r.nineAtOnce ? 2 : 0;
    }
    putI16(b, 4, r.courseHandicap);
    putI16(b, 6, r.escLimit);
    if (r.indexBeforeTenths) {
        b[3] = static_cast<std::uint8_t>(1 | (r.hadIndexBefore ? 2 : 0));
        p.IndexBeforeRound = *r.indexBeforeTenths;
    }
}

bool scratchIndexMarked(const PlayerRecord& p) {
    // The exact comparison works because f32 stores and loads the index bit for bit. A mark of 1
    // beside an index of 4.2 gives false.
    return p.ScratchIndexMark == 1 && p.HandicapIndex == 0.0f;
}

void setScratchIndexMark(PlayerRecord& p, bool scratch) {
    // Sets the mark alone; HandicapIndex must also be 0.0 for scratchIndexMarked to report it.
    p.ScratchIndexMark = scratch ? std::int16_t{1} : std::int16_t{0};
}

}  // namespace parvane
