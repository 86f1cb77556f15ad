#include "ui/folder_pickers/folder_list.h"

#include "ui/accessibility/announce_after_focus.h"

#include <QAbstractItemDelegate>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>

namespace quarn::ui {
namespace {

constexpr int kPathRole = Qt::UserRole;

// The folders from the root down to folder, each as its full path: "/", "/home",
// "/home/ann" for "/home/ann"; "C:/", "C:/games" for "C:/games".
QStringList chainTo(const QString& folder)
{
    qsizetype rootLength = 0;
    if (folder.size() >= 2 && folder.at(1) == u':' && folder.at(0).isLetter())
        rootLength = folder.size() > 2 && folder.at(2) == u'/' ? 3 : 2;
    else if (folder.startsWith(u'/'))
        rootLength = 1;
    QStringList chain;
    QString path = folder.left(rootLength);
    if (!path.isEmpty())
        chain << path;
    for (const QString& name : folder.mid(rootLength).split(u'/', Qt::SkipEmptyParts)) {
        path = path.isEmpty() || path.endsWith(u'/') ? QString(path + name) : QString(path + u'/' + name);
        chain << path;
    }
    return chain;
}

// The form of a folder text the list goes by.
QString pathOf(const QString& folder) { return QDir::cleanPath(QDir::fromNativeSeparators(folder)); }

// The reads as a thread runs them.
std::optional<QStringList> subfoldersOf(const platform::Drives& drives, const QString& path)
{
    return drives.subfolders(path);
}
std::optional<QString> currentFolderOf(const platform::Drives& drives, const QString& drive)
{
    return drives.currentFolderOf(drive);
}
bool canListOf(const platform::Drives& drives, const QString& path) { return drives.canList(path); }

QString lineText(const QString& path, bool isRoot)
{
    return isRoot ? QDir::toNativeSeparators(path) : path.section(u'/', -1);
}

// Whether the line shows name otherwise than as its characters: a line break, a tab or
// another control character is drawn as a break, a gap, a box or nothing.
bool hasControls(const QString& name)
{
    return std::any_of(name.cbegin(), name.cend(), [](QChar c) {
        const QChar::Category category = c.category();
        return category == QChar::Other_Control || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph;
    });
}

// A name as its tooltip shows it whole. The tooltip wraps a text wider than the screen, but
// only where the text may break, so a run with no break in it (255 letters) would still go
// past the screen's edge. In a name wider than half the screen such a run gets a zero-width
// space between its characters: a place to break that shows nothing. The tooltip wraps no
// narrower than 20 average characters, so a shorter run fits a line and is left as it is.
// A name the tooltip would take for markup goes as escaped markup.
QString wholeNameTip(const QString& name, const QFontMetrics& metrics, int screenWidth)
{
    QString tip;
    if (metrics.horizontalAdvance(name) <= screenWidth / 2) {
        tip = name;
    } else {
        const int longestRun = 20 * metrics.averageCharWidth();
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, name);
        qsizetype start = 0;
        for (qsizetype end = breaks.toNextBoundary(); end != -1; end = breaks.toNextBoundary()) {
            const QString run = name.mid(start, end - start);
            start = end;
            if (metrics.horizontalAdvance(run) <= longestRun) {
                tip += run;
                continue;
            }
            QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, run);
            qsizetype from = 0;
            for (qsizetype to = characters.toNextBoundary(); to != -1; to = characters.toNextBoundary()) {
                if (from > 0)
                    tip += QChar(0x200B);
                tip += run.mid(from, to - from);
                from = to;
            }
        }
    }
    if (!Qt::mightBeRichText(tip))
        return tip;
    QString html = tip.toHtmlEscaped();
    html.replace(u'\n', QStringLiteral("<br>"));
    return QStringLiteral("<p style='white-space:pre-wrap'>") + html + QStringLiteral("</p>");
}

} // namespace

// One line of the list; its picture comes from the list when the line is drawn.
class FolderLine final : public QTreeWidgetItem {
public:
    FolderLine(QTreeWidgetItem* parent, bool open)
        : QTreeWidgetItem(parent)
        , m_open(open)
    {
    }
    FolderLine(QTreeWidget* list, bool open)
        : QTreeWidgetItem(list)
        , m_open(open)
    {
    }

    QVariant data(int column, int role) const override
    {
        if (role == Qt::DecorationRole && column == 0)
            if (const auto* list = static_cast<const FolderList*>(treeWidget()))
                return list->folderIcon(m_open);
        return QTreeWidgetItem::data(column, role);
    }

private:
    bool m_open;
};

FolderList::FolderList(QWidget* parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    // A screen reader still announces the hidden header's one column, "1" unless named.
    setHeaderLabel(QStringLiteral("Folders"));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setUniformRowHeights(true);
    setIndentation(12);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { openItem(item); });
}

void FolderList::setDrives(std::shared_ptr<const platform::Drives> drives)
{
    m_drives = std::move(drives);
    const std::optional<QString> start = m_drives->currentFolderOf(m_drives->currentDrive());
    display(start ? pathOf(*start) : QString());
}

