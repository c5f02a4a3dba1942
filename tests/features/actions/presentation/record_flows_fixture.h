/*
 * Sets up the records page for tests that go through quick add, the editor and the template
 * control. After the base set-up, a signed-in client is installed process-wide and the provider of
 * programme rows is replaced by a function the test can swap, with a count of its reads. The
 * helpers act on real widgets and then wait, because loading, saving and dialogs finish later on
 * the event loop. Tear-down removes the process-wide client before the base fixture is dismantled.
 */
#pragma once

// The site records page of a fresh project at a fixed "now" (Monday 2 March 2026, 14:37 in
// London), driven through its command bar, its record editor and its company template control,
// with the programme rows the editor offers read through a reader the test scripts.

#include "site_diary_fixture.h"

#include "features/actions/presentation/action_edit_dialog.h"
#include "features/actions/presentation/action_row_card.h"
#include "features/actions/presentation/record_editor_programme_tasks.h"
#include "features/checklist_templates/data/checklist_templates_providers.h"
#include "features/checklist_templates/presentation/company_checklist_templates.h"

#include <functional>

namespace corvane::actions {

class RecordFlowsPageTest : public SiteDiaryPageTest {
protected:
    void SetUp() override {
        // The base set-up comes first, since the lines below use the company and the container.
        SiteDiaryPageTest::SetUp();
        // The programme document is read through the process-wide client, which the app sets at
        // start-up.
        auto shared = m_company.clientThroughProxy();
        // The owner's token is set while the client is still held here; the next line moves it
        // away.
        corvane::testing::callAs(*shared, m_company.owner.token);
        backend::setSupabase(std::move(shared));
        // The lambda looks up m_programmeRows at the time of each read, so a test may assign a new
        // function after set-up and it applies from the next read.
        m_container.overrideWithValue(recordEditorProgrammeRowsProvider, [this](QString projectId) {
            ++m_programmeRowReads;
            return m_programmeRows(std::move(projectId));
        });
    }

    void TearDown() override {
        // The global client is cleared first so that it does not outlive the company fixture it
        // was made from.
        backend::setSupabase(nullptr);
        SiteDiaryPageTest::TearDown();
    }

    // Types into a quick-add field as a user does, after whatever it holds.
    static void typeInto(QLineEdit* field, const QString& text) {
        field->setFocus();
        QTest::keyClicks(field, text);
    }
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is emitted by hand. A failed assertion leaves this helper only; the calling test
    // runs on.
    void chooseQuickRag(const QString& rag) const {
        QComboBox* choice = form()->ragChoice();
        const int index = choice->findText(rag);
        ASSERT_GE(index, 0) << rag.toStdString();
        choice->setCurrentIndex(index);
        emit choice->activated(index);
    }
    void pressAdd() const { QTest::mouseClick(form()->addButton(), Qt::LeftButton); }
    // True at once when no save is running, so call it after the press that starts one. If the
    // page has been deleted, it waits out the time limit and returns false.
    bool waitUntilSaved() const {
        return corvane::testing::waitFor([&] { return m_page && !m_page->quickSaving(); });
    }

    // Presses "Edit record" on the card titled `title` (opening its day first).
    void pressEdit(const QString& title) {
        ASSERT_TRUE(corvane::testing::waitFor([&] { return loaded() && !shownRecords().isEmpty(); }));
        expandAllDays();
        ActionRowCard* found = nullptr;
        ASSERT_TRUE(corvane::testing::waitFor([&] {
            // The search is repeated on each poll because cards may appear late. The loop does not
            // stop at a match, so with two cards of the same title the last one found is pressed.
            for (ActionRowCard* card : m_page->findChildren<ActionRowCard*>()) {
                if (card->item().title == title) {
                    found = card;
                }
            }
            return found != nullptr;
        }));
        QTest::mouseClick(found->findChild<QPushButton*>(QStringLiteral("editRecordButton")), Qt::LeftButton);
    }
    ActionEditDialog* shownEditor() {
        return qobject_cast<ActionEditDialog*>(corvane::testing::waitForDialog(&m_host, "actionEditDialog"));
    }
    static QStringList programmeChoices(ActionEditDialog* editor) {
        QStringList shown;
        auto* choice = editor->findChild<QComboBox*>(QStringLiteral("actionEditProgramme"));
        // A missing combo box gives an empty list here, the same as a box with no entries.
        for (int index = 0; choice && index < choice->count(); ++index) {
            shown << choice->itemText(index);
        }
        return shown;
    }

    checklist_templates::CompanyChecklistTemplates* templates() const {
        return m_page->findChild<checklist_templates::CompanyChecklistTemplates*>();
    }
    void insertTemplate(const Json& entries, const QString& sheet = QStringLiteral("records:All")) {
        m_company.fixture.insert(QStringLiteral("company_checklist_templates"),
                                 Json{{"workspace_id", m_company.workspaceId.toStdString()},
                                      {"sheet_key", sheet.toStdString()},
                                      {"entries", entries}});
        // The row is inserted behind the provider's back, so the provider for this workspace and
        // sheet is invalidated to stop an earlier result from being shown.
        m_container.invalidate(checklist_templates::companyChecklistProvider(
            checklist_templates::ChecklistSheet(m_company.workspaceId, sheet)));
    }
    // Applies every entry of the stored template and returns the message the control shows.
    QString applyTemplate() {
        // An earlier message is removed so that the text read at the end belongs to this press.
        // Deleting null does nothing when there is none.
        delete m_host.findChild<QWidget*>(QStringLiteral("snackBar"));
        if (!corvane::testing::waitFor(
                [&] { return templates() && templates()->applyButton()->isEnabled(); })) {
            // The function returns a value, so ASSERT macros cannot be used in it; a bracketed
            // text makes the caller's comparison fail with the reason in view.
            return QStringLiteral("<apply not enabled>");
        }
        QTest::mouseClick(templates()->applyButton(), Qt::LeftButton);
        QDialog* picker = corvane::testing::waitForDialog(&m_host, "applyTemplateDialog");
        if (!picker) {
            return QStringLiteral("<no dialog>");
        }
        for (QPushButton* button : picker->findChildren<QPushButton*>()) {
            if (button->text() == u"Add selected") {
                QTest::mouseClick(button, Qt::LeftButton);
            }
        }
        // The result of the wait is not checked: if no message comes, the caller gets an empty
        // string.
        corvane::testing::waitFor([&] { return !corvane::testing::snackBarText(&m_host).isEmpty(); });
        return corvane::testing::snackBarText(&m_host);
    }
    QStringList rowTitles() const {
        QStringList titles;
        for (const Json& row : rows()) {
            titles << QString::fromStdString(text(row, "title"));
        }
        // Sorted, so that expectations do not depend on the order in which the rows come back.
        titles.sort();
        return titles;
    }

    // By default there are no programme rows. The lambda captures nothing, so its coroutine does
    // not rely on the lambda object staying alive.
    std::function<QCoro::Task<QList<programme::ProgrammeTask>>(QString)> m_programmeRows =
        [](QString) -> QCoro::Task<QList<programme::ProgrammeTask>> {
        co_return {};
    };
    int m_programmeRowReads = 0;
};

} // namespace corvane::actions
