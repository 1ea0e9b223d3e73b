#pragma once

#include <QWidget>
#include <optional>

#include "results/result_grid.h"
#include "storage/selection.h"
#include "ui/app_context.h"
#include "ui/escape_key.h"

class QPushButton;
class QTableView;

namespace parvane {

class ResultGridModel;

// The results grid window, disp. It owns the cells of the grid: a run while the window is
// open rewrites only the cells it writes, everything else stays as an earlier run left it.
class ResultsWindow : public QWidget {
    Q_OBJECT
public:
    explicit ResultsWindow(AppContext& ctx, QWidget* parent = nullptr);

    // Lays out the grid for the competition file's players, as the window's Load does.
    void setgrid();
    ResultGrid& grid() { return m_grid; }
    // Draws Grid1 and the caption from the cells.
    void refresh();
    QTableView* table() const { return m_table; }
    // The selected cells as lines of tab-separated cells, as Ctrl+C puts them on the clipboard.
    QString selectionText() const;
    // The result the grid now shows: the night's payout sheet pays its purse on it.
    void setShownSelection(const Selection& shown);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onExport();
    void onCopy();
    void onPrintPayouts();
    void onExportPayouts();
    // The window as tall as its rows, as far as the screen it opens on allows.
    void fitRowsToScreen();

    AppContext& m_ctx;
    ResultGrid m_grid;
    ResultGridModel* m_model = nullptr;
    QTableView* m_table = nullptr;
    QPushButton* m_exit = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_payouts = nullptr;
    std::optional<Selection> m_shown;
};

}  // namespace parvane
