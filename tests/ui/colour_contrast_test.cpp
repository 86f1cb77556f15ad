// The colour-following controls stay readable in every colour scheme: in each of their
// three colour states (the menu colour they start with, the caption-text colour of an
// enabled control, the button face of a disabled one), their text and their background,
// as the widget's own palette holds them, are at least 4.5:1 apart by WCAG's formula.

#include "window_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QStyleFactory>

using namespace Qt::StringLiterals;

namespace quarn::ui::test {
namespace {

// Builds palettes for several desktop colour schemes and walks a window through them, measuring
// how well its colour-following controls read. The main test makes a scheme the application
// palette, reopens the window, then ticks and unticks the boxes in kGoverned, passing the controls
// to expectReadable in their starting, enabled and disabled states. The application palette is
// shared by the whole process, so both window tests save it first, then drop the window and put it
// back at the end.
QPalette scheme(QColor window, QColor text, QColor base, QColor button, QColor highlight,
    QColor highlightedText, QColor disabledText)
{
    // This constructor derives the roles not named below, such as the light and dark bevel shades,
    // from the button and window colours.
    QPalette palette(button, window);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, base);
    palette.setColor(QPalette::Button, button);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, highlightedText);
    // The calls above name no colour group and so fill all three. The text roles are set group by
    // group because disabled text has its own colour.
    for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText }) {
        palette.setColor(QPalette::Active, role, text);
        palette.setColor(QPalette::Inactive, role, text);
        palette.setColor(QPalette::Disabled, role, disabledText);
    }
    return palette;
}

struct Scheme {
    const char* name;
    QPalette palette;
};

// The order matters: the last test picks the dark scheme by its index, 1.
std::vector<Scheme> schemes()
{
    // The factory hands the style over to the caller. The palette is returned by value, so it
    // outlives the style freed here.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return {
        { "light (Fusion)", fusion->standardPalette() },
        // Like Adwaita-dark: light text on dark grey, white selected text on blue.
        { "dark",
            scheme(QColor(0x35, 0x35, 0x35), QColor(0xee, 0xee, 0xec), QColor(0x2d, 0x2d, 0x2d),
                QColor(0x3a, 0x3a, 0x3a), QColor(0x15, 0x53, 0x9e), Qt::white, QColor(0x91, 0x91, 0x90)) },
        { "high contrast black",
            scheme(Qt::black, Qt::white, Qt::black, Qt::black, QColor(0x1a, 0xeb, 0xff), Qt::black,
                QColor(0x3f, 0xf2, 0x3f)) },
        { "high contrast white",
            scheme(Qt::white, Qt::black, Qt::white, Qt::white, QColor(0x37, 0x00, 0x6e), Qt::white,
                QColor(0x60, 0x00, 0x00)) },
    };
}

// One check box and the controls whose colours change with it, by the names that get() looks up.
struct Governed {
    const char* box;
    QStringList controls; // the colour-following ones
};

const Governed kGoverned[] {
    { "Check1", { u"File1"_s } },
    { "Check13", { u"File2"_s } },
    { "Check14", { u"Combo4"_s } },
    { "Check15", { u"Text8"_s, u"File3"_s } },
};

class ColourContrast : public WindowTest {
protected:
    void expectReadable(const QString& name, const char* state)
    {
        const QWidget& widget = get(name);
        const double ratio = contrastRatio(textColour(widget), backColour(widget));
        EXPECT_GE(ratio, 4.5) << name.toStdString() << " " << state << ": text "
                              << textColour(widget).name().toStdString() << " on "
                              << backColour(widget).name().toStdString();
    }
};

