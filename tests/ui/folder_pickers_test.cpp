// The four folder pickers and the Device Not Ready dialog, through their modal showings.

#include "ui/folder_pickers/device_not_ready.h"
#include "ui/folder_pickers/drive_list.h"
#include "ui/folder_pickers/folder_list.h"
#include "ui/folder_pickers/folder_picker.h"
#include "ui/folder_pickers/folder_pickers.h"

#include "folder_tree.h"
#include "modal_script.h"
#include "support/qt_print.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace quarn::ui {
namespace {

using namespace test;

// A folder of the list as a picker's OK hands it on: a folder text in the system's form,
// with backslashes on Windows.
QString handedOver(const QString& path)
{
#ifdef Q_OS_WIN
    // Folder lists hold their paths with forward slashes, so an expected choice has to be
    // converted before it is compared: on Windows "/home/ann/games" is expected as
    // "\home\ann\games", elsewhere it stays as it is.
    return QString(path).replace(u'/', u'\\');
#else
    return path;
#endif
}

// Holds four pickers over fake drives and records what they hand over. A test queues steps in
// script first and then calls pickers.open(), which returns only when the picker has closed; each
// step runs while a picker or dialog is showing and has to close it or press one of its buttons.
// Results are checked in the steps and again after open() has returned.
class FolderPickersTest : public ::testing::Test {
protected:
    FolderPickersTest()
    {
        // Members are initialised before this body runs, so pickers already exists when the fake
        // drives are filled. It shares the same FakeDrives object, which is also how failures set
        // in the middle of a test reach an open picker.
        setUpDrives(drives);
        QObject::connect(&pickers, &FolderPickers::folderChosen, &pickers,
            [this](PickerKind kind, const QString& folder) { chosen.emplace_back(kind, folder); });
    }

    using Choice = std::pair<PickerKind, QString>;

    // Dereferences without a check, so call it only while the Pwad picker exists, which in these
    // tests means inside a step. picker() returns null once OK or Cancel has closed it.
    FolderPicker& pwad() const { return *pickers.picker(PickerKind::Pwad); }

    // The pickers that Retry or Cancel created: hidden, with their folder lists at folder.
    void expectHiddenAt(std::initializer_list<PickerKind> kinds, const QString& folder) const
    {
        for (PickerKind kind : kinds) {
            SCOPED_TRACE(static_cast<int>(kind));
            const FolderPicker* picker = pickers.picker(kind);
            // A fatal assertion in a helper leaves only the helper: the remaining kinds go
            // unchecked, but the calling step carries on and still clicks its button.
            ASSERT_NE(picker, nullptr);
            EXPECT_FALSE(picker->isVisible());
            EXPECT_EQ(picker->folderList().path(), folder);
        }
    }

    // Has to stay above drives and pickers, since members are initialised in the order of their
    // declaration and both of those are built from this pointer.
    const std::shared_ptr<FakeDrives> sharedDrives = std::make_shared<FakeDrives>();
    FakeDrives& drives = *sharedDrives;
    FolderPickers pickers { sharedDrives };
    std::vector<Choice> chosen;
    ModalScript script;
};

// What one picker must show. form is its object name, which is also the name script.showings()
// records for it; caption is the title of its frame and prompt the text of its label.
struct PickerCase {
    PickerKind kind;
    const char* form;
    const char* caption;
    const char* prompt;
};

// GoogleTest finds this function by the argument's type and uses it to name the case in its
// messages, where it would otherwise print the raw bytes of the struct.
void PrintTo(const PickerCase& c, std::ostream* out) { *out << c.form; }

class PickerOpening : public FolderPickersTest, public ::testing::WithParamInterface<PickerCase> { };

TEST_P(PickerOpening, ShowsItsTextsAndOkWithoutChangesHandsOverTheStartFolder)
{
    const PickerCase& c = GetParam();
    script.then([&](QWidget* shown) {
        FolderPicker* picker = pickers.picker(c.kind);
        // Guards the dereferences below: the step goes on only if the widget on the screen is the
        // very picker that pickers reports for this kind.
        ASSERT_EQ(shown, picker);
        EXPECT_EQ(picker->objectName(), QString::fromLatin1(c.form));
        EXPECT_EQ(picker->windowTitle(), QStringLiteral("Looking for folder..."));
        EXPECT_EQ(
            picker->findChild<QGroupBox*>(QStringLiteral("Frame2"))->title(), QString::fromLatin1(c.caption));
        EXPECT_EQ(
            picker->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QString::fromLatin1(c.prompt));
        // The mask covers both hints, so the result is zero only if neither is set; one of them
        // alone would fail the check.
        EXPECT_FALSE(picker->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));
        EXPECT_EQ(picker->windowType(), Qt::Dialog); // a dialog keeps out of the task bar
        // focusWidget() tells which child holds the focus within its own window, so the check does
        // not depend on the window being the active one.
        EXPECT_EQ(picker->focusWidget(), &picker->folderList());
        EXPECT_EQ(picker->driveList().drive(), QStringLiteral("/"));
        // This is the drive that Cancel in Device Not Ready goes back to. It is noted at opening
        // and, as the later tests show, does not follow a successful change of drive.
        EXPECT_EQ(picker->rememberedDrive(), QStringLiteral("/"));
        EXPECT_EQ(picker->folderList().path(), kStart);
        EXPECT_TRUE(chosen.empty());
        // In a picker Command1 is OK and Command2 is Cancel; in Device Not Ready Command1 is Retry
        // and Command2 is Cancel.
        ModalScript::click(shown, "Command1");
    });

