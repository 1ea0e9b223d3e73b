#pragma once

#include <QString>

namespace parvane {

// Window names: each window's objectName, and the key it is opened by.
namespace win {
inline const QString scor = QStringLiteral("scor");  // main window, score entry
inline const QString tfil = QStringLiteral("tfil");  // competition file selection
inline const QString tcrs = QStringLiteral("tcrs");  // course settings
inline const QString jadd = QStringLiteral("jadd");  // players
inline const QString dflt = QStringLiteral("dflt");  // program and competition settings
inline const QString hcpp = QStringLiteral("hcpp");  // score and handicap review
inline const QString graf = QStringLiteral("graf");  // statistics chart
inline const QString tsrt = QStringLiteral("tsrt");  // result selection
inline const QString disp = QStringLiteral("disp");  // results grid
inline const QString Rule = QStringLiteral("Rule");  // golf rules browser
inline const QString idn = QStringLiteral("idn");    // about box
inline const QString hlpe = QStringLiteral("hlpe");  // help viewer
inline const QString sav = QStringLiteral("sav");    // backup and restore
inline const QString clrs = QStringLiteral("clrs");  // clear and update rounds
inline const QString pubn = QStringLiteral("pubn");  // publish the night
inline const QString sked = QStringLiteral("sked");  // the season's schedule
inline const QString pstn = QStringLiteral("pstn");  // the kept nights
inline const QString grpe = QStringLiteral("grpe");  // a group's cards in one grid
inline const QString phon = QStringLiteral("phon");  // game day on phones
}  // namespace win

}  // namespace parvane
