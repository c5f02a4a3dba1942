#pragma once

#include "core/state/provider_container.h"
#include "features/actions/domain/project_action_item.h"
#include "features/mobile/domain/mobile_photo_log.h"
#include "features/projects/domain/project.h"

#include <QAbstractButton>
#include <QTimer>
#include <QList>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace corvane::mobile {
class MobileProjectRecords;
}

namespace corvane::reports {

// The visit title without a trailing "- d/m/y" date; the full title when nothing else is left.
QString mobileVisitCardTitle(const QString& title);

// The in-memory progress report of "Create Progress Report", linked to the latest frozen
// programme on record (its own visit keys kept).
actions::ProjectActionItem mobileProgressDraftReport(const projects::Project& project,
                                                     const QList<actions::ProjectActionItem>& records,
                                                     const DateTime& now);

// "Choose Reports & Share": runs its open operation once at a time; the operation calls the given
// callback as soon as the builder is ready, which frees the button while the sheet is up.
class MobileReportPackButton : public QAbstractButton {
    Q_OBJECT

public:
    using OpenOperation = std::function<QCoro::Task<void>(std::function<void()> onReady)>;
    explicit MobileReportPackButton(OpenOperation open, QWidget* parent = nullptr);

    bool isBusy() const { return m_busy; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> openPack();
    void setBusy(bool busy);

    OpenOperation m_open;
    bool m_busy = false;
    int m_spin = 0;
    QTimer* m_spinner = nullptr;
};

// "Reports": the project's visits, each with its report pack, and "Create Progress Report".
class MobileReportsScreen : public QWidget {
    Q_OBJECT

public:
    MobileReportsScreen(ProviderContainer& container, projects::Project project, std::function<void()> back,
                        QWidget* parent = nullptr);
    ~MobileReportsScreen() override;

    // Registers it as the site app's Reports screen.
    static void registerAsReportsScreen();

private:
    QWidget* buildContent(const QList<actions::ProjectActionItem>& records);
    QWidget* visitCard(const actions::ProjectActionItem& report,
                       const QList<actions::ProjectActionItem>& records,
                       const QList<actions::ProjectActionItem>& siteReports,
                       const QList<mobile::MobilePhotoLogEntry>& photos, QWidget* parent);

    ProviderContainer& m_container;
    projects::Project m_project;
    std::function<void()> m_back;
    mobile::MobileProjectRecords* m_records = nullptr;
};

} // namespace corvane::reports
