/*
 * Prepares the figures, texts and shapes for the portfolio charts: projects by status and client,
 * contract values, invoicing progress, and the bars and arcs to draw. Projects and summaries are
 * first filtered or grouped, then turned into segments, and donutArcs turns segments into angles.
 * Sums over summaries run in exact Money and become doubles only for display. The geometry
 * functions compute positions only and draw nothing.
 */
#include "features/dashboard/domain/portfolio_insight.h"

#include "core/money/money.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace corvane::dashboard {

namespace {

using projects::Project;
using projects::ProjectStatus;

const quint32 kClientPalette[] = {0xFF6C63FF, 0xFF0EA5E9, 0xFF22C55E, 0xFFF59E0B, 0xFFEF4444};
constexpr quint32 kOtherClientsColour = 0xFF94A3B8;
// In radians, taken off the end of each arc.
constexpr double kDonutGap = 0.04;

// `units` (millionths of a pound) over 10^`shift`, rounded half away from zero to an integer.
qint64 insightRoundedShift(qint64 units, int shift) {
    qint64 divisor = 1;
    for (int i = 0; i < shift; ++i) {
        divisor *= 10;
    }
    // Integer division drops the remainder towards zero, so half the divisor is added to the
    // unsigned amount and the sign put back afterwards: 1,500,000 shifted by 6 gives 2, and
    // -1,500,000 gives -2.
    const qint64 magnitude = units < 0 ? -units : units;
    const qint64 rounded = (magnitude + divisor / 2) / divisor;
    return units < 0 ? -rounded : rounded;
}

// "£" and `scaled` (the amount in units of 10^-`decimals`) with `decimals`; the minus after the
// pound sign.
QString insightCompactText(qint64 scaled, int decimals, const QString& suffix) {
    qint64 power = 1;
    for (int i = 0; i < decimals; ++i) {
        power *= 10;
    }
    const qint64 magnitude = scaled < 0 ? -scaled : scaled;
    QString text = QString::number(magnitude / power);
    if (decimals > 0) {
        // The fraction is padded with zeros to its full width: 105 with two decimals reads 1.05,
        // where an unpadded remainder would read 1.5.
        text +=
            QLatin1Char('.') + QStringLiteral("%1").arg(magnitude % power, decimals, 10, QLatin1Char('0'));
    }
    return QStringLiteral("\u00A3") + (scaled < 0 ? QStringLiteral("-") : QString()) + text + suffix;
}

// Rounded once from the exact amount, so no figure is rounded twice.
QString insightCompact(double value, int millionDecimals, int thousandDecimals) {
    // An amount that Money cannot represent is shown as zero pounds.
    const qint64 units = Money::fromDouble(value).value_or(Money()).units();
    const qint64 magnitude = units < 0 ? -units : units;
    constexpr qint64 thousand = 1000 * Money::kUnitsPerPound;
    constexpr qint64 million = 1000 * thousand;
    // The suffix is chosen from the unrounded amount. The shift is the power of ten of the unit in
    // millionths, 12 for a million and 9 for a thousand, less the decimals wanted: 1,234,567
    // pounds with two decimals is shifted by 10 to 123 and reads 1.23m.
    if (magnitude >= million) {
        return insightCompactText(insightRoundedShift(units, 12 - millionDecimals), millionDecimals,
                                  QStringLiteral("m"));
    }
    if (magnitude >= thousand) {
        return insightCompactText(insightRoundedShift(units, 9 - thousandDecimals), thousandDecimals,
                                  QStringLiteral("k"));
    }
    return insightCompactText(insightRoundedShift(units, 6), 0, QString());
}

} // namespace

// valueByStatusSegments lists the same three statuses by hand, so a change here has to be made
// there too.
bool isLiveProjectStatus(ProjectStatus status) {
    return status == ProjectStatus::Planned || status == ProjectStatus::Active ||
           status == ProjectStatus::DefectsPeriod;
}

