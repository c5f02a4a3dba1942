#pragma once

#include "features/cvr/domain/cvr_page_metrics.h"
#include "features/commercial/domain/project_financial_statement.h"
#include "features/cvr/domain/cvr_record.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

// What the loaded CVR page writes, worked out without a window: tiles, percentages, the proposed
// margin and the selectors' items.
namespace corvane::cvr {

namespace cvr_colours {
inline const QColor green{0x16, 0xA3, 0x4A};
inline const QColor amber{0xF5, 0x9E, 0x0B};
inline const QColor red{0xDC, 0x26, 0x26};
inline const QColor teal{0x0D, 0x94, 0x88};
inline const QColor skyBlue{0x0E, 0xA5, 0xE9};
inline const QColor blue{0x25, 0x63, 0xEB};
inline const QColor violet{0x7C, 0x3A, 0xED};
inline const QColor slate{0x47, 0x55, 0x69};
} // namespace cvr_colours

QColor cvrRagColour(CvrRag rag);

// One decimal, halves away from zero: 12.25 is "12.3", -12.25 "-12.3"; never "-0.0".
QString cvrPagePercentText(double percent);

// 8 columns from 1500 wide, 4 from 1050, 2 from 680, else 1.
int cvrMetricColumns(int width);

struct CvrMetric {
    QString label;
    QString value;
    QString detail;
    QString icon;
    QColor accent;
    std::optional<CvrRag> rag;
};

// The eight tiles of the metric grid, in order.
QList<CvrMetric> cvrMetrics(const CvrPageFigures& figures);

// The income difference tile's detail and accent.
struct CvrIncomeDifferenceLook {
    QString detail;
    QColor accent;
};
CvrIncomeDifferenceLook cvrIncomeDifferenceLook(double incomeDifference);

// At most two decimals without trailing zeros: 15, 12.5, -3.25.
QString cvrProposedMarginText(double percent);
// The trimmed text as a margin from -100 to 100; none for anything else.
std::optional<double> cvrProposedMarginFrom(const QString& text);
inline const QString kCvrProposedMarginError = QStringLiteral("Enter a percentage from -100 to 100");

// What stands for the margin on a CVR with no cost forecast, and why.
inline const QString kCvrNoMarginText = QStringLiteral("\u2014");
inline const QString kCvrNoCostsText = QStringLiteral("No costs recorded yet");

// "n.n percentage points ahead of proposed" (ahead also when equal) or "… below proposed".
struct CvrMarginDistance {
    QString text;
    bool ahead = true;
};
CvrMarginDistance cvrMarginDistance(double forecastMargin, double proposedMargin);

// The save button: label, icon key ("save", "tick", "lock"), enabled and tooltip.
struct CvrSaveButtonLook {
    QString label;
    QString icon;
    bool enabled = false;
    QString tooltip;
};
CvrSaveButtonLook cvrSaveButtonLook(bool hasRecord, bool closed, bool saving, bool saved);

// One item of a selector: what it shows and the value it stands for.
struct CvrChoice {
    QString label;
    QString value;
    friend bool operator==(const CvrChoice&, const CvrChoice&) = default;
};
// "LIVE · 31 Mar 2026" or "CLOSED · 28 Feb 2026", each valued by its period key.
QList<CvrChoice> cvrPeriodChoices(const QList<CvrRecord>& records);
// One item per named statement, then "Combined project" only with two or more.
QList<CvrChoice> cvrScopeChoices(const std::vector<commercial::ProjectFinancialStatement>& statements);

} // namespace corvane::cvr
