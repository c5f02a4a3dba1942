// The register page's ways into the formal submission dialog, as a user takes them.
#include "submission_dialog_fixture.h"

#include "features/delay_logs/presentation/delay_register_panel.h"
#include "features/delay_logs/presentation/delay_workspace.h"
#include "features/delay_logs/presentation/delay_workspace_tab_bar.h"
#include "features/delay_logs/presentation/project_delay_log_page.h"

#include <QToolButton>

using namespace corvane;
using namespace corvane::delay_logs;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Each test stores its events, opens the page in the fixture's window and drives it with clicks
// and typed keys. Results are read from the page's controller, which holds the events between a
// dialog's save and the delayed write to the store.
class SubmissionPageTest : public SubmissionDialogFixture {
protected:
    void TearDown() override {
        // A test that stops at a failed assertion can leave its dialog open, so it is rejected
        // before the page and the fixture are taken down.
        if (m_dialog) {
            m_dialog->reject();
        }
        // The page must not be in the middle of a load when the fixture underneath it is torn
        // down.
        if (m_page) {
            waitFor([this] { return !m_page->controller().isLoading(); });
        }
        SubmissionDialogFixture::TearDown();
    }

    // The row is stored before the page is built, so the page's first load already finds these
    // events.
    void openPage(const QList<DelayEotEvent>& stored) {
        m_company.storeRow(DelayEotState(stored, {}));
        m_page = new ProjectDelayLogPage(m_company.container, nullptr, m_company.project, m_project, std::nullopt, &m_window);
        m_page->resize(m_window.size());
        m_page->show();
        ASSERT_TRUE(waitFor([this] { return !m_page->controller().isLoading(); }));
        // Only the Eot tab's button is clicked, so each test starts on that tab whichever one the
        // page opens with.
        for (EotEwnTabButton* button : m_page->workspace()->tabBar()->buttons()) {
            if (button->tab() == EotEwnTab::Eot) {
                QTest::mouseClick(button, Qt::LeftButton);
            }
        }
        QCoreApplication::processEvents();
    }
    // Presses a page control and waits for the dialog it opens.
    EotApplicationDialog* openFrom(QPushButton* control) {
        // An ASSERT needs a function returning void, so a bad control is only recorded here. The
        // tests check m_dialog themselves after the call.
        EXPECT_TRUE(control && control->isEnabled());
        QTest::mouseClick(control, Qt::LeftButton);
        m_dialog = qobject_cast<EotApplicationDialog*>(waitForDialog(&m_window, "eotApplicationDialog"));
        return m_dialog;
    }
    // The index is the tile's place in the panel, counted from 0, so it shifts when a new record
    // goes first.
    QPushButton* editOf(int tile) const {
        auto* panel = m_page->findChild<DelayRegisterPanel*>();
        return panel->tiles()[tile]->findChild<QPushButton*>(QStringLiteral("delayTileEdit"));
    }
    // Presses a dialog button and waits until the dialog is gone.
    void close(const char* button) {
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
        // The old dialog has to be gone before a test opens the next one. The events processed
        // afterwards let queued work finish before the controller is read.
        ASSERT_TRUE(waitFor([this] { return !m_dialog; }));
        QCoreApplication::processEvents();
    }
    // Gives the references in the controller's own order, which need not be the stored order.
    QStringList references() const {
        QStringList texts;
        for (const DelayEotEvent& event : m_page->controller().state().events()) {
            texts.append(event.reference);
        }
        return texts;
    }

    // Null until openPage runs and again once the page is destroyed, which is what TearDown's
    // check relies on.
    QPointer<ProjectDelayLogPage> m_page;
};

TEST_F(SubmissionPageTest, aSavedNewRecordGoesFirstAndAnEditedOneReplacesItsOwnPlace) {
    DelayEotEvent second = delayEvent(QStringLiteral("delay-2"), QStringLiteral("PE-002"));
    second.noticeDate = QDate(2026, 4, 1);
    openPage({delayEvent(QStringLiteral("delay-1"), QStringLiteral("PE-001")), second});
    openFrom(m_page->findChild<QPushButton*>(QStringLiteral("delayLogSubmission")));
    ASSERT_TRUE(m_dialog);
    // PE-001 and PE-002 are taken, so the dialog offers PE-003.
    EXPECT_EQ(lineInput("-letter-reference")->text(), QStringLiteral("PE-003"));
    pick(choice("submissionContractType"), QStringLiteral("JCT"));
    QTest::keyClicks(lineInput("-letter-title"), QStringLiteral("Ceiling grid late"));
    QTest::keyClicks(lineInput("-letter-recipient"), QStringLiteral("Employer's Agent"));
    close("eotApplicationSave");
    EXPECT_EQ(references(), (QStringList{"PE-003", "PE-001", "PE-002"}));
    EXPECT_EQ(m_page->controller().selectedEvent()->reference, QStringLiteral("PE-003"));
    // The save waits for kSaveDelay on the test clock, which has not been moved yet.
    EXPECT_TRUE(m_page->controller().savePending());

    // PE-003 now sits at index 0, so PE-002 has moved from index 1 to index 2.
    openFrom(editOf(2));
    ASSERT_TRUE(m_dialog);
    retype(lineInput("-letter-reference"), QStringLiteral("EOT-002"));
    pick(choice("submissionContractType"), QStringLiteral("NEC"));
    QTest::keyClicks(lineInput("-letter-recipient"), QStringLiteral("PM"));
    EXPECT_EQ(m_page->controller().state().events()[2].reference, QStringLiteral("PE-002")) << "the page's event waits for the save";
    close("eotApplicationSave");
    EXPECT_EQ(references(), (QStringList{"PE-003", "PE-001", "EOT-002"}));
    // The reference was changed in the dialog, so the id is what shows that the same record is
    // selected.
    EXPECT_EQ(m_page->controller().selectedEvent()->id, QStringLiteral("delay-2"));
    // Moving the clock by the full delay lets the pending save run, so the store can be checked.
    m_clock.advance(DelayLogController::kSaveDelay);
    // The shared state's merge decides the stored order; the record is replaced, not added.
    EXPECT_TRUE(m_company.waitForStored([](const DelayEotState& stored) {
        return stored.events().size() == 3 && std::any_of(stored.events().begin(), stored.events().end(), [](const DelayEotEvent& event) {
                   return event.id == u"delay-2" && event.reference == u"EOT-002";
               });
    }));
}

