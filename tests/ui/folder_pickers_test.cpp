#include "ui/device_not_ready.h"
#include "ui/drive_list.h"
#include "ui/folder_list.h"
#include "ui/folder_picker.h"
#include "ui/folder_pickers.h"

#include "support/fake_platform.h"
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
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace quarn::ui {
namespace {

using test::FakeDrives;

// A folder of the list as a picker's OK hands it on: a folder text in the system's form,
// with backslashes on Windows.
QString handedOver(const QString& path)
{
#ifdef Q_OS_WIN
    return QString(path).replace(u'/', u'\\');
#else
    return path;
#endif
}

// Runs one step inside every modal showing, from that showing's own event loop, in the
// order the steps were given. A step must end its showing (OK, Cancel, Retry) or have the
// window shown anew (a Retry that fails); one that does neither, and a showing with no
// step left, is a fault that is recorded and closed with
// the window's Cancel button (Command2 in both dialogs), so a broken test fails instead
// of waiting for ever.
class ModalScript final : public QObject {
public:
    using Step = std::function<void(QWidget* shown)>;

    ModalScript() { qApp->installEventFilter(this); }
    ~ModalScript() override
    {
        qApp->removeEventFilter(this);
        EXPECT_TRUE(m_steps.empty()) << m_steps.size() << " step(s) never ran";
    }

    ModalScript& then(Step step)
    {
        m_steps.push_back(std::move(step));
        return *this;
    }

    // The object names of the windows shown modally, in order.
    const QStringList& showings() const { return m_showings; }

    static void click(QWidget* window, const char* button)
    {
        auto* target = window->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(target, nullptr) << button;
        QTest::mouseClick(target, Qt::LeftButton);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget->isModal()) {
                m_showings << widget->objectName();
                ++m_shows;
                QTimer::singleShot(0, this, [this, shown = QPointer<QWidget>(widget)] { run(shown); });
            }
        }
        return false;
    }

private:
    void run(const QPointer<QWidget>& shown)
    {
        if (!shown || !shown->isVisible())
            return;
        if (m_steps.empty()) {
            ADD_FAILURE() << "unexpected showing of " << shown->objectName().toStdString();
            click(shown, "Command2");
            return;
        }
        const Step step = std::move(m_steps.front());
        m_steps.pop_front();
        const int before = m_shows;
        step(shown);
        if (shown && shown->isVisible() && m_shows == before) {
            ADD_FAILURE() << "a step left " << shown->objectName().toStdString() << " open";
            click(shown, "Command2");
        }
    }

    std::deque<Step> m_steps;
    QStringList m_showings;
    int m_shows = 0;
};

// The lines of a folder list from the top, each indented by two blanks per level.
QStringList linesOf(const FolderList& list)
{
    QStringList lines;
    for (QTreeWidgetItemIterator it(const_cast<FolderList*>(&list)); *it; ++it) {
        int depth = 0;
        for (const QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
            ++depth;
        lines << QString(QString(depth * 2, u' ') + (*it)->text(0));
    }
    return lines;
}

QTreeWidgetItem* lineOf(const FolderList& list, const QString& text)
{
    const QList<QTreeWidgetItem*> found = list.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.size() == 1 ? found.first() : nullptr;
}

void doubleClickLine(FolderList& list, const QString& text)
{
    QTreeWidgetItem* line = lineOf(list, text);
    ASSERT_NE(line, nullptr) << text.toStdString();
    list.scrollToItem(line);
    // A widget receives a double-click as a press and release followed by the double-click.
    const QPoint at = list.visualItemRect(line).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
}

// A machine with the current folder on the root volume, a network share whose current
// folder is its root, and a USB drive without a medium.
void setUpDrives(FakeDrives& drives)
{
    drives.setDrives({ QStringLiteral("/"), QStringLiteral("/media/usb"), QStringLiteral("/mnt/net") });
    drives.setCurrentDrive(QStringLiteral("/"));
    drives.setCurrentFolder(QStringLiteral("/"), QStringLiteral("/home/ann/games"));
    drives.setSubfolders(QStringLiteral("/home"), { QStringLiteral("ann") });
    drives.setSubfolders(
        QStringLiteral("/home/ann/games"), { QStringLiteral("doom"), QStringLiteral("heretic") });
    drives.setSubfolders(QStringLiteral("/home/ann/games/doom"), { QStringLiteral("maps") });
    drives.setSubfolders(QStringLiteral("/mnt/net"), { QStringLiteral("saves"), QStringLiteral("shared") });
    drives.setDriveFailing(QStringLiteral("/media/usb"));
}

const QString kStart = QStringLiteral("/home/ann/games");

// ---------------------------------------------------------------------------------------
// The two lists on their own.

class FolderListTest : public ::testing::Test {
protected:
    FolderListTest()
    {
        setUpDrives(drives);
        list.setDrives(drives);
        list.resize(300, 300);
        list.show();
    }

    FakeDrives drives;
    FolderList list;
};

TEST_F(FolderListTest, ShowsThePathFromTheRootDownAndTheSubfoldersBelow)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the case is laid out in Unix folders and mount points";
#endif
    EXPECT_EQ(list.path(), kStart);
    EXPECT_EQ(linesOf(list),
        QStringList({ "/", "  home", "    ann", "      games", "        doom", "        heretic" }));
    EXPECT_EQ(list.currentItem(), lineOf(list, QStringLiteral("games")));
}