std::vector<DonutSegment> statusCountSegments(const QList<Project>& projects) {
    std::vector<DonutSegment> segments;
    for (ProjectStatus status : projects::allProjectStatuses()) {
        const auto count = std::count_if(projects.begin(), projects.end(), [status](const Project& project) {
            return project.status == status;
        });
        // A status without projects gets no segment, so it appears neither in the chart nor in
        // anything built from the segments.
        if (count > 0) {
            segments.push_back(
                {projects::projectStatusLabel(status), double(count), projects::projectStatusColour(status)});
        }
    }
    return segments;
}

CommercialPortfolioSummary liveCommercialSummary(const QList<Project>& projects,
                                                 const CommercialPortfolioSummary& summary) {
    // Whether a project is live is decided by the project's own status, not by the status stored
    // in its summary; summaries whose id matches no project in the list drop out.
    QSet<QString> live;
    for (const Project& project : projects) {
        if (isLiveProjectStatus(project.status)) {
            live.insert(project.id);
        }
    }
    // Only the summaries are filled in, in their given order.
    CommercialPortfolioSummary chosen;
    for (const commercial::CommercialStatementSummary& one : summary.summaries) {
        if (live.contains(one.projectId)) {
            chosen.summaries.push_back(one);
        }
    }
    return chosen;
}

std::vector<DonutSegment> valueByStatusSegments(const CommercialPortfolioSummary& live) {
    std::vector<DonutSegment> segments;
    for (ProjectStatus status :
         {ProjectStatus::Planned, ProjectStatus::Active, ProjectStatus::DefectsPeriod}) {
        Money sum;
        for (const commercial::CommercialStatementSummary& one : live.summaries) {
            // Here the status recorded in the summary decides the group, unlike in the filter
            // above.
            if (one.projectStatus == status) {
                sum += one.contractSum;
            }
        }
        // A zero or negative sum is left out, since the donut would draw its absolute value as if
        // it were positive.
        if (sum.sign() > 0) {
            segments.push_back({projects::projectStatusLabel(status), sum.toDouble(),
                                projects::projectStatusColour(status)});
        }
    }
    return segments;
}

std::vector<ClientProjectBucket> projectsByClient(const QList<Project>& projects) {
    std::vector<ClientProjectBucket> buckets;
    QHash<QString, size_t> byName;
    for (const Project& project : projects) {
        // A missing name and one made only of spaces both end up in the shared bucket for projects
        // without a client. Other names are merged only when they match exactly after trimming,
        // capitals included.
        QString name = project.clientName.value_or(QString()).trimmed();
        if (name.isEmpty()) {
            name = kNoClientRecorded;
        }
        auto found = byName.constFind(name);
        if (found == byName.constEnd()) {
            found = byName.insert(name, buckets.size());
            buckets.push_back({name, {}});
        }
        buckets[*found].projects.append(project);
    }
    for (ClientProjectBucket& bucket : buckets) {
        std::stable_sort(bucket.projects.begin(), bucket.projects.end(),
                         [](const Project& a, const Project& b) {
                             return QString::compare(a.projectName, b.projectName, Qt::CaseSensitive) < 0;
                         });
    }
    // Larger clients come first and the bucket without a client comes last whatever its size.
    // Bucket names are unique, so the final comparison settles every tie and the order does not
    // depend on the sort being stable.
    std::sort(buckets.begin(), buckets.end(), [](const ClientProjectBucket& a, const ClientProjectBucket& b) {
        const bool aNone = a.clientName == kNoClientRecorded;
        const bool bNone = b.clientName == kNoClientRecorded;
        if (aNone != bNone) {
            return bNone;
        }
        if (a.projects.size() != b.projects.size()) {
            return a.projects.size() > b.projects.size();
        }
        return QString::compare(a.clientName, b.clientName, Qt::CaseSensitive) < 0;
    });
    return buckets;
}

std::vector<DonutSegment> clientChartSegments(const QList<Project>& projects) {
    const std::vector<ClientProjectBucket> buckets = projectsByClient(projects);
    std::vector<DonutSegment> segments;
    qsizetype others = 0;
    for (size_t i = 0; i < buckets.size(); ++i) {
        // Takes the four leading buckets and pools the rest: counts of 5, 4, 3, 2, 2 and 1 give
        // four segments and "Other clients" with 3. The bucket without a client is pooled as well
        // once four others precede it.
        if (i < 4) {
            segments.push_back(
                {buckets[i].clientName, double(buckets[i].projects.size()), kClientPalette[i % 5]});
        } else {
            others += buckets[i].projects.size();
        }
    }
    if (others > 0) {
        segments.push_back({QStringLiteral("Other clients"), double(others), kOtherClientsColour});
    }
    return segments;
}

