#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

namespace corvane {

struct FileOpenRequest {
    QString title;
    QStringList extensions; // without the dot ("pdf", "xlsx"); empty: every file
    bool allowMultiple = false;
};

struct OpenedFile {
    QString name; // the file's name without its folder
    QString path;
    QByteArray bytes;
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