    pickers.open(c.kind);

    EXPECT_EQ(chosen, std::vector<Choice>({ { c.kind, handedOver(kStart) } }));
    // OK discards the picker, so the next opening builds a new one and nothing browsed in this one
    // can carry over.
    EXPECT_EQ(pickers.picker(c.kind), nullptr);
    EXPECT_EQ(script.showings(), QStringList({ QString::fromLatin1(c.form) }));
}

// The form names skip Form4 because that is the object name of the Device Not Ready dialog, as the
// showings listed in the Retry tests confirm.
INSTANTIATE_TEST_SUITE_P(FourPickers, PickerOpening,
    ::testing::Values(PickerCase { PickerKind::Pwad, "Form2", "Pwads Folder",
                          "Please select the folder where your Pwads are stored in." },
        PickerCase { PickerKind::Patch, "Form3", "DeHacked Patches Folder",
            "Please select the folder where your DeHacked Patches are stored in." },
        PickerCase { PickerKind::Savegame, "Form5", "Savegames Folder",
            "Please select the folder where your Savegames are stored in." },
        PickerCase { PickerKind::Demo, "Form6", "Demos Folder",
            "Please select the folder where your Demos are stored in." }));

// stored is the folder passed to prepare(), and firstOpening is the folder the list must show the
// first time the picker opens after that.
struct StoredFolderCase {
    const char* stored;
    const char* firstOpening;
};

void PrintTo(const StoredFolderCase& c, std::ostream* out) { *out << '"' << c.stored << '"'; }

class SavegameFirstOpening : public FolderPickersTest,
                             public ::testing::WithParamInterface<StoredFolderCase> { };

TEST_P(SavegameFirstOpening, StartsAtTheStoredFolderWhenItOpensAndLaterOpeningsAtTheCurrentFolder)
{
    // Makes one stored folder listable, with nothing in it, and the other one fail, so that the
    // cases cover both a stored folder that opens and one that gives way to the start folder.
    drives.setSubfolders(QStringLiteral("/mnt/net/saves"), {});
    drives.setFolderFailing(QStringLiteral("/mnt/net/gone"));
    const QString stored = QString::fromLatin1(GetParam().stored);
    const QString firstOpening = QString::fromLatin1(GetParam().firstOpening);

    pickers.prepare(PickerKind::Savegame, stored);
    ASSERT_NE(pickers.picker(PickerKind::Savegame), nullptr);
    EXPECT_FALSE(pickers.picker(PickerKind::Savegame)->isVisible());

    script
        .then([&](QWidget* shown) {
            const FolderPicker* picker = pickers.picker(PickerKind::Savegame);
            // The stored folder moves only the folder list. Even with "/mnt/net/saves" open there,
            // the drive list stays on "/", so the two need not agree.
            EXPECT_EQ(picker->driveList().drive(), QStringLiteral("/"));
            EXPECT_EQ(picker->folderList().path(), firstOpening);
            ModalScript::click(shown, "Command1");
        })
        .then([&](QWidget* shown) {
            // The first OK destroyed the prepared picker. This one is new and was not prepared, so
            // it starts at the current folder of its drive whatever was stored.
            EXPECT_EQ(pickers.picker(PickerKind::Savegame)->folderList().path(), kStart);
            ModalScript::click(shown, "Command1");
        });

    pickers.open(PickerKind::Savegame);
    pickers.open(PickerKind::Savegame);

    EXPECT_EQ(chosen,
        std::vector<Choice>({ { PickerKind::Savegame, handedOver(firstOpening) },
            { PickerKind::Savegame, handedOver(kStart) } }));
}

