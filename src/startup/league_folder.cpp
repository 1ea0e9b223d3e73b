/*
 * Turns the command line into a league folder and an optional competition file, then makes sure
 * such a folder exists on disk. Parsing works on text alone, with the current and home folders
 * passed in, and reports bad input through the returned command. The folder check is the step that
 * touches the disk, and creates what is missing, so it belongs after a successful parse.
 */
#include "startup/league_folder.h"

#include <system_error>

namespace parvane {

LeagueCommand parseLeagueCommand(const std::vector<std::string>& args, const std::filesystem::path& current,
                                 const std::filesystem::path& home) {
    LeagueCommand cmd;
    // Help is looked for across the arguments before any are judged, so it wins over --version and
    // over mistakes: "--bogus --help" shows the help. After "--" the same word is a folder name.
    for (const auto& a : args) {
        if (a == "--") break;
        if (a == "--help" || a == "-h") {
            cmd.action = LeagueCommand::Action::Help;
            return cmd;
        }
    }
    for (const auto& a : args) {
        if (a == "--") break;
        if (a == "--version") {
            cmd.action = LeagueCommand::Action::Version;
            return cmd;
        }
    }

    auto fail = [&](std::string message) {
        cmd.action = LeagueCommand::Action::Error;
        cmd.message = std::move(message);
        return cmd;
    };
    bool useHome = false;
    bool optionsEnded = false;
    std::vector<std::string> folders;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!optionsEnded && a == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && a == "--home") {
            useHome = true;
        } else if (!optionsEnded && a == "--open") {
            // A bare file name of the league folder, as the file selection lists them.
            if (i + 1 >= args.size() || args[i + 1].empty())
                return fail("--open needs the name of a competition file.");
            // Stepping i past the name keeps it from being read as a folder or an option, so a
            // name starting with a dash is accepted here. A repeated --open replaces the earlier
            // name.
            cmd.openFile = args[++i];
            if (cmd.openFile.find('/') != std::string::npos || cmd.openFile == "." || cmd.openFile == "..")
                return fail("--open takes a file name of the league folder, not a path: " + cmd.openFile +
                            ".");
        } else if (!optionsEnded && a.size() > 1 && a[0] == '-') {
            return fail("Unknown option " + a + ".");
        } else if (a.empty()) {
            return fail("The league folder name is empty.");
        } else {
            folders.push_back(a);
        }
    }
    if (folders.size() > 1)
        return fail("Give one league folder, not " + std::to_string(folders.size()) + ".");
    if (useHome && !folders.empty()) return fail("Give either --home or a league folder, not both.");

    std::filesystem::path folder;
    if (useHome) {
        if (home.empty()) return fail("No home folder is known, so --home has no folder to use.");
        folder = home / kHomeLeagueFolderName;
    } else {
        folder = folders.empty() ? current : std::filesystem::path(folders.front());
    }
    // With no folder given and an unknown current folder, the path is empty, which counts as
    // relative and ends in this error too.
    if (folder.is_relative()) {
        if (current.empty())
            return fail("The current folder cannot be read; give the league folder in full.");
        folder = current / folder;
    }
    // From current folder /srv/golf, "../cup/" becomes /srv/golf/../cup/, then /srv/cup/, and
    // finally /srv/cup. The ".." is resolved without following symbolic links. The root "/" has no
    // relative part and stays as it is.
    cmd.folder = folder.lexically_normal();
    // "a/b/" normalises to "a/b/"; the trailing separator is dropped so messages name the folder.
    if (cmd.folder.has_relative_path() && !cmd.folder.has_filename()) cmd.folder = cmd.folder.parent_path();
    return cmd;
}

// Returns an empty string when the folder is ready, otherwise the message to show.
std::string prepareLeagueFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    const auto status = std::filesystem::status(folder, ec);
    if (std::filesystem::is_directory(status)) return {};
    if (std::filesystem::exists(status))
        return "The league folder " + folder.string() + " cannot be used: it is a file, not a folder.";
    // Creates missing parents too, and resets ec, which may still hold the not-found error from
    // status().
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder))
        return "The league folder " + folder.string() +
               " could not be created: " + (ec ? ec.message() : std::string("it is still missing")) + ".";
    return {};
}

std::string leagueCommandUsage() {
    return "Usage: parvane [--open FILE] [FOLDER]\n"
           "       parvane --home\n"
           "\n"
           "Starts Parvane on a league folder, where it keeps Settings.fpl, Courses.fpl and the\n"
           "competition files (*.REC). Without a folder it uses the current folder. A folder\n"
           "that does not exist yet is created.\n"
           "\n"
           "  --home     use the folder Parvane in your home folder (the desktop menu does this)\n"
           "  --open FILE  open the competition file FILE of the league folder at start\n"
           "  --help     show this text\n"
           "  --version  show the version\n";
}

}  // namespace parvane
