// The project health check page as its users work it, against the local backend: starting the
// route's standard or the company's template, restoring removed checks, two people changing the
// same check, the stages shown, checks linked to a design record, what a member without the
// actions right sees and may write, and the exported view.
#include "features/milestones/presentation/project_health_check_page.h"

#include "features/design/presentation/design_register_row.h"
#include "features/design_register/presentation/health_check_registration.h"
#include "features/milestones/domain/health_check_records.h"
#include "features/milestones/domain/health_check_view.h"
#include "features/milestones/domain/health_standard.h"
#include "features/milestones/presentation/health_check_dialogs.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/backend/table_query.h"
#include "core/json/json.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "features/actions/presentation/pdf/record_pdf_checks.h"
#include "features/workspaces/data/workspace_member_session.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace corvane::milestones {
namespace {

using namespace Qt::Literals::StringLiterals;
using corvane::testing::BackendFixture;
using corvane::testing::snackBarText;
using corvane::testing::TempAppData;
using corvane::testing::TestUser;
using corvane::testing::waitFor;

// Goes through every top-level window, since a dialog is found by its object name and not through
// the page. Hidden ones are skipped, so a closed dialog that still exists does not count as open.
QDialog* visibleDialog(const QString& name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (dialog && dialog->objectName() == name && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

// The result of the wait is dropped on purpose of the return value: after 15 seconds without the
// dialog the caller gets null, which is why callers assert on it before use.
QDialog* shownDialog(const QString& name) {
    waitFor([&] { return visibleDialog(name) != nullptr; }, 15000);
    return visibleDialog(name);
}

// The assertions return from this helper only. A missing or disabled button is recorded as a
// failure, but the calling test runs on to its next line.
void click(QAbstractButton* button) {
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    // The last argument is a delay before the press, longer than the double-click interval, so two
    // clicks in a row on one button are not taken as a double click.
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center(),
                      QApplication::doubleClickInterval() + 50);
}

// One person's window on the health check: their own client, sources and page.
struct HealthSession {
    // Declared before the container so that it is destroyed after it.
    std::unique_ptr<backend::SupabaseClient> client;
    std::unique_ptr<ProviderContainer> container;
    // Created without a parent widget, so this struct owns it and deletes it in the destructor.
    ProjectHealthCheckPage* page = nullptr;

    // The page holds on to the container it was built with, so it goes first. Pending events are
    // then worked off while the container still exists, and only after that is the container
    // released. The client outlives all of them.
    ~HealthSession() {
        delete page;
        QApplication::processEvents();
        container.reset();
    }

    // Searches the page's children only, so dialogs with their own window are looked up with
    // visibleDialog instead. Gives null when there is no such widget of that type.
    template <typename W = QWidget> W* find(const QString& name) const { return page->findChild<W*>(name); }
    // False both for a widget that does not exist and for one that is hidden, so a test for
    // absence need not know which of the two the page uses.
    bool shown(const QString& name) const {
        QWidget* widget = find(name);
        return widget && widget->isVisibleTo(page);
    }
    QPushButton* startButton() const { return find<QPushButton>(u"healthCheckStart"_s); }
    // Takes what the page lists under its current stage, filter and search, in the page's order.
    // The page's checks() is the wider list that the tests use for totals.
    QStringList visibleTitles() const {
        QStringList titles;
        for (const actions::ProjectActionItem& check : page->visibleChecks()) {
            titles << check.title;
        }
        return titles;
    }
    // All stage headings share one object name, and those hidden at the moment are left out.
    QStringList headings() const {
        QStringList texts;
        for (QLabel* label : page->findChildren<QLabel*>(u"healthStageHeading"_s)) {
            if (label->isVisibleTo(page)) {
                texts << label->text();
            }
        }
        return texts;
    }
    // The chips share one object name as well, so the accessible name tells them apart. Null if no
    // chip carries the label.
    QPushButton* chip(const QString& label) const {
        for (QPushButton* chip : page->findChildren<QPushButton*>(u"healthStageChip"_s)) {
            if (chip->accessibleName() == label) {
                return chip;
            }
        }
        return nullptr;
    }
    // The check's row, once the list shows it.
    design::DesignRegisterRow* rowOf(const QString& id) const {
        // Rows appear only once the list has loaded and the stage shown includes the check. If
        // that does not happen in time, the result may be null or a hidden row, so callers that go
        // on to use it assert first.
        waitFor([&] { return page->row(id) && page->row(id)->isVisibleTo(page); }, 15000);
        return page->row(id);
    }
    QPushButton* buttonUnder(const QString& id, const QString& name) const {
        // The link and open buttons sit beside the row and not inside it, so the search starts
        // from the row's parent. Null means that the row or the button does not exist, which the
        // viewer's test relies on.
        design::DesignRegisterRow* row = rowOf(id);
        return row ? row->parentWidget()->findChild<QPushButton*>(name) : nullptr;
    }
};

// A company on the local backend: its owner (a manager), an assigned editor and a member who may
// only view the projects.
class HealthCompany {
public:
    // The members below are already initialised here, so the fixture, the users and the workspace
    // exist when the two memberships are added. The preferences are closed after appData is set
    // up, and the destructor closes them again before appData goes away.
    HealthCompany() {
        closeAppPreferencesForTesting();
        design::registerHealthCheckHooks();
        editorMember = fixture.addMember(workspaceId, editor, Json{{"company_role", "user"}});
        viewerMember = fixture.addMember(workspaceId, viewer, Json{{"company_role", "user"}});
    }
    ~HealthCompany() { closeAppPreferencesForTesting(); }

    // Creates the project and assigns both members to it: each may view it, but only the editor
    // may edit. The owner gets no assignment row.
    projects::Project project(const Json& columns, const QString& name = u"Harbour Lofts"_s) const {
        const QString id = fixture.createProject(workspaceId, name, columns);
        for (const auto& [member, user, canEdit] :
             {std::tuple{editorMember, editor, true}, std::tuple{viewerMember, viewer, false}}) {
            fixture.insert(u"project_assignments"_s, Json{{"project_id", id.toStdString()},
                                                          {"workspace_id", workspaceId.toStdString()},
                                                          {"member_id", member.toStdString()},
                                                          {"user_id", user.id.toStdString()},
                                                          {"can_view", true},
                                                          {"can_edit", canEdit}});
        }
        // Filled in by hand from the arguments and not read back, so only these four fields are
        // set. The status given in the columns reaches the database but not this object.
        projects::Project made;
        made.id = id;
        made.workspaceId = workspaceId;
        made.projectName = name;
        made.procurementRoute =
            design::parseProcurementRoute(json::text(json::member(columns, "procurement_route")));
        return made;
    }
    // The status matters for the stage shown first: the stage test opens a planned project at
    // stage 3, whereas one on hold opens on all stages.
    projects::Project traditional(const QString& status = u"Planned"_s) const {
        return project(Json{{"procurement_route", "traditional"}, {"status", status.toStdString()}});
    }

    // A check written straight into the table (no row rules).
    QString check(const projects::Project& project, const QString& key, const QString& title, int stage,
                  const Json& columns = Json::object(), const QStringList& extraTags = {}) const {
        // The role is always "Estimator" and the area "actions". A test that needs another role
        // changes the tag afterwards, as the search for "h&s" does.
        const Json entry{{"key", key.toStdString()},
                         {"title", title.toStdString()},
                         {"role", "Estimator"},
                         {"phase", stage},
                         {"area", "actions"}};
        // Uses the same function as the tests' lookups, so the row gets the id and tags that
        // belong to this project and entry. A check made with a standard entry's key therefore
        // stands for that entry.
        actions::ProjectActionItem record =
            healthAction(project, entry, DateTime::fromQDateTime(QDateTime::currentDateTime()));
        record.tags.append(extraTags);
        Json row = record.toDatabaseJson();
        row["id"] = record.id.toStdString();
        // Applied last, so a given column wins over the record's own value: {"status", "Closed"}
        // turns the new check into a closed one.
        for (auto column = columns.begin(); column != columns.end(); ++column) {
            row[column.key()] = column.value();
        }
        fixture.insert(u"project_action_items"_s, row);
        return record.id;
    }
    // Counts table rows and not what the page lists, so a check tagged as removed and a plain site
    // note are included. The condition is put in brackets so that an OR inside it cannot reach
    // other projects.
    int count(const projects::Project& project, const QString& where = u"true"_s) const {
        return fixture
            .sqlValue(u"SELECT count(*) FROM project_action_items WHERE project_id = $1::uuid AND (%1)"_s.arg(
                          where),
                      {project.id})
            .toInt();
    }
    // A column name cannot be bound as a parameter, so it is placed into the statement while the
    // id is bound. The cast turns arrays such as the tags into one string, which the tests search
    // with contains().
    QString column(const QString& id, const QString& name) const {
        return fixture.sqlValue(u"SELECT %1::text FROM project_action_items WHERE id = $1"_s.arg(name), {id});
    }

    std::unique_ptr<HealthSession> open(const TestUser& user, const projects::Project& project,
                                        int initialStage = 1, bool waitForRights = true) const {
        auto session = std::make_unique<HealthSession>();
        // Each session has its own client, so two of them in one test act as two people who do not
        // share what they have loaded.
        session->client = corvane::testing::makeClient();
        session->container = std::make_unique<ProviderContainer>();
        workspaces::Workspace workspace{workspaceId, u"Quayside Build"_s, {}, {}};
        // Must come before the page is built, because the page takes its user and workspace from
        // this container.
        testing::actAsWorkspaceMember(*session->container, *session->client, user, workspace);
        session->page = new ProjectHealthCheckPage(*session->container, nullptr, project.id, initialStage);
        session->page->resize(1280, 1500);
        session->page->show();
        HealthSession* shown = session.get();
        waitFor([shown] { return shown->shown(u"healthCheckContent"_s); }, 20000);
        // The right to edit arrives after the content. Tests that write wait for it, since the
        // buttons they click depend on it. For a member who never gets it, waiting would only use
        // up the 15 seconds.
        if (waitForRights) {
            waitFor([shown] { return shown->page->canEdit(); }, 15000);
        }
        QApplication::processEvents();
        return session;
    }

    // Members are initialised in this order and destroyed in reverse: the fixture has to exist
    // before it can create users, and the owner before the workspace. The two member ids stay
    // empty until the constructor body fills them.
    TempAppData appData;
    BackendFixture fixture;
    TestUser owner = fixture.createUser(u"health-owner"_s, u"Morgan Lead"_s);
    TestUser editor = fixture.createUser(u"health-editor"_s);
    TestUser viewer = fixture.createUser(u"health-viewer"_s);
    QString workspaceId = fixture.createWorkspace(owner, u"Quayside Build"_s);
    QString editorMember;
    QString viewerMember;
};

// Runs the start button's dialog: `prepare` works it before "Add selected".
template <typename Prepare>
void startChecklist(HealthSession& session, const QString& title, Prepare prepare) {
    // Returns once the dialog has closed and the page is no longer busy, so the caller can look at
    // the outcome. As in click(), a failed assertion ends this helper and not the test that called
    // it.
    click(session.startButton());
    auto* dialog = qobject_cast<HealthStandardDialog*>(shownDialog(u"healthStandardDialog"_s));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), title);
    prepare(*dialog);
    click(dialog->addButton());
    // A whole standard is over a hundred inserts: slow on a busy machine.
    ASSERT_TRUE(waitFor([&] { return !visibleDialog(u"healthStandardDialog"_s) && !session.page->isBusy(); },
                        120000));
}

