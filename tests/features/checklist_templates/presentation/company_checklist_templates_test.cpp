// The company checklist template control over the local backend, driven as a user would.
#include "features/checklist_templates/presentation/company_checklist_templates.h"

#include "features/auth/data/auth_providers.h"

#include "backend/support/backend_fixture.h"
#include "backend/support/backend_process.h"
#include "core/backend/backend_test_client.h"
#include "core/state/provider_container.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::checklist_templates;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Needs the exact text and gives the first match, or null when no button carries it.
QPushButton* buttonTexted(QWidget* root, const QString& text) {
    for (QPushButton* candidate : root->findChildren<QPushButton*>()) {
        if (candidate->text() == text) {
            return candidate;
        }
    }
    return nullptr;
}

QList<Json> items(std::initializer_list<const char*> titles) {
    QList<Json> result;
    for (const char* title : titles) {
        result.append(Json{{"title", title}, {"section", "General"}});
    }
    return result;
}

const QString kSheet = QStringLiteral("records:Snag List");

// One person's copy of a sheet: their own container and window, as on their own device.
struct Sheet {
    // Declared before the window so that it is destroyed after it: the control belongs to the
    // window and was built on this container.
    ProviderContainer container;
    QWidget window;
    CompanyChecklistTemplates* control = nullptr;
    // One list for each time a template was applied, in the order the items were handed over.
    QList<QList<Json>> applied;

    Sheet(backend::SupabaseClient* client, const QString& workspaceId, const QString& sheetKey, QList<Json> entries) {
        // The client has to be in place before the control is built with this container.
        container.overrideWithValue(auth::supabaseProvider, client);
        // Records the items and finishes at once. It captures this, so the Sheet must stay where
        // it is for as long as the control can call it.
        const ApplyChecklistItems onApply = [this](QList<Json> chosen) -> QCoro::Task<void> {
            applied.append(chosen);
            co_return;
        };
        control = new CompanyChecklistTemplates(container, workspaceId, sheetKey, std::move(entries), onApply, false, &window);
        window.resize(900, 500);
        // The tests ask isVisible() of the buttons, which is false for children of a window that
        // is not shown.
        window.show();
    }

    // The template and the right to save are in.
    bool settled() {
        // Two separate answers are awaited: an enabled apply button means a template was read, and
        // a visible save button means the user may save. Saving before both are in could miss the
        // version the copy should hold.
        return waitFor([&] { return control->applyButton()->isEnabled() && control->saveButton()->isVisible(); });
    }

    // Saves through the confirmation; returns the snack bar's text.
    QString save(const QString& confirm) {
        // Only the answer to this save counts.
        delete window.findChild<QWidget*>(QStringLiteral("snackBar"));
        QTest::mouseClick(control->saveButton(), Qt::LeftButton);
        // A missing dialog or button is returned as a text in angle brackets, so the caller's
        // comparison fails and prints the reason.
        QDialog* dialog = waitForDialog(&window, "saveTemplateDialog");
        if (!dialog) {
            return QStringLiteral("<no dialog>");
        }
        QPushButton* button = buttonTexted(dialog, confirm);
        if (!button) {
            return QStringLiteral("<no ") + confirm + QStringLiteral(">");
        }
        QTest::mouseClick(button, Qt::LeftButton);
        // The result is not checked: after a timeout the text is empty, and the caller's
        // comparison fails on that.
        waitFor([&] { return !snackBarText(&window).isEmpty(); });
        return snackBarText(&window);
    }
};

// The fixture gives each test a workspace with its owner, and a client that acts as that owner.
// Other users and clients are made in the tests that need them.
class ChecklistTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_workspaceId = m_fixture.createWorkspace(m_owner, QStringLiteral("Harbour"));
        m_client = makeClient();
        callAs(*m_client, m_owner.token);
    }

    // Reads the table by SQL, not through the control or its client, so it shows what was really
    // stored. A missing row comes back as a null Json.
    Json storedRow(const QString& sheetKey) const {
        const Json rows = m_fixture.sql(QStringLiteral("SELECT entries, version FROM company_checklist_templates "
                                                       "WHERE workspace_id = $1::uuid AND sheet_key = $2"),
                                        {m_workspaceId, sheetKey});
        return rows.empty() ? Json() : rows[0];
    }

    // Must stay above m_owner, whose initialiser already uses it; members are initialised in the
    // order of their declaration.
    BackendFixture m_fixture;
    TestUser m_owner = m_fixture.createUser(QStringLiteral("owner"));
    QString m_workspaceId;
    std::unique_ptr<backend::SupabaseClient> m_client;
};

