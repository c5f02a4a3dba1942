#pragma once

// The review of a programme PDF's activities before the planner starts from them.

#include "features/programme/domain/programme_task.h"

#include <qcoro/qcorotask.h>

#include <QDialog>
#include <QList>
#include <QString>

namespace corvane::projects {

// "Review imported programme": the file name, the count and date span, the note and every
// activity, read only (names, trades and dates are corrected in the planner).
class ProgrammePdfImportReviewDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kWidth = 760;
    static constexpr int kListMaxHeight = 340;

    ProgrammePdfImportReviewDialog(const QString& fileName, const QList<programme::ProgrammeTask>& activities,
                                   QWidget* parent = nullptr);
};

// count + " activities found · " + the earliest start + " to " + the latest end ("dd/MM/yyyy").
QString programmePdfImportSpan(const QList<programme::ProgrammeTask>& activities);
// section + " · " + trade (or "Trade to confirm") + " · " + start + "–" + end.
QString programmePdfImportActivityLine(const programme::ProgrammeTask& activity);

// Shows the review over `parent`; true only after "Review in planner". Closing it otherwise, or
// `parent` going away, answers false.
QCoro::Task<bool> reviewProgrammePdfImport(QWidget* parent, QString fileName, QList<programme::ProgrammeTask> activities);

} // namespace corvane::projects
