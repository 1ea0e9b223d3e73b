#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "storage/file_ops.h"

namespace parvane {

// A change of several files that takes effect as one. Before anything is written, an intent
// record is put into the league folder naming every file of the change and the temporary
// names its new content and its old copy will have; then every new content is written whole
// beside its file and each old file gets a second name; then the intent is marked committed,
// which is the point of no return: the renames follow, then the intent and the old copies go.
// A run that stops before the mark leaves every file as it was, and the next start removes
// what was written beside them (also in a folder outside the league, such as a backup
// folder); one that stops after it is finished by the next start.
class FileSetChange {
public:
    static constexpr const char* IntentFileName = "Parvane.intent";

    // `action` names the change for the user ("the deletion of a course setting"); every file
    // operation of the change goes through `ops`.
    FileSetChange(std::filesystem::path folder, std::string action, fileops::FileOps& ops)
        : m_folder(std::move(folder)), m_action(std::move(action)), m_ops(ops) {}

    // Adds `target` (a file of the league folder or of another folder, or a link there) with
    // its new content. Steps of one `group` (0 when not given) are left out together when the
    // new content of one of them cannot be written and the caller says to go on.
    void replace(const std::filesystem::path& target, std::vector<std::uint8_t> bytes, int group = 0);
    // The same, the new content read from the file `from` as the change is made, so that the
    // contents of many files are not held in memory at once.
    void replaceFrom(const std::filesystem::path& target, const std::filesystem::path& from, int group = 0);
    // The same with content the caller keeps (alive and unchanged until commit returns), so a
    // large file is neither copied nor let go: the caller's channel can hold it afterwards.
    void replaceBorrowed(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes,
                         int group = 0);
    // Adds the removal of `target`; nothing to do when it does not exist.
    void remove(const std::filesystem::path& target, int group = 0);
    std::size_t size() const { return m_steps.size(); }

    // Asked when the new content of step `index` (in the order added) cannot be read or
    // written, `err` the reason: true leaves that step's group out and goes on, false ends the
    // change with nothing changed. Without it every such failure ends the change.
    using OnStageFailure = std::function<bool(std::size_t index, int err)>;

    enum class Result {
        Done,        // every file holds its new content (but for groups left out)
        NotDone,     // every file holds its old content
        Unfinished,  // a rename failed and so did putting the old files back: the intent is
                     // left and the next start finishes the change
    };
    [[nodiscard]] Result commit(const OnStageFailure& onFailure = {});
    // The target whose new content could not be written or put in place, for NotDone and
    // Unfinished (empty otherwise).
    const std::filesystem::path& failedTarget() const { return m_failed; }
    // True when the new content of step `index` was not written because its group was left
    // out, or the change was not done.
    bool leftOut(std::size_t index) const { return index >= m_steps.size() || m_steps[index].out; }
    // True when NotDone came from a failed read or write of a new content (a staging step),
    // before any file was touched.
    bool failedWhileWriting() const { return m_failedStaging; }

private:
    struct Step {
        std::filesystem::path target, finalTarget, staged, kept, from;
        std::vector<std::uint8_t> bytes;
        const std::vector<std::uint8_t>* borrowed = nullptr;
        bool removal = false;
        int group = 0;
        bool out = false;     // left out with its group
        bool hasOld = false;  // the target existed, so its old content is kept under `kept`
    };
    void discardAll();
    bool writeIntent(bool committed);

    std::filesystem::path m_folder;
    std::string m_action;
    fileops::FileOps& m_ops;
    std::vector<Step> m_steps;
    std::filesystem::path m_failed;
    bool m_failedStaging = false;
};

// True when `name` is a plain name of a kind a change of several files may name: the settings,
// the course settings and their backup, scores.bak, competition files and their sidecars, and
// the kept nights.
bool isLeagueFileName(const std::string& name);

// Finishes (or, when it cannot be finished, undoes) a change whose intent a stopped run left in
// `folder`; a change stopped before its point of no return is undone. An intent naming any file
// that is not a league file (isLeagueFileName) by a plain name in `folder` (for a backup, also in
// the one backup folder its names lie in), or naming a link, is refused whole and left there. Returns what
// was found and done, in words; empty when there was nothing.
std::vector<std::string> recoverIntents(const std::filesystem::path& folder, fileops::FileOps& ops);

// Removes the temporary files a stopped run of the program left in `folder` (new content never
// put in place, second names of old files); run after recoverIntents. While an intent is still
// in the folder (its change could be neither finished nor undone) nothing is removed: the
// temporary files may hold the only copy of a file's old or new content. Returns their names.
std::vector<std::string> removeLeftoverTemporaryFiles(const std::filesystem::path& folder,
                                                      fileops::FileOps& ops);

}  // namespace parvane
