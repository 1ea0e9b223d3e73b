#pragma once

#include <QMap>
#include <QString>
#include <array>

#include "settings/league_options_form.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace parvane {

class FilteredLineEdit;
class Prompter;
class TipBar;

// The Default Settings pages of the league's options: the formats (points table, Stableford
// group totals, flights, the nines, absent players), skins and the purse, and the allowance of each format.
// The settings window owns the pages as tabs and saves what form() holds.
class LeagueOptionsPages {
public:
    explicit LeagueOptionsPages(Prompter& prompter);

    QWidget* formatsPage() const { return m_formats; }
    QWidget* skinsPursePage() const { return m_skinsPurse; }
    QWidget* allowancesPage() const { return m_allowances; }
    // The box a page's Tab from the tab control goes to.
    QWidget* firstBox(const QWidget* page) const;

    // The tip line's texts of these pages, numbered from kFirstTip, and the boxes they are for.
    static constexpr int kFirstTip = 30;
    static QMap<int, QString> tips();
    void attachTips(TipBar& tips) const;

    void load(const LeagueOptions& o);
    LeagueOptionsForm form() const;

    // The recommended allowance of each format, as the Recommended button sets them; skins
    // keep the league's own.
    void recommend();
    // A league taking up WHS takes the recommended allowances unless it chose its own.
    void takeUpWhs();

private:
    QWidget* buildFormats(Prompter& prompter);
    QWidget* buildSkinsPurse(Prompter& prompter);
    QWidget* buildAllowances();
    void showChoices();

    LeagueOptions m_loaded;
    QWidget* m_formats = nullptr;
    QWidget* m_skinsPurse = nullptr;
    QWidget* m_allowances = nullptr;

    std::array<QSpinBox*, 6> m_points{};
    QSpinBox* m_groupBest = nullptr;
    QRadioButton* m_byFlights = nullptr;
    QRadioButton* m_byPlayers = nullptr;
    QSpinBox* m_flights = nullptr;
    QSpinBox* m_playersPerFlight = nullptr;
    std::array<QRadioButton*, 4> m_nines{};
    QComboBox* m_absentRule = nullptr;
    QSpinBox* m_absentPenalty = nullptr;
    QComboBox* m_absentMatch = nullptr;

    QCheckBox* m_carryOver = nullptr;
    QRadioButton* m_leftoverLost = nullptr;
    QRadioButton* m_leftoverSplit = nullptr;
    QCheckBox* m_netOneStroke = nullptr;
    FilteredLineEdit* m_skinsEntry = nullptr;
    FilteredLineEdit* m_entry = nullptr;
    QRadioButton* m_shares = nullptr;
    QRadioButton* m_amounts = nullptr;
    std::array<FilteredLineEdit*, kMaxPaidPlaces> m_payouts{};
    QLabel* m_payoutUnit = nullptr;
    QLineEdit* m_currency = nullptr;

    QCheckBox* m_ownAllowances = nullptr;
    std::array<QSpinBox*, 6> m_allowance{};
    QPushButton* m_recommended = nullptr;
};

}  // namespace parvane
