#pragma once

// What the register says of a record's kind and status, which records a register filter keeps,
// and the one order in which records are listed and printed.

#include "features/design/domain/design_record.h"

#include "core/time/date_time.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace corvane::design {

// "Responsibility" for team records, "Deliverable" for deliverables, else the section label.
QString designItemTypeWord(DesignRecordKind kind);

// The statuses a record of `kind` may take, in menu order: open, complete and N/A for
// responsibilities, all eight for every other kind.
QList<DesignRecordStatus> designStatusChoices(DesignRecordKind kind);

// True for the stored names "complete", "notApplicable", "withdrawn", "approved" and "issued".
bool closedDesignStatus(const QString& statusName);

inline const QString kDesignFilterOutstanding = QStringLiteral("Outstanding");
inline const QString kDesignFilterOverdue = QStringLiteral("Overdue");

// The kind, stage and status part of the register filter: a kind or stage given must be the
// record's; "Outstanding" keeps records not closed; "Overdue" those not closed whose due day is
// before today's local day; any other status filter keeps all.
bool matchesDesignActionFilters(const DesignRecord& record, const DateTime& now, const QString& statusFilter,
                                std::optional<DesignRecordKind> kind, std::optional<DesignStage> stage);

// The register order: stage (none last), dated before undated and earlier first, the place in
// the suggested checklist (records typed by hand after it), title ignoring case, then id.
// Negative when `a` comes first.
int compareDesignManagementRecords(const DesignRecord& a, const DesignRecord& b);

// A design date as the register writes it: 5/3/2025.
QString designDateText(const QDate& date);

} // namespace corvane::design