TEST_F(ChecklistTemplatesTest, openedWithTheBackendAwayTheTemplatesAreFetchedAgainOnTheirOwnOnceItAnswers) {
    m_fixture.insert(QStringLiteral("company_checklist_templates"),
                     Json{{"workspace_id", m_workspaceId.toStdString()}, {"sheet_key", kSheet.toStdString()},
                          {"entries", Json::array({Json{{"title", "Original"}}})}});
    // The owner on a backend service of the test's own, which the test stops and starts again.
    BackendProcess own;
    ASSERT_TRUE(own.start());
    backend::SupabaseClientOptions options;
    // The address is taken once, so the service must answer at the same one after its restart for
    // this client to reach it again.
    options.url = QUrl(own.url());
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    options.sessionStorage = std::make_shared<MemorySecureStorage>();
    backend::SupabaseClient client(options);
    callAs(client, m_owner.token);
    // Stopped before the Sheet is built, so the control's first reads already fail.
    own.stop();

    Sheet sheet(&client, m_workspaceId, kSheet, items({"Doors"}));
    // A failed read must be visible as such, and not look like a company without a template.
    ASSERT_TRUE(waitFor([&] { return sheet.control->retryButton()->isVisible(); }));
    EXPECT_EQ(sheet.control->retryButton()->text(), QStringLiteral("Templates unavailable \u2014 retry"));
    EXPECT_FALSE(sheet.control->applyButton()->isEnabled());

    // Back: any read that reaches the backend is enough; nobody presses retry.
    ASSERT_TRUE(own.start());
    // The read is of another table and is not made by the control: its success alone must set off
    // the new fetch.
    run(client.from(QStringLiteral("projects")).select().execute());
    EXPECT_TRUE(waitFor([&] { return sheet.control->applyButton()->isEnabled(); }));
    EXPECT_FALSE(sheet.control->retryButton()->isVisible());
    EXPECT_TRUE(waitFor([&] { return sheet.control->saveButton()->isVisible(); })) << "the right to save is read again too";
}

TEST_F(ChecklistTemplatesTest, aTemplateReplacedFromTwoStaleCopiesGivesTheVersionConflictMessageAndKeepsTheFirstReplacement) {
    m_fixture.insert(QStringLiteral("company_checklist_templates"),
                     Json{{"workspace_id", m_workspaceId.toStdString()}, {"sheet_key", kSheet.toStdString()},
                          {"entries", Json::array({Json{{"title", "Original"}}})}});
    // Both copies are opened and settled before either saves, so both hold version 1 of the stored
    // row.
    Sheet first(m_client.get(), m_workspaceId, kSheet, items({"Doors", "Windows"}));
    Sheet second(m_client.get(), m_workspaceId, kSheet, items({"Roof"}));
    ASSERT_TRUE(first.settled());
    ASSERT_TRUE(second.settled());

    // The button reads "Replace template" because a row is already stored. The replacement is made
    // from version 1 and raises it to 2.
    EXPECT_EQ(first.save(QStringLiteral("Replace template")),
              QStringLiteral("Company template saved. Other projects can apply their own copy."));
    EXPECT_EQ(storedRow(kSheet)["version"], 2);

    // The second copy still holds version 1.
    EXPECT_EQ(second.save(QStringLiteral("Replace template")),
              QStringLiteral("Template was not saved. Check your connection and company permissions, then refresh and retry."));
    const Json stored = storedRow(kSheet);
    // A second save that got through would have raised the version to 3 and left the single item
    // "Roof"; the row must still hold the two items of the first copy.
    EXPECT_EQ(stored["version"], 2);
    ASSERT_EQ(stored["entries"].size(), 2u);
    EXPECT_EQ(stored["entries"][0]["title"], "Doors");
    EXPECT_FALSE(second.control->retryButton()->isVisible()) << "retry is for a failed read only";
    // The refusal must not leave the control locked; the user can try again.
    EXPECT_TRUE(waitFor([&] { return second.control->saveButton()->isEnabled(); }));
}

