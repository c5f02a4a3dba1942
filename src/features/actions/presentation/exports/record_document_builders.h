#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

// The record document builders that the site record exports call: the section report, the photo
// log, the progress meeting minutes and the daily site diary, each from its record PDF builder.
// Tests register their own; placeholderRecordDocumentPdf makes a one-page stand-in that names the
// builder, the title and the record count.
namespace corvane::actions {

struct RecordDocumentBuilders {
    // The photo log of `photoRecords`, with `allRecords` as context. Photos must be loaded.
    using PhotoLog = std::function<QCoro::Task<QByteArray>(QList<ProjectActionItem> allRecords, programme::ProgrammeTitleDefaults defaults,
                                                            projects::Project project, QList<ProjectActionItem> photoRecords)>;
    // The progress meeting report of `selectedRecords`. Photos must be loaded.
    using ProgressMeeting = std::function<QCoro::Task<QByteArray>(QList<ProjectActionItem> allRecords,
                                                                   programme::ProgrammeTitleDefaults defaults, projects::Project project,
                                                                   QList<ProjectActionItem> selectedRecords)>;
    // The daily site diary of `diaryRecords`, one day per calendar date; photos must be loaded
    // when included.
    using DailySiteDiary = std::function<QCoro::Task<QByteArray>(QList<ProjectActionItem> diaryRecords, projects::Project project,
                                                                  QString title, programme::ProgrammeTitleDefaults pdfDefaults,
                                                                  bool includePhotos)>;
    // A section report of `reportRecords`, placed on `drawingRecords` where they point to one.
    using ActionRegister = std::function<QCoro::Task<QByteArray>(programme::ProgrammeTitleDefaults defaults,
                                                                  QList<ProjectActionItem> drawingRecords,
                                                                  QList<ProjectActionItem> reportRecords, projects::Project project,
                                                                  QString title)>;

    PhotoLog buildSharedPhotoLogPdf;
    ProgressMeeting buildSharedProgressMeetingPdf;
    DailySiteDiary buildProjectDailySiteDiaryPdf;
    ActionRegister buildActionRegisterPdf;
};

// The builders in use: the registered ones, the record PDF builders where none is registered.
const RecordDocumentBuilders& recordDocumentBuilders();
// Registers builders; an empty function leaves (or puts back) the record PDF builder for it.
void setRecordDocumentBuilders(RecordDocumentBuilders builders);

// The stand-in document: one A4 page saying which builder it stands for, the title and how many
// records it was given.
QByteArray placeholderRecordDocumentPdf(const QString& builderName, const QString& title, qsizetype recordCount);

} // namespace corvane::actions