TEST_F(SubmissionPageTest, cancellingLeavesTheRecordAsItWasAndAddsNothing) {
    DelayEotEvent stored = delayEvent(QStringLiteral("delay-1"), QStringLiteral("PE-001"));
    stored.contractType = QStringLiteral("JCT");
    openPage({stored});
    // A copy taken before any dialog opens, to compare the whole event with afterwards.
    const DelayEotEvent before = m_page->controller().state().events().front();

    openFrom(editOf(0));
    ASSERT_TRUE(m_dialog);
    retype(lineInput("-letter-reference"), QStringLiteral("Changed"));
    close("eotApplicationCancel");
    // The second round opens the dialog for a new record and leaves it by its close button, so
    // both ways out are covered.
    openFrom(m_page->findChild<QPushButton*>(QStringLiteral("delayLogSubmission")));
    ASSERT_TRUE(m_dialog);
    close("eotApplicationClose");
    ASSERT_EQ(m_page->controller().state().events().size(), 1);
    EXPECT_EQ(m_page->controller().state().events().front(), before);
    EXPECT_FALSE(m_page->controller().isEdited());
}

TEST_F(SubmissionPageTest, aFileRemovedInACancelledDialogIsNoLongerListedByThePagesRecord) {
    DelayEotEvent stored = delayEvent(QStringLiteral("delay-1"), QStringLiteral("PE-001"));
    ProjectEventAttachment letter;
    letter.fileName = QStringLiteral("Letter.pdf");
    // The files are really put in storage under the event's id, so the test can also check that
    // storage ends up empty.
    letter.storagePath = storeFile(stored.id, QStringLiteral("Letter.pdf"));
    ProjectEventAttachment reply;
    reply.fileName = QStringLiteral("Reply.pdf");
    reply.storagePath = storeFile(stored.id, QStringLiteral("Reply.pdf"));
    stored.attachments = {letter, reply};
    openPage({stored});

    openFrom(editOf(0));
    ASSERT_TRUE(m_dialog);
    // The first remove button belongs to Letter.pdf, which leaves Reply.pdf as the one remaining
    // file.
    QTest::mouseClick(m_dialog->findChildren<QToolButton*>(QStringLiteral("submissionRemoveAttachment")).front(), Qt::LeftButton);
    // Waiting for the dialog's own event to drop the file puts this cancel after the removal. The
    // second round below leaves this wait out.
    ASSERT_TRUE(waitFor([this] { return m_dialog->event().attachments.size() == 1; }));
    close("eotApplicationCancel");
    ASSERT_TRUE(waitFor([this] { return m_page->controller().state().events().front().attachments.size() == 1; }));
    EXPECT_EQ(m_page->controller().state().events().front().attachments.front().fileName, QStringLiteral("Reply.pdf"));
    // Nothing was saved in the dialog, yet the page must write the shorter attachment list itself
    // once the delay has passed.
    m_clock.advance(DelayLogController::kSaveDelay);
    EXPECT_TRUE(m_company.waitForStored([](const DelayEotState& stored) { return stored.events().front().attachments.size() == 1; }));

    // Cancelled while the removal is still on its way: the file goes from the record all the same.
    openFrom(editOf(0));
    ASSERT_TRUE(m_dialog);
    QTest::mouseClick(m_dialog->findChild<QToolButton*>(QStringLiteral("submissionRemoveAttachment")), Qt::LeftButton);
    close("eotApplicationCancel");
    ASSERT_TRUE(waitFor([this] { return m_page->controller().state().events().front().attachments.isEmpty(); }));
    EXPECT_TRUE(waitFor([this] { return storedObjects().isEmpty(); }));
}

} // namespace CORVANE_UNIT_ID
} // namespace