TEST_F(FolderListTest, HighlightingOpensNothingAndEnterOpensTheHighlightedFolder)
{
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Down);
    ASSERT_EQ(list.currentItem(), lineOf(list, QStringLiteral("doom")));
    EXPECT_EQ(list.path(), kStart);

    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(list.path(), QStringLiteral("/home/ann/games/doom"));
    EXPECT_EQ(linesOf(list).last(), QStringLiteral("          maps"));
}

TEST_F(FolderListTest, DoubleClickMovesIntoASubfolderOrUpToAnAncestor)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the case is laid out in Unix folders and mount points";
#endif
    doubleClickLine(list, QStringLiteral("heretic"));
    EXPECT_EQ(list.path(), QStringLiteral("/home/ann/games/heretic"));

    doubleClickLine(list, QStringLiteral("home"));
    EXPECT_EQ(list.path(), QStringLiteral("/home"));
    EXPECT_EQ(linesOf(list), QStringList({ "/", "  home", "    ann" }));
}

TEST_F(FolderListTest, AFolderThatCannotBeListedLeavesTheListAsItWas)
{
    drives.setFolderFailing(QStringLiteral("/home/ann/games/doom"));
    const QStringList before = linesOf(list);

    EXPECT_FALSE(list.openFolder(QStringLiteral("/home/ann/games/doom")));
    doubleClickLine(list, QStringLiteral("doom"));
    EXPECT_FALSE(list.openDrive(QStringLiteral("/media/usb")));

    EXPECT_EQ(list.path(), kStart);
    EXPECT_EQ(linesOf(list), before);
}

TEST_F(FolderListTest, OpeningADriveShowsItsCurrentFolder)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the case is laid out in Unix folders and mount points";
#endif
    ASSERT_TRUE(list.openFolder(QStringLiteral("/home/ann/games/doom")));
    ASSERT_TRUE(list.openDrive(QStringLiteral("/mnt/net")));
    EXPECT_EQ(list.path(), QStringLiteral("/mnt/net"));
    EXPECT_EQ(linesOf(list), QStringList({ "/", "  mnt", "    net", "      saves", "      shared" }));

    // Back on the first drive: its current folder, not the folder opened on it before.
    ASSERT_TRUE(list.openDrive(QStringLiteral("/")));
    EXPECT_EQ(list.path(), kStart);
}

// ---------------------------------------------------------------------------------------
// The pickers and the Device Not Ready dialog, through their modal showings.

class FolderPickersTest : public ::testing::Test {
protected:
    FolderPickersTest()
    {
        setUpDrives(drives);
        QObject::connect(&pickers, &FolderPickers::folderChosen, &pickers,
            [this](PickerKind kind, const QString& folder) { chosen.emplace_back(kind, folder); });
    }

    using Choice = std::pair<PickerKind, QString>;

    FolderPicker& pwad() const { return *pickers.picker(PickerKind::Pwad); }

    // The pickers that Retry or Cancel created: hidden, with their folder lists at folder.
    void expectHiddenAt(std::initializer_list<PickerKind> kinds, const QString& folder) const
    {
        for (PickerKind kind : kinds) {
            SCOPED_TRACE(static_cast<int>(kind));
            const FolderPicker* picker = pickers.picker(kind);
            ASSERT_NE(picker, nullptr);
            EXPECT_FALSE(picker->isVisible());
            EXPECT_EQ(picker->folderList().path(), folder);
        }
    }

