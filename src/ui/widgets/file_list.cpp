/*
 * Shows the matching file names of one folder, read through m_read on another thread, and carries
 * the selection over late answers and refreshes. setFolder, restoreFolder and showCurrentFolder
 * get their names from listing, which waits up to a bound, and hand them to showFiles. A listing
 * that misses the bound after restoreFolder, or that refresh started, ends in lateListingFinished,
 * and takeLateListing then shows it. A source must be set first: until m_files is there, these
 * calls change nothing.
 */
#include "ui/widgets/file_list.h"

#include "platform/files/files.h"
#include "ui/accessibility/announce_after_focus.h"
#include "ui/widgets/focus_frame.h"

#include <QAccessible>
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
    connect(this, &FileList::lateListingFinished, this, &FileList::takeLateListing, Qt::QueuedConnection);
}

namespace {

// The listing as a thread runs it.
std::optional<QStringList> listFolder(
    const platform::Files& files, const QString& folder, const QString& pattern)
{
    return files.listFiles(folder, pattern);
}

} // namespace

void FileList::setSource(std::shared_ptr<const platform::Files> files, const QString& pattern)
{
    startSource(std::move(files), pattern);
    showCurrentFolder();
}

void FileList::startSource(std::shared_ptr<const platform::Files> files, const QString& pattern)
{
    m_files = std::move(files);
    m_pattern = pattern;
    const QString current = m_files->currentFolder();
    // The first argument is the key by which listing later finds this read; the second current is
    // listFolder's own argument.
    m_read.startAhead(current, m_files, &listFolder, current, m_pattern);
}

void FileList::showCurrentFolder()
{
    if (!m_files)
        return;
    const QString current = m_files->currentFolder();
    if (std::optional<QStringList> names = listing(current))
        showFiles(current, *names);
}

void FileList::listAhead(const QString& folder)
{
    if (m_files)
        listAhead(m_read, m_files, folder, m_pattern);
}

void FileList::listAhead(Listing& listing, const std::shared_ptr<const platform::Files>& files,
    const QString& folder, const QString& pattern)
{
    if (!folder.isEmpty())
        listing.startAhead(folder, files, &listFolder, folder, pattern);
}

std::optional<QStringList> FileList::listing(const QString& folder)
{
    // The outer optional is empty when no answer came in time, the inner one when the folder could
    // not be listed; callers get one empty result for both.
    return m_read.result(folder, m_files, &listFolder, folder, m_pattern).value_or(std::nullopt);
}

// Setting the strings resets the model, which drops the selection and the current line, so a
// caller that wants to keep them must note them first.
void FileList::showFiles(const QString& folder, const QStringList& names)
{
    m_folder = folder;
    m_unavailable = false;
    m_positionOnArrival.reset();
    m_model->setStringList(names);
}

bool FileList::setFolder(const QString& folder)
{
    if (!m_files || folder.isEmpty())
        return false;
    std::optional<QStringList> names = listing(folder);
    if (!names)
        return false;
    showFiles(folder, *names);
    return true;
}

bool FileList::restoreFolder(const QString& folder)
{
    if (!m_files || folder.isEmpty())
        return false;
    std::optional<QStringList> names = listing(folder);
    // The folder is recorded even without names, so that takeLateListing can match the late
    // listing against m_folder.
    showFiles(folder, names.value_or(QStringList()));
    if (names)
        return true;
    // Set after showFiles, which resets it to false.
    m_unavailable = true;
    // Only a read still under way can bring names later; a folder that answered with a failure has
    // nothing more to come.
    if (m_read.isLate(folder))
        m_read.notifyWhenDone(this, &FileList::lateListingFinished);
    return false;
}

void FileList::refresh()
{
    if (!m_files || m_folder.isEmpty() || m_read.isLate(m_folder))
        return;
    m_read.startLate(m_folder, m_files, &listFolder, m_folder, m_pattern);
    m_read.notifyWhenDone(this, &FileList::lateListingFinished);
}

void FileList::takeLateListing()
{
    const QString folder = m_read.lateFolder();
    const std::optional<std::optional<QStringList>> taken = m_read.takeLate();
    // Dropped when there is no result to take, the folder could not be listed, or the list has
    // moved on to another folder.
    if (!taken || !*taken || folder != m_folder)
        return;
    if (m_unavailable) {
        // Copied first, because showFiles clears m_positionOnArrival.
        const std::optional<int> position = m_positionOnArrival;
        showFiles(folder, **taken);
        if (position)
            selectPosition(*position);
    } else {
        if (**taken == m_model->stringList()) {
            emit listingShown(); // unchanged: the list keeps its place and selection as they are
            return;
        }
        const QString selected = selectedName();
        showFiles(folder, **taken);
        // Found again by name, as positions shift: if b.wad was at 0 and a.wad has appeared, b.wad
        // is now at 1. A file that is gone gives -1, which clears the selection.
        selectPosition(selected.isEmpty() ? -1 : int(m_model->stringList().indexOf(selected)));
    }
    emit listingShown();
}

int FileList::count() const { return m_model->rowCount(); }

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

bool FileList::selectName(const QString& name)
{
    const qsizetype position = m_unavailable ? -1 : m_model->stringList().indexOf(name);
    return position >= 0 && selectPosition(int(position));
}

bool FileList::selectPosition(int position)
{
    // Noted before the range test, since an unavailable folder shows no files: with count() at 0,
    // position 3 gives false below but is still selected when the listing comes.
    if (m_unavailable && position >= -1)
        m_positionOnArrival = position;
    if (position < -1 || position >= count())
        return false;
    if (position == -1) {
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
    // The keypad's Down counts too, so its modifier is masked out; with Shift, Ctrl or Alt the key
    // goes to the view.
    if (event->key() == Qt::Key_Down && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
        && selectedPosition() < 0 && count() > 0) {
        // The first line is often current already, unselected, and then its selection
        // alone tells a screen reader nothing.
        const QModelIndex current = currentIndex();
        selectPosition(0);
        // When the current line does change, the view announces it, and a second announcement
        // would repeat it.
        if (currentIndex() == current)
            announceSelected();
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void FileList::paintEvent(QPaintEvent* event)
{
    QListView::paintEvent(event);
    if (!hasFocus())
        return;
    drawFocusFrame(*viewport(), palette());
    // The rest is for an empty list: a focus frame one text line high, cut to the viewport if that
    // is lower.
    if (count() > 0)
        return;
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(QPalette::Base);
    const QRect area = viewport()->rect();
    option.rect = QRect(area.topLeft(), QSize(area.width(), qMin(area.height(), fontMetrics().height() + 2)));
    QPainter painter(viewport());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void FileList::focusInEvent(QFocusEvent* event)
{
    QListView::focusInEvent(event);
    // The frame drawn in paintEvent depends on the focus, so the whole viewport is redrawn.
    viewport()->update();
    // The selected file takes the focus within the list, so the reader reads it there.
    announceAfterFocus(*this, [this] { announceSelected(); });
}

void FileList::announceSelected()
{
    const int position = selectedPosition();
    if (position < 0 || !QAccessible::isActive())
        return;
    QAccessibleEvent event(this, QAccessible::Focus);
    // The list has one column and no headers, so the row number serves as the child index.
    event.setChild(position);
    QAccessible::updateAccessibility(&event);
}

void FileList::focusOutEvent(QFocusEvent* event)
{
    QListView::focusOutEvent(event);
    viewport()->update();
}

} // namespace quarn::ui