// Follows one standard from the empty page to the database and back: the dialog offers every entry
// ticked, the page writes them, and a second round must leave the table as it was.
TEST(ProjectHealthCheckPage, startingTheTraditionalStandardAddsEveryTickedCheckOnce) {
    HealthCompany company;
    const projects::Project project = company.traditional();
    auto session = company.open(company.owner, project);
    ASSERT_TRUE(waitFor([&] { return session->startButton()->isVisibleTo(session->page); }));
    EXPECT_EQ(session->startButton()->accessibleName(), u"Start Traditional checklist"_s);
    EXPECT_TRUE(session->find<QLabel>(u"healthCheckEmpty"_s)->isVisibleTo(session->page));

    // Set inside the dialog step and compared later with the title of the newest row.
    QString lastTicked;
    startChecklist(*session, u"Traditional suggested checklist"_s, [&](HealthStandardDialog& dialog) {
        QStringList stages;
        for (QLabel* heading : dialog.findChildren<QLabel*>(u"healthStandardStage"_s)) {
            stages << heading->text();
        }
        EXPECT_EQ(stages, (QStringList{u"1. Leads"_s, u"2. Tendering"_s, u"3. Submitted"_s, u"4. Pre-start"_s,
                                       u"5. Active"_s, u"6. Defects Period"_s, u"7. Completed"_s}));
        EXPECT_EQ(dialog.entryBoxes().size(), healthStandard(design::ProcurementRoute::Traditional).size());
        for (QCheckBox* box : dialog.entryBoxes()) {
            EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
        }
        EXPECT_EQ(dialog.width(), 700);
        corvane::testing::saveScreenshot(&dialog, u"health-check-selection-dialog"_s);
        // The first entry cleared and ticked again is added last.
        QCheckBox* first = dialog.entryBoxes().first();
        lastTicked = first->text();
        first->click();
        EXPECT_FALSE(first->isChecked());
        first->click();
    });
    const int standard = int(healthStandard(design::ProcurementRoute::Traditional).size());
    // The page's own list is awaited first, because it fills only after the inserts have been
    // loaded again. The table is then counted separately, so a row that the page fails to show, or
    // shows twice, would be noticed.
    ASSERT_TRUE(waitFor([&] { return session->page->checks().size() == standard; }, 30000))
        << snackBarText(session->page).toStdString();
    EXPECT_EQ(company.count(project), standard);
    // Looks up the second entry by the id that healthAction gives it. The time passed here is a
    // default one, so the row is found only because the id does not depend on when the check was
    // created.
    const HealthEntry appraisal = healthStandard(design::ProcurementRoute::Traditional).at(1);
    EXPECT_EQ(company.column(healthAction(project, appraisal, DateTime()).id, u"title"_s),
              u"Project Appraisal"_s);
    // Rows are written in the order in which the entries were ticked, so the entry ticked again
    // has the latest creation time.
    EXPECT_EQ(company.fixture.sqlValue(u"SELECT title FROM project_action_items WHERE project_id = $1::uuid "
                                       "ORDER BY created_at DESC LIMIT 1"_s,
                                       {project.id}),
              lastTicked);
    ASSERT_TRUE(
        waitFor([&] { return session->startButton()->accessibleName() == u"Add from route standard"_s; }));
    // Stage 1 of the Traditional standard has ten entries and none is closed yet, hence 0/10.
    EXPECT_EQ(session->headings().first(), u"1. Leads \u00B7 0/10 closed"_s);
    EXPECT_EQ(session->find<QLabel>(u"healthCheckSummary"_s)->text(),
              u"Traditional \u00B7 0 of %1 closed \u00B7 0 overdue"_s.arg(standard));
    corvane::testing::saveScreenshot(session->page, u"health-check-page-started"_s);

    // Every entry's check is there already: starting again adds nothing.
    startChecklist(*session, u"Traditional suggested checklist"_s, [](HealthStandardDialog&) {});
    EXPECT_EQ(company.count(project), standard);
    // Adding entries that already exist is no error, so no message may appear.
    EXPECT_TRUE(snackBarText(session->page).isEmpty()) << snackBarText(session->page).toStdString();
}

