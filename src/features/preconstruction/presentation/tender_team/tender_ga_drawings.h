#pragma once

// General arrangement plans chosen for a tender's planning project before they are stored, how
// plan files become them, and the store that keeps them as closed site-survey drawing records.
// Site records belong to a feature above this one: the app fills the store.

#include "core/time/date_time.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <stdexcept>

namespace corvane {
class ProviderContainer;
}

namespace corvane::preconstruction {

struct PendingTenderGaDrawing {
    QString fileName;
    QString planName;
    QString imageDataUrl;
};

// A pick that added nothing; what() is the text shown to the user.
class TenderGaPickError : public std::runtime_error {
public:
    explicit TenderGaPickError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// Beyond these a pick is refused whole: every page is held as an image until the save.
inline constexpr qint64 kTenderGaMaxFileBytes = 100LL * 1024 * 1024;
inline constexpr int kTenderGaMaxPdfPages = 60;

// The drawings of several chosen files ("pdf", "png", "jpg", "jpeg", "webp"): empty files
// skipped, an image as it is, each PDF page rasterised at 144 dpi to PNG ("<base>", then
// "<base> - page n"). A cancelled picker gives none. Throws TenderGaPickError when a file cannot
// be read or rasterised, or the pick is too large; nothing of the pick is then given.
QCoro::Task<QList<PendingTenderGaDrawing>> pickTenderGaDrawingFiles();
// The same for files already read (name, bytes; a file not read has `tooLarge`).
struct TenderGaFile {
    QString name;
    QByteArray bytes;
    bool tooLarge = false;
};
QList<PendingTenderGaDrawing> tenderGaDrawingsFromFiles(const QList<TenderGaFile>& files);

// One drawing record to create in the planning project.
struct TenderGaDrawingRecord {
    QString id;
    QString projectId;
    QString workspaceId;
    QString reference;
    QString title;
    QString fileName;
    QString imageDataUrl;
    DateTime now;
};

struct TenderTeamStores {
    // The titles of the project's site records tagged "ga-drawing".
    std::function<QCoro::Task<QStringList>(ProviderContainer& container, QString projectId)> gaDrawingTitles;
    std::function<QCoro::Task<void>(ProviderContainer& container, TenderGaDrawingRecord record)>
        createGaDrawing;
    // The project's site records are to be read again.
    std::function<void(ProviderContainer& container, QString projectId)> gaDrawingsChanged;
    // The workspace's project lists are to be read again.
    std::function<void(ProviderContainer& container)> projectsChanged;
};
TenderTeamStores& tenderTeamStores();

} // namespace corvane::preconstruction
