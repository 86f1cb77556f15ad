#include "core/launch_options.h"

#include "support/initial_values.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quarn {
namespace {

// OptionValues::initial() is the window as created; a folder's empty text there stands
// for the current folder that a new file list shows.
TEST(LaunchOptions, InitialValuesAreTheWindowAsCreated)
{
    const OptionValues values = OptionValues::initial();
    for (const test::InitialValue& row : test::kInitialValues) {
        SCOPED_TRACE(keyOf(row.option).toStdString() + " " + controlOf(row.option).toStdString());
        EXPECT_EQ(values.number(row.option), row.number);
        const QString text = QString::fromLatin1(row.text);
        EXPECT_EQ(values.text(row.option), text == u"current"_s ? QString() : text);
    }
}

} // namespace
} // namespace quarn