    FakeDrives drives;
    FolderPickers pickers { drives };
    std::vector<Choice> chosen;
    ModalScript script;
};

struct PickerCase {
    PickerKind kind;
    const char* form;
    const char* caption;
    const char* prompt;
};

void PrintTo(const PickerCase& c, std::ostream* out) { *out << c.form; }

class PickerOpening : public FolderPickersTest, public ::testing::WithParamInterface<PickerCase> { };

TEST_P(PickerOpening, ShowsItsTextsAndOkWithoutChangesHandsOverTheStartFolder)
{
    const PickerCase& c = GetParam();
    script.then([&](QWidget* shown) {
        FolderPicker* picker = pickers.picker(c.kind);
        ASSERT_EQ(shown, picker);
        EXPECT_EQ(picker->objectName(), QString::fromLatin1(c.form));
        EXPECT_EQ(picker->windowTitle(), QStringLiteral("Looking for folder..."));
        EXPECT_EQ(
            picker->findChild<QGroupBox*>(QStringLiteral("Frame2"))->title(), QString::fromLatin1(c.caption));
        EXPECT_EQ(
            picker->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QString::fromLatin1(c.prompt));
        EXPECT_FALSE(picker->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));
        EXPECT_EQ(picker->windowType(), Qt::Dialog); // a dialog keeps out of the task bar
        EXPECT_EQ(picker->focusWidget(), &picker->folderList());
        EXPECT_EQ(picker->driveList().drive(), QStringLiteral("/"));
        EXPECT_EQ(picker->rememberedDrive(), QStringLiteral("/"));
        EXPECT_EQ(picker->folderList().path(), kStart);
        EXPECT_TRUE(chosen.empty());
        ModalScript::click(shown, "Command1");
    });

    pickers.open(c.kind);

    EXPECT_EQ(chosen, std::vector<Choice>({ { c.kind, handedOver(kStart) } }));
    EXPECT_EQ(pickers.picker(c.kind), nullptr);
    EXPECT_EQ(script.showings(), QStringList({ c.form }));
}

INSTANTIATE_TEST_SUITE_P(FourPickers, PickerOpening,
    ::testing::Values(PickerCase { PickerKind::Pwad, "Form2", "Pwads Folder",
                          "Please select the folder where your Pwads are stored in." },
        PickerCase { PickerKind::Patch, "Form3", "DeHacked Patches Folder",
            "Please select the folder where your DeHacked Patches are stored in." },
        PickerCase { PickerKind::Savegame, "Form5", "Savegames Folder",
            "Please select the folder where your Savegames are stored in." },
        PickerCase { PickerKind::Demo, "Form6", "Demos Folder",
            "Please select the folder where your Demos are stored in." }));

struct StoredFolderCase {
    const char* stored;
    const char* firstOpening;
};

void PrintTo(const StoredFolderCase& c, std::ostream* out) { *out << '"' << c.stored << '"'; }

class SavegameFirstOpening : public FolderPickersTest,
                             public ::testing::WithParamInterface<StoredFolderCase> { };