INSTANTIATE_TEST_SUITE_P(StoredFolders, SavegameFirstOpening,
    ::testing::Values(StoredFolderCase { "/mnt/net/saves", "/mnt/net/saves" },
        StoredFolderCase { "", "/home/ann/games" }, StoredFolderCase { "/mnt/net/gone", "/home/ann/games" }));

// The startup checks the stored savegame folder before the picker exists; the picker made
// afterwards opens it, hidden, without checking it again. A picker that exists already
// keeps its folder list as it is.
TEST_F(FolderPickersTest, AFolderCheckedAheadIsTakenByThePickerMadeAfterwards)
{
    const QString stored = QStringLiteral("/mnt/net/saves");
    pickers.readAhead(PickerKind::Savegame, stored);
    pickers.prepare(PickerKind::Savegame, stored);
    // This reference stays valid only because the second prepare() below reuses the existing
    // picker; if it built a new one, folders would dangle.
    const FolderList& folders = pickers.picker(PickerKind::Savegame)->folderList();
    EXPECT_EQ(folders.path(), stored);
    // The count covers both calls above: readAhead() made the one check and prepare() took its
    // result without adding another.
    EXPECT_EQ(drives.canListCalls().count(stored), 1);

    pickers.readAhead(PickerKind::Savegame, QStringLiteral("/home/ann"));
    pickers.prepare(PickerKind::Savegame, stored);
    EXPECT_EQ(folders.path(), stored);
    // With a picker in place readAhead() does not touch the folder at all. The prepare() after it
    // therefore has no earlier result to use and checks the stored folder itself, which takes its
    // count from 1 to 2.
    EXPECT_EQ(drives.canListCalls().count(QStringLiteral("/home/ann")), 0);
    EXPECT_EQ(drives.canListCalls().count(stored), 2);
    EXPECT_EQ(drives.subfolderCalls(), QStringList()) << "nothing is listed before the picker opens";
}

TEST_F(FolderPickersTest, APickerListsItsFolderOnlyWhenOpened)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the case is laid out in Unix folders and mount points";
#endif
    // The names are deliberately not in alphabetical order; the lines expected below keep the
    // order in which the drive gives them.
    drives.setSubfolders(QStringLiteral("/mnt/net/saves"), { QStringLiteral("old"), QStringLiteral("new") });
    pickers.prepare(PickerKind::Savegame, QStringLiteral("/mnt/net/saves"));
    // A Retry's trip through every picker creates the other three hidden.
    pickers.prepare(PickerKind::Pwad, QStringLiteral("/mnt/net"));
    // Moves the hidden picker to the current folder of its drive, and even that must not read any
    // subfolders yet.
    pickers.picker(PickerKind::Pwad)->openListedDrive();
    EXPECT_EQ(drives.subfolderCalls(), QStringList());

    script.then([&](QWidget* shown) {
        // One read is enough for the whole list: the lines for "/", "mnt" and "net" come from the
        // path itself, and only the opened folder has its subfolders fetched. The Pwad picker,
        // still hidden, adds no read.
        EXPECT_EQ(drives.subfolderCalls(), QStringList({ u"/mnt/net/saves"_s }));
        EXPECT_EQ(linesOf(pickers.picker(PickerKind::Savegame)->folderList()),
            QStringList(
                { u"/"_s, u"  mnt"_s, u"    net"_s, u"      saves"_s, u"        old"_s, u"        new"_s }));
        ModalScript::click(shown, "Command2");
    });
    pickers.open(PickerKind::Savegame);
}