// The template has three entries, and the middle one has phase 9, which is no stage. The dialog
// lists the other two, yet adding them runs into the middle entry: "Survey booked" is written,
// then the run fails, and "Price agreed" is not reached.
TEST(ProjectHealthCheckPage, aCompanyTemplateReplacesTheStandardAndStopsAtACheckOfNoStage) {
    HealthCompany company;
    const Json entries = Json::array(
        {Json{{"key", "t-survey"},
              {"title", "Survey booked"},
              {"role", "Estimator"},
              {"phase", 1},
              {"area", "site-survey"}},
         Json{{"key", "t-odd"}, {"title", "Stage nine check"}, {"role", "Director"}, {"phase", 9}},
         Json{{"key", "t-price"}, {"title", "Price agreed"}, {"role", "Estimator"}, {"phase", 2}}});
    // The sheet key is the one healthTemplateKey gives for the Traditional route. The row has to
    // be there before the page opens, so that the dialog offers the template in place of the
    // built-in list.
    company.fixture.insert(u"company_checklist_templates"_s,
                           Json{{"workspace_id", company.workspaceId.toStdString()},
                                {"sheet_key", "health-check:traditional"},
                                {"entries", entries}});
    const projects::Project project = company.traditional();
    auto session = company.open(company.owner, project);
    startChecklist(*session, u"Traditional company standard"_s, [](HealthStandardDialog& dialog) {
        QStringList listed;
        for (QCheckBox* box : dialog.entryBoxes()) {
            listed << box->text();
        }
        EXPECT_EQ(listed, (QStringList{u"Survey booked"_s, u"Price agreed"_s}));
    });
    // Waits for the failure message first, because the number of rows says something about where
    // the run stopped only after it has ended.
    ASSERT_TRUE(waitFor([&] { return snackBarText(session->page) == kHealthStandardFailed; }, 30000));
    ASSERT_TRUE(waitFor([&] { return session->visibleTitles() == QStringList{u"Survey booked"_s}; }, 15000));
    EXPECT_EQ(company.count(project), 1);
}

