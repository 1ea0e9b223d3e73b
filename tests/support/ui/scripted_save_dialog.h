#pragma once

#include <QFileInfo>
#include <QString>
#include <QStringList>

#include "ui/table_export.h"

namespace parvane::test {

// Stands in for the file dialogs: answers with the path it is given (empty: the user
// cancelled) and keeps the file names and folders it was offered.
class ScriptedSaveDialog : public SaveDialog {
public:
    QString chooseFile(QWidget*, const QString&, const QString& folder, const QString& suggested,
                       const QString& filters, QString* chosenFilter) override {
        m_offered << suggested;
        m_folders << folder;
        m_filters = filters;
        if (chosenFilter && !m_filter.isEmpty()) *chosenFilter = m_filter;
        return m_answer;
    }
    QString chooseOpenFile(QWidget*, const QString&, const QString& folder, const QString& filters) override {
        m_folders << folder;
        m_filters = filters;
        return m_openAnswer;
    }
    void answer(const QString& path, const QString& filter = {}) {
        m_answer = path;
        m_filter = filter;
    }
    void answerOpen(const QString& path) { m_openAnswer = path; }
    const QStringList& offered() const { return m_offered; }
    const QStringList& folders() const { return m_folders; }
    const QString& filters() const { return m_filters; }

private:
    QString m_answer;
    QString m_filter;
    QString m_openAnswer;
    QString m_filters;
    QStringList m_offered;
    QStringList m_folders;
};

}  // namespace parvane::test
