#include <QCoreApplication>
#include <gtest/gtest.h>

// The tests of core, settings and platform: no widgets, no display, no platform plugin.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