QString compactMoney(double value) {
    // Two decimals for millions and none for thousands: 45,600 pounds reads 46k, where the precise
    // form below reads 45.6k.
    return insightCompact(value, 2, 0);
}

QString compactMoneyPrecise(double value) {
    return insightCompact(value, 3, 1);
}

QString compactNumber(double value) {
    // Whole values lose their decimal, so 3.0 reads "3" while 2.5 stays "2.5".
    if (value == std::round(value)) {
        return QString::number(qint64(value));
    }
    return QString::number(value, 'f', 1);
}

SnapshotFigures snapshotFigures(const std::vector<commercial::CommercialStatementSummary>& summaries,
                                double contract, double approvedMovement, double pendingMovement) {
    SnapshotFigures figures;
    figures.approved = contract + approvedMovement;
    figures.potentialFinal = figures.approved + pendingMovement;
    Money invoiced;
    for (const commercial::CommercialStatementSummary& one : summaries) {
        // A summary without a valued amount counts as nothing invoiced.
        invoiced += one.valuedToDate.value_or(Money());
    }
    figures.netInvoiced = invoiced.toDouble();
    // The least value of 1 gives callers a scale they can divide by even when all the figures are
    // zero.
    figures.scaleMaximum = std::max({std::abs(contract), std::abs(figures.approved),
                                     std::abs(figures.potentialFinal), std::abs(figures.netInvoiced), 1.0});
    // Without a positive approved sum the percentage keeps its default. With 120,000 approved and
    // 30,000 invoiced it is 25; the limits stop a negative result at 0 and a very large one at
    // 999.
    if (figures.approved > 0) {
        const double percent = std::clamp(figures.netInvoiced / figures.approved * 100, 0.0, 999.0);
        figures.invoicedPercent = int(std::round(percent));
    }
    return figures;
}

QString impactText(double movement, double base) {
    // No percentage exists against a zero base, and the test must come before the division.
    if (base == 0) {
        return QStringLiteral("Impact not set");
    }
    const double percent = movement / base * 100;
    const Money exact = Money::fromDouble(percent).value_or(Money());
    // Hundredths, half away from zero.
    const qint64 hundredths = insightRoundedShift(exact.units(), 4);
    const qint64 magnitude = hundredths < 0 ? -hundredths : hundredths;
    // The sign follows the rounded figure, so a change of -0.004 percent reads "0.00% impact"
    // without a minus. A movement of 5,000 on 40,000 gives 1250 hundredths and reads "+12.50%
    // impact".
    const QString sign = hundredths > 0   ? QStringLiteral("+")
                         : hundredths < 0 ? QStringLiteral("-")
                                          : QString();
    return sign + QString::number(magnitude / 100) + QLatin1Char('.') +
           QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0')) + QStringLiteral("% impact");
}

