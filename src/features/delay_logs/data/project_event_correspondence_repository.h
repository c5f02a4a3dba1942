#pragma once

// The one store of project events' correspondence PDFs (notices, applications, claims, replies and
// completion evidence): the bucket "project-event-correspondence", at
// "<project id>/<segment>/<UTC microseconds>-<safe file name>". The segment is the id of the event
// or record owning the file, or "completion-evidence". Works on the process-wide backend client;
// no call has a time limit of its own and every storage error reaches the caller.
//
//     ProjectEventCorrespondenceRepository store;
//     const QString path = co_await store.uploadPdf(bytes, event.id, pickedName, projectId);

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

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

    // The name trimmed, each run of characters other than A-Z, a-z, 0-9, ".", "_", "-" made one
    // "-", runs of "-" made one, a "-" at either end removed; "contract-correspondence.pdf" when
    // nothing is left.
    static QString safeFileName(const QString& fileName);
};

} // namespace corvane::delay_logs
