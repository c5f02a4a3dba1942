// A variation's evidence (the breakdown sent by e-mail and the client's approval), opened from its
// row on the Financial Statement page and used as a person would, with the files in the
// backend's storage.
#include "features/commercial/presentation/statement_line_dialog_fixture.h"

#include "core/async/tasks.h"
#include "core/theme/corvane_snack_bar.h"
#include "features/commercial/presentation/commercial_page_controller.h"
#include "features/commercial/presentation/variation_evidence/variation_evidence_dialog.h"
#include "support/platform/recording_url_launcher.h"
#include "support/screenshot.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace corvane::commercial {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using testing::waitFor;
using testing::waitForDialog;

// The ids are too large for 32 bits, so a narrowing anywhere between the page, the statement and
// the storage path would show. They stay below 2^53 and so remain exact even as a JSON number read
// into a double.
constexpr qint64 kLine = 1'700'000'000'000'000;
constexpr qint64 kAllowance = 1'600'000'000'000'000;
// Small but recognisable contents. The tests upload the mail text under both .eml and .msg names,
// so the stored type has to come from the name and not from the bytes.
const QByteArray kPdf = QByteArrayLiteral("%PDF-1.4\n% breakdown\n%%EOF\n");
const QByteArray kMail = QByteArrayLiteral("From: client@example.com\r\nSubject: Approved\r\n\r\nAgreed.\r\n");
constexpr auto kBreakdown = VariationEvidenceType::Breakdown;
constexpr auto kApproval = VariationEvidenceType::Approval;

