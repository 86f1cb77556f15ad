/*
 * Exposes a line edit's content, selection and cursor to assistive technology, and orders what is
 * announced when the keyboard brings the focus. The interface keeps no copy of the text: reads ask
 * the box, and edits go back through its setText(). Offsets come as a start and an excluded end,
 * while QLineEdit and QString take a start and a length, so the methods convert between them.
 * announceTextBoxFocusFirst is separate: it puts an event filter on a window's boxes.
 */
#include "ui/accessibility/accessible_text_box.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace quarn::ui {

AccessibleTextBox::AccessibleTextBox(QLineEdit* box)
    : QAccessibleWidget(box, QAccessible::EditableText)
{
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QLineEdit* AccessibleTextBox::box() const { return static_cast<QLineEdit*>(widget()); }

void* AccessibleTextBox::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleTextBox::text(QAccessible::Text t) const
{
    QString text;
    if (t == QAccessible::Value)
        text = box()->text();
    if (text.isEmpty())
        text = QAccessibleWidget::text(t);
    // The placeholder is the last resort and serves the description alone, so a hint is not taken
    // for the box's value.
    if (text.isEmpty() && t == QAccessible::Description)
        text = box()->placeholderText();
    return text;
}

void AccessibleTextBox::setText(QAccessible::Text t, const QString& text)
{
    if (t == QAccessible::Value)
        box()->setText(text);
    else
        QAccessibleWidget::setText(t, text);
}

QAccessible::State AccessibleTextBox::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (box()->isReadOnly())
        state.readOnly = true;
    else
        state.editable = true;
    state.selectableText = true;
    return state;
}

void AccessibleTextBox::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !box()->hasSelectedText())
        return;
    *startOffset = box()->selectionStart();
    *endOffset = box()->selectionEnd();
}

int AccessibleTextBox::selectionCount() const { return box()->hasSelectedText() ? 1 : 0; }

void AccessibleTextBox::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void AccessibleTextBox::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        box()->deselect();
}

void AccessibleTextBox::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // A QLineEdit has one selection, so only index 0 exists and addSelection() replaces what was
    // selected. (2, 5) becomes start 2, length 3.
    if (selectionIndex == 0)
        box()->setSelection(startOffset, endOffset - startOffset);
}

int AccessibleTextBox::cursorPosition() const { return box()->cursorPosition(); }

void AccessibleTextBox::setCursorPosition(int position) { box()->setCursorPosition(position); }

QString AccessibleTextBox::text(int startOffset, int endOffset) const
{
    // Without this, (3, 2) would ask mid() for a length of -1, which means everything from 3 on.
    if (startOffset > endOffset)
        return {};
    return box()->text().mid(startOffset, endOffset - startOffset);
}

int AccessibleTextBox::characterCount() const { return int(box()->text().size()); }

// The box's texts are short and never scrolled, so a character stands where the text before
// it ends.
QRect AccessibleTextBox::characterRect(int offset) const
{
    const QString text = box()->text();
    if (offset < 0 || offset >= text.size())
        return {};
    QStyleOptionFrame option;
    option.initFrom(box());
    const QRect area = box()
                           ->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, box())
                           .marginsRemoved(box()->textMargins());
    const QFontMetrics metrics = box()->fontMetrics();
    // With the area at x 5 and the text before the offset 16 wide, the cell starts at x 21; an
    // area 20 high and a font 14 high put it 3 below the top.
    const QRect cell(area.left() + metrics.horizontalAdvance(text.left(offset)),
        area.top() + (area.height() - metrics.height()) / 2, metrics.horizontalAdvance(text.at(offset)),
        metrics.height());
    return QRect(box()->mapToGlobal(cell.topLeft()), cell.size());
}

int AccessibleTextBox::offsetAtPoint(const QPoint& point) const
{
    return box()->cursorPositionAt(box()->mapFromGlobal(point));
}

void AccessibleTextBox::scrollToSubstring(int startIndex, int endIndex)
{
    // The end goes first so that the start is brought into view last; the cursor stays at
    // startIndex.
    box()->setCursorPosition(endIndex);
    box()->setCursorPosition(startIndex);
}

QString AccessibleTextBox::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void AccessibleTextBox::deleteText(int startOffset, int endOffset)
{
    // The edit is made on a copy and set once. "E1M1" with (1, 3) loses two characters and becomes
    // "E1". setText() also moves the cursor to the end.
    box()->setText(box()->text().remove(startOffset, endOffset - startOffset));
}

void AccessibleTextBox::insertText(int offset, const QString& text)
{
    box()->setText(box()->text().insert(offset, text));
}

void AccessibleTextBox::replaceText(int startOffset, int endOffset, const QString& text)
{
    box()->setText(box()->text().replace(startOffset, endOffset - startOffset, text));
}

namespace {

class TextBoxFocusFirst final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // For these reasons QLineEdit selects its whole text on focus. The replacement event sent
        // below also passes this filter, and its other reason lets it through, which ends the
        // recursion.
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason
            && reason != Qt::ShortcutFocusReason)
            return false;
        auto* box = static_cast<QLineEdit*>(watched);
        if (box->hasSelectedText() || !box->inputMask().isEmpty())
            return false;
        // The box takes the focus as from any other cause, which selects nothing; the
        // toolkit tells of the focus when the focus event returns, and the selection
        // follows before anything is asked of the box.
        QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(box, &focusIn);
        // The box is the context, so the call is dropped if it is destroyed first. Focus and
        // selection are checked again because both may change before the queue runs.
        QMetaObject::invokeMethod(
            box,
            [box] {
                if (box->hasFocus() && !box->hasSelectedText())
                    box->selectAll();
            },
            Qt::QueuedConnection);
        // The original event stops here; passed on, it would select the text at once.
        return true;
    }
};

} // namespace

void announceTextBoxFocusFirst(QWidget& window)
{
    // The window owns the filter. Boxes added to it after this call are not covered.
    auto* filter = new TextBoxFocusFirst(&window);
    for (QLineEdit* box : window.findChildren<QLineEdit*>())
        box->installEventFilter(filter);
}

} // namespace quarn::ui