TEST_P(SavegameFirstOpening, StartsAtTheStoredFolderWhenItOpensAndLaterOpeningsAtTheCurrentFolder)
{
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
            EXPECT_EQ(picker->driveList().drive(), QStringLiteral("/"));
            EXPECT_EQ(picker->folderList().path(), firstOpening);
            ModalScript::click(shown, "Command1");
        })
        .then([&](QWidget* shown) {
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
    const FolderList& folders = pickers.picker(PickerKind::Savegame)->folderList();
    EXPECT_EQ(folders.path(), stored);
    EXPECT_EQ(drives.canListCalls().count(stored), 1);

    pickers.readAhead(PickerKind::Savegame, QStringLiteral("/home/ann"));
    pickers.prepare(PickerKind::Savegame, stored);
    EXPECT_EQ(folders.path(), stored);
    EXPECT_EQ(drives.canListCalls().count(QStringLiteral("/home/ann")), 0);
    EXPECT_EQ(drives.canListCalls().count(stored), 2);
    EXPECT_EQ(drives.subfolderCalls(), QStringList()) << "nothing is listed before the picker opens";
}

TEST_F(FolderPickersTest, APickerListsItsFolderOnlyWhenOpened)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the case is laid out in Unix folders and mount points";
#endif
    drives.setSubfolders(QStringLiteral("/mnt/net/saves"), { QStringLiteral("old"), QStringLiteral("new") });
    pickers.prepare(PickerKind::Savegame, QStringLiteral("/mnt/net/saves"));
    // A Retry's trip through every picker creates the other three hidden.
    pickers.prepare(PickerKind::Pwad, QStringLiteral("/mnt/net"));
    pickers.picker(PickerKind::Pwad)->openListedDrive();
    EXPECT_EQ(drives.subfolderCalls(), QStringList());

    script.then([&](QWidget* shown) {
        EXPECT_EQ(drives.subfolderCalls(), QStringList({ "/mnt/net/saves" }));
        EXPECT_EQ(linesOf(pickers.picker(PickerKind::Savegame)->folderList()),
            QStringList({ "/", "  mnt", "    net", "      saves", "        old", "        new" }));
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
            QTest::keyClick(&pwad().driveList(), Qt::Key_End);
            EXPECT_EQ(pwad().driveList().drive(), QStringLiteral("/mnt/net"));
            EXPECT_EQ(folders.path(), QStringLiteral("/mnt/net"));
            QTest::keyClick(&pwad().driveList(), Qt::Key_Home);
            EXPECT_EQ(folders.path(), kStart);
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
    EXPECT_EQ(pickers.deviceNotReady(), nullptr);
    EXPECT_EQ(script.showings(), QStringList({ "Form2", "Form2" }));
}

TEST_F(FolderPickersTest, RetryThatCuresKeepsTheNewDriveAndMovesEveryPickerToItsDrive)
{
    drives.setSubfolders(QStringLiteral("/mnt/net/saves"), {});
    pickers.prepare(PickerKind::Savegame, QStringLiteral("/mnt/net/saves"));

    script
        .then([&](QWidget* shown) {
            pwad().driveList().setDrive(QStringLiteral("/media/usb"));
            // Back from the dialog, which the next step cured and retried.
            EXPECT_EQ(pwad().driveList().drive(), QStringLiteral("/media/usb"));
            EXPECT_EQ(pwad().folderList().path(), QStringLiteral("/media/usb"));
            ASSERT_NE(pickers.deviceNotReady(), nullptr);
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
            drives.setDriveFailing(QStringLiteral("/media/usb"), false);
            ModalScript::click(shown, "Command1");
        });

    pickers.open(PickerKind::Pwad);

    EXPECT_EQ(
        chosen, std::vector<Choice>({ { PickerKind::Pwad, handedOver(QStringLiteral("/media/usb")) } }));
    EXPECT_EQ(script.showings(), QStringList({ "Form2", "Form4" }));
}

TEST_F(FolderPickersTest, RetryThatFailsShowsTheDialogAgainWithTheSameDriveUntilCancel)
{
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
            dialog = pickers.deviceNotReady();
            retryAgain(shown);
        })
        .then(retryAgain)
        .then([&](QWidget* shown) {
            EXPECT_EQ(dialog->drive(), QStringLiteral("/media/usb"));
            ModalScript::click(shown, "Command2");
            EXPECT_EQ(pickers.deviceNotReady(), nullptr);
        });

    pickers.open(PickerKind::Pwad);

    EXPECT_EQ(script.showings(), QStringList({ "Form2", "Form4", "Form4", "Form4" }));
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
    const auto retry = [&](QWidget* shown) {
        loopLevels.push_back(QThread::currentThread()->loopLevel());
        if (loopLevels.back() > loopLevels.front()) {
            ADD_FAILURE() << "Retry " << loopLevels.size() - 1 << " waits "
                          << loopLevels.back() - loopLevels.front()
                          << " event loop(s) deeper than the first showing";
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
    std::function<void(QWidget*)> next = [&](QWidget* shown) {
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
            pwad().driveList().setDrive(QStringLiteral("/mnt/net"));
            doubleClickLine(pwad().folderList(), QStringLiteral("saves"));
            ASSERT_EQ(pwad().folderList().path(), QStringLiteral("/mnt/net/saves"));
            pwad().driveList().setDrive(QStringLiteral("/media/usb"));
            EXPECT_EQ(pwad().driveList().drive(), QStringLiteral("/"));
            EXPECT_EQ(pwad().folderList().path(), kStart);
            EXPECT_EQ(pickers.deviceNotReady(), nullptr);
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
            EXPECT_EQ(pwad().folderList().path(), QStringLiteral("/mnt/net"));
            EXPECT_EQ(pickers.deviceNotReady(), nullptr);
            ModalScript::click(shown, "Command2");
        })
        .then([&](QWidget* shown) {
            drives.setDriveFailing(QStringLiteral("/"));
            ModalScript::click(shown, "Command2");
        });

    pickers.open(PickerKind::Pwad);

    // No third showing: the root's failure during Cancel raised nothing.
    EXPECT_EQ(script.showings(), QStringList({ "Form2", "Form4" }));
    EXPECT_TRUE(chosen.empty());
}

TEST(DeviceNotReadyTest, ReadsAsTheMountPointFollowedByIsNotAccessible)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the case is laid out in Unix folders and mount points";
#endif
    DeviceNotReady dialog;
    dialog.setDrive(QStringLiteral("/media/ann/A VERY LONG VOLUME NAME"));
    const auto* drive = dialog.findChild<QLabel*>(QStringLiteral("Label1"));
    const auto* rest = dialog.findChild<QLabel*>(QStringLiteral("Label2"));
    const auto* separator = dialog.findChild<QLabel*>(QStringLiteral("Label4"));

    // The whole mount point shows, the rest of the line follows it and stays inside.
    EXPECT_GE(drive->width(), drive->fontMetrics().horizontalAdvance(drive->text()));
    EXPECT_GT(rest->x(), drive->geometry().right());
    EXPECT_LE(rest->geometry().right(), dialog.width());
    EXPECT_GE(rest->width(), rest->fontMetrics().horizontalAdvance(rest->text()));
    EXPECT_TRUE(separator->isHidden());
    EXPECT_EQ(rest->text(), QStringLiteral("is not accessible."));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("Label3"))->text(),
        QStringLiteral("The device is not ready."));
}

