/*
 * Drives the edit dialog of an RFI with real clicks and checks what it lists, what it returns and
 * which objects the storage bucket holds afterwards. The fixture signs in one owner, shares a
 * single client between the process-wide slot and the provider container, and replaces the file
 * picker and the URL launcher with fakes. A test opens the dialog, queues picked files, clicks
 * upload and then compares the dialog's values with rows read straight from the storage tables.
 * Closing the dialog settles the outcome that open() prepared, and the paths of removed files
 * travel in that result, so deleting them is a separate step after the record is saved.
 */
#include "features/actions/presentation/action_edit_dialog.h"
#include "features/actions/presentation/removed_evidence_cleanup.h"

#include "backend/support/backend_fixture.h"
#include "core/async/completion.h"
#include "core/async/run_to_completion.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/storage_bucket.h"
#include "core/backend/supabase_client.h"
#include "core/platform/connectivity/connectivity.h"
#include "core/platform/url_launch/url_launcher.h"
#include "core/state/provider_container.h"
#include "features/actions/data/commercial_breakdown_attachment_repository.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/auth/data/auth_providers.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/platform/recording_url_launcher.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QEventLoop>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace corvane::actions {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using corvane::testing::waitFor;

const QString kBucket = QString::fromLatin1(commercial::kCommercialAttachmentBucket);

// The bytes are passed as they are, so a test decides the size: an empty array stands for a
// zero-length file. A string literal converts to QByteArray up to its first NUL.
OpenedFile pickedFile(const char* name, QByteArray bytes) {
    OpenedFile file;
    file.name = QString::fromUtf8(name);
    file.path = QStringLiteral("/home/site/") + file.name;
    file.bytes = std::move(bytes);
    return file;
}

// Blocks in a nested event loop until the reply finishes. A network error gives an empty array, so
// comparing the result with non-empty bytes also catches a failed request.
QByteArray fetched(const QUrl& address) {
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(address));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray body = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    reply->deleteLater();
    return body;
}