TEST_F(ChecklistTemplatesTest, aFirstSaveInsertsAnEmptySheetCannotBeSavedAndAPlainUserCanOnlyApply) {
    Sheet empty(m_client.get(), m_workspaceId, kSheet, {});
    // A visible save button shows the right to save, and an enabled one that there is something to
    // save. The empty sheet has the first without the second.
    ASSERT_TRUE(waitFor([&] { return empty.control->saveButton()->isVisible(); }));
    EXPECT_FALSE(empty.control->saveButton()->isEnabled());
    EXPECT_FALSE(empty.control->applyButton()->isEnabled()) << "no template yet";

    // New entries on the same control must be enough to enable saving.
    empty.control->setEntries(items({"Doors"}));
    ASSERT_TRUE(waitFor([&] { return empty.control->saveButton()->isEnabled(); }));
    QTest::mouseClick(empty.control->saveButton(), Qt::LeftButton);
    QDialog* dialog = waitForDialog(&empty.window, "saveTemplateDialog");
    ASSERT_NE(dialog, nullptr);
    // With no row stored yet the dialog speaks of saving, not of replacing.
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Save company standard?"));
    QTest::mouseClick(buttonTexted(dialog, QStringLiteral("Save template")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !storedRow(kSheet).is_null(); }));
    // A first insert starts at version 1, the number that a later replacement is checked against.
    EXPECT_EQ(storedRow(kSheet)["version"], 1);
    ASSERT_TRUE(waitFor([&] { return empty.control->applyButton()->isEnabled(); })) << "the saved template is read again";

    const TestUser user = m_fixture.createUser(QStringLiteral("user"));
    m_fixture.addMember(m_workspaceId, user);
    auto client = makeClient();
    callAs(*client, user.token);
    Sheet plain(client.get(), m_workspaceId, kSheet, items({"Doors"}));
    ASSERT_TRUE(waitFor([&] { return plain.control->applyButton()->isEnabled(); }));
    // That a button stays hidden cannot be waited for, so this leaves time for the answer about
    // rights, which would show the button if it wrongly allowed saving.
    QTest::qWait(100);
    EXPECT_FALSE(plain.control->saveButton()->isVisible());
    // Goes past the control straight to the backend, since a hidden button alone protects nothing.
    // The stored row decides the check, and the reply is printed only to explain a failure.
    const HttpReply refused = user.client().patch(
        QStringLiteral("/rest/v1/company_checklist_templates?workspace_id=eq.") + m_workspaceId, Json{{"entries", Json::array()}});
    EXPECT_EQ(storedRow(kSheet)["entries"].size(), 1u) << refused.body.toStdString();
}

TEST_F(ChecklistTemplatesTest, olderDesignSheetsAreOfferedMergedAppliedInTickOrderAndSavedAsANewManagementRow) {
    // Each row holds one titled item and one gate without a title. The two gates agree in kind and
    // missing title, so the four entries merge into three.
    for (const auto& [key, title] : {std::pair{"design:team", "Team item"}, std::pair{"design:deliverable", "Deliverable item"}}) {
        m_fixture.insert(QStringLiteral("company_checklist_templates"),
                         Json{{"workspace_id", m_workspaceId.toStdString()}, {"sheet_key", key},
                              {"entries", Json::array({Json{{"kind", "item"}, {"title", title}}, Json{{"kind", "gate"}}})}});
    }
    // No row is stored under this key, which is why the older design sheets are offered in its
    // place.
    Sheet sheet(m_client.get(), m_workspaceId, QStringLiteral("design:management"), items({"Register item"}));
    ASSERT_TRUE(waitFor([&] { return sheet.control->applyButton()->isEnabled(); }));

    QTest::mouseClick(sheet.control->applyButton(), Qt::LeftButton);
    QDialog* picker = waitForDialog(&sheet.window, "applyTemplateDialog");
    ASSERT_NE(picker, nullptr);
    QStringList shown;
    for (QCheckBox* box : picker->findChildren<QCheckBox*>()) {
        shown.append(box->text());
    }
    // design:deliverable sorts first; the untitled gate of both sheets is one item.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Deliverable item"), QStringLiteral("Question"), QStringLiteral("Team item")}));
    EXPECT_EQ(picker->findChild<QLabel*>(QStringLiteral("selectedCount"))->text(), QStringLiteral("3 selected"));
    // Unticking the first box and ticking it again moves its item to the end: the order goes from
    // 0, 1, 2 to 1, 2 and then 1, 2, 0.
    picker->findChildren<QCheckBox*>().at(0)->click();
    EXPECT_EQ(picker->findChild<QLabel*>(QStringLiteral("selectedCount"))->text(), QStringLiteral("2 selected"));
    picker->findChildren<QCheckBox*>().at(0)->click();
    QTest::mouseClick(buttonTexted(picker, QStringLiteral("Add selected")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !sheet.applied.isEmpty(); }));
    QStringList order;
    for (const Json& item : sheet.applied.first()) {
        // The gate shows as "-" because it is handed over without a title; the "Question" seen in
        // the picker is a label and is not written into the item.
        order.append(json::textOr(json::member(item, "title"), QStringLiteral("-")));
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("-"), QStringLiteral("Team item"), QStringLiteral("Deliverable item")}));
    EXPECT_TRUE(waitFor([&] { return snackBarText(&sheet.window) == QStringLiteral("Company template applied. These items belong to this project."); }));

    // The confirmation reads "Save template" even though a merged template was on offer, because
    // the save makes a new row and replaces none.
    EXPECT_EQ(sheet.save(QStringLiteral("Save template")),
              QStringLiteral("Company template saved. Other projects can apply their own copy."));
    const Json stored = storedRow(QStringLiteral("design:management"));
    ASSERT_FALSE(stored.is_null());
    // What is saved are the sheet's own entries, not the items just applied from the picker.
    EXPECT_EQ(stored["entries"][0]["title"], "Register item");
    EXPECT_EQ(storedRow(QStringLiteral("design:team"))["entries"].size(), 2u) << "the older rows stay as they were";
}

} // namespace CORVANE_UNIT_ID
} // namespace
