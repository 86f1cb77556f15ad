#include "ui/folder_pickers/drive_texts.h"

#include "util/deferred.h"

#include <functional>
#include <memory>

namespace quarn::ui {
namespace {

using Ask = std::function<std::optional<QString>()>;

// The question as a thread runs it, through its own copy of the drive's question, which
// owns what it uses.
std::optional<QString> answerOf(const Ask& ask) { return ask(); }

} // namespace

std::vector<DriveText> askDriveTexts(
    const std::vector<platform::Drive>& drives, std::chrono::milliseconds bound)
{
    using Question = platform::Deferred<std::optional<QString>>;
    // Every question is under way before the first answer is waited for.
    std::vector<Question> questions;
    questions.reserve(drives.size());
    for (const platform::Drive& drive : drives)
        questions.push_back(drive.askText
                ? Question::start(std::make_shared<const Ask>(drive.askText), &answerOf)
                : Question());

    std::vector<DriveText> texts;
    for (std::size_t i = 0; i < drives.size(); ++i) {
        const QString& name = drives[i].name;
        if (!questions[i].isStarted()) {
            texts.push_back({ name, name });
            continue;
        }
        const std::optional<std::optional<QString>> answer = questions[i].wait(bound);
        if (!answer)
            texts.push_back({ name, name });
        else if (*answer)
            texts.push_back({ name, **answer });
    }
    return texts;
}

} // namespace quarn::ui
