#pragma once

#include <QAccessibleWidget>

class QComboBox;

namespace quarn::ui {

// A drop-down list as assistive technology sees it: named by its accessible name or the
// label whose buddy it is, with the chosen entry as its value and as its text, and its popup
// list as its one child. The toolkit's own interface names it by its current entry on Unix,
// so that two lists showing "-----------------------" sound the same and neither says what
// it is. The entry is also offered as text because a screen reader reads a closed list's
// entry from its text: the toolkit's bridge passes neither the value nor a selection on.
// An entry is read by its accessible text where it has one (an empty savegame slot).
class AccessibleDropDown final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleDropDown(QComboBox* list);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    // The chosen entry as read-only text.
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

private:
    QComboBox* list() const;
    QString entry() const;
};

// The entry at index as it is read out: its accessible text, else its text.
QString spokenEntry(const QComboBox& list, int index);

// Each placeholder line of list ("-----------------------") is read out as spoken: a
// screen reader says the hyphens as nothing, or hyphen after hyphen.
void readPlaceholdersAs(QComboBox& list, const QString& spoken);

// Tells assistive technology of each new entry that the arrow keys choose while the list
// is focused and closed: the entry of the popup list takes the focus there, which a screen
// reader reads, as it does when the list is open.
void announceEntryChanges(QComboBox& list);

} // namespace quarn::ui
