#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "phones/phone_journal.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class QPagedPaintDevice;

namespace parvane {

struct AppContext;
class PhoneService;
class PhoneServer;

// Competition > Game Day on Phones: while it is open the players' phones reach the night
// over the club's network; the cards they send wait here for the organiser's approval.
class PhoneWindow : public QWidget {
    Q_OBJECT
public:
    explicit PhoneWindow(AppContext& ctx, QWidget* parent = nullptr);
    ~PhoneWindow() override;

    // The port the phones connect to; 0 when the server is not running.
    quint16 port() const { return m_port; }
    PhoneService* service() const { return m_service.get(); }
    // The link a group's code carries (the leaderboard's for group 0).
    QString linkOf(int group) const;

    // For tests: what the organiser types as a reason, or for an edited card.
    std::function<std::optional<QString>()> askReason;
    std::function<std::optional<PhoneFigures>(const PhoneCard&)> askFigures;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showCodes();
    void showCards();
    void showFigures();
    std::vector<int> chosenRecords(bool wholeGroup) const;
    void post(const std::vector<int>& records, const std::map<int, PhoneFigures>& edited = {});
    void approve();
    void approveGroup();
    void edit();
    void reject();
    void printSheets();
    bool paintSheets(QPagedPaintDevice& device) const;
    void stop();

    AppContext& m_ctx;
    std::unique_ptr<PhoneService> m_service;
    PhoneServer* m_server = nullptr;
    quint16 m_port = 0;
    QString m_refusal;  // why the window could not open the night, told once shown
    QComboBox* m_address = nullptr;
    QLabel* m_link = nullptr;
    QWidget* m_codes = nullptr;
    QVBoxLayout* m_codesLayout = nullptr;
    QTableWidget* m_cards = nullptr;
    QLabel* m_figures = nullptr;
    QPushButton* m_approve = nullptr;
    QPushButton* m_approveGroup = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_reject = nullptr;
    QPushButton* m_print = nullptr;
};

}  // namespace parvane
