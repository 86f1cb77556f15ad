#pragma once

#include <QAccessibleWidget>

class QLineEdit;
class QWidget;

namespace quarn::ui {

// A text box as assistive technology sees it, as the toolkit's own interface shows it but
// for one thing: its text is a single run of attributes that covers the whole text. The
// toolkit's interface reports an empty run at each offset, and a screen reader that splits
// the line it reads by those runs then leaves out the last character ("10" for "100", and
// nothing for "8").
class AccessibleTextBox final : public QAccessibleWidget,
                                public QAccessibleTextInterface,
                                public QAccessibleEditableTextInterface {
public:
    explicit AccessibleTextBox(QLineEdit* box);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QLineEdit* box() const;
};

// A text box of window that takes the focus by a key selects its text once the toolkit has
// told assistive technology of the focus, not before. Selected first, a screen reader reads
// the selection of a box it does not yet follow ("8" "selected") and then the box again
// ("Heapsize: text." "8 selected."). What the window shows is the same.
void announceTextBoxFocusFirst(QWidget& window);

} // namespace quarn::ui
