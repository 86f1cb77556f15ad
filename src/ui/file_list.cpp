#include "ui/file_list.h"

#include "platform/files.h"

#include <QItemSelectionModel>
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

void FileList::setSource(const platform::Files& files, const QString& pattern)
{
    m_files = &files;
    m_pattern = pattern;
    setFolder(files.currentFolder());
}

bool FileList::setFolder(const QString& folder)
{
    if (!m_files || folder.isEmpty())
        return false;
    std::optional<QStringList> names = m_files->listFiles(folder, m_pattern);
    if (!names)
        return false;
    m_folder = folder;
    m_model->setStringList(std::move(*names));
    return true;
}

int FileList::count() const
{
    return m_model->rowCount();
}

QString FileList::nameAt(int position) const
{
    return m_model->data(m_model->index(position)).toString();
}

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
    if (position < -1 || position >= count())
        return false;
    if (position == -1) {
        selectionModel()->clear();
        return true;
    }
    const QModelIndex index = m_model->index(position);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
    return true;
}

void FileList::paintEvent(QPaintEvent* event)
{
    QListView::paintEvent(event);
    if (count() > 0 || !hasFocus())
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
    viewport()->update();
}

void FileList::focusOutEvent(QFocusEvent* event)
{
    QListView::focusOutEvent(event);
    viewport()->update();
}

} // namespace quarn::ui
