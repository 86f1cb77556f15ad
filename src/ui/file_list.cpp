/*
 * Lists the matching files of one folder in a string list model and handles selection by row.
 * setSource has to come first, since it supplies the Files and the pattern that later listings
 * use. listAhead can then start a read on m_read, and setFolder and restoreFolder take their names
 * from the same m_read through listing. Each successful path ends in showFiles, which changes the
 * folder and the rows together.
 */
#include "ui/file_list.h"

#include "platform/files.h"
#include "ui/focus_frame.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPainter>
#include <QStringListModel>
#include <QStyleOptionFocusRect>

namespace quarn::ui {

FileList::FileList(QWidget* parent)
    : QListView(parent)
    , m_model(new QStringListModel(this))
{
    setModel(m_model);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// The current folder is listed here and now, like the IWAD tests the start makes in it: a
// thread of its own would only add its start to the window's.
void FileList::setSource(const platform::Files& files, const QString& pattern)
{
    // Only the address is kept, so files must outlive this list.
    m_files = &files;
    m_pattern = pattern;
    const QString current = files.currentFolder();
    if (std::optional<QStringList> names = files.listFiles(current, pattern))
        showFiles(current, std::move(*names));
}

namespace {

// The listing as a thread runs it: it holds its own copies of the texts, and the platform
// layer's Files outlive every window.
auto listingOf(const platform::Files& files, const QString& folder, const QString& pattern)
{
    return [&files, folder, pattern] { return files.listFiles(folder, pattern); };
}

} // namespace

void FileList::listAhead(const QString& folder)
{
    if (m_files)
        listAhead(m_read, *m_files, folder, m_pattern);
}

void FileList::listAhead(
    Listing& listing, const platform::Files& files, const QString& folder, const QString& pattern)
{
    if (!folder.isEmpty())
        listing.startAhead(folder, listingOf(files, folder, pattern));
}

std::optional<QStringList> FileList::listing(const QString& folder)
{
    // Joins two failures into one: no result at all and a result without names both come back as
    // nullopt. m_files is dereferenced unchecked, so callers test it first.
    return m_read.result(folder, listingOf(*m_files, folder, m_pattern)).value_or(std::nullopt);
}

void FileList::showFiles(const QString& folder, QStringList names)
{
    m_folder = folder;
    // Replacing the strings resets the model, which drops the selection; a caller that wants one
    // selects again afterwards.
    m_model->setStringList(std::move(names));
}

bool FileList::setFolder(const QString& folder)
{
    if (!m_files || folder.isEmpty())
        return false;
    std::optional<QStringList> names = listing(folder);
    if (!names)
        return false;
    showFiles(folder, std::move(*names));
    return true;
}

// Unlike setFolder, this moves to the folder even when it cannot be listed, showing it empty and
// returning false.
bool FileList::restoreFolder(const QString& folder)
{
    if (!m_files || folder.isEmpty())
        return false;
    std::optional<QStringList> names = listing(folder);
    showFiles(folder, names.value_or(QStringList()));
    return names.has_value();
}

int FileList::count() const { return m_model->rowCount(); }

// A position outside the rows makes an invalid index, whose data reads as an empty text.
QString FileList::nameAt(int position) const { return m_model->data(m_model->index(position)).toString(); }

int FileList::selectedPosition() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

QString FileList::selectedName() const
{
    const int position = selectedPosition();
    return position < 0 ? QString() : nameAt(position);
}

bool FileList::selectPosition(int position)
{
    // With three files, -1 to 2 pass; with none, only -1 does.
    if (position < -1 || position >= count())
        return false;
    if (position == -1) {
        // clear() drops the current line as well as the selection.
        selectionModel()->clear();
        return true;
    }
    const QModelIndex index = m_model->index(position);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    // Scrolling lays out every line first. A list not on screen leaves it to the view,
    // which scrolls to its current line when it shows.
    if (isVisible())
        scrollTo(index);
    return true;
}

void FileList::keyPressEvent(QKeyEvent* event)
{
    // Qt can make the first line current without selecting it when the view takes the focus, and
    // its own Down would then go on to the second. With nothing selected, Down therefore selects
    // position 0. The keypad's arrow carries KeypadModifier, which is masked out so that it counts
    // as a plain Down.
    if (event->key() == Qt::Key_Down && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
        && selectedPosition() < 0 && count() > 0) {
        selectPosition(0);
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void FileList::paintEvent(QPaintEvent* event)
{
    // The lines are painted first so that the focus frame lies on top of them.
    QListView::paintEvent(event);
    if (!hasFocus())
        return;
    drawFocusFrame(*viewport(), palette());
    if (count() > 0)
        return;
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(QPalette::Base);
    const QRect area = viewport()->rect();
    // One text line high plus 2 pixels, but no taller than the viewport: a font height of 16 gives
    // 18, or 10 in a viewport 10 high.
    option.rect = QRect(area.topLeft(), QSize(area.width(), qMin(area.height(), fontMetrics().height() + 2)));
    QPainter painter(viewport());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void FileList::focusInEvent(QFocusEvent* event)
{
    QListView::focusInEvent(event);
    // paintEvent draws the frame by hasFocus(), so gaining or losing the focus has to repaint the
    // whole viewport.
    viewport()->update();
}

void FileList::focusOutEvent(QFocusEvent* event)
{
    QListView::focusOutEvent(event);
    viewport()->update();
}

} // namespace quarn::ui