TEST_F(FolderPickersTest, CancelAfterBrowsingHandsOverNothingAndTheNextOpeningStartsAfresh)
{
    script
        .then([&](QWidget* shown) {
            FolderList& folders = pwad().folderList();
            doubleClickLine(folders, QStringLiteral("doom"));
            EXPECT_EQ(folders.path(), QStringLiteral("/home/ann/games/doom"));
            // The user steps through the drive list with the keyboard.
            pwad().driveList().setFocus();
            // Moving the selection with a key changes the drive at once, with no Enter needed, and
            // the folder list follows to that drive's current folder.
            QTest::keyClick(&pwad().driveList(), Qt::Key_End);
            EXPECT_EQ(pwad().driveList().drive(), QStringLiteral("/mnt/net"));
            EXPECT_EQ(folders.path(), QStringLiteral("/mnt/net"));
            QTest::keyClick(&pwad().driveList(), Qt::Key_Home);
            // Going back to "/" gives the drive's current folder and not "doom", which was open
            // there before the change of drive.
            EXPECT_EQ(folders.path(), kStart);
            // Leaves the list away from the start folder before Cancel; otherwise the second
            // opening could not show that it starts afresh.
            doubleClickLine(folders, QStringLiteral("heretic"));
            ModalScript::click(shown, "Command2");
        })
        .then([&](QWidget* shown) {
            EXPECT_EQ(pwad().driveList().drive(), QStringLiteral("/"));
            EXPECT_EQ(pwad().folderList().path(), kStart);
            ModalScript::click(shown, "Command2");
        });

    pickers.open(PickerKind::Pwad);
    EXPECT_EQ(pickers.picker(PickerKind::Pwad), nullptr);
    pickers.open(PickerKind::Pwad);

    EXPECT_TRUE(chosen.empty());
    // The dialog is created when a drive fails, and both drives visited here could be opened.
    EXPECT_EQ(pickers.deviceNotReady(), nullptr);
    EXPECT_EQ(script.showings(), QStringList({ u"Form2"_s, u"Form2"_s }));
}

TEST_F(FolderPickersTest, RetryThatCuresKeepsTheNewDriveAndMovesEveryPickerToItsDrive)
{
    // Puts the savegame picker somewhere other than the start folder, so that its move by Retry
    // can be seen.
    drives.setSubfolders(QStringLiteral("/mnt/net/saves"), {});
    pickers.prepare(PickerKind::Savegame, QStringLiteral("/mnt/net/saves"));

    script
        .then([&](QWidget* shown) {
            // The drive fails, so the dialog opens inside this call and the second step runs
            // before it returns. The lines below see the state after Retry, although they stand
            // above the step that presses it.
            pwad().driveList().setDrive(QStringLiteral("/media/usb"));
            // Back from the dialog, which the next step cured and retried.
            EXPECT_EQ(pwad().driveList().drive(), QStringLiteral("/media/usb"));
            EXPECT_EQ(pwad().folderList().path(), QStringLiteral("/media/usb"));
            ASSERT_NE(pickers.deviceNotReady(), nullptr);
            // A Retry that succeeds hides the dialog but keeps it, whereas after Cancel
            // deviceNotReady() is null.
            EXPECT_FALSE(pickers.deviceNotReady()->isVisible());
            // Patch and demo did not exist; the savegame picker leaves the stored folder.
            expectHiddenAt({ PickerKind::Patch, PickerKind::Savegame, PickerKind::Demo }, kStart);
            ModalScript::click(shown, "Command1");
        })
        .then([&](QWidget* shown) {
            ASSERT_EQ(shown, pickers.deviceNotReady());
            EXPECT_EQ(shown->windowTitle(), QStringLiteral("Device Not Ready"));
            EXPECT_EQ(pickers.deviceNotReady()->drive(), QStringLiteral("/media/usb"));
            // At the failure the folder list still shows the folder from before.
            EXPECT_EQ(pwad().folderList().path(), kStart);
            EXPECT_EQ(shown->focusWidget(), shown->findChild<QPushButton*>(QStringLiteral("Command1")));
            // The cure has to come before the click, because Retry tries the drive again straight
            // away.
            drives.setDriveFailing(QStringLiteral("/media/usb"), false);
            ModalScript::click(shown, "Command1");
        });

    pickers.open(PickerKind::Pwad);

    EXPECT_EQ(
        chosen, std::vector<Choice>({ { PickerKind::Pwad, handedOver(QStringLiteral("/media/usb")) } }));
    EXPECT_EQ(script.showings(), QStringList({ u"Form2"_s, u"Form4"_s }));
}

