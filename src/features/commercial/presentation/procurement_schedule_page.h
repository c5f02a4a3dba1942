#pragma once

#include "core/state/async_value.h"
#include "core/time/date_time.h"
#include "features/commercial/presentation/procurement_schedule_controller.h"
#include "features/commercial/presentation/procurement_schedule_table.h"
#include "features/commercial/presentation/project_page_form.h"
#include "features/projects/domain/project.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace corvane {
class DesktopPortalShell;
class PageNavigator;
class ProviderContainer;
} // namespace corvane

namespace corvane::commercial {

// "Procurement Schedule" (route "/projects/:id/procurement-schedule"): a project's subcontract
// packages and supplier quotations in the portal shell, or a tender's when a tender id is given.
// The state and its saving live in ProcurementScheduleController; the page shows the header,
// tiles, toolbar, notices and the table, and runs the dialogs. `container` must outlive the page.
class ProcurementSchedulePage : public QWidget {
    Q_OBJECT

public:
    struct Options {
        // Stand-ins for the shared date picker and the CVR destination dialog.
        ProcurementScheduleTable::DatePicker pickDate;
        ProcurementScheduleController::DestinationPicker selectDestination;
    };

    ProcurementSchedulePage(ProviderContainer& container, PageNavigator* navigator, QString projectId,
                            std::optional<QString> tenderId, std::optional<DateTime> returnAt, Options options = {},
                            QWidget* parent = nullptr);
    ~ProcurementSchedulePage() override;

    ProcurementScheduleController* controller() const { return m_controller; }
    DesktopPortalShell* shell() const { return m_shell; }

    // The toolbar's and dialogs' operations, as their buttons run them.
    QCoro::Task<void> addCustomPackage();
    QCoro::Task<void> showHiddenPackages();
    void deleteRow(const QString& rowId);

private:
    using Form = ProjectPageForm;

    void onProject(const AsyncValue<projects::Project>& value);
    void render();
    void buildShell(Form form);
    void refreshBody();
    QWidget* buildLoadedBody();
    void go(const QString& location);
    QString route() const;

    ProviderContainer& m_container;
    QPointer<PageNavigator> m_navigator;
    QString m_projectId;
    Options m_options;
    ProcurementScheduleController* m_controller = nullptr;

    AsyncValue<projects::Project> m_projectState;
    std::optional<projects::Project> m_project;
    std::optional<std::pair<Form, QString>> m_shownForm;
    bool m_shownLoaded = false;

    QVBoxLayout* m_layout = nullptr;
    DesktopPortalShell* m_shell = nullptr;
    QPushButton* m_saveButton = nullptr;
    QVBoxLayout* m_bodyLayout = nullptr;
    QWidget* m_content = nullptr;
    QLabel* m_packagesTile = nullptr;
    QWidget* m_overdueTile = nullptr;
    QLabel* m_overdueValue = nullptr;
    QLabel* m_finishedTile = nullptr;
    QLabel* m_valueTile = nullptr;
    QComboBox* m_filter = nullptr;
    // What the trade filter list was filled from; an open list is refilled only when that changes.
    QStringList m_shownTrades;
    std::optional<QString> m_shownFilter;
    QComboBox* m_sort = nullptr;
    QPushButton* m_hiddenButton = nullptr;
    QLabel* m_rowCount = nullptr;
    QWidget* m_noTradesNotice = nullptr;
    QLabel* m_noTradesNoticeText = nullptr;
    ProcurementScheduleTable* m_table = nullptr;
};

} // namespace corvane::commercial
