/*
 * Leads the user through an import: choose a file, check it, confirm, store. Each step can end the
 * import with false, and the competition file is not written until the user has answered Yes. The
 * checking and storing are done by checkPlayerImport and storePlayerImport; the code here gathers
 * their input and puts their results into words.
 */
#include "players/player_import_action.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "competition/read_only_notice.h"
#include "handicap/handicap_explain.h"
#include "players/player_import.h"
#include "storage/codepage.h"
#include "storage/league_settings.h"
#include "storage/session.h"
#include "ui/app_context.h"
#include "ui/import_file.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"

namespace parvane {
bool importPlayers(AppContext& ctx, QWidget* parent) {
    const QString title = QStringLiteral("Import Players");
    Session& s = ctx.session;
    if (refuseWhenReadOnly(ctx, "Importing players")) return false;
    // No file chosen ends the import without a further message from here.
    const std::optional<ImportFile> file = chooseImportFile(ctx, parent, title, ctx.session.folder());
    if (!file) return false;
    const QString fileName = QFileInfo(file->path).fileName();
    const QString competition = fromCp1252(s.CompetitionPath);

    // The check needs the players now in the file, for duplicate names and for the room left. The
    // file is tried first, and the settings are read only if that worked, so the message names a
    // single file.
    std::vector<PlayerRecord> inFile;
    QString unread;
    if (!s.competitionFile.isOpen() || !s.competitionFile.readAll(inFile))
        unread = competition;
    else if (!s.readSettings())  // they decide how the sheet's figures are taken
        unread = QString::fromLatin1(Session::SettingsFileName);
    if (!unread.isEmpty()) {
        ctx.prompter.tell(QStringLiteral("%1 could not be read.\nNothing was imported.").arg(unread), title);
        return false;
    }
    const PlayerImportCheck check = checkPlayerImport(file->bytes, inFile, readLeagueSettings(s.settings));
    // The notes go along with the problems, so shortened names are shown even when the import is
    // refused.
    if (!check.canStore()) {
        // Every problem: the league's size is said once, so what is left is each mistake to put
        // right, by kind.
        tellNothingImported(ctx, title, fileName, check.problems, check.notes,
                            QStringLiteral("name, handicap index, group, in play"), -1);
        return false;
    }

    // One line for each player, such as "NAME   index 12.4, group 2, not in play"; being in play
    // is the usual case and goes unsaid.
    QStringList players;
    for (const ImportedPlayer& p : check.players)
        players << QStringLiteral("%1   index %2, group %3%4")
                       .arg(fromCp1252(p.name), QString::fromStdString(oneDecimal(p.index)))
                       .arg(p.group)
                       .arg(p.inPlay ? QString() : QStringLiteral(", not in play"));
    // The count is filled in first and the four texts in a single call, so a "%1" inside a file or
    // player name is not taken for a placeholder.
    QString text = QStringLiteral("Add %1 %2 from %3 to %4?\n\n%5")
                       .arg(check.players.size())
                       .arg(check.players.size() == 1 ? QStringLiteral("player") : QStringLiteral("players"),
                            fileName, competition, listed(players));
    // Joined on after the placeholders are filled, for the same reason.
    if (!check.notes.empty()) text += QStringLiteral("\n\n") + listed(importLines(check.notes));
    if (ctx.prompter.ask(text, title, Buttons::YesNo, Icon::Question) != Answer::Yes) return false;

    // Stored and Changed return from inside the switch; WriteFailed leaves it for the message
    // below.
    switch (storePlayerImport(s, check)) {
        case PlayerImportResult::Stored:
            // Comes only after the file has been replaced; the other results change no player.
            ctx.leagueChanged();
            return true;
        case PlayerImportResult::Changed:
            ctx.prompter.tell(
                QStringLiteral("%1 was changed by another program since it was opened.\n"
                               "Nothing was imported; open the file again and import once more.")
                    .arg(competition),
                title);
            return false;
        // Also the result when storePlayerImport could not open or read the competition file
        // again.
        case PlayerImportResult::WriteFailed:
            break;
    }
    ctx.prompter.tell(QStringLiteral("%1 could not be written: check that the disk is not full.\n"
                                     "Nothing was imported; the file holds what it held.")
                          .arg(competition),
                      title);
    return false;
}

}  // namespace parvane