TEST_F(FolderPickersTest, RetryThatFailsShowsTheDialogAgainWithTheSameDriveUntilCancel)
{
    // A QPointer turns null when its object is destroyed, which lets the first step check, after
    // Cancel, that the dialog is really gone.
    QPointer<DeviceNotReady> dialog;
    const auto retryAgain = [&](QWidget* shown) {
        EXPECT_EQ(shown, dialog.data());
        EXPECT_EQ(dialog->drive(), QStringLiteral("/media/usb"));
        ModalScript::click(shown, "Command1");
        // The Retry failed: the dialog is back, in the same showing, for the next step.
        EXPECT_TRUE(dialog && dialog->isVisible());
    };
    script
        .then([&](QWidget* shown) {
            pwad().driveList().setDrive(QStringLiteral("/media/usb"));
            EXPECT_TRUE(dialog.isNull()) << "Cancel destroys the dialog once every showing has ended";
            EXPECT_EQ(pwad().driveList().drive(), QStringLiteral("/"));
            EXPECT_EQ(pwad().folderList().path(), kStart);
            ModalScript::click(shown, "Command2");
        })
        .then([&](QWidget* shown) {
            // Taken at the first showing, so that each later step can tell whether the same dialog
            // object came back.
            dialog = pickers.deviceNotReady();
            retryAgain(shown);
        })
        .then(retryAgain)
        .then([&](QWidget* shown) {
            EXPECT_EQ(dialog->drive(), QStringLiteral("/media/usb"));
            ModalScript::click(shown, "Command2");
            // The pickers let go of the dialog as soon as Cancel is pressed, while the object
            // itself lives until its showings have ended; the first step checks that part once
            // setDrive() has returned.
            EXPECT_EQ(pickers.deviceNotReady(), nullptr);
        });

    pickers.open(PickerKind::Pwad);

    EXPECT_EQ(script.showings(), QStringList({ u"Form2"_s, u"Form4"_s, u"Form4"_s, u"Form4"_s }));
    // The first try and the two retries.
    EXPECT_EQ(drives.currentFolderCalls().count(QStringLiteral("/media/usb")), 3);
    EXPECT_TRUE(chosen.empty());
}

// Each failed Retry once started a wait inside the previous one, and a few thousand
// presses overflowed the stack. The event loops running while the dialog waits must stay
// as many as at the first showing.
TEST_F(FolderPickersTest, RetryPressedThousandsOfTimesWaitsInOneEventLoop)
{
    constexpr int kRetries = 3000;
    std::vector<int> loopLevels;
    // Presses Retry once and notes how many event loops are nested at that moment. The first entry
    // is the level to keep: if the third showing ran one loop deeper, the message would read
    // "Retry 2 waits 1 event loop(s) deeper".
    const auto retry = [&](QWidget* shown) {
        loopLevels.push_back(QThread::currentThread()->loopLevel());
        if (loopLevels.back() > loopLevels.front()) {
            ADD_FAILURE() << "Retry " << loopLevels.size() - 1 << " waits "
                          << loopLevels.back() - loopLevels.front()
                          << " event loop(s) deeper than the first showing";
            // Cancels at the first extra level, so that a wait that nests again ends as a reported
            // failure and not in a stack overflow that would take down the whole test program.
            ModalScript::click(shown, "Command2");
            return;
        }
        ModalScript::click(shown, "Command1");
    };
    int retriesLeft = kRetries;
    script.then([&](QWidget* shown) {
        pwad().driveList().setDrive(QStringLiteral("/media/usb"));
        EXPECT_EQ(pwad().driveList().drive(), QStringLiteral("/"));
        ModalScript::click(shown, "Command2");
    });
    // A std::function, since a plain lambda cannot name itself to queue its own next run. It
    // captures itself and the counters by reference, so they must outlive pickers.open(), as these
    // locals do.
    std::function<void(QWidget*)> next = [&](QWidget* shown) {
        // The decrement comes after the comparison: showings 1 to 3000 see 3000 down to 1 and
        // press Retry, and showing 3001 sees 0 and cancels. Hence kRetries + 1 showings of Form4
        // but only kRetries noted levels.
        if (retriesLeft-- == 0) {
            EXPECT_EQ(pickers.deviceNotReady()->drive(), QStringLiteral("/media/usb"));
            ModalScript::click(shown, "Command2");
            return;
        }
        // Queued before the press, so that the showing that follows finds a step.
        script.then(next);
        retry(shown);
    };
    script.then(next);

    pickers.open(PickerKind::Pwad);

    EXPECT_EQ(loopLevels.size(), std::size_t(kRetries));
    EXPECT_EQ(script.showings().count(QStringLiteral("Form4")), kRetries + 1);
    EXPECT_EQ(pickers.deviceNotReady(), nullptr);
    EXPECT_TRUE(chosen.empty());
}

