/*
 * Counts up one millisecond per call, atomically, so concurrent calls get different times.
 */
#include "util/fresh_time.h"

#include <atomic>

namespace quarn::platform {

QDateTime freshFileTime()
{
    static std::atomic<qint64> count { 0 };
    return QDateTime::fromMSecsSinceEpoch(946684800000 + ++count, Qt::UTC);
}

} // namespace quarn::platform