TEST(ProjectHealthCheckPage, aRemovedCheckIsRestoredAndAHandAddedTwinAddsNothing) {
    HealthCompany company;
    const projects::Project project = company.traditional();
    const QList<HealthEntry> standard = healthStandard(design::ProcurementRoute::Traditional);
    // Has the key of the standard's first entry and the removed tag, so the table holds the very
    // check that the dialog is about to offer.
    const QString removed = company.check(project, json::textOr(json::member(standard.first(), "key")),
                                          json::textOr(json::member(standard.first(), "title")), 1,
                                          Json::object(), {kHealthRemovedTag});
    auto session = company.open(company.owner, project);
    // The row exists, but its tag keeps it off the page.
    EXPECT_TRUE(session->page->checks().isEmpty());
    startChecklist(*session, u"Traditional suggested checklist"_s, [](HealthStandardDialog& dialog) {
        // Clearing every tick disables the add button. One tick is then enough to enable it again,
        // and only that entry is added.
        click(dialog.clearButton());
        EXPECT_FALSE(dialog.addButton()->isEnabled());
        dialog.entryBoxes().first()->click();
    });
    ASSERT_TRUE(waitFor([&] { return session->page->checks().size() == 1; }, 30000))
        << snackBarText(session->page).toStdString();
    // Still one row: the existing check was brought back by taking off its tag, and no second one
    // was inserted.
    EXPECT_EQ(company.count(project), 1);
    EXPECT_FALSE(company.column(removed, u"tags"_s).contains(u"health-removed"_s));

    // A hand-added check of an existing title and stage is the same check.
    click(session->find<QPushButton>(u"healthCheckAdd"_s));
    auto* dialog = qobject_cast<HealthClassificationDialog*>(shownDialog(u"healthClassificationDialog"_s));
    ASSERT_TRUE(dialog);
    // The added spaces must not make it a different title: it is compared without them.
    dialog->titleField()->setText(u"  "_s + json::textOr(json::member(standard.first(), "title")) + u" "_s);
    click(dialog->saveButton());
    ASSERT_TRUE(waitFor([&] { return !visibleDialog(u"healthClassificationDialog"_s); }));
    // There is no event to wait for when nothing should happen. The condition is never true, so
    // this keeps the event loop running for 1.5 seconds, giving an unwanted insert time to reach
    // the table before the count.
    waitFor([] { return false; }, 1500);
    EXPECT_EQ(company.count(project), 1);

    // A new one joins its stage with the role and area chosen.
    click(session->find<QPushButton>(u"healthCheckAdd"_s));
    dialog = qobject_cast<HealthClassificationDialog*>(shownDialog(u"healthClassificationDialog"_s));
    ASSERT_TRUE(dialog);
    dialog->titleField()->setText(u"Neighbour letters sent"_s);
    // The choice is zero-based, so index 0 is stage 1 and index 1, used further down, is stage 2.
    dialog->stageChoice()->setCurrentIndex(0);
    dialog->roleField()->setText(u"Site Manager"_s);
    dialog->areaChoice()->setCurrentText(u"photo-log"_s);
    click(dialog->saveButton());
    ASSERT_TRUE(waitFor([&] { return session->page->checks().size() == 2; }, 30000));
    // The new check comes last in the page's list, which also holds the restored one. Its id is
    // kept for the steps that follow, since title, role and stage are about to be shown or
    // changed.
    const actions::ProjectActionItem added = session->page->checks().last();
    EXPECT_EQ(added.title, u"Neighbour letters sent"_s);
    EXPECT_EQ(healthTag(added, u"role"_s), u"Site Manager"_s);
    // The button's text follows from the chosen area: "photo-log" reads "photo log".
    EXPECT_EQ(session->buttonUnder(added.id, u"healthOpenArea"_s)->text(), u"Open photo log"_s);

    // Reclassified: the stage and role tags are replaced, the others kept.
    click(session->rowOf(added.id)->editButton());
    dialog = qobject_cast<HealthClassificationDialog*>(shownDialog(u"healthClassificationDialog"_s));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), u"Edit check classification"_s);
    EXPECT_EQ(dialog->titleField()->text(), u"Neighbour letters sent"_s);
    EXPECT_EQ(dialog->roleField()->text(), u"Site Manager"_s);
    EXPECT_EQ(dialog->areaChoice()->currentText(), u"photo-log"_s);
    dialog->stageChoice()->setCurrentIndex(1);
    dialog->roleField()->setText(u"Director"_s);
    click(dialog->saveButton());
    // Asks the database and not the page, so the save itself is proved. Phase and milestone tags
    // move together, and the old role has to be gone, not merely joined by the new one.
    ASSERT_TRUE(waitFor(
        [&] {
            const QString tags = company.column(added.id, u"tags"_s);
            return tags.contains(u"health-phase:2"_s) && tags.contains(u"health-milestone:2"_s) &&
                   tags.contains(u"health-role:Director"_s) && !tags.contains(u"Site Manager"_s);
        },
        15000));
    EXPECT_TRUE(company.column(added.id, u"tags"_s).contains(u"health-area:photo-log"_s));

    // The responsible role edited in the row is the check's role.
    ASSERT_TRUE(waitFor(
        [&] { return session->page->checks().last().tags.contains(u"health-role:Director"_s); }, 15000));
    // Now a stage 2 check: shown under all stages.
    click(session->chip(u"All stages"_s));
    design::DesignRegisterRow* row = session->rowOf(added.id);
    ASSERT_TRUE(row && row->columnInput(u"package"_s));
    // In this register the package column holds the responsible role, so saving it must rewrite
    // the role tag.
    row->columnInput(u"package"_s)->setPlainText(u"Estimator"_s);
    // The save button shows up only once the row has an unsaved change.
    ASSERT_TRUE(waitFor([&] { return row->saveButton()->isVisible(); }));
    click(row->saveButton());
    ASSERT_TRUE(waitFor(
        [&] { return company.column(added.id, u"tags"_s).contains(u"health-role:Estimator"_s); }, 15000))
        << snackBarText(session->page).toStdString();
}

