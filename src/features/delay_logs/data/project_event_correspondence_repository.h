#pragma once

// The one store of project events' correspondence PDFs (notices, applications, claims, replies and
// completion evidence): the bucket "project-event-correspondence", at
// "<project id>/<segment>/<UTC microseconds>-<safe file name>". The segment is the id of the event
// or record owning the file, or "completion-evidence". Works on the process-wide backend client;
// no call has a time limit of its own and every storage error reaches the caller.
//
//     ProjectEventCorrespondenceRepository store;
//     const QString path = co_await store.uploadPdf(bytes, event.id, pickedName, projectId);

#include "core/platform/file_open_dialog.h"
#include "features/delay_logs/domain/delay_eot_state.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

namespace corvane::delay_logs {

inline constexpr const char* kCorrespondenceBucket = "project-event-correspondence";
inline constexpr const char* kCompletionEvidenceSegment = "completion-evidence";

class ProjectEventCorrespondenceRepository {
public:
    // Stores the bytes as a new object ("application/pdf", never over an existing one) and returns
    // its path. Each call makes a new path, even for the same file name.
    QCoro::Task<QString> uploadPdf(QByteArray bytes, QString segment, QString fileName, QString projectId) const;
    QCoro::Task<QByteArray> downloadPdf(QString storagePath) const;
    // Paths blank after trimming are dropped; the rest go unchanged in one request, none when none remain.
    QCoro::Task<void> deleteFiles(QStringList storagePaths) const;

    // One pick of files stored whole or not at all: files without contents are skipped, the rest
    // stored in order under `segment`, each as an attachment of its picked name, stored now. When a
    // file fails the ones stored before it are deleted again and the error is rethrown; when
    // `keepGoing` answers false after a file (its dialog closed) the stored ones are deleted and
    // none is returned.
    QCoro::Task<std::optional<QList<ProjectEventAttachment>>> uploadPdfBatch(std::vector<OpenedFile> files, QString segment,
                                                                             QString projectId, std::function<bool()> keepGoing) const;
    // Files no record lists any more, deleted best effort: a failure leaves them and is not reported.
    static QCoro::Task<void> deleteUnkeptFiles(QStringList storagePaths);

    // The name trimmed, each run of characters other than A-Z, a-z, 0-9, ".", "_", "-" made one
    // "-", runs of "-" made one, a "-" at either end removed; "contract-correspondence.pdf" when
    // nothing is left.
    static QString safeFileName(const QString& fileName);
};

} // namespace corvane::delay_logs
