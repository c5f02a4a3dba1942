/*
 * Sets up the commercial labour view for tests: a small model is stored for a project, loaded back
 * through a controller and shown in a real window. The page has to be opened before its widgets
 * can be used, because that step creates both controller and control. The helpers then find
 * widgets by object name and act on them as a user would, on the page itself or in a dialog that
 * is a window of its own. Where a helper asserts, a failure ends the helper and not the calling
 * test.
 */
#include "commercial_labour_test_page.h"

#include "features/cvr/labour/labour_cvr_sync.h"
#include "features/labour/data/project_labour_model_storage.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

namespace corvane::labour::testing {

using corvane::testing::awaitTask;
using corvane::testing::waitFor;

// One Joiner role, costed for the test statement but with no commercial week planned, so a test
// adds just the weeks it needs. The project id stays empty until open() fills it in.
ProjectLabourModel joinerModel() {
    LabourRolePlan joiner(QStringLiteral("role-joiner"), QStringLiteral("Joiner"));
    joiner.costings[kTestStatement] = {20, 8, 0};
    joiner.commercialWeeks[kTestStatement] = {};
    ProjectLabourModel model(QString(), {joiner});
    // Eight Mondays in a row: the last is 13 April plus 49 days, 1 June 2026, the same date as the
    // baseline end below.
    for (int week = 0; week < 8; ++week) {
        model.planningWeeks.push_back(QDate(2026, 4, 13).addDays(7 * week));
    }
    model.commercialBaselineEnds[kTestStatement] = QStringLiteral("2026-06-01");
    return model;
}

// The trade and role id agree with the role in joinerModel(), so an entry belongs to that role
// unless the test changes them.
LabourActualEntry actualEntry(const QString& id, const QDate& week, double hours, double rate, const QString& statementId) {
    LabourActualEntry entry;
    entry.id = id;
    entry.statementId = statementId;
    entry.weekStart = week;
    entry.tradeName = QStringLiteral("Joiner");
    entry.operativeName = QStringLiteral("Sam");
    entry.hours = hours;
    entry.hourlyRate = rate;
    entry.sourceRoleId = QStringLiteral("role-joiner");
    return entry;
}

CommercialLabourTestPage::CommercialLabourTestPage() {
    m_company.clock.setNow(DateTime::parse(QString::fromLatin1(kTestNow)).value());
    cvr::registerLabourCvrSync();
}

// The window goes first because its control was built on a reference to the controller. Final
// saves may still be running after that, and they are waited for before the remaining members are
// destroyed.
CommercialLabourTestPage::~CommercialLabourTestPage() {
    m_window.reset();
    m_controller.reset();
    waitFor([] { return !hasRunningFinalLabourSaves(); });
}

// The seed is taken by value, so the project id is written to the page's own copy and the test's
// seed stays as it was.
void CommercialLabourTestPage::open(CommercialLabourSeed seed, int width) {
    m_site = m_company.project();
    seed.model.projectId = m_site;
    if (seed.statement) {
        m_company.storeRow(m_site, *seed.statement);
    }
    // The seed gives a function instead of finished data, because the assignments depend on the
    // project id, which exists only from this point on.
    if (seed.teamSheetAssignments) {
        m_company.fixture.sql(QStringLiteral("INSERT INTO public.workspace_team_sheet_states (workspace_id, assignments_json, "
                                             "operatives_json) VALUES ($1::uuid, $2::jsonb, '[]'::jsonb) "
                                             "RETURNING workspace_id"),
                              {m_company.workspaceId, json::dump(seed.teamSheetAssignments(m_site))});
    }
    // Saving comes before the controller loads, so tests work on a model that has been through
    // storage, not on the seed itself.
    awaitTask(saveProjectLabourModel(seed.model));
    m_controller = std::make_unique<LabourModelController>(m_site, true);
    const projects::Project project = m_company.loadProject(m_site);
    awaitTask(m_controller->ensureLoaded(project, std::nullopt));
    m_window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(m_window.get());
    m_control = new CommercialLabourControl(*m_controller, project, m_window.get());
    layout->addWidget(m_control);
    // The stretch takes up the spare height of the tall window, so the control is not pulled apart
    // to fill it.
    layout->addStretch(1);
    m_window->resize(width, 2400);
    m_window->show();
    QApplication::processEvents();
}

void CommercialLabourTestPage::click(const QString& buttonName) {
    auto* button = find<QPushButton>(buttonName);
    ASSERT_TRUE(button) << buttonName.toStdString();
    button->click();
}

void CommercialLabourTestPage::choose(const QString& comboName, const QString& text) {
    auto* box = find<QComboBox>(comboName);
    ASSERT_TRUE(box) << comboName.toStdString();
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
    // Qt sends activated only for a user's choice, not for setCurrentIndex, so it is emitted by
    // hand to reach handlers that listen for it.
    emit box->activated(index);
}

QString CommercialLabourTestPage::metric(const QString& name) {
    QWidget* card = find<QWidget>(name);
    if (!card) {
        // A marker text makes the comparison in the test fail readably where a null card would
        // crash it.
        return QStringLiteral("<no metric>");
    }
    return card->findChild<QLabel*>(QStringLiteral("labourMetricValue"))->text();
}

QString CommercialLabourTestPage::summary() {
    auto* label = find<QLabel>(QStringLiteral("commercialActualSummary"));
    return label ? label->text() : QStringLiteral("<no summary>");
}

QStringList CommercialLabourTestPage::weekOptions() {
    QStringList options;
    if (auto* box = find<QComboBox>(QStringLiteral("commercialActualWeekChoice"))) {
        for (int index = 0; index < box->count(); ++index) {
            options << box->itemText(index);
        }
    }
    return options;
}

QStringList CommercialLabourTestPage::texts() {
    QStringList shown;
    for (const QLabel* label : m_control->findChildren<QLabel*>()) {
        if (label->isVisibleTo(m_window.get())) {
            shown << label->text();
        }
    }
    return shown;
}

// Polls the top-level widgets, since a dialog may appear some time after the click that asked for
// it. Hidden dialogs of the same name are passed over, and null is returned if none shows up in
// time.
QDialog* shownDialog(const QString& name) {
    QDialog* found = nullptr;
    waitFor([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->objectName() == name && dialog->isVisible()) {
                found = dialog;
            }
        }
        return found != nullptr;
    });
    return found;
}

void typeInto(QDialog* dialog, const QString& name, const QString& text) {
    auto* field = dialog->findChild<QLineEdit*>(name);
    ASSERT_TRUE(field) << name.toStdString();
    // The old text is cleared and the new one typed key by key, so the field reacts as it does to
    // real input. An empty text just clears it.
    field->selectAll();
    field->del();
    QTest::keyClicks(field, text);
}

void chooseIn(QDialog* dialog, const QString& comboName, const QString& text) {
    auto* box = dialog->findChild<QComboBox*>(comboName);
    ASSERT_TRUE(box) << comboName.toStdString();
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Searches from the top-level window, which for a dialog is the dialog itself. A hidden snack bar
// gives an empty string, as a missing one does.
QString snackBarText(QWidget* window) {
    auto* label = window->window()->findChild<QLabel*>(QStringLiteral("snackBarText"));
    return label && label->isVisibleTo(window->window()) ? label->text() : QString();
}

void clickIn(QDialog* dialog, const QString& buttonName) {
    auto* button = dialog->findChild<QPushButton*>(buttonName);
    ASSERT_TRUE(button) << buttonName.toStdString();
    button->click();
}

} // namespace corvane::labour::testing