BridgeGeometry bridgeGeometry(QSizeF size, double contract, double approvedMovement, double pendingMovement) {
    BridgeGeometry geometry;
    // Running totals after each step: the contract, then with the approved movement, then with the
    // pending one too.
    const double levels[] = {contract, contract + approvedMovement,
                             contract + approvedMovement + pendingMovement};
    // Zero is always part of the range so that the zero line falls inside the plot, also when all
    // levels lie on one side of it.
    geometry.lo = std::min({0.0, levels[0], levels[1], levels[2]});
    geometry.hi = std::max({0.0, levels[0], levels[1], levels[2]});
    // Keeps the division in y from failing when every level is zero.
    geometry.range = std::max(geometry.hi - geometry.lo, 1.0);
    const double plot = size.height() - 5 - 8;
    const auto y = [&](double v) {
        // Larger values lie higher, that is at a smaller y. At a height of 113 the plot is 100
        // high, so with levels 80, 100 and 100 the value 100 sits at 5, 80 at 25 and zero at 105.
        return (geometry.hi - v) / geometry.range * plot + 5;
    };
    const double centres[] = {0.11, 0.37, 0.63, 0.89};
    const double width = std::min(size.width() * 0.105, 34.0);
    const quint32 colours[] = {0xFF6C63FF, approvedMovement >= 0 ? 0xFF20C7F4 : 0xFFEF4444,
                               pendingMovement >= 0 ? 0xFFF59E0B : 0xFFEF4444, 0xFF0EA5E9};
    geometry.zeroLineY = y(0);
    for (int i = 0; i < 3; ++i) {
        const double at = y(levels[i]);
        // Each connector runs from the right edge of one bar to the left edge of the next, at the
        // level where the first one ends.
        geometry.connectors.emplace_back(centres[i] * size.width() + width / 2, at,
                                         centres[i + 1] * size.width() - width / 2, at);
    }
    // The first and last bars stand on zero, while the two movement bars float between the levels
    // before and after them.
    const double spans[4][2] = {
        {0, levels[0]}, {levels[0], levels[1]}, {levels[1], levels[2]}, {0, levels[2]}};
    for (int i = 0; i < 4; ++i) {
        const double y1 = y(spans[i][0]);
        const double y2 = y(spans[i][1]);
        const double least = i == 1 || i == 2 ? 8 : 4;
        // Small or zero movements stay visible through a least height. The top edge is kept and
        // the bar grows downwards: a pending movement of 0 at y 5 is drawn from 5 to 13.
        const double height = std::max(std::abs(y1 - y2), least);
        const double left = centres[i] * size.width() - width / 2;
        geometry.bars.push_back({QRectF(left, std::min(y1, y2), width, height), colours[i]});
    }
    return geometry;
}

DonutSegment emptyDonutSegment() {
    // The value of 1 gives donutArcs a positive total, so this lone segment fills the ring apart
    // from the gap.
    return {QStringLiteral("No data"), 1, 0xFF475467};
}

std::vector<DonutArc> donutArcs(QSizeF size, const std::vector<DonutSegment>& segments, bool empty) {
    double total = 0;
    for (const DonutSegment& segment : segments) {
        total += std::abs(segment.value);
    }
    const double stroke = size.width() * 0.15;
    // The stroke is centred on the arc's line, so the box is inset by half of it to keep the ring
    // inside the given size.
    const QRectF box = QRectF(QPointF(0, 0), size).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    std::vector<DonutArc> arcs;
    double start = -std::numbers::pi / 2;
    for (const DonutSegment& segment : segments) {
        // Values of 3 and 1 take three quarters and one quarter of the circle. A total of zero
        // gives sweeps of 0 instead of dividing by it.
        const double sweep = total > 0 ? std::abs(segment.value) / total * 2 * std::numbers::pi : 0;
        arcs.push_back(
            {box, start, std::max(sweep - kDonutGap, 0.0), stroke, segment.colour, empty ? 0.18 : 0.92});
        // Advances by the full sweep, not the shortened one, so the gaps do not add up and the
        // segments still cover one whole turn.
        start += sweep;
    }
    return arcs;
}

std::vector<FinancialStatusBucket>
financialRowsByStatus(const std::vector<commercial::CommercialStatementSummary>& summaries) {
    std::vector<commercial::CommercialStatementSummary> sorted = summaries;
    // Sorting once before the split is enough, because copy_if keeps the order and each bucket so
    // comes out sorted by name.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.projectName, b.projectName, Qt::CaseSensitive) < 0;
    });
    std::vector<FinancialStatusBucket> buckets;
    for (ProjectStatus status : projects::allProjectStatuses()) {
        FinancialStatusBucket bucket{status, {}};
        std::copy_if(sorted.begin(), sorted.end(), std::back_inserter(bucket.rows),
                     [status](const auto& one) { return one.projectStatus == status; });
        if (!bucket.rows.empty()) {
            buckets.push_back(std::move(bucket));
        }
    }
    return buckets;
}

} // namespace corvane::dashboard
