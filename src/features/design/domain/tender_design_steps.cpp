/*
 * Builds the texts of a tender's design steps block from the procurement route and an optional
 * list of design records. Nothing is kept between calls, and a missing list and an empty one read
 * differently in both record functions.
 */
#include "features/design/domain/tender_design_steps.h"

#include <algorithm>

namespace corvane::design {

QString tenderDesignStepsHeading(ProcurementRoute route) {
    // Unconfirmed and traditional routes share the second heading.
    return route == ProcurementRoute::DesignBuild ? QStringLiteral("Design & Build — design workflow")
                                                  : QStringLiteral("Contractor-designed packages — design workflow");
}

QString tenderDesignStepsDescription(const std::optional<QList<DesignRecord>>& records) {
    const QString base = QStringLiteral("Manage the brief, design stages, deliverables, decisions, changes and handover in one register");
    if (!records) {
        return base;
    }
    if (records->isEmpty()) {
        return base + QStringLiteral(" · Not started");
    }
    // Revise counts as open too, so one Open, one Revise and one Approved record read " · 3
    // records · 2 open / in review".
    const auto open = std::count_if(records->begin(), records->end(), [](const DesignRecord& record) {
        return record.status == DesignRecordStatus::Open || record.status == DesignRecordStatus::InReview ||
               record.status == DesignRecordStatus::Revise;
    });
    const QString count = records->size() == 1 ? QStringLiteral("1 record") : QStringLiteral("%1 records").arg(records->size());
    return base + QStringLiteral(" · %1 · %2 open / in review").arg(count).arg(open);
}

QString tenderDesignStepsFallbackStatus(const std::optional<QList<DesignRecord>>& records) {
    if (!records) {
        return QStringLiteral("Unavailable");
    }
    return records->isEmpty() ? QStringLiteral("To complete") : QStringLiteral("View records");
}

} // namespace corvane::design