// One allowance and one variation, without any funding package. Keys in extra are added to the
// variation or replace its own, so a test can start from a line that already has a reference or
// attachments.
Json statementWithVariation(Json extra = Json::object()) {
    Json line = {{"id", kLine}, {"item", "V1"}, {"description", "Extra drainage run"}, {"add", "600"}, {"status", "Pending"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        line[it.key()] = it.value();
    }
    const Json allowance = {{"id", kAllowance}, {"item", "PS1"}, {"description", "Landscaping"}, {"add", "900"}};
    return Json{{"vat_rate", "20"}, {"provisional_sums", Json::array({allowance})}, {"variations", Json::array({line})}};
}

// Adds to the shared statement page fixture what evidence needs: a launcher that records addresses
// and opens nothing, and helpers that read the dialog's rows, the stored statement and the storage
// table. Tests compare these three, since a file can be listed, referenced or stored independently
// of the others.
class VariationEvidenceTest : public testing::StatementLineDialogTest {
protected:
    void SetUp() override {
        StatementLineDialogTest::SetUp();
        m_launcher = std::make_shared<testing::RecordingUrlLauncher>();
        setUrlLauncher(m_launcher);
    }
    void TearDown() override {
        // The base is taken down first, so anything it still runs meets the recording launcher and
        // not an unset one.
        StatementLineDialogTest::TearDown();
        setUrlLauncher(nullptr);
    }

    // A project whose statement holds `document`, its page open.
    bool openPage(const Json& document) { return StatementLineDialogTest::openPage(document, [&] { return evidenceButton(); }); }
    // Goes through the row's button as a user would, so the page has to be open already. Gives
    // null when no dialog of that name appears, which is why callers assert the result before
    // using it.
    VariationEvidenceDialog* openEvidence() {
        EXPECT_TRUE(evidenceButton()->isEnabled());
        QTest::mouseClick(evidenceButton(), Qt::LeftButton);
        return qobject_cast<VariationEvidenceDialog*>(waitForDialog(&m_host, "variationEvidenceDialog"));
    }
    QToolButton* evidenceButton() const { return variationButton(kLine, QStringLiteral("evidenceButton")); }
    // True once the dialog object is destroyed, not merely hidden. That matters because the tests
    // reopen the dialog and look it up by name.
    bool closed() const { return !m_host.findChild<VariationEvidenceDialog*>(); }
    // A list that was never written counts as empty, so a line without the key and a line with an
    // empty array compare alike.
    static size_t listSize(const Json& line, const char* key) { return line.value(key, Json::array()).size(); }
    // Counts the stored files below this project's folder whose name ends in nameEnd, so other
    // projects' files do not disturb the figure. The end is part of a LIKE pattern: a name with %
    // or _ in it would match more than itself. The count is cast to text because it is read back
    // as a string.
    int storedCount(const QString& nameEnd) const {
        return m_company.fixture
            .sqlValue(QStringLiteral("SELECT count(*)::text FROM storage.objects WHERE bucket_id = $1 AND name LIKE $3 || '/%' || $2"),
                      {QString::fromLatin1(kCommercialAttachmentBucket), nameEnd, m_site})
            .toInt();
    }
    static QList<QWidget*> fileRows(VariationEvidenceDialog* dialog, VariationEvidenceType type) {
        return dialog->filesArea(type)->findChildren<QWidget*>(QStringLiteral("variationEvidenceFile"));
    }
    static QStringList listedFiles(VariationEvidenceDialog* dialog, VariationEvidenceType type) {
        QStringList names;
        for (QWidget* row : fileRows(dialog, type)) {
            // Relies on the order of the labels in a row: the second is the file name and the
            // third, read in the first test, is the upload time. Adding a label in front of them
            // breaks both.
            names.append(row->findChildren<QLabel*>().at(1)->text());
        }
        return names;
    }
    static QString emptyText(VariationEvidenceDialog* dialog, VariationEvidenceType type) {
        // Exactly one label means the area shows its placeholder, since a file row brings at least
        // three. With files listed this gives an empty text, which fails a comparison with the
        // placeholder.
        const QList<QLabel*> labels = dialog->filesArea(type)->findChildren<QLabel*>();
        return labels.size() == 1 ? labels.first()->text() : QString();
    }
    // Needed before waiting for a message that may equal the one already shown; the old bar would
    // otherwise satisfy the wait at once. Deferred deletions are delivered by hand so that a
    // replaced bar is really gone.
    static void clearSnack(QWidget* window) {
        showCorvaneSnackBar(window, QString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The bar shown last; one it replaced may linger until deleted.
    static QString snackText(QWidget* window) {
        const QList<QLabel*> bars = window->findChildren<QLabel*>(QStringLiteral("snackBarText"));
        return bars.isEmpty() ? QString() : bars.last()->text();
    }
    // Reads from the stored statement and not from the dialog, so the entry has to be saved before
    // this is called.
    QString pathOf(const char* key, int index) const {
        return QString::fromStdString(storedLine()[key][index]["storage_path"].get<std::string>());
    }

    // Shared with the application's launcher setting, so a test can read what was opened and
    // choose whether opening succeeds.
    std::shared_ptr<testing::RecordingUrlLauncher> m_launcher;
};

TEST_F(VariationEvidenceTest, uploadsGoToTheirSectionAndAreSavedOnTheVariationAtOnce) {
    ASSERT_TRUE(openPage(statementWithVariation()));
    // Only a variation that exists has evidence.
    fireAndForget(m_page->openVariationEvidence(CommercialSectionType::ProvisionalSums, kAllowance));
    // An id that no line has, next to the allowance tried above, whose id exists but in the wrong
    // section.
    fireAndForget(m_page->openVariationEvidence(CommercialSectionType::Variations, kLine + 1));
    // Opening runs asynchronously, so a wrongly opened dialog needs a moment to appear before its
    // absence proves anything.
    QTest::qWait(100);
    EXPECT_TRUE(closed());

    VariationEvidenceDialog* dialog = openEvidence();
    ASSERT_TRUE(dialog);
    // This line has no bill reference, so the heading falls back to the word "Variation".
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("variationEvidenceSubtitle"))->text(),
              QString::fromUtf8("Variation \u2014 Extra drainage run"));
    EXPECT_EQ(emptyText(dialog, kBreakdown), QStringLiteral("No evidence uploaded yet."));
    EXPECT_EQ(emptyText(dialog, kApproval), QStringLiteral("No evidence uploaded yet."));
    testing::saveScreenshotOver(&m_host, dialog, QStringLiteral("variation-evidence-empty"));

    // The second file has no content and is meant to be skipped, so one listed row is the complete
    // result of this batch. The name mixes spaces, brackets, a hash and capitals to test the
    // storage path further down.
    m_files->answer({{QStringLiteral("Site Instruction (final) #2.PDF"), {}, kPdf}, {QStringLiteral("empty.eml"), {}, {}}});
    QTest::mouseClick(dialog->uploadButton(kBreakdown), Qt::LeftButton);
    EXPECT_EQ(m_files->requests().back().extensions,
              (QStringList{"pdf", "eml", "msg", "doc", "docx", "xls", "xlsx", "jpg", "jpeg", "png"}));
    EXPECT_TRUE(m_files->requests().back().allowMultiple);
    ASSERT_TRUE(waitFor([&] { return listedFiles(dialog, kBreakdown).size() == 1; }));
    // Moves the test clock on so that the two batches do not share one clock time.
    m_company.clock.advance(1s);
    m_files->answer({{QStringLiteral("approval.msg"), {}, kMail}, {QStringLiteral("signed.JPG"), {}, QByteArrayLiteral("\xFF\xD8 sig")}});
    QTest::mouseClick(dialog->uploadButton(kApproval), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return listedFiles(dialog, kApproval).size() == 2; }));
    EXPECT_EQ(listedFiles(dialog, kBreakdown), QStringList{QStringLiteral("Site Instruction (final) #2.PDF")});
    EXPECT_EQ(listedFiles(dialog, kApproval), (QStringList{"approval.msg", "signed.JPG"}));
    const QLabel* uploaded = fileRows(dialog, kApproval).first()->findChildren<QLabel*>().at(2);
    // The form is checked, as in "Uploaded 02 Mar 2026 09:30", without pinning the actual moment.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Uploaded \\d\\d \\w{3} \\d{4} \\d\\d:\\d\\d$")).match(uploaded->text()).hasMatch())
        << uploaded->text().toStdString();
    const auto openButton = [&](VariationEvidenceType type, int index) {
        return fileRows(dialog, type).at(index)->findChild<QPushButton*>(QStringLiteral("openEvidenceButton"));
    };
    // The extension is compared without regard to case: a name ending in .PDF is marked as a PDF,
    // a .msg is not.
    EXPECT_TRUE(openButton(kBreakdown, 0)->property("pdf").toBool());
    EXPECT_FALSE(openButton(kApproval, 0)->property("pdf").toBool());
    testing::saveScreenshotOver(&m_host, dialog, QStringLiteral("variation-evidence-files"));

    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    // Both lists are checked on the same stored line, so a save that wrote one section and lost
    // the other would not pass.
    ASSERT_TRUE(savedWith([](const Json& line) {
        return listSize(line, "external_breakdown_attachments") == 1 && listSize(line, "approval_evidence_attachments") == 2;
    }));
    EXPECT_TRUE(waitFor([&] { return snackText(&m_host) == u"Variation evidence saved."; }));
    const Json line = storedLine();
    // The statement keeps the name as the user knew it; just the storage path is simplified.
    EXPECT_EQ(line["external_breakdown_attachments"][0]["file_name"], "Site Instruction (final) #2.PDF");
    const QString breakdown = pathOf("external_breakdown_attachments", 0);
    EXPECT_TRUE(breakdown.startsWith(m_site + QStringLiteral("/") + QString::number(kLine) + QStringLiteral("/")));
    // Each run of spaces, brackets and hashes becomes a single hyphen, so " (" and ") #" do not
    // leave several in a row. The dot and the capitals of the extension stay.
    EXPECT_TRUE(breakdown.endsWith(QStringLiteral("-Site-Instruction-final-2.PDF"))) << breakdown.toStdString();
    EXPECT_EQ(storedType(breakdown), QStringLiteral("application/pdf"));
    // The type follows the extension, in any case of letters: the .msg file holds plain mail text
    // and is still stored as an Outlook message, and .JPG becomes image/jpeg.
    EXPECT_EQ(storedType(pathOf("approval_evidence_attachments", 0)), QStringLiteral("application/vnd.ms-outlook"));
    EXPECT_EQ(storedType(pathOf("approval_evidence_attachments", 1)), QStringLiteral("image/jpeg"));
    EXPECT_EQ(line["approval_evidence_attachments"][0]["content_type"], "application/vnd.ms-outlook");
    EXPECT_EQ(storedCount(QStringLiteral("empty.eml")), 0) << "a file without content is skipped";

    // Saving with no change still saves and says so.
    dialog = openEvidence();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(listedFiles(dialog, kApproval).size(), 2);
    // The message of the first save may still be on screen and reads the same as the one awaited
    // next.
    clearSnack(&m_host);
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return snackText(&m_host) == u"Variation evidence saved."; }));
    EXPECT_FALSE(m_page->controller()->hasUnsavedWork());
}

