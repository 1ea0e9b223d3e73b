#include "competition/season_update.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstddef>
#include <map>
#include <optional>
#include <vector>

#include "competition/file_name.h"
#include "competition/flights_sidecar.h"
#include "competition/night_archive.h"
#include "competition/substitutes.h"
#include "results/callaway.h"
#include "results/hidden_hole.h"
#include "results/nines.h"
#include "results/quota.h"
#include "results/roster.h"
#include "scoring/round_store.h"
#include "storage/file_ops.h"
#include "storage/intent.h"
#include "storage/league_settings.h"
#include "storage/league_texts.h"
#include "storage/numbers.h"
#include "storage/session.h"
#include "storage/text.h"

namespace parvane {
namespace fs = std::filesystem;
namespace {

std::int16_t addClamped(std::int16_t total, std::int16_t value) {
    return clampInt16(static_cast<long long>(total) + value);
}

// FNV-1a over the stored bytes of the round's holes and totals, cut to 24 bits.
std::uint32_t roundFingerprint(const PlayerRecord& p) {
    std::uint32_t h = 2166136261u;
    auto add = [&h](std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            h ^= static_cast<std::uint8_t>(v >> (8 * i));
            h *= 16777619u;
        }
    };
    for (std::int16_t v : p.HoleScores) add(static_cast<std::uint16_t>(v), 2);
    add(std::bit_cast<std::uint64_t>(p.GrossTotal), 8);
    add(std::bit_cast<std::uint64_t>(p.NetTotal), 8);
    return h & 0xFFFFFFu;
}

}  // namespace

RoundFigures roundFigures(const PlayerRecord& p, const std::array<std::int16_t, 18>& pars,
                          const SettingsRecord& settings, const CardTerms* nine) {
    RoundFigures f;
    std::array<std::int16_t, 18> callawayHoles = p.HoleScores;
    if (nine && p.hasRound()) {
        const ScoredCard card = scoreCard(p, *nine);
        f.onLeagueNine = true;
        // A total alone on an "either nine" night is no other length: it is the night's nine.
        f.apartFromLeague = card.field.apart && !card.field.unknownNine;
        f.nineGross = card.gross;
        f.nineNet = card.net;
        callawayHoles = card.holes;
    }
    if (!countsOnHoles(p)) return f;
    f.callaway = roundToInt16(callawayScore(callawayHoles, pars).net);
    f.hiddenHole = roundToInt16(p.GrossTotal - hiddenHoleHandicap(p.HoleScores, pars, settings.HiddenHoles,
                                                                  settings.HandicapMultiplier));
    const auto points = effectiveQuotaPoints(settings.QuotaPoints);
    f.quotaGross = clampInt16(quotaPoints(p.HoleScores, p.HoleScores, pars, points));
    f.quotaNet = clampInt16(quotaPoints(p.NetHoleScores, p.HoleScores, pars, points));
    return f;
}

std::string rolledInMark(const PlayerRecord& p, int game) {
    // Two digits of the game, six upper-case hex digits of the fingerprint; made by hand, as
    // the season update makes one for every record.
    static constexpr char kHex[] = "0123456789ABCDEF";
    const int g = std::clamp(game, 0, 99);
    const std::uint32_t f = roundFingerprint(p);
    std::string text(8, '0');
    text[0] = static_cast<char>('0' + g / 10);
    text[1] = static_cast<char>('0' + g % 10);
    for (int i = 0; i < 6; ++i) text[static_cast<std::size_t>(7 - i)] = kHex[(f >> (4 * i)) & 0xF];
    return text;
}

int rolledInGame(const PlayerRecord& p) {
    const std::string mark = p.SeasonMark.raw();
    if (mark.size() != 8 || !std::isdigit(static_cast<unsigned char>(mark[0])) ||
        !std::isdigit(static_cast<unsigned char>(mark[1])))
        return 0;
    const int game = (mark[0] - '0') * 10 + (mark[1] - '0');
    if (game < 1 || game > kSeasonGames) return 0;
    return mark == rolledInMark(p, game) ? game : 0;
}

bool playedOtherLength(const PlayerRecord& p, int k) {
    if (k < 0 || k >= kSeasonGames) return false;
    const auto i = static_cast<std::size_t>(k);
    return p.SeasonGross[i] == 0 && p.SeasonNet[i] == kOtherLengthGame;
}