// Both pages load the check before either writes. The editor's save moves the row's updated_at on,
// so the owner's page holds an outdated copy, and neither its save nor its removal may go through
// until it is refreshed.
TEST(ProjectHealthCheckPage, aCheckChangedByAnotherPersonIsNeitherSavedNorRemovedUntilRefreshed) {
    HealthCompany company;
    const projects::Project project = company.traditional();
    const QString id = company.check(project, u"k-fire"_s, u"Fire strategy agreed"_s, 1);
    auto mine = company.open(company.owner, project);
    auto theirs = company.open(company.editor, project);
    design::DesignRegisterRow* their = theirs->rowOf(id);
    ASSERT_TRUE(their && their->updateInput());
    their->updateInput()->setPlainText(u"Consultant booked"_s);
    click(their->saveButton());
    // The other person's change has to be in the table before the owner saves, otherwise there
    // would be no conflict to detect.
    ASSERT_TRUE(waitFor(
        [&] { return company.column(id, u"client_journal"_s).contains(u"Consultant booked"_s); }, 15000));

    design::DesignRegisterRow* row = mine->rowOf(id);
    ASSERT_TRUE(row && row->updateInput());
    // Held to the limit as it is typed.
    row->updateInput()->setPlainText(QString(520, u'x'));
    // 520 characters were put in, so the last 20 are cut off.
    EXPECT_EQ(row->updateInput()->toPlainText().size(), 500);
    row->updateInput()->setPlainText(u"Strategy issued"_s);
    click(row->saveButton());
    ASSERT_TRUE(waitFor([&] { return snackBarText(mine->page) == kHealthNotSaved; }, 15000));
    EXPECT_FALSE(company.column(id, u"client_journal"_s).contains(u"Strategy issued"_s));
    // A refused save keeps the typed text in the field, so the user does not lose it.
    EXPECT_EQ(row->updateInput()->toPlainText(), u"Strategy issued"_s);

    // Set aside, the update leaves the row's actions free again.
    row->updateInput()->setPlainText(QString());
    // Removal is held to the same rule as saving: the outdated copy is refused and the row stays
    // in the table.
    click(row->deleteButton());
    QDialog* confirm = shownDialog(u"healthRemoveDialog"_s);
    ASSERT_TRUE(confirm);
    click(confirm->findChild<QPushButton*>(u"healthRemoveConfirm"_s));
    ASSERT_TRUE(waitFor([&] { return snackBarText(mine->page) == kHealthRemoveFailed; }, 15000));
    EXPECT_EQ(company.count(project), 1);

    // After a refresh both land.
    click(mine->find<QToolButton>(u"healthCheckRefresh"_s));
    // The next save is accepted only if the page knows the row's current updated_at. Both times
    // are brought to the same UTC form before they are compared, because the database writes its
    // text differently.
    ASSERT_TRUE(waitFor(
        [&] {
            const auto checks = mine->page->checks();
            return checks.size() == 1 &&
                   checks.first().updatedAt.toUtcIsoString() ==
                       DateTime::parse(company.column(id, u"updated_at"_s))->toUtcIsoString();
        },
        15000));
    // Fetched again, since the refresh may have put a new widget in place of the one used before.
    row = mine->rowOf(id);
    ASSERT_TRUE(row);
    row->updateInput()->setPlainText(u"Strategy issued"_s);
    click(row->saveButton());
    ASSERT_TRUE(waitFor(
        [&] { return company.column(id, u"client_journal"_s).contains(u"Strategy issued"_s); }, 15000));
    // The owner's own save moves updated_at on once more, so the page has to catch up again before
    // the removal, or that would be refused as outdated.
    ASSERT_TRUE(waitFor(
        [&] {
            return mine->page->checks().size() == 1 &&
                   mine->page->checks().first().updatedAt.toUtcIsoString() ==
                       DateTime::parse(company.column(id, u"updated_at"_s))->toUtcIsoString();
        },
        15000));
    click(mine->rowOf(id)->deleteButton());
    confirm = shownDialog(u"healthRemoveDialog"_s);
    ASSERT_TRUE(confirm);
    click(confirm->findChild<QPushButton*>(u"healthRemoveConfirm"_s));
    // The row itself is deleted here, whereas the restore test starts from one that is kept with a
    // tag.
    ASSERT_TRUE(waitFor([&] { return company.count(project) == 0; }, 15000));
}