#ifdef Q_OS_WIN
// On Windows the drive field holds a drive letter and its colon, and the first line reads
// as the drive's root: "r:" "\\" "is not accessible.", at the places the layout gives.
TEST(DeviceNotReadyTest, ReadsAsTheDrivesRootFollowedByIsNotAccessible)
{
    DeviceNotReady dialog;
    dialog.setDrive(QStringLiteral("r:"));
    const auto* drive = dialog.findChild<QLabel*>(QStringLiteral("Label1"));
    const auto* separator = dialog.findChild<QLabel*>(QStringLiteral("Label4"));
    const auto* rest = dialog.findChild<QLabel*>(QStringLiteral("Label2"));
    EXPECT_EQ(drive->text(), QStringLiteral("r:"));
    EXPECT_EQ(separator->text(), QStringLiteral("\\"));
    EXPECT_FALSE(separator->isHidden());
    EXPECT_EQ(rest->text(), QStringLiteral("is not accessible."));
    EXPECT_LT(drive->x(), separator->x());
    EXPECT_LT(separator->x(), rest->x());
    // The window keeps its fixed size whatever the drive text.
    const QSize size = dialog.size();
    dialog.setDrive(QStringLiteral("a: [A VERY LONG VOLUME NAME]"));
    EXPECT_EQ(dialog.size(), size);
}
#endif

TEST(DeviceNotReadyTest, TheErrorPictureIsARedDiscWithABlackCross)
{
    const QImage picture = errorPicture(32).toImage();
    ASSERT_EQ(picture.size(), QSize(32, 32));
    EXPECT_EQ(picture.pixelColor(0, 0).alpha(), 0); // outside the disc
    const auto isBlack
        = [](const QColor& c) { return c.alpha() > 240 && c.red() < 40 && c.green() < 40 && c.blue() < 40; };
    EXPECT_TRUE(isBlack(picture.pixelColor(16, 16))); // where the bars cross
    EXPECT_TRUE(isBlack(picture.pixelColor(11, 20))); // on the other diagonal
    const QColor disc = picture.pixelColor(16, 5);
    EXPECT_GT(disc.red(), 200);
    EXPECT_LT(disc.green(), 40);
    EXPECT_EQ(disc.alpha(), 255);
}

} // namespace
} // namespace quarn::ui
