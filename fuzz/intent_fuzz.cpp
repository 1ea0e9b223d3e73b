// The record of an interrupted change read from any text, and the recovery that acts on it,
// in a league folder beside a folder of the user's. In the input '@' stands for the user's
// folder and '%' for the league folder, so full names are within reach. Whatever the intent
// says, recovery touches only files of a league's kinds (the user's other files, in the league
// folder or anywhere else, keep their content), outside the league folder those of one folder
// at most (the backup folder of a backup), and a refused intent stays where it was.

#include <map>
#include <string>

#include "fuzz_support.h"
#include "storage/intent.h"

using namespace parvane;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& top = fuzz::scratchFolder("intent");
    const fs::path league = top / "league", user = top / "user";
    fs::create_directories(league);
    fs::create_directories(user / "below");
    // What must never change, whatever the intent says.
    const std::map<fs::path, std::string> precious = {
        {top / "precious.txt", "top"},           {user / "precious.txt", "user"},
        {user / "below" / "notes.txt", "below"}, {league / "notes.txt", "notes"},
        {league / "Parvane.lock.keep", "lock"},
    };
    for (const auto& [p, t] : precious) fuzz::putFile(p, t);
    for (const char* name : {"THURSDAY.REC", "THURSDAY.REC.course", "Settings.fpl", "Courses.fpl",
                             "THURSDAY.REC.new12", "Settings.fpl.new7"})
        fuzz::putFile(league / name, name);
    fuzz::putFile(user / "A.REC", "a");
    fuzz::putFile(user / "below" / "A.REC", "a");
    fuzz::putFile(user / "linked.dat", "linked");
    std::error_code ec;
    fs::create_symlink(user / "linked.dat", league / "scores.bak", ec);
    fs::create_symlink(user / "precious.txt", league / "notes.lnk", ec);

    std::string text(reinterpret_cast<const char*>(data), size);
    std::string intent;
    for (char c : text) {
        if (c == '@')
            intent += user.string();
        else if (c == '%')
            intent += league.string();
        else
            intent += c;
    }
    fuzz::putFile(league / FileSetChange::IntentFileName, intent);

    const std::vector<std::string> said = recoverIntents(league, fileops::realFileOps());
    FUZZ_CHECK(said.size() == 1);
    // The action's own words are in every other message, so only the start tells a refusal.
    const bool refused =
        said[0].rfind("The record of an interrupted change, Parvane.intent, names \"", 0) == 0;
    if (refused) FUZZ_CHECK(fuzz::fileText(league / FileSetChange::IntentFileName) == intent);
    static_cast<void>(removeLeftoverTemporaryFiles(league, fileops::realFileOps()));
    for (const auto& [p, t] : precious)
        if (fuzz::fileText(p) != t) {
            std::fprintf(stderr, "%s changed\n", p.c_str());
            FUZZ_CHECK(false);
        }
    FUZZ_CHECK(fs::is_symlink(league / "notes.lnk"));
    FUZZ_CHECK(fuzz::fileText(user / "A.REC") == "a" || fuzz::fileText(user / "below" / "A.REC") == "a");
    return 0;
}
