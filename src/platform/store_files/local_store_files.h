#pragma once

// What the store files of every system share: the refusal of names that do not end at a
// regular file, and the removal of files and the test for room made through Qt. Each system's file derives
// its LocalStoreFiles from it.

#include "platform/store_files/store_files.h"

#include <optional>

namespace quarn::platform {

class LocalStoreFilesBase : public StoreFiles {
public:
    void removeFile(const QString& path) const override;
    void removeFilesBeside(const QString& base, const QString& stem) const override;
    QString writeRefusal(const QString& base, qint64 size) const override;

protected:
    // What a read gives for a name whose links do not end at a regular file; nothing when
    // they do, and the file is to be opened.
    static std::optional<FileContents> refusalOf(const std::optional<LinkEnd>& end);
};

} // namespace quarn::platform
