#pragma once
// The twelve-week delivery window of the master programme and where a row's bar, its cover, its
// progress markers and today fall inside it, for any width. The table and the master programme
// PDF place their bars with the same `position`, so both agree to the pixel.
#include "features/master_programme/domain/site_manager_cover_period.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace corvane::master_programme {

class MasterProgrammeProjectRow;

struct TimelineWindow {
    QDate start; // a Monday
    QDate end;   // start + 83 days: the Sunday closing the twelfth week

    // The window opening on the Monday of the date's week.
    static TimelineWindow fromStart(const QDate& date);
    // The twelve Mondays.
    QList<QDate> weeks() const;
    // 84.
    int totalDays() const;
    // x of the date's day start in a strip `width` wide: 0 before the window, `width` after it.
    double position(const QDate& date, double width) const;
    // position(to + 1 day) − position(from), held in 1 … width: a span covers its last day.
    double spanWidth(const QDate& from, const QDate& to, double width) const;
    bool contains(const QDate& date) const;
    bool operator==(const TimelineWindow&) const = default;
};

// "w/c 14 Dec".
QString timelineWeekHeading(const QDate& monday);

// Half away from zero, so −0.5 gives −1 as 0.5 gives 1.
int roundHalfAwayFromZero(double value);

// The signed day variance of `variancePoints` over a span of `spanDays` whole days: the share of
// the span's days, rounded, and at least one day when the points are not 0.
int ganttDayVariance(int spanDays, int variancePoints);

// One coloured run of the bar: a cover period clipped to the bar, in strip coordinates relative to
// the bar's left edge.
struct GanttCoverSegment {
    QString managerName;
    double x = 0;
    double width = 0;
    bool operator==(const GanttCoverSegment&) const = default;
};

// The progress markers inside the bar, relative to its left edge.
struct GanttMarkers {
    double nowX = 0;
    double progressX = 0;
    double bandLeft = 0;
    double bandWidth = 0;
    bool operator==(const GanttMarkers&) const = default;
};

// Everything one row's strip draws, worked out for a strip `width` wide.
struct GanttBarGeometry {
    // None when the row lies wholly outside the window.
    bool shown = false;
    double left = 0;
    double width = 0;
    QDate barStart;
    QDate barEnd;
    // The effective cover periods overlapping the bar, in their order.
    QList<SiteManagerCoverPeriod> coverInView;
    QList<GanttCoverSegment> segments;
    // The cover names in first-seen order joined by " / ", else the project's site manager
    // label ("Not assigned" when blank).
    QString siteManagerLabel;
    // P and A within 0 … 100, and v = A − P when both are present.
    std::optional<int> projected;
    std::optional<int> actual;
    std::optional<int> variancePoints;
    // g: signed days, only with a variance.
    std::optional<int> varianceDays;
    // Only with a bar, a report time and a variance.
    std::optional<GanttMarkers> markers;
};

GanttBarGeometry ganttBarGeometry(const MasterProgrammeProjectRow& row, const TimelineWindow& window,
                                  const QList<SiteManagerCoverPeriod>& effectiveCover, double width,
                                  const QDate& today);

// The bar's tooltip lines joined by line breaks.
QString ganttBarToolTip(const MasterProgrammeProjectRow& row, const GanttBarGeometry& geometry);

} // namespace corvane::master_programme