TEST(ProjectHealthCheckPage, theStageShownFollowsTheStatusTheChipsTheFilterAndTheSearch) {
    HealthCompany company;
    const projects::Project planned = company.traditional();
    // Six checks over four stages: two in stage 1, one in stage 2, two in stage 3 and one in stage
    // 4. One check of stage 1 and one of stage 3 are closed, so each view below gives a different
    // list.
    company.check(planned, u"a"_s, u"Lead appraisal"_s, 1);
    company.check(planned, u"b"_s, u"Credit check"_s, 1, Json{{"status", "Closed"}});
    company.check(planned, u"c"_s, u"Tender issued"_s, 2);
    company.check(planned, u"d"_s, u"Drawings received"_s, 3);
    company.check(planned, u"e"_s, u"Contract signed"_s, 3, Json{{"status", "Closed"}});
    const QString hs = company.check(planned, u"f"_s, u"Site setup"_s, 4);
    // The helper always writes the role "Estimator", so the tag is swapped in the table before the
    // page loads it.
    company.fixture.sql(
        u"UPDATE project_action_items SET tags = array_replace(tags, 'health-role:Estimator', 'health-role:H&S') WHERE id = $1 RETURNING id"_s,
        {hs});
    auto session = company.open(company.owner, planned, 3);

    EXPECT_EQ(session->page->currentStage(), 3);
    EXPECT_TRUE(session->chip(u"Submitted"_s)->isChecked());
    // The page opens with stage 3 in full plus whatever is still open from earlier stages. So the
    // closed "Credit check" of stage 1 is left out, the closed "Contract signed" of stage 3 is
    // shown, and "Site setup" of stage 4 is not due yet.
    ASSERT_TRUE(waitFor([&] {
        return session->visibleTitles() == QStringList{u"Lead appraisal"_s, u"Tender issued"_s,
                                                       u"Drawings received"_s, u"Contract signed"_s};
    })) << session->visibleTitles().join(u", "_s).toStdString();
    // The headings count every check of the stage and not just those listed: stage 1 reads 1/2
    // although its closed check is hidden.
    EXPECT_EQ(session->headings(),
              (QStringList{u"1. Leads \u00B7 1/2 closed"_s, u"2. Tendering \u00B7 0/1 closed"_s,
                           u"3. Submitted \u00B7 1/2 closed"_s}));
    corvane::testing::saveScreenshot(session->page, u"health-check-page-stages"_s);

    // Clicking the chip of the stage already shown narrows the list to that stage alone, without
    // the open checks of earlier ones.
    click(session->chip(u"Submitted"_s));
    EXPECT_EQ(session->visibleTitles(), (QStringList{u"Drawings received"_s, u"Contract signed"_s}));
    // The filter lists open checks from all stages, later ones included, which gives four of the
    // six.
    click(session->find<QPushButton>(u"healthOutstandingFilter"_s));
    EXPECT_EQ(session->visibleTitles(), (QStringList{u"Lead appraisal"_s, u"Tender issued"_s,
                                                     u"Drawings received"_s, u"Site setup"_s}));
    // Either sign is enough that the filter has taken over from the chosen stage: the "All stages"
    // chip is on or the "Submitted" chip is off.
    EXPECT_TRUE(session->chip(u"All stages"_s)->isChecked() || !session->chip(u"Submitted"_s)->isChecked());
    click(session->chip(u"All stages"_s));
    EXPECT_EQ(session->visibleTitles().size(), 6);
    // No title contains these letters, so the match comes from the role "H&S", and it ignores
    // case.
    QTest::keyClicks(session->find<QLineEdit>(u"healthCheckSearch"_s), u"h&s"_s);
    EXPECT_EQ(session->visibleTitles(), QStringList{u"Site setup"_s});
    session->find<QLineEdit>(u"healthCheckSearch"_s)->setText(u"nothing like it"_s);
    EXPECT_TRUE(session->find<QLabel>(u"healthCheckEmpty"_s)->isVisibleTo(session->page));

    // A project on hold has no stage to point at, so the asked-for stage 3 gives way to 0, which
    // stands for all stages. Closed checks are listed there too.
    const projects::Project held = company.traditional(u"On-Hold"_s);
    company.check(held, u"a"_s, u"Lead appraisal"_s, 1);
    company.check(held, u"g"_s, u"Final account"_s, 7, Json{{"status", "Closed"}});
    auto onHold = company.open(company.owner, held, 3);
    EXPECT_EQ(onHold->page->currentStage(), 0);
    EXPECT_TRUE(onHold->chip(u"All stages"_s)->isChecked());
    EXPECT_EQ(onHold->visibleTitles(), (QStringList{u"Lead appraisal"_s, u"Final account"_s}));
}

