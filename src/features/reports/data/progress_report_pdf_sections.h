#pragma once

// The body sections of the client progress report. Each returns the elements the document
// appends in order; the frame decides which are shown, under what title and after which break.

#include "core/pdf/pdf.h"
#include "features/reports/domain/progress_report_pack.h"

#include <QList>
#include <QString>

namespace corvane::reports::progress_pdf {

pdf::NodePtr metricGrid(const ProgressReportPack& pack);
pdf::NodePtr supportingReportsSection(const ProgressReportPack& pack);
pdf::Nodes healthSafetySection(const ProgressReportPack& pack);
pdf::NodePtr programmeOverview(const ProgressReportPack& pack);
// For a non-empty list.
pdf::Nodes taskTable(const QString& title, const QList<programme::ProgrammeTask>& tasks);
pdf::NodePtr programmeChangesSection(const ProgressReportPack& pack);
pdf::NodePtr progressUpdatesSection(const QList<ProgressReportUpdate>& updates);
pdf::Nodes weatherSection(const ProgressReportPack& pack);
pdf::Nodes outstandingVariationsSection(const ProgressReportPack& pack);
pdf::Nodes earlyWarningSection(const ProgressReportPack& pack);
// For a non-empty list; a note text without text draws no note panel.
pdf::Nodes textItemSection(const QString& heading, const QList<ProgressReportTextItem>& items, const ProgressReportPack& pack,
                           const QString& noteText);
pdf::Nodes siteNotesSection(const ProgressReportPack& pack);
pdf::Nodes photosSection(const ProgressReportPack& pack);
pdf::NodePtr delaySection(const QList<delay_logs::DelayLog>& delays);

} // namespace corvane::reports::progress_pdf