TEST_F(VariationEvidenceTest, filesOpenThroughASignedAddressAndAFailureSaysWhy) {
    // The path points at nothing in storage, which makes row 0 the file that cannot be given an
    // address.
    const Json file = {{"file_name", "approval.pdf"}, {"storage_path", "missing/approval.pdf"},
                       {"content_type", "application/pdf"}, {"uploaded_at", "2026-03-02T09:30:00.000Z"}};
    ASSERT_TRUE(openPage(statementWithVariation(Json{{"bq_ref", "VO-7"}, {"approval_evidence_attachments", Json::array({file})}})));
    VariationEvidenceDialog* dialog = openEvidence();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("variationEvidenceSubtitle"))->text(),
              QString::fromUtf8("VO-7 \u2014 Extra drainage run"));

    // A file of this project: the signed address opens outside the application.
    m_files->answer({{QStringLiteral("letter.pdf"), {}, kPdf}});
    QTest::mouseClick(dialog->uploadButton(kApproval), Qt::LeftButton);
    // One row from the statement plus the new one. The upload is opened straight from the dialog,
    // before any save, so opening must not depend on the stored statement.
    ASSERT_TRUE(waitFor([&] { return listedFiles(dialog, kApproval).size() == 2; }));
    QTest::mouseClick(fileRows(dialog, kApproval).at(1)->findChild<QPushButton*>(QStringLiteral("openEvidenceButton")),
                      Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !m_launcher->opened.isEmpty(); }));
    EXPECT_TRUE(m_launcher->opened.first().path().contains(QStringLiteral("/storage/v1/object/sign/")))
        << m_launcher->opened.first().toString().toStdString();
    EXPECT_TRUE(snackText(dialog).isEmpty());

    // No address for a file storage does not hold; and a platform that opens nothing.
    const struct {
        const char* what;
        int row;
        bool platformOpens;
    } cases[] = {{"not in storage", 0, true}, {"nothing opens it", 1, false}};
    // The two causes are kept apart. Row 0 fails although the platform would open it, because no
    // address can be made; row 1 has its file in storage, but the launcher reports failure. Both
    // must lead to the same message opening, shown on the dialog and not on the page behind it.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        m_launcher->answer = testCase.platformOpens;
        // Both rounds wait for a message with the same beginning, so the first one must not be
        // left for the second.
        clearSnack(dialog);
        QTest::mouseClick(fileRows(dialog, kApproval).at(testCase.row)->findChild<QPushButton*>(QStringLiteral("openEvidenceButton")),
                          Qt::LeftButton);
        EXPECT_TRUE(waitFor([&] { return snackText(dialog).startsWith(QStringLiteral("The attachment could not open. ")); }))
            << snackText(dialog).toStdString();
    }
    // A failed opening leaves the dialog up, with the unsaved upload still listed.
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(VariationEvidenceTest, noFileIsLeftReferencedWithoutItsStorageNorDeletedBeforeTheSave) {
    ASSERT_TRUE(openPage(statementWithVariation()));
    VariationEvidenceDialog* dialog = openEvidence();
    ASSERT_TRUE(dialog);

    // Cancel after an upload: the line stays as it was and the upload goes again.
    m_files->answer({{QStringLiteral("quote.pdf"), {}, kPdf}});
    QTest::mouseClick(dialog->uploadButton(kBreakdown), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return listedFiles(dialog, kBreakdown).size() == 1; }));
    // Asserted first, since the later count of zero would prove nothing if the file had never been
    // stored.
    ASSERT_EQ(storedCount(QStringLiteral("quote.pdf")), 1);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return closed(); }));
    EXPECT_TRUE(waitFor([&] { return storedCount(QStringLiteral("quote.pdf")) == 0; })) << "the cancelled upload is deleted";
    EXPECT_EQ(listSize(storedLine(), "external_breakdown_attachments"), 0u);

    // A refusal mid-batch: nothing of it is listed, what it stored goes again.
    dialog = openEvidence();
    ASSERT_TRUE(dialog);
    // Counts uploads as the proxy sees them. The rule below holds it by reference, so the rule is
    // taken off again before the test ends.
    int uploads = 0;
    m_company.proxy.setRule([&uploads](const testing::FaultProxy::Request& request) {
        const bool upload = request.isStorage() && request.method == "POST" && request.target.contains("/object/commercial");
        // The counter moves just for uploads, because && stops before the increment otherwise. The
        // first upload passes and the second is refused, which leaves one file of the batch in
        // storage to be cleaned up.
        return upload && ++uploads == 2 ? testing::FaultProxy::Fault::Unavailable : testing::FaultProxy::Fault::None;
    });
    m_files->answer({{QStringLiteral("first.pdf"), {}, kPdf}, {QStringLiteral("second.pdf"), {}, kPdf}});
    QTest::mouseClick(dialog->uploadButton(kApproval), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return dialog->errorLabel()->isVisible(); }));
    EXPECT_TRUE(dialog->errorLabel()->text().startsWith(QStringLiteral("The evidence could not be uploaded. ")));
    // A batch is listed whole or not at all: first.pdf did reach storage, but showing it would
    // offer a file that is about to be deleted.
    EXPECT_TRUE(listedFiles(dialog, kApproval).isEmpty());
    EXPECT_TRUE(dialog->saveButton()->isEnabled());
    testing::saveScreenshotOver(&m_host, dialog, QStringLiteral("variation-evidence-error"));
    // From here requests pass again, so the next upload in this same dialog is not refused.
    m_company.proxy.setRule({});
    EXPECT_TRUE(waitFor([&] { return storedCount(QStringLiteral("first.pdf")) == 0; }));

    // Closed while an upload runs: the upload ends in storage, is listed nowhere and goes again.
    // The deletion is awaited too: before the upload is stored, no file is there to count.
    uploads = 0;
    int deletions = 0;
    m_company.proxy.setRule([&uploads, &deletions](const testing::FaultProxy::Request& request) {
        if (request.isStorage() && request.target.contains("/object/commercial")) {
            // The rule lets each request through and just counts. Requests for a signed address
            // use another path and are not mistaken for uploads.
            uploads += request.method == "POST" ? 1 : 0;
            deletions += request.method == "DELETE" ? 1 : 0;
        }
        return testing::FaultProxy::Fault::None;
    });
    m_files->answer({{QStringLiteral("late.pdf"), {}, kPdf}});
    QTest::mouseClick(dialog->uploadButton(kBreakdown), Qt::LeftButton);
    // Checked without waiting: the click itself must put the dialog into its uploading state, or a
    // second click could start another batch or save a half-finished list.
    ASSERT_TRUE(dialog->isUploading());
    EXPECT_FALSE(dialog->uploadButton(kApproval)->isEnabled());
    EXPECT_FALSE(dialog->cancelButton()->isEnabled());
    EXPECT_FALSE(dialog->saveButton()->isEnabled());
    EXPECT_TRUE(dialog->saveButton()->text().endsWith(QStringLiteral("Uploading")));
    // The error of the refused batch was visible in this same dialog, so a new upload has to clear
    // it.
    EXPECT_TRUE(dialog->errorLabel()->isHidden());
    testing::saveScreenshotOver(&m_host, dialog, QStringLiteral("variation-evidence-uploading"));
    // Closing stays possible while cancel and save are locked, so a slow upload cannot trap the
    // user.
    ASSERT_TRUE(dialog->closeButton()->isEnabled());
    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return closed(); }));
    EXPECT_TRUE(waitFor([&] { return uploads == 1 && deletions == 1 && storedCount(QStringLiteral("late.pdf")) == 0; }));
    // The rule refers to the two counters of this test and is removed once they have been read.
    m_company.proxy.setRule({});
    EXPECT_EQ(listSize(storedLine(), "external_breakdown_attachments"), 0u);

    // Saved, then removed: the file stays until the stored statement no longer lists it.
    dialog = openEvidence();
    ASSERT_TRUE(dialog);
    m_files->answer({{QStringLiteral("kept.pdf"), {}, kPdf}, {QStringLiteral("dropped.eml"), {}, kMail}});
    QTest::mouseClick(dialog->uploadButton(kApproval), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return listedFiles(dialog, kApproval).size() == 2; }));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(savedWith([](const Json& line) { return listSize(line, "approval_evidence_attachments") == 2; }));
    // The path is noted now, because after the removal the statement no longer tells where the
    // file was.
    const QString dropped = pathOf("approval_evidence_attachments", 1);
    ASSERT_TRUE(waitFor([&] {
        // Each poll moves the test clock, so work that waits on that clock can finish. Reopening
        // waits for this so that the removal starts from a fully saved page.
        m_company.clock.advance(100ms);
        return !m_page->controller()->hasUnsavedWork();
    }));
    dialog = openEvidence();
    ASSERT_TRUE(dialog);
    QToolButton* remove = fileRows(dialog, kApproval).at(1)->findChild<QToolButton*>(QStringLiteral("removeEvidenceButton"));
    // The row must be laid out before the click; a button without height could not be hit.
    ASSERT_TRUE(waitFor([&] { return remove->isVisible() && remove->height() > 0; }));
    EXPECT_EQ(remove->toolTip(), QStringLiteral("Remove evidence"));
    QTest::mouseClick(remove, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return listedFiles(dialog, kApproval) == QStringList{QStringLiteral("kept.pdf")}; }));
    // Gives a deletion that comes too early time to reach storage, so that the check below would
    // catch it.
    QTest::qWait(200);
    // A type can be read just as long as the object exists, so it doubles as proof that the file
    // is still there. Deleting now would leave the stored statement pointing at nothing if the
    // user cancelled.
    EXPECT_EQ(storedType(dropped), QStringLiteral("message/rfc822")) << "nothing is deleted before the save";
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(savedWith([](const Json& line) { return listSize(line, "approval_evidence_attachments") == 1; }));
    // An empty type means the object is gone. The wait is needed because the deletion follows the
    // save and is not part of it.
    EXPECT_TRUE(waitFor([&] { return storedType(dropped).isEmpty(); })) << "deleted once the save stored the removal";
    EXPECT_EQ(storedLine()["approval_evidence_attachments"][0]["file_name"], "kept.pdf");
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::commercial
