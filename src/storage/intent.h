#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace parvane {

// A change of several files of the league folder that takes effect as one: every new content
// is first written whole beside its file, each old file gets a second name, and only then is
// an intent record written into the league folder naming every file, its new content and its
// old copy. The intent is the point of no return: the renames follow, then the intent and the
// old copies go. A run that stops before the intent leaves the old files (and temporary files
// the next start removes); one that stops after it is finished by the next start.
class FileSetChange {
public:
    static constexpr const char* IntentFileName = "Parvane.intent";

    // `action` names the change for the user ("the deletion of a course setting").
    FileSetChange(std::filesystem::path folder, std::string action)
        : m_folder(std::move(folder)), m_action(std::move(action)) {}

    // Adds `target` (a file of the league folder, or a link in it) with its new content.
    void replace(const std::filesystem::path& target, std::vector<std::uint8_t> bytes);

    enum class Result {
        Done,        // every file holds its new content
        NotDone,     // every file holds its old content
        Unfinished,  // a rename failed and so did putting the old files back: the intent is
                     // left and the next start finishes the change
    };
    [[nodiscard]] Result commit();
    // The target whose new content could not be written, for NotDone (empty otherwise).
    const std::filesystem::path& failedTarget() const { return m_failed; }

private:
    struct Step {
        std::filesystem::path target, finalTarget, staged, kept;
        std::vector<std::uint8_t> bytes;
    };
    void discardAll();

    std::filesystem::path m_folder;
    std::string m_action;
    std::vector<Step> m_steps;
    std::filesystem::path m_failed;
};

// Finishes (or, when it cannot be finished, undoes) a change whose intent a stopped run left in
// `folder`. Returns what was found and done, in words; empty when there was nothing.
std::vector<std::string> recoverIntents(const std::filesystem::path& folder);

// Removes the temporary files a stopped run of the program left in `folder` (new content never
// put in place, second names of old files); run after recoverIntents. Returns their names.
std::vector<std::string> removeLeftoverTemporaryFiles(const std::filesystem::path& folder);

}  // namespace parvane
