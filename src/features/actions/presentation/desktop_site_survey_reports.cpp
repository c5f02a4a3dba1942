/*
 * Turns report groups into the chooser, its cards and the open report's header. The chooser makes
 * one card per group and gives each its own copy of the callbacks; a card's open button sends back
 * only the report key, while the PDF and delete actions work on the whole group. The widgets
 * change nothing themselves when pressed, so the owner of the callbacks must act on them.
 */
#include "features/actions/presentation/desktop_site_survey_reports.h"

#include "features/actions/domain/site_survey_counts.h"
#include "features/actions/presentation/overview_pieces.h"
#include "features/actions/presentation/small_pill.h"

#include <QPushButton>

namespace corvane::actions {

namespace {

// Teal, indigo, orange and green equal the colours of the four metric cards in the section header,
// so a pill and the card for the same count match. Change them together.
const QColor kSurveyTeal(0x14, 0xB8, 0xA6);
const QColor kSurveyIndigo(0x4F, 0x46, 0xE5);
const QColor kSurveyOrange(0xF9, 0x73, 0x16);
const QColor kSurveyGreen(0x16, 0xA3, 0x4A);
const QColor kSurveyRose(0xE1, 0x1D, 0x48);

} // namespace

DesktopSiteSurveyReportChooser::DesktopSiteSurveyReportChooser(const QList<SiteSurveyReportGroup>& reports,
                                                               std::function<void(const QString&)> onOpen, SiteSurveyReportAction onPdf,
                                                               QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("desktopSiteSurveyReportChooser"));
    m_countText = countedNoun(int(reports.size()), QStringLiteral(" report"));
    // The same cards are kept in two lists because a QList of a derived pointer type does not
    // convert to a QList<QWidget*>, which the layout helper is given.
    QList<QWidget*> cards;
    for (const SiteSurveyReportGroup& report : reports) {
        // The callbacks are copied, not moved: a move would leave the second and later cards with
        // empty ones.
        auto* card = new DesktopSiteSurveyReportCard(report, onOpen, onPdf);
        m_cards << card;
        cards << card;
    }
    buildOverviewChooser(this,
                         {QStringLiteral("surveyReportChooser"), QStringLiteral("Site Survey reports"),
                          QStringLiteral("Open a report to review mobile-captured survey records and export that report only."), m_countText,
                          kSurveyTeal},
                         cards);
}

namespace {

// Runs in the card's base class initialiser, before m_report exists, so it works from its argument
// and touches no member of the card.
QList<QWidget*> surveyReportPills(const SiteSurveyReportGroup& report) {
    const SiteSurveyCounts counts = siteSurveyCounts(report.records);
    return {new SmallPill(countedNoun(counts.records, QStringLiteral(" record")), kSurveyTeal, true),
            new SmallPill(countedNoun(counts.dimensions, QStringLiteral(" measurement")), kSurveyIndigo, true),
            new SmallPill(countedNoun(counts.planLocations, QStringLiteral(" location")), kSurveyOrange, true),
            new SmallPill(countedNoun(counts.photosAndSketches, QStringLiteral(" photo / sketch image")), kSurveyGreen, true)};
}

} // namespace

// The card keeps its own copy of the report, so report() stays valid after the list passed to the
// chooser is gone.
DesktopSiteSurveyReportCard::DesktopSiteSurveyReportCard(const SiteSurveyReportGroup& report, std::function<void(const QString&)> onOpen,
                                                         SiteSurveyReportAction onPdf, QWidget* parent)
    : OverviewGroupCard(QStringLiteral("assignment"), kSurveyTeal, report.title, report.date, surveyReportPills(report), parent),
      m_report(report) {
    setObjectName(QStringLiteral("desktopSiteSurveyReportCard"));
    setProperty("reportKey", report.key);
    QPushButton* pdf = overviewButton(QStringLiteral("surveyReportPdf"), QStringLiteral("PDF"), {}, QStringLiteral("pdf"), kSurveyIndigo);
    connectGroupAction(pdf, onPdf, report);
    addButtons({pdf});
    // The lambda owns the callback and a copy of the key, because it runs long after the
    // constructor's parameters have ended; capturing the report by reference would dangle.
    addOpenButton(QStringLiteral("surveyReportOpen"), QStringLiteral("Open report"), [onOpen = std::move(onOpen), key = report.key] {
        // With no callback given, pressing the button does nothing instead of throwing.
        if (onOpen) {
            onOpen(key);
        }
    });
}

// The heading and the count are worked out once, here, so a changed report needs a new header. The
// count is the length of the record list itself, not a figure from siteSurveyCounts.
DesktopSiteSurveyReportDetailHeader::DesktopSiteSurveyReportDetailHeader(const SiteSurveyReportGroup& report,
                                                                         SiteSurveyReportAction onDelete, std::function<void()> onBack,
                                                                         SiteSurveyReportAction onPdf, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("desktopSiteSurveyReportDetailHeader"));
    QPushButton* remove =
        overviewButton(QStringLiteral("surveyReportDelete"), QStringLiteral("Delete report"), QStringLiteral("text"), QStringLiteral("delete"), kSurveyRose);
    QPushButton* pdf = overviewButton(QStringLiteral("surveyReportPdf"), QStringLiteral("PDF"), QStringLiteral("outlined"), QStringLiteral("pdf"), kSurveyRose);
    connectGroupAction(remove, onDelete, report);
    connectGroupAction(pdf, onPdf, report);
    buildOverviewDetailHeader(this,
                              {QStringLiteral("surveyReport"), QStringLiteral("Survey reports"), siteSurveyReportDisplayLabel(report),
                               countedNoun(int(report.records.size()), QStringLiteral(" survey record"))},
                              std::move(onBack), {remove, pdf});
}

} // namespace corvane::actions
