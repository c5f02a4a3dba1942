#pragma once

// The commercial labour view of a seeded project on the local backend, opened as its surveyor:
// the controller loaded from the stored model (and statement and team plan when given) and the
// view in a window, with the ways a user reaches into it.
#include "features/commercial/presentation/statement_page_company.h"
#include "features/labour/domain/labour_model.h"
#include "features/labour/presentation/commercial_labour_control/commercial_labour_control.h"
#include "features/labour/presentation/labour_model_controller.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>
#include <optional>

namespace corvane::labour::testing {

inline const QString kTestStatement = QStringLiteral("project-statement");

// Wednesday 6 May 2026: this week is 4 May, next week 11 May.
inline constexpr const char* kTestNow = "2026-05-06T10:00:00";

// One joiner at £20 an hour and 8 hours a day, eight weeks from 13 April 2026 to 1 June 2026,
// baseline to the last of them and an empty commercial plan.
ProjectLabourModel joinerModel();
LabourActualEntry actualEntry(const QString& id, const QDate& week, double hours, double rate,
                              const QString& statementId = kTestStatement);

struct CommercialLabourSeed {
    ProjectLabourModel model = joinerModel();
    std::optional<Json> statement;
    // The team plan's assignments, given the new project's id.
    std::function<Json(const QString& site)> teamSheetAssignments;
};

class CommercialLabourTestPage {
public:
    CommercialLabourTestPage();
    ~CommercialLabourTestPage();

    void open(CommercialLabourSeed seed = {}, int width = 1600);

    LabourModelController& controller() { return *m_controller; }
    CommercialLabourControl& control() { return *m_control; }
    QWidget* window() { return m_window.get(); }
    ProjectLabourModel& model() { return *m_controller->editableModel(); }
    const QString& site() const { return m_site; }
    corvane::testing::StatementPageCompany& company() { return m_company; }

    template <typename T> T* find(const QString& name) { return m_window->findChild<T*>(name); }
    void click(const QString& buttonName);
    void choose(const QString& comboName, const QString& text);
    QString metric(const QString& name);
    QString summary();
    QStringList weekOptions();
    QStringList texts();

private:
    corvane::testing::StatementPageCompany m_company;
    QString m_site;
    std::unique_ptr<LabourModelController> m_controller;
    std::unique_ptr<QWidget> m_window;
    CommercialLabourControl* m_control = nullptr;
};

// The visible dialog of that object name, once it is open.
QDialog* shownDialog(const QString& name);
// Types into the dialog's line edit of that name, over what it held.
void typeInto(QDialog* dialog, const QString& name, const QString& text);
void chooseIn(QDialog* dialog, const QString& comboName, const QString& text);
QString snackBarText(QWidget* window);
void clickIn(QDialog* dialog, const QString& buttonName);

} // namespace corvane::labour::testing
