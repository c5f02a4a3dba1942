#pragma once

#include "core/state/provider_container.h"
#include "features/actions/domain/project_action_item.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLabel;

namespace corvane::mobile {

class MobileDateSelect;
class MobileInlineSaveMessage;
class MobilePrimaryButton;
class MobileTextField;
class MobileProjectRecords;

// "Site Meeting Notes": the project's visit reports with the client RFI link and "New Visit", or
// the open report's detail. Which one follows the selected report id the site app page keeps.
class MobileSiteItemsScreen : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        projects::Project project;
        std::function<void()> back;
        std::optional<QString> selectedReportId;
        std::function<void(const actions::ProjectActionItem&)> openReport;
        std::function<void()> closeReport;
    };
    MobileSiteItemsScreen(ProviderContainer& container, Inputs inputs, QWidget* parent = nullptr);
    ~MobileSiteItemsScreen() override;

    // Registers it as the site app's site notes screen.
    static void registerAsSiteNotesScreen();

private:
    QWidget* buildContent(const QList<actions::ProjectActionItem>& records);
    QWidget* buildList(const QList<actions::ProjectActionItem>& records);

    ProviderContainer& m_container;
    Inputs m_inputs;
    MobileProjectRecords* m_records = nullptr;
};

// The new visit sheet's body: week, report date, client, report by and summary, then the create.
class MobileSiteReportSetupSheet : public QWidget {
    Q_OBJECT

public:
    MobileSiteReportSetupSheet(ProviderContainer& container, projects::Project project,
                               QList<actions::ProjectActionItem> records, QWidget* parent = nullptr);
    MobilePrimaryButton* saveButton() const { return m_save; }

signals:
    void saved();

private:
    QCoro::Task<void> save();

    ProviderContainer& m_container;
    projects::Project m_project;
    QList<actions::ProjectActionItem> m_records;
    DateTime m_reportDate;
    bool m_saving = false;
    MobileTextField* m_week = nullptr;
    MobileDateSelect* m_date = nullptr;
    MobileTextField* m_client = nullptr;
    MobileTextField* m_reportBy = nullptr;
    MobileTextField* m_summary = nullptr;
    QWidget* m_messageHolder = nullptr;
    MobilePrimaryButton* m_save = nullptr;
};

// Opens the new visit sheet and, however it closes, reloads the project's records.
QCoro::Task<void> showSiteReportSetupSheet(QWidget* context, ProviderContainer& container, projects::Project project,
                                           QList<actions::ProjectActionItem> records);

// Shares one live link to all the project's open RFIs and notes on each that it was issued.
QCoro::Task<void> shareMobileRfiClientLink(QList<actions::ProjectActionItem> records, QWidget* context,
                                           projects::Project project, ProviderContainer& container);
// The site app's way of sending a review link; true when the message reached the clipboard.
QCoro::Task<bool> shareMobileExternalReviewLink(QWidget* context, QString subject, QString message);
// Tests: stands in for the share step; an empty function restores it.
void setMobileReviewLinkShareForTesting(std::function<QCoro::Task<bool>(QWidget*, QString, QString)> share);

} // namespace corvane::mobile
