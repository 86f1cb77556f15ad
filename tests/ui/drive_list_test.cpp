// The drive list on its own: it starts at the current drive, asks the other drives for
// their texts only when it is shown (or when a drive it does not show yet is chosen),
// shows a drive that does not answer by its name once the bound has passed, and signals
// only real changes of the drive.

#include "ui/folder_pickers/drive_list.h"
#include "ui/widgets/folder_read.h"

#include "support/fake_drives.h"
#include "support/qt_print.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace quarn::ui {
namespace {

using test::FakeDrives;

// The drives asked, the first on its own and the later ones, asked side by side, sorted.
QStringList askedInTurn(const FakeDrives& drives)
{
    QStringList asked = drives.askedDrives();
    if (asked.size() > 1)
        std::sort(asked.begin() + 1, asked.end());
    return asked;
}

QStringList textsOf(const DriveList& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.itemText(i);
    return texts;
}

// The root volume with the current folder, a labelled USB stick and a network share.
void setUpDrives(FakeDrives& drives)
{
    drives.setDrives({ QStringLiteral("/"), QStringLiteral("/media/usb"), QStringLiteral("/mnt/net") });
    drives.setCurrentDrive(QStringLiteral("/"));
    drives.setDriveText(QStringLiteral("/media/usb"), QStringLiteral("/media/usb [STICK]"));
}

// A short bound, which a silent drive always outlasts; a drive that answers does so at
// once, and the bound counts from the moment its question began on its thread.
constexpr std::chrono::milliseconds kShortBound { 100 };

struct AnswerCase {
    std::string name;
    // Set on top of setUpDrives.
    QString silent;
    QString notOffered;
    QString current = QStringLiteral("/");
    QStringList texts;
    QString shown;
};

void PrintTo(const AnswerCase& row, std::ostream* out)
{
    *out << row.name << ": silent " << ::testing::PrintToString(row.silent) << ", not offered "
         << ::testing::PrintToString(row.notOffered) << ", current " << ::testing::PrintToString(row.current)
         << ", texts " << ::testing::PrintToString(row.texts) << ", shown "
         << ::testing::PrintToString(row.shown);
}

class DriveAnswers : public ::testing::TestWithParam<AnswerCase> { };

TEST_P(DriveAnswers, GiveTheListsTextsAndTheCurrentDriveStaysShown)
{
    const AnswerCase& row = GetParam();
    // The list goes before the drives, so a question still waiting outlives both.
    FakeDrives drives;
    drives.setReadBound(kShortBound);
    setUpDrives(drives);
    drives.setCurrentDrive(row.current);
    if (!row.silent.isEmpty())
        drives.setDriveSilent(row.silent);
    if (!row.notOffered.isEmpty())
        drives.setDriveText(row.notOffered, std::nullopt);
    {
        DriveList list;
        QSignalSpy changes(&list, &DriveList::driveChanged);
        list.setDrives(drives);
        list.show();
        EXPECT_EQ(textsOf(list), row.texts);
        EXPECT_EQ(list.drive(), row.shown);
        EXPECT_EQ(changes.count(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Drives, DriveAnswers,
    ::testing::Values(AnswerCase { "EveryDriveAnswers", {}, {}, QStringLiteral("/"),
                          { u"/"_s, u"/media/usb [STICK]"_s, u"/mnt/net"_s }, QStringLiteral("/") },
        AnswerCase { "TheCurrentDriveWithItsLabel", {}, {}, QStringLiteral("/media/usb"),
            { u"/"_s, u"/media/usb [STICK]"_s, u"/mnt/net"_s }, QStringLiteral("/media/usb [STICK]") },
        AnswerCase { "ADriveThatDoesNotAnswerShowsItsName", QStringLiteral("/mnt/net"), {},
            QStringLiteral("/"), { u"/"_s, u"/media/usb [STICK]"_s, u"/mnt/net"_s }, QStringLiteral("/") },
        AnswerCase { "ALabelledDriveThatDoesNotAnswerShowsItsNameAlone", QStringLiteral("/media/usb"), {},
            QStringLiteral("/"), { u"/"_s, u"/media/usb"_s, u"/mnt/net"_s }, QStringLiteral("/") },
        AnswerCase { "TheCurrentDriveNotAnsweringIsStillShown", QStringLiteral("/media/usb"), {},
            QStringLiteral("/media/usb"), { u"/"_s, u"/media/usb"_s, u"/mnt/net"_s },
            QStringLiteral("/media/usb") },
        AnswerCase { "ADriveNotToOfferIsLeftOut", {}, QStringLiteral("/mnt/net"), QStringLiteral("/"),
            { u"/"_s, u"/media/usb [STICK]"_s }, QStringLiteral("/") }),
    [](const auto& info) { return info.param.name; });

class DriveListTest : public ::testing::Test {
protected:
    DriveListTest()
    {
        setUpDrives(drives);
        drives.setCurrentDrive(QStringLiteral("/mnt/net"));
    }

    FakeDrives drives;
    DriveList list;
};

TEST_F(DriveListTest, AHiddenListAsksTheCurrentDriveAloneAndTheOthersWhenFirstShown)
{
    list.setDrives(drives);
    EXPECT_EQ(textsOf(list), QStringList({ u"/mnt/net"_s }));
    EXPECT_EQ(drives.askedDrives(), QStringList({ u"/mnt/net"_s }));

    list.show();
    EXPECT_EQ(textsOf(list), QStringList({ u"/"_s, u"/media/usb [STICK]"_s, u"/mnt/net"_s }));
    EXPECT_EQ(list.drive(), QStringLiteral("/mnt/net"));
    list.hide();
    list.show();
    EXPECT_EQ(askedInTurn(drives), QStringList({ u"/mnt/net"_s, u"/"_s, u"/media/usb"_s, u"/mnt/net"_s }))
        << "one question to each drive for the list, however often it is shown";
}

TEST_F(DriveListTest, ChoosingADriveOfAHiddenListAsksTheDrivesOnlyWhenItIsNotShownYet)
{
    QSignalSpy changes(&list, &DriveList::driveChanged);
    list.setDrives(drives);
    EXPECT_TRUE(list.setDrive(QStringLiteral("/mnt/net")));
    EXPECT_EQ(drives.askedDrives(), QStringList({ u"/mnt/net"_s }));
    EXPECT_EQ(changes.count(), 0);

    EXPECT_TRUE(list.setDrive(QStringLiteral("/")));
    EXPECT_EQ(askedInTurn(drives), QStringList({ u"/mnt/net"_s, u"/"_s, u"/media/usb"_s, u"/mnt/net"_s }));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toString(), QStringLiteral("/"));
}

TEST_F(DriveListTest, ADriveIsChosenByItsTextOrItsNameAndOnlyAChangeSignals)
{
    QSignalSpy changes(&list, &DriveList::driveChanged);
    list.setDrives(drives);
    list.show();

    EXPECT_TRUE(list.setDrive(QStringLiteral("/mnt/net")));
    EXPECT_EQ(changes.count(), 0);

    EXPECT_TRUE(list.setDrive(QStringLiteral("/media/usb [STICK]")));
    EXPECT_TRUE(list.setDrive(QStringLiteral("/")));
    EXPECT_TRUE(list.setDrive(QStringLiteral("/media/usb")));
    EXPECT_EQ(list.drive(), QStringLiteral("/media/usb [STICK]"));
    ASSERT_EQ(changes.count(), 3);
    EXPECT_EQ(changes.at(0).at(0).toString(), QStringLiteral("/media/usb [STICK]"));
    EXPECT_EQ(changes.at(1).at(0).toString(), QStringLiteral("/"));
    EXPECT_EQ(changes.at(2).at(0).toString(), QStringLiteral("/media/usb [STICK]"));

    EXPECT_FALSE(list.setDrive(QStringLiteral("/mnt/gone")));
    EXPECT_FALSE(list.setDrive(QStringLiteral("/media")));
    EXPECT_EQ(list.drive(), QStringLiteral("/media/usb [STICK]"));
    EXPECT_EQ(changes.count(), 3);
}

TEST_F(DriveListTest, TheDriveShownStaysWhenItIsGoneFromTheSystemBeforeTheListIsShown)
{
    list.setDrives(drives);
    drives.setDrives({ QStringLiteral("/"), QStringLiteral("/media/usb") });
    list.show();
    EXPECT_EQ(textsOf(list), QStringList({ u"/"_s, u"/media/usb [STICK]"_s, u"/mnt/net"_s }));
    EXPECT_EQ(list.drive(), QStringLiteral("/mnt/net"));
}

} // namespace
} // namespace quarn::ui
