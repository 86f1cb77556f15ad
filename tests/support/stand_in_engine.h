#pragma once

// The stand-in engine of the Windows process tests (tests/windows/test_engine.cpp): where
// it is built, and the wait for the record it leaves beside itself once started. It writes
// args.txt last, under a temporary name renamed into place, so once args.txt is there the
// whole record is.

#include "support/recorded_arguments.h"

#include <QString>

using namespace Qt::StringLiterals;

namespace quarn::test {

inline QString standInEngine() { return QStringLiteral(QUARN_TEST_ENGINE); }

// Whether a stand-in engine that ran in folder left its record there within the bound.
inline bool waitForRecord(const QString& folder)
{
    return waitForFile(folder + u"/args.txt"_s, 60000); // Wine may take its time to start a program
}

} // namespace quarn::test
