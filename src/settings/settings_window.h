#pragma once

#include <QWidget>
#include <array>
#include <memory>
#include <random>
#include <string>

#include "settings/league_options_pages.h"
#include "settings/settings_rules.h"
#include "ui/app_context.h"
#include "ui/escape_key.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QLabel;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace parvane {

class FilteredLineEdit;
class TipBar;

// The program and competition settings window. E&xit and the close box save first; Escape
// leaves without saving, as Escape does in a dialog.
class SettingsWindow : public QWidget {
    Q_OBJECT
public:
    explicit SettingsWindow(AppContext& ctx, QWidget* parent = nullptr);

    // Save (cmd1): the league's name and options, when changed, into League.txt, then the
    // boxes into the settings record, written as record 1 of Settings.fpl. False when options
    // cannot be kept as typed (nothing is written) or a file could not be written (save() tells
    // the user which); on failure the working settings stay the file's and the boxes keep
    // what was typed.
    bool store();
    bool save();
    // What the boxes hold differs from what they held when the window was loaded.
    bool typedChanges() const;
    // The settings in use with the boxes' values applied, as stored.
    Bytes formApplied() const;
    // Every box of the window into `settings`: what is weighed and what is stored are one.
    void applyForm(SettingsRecord& settings) const;
    // Random Selection (cmd2): three holes of each nine into the six hole boxes.
    void randomSelection();

    SettingsForm form() const;
    LeagueOptionsForm optionsForm() const { return m_options->form(); }
    SeasonPointsForm seasonPointsForm() const;
    TipBar* tipBar() const { return m_tips; }

protected:
    // The form sees the keys of all its controls first (for Escape).
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildGeneralPage();
    QWidget* buildQuotaPage();
    QWidget* buildHiddenHolePage();
    QGroupBox* buildSeasonPointsBox(QWidget* page);
    QGroupBox* buildLeagueSizeBox(QWidget* page);
    void loadLeagueSize();
    // Says under the size boxes when the open file holds more than they allow.
    void showSizeNote();
    void attachTips();
    void load();
    void escape();
    // The tab control took the focus: it passes it on to the first box of its page.
    void passTabFocus();

    AppContext& m_ctx;
    std::mt19937 m_rng;

    QTabWidget* m_tab = nullptr;
    QCheckBox* m_chk4 = nullptr;
    QCheckBox* m_official = nullptr;   // keep official indexes
    QCheckBox* m_nines = nullptr;      // WHS nines scored at once
    bool m_loadedNinesAtOnce = false;  // the league's method could score nines at once when loaded
    // The handicap method (USGA, RCGA, WHS), the allowance % and the game day's PCC.
    QWidget* m_methodBox = nullptr;
    std::array<QRadioButton*, kHandicapMethodCount> m_method{};
    FilteredLineEdit* m_allowance = nullptr;
    QSpinBox* m_pcc = nullptr;
    QCheckBox* m_chk1 = nullptr;
    QCheckBox* m_chk3 = nullptr;
    QGroupBox* m_frame3 = nullptr;
    std::array<FilteredLineEdit*, 6> m_text4{};
    std::array<FilteredLineEdit*, 6> m_text2{};
    FilteredLineEdit* m_text3 = nullptr;
    QPushButton* m_cmd2 = nullptr;
    // The season points table: places 1st to 10th, points for playing, best games.
    std::array<FilteredLineEdit*, 10> m_placePoints{};
    FilteredLineEdit* m_playPoints = nullptr;
    FilteredLineEdit* m_bestGames = nullptr;
    // The size of a competition file and the groups; the open file they are weighed against.
    QSpinBox* m_playersPerFile = nullptr;
    QSpinBox* m_groups = nullptr;
    QLabel* m_sizeNote = nullptr;
    std::string m_fileName;
    int m_filePlayers = 0;
    int m_fileHighestGroup = 0;
    bool m_leavingUnsaved = false;
    QPushButton* m_cmd1 = nullptr;
    QLabel* m_savedNote = nullptr;  // "Saved" after a save that went through
    QPushButton* m_exit = nullptr;
    TipBar* m_tips = nullptr;
    Bytes m_loaded;  // formApplied() as the window was loaded
    QLineEdit* m_leagueName = nullptr;
    QString m_loadedName;  // the league's name as the window was loaded
    // The options of the formats, on pages of their own, and what they held when loaded.
    std::unique_ptr<LeagueOptionsPages> m_options;
    LeagueOptionsForm m_loadedOptions;
    HandicapMethod m_loadedMethod = HandicapMethod::Usga;
    // Why the last store failed: the options as typed cannot be saved (m_optionsProblem says
    // why), or the league texts file or Settings.fpl could not be written.
    enum class StoreFailure { None, Options, LeagueTexts, Settings };
    StoreFailure m_failure = StoreFailure::None;
    bool m_nameNotSaved = false;  // the league texts file refused a changed name
    QString m_optionsProblem;
    // The question asked when closing after a failed store.
    QString closeUnsavedQuestion() const;
};

}  // namespace parvane