TEST(ContrastRatio, FollowsTheWcagFormula)
{
    EXPECT_DOUBLE_EQ(contrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(Qt::white, Qt::black), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(QColor(0x77, 0x77, 0x77), QColor(0x77, 0x77, 0x77)), 1.0);
    // Values on both sides of the 4.5 limit: #767676 on white just passes at 4.54, while #bebebe
    // on #efefef fails at 1.62.
    EXPECT_NEAR(contrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
    EXPECT_NEAR(contrastRatio(QColor(0xbe, 0xbe, 0xbe), QColor(0xef, 0xef, 0xef)), 1.62, 0.01);
}

TEST_F(ColourContrast, EveryColourFollowingControlReadsInEachStateAndScheme)
{
    const QPalette saved = QApplication::palette();
    // The loop keeps the temporary vector alive until it ends, so s stays valid throughout.
    for (const Scheme& s : schemes()) {
        SCOPED_TRACE(s.name);
        QApplication::setPalette(s.palette);
        // Switching a box ends the menu colour for good, so that state can only be measured in a
        // window opened anew for the scheme.
        reopenWindow();
        window->show();
        for (const Governed& row : kGoverned) {
            auto& box = get<QCheckBox>(QString::fromLatin1(row.box));
            for (const QString& name : row.controls)
                expectReadable(name, "menu colour");
            // Check1, Check13 and Check14 must be readable themselves too; Check15 is not
            // measured.
            if (QString::fromLatin1(row.box) != QLatin1String("Check15"))
                expectReadable(QString::fromLatin1(row.box), "menu colour");

            box.setChecked(true);
            for (const QString& name : row.controls) {
                // Makes sure the control really is in the state the next checks are named for.
                ASSERT_TRUE(get(name).isEnabled());
                // An enabled control looks like an input field.
                EXPECT_EQ(backColour(get(name)), s.palette.color(QPalette::Active, QPalette::Base))
                    << name.toStdString();
                expectReadable(name, "enabled");
            }

            box.setChecked(false);
            for (const QString& name : row.controls) {
                ASSERT_FALSE(get(name).isEnabled());
                // The expected face comes from the Active group although the control is disabled.
                EXPECT_EQ(backColour(get(name)), s.palette.color(QPalette::Active, QPalette::Button))
                    << name.toStdString();
                expectReadable(name, "disabled");
            }
        }
    }
    window.reset();
    QApplication::setPalette(saved);
}

// The text the user types or picks is still the scheme's own text colour where that reads.
TEST_F(ColourContrast, AnEnabledControlKeepsTheSchemesTextColour)
{
    const QPalette saved = QApplication::palette();
    // A copy, since the vector is gone at the end of this statement and a reference into it would
    // dangle.
    const Scheme dark = schemes()[1];
    QApplication::setPalette(dark.palette);
    reopenWindow();
    get<QCheckBox>(QStringLiteral("Check15")).setChecked(true);
    get<QCheckBox>(QStringLiteral("Check13")).setChecked(true);
    // #eeeeec on #2d2d2d is nearly 12 to 1, well above 4.5, so the scheme's own text and field
    // colours must come through unchanged.
    EXPECT_EQ(textColour(get(QStringLiteral("Text8"))), QColor(0xee, 0xee, 0xec));
    EXPECT_EQ(backColour(get(QStringLiteral("Text8"))), QColor(0x2d, 0x2d, 0x2d));
    EXPECT_EQ(textColour(get(QStringLiteral("File2"))), QColor(0xee, 0xee, 0xec));
    window.reset();
    QApplication::setPalette(saved);
}

// A text box and a list write their text in the Text role (a check box in WindowText), so
// the readable text of a system colour must land there, in every colour group.
TEST(SystemColours, TextBoxesAndListsGetTheirTextInTheTextRole)
{
    QLineEdit text;
    QListWidget list;
    for (QWidget* widget : std::initializer_list<QWidget*> { &text, &list }) {
        const QColor unreadable(0x12, 0x34, 0x56);
        QPalette palette = widget->palette();
        for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
            palette.setColor(group, QPalette::Text, unreadable);
        widget->setPalette(palette);

        setSystemColour(*widget, SystemColour::Menu);
        const SchemeColours colours = schemeColours(SystemColour::Menu);
        ASSERT_NE(colours.text, unreadable);
        EXPECT_EQ(widget->palette().color(QPalette::Active, QPalette::Text), colours.text);
        EXPECT_EQ(widget->palette().color(QPalette::Inactive, QPalette::Text), colours.text);
        EXPECT_EQ(widget->palette().color(QPalette::Disabled, QPalette::Text), colours.disabledText);
        EXPECT_EQ(widget->palette().color(QPalette::Base), colours.back);
    }
}

} // namespace
} // namespace quarn::ui::test