void addGameToSeason(PlayerRecord& p, int k, const RoundFigures& f) {
    if (k < 0 || k >= kSeasonGames) return;
    const auto i = static_cast<std::size_t>(k);
    const bool otherLength =
        f.onLeagueNine ? f.apartFromLeague : p.hasRound() && isNineHoleCard(p.HoleScores);
    if (otherLength) {
        p.SeasonGross[i] = 0;
        p.SeasonNet[i] = kOtherLengthGame;
        p.SeasonPutts[i] = 0;
        p.SeasonCallaway[i] = 0;
        p.SeasonHiddenHole[i] = 0;
        p.SeasonQuotaNet[i] = 0;
        p.SeasonQuotaGross[i] = 0;
        return;
    }
    p.SeasonGross[i] = f.onLeagueNine ? f.nineGross : static_cast<double>(roundHalfEven(p.GrossTotal));
    p.SeasonGrossTotal += p.SeasonGross[i];
    p.SeasonNet[i] = f.onLeagueNine ? f.nineNet : static_cast<double>(roundHalfEven(p.NetTotal));
    p.SeasonNetTotal += p.SeasonNet[i];
    p.SeasonPutts[i] = p.Putts;
    p.SeasonPuttsTotal = addClamped(p.SeasonPuttsTotal, p.Putts);
    p.SeasonCallaway[i] = f.callaway;
    p.SeasonCallawayTotal = addClamped(p.SeasonCallawayTotal, f.callaway);
    p.SeasonHiddenHole[i] = f.hiddenHole;
    p.SeasonHiddenHoleTotal = addClamped(p.SeasonHiddenHoleTotal, f.hiddenHole);
    p.SeasonQuotaNet[i] = f.quotaNet;
    p.SeasonQuotaNetTotal = addClamped(p.SeasonQuotaNetTotal, f.quotaNet);
    p.SeasonQuotaGross[i] = f.quotaGross;
    p.SeasonQuotaGrossTotal = addClamped(p.SeasonQuotaGrossTotal, f.quotaGross);
}

void copySeason(const PlayerRecord& from, PlayerRecord& to) {
    to.SeasonGross = from.SeasonGross;
    to.SeasonGrossTotal = from.SeasonGrossTotal;
    to.SeasonNet = from.SeasonNet;
    to.SeasonNetTotal = from.SeasonNetTotal;
    to.SeasonPutts = from.SeasonPutts;
    to.SeasonPuttsTotal = from.SeasonPuttsTotal;
    to.SeasonCallaway = from.SeasonCallaway;
    to.SeasonCallawayTotal = from.SeasonCallawayTotal;
    to.SeasonHiddenHole = from.SeasonHiddenHole;
    to.SeasonHiddenHoleTotal = from.SeasonHiddenHoleTotal;
    to.SeasonQuotaNet = from.SeasonQuotaNet;
    to.SeasonQuotaNetTotal = from.SeasonQuotaNetTotal;
    to.SeasonQuotaGross = from.SeasonQuotaGross;
    to.SeasonQuotaGrossTotal = from.SeasonQuotaGrossTotal;
}

// The day's round goes as Clear in score entry clears it; the day's season mark goes with it.
void clearRoundScores(PlayerRecord& p) {
    clearCurrentRound(p);
    p.SeasonMark.blank();
}

void clearSeason(PlayerRecord& p) {
    p.SeasonGross.fill(0);
    p.SeasonGrossTotal = 0;
    p.SeasonNet.fill(0);
    p.SeasonNetTotal = 0;
    p.SeasonPutts.fill(0);
    p.SeasonPuttsTotal = 0;
    p.SeasonCallaway.fill(0);
    p.SeasonCallawayTotal = 0;
    p.SeasonHiddenHole.fill(0);
    p.SeasonHiddenHoleTotal = 0;
    p.SeasonQuotaGross.fill(0);
    p.SeasonQuotaGrossTotal = 0;
    p.SeasonQuotaNet.fill(0);
    p.SeasonQuotaNetTotal = 0;
    // A round added to a season that is gone is not added any more.
    if (rolledInGame(p) != 0) p.SeasonMark.blank();
}