// An RFI of a signed-in company's project, its evidence stored through the process-wide client
// in the local backend's "commercial-breakdown-attachments" bucket.
class RfiEvidenceFilesTest : public ::testing::Test {
protected:
    // The raw pointer is taken before ownership moves into setSupabase, and the container is then
    // given that same client. Code that reads the provider and code that reads the process-wide
    // client therefore act as the same signed-in owner.
    void SetUp() override {
        m_owner = m_fixture.createUser(QStringLiteral("owner"));
        m_project = m_fixture.createProject(m_fixture.createWorkspace(m_owner));
        auto client = corvane::testing::makeClient();
        corvane::testing::callAs(*client, m_owner.token);
        m_client = client.get();
        backend::setSupabase(std::move(client));
        m_container.overrideWithValue(auth::supabaseProvider, m_client);
        m_container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(m_owner.id));
        m_container.overrideWithValue(offlineActionQueueProvider, m_queue);
        m_container.overrideWithValue(connectivityProvider, std::shared_ptr<Connectivity>(std::make_shared<FakeConnectivity>()));
        setUrlLauncher(m_launcher);
        m_window.resize(1280, 900);
        m_window.show();
    }
    // An open dialog is rejected first, and its outcome awaited, while the client and launcher it
    // may use are still installed. The size limit is reset here rather than in the test that sets
    // it, because an ASSERT leaves a test early and the limit belongs to the bucket row, which
    // outlasts the test.
    void TearDown() override {
        if (m_dialog) {
            m_dialog->reject();
            waitFor([&] { return m_outcome.isSettled(); });
        }
        m_fixture.sql(QStringLiteral("UPDATE storage.buckets SET file_size_limit = NULL WHERE id = $1 RETURNING id"), {kBucket});
        setUrlLauncher(nullptr);
        backend::setSupabase(nullptr);
    }

    // Project and category are overwritten whatever the caller passes, while a title from the
    // caller is kept. The item is parsed from what the insert returns, so it carries the row's id.
    ProjectActionItem insertRfi(Json fields = Json::object()) {
        fields["project_id"] = m_project.toStdString();
        fields["category"] = "RFI";
        if (!fields.contains("title")) {
            fields["title"] = "Lintel size";
        }
        return ProjectActionItem::fromJson(m_fixture.insert(QStringLiteral("project_action_items"), fields));
    }
    // A fresh Completion replaces the old one on each call, which lets a test close the dialog and
    // open it again. The outcome is hooked up before the wait for the dialog, so it is in place
    // whenever the dialog closes.
    void open(const ProjectActionItem& item) {
        ActionEditInputs inputs;
        inputs.item = item;
        m_outcome = Completion<std::optional<ActionEditResult>>();
        detail::settleFrom(showActionEditDialog(&m_window, std::move(inputs)), m_outcome);
        m_dialog = qobject_cast<ActionEditDialog*>(corvane::testing::waitForDialog(&m_window, "actionEditDialog"));
        ASSERT_TRUE(m_dialog);
    }
    QPushButton* upload() const { return m_dialog->findChild<QPushButton*>(QStringLiteral("rfiEvidenceUpload")); }
    // Titles hidden within the dialog are left out, so the list reflects the rows a user would see
    // and not widgets that merely still exist.
    QStringList rowTitles() const {
        QStringList titles;
        for (QLabel* title : m_dialog->findChildren<QLabel*>(QStringLiteral("rfiEvidenceTitle"))) {
            if (title->isVisibleTo(m_dialog)) {
                titles << title->text();
            }
        }
        return titles;
    }
    // The row counts visible buttons from zero, matching the order of rowTitles(). An index past
    // the end gives null.
    QPushButton* rowButton(const char* name, int row) const {
        QList<QPushButton*> shown;
        for (QPushButton* button : m_dialog->findChildren<QPushButton*>(QLatin1String(name))) {
            if (button->isVisibleTo(m_dialog)) {
                shown << button;
            }
        }
        return row < shown.size() ? shown[row] : nullptr;
    }
    // The answer has to be queued before the click, since the click is what asks for files. The
    // wait needs both the flag to clear and the button to come back, and the short pause after it
    // lets remaining events run before a test reads the rows.
    void pickAndUpload(std::vector<OpenedFile> files) {
        m_files->answer(std::move(files));
        QTest::mouseClick(upload(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return !m_dialog->values().uploadingRfiEvidence && upload()->isEnabled(); }, 30000));
        QTest::qWait(20);
    }
    // Reads the storage table directly and not through the dialog or its client, so it also shows
    // objects that no record lists. The project prefix keeps out files of other projects, and the
    // order is by name, not by time of upload.
    QStringList storedPaths() const {
        const Json rows = m_fixture.sql(
            QStringLiteral("SELECT name FROM storage.objects WHERE bucket_id = $1 AND name LIKE $2 ORDER BY name"),
            {kBucket, m_project + QStringLiteral("/%")});
        QStringList paths;
        for (const Json& row : rows) {
            paths << QString::fromStdString(row.at("name").get<std::string>());
        }
        return paths;
    }
    // Both a cancelled edit and one that did not settle return nullopt; the EXPECT above is what
    // tells them apart. Clearing m_dialog keeps TearDown from rejecting a dialog that is already
    // closed.
    std::optional<ActionEditResult> close(const char* choice) {
        QTest::mouseClick(m_dialog->findChild<QPushButton*>(QLatin1String(choice)), Qt::LeftButton);
        EXPECT_TRUE(waitFor([&] { return m_outcome.isSettled(); }));
        m_dialog = nullptr;
        return m_outcome.isSettled() ? m_outcome.get() : std::nullopt;
    }
    // Saves the edited record and then deletes what the edit removed, as the records page does.
    void saveAsThePageDoes(const ActionEditResult& result) {
        const auto repository = m_container.read(projectActionItemsRepositoryProvider);
        // The update has to finish before the files go. In the reverse order a failed update would
        // leave a saved record that lists files no longer stored.
        async::runToCompletion(repository->update(*result.item), 30s);
        async::runToCompletion(deleteRemovedEvidence(QPointer<QWidget>(&m_window), result.removedEvidencePaths), 30s);
    }

    // Members are built in this order and destroyed in reverse, so the zone is set before the
    // other members exist and outlives them.
    const corvane::testing::ZoneScope m_zone{"Europe/London"};
    corvane::testing::TempAppData m_appData;
    corvane::testing::BackendFixture m_fixture;
    corvane::testing::TestUser m_owner;
    QString m_project;
    // Not owned: the client belongs to the process-wide slot from SetUp until TearDown clears it.
    backend::SupabaseClient* m_client = nullptr;
    std::shared_ptr<OfflineActionQueue> m_queue = std::make_shared<OfflineActionQueue>();
    ProviderContainer m_container;
    corvane::testing::InstalledDialogs m_installed;
    std::shared_ptr<corvane::testing::FakeFileOpenDialog> m_files = corvane::testing::FakeFileOpenDialog::install();
    std::shared_ptr<corvane::testing::RecordingUrlLauncher> m_launcher = std::make_shared<corvane::testing::RecordingUrlLauncher>();
    QWidget m_window;
    // A QPointer turns null by itself if the dialog is deleted, so TearDown can test it.
    QPointer<ActionEditDialog> m_dialog;
    Completion<std::optional<ActionEditResult>> m_outcome;
};

