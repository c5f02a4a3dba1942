// The correspondence library as a user opens it: previews, prints and saves of stored PDFs,
// offscreen, with the files in the local backend's storage.
#include "submission_dialog_fixture.h"

#include "features/delay_logs/presentation/correspondence_library.h"
#include "features/delay_logs/presentation/correspondence_overlay.h"
#include "shared/pdf_review/pdf_preview_pane.h"
#include "support/screenshot.h"

#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QPdfWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QToolButton>

using namespace corvane;
using namespace corvane::delay_logs;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// A one-page PDF with a line of text, as a letter scanned to PDF would be.
QByteArray letterPdf(const QString& line) {
    // The bytes are declared before the buffer, writer and painter that work on them, so they are
    // destroyed after all three.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    QFont font = painter.font();
    font.setPointSize(14);
    painter.setFont(font);
    // At QPdfWriter's default of 1200 dots per inch the rectangle starts half an inch in and is
    // about 6.7 inches wide, enough for a short line of text.
    painter.drawText(QRect(600, 600, 8000, 800), line);
    // Ending the painter writes the closing parts of the PDF into the buffer. Bytes returned
    // before that would be a cut-off document.
    painter.end();
    return bytes;
}

// Keeps the task of the open library beside the submission dialog's fixture, so that a test can
// tap through the overlays and the library can still be brought to its end afterwards.
class CorrespondenceLibraryTest : public SubmissionDialogFixture {
protected:
    // The overlays go first, because the library's task can only finish once its overlay is
    // closed. The task then runs to its end while the window and the company still exist, and the
    // base fixture comes down last.
    void TearDown() override {
        // The search takes one overlay at a time, so a preview on top of the library is closed as
        // well. Each pass deletes what it found, or the next search could return the same overlay
        // again.
        while (auto* overlay = m_window.findChild<CorrespondenceOverlay*>()) {
            overlay->dismiss();
            QCoreApplication::processEvents();
            delete overlay;
        }
        // Empty when a test never opened a library, or has already run the task and reset it.
        if (m_library) {
            run(std::move(*m_library));
        }
        SubmissionDialogFixture::TearDown();
    }

