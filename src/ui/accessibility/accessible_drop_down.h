#pragma once

#include <QAccessibleWidget>

class QComboBox;

namespace quarn::ui {

// A drop-down list as assistive technology sees it: named by its accessible name or the
// label whose buddy it is, with the current entry as its value and its popup list as its
// one child. The toolkit's own interface names it by its current entry on Unix, so that
// two lists showing "-----------------------" sound the same and neither says what it is.
class AccessibleDropDown final : public QAccessibleWidget {
public:
    explicit AccessibleDropDown(QComboBox* list);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QComboBox* list() const;
};

} // namespace quarn::ui