TEST_F(RfiEvidenceFilesTest, emptyFilesAreSkippedAndTheRestAreStoredListedAndSaved) {
    const ProjectActionItem rfi = insertRfi(Json{{"raised_by", "  Sam Site "}});
    open(rfi);
    EXPECT_EQ(m_dialog->findChild<QLabel*>(QStringLiteral("rfiEvidenceNone"))->text(), QStringLiteral("No response evidence uploaded."));
    // Three files are picked and the middle one has no bytes, so two rows, two entries and two
    // stored objects are expected below.
    pickAndUpload({pickedFile("Site Instruction (final) #2.PDF", "%PDF-1.4 instruction"), pickedFile("empty.pdf", {}),
                   pickedFile("Photo.JPG", "\xFF\xD8\xFF photo")});
    ASSERT_EQ(m_files->requests().size(), 1u);
    EXPECT_TRUE(m_files->requests().front().allowMultiple);
    EXPECT_EQ(m_files->requests().front().extensions.size(), 10);
    EXPECT_EQ(rowTitles(), (QStringList{QStringLiteral("Site Instruction (final) #2.PDF"), QStringLiteral("Photo.JPG")}));

    const QList<Json>& entries = m_dialog->values().rfiEvidenceFiles;
    ASSERT_EQ(entries.size(), 2);
    const QString folder = m_project + QStringLiteral("/action-") + rfi.id + u'/';
    const QString first = QString::fromStdString(entries[0].at("storage_path").get<std::string>());
    EXPECT_TRUE(first.startsWith(folder)) << first.toStdString();
    // The end of the path shows how the name is cleaned: the spaces, brackets and hash of "Site
    // Instruction (final) #2.PDF" become single hyphens, and the capitals of the extension stay.
    // The part between folder and name is left unchecked, as it differs for each upload.
    EXPECT_TRUE(first.endsWith(QStringLiteral("-Site-Instruction-final-2.PDF"))) << first.toStdString();
    EXPECT_EQ(entries[0].at("content_type").get<std::string>(), "application/pdf");
    EXPECT_EQ(entries[1].at("content_type").get<std::string>(), "image/jpeg");
    // The responder comes from raised_by, which was inserted as "  Sam Site ", with the outer
    // spaces trimmed.
    EXPECT_EQ(entries[1].at("responder").get<std::string>(), "Sam Site");
    EXPECT_EQ(storedPaths().size(), 2);

    // The same file again is a second file with a path of its own.
    pickAndUpload({pickedFile("Photo.JPG", "\xFF\xD8\xFF photo")});
    ASSERT_EQ(m_dialog->values().rfiEvidenceFiles.size(), 3);
    EXPECT_NE(m_dialog->values().rfiEvidenceFiles[2].at("storage_path"), entries[1].at("storage_path"));
    EXPECT_EQ(storedPaths().size(), 3);
}