SeasonOutcome updateSeason(Session& s, const SeasonActions& a, SeasonSummary* summary) {
    SeasonSummary local;
    SeasonSummary& sum = summary ? *summary : local;
    sum = {};
    // Clearing the season and adding a game to it never happen in one Continue.
    const bool update = a.updateSeason && !a.clearSeason;
    const bool storesCount = update || a.clearSeason;
    if (s.readOnly()) return SeasonOutcome::ReadOnly;
    // The count is taken from the file, not from a working copy another window may have
    // changed since.
    if (storesCount && !s.readSettings()) return SeasonOutcome::SettingsFailed;
    const std::int16_t games = s.settings.GamesInSeason;
    if (update && games >= kSeasonGames) return SeasonOutcome::SeasonFull;
    if (update && games < 0) return SeasonOutcome::BadGameCount;

    const std::filesystem::path path = s.resolve(s.CompetitionPath);
    // The file is read once and changed in that one buffer, record by record, so a large file
    // costs one read and one write and is never held twice.
    Bytes bytes;
    if (s.CompetitionPath.empty()) return SeasonOutcome::NoFile;
    // Rounds the channel holds unwritten are on disk first, or they would be lost to the new file.
    if (s.competitionFile.pending() && !s.competitionFile.sync()) return SeasonOutcome::WriteFailed;
    s.countPlayers();
    // The channel holds the file as read; it lends it rather than the file being read again.
    std::error_code ec;
    const bool onTheFile =
        s.competitionFile.isOpen() && std::filesystem::equivalent(s.competitionFile.path(), path, ec);
    const bool lent = onTheFile && s.competitionFile.lendHeld(bytes);
    // However the update ends but in success, the channel reads the file again.
    struct GiveBack {
        RecordFileBase* file;
        // A file that cannot be read again leaves the channel closed, and the next command
        // that needs players says so: the update itself failed and was reported.
        ~GiveBack() {
            if (file) static_cast<void>(file->reopen());
        }
    } giveBack{lent ? &s.competitionFile : nullptr};
    if (!lent && !fileops::readWholeFile(path, bytes)) return SeasonOutcome::NoFile;

    // Every whole record is rewritten; a partial record at the end is carried as it is.
    const std::size_t records = bytes.size() / PlayerRecord::Length;
    auto at = [&bytes](std::size_t r) { return bytes.data() + r * PlayerRecord::Length; };

    std::array<std::int16_t, 18> pars{};
    std::optional<CardTerms> nine;
    // A course that cannot be read has no pars: every hole's score is then simply counted.
    const CourseRecord course = (update || a.clearScores) ? s.currentCourse() : CourseRecord{};
    if (update || a.clearScores) {
        pars = course.Pars;
        // A nine-hole league's season holds the figures of its nine.
        const LeagueOptions options = readLeagueTexts(s).options;
        if (update && options.LeagueNines != LeagueOptions::Nines::Eighteen)
            nine = cardTerms(s.settings, course, options,
                             allowanceFor(Format::Standard, Grouping::Individual, options,
                                          readLeagueSettings(s.settings)));
    }
    // The night as it stood before the clear (with the season's mark of an update in this
    // same Continue), kept in the change that clears it.
    std::vector<PlayerRecord> night;
    int cards = 0;
    if (a.clearScores) night.reserve(records);
    // One pass decodes each record once: the new records go into the buffer as they are made,
    // and an update that adds nobody's round, or rounds already added, drops the buffer
    // before anything is written.
    int rounds = 0;
    // A substitute playing for a member tonight: his card gives his own season nothing, and
    // by the file's choice its figures go to the member's game (a member who has a card of
    // his own keeps it). Looked up first, as the member may come before him in the file.
    std::map<std::string, std::string> subFor;  // substitute -> member
    struct Card {
        PlayerRecord round;  // the substitute's record, for the round's fields
        RoundFigures figures;
    };
    std::map<std::string, Card> forMember;
    if (update) {
        const Substitutes subs = readSubstitutes(path);
        const Date today = s.today();
        for (const auto& [sub, member] : subs.playingFor)
            if (subs.isSubstitute(sub) && !subs.memberFor(sub, today).empty()) subFor[sub] = member;
        if (!subFor.empty() && subs.countsForMember)
            for (std::size_t r = 0; r < records; ++r) {
                const PlayerRecord p = decodePlayer(at(r), PlayerRecord::Length);
                if (const auto it = subFor.find(p.PlayerName.trimmed()); it != subFor.end() && p.hasRound())
                    forMember.emplace(it->second,
                                      Card{p, roundFigures(p, pars, s.settings, nine ? &*nine : nullptr)});
            }
    }
    for (std::size_t r = 0; r < records; ++r) {
        PlayerRecord p = decodePlayer(at(r), PlayerRecord::Length);
        if (update) {
            if (p.hasRound()) {
                ++rounds;
                // A mark of a game the season no longer holds is from before a season clear.
                const int before = rolledInGame(p);
                if (before >= 1 && before <= games) {
                    ++sum.alreadyAddedPlayers;
                    sum.alreadyAddedGame = std::max(sum.alreadyAddedGame, before);
                }
                ++sum.playersAdded;
                p.SeasonMark.set(rolledInMark(p, games + 1));
            }
            const std::string name = p.PlayerName.trimmed();
            if (subFor.count(name)) {
                PlayerRecord none = p;
                clearCurrentRound(none);
                addGameToSeason(none, games, RoundFigures{});
                copySeason(none, p);
            } else if (const auto it = forMember.find(name); it != forMember.end() && !p.hasRound()) {
                // The member's game is played with the substitute's card; the member's own
                // record keeps no round of it.
                PlayerRecord carrier = it->second.round;
                copySeason(p, carrier);
                addGameToSeason(carrier, games, it->second.figures);
                copySeason(carrier, p);
            } else {
                addGameToSeason(p, games, roundFigures(p, pars, s.settings, nine ? &*nine : nullptr));
            }
        }
        if (a.clearScores) {
            night.push_back(p);
            if (p.hasRound()) ++cards;
            if (p.hasRound() || hasHoleScores(p.HoleScores)) ++sum.roundsCleared;
            clearRoundScores(p);
        }
        if (a.clearSeason) {
            clearSeason(p);
            ++sum.seasonsCleared;
        }
        encodeInto(p, at(r));
    }
    if (update && (rounds == 0 || (sum.alreadyAddedPlayers > 0 && !a.addAgain))) {
        SeasonSummary found;
        found.alreadyAddedPlayers = sum.alreadyAddedPlayers;
        found.alreadyAddedGame = sum.alreadyAddedGame;
        sum = found;
        return rounds == 0 ? SeasonOutcome::NoRounds : SeasonOutcome::AlreadyAdded;
    }
    if (update) sum.game = games + 1;

    // The new rounds and the new count go on disk together or not at all: one change of the
    // two files through an intent, which the next start finishes or undoes should the program
    // stop half way.
    FileSetChange change(s.folder(), "the season update", s.files());
    change.replaceBorrowed(path, bytes);
    // Clearing the scores closes the night: its flights go, and the next night draws anew.
    if (a.clearScores) change.remove(flightsSidecarOf(path));
    fs::path nightPath;
    if (a.clearScores && sum.roundsCleared > 0) {
        NightHeader h;
        h.date = s.today();
        h.competition = storedNameOf(path).value_or(trimSpaces(s.CompetitionPath));
        h.courseNumber = s.CurrentCourseNumber;
        if (h.courseNumber >= 1) h.course = course;
        h.settings = s.settings;
        h.cards = static_cast<std::uint32_t>(cards);
        h.fingerprint = nightFingerprint(h.competition, h.courseNumber, night);
        if (const std::optional<fs::path> kept = keptNightOf(s.folder(), h.fingerprint)) {
            sum.nightFile = kept->filename().string();
            sum.nightKeptBefore = true;
        } else {
            sum.nightFile = nightFileName(h);
            nightPath = s.folder() / sum.nightFile;
            change.replace(nightPath, encodeNight(h, night));
        }
    }
    if (storesCount) {
        SettingsRecord counted = s.settings;
        counted.GamesInSeason = update ? static_cast<std::int16_t>(games + 1) : std::int16_t{0};
        // The settings file keeps whatever follows its first record.
        Bytes settingsBytes;
        // A settings file another program changed since it was read is not overwritten.
        if (s.settingsFile.changedUnderneath() || !s.settingsFile.readHeld(settingsBytes))
            return SeasonOutcome::SettingsFailed;
        const Bytes record = encode(counted);
        if (settingsBytes.size() < record.size()) settingsBytes.resize(record.size());
        std::copy(record.begin(), record.end(), settingsBytes.begin());
        change.replace(s.settingsFile.path(), std::move(settingsBytes));
    }
    switch (change.commit()) {
        case FileSetChange::Result::NotDone:
            if (!nightPath.empty() && change.failedTarget() == nightPath) return SeasonOutcome::NightNotKept;
            // Only a failure on Settings.fpl itself is said to be one: a competition file that
            // could not be renamed, or the intent not written, is not the settings' doing.
            return storesCount && change.failedTarget() == s.settingsFile.path()
                       ? SeasonOutcome::SettingsFailed
                       : SeasonOutcome::WriteFailed;
        case FileSetChange::Result::Unfinished:
            return SeasonOutcome::Unfinished;
        case FileSetChange::Result::Done:
            break;
    }
    if (storesCount) {
        s.settings.GamesInSeason = update ? static_cast<std::int16_t>(games + 1) : std::int16_t{0};
        // The new count is in the working settings already; a channel that cannot read the
        // file again refuses the next write of the settings, which says so.
        static_cast<void>(s.settingsFile.reopen());
    }
    // The channel still holds the old file; it takes the new one without reading it again. One
    // that cannot be opened again refuses later writes, which say so.
    if (onTheFile)
        static_cast<void>(s.competitionFile.adoptReplaced(std::move(bytes)));
    else
        static_cast<void>(s.competitionFile.reopen());
    giveBack.file = nullptr;
    return SeasonOutcome::Done;
}

}  // namespace parvane
