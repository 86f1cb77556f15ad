#pragma once

#include <QString>

namespace quarn::ui {

// A caption as it is read out: "&&" stands for one "&", a single "&" only marks the
// mnemonic letter after it.
QString withoutMnemonic(const QString& caption);

} // namespace quarn::ui
