#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

namespace corvane {

struct FileOpenRequest {
    QString title;
    QStringList extensions; // without the dot ("pdf", "xlsx"); empty: every file
    bool allowMultiple = false;
    // A picked file larger than this many bytes is not read: it comes back with its size and no
    // bytes. None: every file is read.
    std::optional<qint64> maxBytes;
};

struct OpenedFile {
    QString name; // the file's name without its folder
    QString path;
    QByteArray bytes;
    // The file's size in bytes; -1 when not known (then the bytes tell).
    qint64 size = -1;

    qint64 byteCount() const { return size >= 0 ? size : bytes.size(); }
};

// The system's open-file dialog. Resolves to the picked files with their bytes, in the order
// picked; an empty list when cancelled.
class FileOpenDialog {
public:
    virtual ~FileOpenDialog() = default;
    virtual QCoro::Task<std::vector<OpenedFile>> chooseFiles(FileOpenRequest request) = 0;

    static FileOpenDialog& current();
    static void install(std::shared_ptr<FileOpenDialog> dialog);
};

} // namespace corvane
