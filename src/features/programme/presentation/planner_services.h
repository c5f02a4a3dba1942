#pragma once

#include "features/programme/domain/planner_item.h"

#include <qcoro/qcorotask.h>

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// What the planner page State asks of its surroundings: short messages at the foot of the page
// and the modal decisions. The page provides the real ones; tests answer them directly.
namespace corvane::programme {

class PlannerMessages {
public:
    virtual ~PlannerMessages() = default;
    // A transient message at the bottom of the page.
    virtual void showMessage(const QString& text) = 0;
};

// One row the start-on-site chooser offers.
struct StartOnSiteAnchorChoice {
    PlannerItem row;
    bool summary = false;  // shown as "Summary", else "Activity"
    QDate startOnSiteDate; // the date the row gives as the anchor
};

// What the start-on-site chooser opens with.
struct StartOnSiteAnchorRequest {
    QList<StartOnSiteAnchorChoice> rows;
    int chosenId = 0;
    QDate chosenDate;
    // The page was given the project's start date (the chooser then says it came from the
    // master programme).
    bool projectStartDateGiven = false;
};

// "Use as Start on Site": the chosen row and date.
struct StartOnSiteAnchorAnswer {
    int itemId = 0;
    QDate date;
};

class PlannerDialogs {
public:
    virtual ~PlannerDialogs() = default;
    // "Choose the Start on Site row"; none when cancelled.
    virtual QCoro::Task<std::optional<StartOnSiteAnchorAnswer>>
    chooseStartOnSiteAnchor(StartOnSiteAnchorRequest request) = 0;
};

} // namespace corvane::programme