TEST_F(RfiEvidenceFilesTest, aRefusedFileAddsNothingOfItsPickAndTakesBackTheOnesItStored) {
    open(insertRfi());
    // With a limit of 64 bytes the 6 bytes of a.pdf and the 12 of b.eml fit, while the 4096 of
    // c.pdf are refused. The small d.png after it must not be listed either.
    m_fixture.sql(QStringLiteral("UPDATE storage.buckets SET file_size_limit = 64 WHERE id = $1 RETURNING id"), {kBucket});
    pickAndUpload({pickedFile("a.pdf", "%PDF a"), pickedFile("b.eml", "From: client"),
                   pickedFile("c.pdf", QByteArray(4096, 'x')), pickedFile("d.png", "png")});
    EXPECT_TRUE(m_dialog->values().rfiEvidenceFiles.isEmpty());
    EXPECT_TRUE(rowTitles().isEmpty());
    EXPECT_TRUE(corvane::testing::snackBarText(m_dialog).startsWith(QStringLiteral("RFI evidence upload failed: ")))
        << corvane::testing::snackBarText(m_dialog).toStdString();
    // The two stored before the refusal are listed nowhere: they go again.
    EXPECT_TRUE(waitFor([&] { return storedPaths().isEmpty(); })) << storedPaths().size();
}

TEST_F(RfiEvidenceFilesTest, openFetchesTheStoredBytesAndAnEntryWithoutAPathOpensAndRemovesNothing) {
    // The entry lacks a storage_path and its date cannot be parsed, so the row falls back to
    // "Supporting evidence" where the upload date would stand.
    const Json pathless = Json{{"type", "rfi-evidence"}, {"file_name", "Paper copy"}, {"uploaded_at", "not a date"}};
    open(insertRfi(Json{{"client_journal", Json::array({pathless})}}));
    EXPECT_EQ(rowTitles(), QStringList{QStringLiteral("Paper copy")});
    EXPECT_EQ(m_dialog->findChild<QLabel*>(QStringLiteral("rfiEvidenceUploaded"))->text(), QStringLiteral("Supporting evidence"));
    QTest::mouseClick(rowButton("rfiEvidenceOpen", 0), Qt::LeftButton);
    QTest::mouseClick(rowButton("rfiEvidenceRemove", 0), Qt::LeftButton);
    // Nothing is expected to happen, so there is no condition to wait for; the pause gives a
    // wrongly started launch time to show up.
    QTest::qWait(50);
    EXPECT_TRUE(m_launcher->opened.isEmpty());
    EXPECT_EQ(m_dialog->values().rfiEvidenceFiles.size(), 1);

    const QByteArray bytes("%PDF-1.4 the answer");
    pickAndUpload({pickedFile("Answer.pdf", bytes)});
    // Row 1 is the new upload, since the entry without a path still holds row 0.
    QTest::mouseClick(rowButton("rfiEvidenceOpen", 1), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !m_launcher->opened.isEmpty(); }));
    // Fetching the launched address proves that it leads to the uploaded bytes, not just that some
    // address was opened.
    EXPECT_EQ(fetched(m_launcher->opened.first()), bytes);
    EXPECT_FALSE(corvane::testing::saveScreenshotOver(&m_window, m_dialog, QStringLiteral("rfi_evidence_panel")).isEmpty());

    // From here the launcher reports failure, which the dialog has to turn into a message.
    m_launcher->answer = false;
    QTest::mouseClick(rowButton("rfiEvidenceOpen", 1), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] {
        return corvane::testing::snackBarText(m_dialog).startsWith(QStringLiteral("The RFI evidence could not open. "));
    }));
}

