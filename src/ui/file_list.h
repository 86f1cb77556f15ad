#pragma once

#include <QListView>
#include <QString>

class QStringListModel;

namespace quarn::platform {
class Files;
}

namespace quarn::ui {

// A list of the files of one folder whose names match a pattern ("*.wad"), in the order
// the platform layer gives them (by name regardless of case), so that a stored position
// names the same file from run to run. Positions are 0-based; -1 means nothing selected.
// Uniform item sizes keep a folder of 100,000 files quick to show.
class FileList final : public QListView {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);

    // Where the names come from and which of them to show; lists the current folder.
    void setSource(const platform::Files& files, const QString& pattern);

    QString pattern() const { return m_pattern; }
    QString folder() const { return m_folder; }
    // Shows the matching files of folder. A folder that cannot be listed, and the empty
    // text, which names no folder, leave the list as it was and give false.
    bool setFolder(const QString& folder);

    int count() const;
    QString nameAt(int position) const;
    int selectedPosition() const;
    // The selected file's name without folder; "" when nothing is selected.
    QString selectedName() const;
    // -1 clears the selection; a position outside -1..count()-1 changes nothing.
    bool selectPosition(int position);

protected:
    // An empty list that has the focus shows it as a list box does: a focus frame where
    // its first file would stand. Otherwise Tab would seem to lose the focus there.
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    const platform::Files* m_files = nullptr;
    QStringListModel* m_model;
    QString m_pattern;
    QString m_folder;
};

} // namespace quarn::ui
