#pragma once

#include "platform/drives/drives.h"
#include "ui/widgets/folder_read.h"

#include <QIcon>
#include <QString>
#include <QTreeWidget>

#include <memory>

namespace quarn::ui {

// A folder list: the open folder's path from the root down, one line per folder, and the
// open folder's subfolders below it. Opening a line (double-click or Enter) moves to that
// folder, into a subfolder or up to an ancestor. Moving the highlight opens nothing: path()
// is the folder that is open. Every look at the file system goes through platform::Drives.
// A hidden list only checks that its folder can be listed and reads the subfolders when it
// is first shown, so a picker that is never opened never lists a folder.
class FolderList final : public QTreeWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

    // The list starts at the current drive's current folder. When that folder cannot be
    // listed it still shows its path, without subfolders.
    void setDrives(std::shared_ptr<const platform::Drives> drives);

    // The open folder.
    QString path() const { return m_path; }

    // Moves to the drive's current folder; false, and nothing changes, when the drive or
    // that folder cannot be read within the drives' read bound.
    bool openDrive(const QString& drive);
    // Moves to folder; false, and nothing changes, when it cannot be listed within
    // the drives' read bound.
    bool openFolder(const QString& folder);

    // The check that a hidden list's folder can be listed.
    using FolderCheck = FolderRead<bool>;
    // Starts that check of folder for a list that does not exist yet; the list that takes
    // it opens that folder, while hidden, without checking it again.
    static void readAhead(
        FolderCheck& check, const std::shared_ptr<const platform::Drives>& drives, const QString& folder);
    void takeReadAhead(FolderCheck check) { m_check = std::move(check); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // A line whose name the list cuts, or shows otherwise than as its characters (a line
    // break, a control character), shows it whole as its tooltip, wrapped to fit the
    // screen; a line shown whole has none.
    bool viewportEvent(QEvent* event) override;
    // Every line is always open, so there is nothing to fold: no branch marks.
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
    // A list made hidden (the savegame picker at startup) lists its open folder's
    // subfolders and scrolls to the folder here.
    void showEvent(QShowEvent* event) override;
    // A screen reader reads a tree that takes the focus without its highlighted line: the
    // line takes the focus once the tree's own focus is told, which is after this event.
    void focusInEvent(QFocusEvent* event) override;

private:
    void announceCurrentLine();
    friend class FolderLine;
    // The folder pictures, looked up from the style when a line is first drawn: the lookup
    // reads the icon theme, which a hidden list never needs.
    const QIcon& folderIcon(bool open) const;

    void openItem(QTreeWidgetItem* item);
    void display(const QString& folder);
    void showSubfolders(const QStringList& names);

    std::shared_ptr<const platform::Drives> m_drives;
    std::optional<QStringList> subfoldersIn(const QString& path);

    FolderRead<std::optional<QStringList>> m_read;
    FolderRead<std::optional<QString>> m_driveRead;
    FolderCheck m_check;
    QString m_path;
    // The open folder's line, under which its subfolders go.
    QTreeWidgetItem* m_openLine = nullptr;
    // Whether the open folder's subfolders have been read.
    bool m_listed = false;
    mutable QIcon m_openIcon;
    mutable QIcon m_closedIcon;
};

} // namespace quarn::ui
