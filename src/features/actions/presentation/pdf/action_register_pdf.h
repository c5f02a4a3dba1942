#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

// The section report that a project's site records are issued as: one flowing A4 landscape
// document whose body the title and the records choose.
namespace corvane::actions {

enum class ActionRegisterPdfMode { Snag, SiteSurvey, Register };

// Snag when the lower-cased title holds "snag" or every report record is a snag; else site
// survey by "site survey" or every record a survey; else the register. An empty list only goes
// by the title.
ActionRegisterPdfMode actionRegisterPdfMode(const QString& title, const QList<ProjectActionItem>& reportRecords);

// The document's bytes. Throws ActionStateError ("Some photos are still loading...") before
// building anything when a report or context record still holds a stored photo reference. In a
// client review, closed records are left out (except of a snag list). `today` dates the issue and
// decides what is overdue; the overload takes the process clock's.
QCoro::Task<QByteArray> buildActionRegisterPdf(programme::ProgrammeTitleDefaults defaults, QList<ProjectActionItem> contextRecords,
                                               QList<ProjectActionItem> reportRecords, projects::Project project, QString title,
                                               bool clientReview, QDate today);
QCoro::Task<QByteArray> buildActionRegisterPdf(programme::ProgrammeTitleDefaults defaults, QList<ProjectActionItem> contextRecords,
                                               QList<ProjectActionItem> reportRecords, projects::Project project, QString title,
                                               bool clientReview = false);

} // namespace corvane::actions
