#pragma once

#include "core/pdf/pdf_document.h"
#include "core/pdf/pdf_node.h"
#include "features/actions/presentation/pdf/daily_site_diary/daily_site_diary_days.h"
#include "features/projects/domain/project.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <optional>

// The drawn pieces of the daily site diary: page header, day panel, empty state, footer and the
// photo evidence pages.
namespace corvane::actions {

// The page measures of a day panel; a page of two days uses the compact ones.
struct DailyDiaryPanelMetrics {
    double innerMargin = 9;
    double labelWidth = 135;
    double labelSize = 7.2;
    double answerSize = 7.8;
    double rowPadding = 3.2;
    double photoSide = 156;

    static DailyDiaryPanelMetrics single() { return {}; }
    static DailyDiaryPanelMetrics compact() { return {7, 118, 6.4, 6.8, 2.3, 142}; }
};

inline constexpr int kDailyDiaryPanelPhotos = 3;
// Between the page header and what follows it.
inline constexpr double kDailyDiaryHeaderGap = 8;

// The framed strip over every diary page: logo, title, project and date range, job and client,
// site address, and the "DIARY DAYS" count.
pdf::NodePtr dailyDiaryPdfCompactHeader(const std::optional<QImage>& logo, const QString& title, const projects::Project& project,
                                        const QList<DailyDiaryPdfDay>& days);
// One day: date strip, the nine answer rows and (with photos) its first photos or the none line.
// Splits between and inside answer rows when taller than the room left on a page.
pdf::NodePtr dailyDiaryPdfDayPanel(const DailyDiaryPdfDay& day, const DailyDiaryPanelMetrics& metrics, bool includePhotos);
// The framed box that fills the rest of a fixed page (below the header gap) without days.
pdf::NodePtr dailyDiaryPdfEmptyState();
pdf::NodePtr dailyDiaryPdfFooter(const projects::Project& project, const pdf::PageInfo& page);
// "Daily Site Diary - Photo Evidence" for one day, with the badge of all the day's photos.
pdf::NodePtr dailyDiaryPdfEvidenceHeader(const std::optional<QImage>& logo, const projects::Project& project, const DailyDiaryPdfDay& day);
// Rows of three 158 pt squares below the header gap; the last row filled with empty squares.
pdf::NodePtr dailyDiaryPdfEvidenceGrid(const QList<QByteArray>& photos);
// A light square of `side` with the picture covering it; empty without bytes.
pdf::NodePtr dailyDiaryPdfPhotoTile(const std::optional<QByteArray>& bytes, double side);

} // namespace corvane::actions
