#pragma once

#include <QString>
#include <QStringList>

#include "ui/table_export.h"

namespace parvane::test {

// Stands in for the save dialog: answers with the path it is given (empty: the user
// cancelled) and keeps the file names it was offered.
class ScriptedSaveDialog : public SaveDialog {
public:
    QString chooseFile(QWidget*, const QString&, const QString& suggested) override {
        m_offered << suggested;
        return m_answer;
    }
    void answer(const QString& path) { m_answer = path; }
    const QStringList& offered() const { return m_offered; }

private:
    QString m_answer;
    QStringList m_offered;
};

}  // namespace parvane::test
