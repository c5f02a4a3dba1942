#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/actions/presentation/exports/record_pdf_export.h"
#include "features/projects/domain/project.h"

#include <QDate>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <utility>

class QWidget;

// The collated PDFs over a date range the user picks: the daily site diary without photos, by
// the day each entry was raised, and the photo log, by the day each record was created.
namespace corvane::actions {

// Two pickers on `context`: "Choose the first <label> date" from `first` to `last`, then
// "Choose the final <label> date" from the chosen start to `last`, starting at `last`. None when
// either is cancelled or the context is gone.
QCoro::Task<std::optional<std::pair<QDate, QDate>>> pickInclusiveRecordDateRange(QWidget* context, QDate first, QDate last,
                                                                                QString label);

// The collated diary of the picked range: "Collated Daily Site Diary", no photos, suffix
// "<start>-to-<end>". None when the user cancels; with no diary entries the snack bar "No Daily
// Site Diary entries are available yet." instead of a picker.
QCoro::Task<std::optional<RecordPdfRequest>> dailyDiaryRangeRequest(QWidget* context, projects::Project project,
                                                                    QList<ProjectActionItem> records);
// The photo log of the picked range, with every loaded photo-log record as context ("No Photo Log
// images are available yet." when there are none).
QCoro::Task<std::optional<RecordPdfRequest>> photoLogRangeRequest(QWidget* context, projects::Project project,
                                                                  QList<ProjectActionItem> records);

} // namespace corvane::actions
