#pragma once

#include "features/actions/domain/site_survey_meta.h"
#include "features/actions/presentation/overview_pieces.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

// The survey reports of the Site Survey section: the chooser of all reports, one report's card
// and the header of the open report. They show what they are given and call back.
namespace corvane::actions {

using SiteSurveyReportAction = std::function<void(const SiteSurveyReportGroup&)>;

// "Site Survey reports", its line, a teal pill "n report(s)" and one card per report, flowing
// with gaps of 14. Named "desktopSiteSurveyReportChooser".
class DesktopSiteSurveyReportChooser : public QWidget {
    Q_OBJECT

public:
    DesktopSiteSurveyReportChooser(const QList<SiteSurveyReportGroup>& reports, std::function<void(const QString&)> onOpen,
                                   SiteSurveyReportAction onPdf, QWidget* parent = nullptr);

    QList<class DesktopSiteSurveyReportCard*> cards() const { return m_cards; }
    QString countText() const { return m_countText; }

private:
    QList<DesktopSiteSurveyReportCard*> m_cards;
    QString m_countText;
};

// A white card 340 wide: title (two lines), "Created dd MMM yyyy", four pills (records,
// measurements, locations, photo / sketch images), "PDF" and "Open report". Named
// "desktopSiteSurveyReportCard" (property "reportKey"); the buttons "surveyReportPdf" and
// "surveyReportOpen".
class DesktopSiteSurveyReportCard : public OverviewGroupCard {
    Q_OBJECT

public:
    DesktopSiteSurveyReportCard(const SiteSurveyReportGroup& report, std::function<void(const QString&)> onOpen,
                                SiteSurveyReportAction onPdf, QWidget* parent = nullptr);

    const SiteSurveyReportGroup& report() const { return m_report; }

private:
    SiteSurveyReportGroup m_report;
};

// "Survey reports" back, the report's display label and "n survey record(s)", "Delete report"
// and "PDF". Named "desktopSiteSurveyReportDetailHeader"; the buttons "surveyReportBack",
// "surveyReportDelete", "surveyReportPdf", the labels "surveyReportHeading" and
// "surveyReportSummary".
class DesktopSiteSurveyReportDetailHeader : public QWidget {
    Q_OBJECT

public:
    DesktopSiteSurveyReportDetailHeader(const SiteSurveyReportGroup& report, SiteSurveyReportAction onDelete,
                                        std::function<void()> onBack, SiteSurveyReportAction onPdf, QWidget* parent = nullptr);
};

} // namespace corvane::actions