bool FolderList::openDrive(const QString& drive)
{
    if (!m_drives)
        return false;
    // Finding the drive's folder opens it, and a drive that does not answer would hold the
    // picker for as long as it takes.
    const std::optional<QString> folder
        = m_driveRead.result(drive, m_drives, &currentFolderOf, drive).value_or(std::nullopt);
    return folder && openFolder(*folder);
}

bool FolderList::openFolder(const QString& folder)
{
    if (!m_drives || folder.isEmpty())
        return false;
    const QString path = pathOf(folder);
    if (!isVisible()) {
        if (!m_check.result(path, m_drives, &canListOf, path).value_or(false))
            return false;
        display(path);
        return true;
    }
    const std::optional<QStringList> subfolders = subfoldersIn(path);
    if (!subfolders)
        return false;
    display(path);
    showSubfolders(*subfolders);
    return true;
}

std::optional<QStringList> FolderList::subfoldersIn(const QString& path)
{
    return m_read.result(path, m_drives, &subfoldersOf, path).value_or(std::nullopt);
}

void FolderList::readAhead(
    FolderCheck& check, const std::shared_ptr<const platform::Drives>& drives, const QString& folder)
{
    if (!folder.isEmpty())
        check.startAhead(pathOf(folder), drives, &canListOf, pathOf(folder));
}

void FolderList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openItem(currentItem());
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

bool FolderList::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QTreeWidget::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QRect shown = visualRect(index).intersected(viewport()->rect());
    if (index.isValid()) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = shown;
        const QString name = index.data().toString();
        if (itemDelegateForIndex(index)->sizeHint(option, index).width() > shown.width()
            || hasControls(name)) {
            const QScreen* at = QGuiApplication::screenAt(help->globalPos());
            const int screenWidth = (at ? at : screen())->availableGeometry().width();
            QToolTip::showText(help->globalPos(),
                wholeNameTip(name, QFontMetrics(QToolTip::font()), screenWidth), viewport(), shown);
            return true;
        }
    }
    QToolTip::hideText();
    event->ignore();
    return true;
}

void FolderList::drawBranches(QPainter*, const QRect&, const QModelIndex&) const { }

void FolderList::openItem(QTreeWidgetItem* item)
{
    if (!item)
        return;
    if (!openFolder(item->data(0, kPathRole).toString()))
        QApplication::beep();
}

void FolderList::display(const QString& folder)
{
    m_path = folder;
    m_listed = false;
    clear();

    QTreeWidgetItem* parent = nullptr;
    const QStringList chain = chainTo(folder);
    for (qsizetype i = 0; i < chain.size(); ++i) {
        auto* line = parent ? new FolderLine(parent, true) : new FolderLine(this, true);
        line->setText(0, lineText(chain.at(i), i == 0));
        line->setData(0, kPathRole, chain.at(i));
        parent = line;
    }
    m_openLine = parent;
    // Only the chain has children; opening just those lines lays nothing out now, unlike
    // expandAll(), which a hidden list would pay for at once.
    for (QTreeWidgetItem* line = parent; line; line = line->parent())
        line->setExpanded(true);
    if (parent)
        setCurrentItem(parent);
}

void FolderList::showSubfolders(const QStringList& names)
{
    m_listed = true;
    for (const QString& name : names) {
        auto* line = m_openLine ? new FolderLine(m_openLine, false) : new FolderLine(this, false);
        line->setText(0, name);
        const QString path = m_path.endsWith(u'/') ? QString(m_path + name) : QString(m_path + u'/' + name);
        line->setData(0, kPathRole, path);
    }
    if (m_openLine) {
        m_openLine->setExpanded(true);
        scrollToItem(m_openLine);
    }
}

void FolderList::focusInEvent(QFocusEvent* event)
{
    QTreeWidget::focusInEvent(event);
    announceAfterFocus(*this, [this] { announceCurrentLine(); });
}

// The line's place among the tree's accessible children, as the view itself tells it when
// its current line changes: by its row among the lines shown.
void FolderList::announceCurrentLine()
{
    const QModelIndex current = currentIndex();
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(this);
    if (!current.isValid() || !tree || !tree->tableInterface())
        return;
    int row = 0;
    for (QModelIndex line = model()->index(0, 0); line.isValid() && line != current.siblingAtColumn(0);
         line = indexBelow(line))
        ++row;
    QAccessibleInterface* cell = tree->tableInterface()->cellAt(row, 0);
    const int child = cell ? tree->indexOfChild(cell) : -1;
    if (child < 0)
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(child);
    QAccessible::updateAccessibility(&focus);
}

void FolderList::showEvent(QShowEvent* event)
{
    QTreeWidget::showEvent(event);
    if (!m_listed && m_drives && !m_path.isEmpty())
        showSubfolders(subfoldersIn(m_path).value_or(QStringList()));
    else if (QTreeWidgetItem* current = currentItem())
        scrollToItem(current);
}

const QIcon& FolderList::folderIcon(bool open) const
{
    QIcon& icon = open ? m_openIcon : m_closedIcon;
    if (icon.isNull())
        icon = style()->standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon);
    return icon;
}

} // namespace quarn::ui
