#pragma once
// "/master-programme": every current project of the company as one row, with the portfolio
// summary, search, status and team filters, a movable twelve-week window, new projects, custom
// resource columns and the PDF. The widgets only lay out and forward: the state and every
// operation live in MasterProgrammePageController.
#include "features/master_programme/presentation/master_programme_page_controller.h"
#include "features/master_programme/presentation/master_programme_table.h"
#include "features/master_programme/presentation/master_programme_page_frame.h"
#include "features/master_programme/presentation/week_window_controls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace corvane::master_programme {

class ResourceColumnMenu;

// Five metrics over every row as loaded, whatever the filters.
class MasterProgrammeSummary : public QWidget {
    Q_OBJECT

public:
    explicit MasterProgrammeSummary(const QList<MasterProgrammeProjectRow>& rows, QWidget* parent = nullptr);
    // Label to value, in order.
    QList<std::pair<QString, QString>> metrics() const { return m_metrics; }

private:
    QList<std::pair<QString, QString>> m_metrics;
};

class MasterProgrammePage : public QWidget {
    Q_OBJECT

public:
    MasterProgrammePage(ProviderContainer& container, PageNavigator* router,
                        MasterProgrammePageController::Dialogs dialogs, QWidget* parent = nullptr);
    MasterProgrammePage(ProviderContainer& container, PageNavigator* router, QWidget* parent = nullptr);

    MasterProgrammePageController& controller() const { return *m_controller; }
    DesktopPortalShell* shell() const { return m_shell; }
    QPushButton* addProjectButton() const { return m_addProject; }
    QPushButton* pdfButton() const { return m_pdf; }
    QPushButton* refreshButton() const { return m_refresh; }
    ResourceColumnMenu* columnMenu() const { return m_columnMenu; }
    QLineEdit* searchField() const { return m_search; }
    QComboBox* teamFilterBox() const { return m_teamBox; }
    WeekWindowControls* weekControls() const { return m_weekControls; }
    QPushButton* filterButton(MasterProgrammeFilter filter) const;
    // Null while the table is not shown.
    MasterProgrammeTable* table() const { return m_table; }
    MasterProgrammeSummary* summary() const { return m_summary; }
    // The empty or error text, or null.
    QLabel* messageLabel() const { return m_message; }

private:
    void render();
    QWidget* buildControls();
    void updateToolbar();
    void connectTable();
    void connectRowEdits();
    void connectTeamEdits();

    ProviderContainer& m_container;
    QPointer<PageNavigator> m_router;
    MasterProgrammePageController* m_controller;
    DesktopPortalShell* m_shell = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_bodyLayout = nullptr;
    QPushButton* m_addProject = nullptr;
    ResourceColumnMenu* m_columnMenu = nullptr;
    QPushButton* m_pdf = nullptr;
    QPushButton* m_refresh = nullptr;
    QPointer<QWidget> m_content;
    QPointer<MasterProgrammeSummary> m_summary;
    QPointer<QLineEdit> m_search;
    QPointer<QComboBox> m_teamBox;
    QPointer<WeekWindowControls> m_weekControls;
    QList<QPointer<QPushButton>> m_filterButtons;
    QPointer<MasterProgrammeTable> m_table;
    QPointer<QLabel> m_message;
    bool m_rendering = false;
};

} // namespace corvane::master_programme
