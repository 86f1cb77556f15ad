#pragma once

// The stand-in engine of the Windows process tests (tests/windows/test_engine.cpp): where
// it is built, and the wait for the record it leaves beside itself once started. It writes
// args.txt last, under a temporary name renamed into place, so once args.txt is there the
// whole record is.

#include "support/recorded_arguments.h"

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QThread>

using namespace Qt::StringLiterals;

namespace quarn::test {

inline QString standInEngine() { return QStringLiteral(QUARN_TEST_ENGINE); }

// Whether a stand-in engine that ran in folder left its record there within the bound.
inline bool waitForRecord(const QString& folder)
{
    const QString last = folder + u"/args.txt"_s;
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(last)) {
        if (clock.elapsed() > 60000) // Wine may take its time to start a program
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace quarn::test
