#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QDate>
#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

// The site-survey metadata entry ("site-survey-meta" in a record's client journal) and the survey
// reports it defines: the survey records that share a report title and date. The last entry of
// the type counts.
namespace corvane::actions {

inline const QString kSiteSurveyMetaType = QStringLiteral("site-survey-meta");

struct SiteSurveyMeta {
    std::optional<QString> reportTitle;
    std::optional<QDate> reportDate;
    std::optional<QString> dimensions;
    std::optional<QString> drawingId;
    std::optional<QString> drawingTitle;
    std::optional<QPointF> location;
    std::optional<QString> planImage;
    std::optional<QPointF> planMarker;
    std::optional<QString> sketchImage;
};

// Texts trimmed (blank is absent); positions from "location_x"/"location_y" and
// "plan_marker_x"/"plan_marker_y" only (no nested location here).
SiteSurveyMeta siteSurveyMetaForAction(const ProjectActionItem& item);

struct SiteSurveyReportGroup {
    QString key;
    QString title;
    QDate date;
    QList<ProjectActionItem> records; // by raisedAt, earliest first
};

// The survey report one record belongs to: the meta's report date, else the date of raisedAt as
// held (no shift to local time); the meta's title, else "Site Survey"; the key is the date as
// "yyyy-MM-dd", "-" and the slug of the title.
struct SiteSurveyReport {
    QString key;
    QString title;
    QDate date;
};
SiteSurveyReport siteSurveyReportFor(const ProjectActionItem& item);
QString siteSurveyReportKeyFor(const ProjectActionItem& item);
// Groups in first-met key order take the title and date of their last record; groups come newest
// date first, then by title in plain text order.
QList<SiteSurveyReportGroup> siteSurveyReportGroups(const QList<ProjectActionItem>& records);
// The title, " - " and the date as "dd.MM.yyyy".
QString siteSurveyReportDisplayLabel(const SiteSurveyReportGroup& group);

} // namespace corvane::actions
