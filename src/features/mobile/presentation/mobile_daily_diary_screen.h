#pragma once

#include "core/state/provider_container.h"
#include "features/actions/domain/project_action_item.h"
#include "features/mobile/domain/mobile_daily_diary.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace corvane::mobile {

class MobileProjectRecords;

// "Site Diary": the project's diary reports, one per title and day, or one report's answers.
class MobileDailyDiaryScreen : public QWidget {
    Q_OBJECT

public:
    MobileDailyDiaryScreen(ProviderContainer& container, projects::Project project, std::function<void()> back,
                           QWidget* parent = nullptr);
    ~MobileDailyDiaryScreen() override;

    // Registers it as the site app's daily diary screen.
    static void registerAsDailyDiaryScreen();

private:
    QWidget* buildContent(const QList<actions::ProjectActionItem>& records);
    QWidget* buildList(const QList<MobileDailyDiaryReportGroup>& groups, const QList<actions::ProjectActionItem>& records);
    QWidget* buildDetail(const MobileDailyDiaryReportGroup& group, const QList<actions::ProjectActionItem>& records);
    void select(std::optional<QString> key);
    QCoro::Task<void> start(QList<MobileDailyDiaryReportGroup> groups, QList<actions::ProjectActionItem> records);
    QCoro::Task<void> printRange(QList<MobileDailyDiaryReportGroup> groups);

    ProviderContainer& m_container;
    projects::Project m_project;
    std::function<void()> m_back;
    std::optional<QString> m_selectedKey;
    MobileProjectRecords* m_records = nullptr;
};

// The "New Daily Site Diary" dialog: the preset of the chosen day, or none when cancelled.
QCoro::Task<std::optional<MobileDailyDiaryReportPreset>> showMobileDailyDiaryStartSheet(QWidget* parent);

// Builds the diary PDF of the records and hands it to the preview and the register.
QCoro::Task<void> printMobileDailyDiaryReport(projects::Project project, QList<actions::ProjectActionItem> records,
                                              QString title);

} // namespace corvane::mobile