    // Puts the bytes into storage under delay-1 and describes them as an attachment. The fixed
    // upload time is what the library test expects to read as "Uploaded 28 Apr 2026 15:45".
    ProjectEventAttachment stored(const QString& name, const QByteArray& bytes) const {
        ProjectEventAttachment attachment;
        attachment.fileName = name;
        attachment.storagePath = storeFile(QStringLiteral("delay-1"), name, bytes);
        attachment.uploadedAt = DateTime::parse(QStringLiteral("2026-04-28T15:45:00")).value();
        return attachment;
    }
    // Returns the overlay now on screen, or null when the call showed none, as it does for an
    // empty list.
    CorrespondenceOverlay* openLibrary(QList<ProjectEventAttachment> attachments) {
        // A QCoro task starts running as soon as it is called, so the overlay can be looked for
        // straight after. The task is kept because it lasts as long as the library is open.
        m_library.emplace(showCorrespondenceLibrary(&m_window, std::move(attachments),
                                                    QStringLiteral("No PDF correspondence has been uploaded for this submission."),
                                                    QStringLiteral("EOT-001"), m_company.project));
        // A library closed before may still wait for its deletion.
        for (auto* overlay : m_window.findChildren<CorrespondenceOverlay*>(QStringLiteral("correspondenceLibraryOverlay"))) {
            if (overlay->isVisible()) {
                return overlay;
            }
        }
        return nullptr;
    }
    // The tests index the result by the order of the attachments they passed in.
    QList<QWidget*> cards(CorrespondenceOverlay* library) const {
        return library->findChildren<QWidget*>(QStringLiteral("correspondenceCard"));
    }
    // ASSERT_TRUE needs a function returning void. On a missing button it leaves only this helper,
    // and the calling test goes on.
    void tap(QWidget* card, const char* control) const {
        auto* button = card->findChild<QAbstractButton*>(QLatin1String(control));
        ASSERT_TRUE(button) << control;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Satisfied by whatever bar is showing, including one from an earlier step. A test that
    // expects several messages in turn has to remove each before waiting for the next.
    bool waitForSnackBar() {
        return waitFor([this] { return !snackBarText(&m_window).isEmpty(); });
    }

    // Running it moves the task out but leaves the optional filled, so a test that runs it must
    // also reset it, or TearDown would run a moved-from task.
    std::optional<QCoro::Task<void>> m_library;
};

// The message is read without waiting, so it has to be up by the time the call returns.
TEST_F(CorrespondenceLibraryTest, withoutAttachmentsOnlyTheEmptyMessageShows) {
    EXPECT_FALSE(openLibrary({}));
    EXPECT_EQ(snackBarText(&m_window), QStringLiteral("No PDF correspondence has been uploaded for this submission."));
}

TEST_F(CorrespondenceLibraryTest, eachFileIsPreviewedPrintedAndSavedFromFreshlyFetchedBytes) {
    const QByteArray letter = letterPdf(QStringLiteral("Notice of delay EOT-001"));
    const QList<ProjectEventAttachment> attachments{stored(QStringLiteral("Notice of delay.pdf"), letter),
                                                    stored(QStringLiteral("CA reply.pdf"), letterPdf(QStringLiteral("Reply")))};
    CorrespondenceOverlay* library = openLibrary(attachments);
    ASSERT_TRUE(library);
    EXPECT_LE(library->card()->width(), 720);
    EXPECT_EQ(library->findChild<QLabel*>(QStringLiteral("correspondenceLibraryTitle"))->text(), QStringLiteral("Submission correspondence"));
    EXPECT_EQ(library->findChild<QLabel*>(QStringLiteral("correspondenceLibraryLine"))->text(),
              QStringLiteral("Review, download or print the PDFs retained against EOT-001."));
    ASSERT_EQ(cards(library).size(), 2);
    EXPECT_EQ(cards(library)[0]->findChild<QLabel*>(QStringLiteral("correspondenceFileName"))->text(), QStringLiteral("Notice of delay.pdf"));
    EXPECT_EQ(cards(library)[0]->findChild<QLabel*>(QStringLiteral("correspondenceUploaded"))->text(),
              QStringLiteral("Uploaded 28 Apr 2026 15:45"));
    saveScreenshot(&m_window, QStringLiteral("correspondence_library"));

    tap(cards(library)[0], "correspondencePrint");
    ASSERT_TRUE(waitFor([this] { return !m_printer->prints().empty(); }));
    // The printer gets the stored file byte for byte, not a PDF drawn anew.
    EXPECT_EQ(m_printer->prints()[0].pdf, letter);
    EXPECT_EQ(m_printer->prints()[0].jobName, QStringLiteral("Notice of delay.pdf"));

    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("saved.pdf"));
    // The answer is set before the tap, so it is ready when the download asks where to save.
    m_saves->answer(target);
    tap(cards(library)[0], "correspondenceDownload");
    ASSERT_TRUE(waitFor([&target] { return QFile::exists(target); }));
    EXPECT_EQ(m_saves->requests()[0].suggestedName, QStringLiteral("Notice of delay.pdf"));
    QFile saved(target);
    // The file can exist before all its bytes are written, so its size is waited for as well.
    ASSERT_TRUE(waitFor([&] { return saved.size() == letter.size(); }));

    tap(cards(library)[1], "correspondencePreviewButton");
    CorrespondenceOverlay* preview = nullptr;
    // The lambda stores what it finds in the outer pointer and returns it as the condition, so a
    // null keeps the wait going.
    ASSERT_TRUE(waitFor([&] { return (preview = m_window.findChild<CorrespondenceOverlay*>(QStringLiteral("correspondencePreviewOverlay"))); }));
    auto* pane = preview->findChild<PdfPreviewPane*>();
    ASSERT_TRUE(pane);
    // The page count is read only after loading has ended.
    EXPECT_TRUE(waitFor([pane] { return !pane->isLoading(); }));
    EXPECT_EQ(pane->pageCount(), 1);
    // The card is 980 by 760, held on each axis to the window less 48 pixels. A window of 1000 by
    // 700 would give 952 by 652.
    EXPECT_EQ(preview->card()->size(), QSize(980, 760).boundedTo(m_window.size() - QSize(48, 48)));
    QTest::qWait(300); // the pane draws its page images in the background
    saveScreenshot(&m_window, QStringLiteral("correspondence_preview"));
    QTest::mouseClick(preview->findChild<QToolButton*>(QStringLiteral("correspondencePreviewPrint")), Qt::LeftButton);
    // The print made from the library is still in the list, so the preview's print is the second.
    ASSERT_TRUE(waitFor([this] { return m_printer->prints().size() == 2; }));
    EXPECT_EQ(m_printer->prints()[1].jobName, QStringLiteral("CA reply.pdf"));