TEST(ProjectHealthCheckPage, aCheckLinkedToADesignRecordFollowsItAndSaysWhenItHasGone) {
    HealthCompany company;
    const projects::Project project = company.project(Json{{"procurement_route", "designBuild"}});
    const QString id = company.check(project, u"k-concept"_s, u"Concept agreed"_s, 2);
    // A fresh id for each run, used again below to find the tag and to change and delete the
    // record.
    const QString design = u"design-"_s + BackendFixture::uniqueSuffix();
    company.fixture.insert(u"project_design_records"_s, Json{{"id", design.toStdString()},
                                                             {"project_id", project.id.toStdString()},
                                                             {"kind", "deliverable"},
                                                             {"status", "open"},
                                                             {"title", "Concept pack"}});
    // An assigned editor, not a manager, works the project's checks.
    auto session = company.open(company.editor, project, 2);
    design::DesignRegisterRow* row = session->rowOf(id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->findChild<QLabel*>(u"designRowSection"_s)->text(), u"Project check"_s);
    // While the check is completed by hand, its status chip has a menu to change it. The same chip
    // loses the menu once the check is linked.
    EXPECT_TRUE(row->statusChip()->menu());

    click(session->buttonUnder(id, u"healthLinkSource"_s));
    auto* dialog = qobject_cast<HealthSourceLinkDialog*>(shownDialog(u"healthLinkDialog"_s));
    ASSERT_TRUE(dialog);
    QStringList options;
    for (QPushButton* option : dialog->optionButtons()) {
        options << option->accessibleName();
    }
    // Removing the link is offered even before there is one, after the records to choose from.
    EXPECT_EQ(options,
              (QStringList{u"Design \u00B7 Concept pack"_s, u"Remove link \u2014 use manual completion"_s}));
    click(dialog->optionButtons().first());
    // The row is looked up anew on each pass, because saving the link may replace its widget.
    ASSERT_TRUE(waitFor(
        [&] {
            design::DesignRegisterRow* linked = session->page->row(id);
            return linked && linked->isVisibleTo(session->page) &&
                   linked->findChild<QLabel*>(u"designRowSection"_s)->text() ==
                       u"Completion linked to source"_s;
        },
        15000));
    // The link is stored as a tag made of a prefix and the record's id, so no column of its own is
    // needed.
    EXPECT_TRUE(company.column(id, u"tags"_s).contains(u"health-source-design:"_s + design));
    // The status now comes from the design record, so it can no longer be set by hand.
    EXPECT_FALSE(session->page->row(id)->statusChip()->menu());

    // Changed behind the page's back, so the refresh is what brings the new status in. The check
    // then counts as closed without anyone having edited it.
    company.fixture.sql(u"UPDATE project_design_records SET status = 'complete' WHERE id = $1 RETURNING id"_s,
                        {design});
    click(session->find<QToolButton>(u"healthCheckRefresh"_s));
    ASSERT_TRUE(waitFor(
        [&] { return !session->page->checks().isEmpty() && session->page->checks().first().isClosed(); },
        15000));

    // With the record gone, the check keeps its link and its row tells the user to look at it.
    company.fixture.sql(u"DELETE FROM project_design_records WHERE id = $1 RETURNING id"_s, {design});
    click(session->find<QToolButton>(u"healthCheckRefresh"_s));
    ASSERT_TRUE(waitFor(
        [&] {
            design::DesignRegisterRow* gone = session->page->row(id);
            return gone && gone->isVisibleTo(session->page) &&
                   gone->findChild<QLabel*>(u"designRowSection"_s)->text() ==
                       u"Linked source unavailable \u2014 review link"_s;
        },
        15000));
    // The unavailable mark belongs to what the page works out from the missing record. It must not
    // be written to the table, where it would outlast its cause.
    EXPECT_FALSE(company.column(id, u"tags"_s).contains(kHealthSourceUnavailableTag));
}