TEST_F(FolderPickersTest, CancelReturnsToTheRememberedDriveNotTheLastOneThatWorked)
{
    script
        .then([&](QWidget* shown) {
            // This change of drive succeeds, yet the remembered drive stays "/". That separates
            // the two candidates for Cancel: the last drive that worked would be "/mnt/net".
            pwad().driveList().setDrive(QStringLiteral("/mnt/net"));
            doubleClickLine(pwad().folderList(), QStringLiteral("saves"));
            ASSERT_EQ(pwad().folderList().path(), QStringLiteral("/mnt/net/saves"));
            pwad().driveList().setDrive(QStringLiteral("/media/usb"));
            EXPECT_EQ(pwad().driveList().drive(), QStringLiteral("/"));
            EXPECT_EQ(pwad().folderList().path(), kStart);
            EXPECT_EQ(pickers.deviceNotReady(), nullptr);
            // None of these three existed before: Cancel, like Retry, goes through every kind of
            // picker and creates the missing ones hidden.
            expectHiddenAt({ PickerKind::Patch, PickerKind::Savegame, PickerKind::Demo }, kStart);
            ModalScript::click(shown, "Command1");
        })
        .then([&](QWidget* shown) {
            EXPECT_EQ(pwad().folderList().path(), QStringLiteral("/mnt/net/saves"));
            ModalScript::click(shown, "Command2");
        });

    pickers.open(PickerKind::Pwad);

    EXPECT_EQ(chosen, std::vector<Choice>({ { PickerKind::Pwad, handedOver(kStart) } }));
}

TEST_F(FolderPickersTest, CancelWithAnUnreadableRememberedDriveLeavesTheFolderListAndEndsTheDialog)
{
    script
        .then([&](QWidget* shown) {
            pwad().driveList().setDrive(QStringLiteral("/mnt/net"));
            pwad().driveList().setDrive(QStringLiteral("/media/usb"));
            EXPECT_EQ(pwad().driveList().drive(), QStringLiteral("/"));
            // The drive list is back on "/", but the root could not be opened, so the folder list
            // keeps the last folder it showed. After such a Cancel the two lists disagree.
            EXPECT_EQ(pwad().folderList().path(), QStringLiteral("/mnt/net"));
            EXPECT_EQ(pickers.deviceNotReady(), nullptr);
            ModalScript::click(shown, "Command2");
        })
        .then([&](QWidget* shown) {
            // Set only now, with the dialog already up, because the picker needed a readable root
            // to open at its start folder.
            drives.setDriveFailing(QStringLiteral("/"));
            ModalScript::click(shown, "Command2");
        });

    pickers.open(PickerKind::Pwad);

    // No third showing: the root's failure during Cancel raised nothing.
    EXPECT_EQ(script.showings(), QStringList({ u"Form2"_s, u"Form4"_s }));
    EXPECT_TRUE(chosen.empty());
}

} // namespace
} // namespace quarn::ui