    // A QPointer turns null when its object is destroyed, so the wait below is for the preview's
    // deletion and not just for it to be hidden.
    QPointer<CorrespondenceOverlay> previewAlive(preview);
    QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_TRUE(waitFor([&] { return !previewAlive; })) << "a tap outside closes the preview";
    EXPECT_TRUE(library->isVisible()) << "and leaves the library open";
    QTest::mouseClick(library->findChild<QPushButton*>(QStringLiteral("correspondenceLibraryClose")), Qt::LeftButton);
    // The close button lets the task finish. It is run here and then reset, which leaves TearDown
    // nothing to run.
    run(std::move(*m_library));
    m_library.reset();
}

TEST_F(CorrespondenceLibraryTest, aFileThatIsNoPdfUploadsButFailsToPrintWithTheCorrespondenceError) {
    DelayEotEvent event;
    event.id = QStringLiteral("delay-1");
    event.contractType = QStringLiteral("JCT");
    event.letterRecipient = QStringLiteral("CA");
    event.noticeDate = QDate(2026, 4, 28);
    open(event);
    // The text file goes through the dialog's own upload and save, so the library receives the
    // attachment just as a saved submission holds it.
    upload({pickedFile(QStringLiteral("Minutes.pdf"), QByteArrayLiteral("Minutes of the progress meeting"))});
    ASSERT_TRUE(waitUploaded());
    const SubmissionDialogOutcome saved = press("eotApplicationSave");
    ASSERT_TRUE(saved.saved);
    ASSERT_EQ(saved.saved->attachments.size(), 1);

    CorrespondenceOverlay* library = openLibrary(saved.saved->attachments);
    tap(cards(library)[0], "correspondencePrint");
    ASSERT_TRUE(waitForSnackBar());
    EXPECT_EQ(snackBarText(&m_window),
              QStringLiteral("The uploaded correspondence could not open. The report did not produce a valid PDF. Please try again."));
    // The content is turned down after the fetch and before the printer, and the library stays
    // open for another try.
    EXPECT_TRUE(m_printer->prints().empty());
    EXPECT_TRUE(library->isVisible());
}

TEST_F(CorrespondenceLibraryTest, aPathOutsideTheProjectIsRefusedAndNothingIsFetched) {
    const QString otherProject = m_company.fixture.createProject(m_company.workspaceId, QStringLiteral("Neighbour"));
    const ProjectEventCorrespondenceRepository store;
    ProjectEventAttachment foreign;
    foreign.fileName = QStringLiteral("Theirs.pdf");
    // The neighbour's file really is uploaded, so the refusal cannot be put down to a missing
    // file.
    foreign.storagePath = run(store.uploadPdf(kLetterPdf, QStringLiteral("delay-9"), foreign.fileName, otherProject));
    ProjectEventAttachment climbing = foreign;
    // The second path begins with a step up out of its folder, and so does not begin with any
    // project's folder at all.
    climbing.storagePath = QStringLiteral("../") + foreign.storagePath;

    for (const ProjectEventAttachment& attachment : {foreign, climbing}) {
        // Counted afresh for each attachment. The upload above came before the observer was set
        // and is not included.
        int fetches = 0;
        m_company.proxy.setObserver([&fetches](const FaultProxy::Exchange& exchange) { fetches += exchange.request.isStorage() ? 1 : 0; });
        CorrespondenceOverlay* library = openLibrary({attachment});
        for (const char* control : {"correspondencePrint", "correspondenceDownload", "correspondencePreviewButton"}) {
            tap(cards(library)[0], control);
            ASSERT_TRUE(waitForSnackBar()) << control;
            EXPECT_EQ(snackBarText(&m_window),
                      QStringLiteral("The uploaded correspondence could not open. The file is not stored with this project."))
                << control;
            // The three controls give the same text, so a bar left standing would satisfy the next
            // wait before the next control had answered.
            delete m_window.findChild<QFrame*>(QStringLiteral("snackBar"));
        }
        EXPECT_EQ(fetches, 0) << attachment.storagePath.toStdString();
        // The download is refused before the user is asked where to save.
        EXPECT_TRUE(m_saves->requests().empty());
        library->dismiss();
        // The task is finished and cleared before the next pass opens a library of its own.
        run(std::move(*m_library));
        m_library.reset();
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
