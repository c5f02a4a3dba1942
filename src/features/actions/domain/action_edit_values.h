#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QDate>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>

// What the record editor holds while it is open: the texts as typed, the choices and dates as
// picked, and the evidence it carries over from the record. Nothing here is the record yet:
// updatedActionItem (updated_action_item.h) turns it into one when the user saves.
namespace corvane::actions {

struct ActionEditValues {
    QString title;
    QString details;
    QString ownerName;
    QString ownerCompany;
    QString raisedBy;
    // The linked programme activity's name; no field of its own, set with the programme link.
    QString programme;
    QString commercial;
    QString claimed;
    QString agreed;
    QString cost;
    QString evidence;
    // The photo entries that are no inline pictures, one per line.
    QString photos;
    QString dimensions;
    QString siteSurveyReportTitle;
    QString contractorResponse;

    QString category;
    QString status;
    QString priority;
    QString ownerType;
    QString risk;
    bool clientResponse = false;

    DateTime raisedAt;
    std::optional<DateTime> dueAt;
    // Not editable: kept for a record saved as closed again.
    std::optional<DateTime> closedAt;
    // The record's inline pictures, in order; not editable here.
    QStringList photoEvidence;
    // Copies of the record's "rfi-evidence" journal entries, in journal order.
    QList<Json> rfiEvidenceFiles;
    bool uploadingRfiEvidence = false;
    std::optional<QString> programmeTaskId;
    std::optional<QString> siteSurveyDrawingId;
    std::optional<QPointF> siteSurveyLocation;
    std::optional<QString> siteSurveySketch;
    QDate siteSurveyReportDate;
};

// The editor's choice lists, each in the order it is offered. The types are the ten record kinds
// the editor knows and "Weather", which the site app writes and would otherwise reopen as
// "Action".
const QStringList& actionEditTypes();
const QStringList& actionEditStatuses();
const QStringList& actionEditRags();
const QStringList& actionEditOwnerTypes();
const QStringList& actionEditRiskAllocations();
// The risk allocations offered while `risk` is chosen: the seven, and `risk` last when it is none
// of them (a value stored before the list was fixed).
QStringList actionEditRiskChoices(const QString& risk);

} // namespace corvane::actions
