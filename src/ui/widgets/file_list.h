#pragma once

#include "ui/widgets/folder_read.h"

#include <QListView>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QStringListModel;

namespace quarn::platform {
class Files;
}

namespace quarn::ui {

// A list of the files of one folder whose names match a pattern ("*.wad"), in the order
// the platform layer gives them (by name regardless of case), so that a stored position
// names the same file from run to run. Positions are 0-based; -1 means nothing selected.
// Uniform item sizes keep a folder of 100,000 files quick to show. Folders are listed on a
// thread of their own and waited for no longer than the files' read bound.
class FileList final : public QListView {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);

    // Where the names come from and which of them to show; shows the current folder (the
    // game folder), waiting for it no longer than the bound: it may be on a share that
    // stops answering.
    void setSource(std::shared_ptr<const platform::Files> files, const QString& pattern);
    // The same in two steps, so that several lists read the current folder side by side:
    // the first starts its listing, the second shows it once it has come, or leaves the
    // list as it was when it has not come by the bound.
    void startSource(std::shared_ptr<const platform::Files> files, const QString& pattern);
    void showCurrentFolder();

    QString pattern() const { return m_pattern; }
    QString folder() const { return m_folder; }
    // Starts listing folder, so that it is read while other work goes on; the next
    // setFolder or restoreFolder of the same folder takes that listing.
    void listAhead(const QString& folder);
    using Listing = FolderRead<std::optional<QStringList>>;
    // The same for a list that does not exist yet, which then takes the listing.
    static void listAhead(Listing& listing, const std::shared_ptr<const platform::Files>& files,
        const QString& folder, const QString& pattern);
    void takeListing(Listing listing) { m_read = std::move(listing); }
    // Shows the matching files of folder. A folder that cannot be listed in time, and the
    // empty text, which names no folder, leave the list as it was and give false.
    bool setFolder(const QString& folder);
    // The same for a folder the settings name, except that one that cannot be listed in
    // time shows no files and is still the list's folder, unavailable, so that saving the
    // settings keeps it for a start that can read it again. A listing that comes after the
    // bound fills the list then, unless another folder shows by that time.
    bool restoreFolder(const QString& folder);

    // Lists the folder shown anew, without waiting: the list shows what the folder holds
    // once it answers, the same file selected by name (nothing when it is gone). A folder
    // still being read is not asked again; one that cannot be listed leaves the list as
    // it was.
    void refresh();

    // Whether the folder shown has not been listed: it could not be read, or did not
    // answer in time, and has not answered since.
    bool isUnavailable() const { return m_unavailable; }
    // The position the settings hold for the list's file while its folder is unavailable.
    void holdPosition(int position) { m_heldPosition = position; }
    // The position a save writes: the held one while the folder is unavailable, else the
    // selected one.
    int positionToSave() const { return m_unavailable ? m_heldPosition : selectedPosition(); }

    int count() const;
    QString nameAt(int position) const;
    int selectedPosition() const;
    // The selected file's name without folder; "" when nothing is selected.
    QString selectedName() const;
    // -1 clears the selection; a position outside -1..count()-1 changes nothing. While the
    // folder is unavailable a position from -1 on is selected once its listing comes.
    bool selectPosition(int position);
    // Selects the file of that name; false, changing nothing, when the list shows none.
    bool selectName(const QString& name);

signals:
    // A listing that came late, or of a refresh, is shown.
    void listingShown();
    // A listing that came late, or of a refresh, has finished; emitted from the thread that
    // read it, and taken on the list's own thread.
    void lateListingFinished();

protected:
    // A list that has the focus draws a frame just inside its edge (focus_frame.h). An
    // empty one also shows it as a list box does: a focus frame where its first file would
    // stand. Otherwise Tab would seem to lose the focus there.
    void paintEvent(QPaintEvent* event) override;
    // With no file selected, Down selects the first file. The view makes the first line
    // current, unselected, when the focus comes in, and would move on from it.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Tells assistive technology that the selected file has the focus, as the view does
    // when the current line changes.
    void announceSelected();

    // Runs, queued, on lateListingFinished.
    void takeLateListing();
    std::optional<QStringList> listing(const QString& folder);
    void showFiles(const QString& folder, const QStringList& names);

    std::shared_ptr<const platform::Files> m_files;
    QStringListModel* m_model;
    QString m_pattern;
    QString m_folder;
    bool m_unavailable = false;
    int m_heldPosition = -1;
    // What to select when the unavailable folder's listing comes.
    std::optional<int> m_positionOnArrival;
    // Last: its destruction, which stops every lateListingFinished, comes first.
    Listing m_read;
};

} // namespace quarn::ui
