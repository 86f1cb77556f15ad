/*
 * Collects the drives' texts by starting the questions together, then waiting for the answers in
 * drive order.
 */
#include "ui/drive_texts.h"

#include "platform/deferred.h"
#include "ui/folder_read.h"

namespace quarn::ui {

std::vector<DriveText> askDriveTexts(const std::vector<platform::Drive>& drives)
{
    using Question = platform::Deferred<std::optional<QString>>;
    // Every question is under way before the first answer is waited for.
    std::vector<Question> questions;
    questions.reserve(drives.size());
    // A drive without askText still takes a default Question, which keeps questions[i] and
    // drives[i] about the same drive.
    for (const platform::Drive& drive : drives)
        questions.push_back(drive.askText ? Question::start(drive.askText) : Question());

    std::vector<DriveText> texts;
    for (std::size_t i = 0; i < drives.size(); ++i) {
        const QString& name = drives[i].name;
        if (!questions[i].isStarted()) {
            texts.push_back({ name, name });
            continue;
        }
        // An empty outer optional means the wait brought no answer, and the name stands in for the
        // text. An empty inner one is an answer without a text, and that drive is left out.
        const std::optional<std::optional<QString>> answer = questions[i].wait(folderReadBound());
        if (!answer)
            texts.push_back({ name, name });
        else if (*answer)
            texts.push_back({ name, **answer });
    }
    return texts;
}

} // namespace quarn::ui