TEST_F(RfiEvidenceFilesTest, aRemovedFileStaysStoredUntilTheEditIsSavedAndGoesWithTheSave) {
    const ProjectActionItem rfi = insertRfi();
    open(rfi);
    pickAndUpload({pickedFile("Answer.pdf", "%PDF answer")});
    ASSERT_TRUE(close("actionEditSave"));
    // value(0) gives an empty string for an empty list, so the next check fails cleanly instead of
    // reading out of range.
    const QString path = storedPaths().value(0);
    ASSERT_FALSE(path.isEmpty());
    {
        const auto repository = m_container.read(projectActionItemsRepositoryProvider);
        async::runToCompletion(repository->update(*m_outcome.get()->item), 30s);
    }
    // The item is read back from the database, so the later edits start from what was really saved
    // and not from the dialog's own result.
    const ProjectActionItem saved = ProjectActionItem::fromJson(
        m_fixture.sql(QStringLiteral("SELECT * FROM project_action_items WHERE id = $1"), {rfi.id}).at(0));

    // Remove, then cancel: the saved record still lists the file and it still opens.
    open(saved);
    QTest::mouseClick(rowButton("rfiEvidenceRemove", 0), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return rowTitles().isEmpty(); }));
    EXPECT_EQ(close("actionEditCancel"), std::nullopt);
    EXPECT_EQ(storedPaths(), QStringList{path});

    // Remove, then save: the file goes once the record no longer lists it.
    open(saved);
    QTest::mouseClick(rowButton("rfiEvidenceRemove", 0), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return rowTitles().isEmpty(); }));
    const std::optional<ActionEditResult> result = close("actionEditSave");
    ASSERT_TRUE(result && result->item);
    // The dialog reports the removed path and leaves the deletion to its caller, which is why a
    // cancelled edit could keep the file.
    EXPECT_EQ(result->removedEvidencePaths, QStringList{path});
    saveAsThePageDoes(*result);
    EXPECT_TRUE(storedPaths().isEmpty());
}

TEST_F(RfiEvidenceFilesTest, theUploadButtonWaitsWhileFilesGoUp) {
    open(insertRfi());
    // The first file is 3 MiB so that the upload lasts long enough for the busy state to be seen
    // and captured.
    m_files->answer({pickedFile("Big.pdf", QByteArray(3 * 1024 * 1024, 'p')), pickedFile("Note.eml", "From: client")});
    QTest::mouseClick(upload(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return m_dialog->values().uploadingRfiEvidence; }));
    EXPECT_FALSE(upload()->isEnabled());
    EXPECT_EQ(upload()->text().trimmed(), QStringLiteral("Uploading"));
    EXPECT_TRUE(m_dialog->findChild<QWidget*>(QStringLiteral("rfiEvidenceUploadRing"))->isVisibleTo(m_dialog));
    EXPECT_FALSE(corvane::testing::saveScreenshotOver(&m_window, m_dialog, QStringLiteral("rfi_evidence_uploading")).isEmpty());
    ASSERT_TRUE(waitFor([&] { return !m_dialog->values().uploadingRfiEvidence; }, 30000));
    EXPECT_EQ(upload()->text(), QStringLiteral("Upload evidence"));
    EXPECT_EQ(m_dialog->values().rfiEvidenceFiles.size(), 2);
}

TEST_F(RfiEvidenceFilesTest, aMemberOfAnotherWorkspaceCanNeitherReadNorDeleteTheFiles) {
    open(insertRfi());
    pickAndUpload({pickedFile("Answer.pdf", "%PDF answer")});
    const QString path = storedPaths().value(0);
    ASSERT_FALSE(path.isEmpty());
    const auto outsider = m_fixture.createUser(QStringLiteral("outsider"));
    // The outsider gets a workspace and project too, so a refusal comes from not belonging to this
    // workspace and not from having none.
    m_fixture.createProject(m_fixture.createWorkspace(outsider));
    auto client = corvane::testing::makeClient();
    corvane::testing::callAs(*client, outsider.token);
    const backend::StorageBucket bucket = client->storage(kBucket);
    EXPECT_ANY_THROW(async::runToCompletion(bucket.download(path), 30s));
    // The removal may throw or may end quietly without deleting; both are accepted. The stored
    // path, read back through the fixture below, decides the test.
    try {
        async::runToCompletion(bucket.remove({path}), 30s);
    } catch (const std::exception&) {
        // A refusal is as good as removing nothing.
    }
    EXPECT_EQ(storedPaths(), QStringList{path});
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions
