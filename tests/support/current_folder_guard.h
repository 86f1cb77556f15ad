#pragma once

#include <QDir>
#include <QString>

#include <gtest/gtest.h>

namespace quarn::test {

// Puts the process in folder for the life of the guard.
class CurrentFolderGuard {
public:
    explicit CurrentFolderGuard(const QString& folder)
        : m_previous(QDir::currentPath())
    {
        EXPECT_TRUE(QDir::setCurrent(folder));
    }
    ~CurrentFolderGuard() { QDir::setCurrent(m_previous); }
    CurrentFolderGuard(const CurrentFolderGuard&) = delete;
    CurrentFolderGuard& operator=(const CurrentFolderGuard&) = delete;

private:
    QString m_previous;
};

} // namespace quarn::test
