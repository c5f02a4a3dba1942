/*
 * Sets up a project and a stored labour model, then runs a real page over them and finds the
 * widgets that tests press and read. open() creates the project, puts its id on the model and
 * saves it before building the page, so the page loads the model through storage instead of being
 * handed it. The lookups go through m_page, so they need a successful open() first, and they give
 * null when nothing matches. At teardown the page goes first, then its final saves finish, and
 * only then are the company members destroyed.
 */
#pragma once

// The labour model page of a project on the local backend, opened offscreen in its operational
// view as the company's owner, for the operational schedule's tests.
#include "features/commercial/presentation/statement_page_company.h"

#include "features/labour/data/project_labour_model_storage.h"
#include "features/labour/presentation/operational_labour_schedule/operational_labour_schedule_view.h"
#include "features/labour/presentation/operational_labour_schedule/operational_week_cell.h"
#include "features/labour/presentation/project_labour_model_page.h"
#include "core/theme/corvane_theme.h"

#include <QApplication>
#include <QDialog>
#include <QToolButton>

#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace corvane::labour {

using namespace Qt::Literals::StringLiterals;
using corvane::testing::awaitTask;
using corvane::testing::StatementPageCompany;
using corvane::testing::waitFor;

inline const QDate kFirstMonday(2024, 3, 4);

// Thirty planning weeks from 4 Mar 2024; a Joiner with 3 operatives Monday to Saturday in the
// second week and a Labourer with nothing planned.
inline ProjectLabourModel thirtyWeekModel() {
    // The id "joiner" and the name "Joiner" differ only in case; tests find rows by the id, which
    // stays the same when the name is edited.
    LabourRolePlan joiner(u"joiner"_s, u"Joiner"_s);
    joiner.weeks[u"2024-03-11"_s] = LabourWeekPlan{kFirstMonday.addDays(7), 3, {1, 2, 3, 4, 5, 6}};
    // The commercial plan and the costing give the role data outside its operational weeks, so a
    // delete test can check that these go too.
    joiner.commercialWeeks[u"project-statement"_s][u"2024-03-11"_s] =
        LabourWeekPlan{kFirstMonday.addDays(7), 2, {1, 2}};
    joiner.costings[u"project-statement"_s] = LabourRoleCosting{30, 8, 0};
    ProjectLabourModel model(QString(), {joiner, LabourRolePlan(u"labourer"_s, u"Labourer"_s)});
    // The weeks come from the model because open() passes no project dates by default. The last
    // one starts 29 * 7 = 203 days after 4 March, on 23 September.
    for (int week = 0; week < 30; ++week) {
        model.planningWeeks.push_back(kFirstMonday.addDays(7 * week));
    }
    return model;
}

inline QDialog* visibleDialog(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        // A closed dialog can still exist as a hidden top-level widget, so visibility decides
        // whether it counts.
        if (dialog && dialog->objectName() == QLatin1String(name) && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

inline QDialog* shownDialog(const char* name) {
    // The result of the wait is dropped; on a timeout the second lookup returns null, which
    // callers assert on.
    waitFor([name] { return visibleDialog(name) != nullptr; });
    return visibleDialog(name);
}

class OperationalScheduleViewTest : public ::testing::Test {
protected:
    OperationalScheduleViewTest() {
        m_company.clock.setNow(DateTime::parse(u"2024-02-10T09:00:00"_s).value());
    }
    ~OperationalScheduleViewTest() override {
        delete m_page;
        // Waits while m_company is still alive, since members are destroyed only after this body
        // ends.
        waitFor([] { return !hasRunningFinalLabourSaves(); });
    }

    void open(ProjectLabourModel model, const Json& projectColumns = Json::object(),
              const QString& name = u"Riverside Depot"_s) {
        const QString site = m_company.project(projectColumns, name);
        model.projectId = site;
        awaitTask(saveProjectLabourModel(model));
        ProjectLabourModelPage::Fields fields;
        fields.projectId = site;
        fields.project = m_company.loadProject(site);
        if (m_theme) {
            // The app's window carries the theme; the page is built inside it, as a navigation builds it.
            m_window = std::make_unique<QWidget>();
            CorvaneTheme::apply(m_window.get(), *m_theme);
            m_window->resize(1280, 900);
            m_window->show();
        }
        m_page = new ProjectLabourModelPage(m_company.container, nullptr, fields, m_window.get());
        m_page->resize(1280, 900);
        m_page->show();
        // A model alone is not enough: the view must exist and loading must have ended before a
        // test touches the widgets.
        ASSERT_TRUE(waitFor(
            [this] { return view() && m_page->controller().model() && !m_page->controller().isLoading(); }));
        QApplication::processEvents();
    }
    OperationalLabourScheduleView* view() const {
        return m_page->findChild<OperationalLabourScheduleView*>();
    }
    LabourModelController& controller() const { return m_page->controller(); }
    OperationalWeekCell* cell(const QString& roleId, const QDate& week) const {
        for (OperationalWeekCell* each : view()->findChildren<OperationalWeekCell*>()) {
            if (each->property("roleId").toString() == roleId &&
                each->property("weekStart").toDate() == week) {
                return each;
            }
        }
        return nullptr;
    }
    QToolButton* rowAction(const char* name, const QString& roleId) const {
        for (QToolButton* each : view()->findChildren<QToolButton*>(QLatin1String(name))) {
            if (each->property("roleId").toString() == roleId) {
                return each;
            }
        }
        return nullptr;
    }
    QStringList roleNames() const {
        QStringList names;
        for (const LabourRolePlan& role : controller().model()->roles) {
            names << role.name;
        }
        return names;
    }

    StatementPageCompany m_company;
    // The window's theme the page opens in; unset, the plain palette of a bare test window.
    std::optional<CorvaneThemeData> m_theme;
    std::unique_ptr<QWidget> m_window;
    // Without a theme the page has no parent and the destructor must delete it. QPointer becomes
    // null if the window deletes it first, so that delete stays harmless.
    QPointer<ProjectLabourModelPage> m_page;
};

} // namespace corvane::labour
