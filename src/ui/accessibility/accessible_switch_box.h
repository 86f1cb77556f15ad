#pragma once

#include <QAccessibleWidget>

class QCheckBox;

namespace quarn::ui {

// A check box as assistive technology sees it: checked only when ticked, indeterminate
// (and not checked) when greyed. The toolkit's own interface reports a greyed box as both.
class AccessibleSwitchBox final : public QAccessibleWidget {
public:
    explicit AccessibleSwitchBox(QCheckBox* box);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QCheckBox* box() const;
};

} // namespace quarn::ui
