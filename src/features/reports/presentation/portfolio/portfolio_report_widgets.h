#pragma once

// The small display parts of the portfolio performance report. Each is built once from its
// values and holds no state. Object names let tests and the PDF's reviewers find them.

#include "features/reports/domain/portfolio/portfolio_report_summaries.h"
#include "features/reports/domain/portfolio/tender_breakdown.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace corvane::reports {

// A white rounded card with the numbered title ("portfolioSectionTitle"), the subtitle and the
// content.
QWidget* portfolioPremiumSection(const QString& title, const QString& subtitle, QWidget* content, QWidget* parent);
// 190 px wide: the label in upper case ("metricLabel") over the value ("metricValue").
QWidget* portfolioMetricCard(const QString& label, const QString& value, const QColor& colour, QWidget* parent);
// 180 px wide: a dot and the count ("stageCount"), the name ("stageName") and the value ("stageValue").
QWidget* portfolioStageCard(const QString& name, int count, double value, const QColor& colour, QWidget* parent);
// The label ("outcomeLabel") over "N projects · £V" ("outcomeValue").
QWidget* portfolioOutcomeTile(const QString& label, int count, double value, const QColor& colour, QWidget* parent);
// 220 px wide: the label ("coverageLabel") over "N of T · P%" ("coverageValue"), coloured by share.
QWidget* portfolioCoverageCard(const QString& label, int count, int total, QWidget* parent);
// The colour of a coverage share: green from 0.9, amber from 0.6, else red.
QColor portfolioCoverageColour(int count, int total);
QString portfolioCoverageText(int count, int total);
QWidget* portfolioFinancialProjectRow(const PortfolioProjectReportSummary& project, QWidget* parent);
// The label in upper case in small grey type ("rowValueLabel") over the value in bold ("rowValueText").
QWidget* portfolioRowValue(const QString& label, const QString& value, QWidget* parent);
// A table of texts ("portfolioReportTable"), or the empty state when there are no rows. A row with
// fewer texts than headings shows "–" in the cells it lacks.
QWidget* portfolioReportTable(const QStringList& headings, const QList<QStringList>& rows, QWidget* parent);
// "No records fall within this reporting period." in a light box ("portfolioEmptyState").
QWidget* portfolioEmptyReportState(QWidget* parent);
// The optional title and the first 12 groups' table.
QWidget* portfolioBreakdownPanel(const std::optional<QString>& title, const QList<TenderBreakdown>& groups, QWidget* parent);
QWidget* portfolioManagementActions(QWidget* parent);

} // namespace corvane::reports
