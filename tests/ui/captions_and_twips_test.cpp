// Small rules of the window's look and sound: a caption is read out without its mnemonic
// marks, a place in twips becomes the nearest whole pixel, and a drawn line shows where
// its parent puts it.

#include "ui/accessibility/accessible_text.h"
#include "ui/layout/twips.h"
#include "ui/widgets/drawn_line.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quarn::ui {
namespace {

TEST(WithoutMnemonic, ReadsTheCaptionAsShown)
{
    EXPECT_EQ(withoutMnemonic(u"&Launch Game"_s), u"Launch Game"_s);
    EXPECT_EQ(withoutMnemonic(u"Save &Settings"_s), u"Save Settings"_s);
    EXPECT_EQ(withoutMnemonic(u"Fast && Loud"_s), u"Fast & Loud"_s);
    EXPECT_EQ(withoutMnemonic(u"No_Music"_s), u"No_Music"_s) << "an underscore is a letter like any other";
    EXPECT_EQ(withoutMnemonic(u"Timer:"_s), u"Timer:"_s);
}

// Fifteen twips make a pixel at the scale of 1; a place between two pixels goes to the
// nearer one, as the window was drawn at 96 dots per inch.
TEST(TwipsToPixels, RoundsToTheNearestPixel)
{
    EXPECT_EQ(twipsToPixels(15, 1.0), 1);
    EXPECT_EQ(twipsToPixels(20, 1.0), 1); // 1.33
    EXPECT_EQ(twipsToPixels(25, 1.0), 2); // 1.67
    EXPECT_EQ(twipsToPixels(7695, 1.0), 513);
    EXPECT_EQ(twipsToPixels(4890, 2.0), 652);
    EXPECT_EQ(twipsToPixels(345, 1.5), 35); // 34.5
}

TEST(DrawnLine, ShowsBetweenItsEndsInItsParent)
{
    QWidget parent;
    parent.resize(100, 60);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    parent.setPalette(palette);
    parent.setAutoFillBackground(true);
    DrawnLine line(&parent);
    line.setEnds(QPoint(20, 30), QPoint(80, 30));
    const QImage shown = parent.grab().toImage();
    EXPECT_LT(qGray(shown.pixel(50, 30)), 128) << "the line is drawn across the middle";
    EXPECT_GT(qGray(shown.pixel(50, 10)), 128) << "and nothing above it";
}

} // namespace
} // namespace quarn::ui
