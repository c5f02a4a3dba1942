#pragma once

#include "core/state/provider_container.h"
#include "features/actions/domain/project_action_item.h"
#include "features/mobile/domain/mobile_drawings.h"
#include "features/mobile/domain/mobile_site_survey.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace corvane::mobile {

class MobileProjectRecords;

// "Initial Site Survey": the project's survey reports, or one report's items by plan.
class MobileSiteSurveyScreen : public QWidget {
    Q_OBJECT

public:
    MobileSiteSurveyScreen(ProviderContainer& container, projects::Project project,
                           std::function<void()> back, QWidget* parent = nullptr);
    ~MobileSiteSurveyScreen() override;

    // Registers it as the site app's survey screen.
    static void registerAsSiteSurveyScreen();

private:
    QWidget* buildContent(const QList<actions::ProjectActionItem>& records);
    QWidget* buildList(const QList<MobileSiteSurveyReportGroup>& reports,
                       const QList<actions::ProjectActionItem>& records,
                       const QList<actions::ProjectActionItem>& surveyItems);
    QWidget* buildReport(const MobileSiteSurveyReportGroup& report,
                         const QList<actions::ProjectActionItem>& records);
    void select(std::optional<QString> key);
    QCoro::Task<void> startReport(QList<actions::ProjectActionItem> records);
    QCoro::Task<void> deleteReport(MobileSiteSurveyReportGroup report);
    QCoro::Task<void> issueReport(MobileSiteSurveyReportGroup report, QList<MobileSnagDrawing> drawings);

    ProviderContainer& m_container;
    projects::Project m_project;
    std::function<void()> m_back;
    std::optional<QString> m_selectedKey;
    MobileProjectRecords* m_records = nullptr;
};

// "Add survey report": the preset of the name and day chosen, or none when closed otherwise.
QCoro::Task<std::optional<MobileSiteSurveyReportPreset>>
showMobileSiteSurveyReportStartSheet(QWidget* context);

// Builds the report's PDF with the plan drawings and hands it to the preview and the register as
// "<project slug>-<title slug>.pdf" on A4 landscape pages. Throws the builder's error.
QCoro::Task<void> printMobileSiteSurveyReport(projects::Project project,
                                              QList<actions::ProjectActionItem> items,
                                              QList<MobileSnagDrawing> drawings, QString title);

// The report's PDF title: its title, " - " and the date as "dd.MM.yy".
QString mobileSiteSurveyPdfTitle(const MobileSiteSurveyReportGroup& report);

} // namespace corvane::mobile