TEST(ProjectHealthCheckPage, aMemberWithoutTheActionsRightOnlyViewsAndTheBackendRefusesTheirWrites) {
    HealthCompany company;
    const projects::Project project = company.traditional();
    const QString id = company.check(project, u"k-credit"_s, u"Credit check"_s, 1);
    // The last argument skips the wait for the right to edit, which this member never gets.
    auto session = company.open(company.viewer, project, 1, false);
    design::DesignRegisterRow* row = session->rowOf(id);
    ASSERT_TRUE(row);
    // Gives rights that arrive late half a second to do so. Without it the checks below could pass
    // merely because the page had not heard yet.
    waitFor([] { return false; }, 500);
    EXPECT_FALSE(session->page->canEdit());
    EXPECT_FALSE(session->shown(u"healthCheckStart"_s));
    EXPECT_FALSE(session->shown(u"healthCheckAdd"_s));
    EXPECT_FALSE(session->shown(u"healthCompanyTemplates"_s));
    // The link button is not created at all for a viewer, while the button that opens the area
    // stays, since it changes nothing.
    EXPECT_FALSE(session->buttonUnder(id, u"healthLinkSource"_s));
    EXPECT_TRUE(session->buttonUnder(id, u"healthOpenArea"_s)->isVisibleTo(session->page));
    EXPECT_TRUE(session->shown(u"healthCheckExport"_s));
    EXPECT_TRUE(session->shown(u"healthOutstandingFilter"_s));
    EXPECT_TRUE(session->shown(u"healthCheckSearch"_s));
    EXPECT_TRUE(session->chip(u"Leads"_s)->isVisibleTo(session->page));
    // The row is built without inputs and buttons, and its status chip without a menu, so there is
    // nothing to turn off.
    EXPECT_FALSE(row->updateInput());
    EXPECT_FALSE(row->editButton());
    EXPECT_FALSE(row->deleteButton());
    EXPECT_FALSE(row->statusChip()->menu());

    // Straight to the backend: neither a change nor a new check is taken.
    backend::TableQuery update(session->client->core(), u"project_action_items"_s);
    // A row-level rule hides the row from the update instead of raising an error, so a refusal
    // shows as an empty list of changed ids. The status is then read through the fixture to
    // confirm it.
    update.update(Json{{"status", "Closed"}}).eq(u"id"_s, id).select(u"id"_s);
    const Json updated = async::runToCompletion(update.execute(), std::chrono::seconds(30));
    EXPECT_TRUE(updated.is_array() && updated.empty()) << updated.dump();
    EXPECT_EQ(company.column(id, u"status"_s), u"Open"_s);
    backend::TableQuery insert(session->client->core(), u"project_action_items"_s);
    // The tag is what makes this row a health check. The insert further down differs by leaving it
    // out, and that one is accepted.
    insert.insert(Json{{"project_id", project.id.toStdString()},
                       {"title", "Sneaked in"},
                       {"tags", Json::array({"project-health-check"})}});
    // Unlike the update, a refused insert comes back as an error, hence the exception.
    EXPECT_THROW(async::runToCompletion(insert.execute(), std::chrono::seconds(30)), std::exception);
    // Their other site records stay theirs to write.
    backend::TableQuery own(session->client->core(), u"project_action_items"_s);
    own.insert(Json{{"project_id", project.id.toStdString()}, {"title", "Site note"}});
    EXPECT_NO_THROW(async::runToCompletion(own.execute(), std::chrono::seconds(30)));
    // The check made at the start and the site note. The refused insert left no row.
    EXPECT_EQ(company.count(project), 2);
}

TEST(ProjectHealthCheckPage, theExportedViewListsItsChecksUnderTheirStages) {
    HealthCompany company;
    corvane::testing::InstalledDialogs restore;
    std::shared_ptr<corvane::testing::FakeFileSaveDialog> saves =
        corvane::testing::FakeFileSaveDialog::install();
    const projects::Project project = company.traditional();
    company.check(project, u"a"_s, u"Lead appraisal"_s, 1);
    company.check(project, u"d"_s, u"Drawings received"_s, 3);
    auto session = company.open(company.owner, project, 3);
    ASSERT_TRUE(waitFor([&] { return session->visibleTitles().size() == 2; }));
    QTemporaryDir folder;
    // The answer has to be set before the click, because the export asks for a path straight away
    // and the fake dialog replies with this one.
    saves->answer(folder.filePath(u"health.pdf"_s));
    click(session->find<QPushButton>(u"healthCheckExport"_s));
    ASSERT_TRUE(waitFor([&] { return QFile::exists(folder.filePath(u"health.pdf"_s)); }, 30000));
    // Exactly one request, so the user is asked for a place only once. It also guards the access
    // to the first request below.
    ASSERT_EQ(saves->requests().size(), 1u);
    EXPECT_TRUE(saves->requests().front().suggestedName.endsWith(kHealthCheckFileName));
    QFile written(folder.filePath(u"health.pdf"_s));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QStringList lines = corvane::testing::pdfTextLines(written.readAll());
    // Each check has to follow the heading of its own stage, so the order matters here and not
    // just the presence of the texts.
    corvane::testing::expectTextsInOrder(lines, {u"PROJECT HEALTH CHECK"_s, u"Harbour Lofts"_s, u"1. Leads"_s,
                                                 u"Lead appraisal"_s, u"3. Submitted"_s,
                                                 u"Drawings received"_s, u"Project Health Check"_s});
}

} // namespace
} // namespace corvane::milestones
