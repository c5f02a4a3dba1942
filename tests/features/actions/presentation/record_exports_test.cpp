// The site records page's exports as a user makes them, against the local backend: the day,
// section, list and report PDFs and the collated diary and photo log, each built by a recording
// builder, previewed on a preview that closes without printing and then found in the register of
// issued documents; the CSV register saved to a file; and the placeholder builders' document.
#include "site_diary_fixture.h"

#include "pdf/record_pdf_reading.h"

#include "core/async/run_to_completion.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/storage_bucket.h"
#include "core/backend/supabase_client.h"
#include "core/pdf/pdf_preview_host.h"
#include "core/platform/file_save_dialog.h"
#include "features/actions/presentation/desktop_site_survey_reports.h"
#include "features/actions/presentation/desktop_snag_lists.h"
#include "features/actions/presentation/exports/record_document_builders.h"
#include "features/issued_documents/data/report_export_register.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace corvane::actions {

namespace {
namespace CORVANE_UNIT_ID {

// One call of a record document builder, as the builder was handed it.
struct BuilderCall {
    // The recording builders fill these fields by position in braces, so their order here must
    // match the order there.
    QString builder;
    QString title;
    // The ids of the records the document is about, in the order they were handed over.
    QStringList items;
    // The ids from the builder's other list of records: all records for the photo log and the
    // meeting report, the drawings for the register. It stays empty for the diary, whose builder
    // gets no second list.
    QStringList context;
    // Only the diary builder is passed this choice; the calls of the others note true.
    bool includePhotos = true;
    // The photo addresses exactly as received, so a test can tell a stored reference that was
    // never fetched from image data.
    QStringList itemPhotos;
};

// Keeps the order of the records, so comparing two results compares the order as well.
QStringList idsOf(const QList<ProjectActionItem>& records) {
    QStringList ids;
    for (const ProjectActionItem& record : records) {
        ids << record.id;
    }
    return ids;
}

// Joins the photos of all records into one list. A record without photos adds nothing, so the
// result does not show which record a photo came from.
QStringList photosOf(const QList<ProjectActionItem>& records) {
    QStringList photos;
    for (const ProjectActionItem& record : records) {
        photos += record.photoUrls;
    }
    return photos;
}

// Builders that note what they were given and answer the placeholder document.
RecordDocumentBuilders recordingBuilders(std::shared_ptr<std::vector<BuilderCall>> calls) {
    // Each lambda holds its own share of the call list, so the list lives as long as any builder
    // does, and the test reads the same one.
    RecordDocumentBuilders builders;
    builders.buildSharedPhotoLogPdf = [calls](QList<ProjectActionItem> all, programme::ProgrammeTitleDefaults, projects::Project,
                                              QList<ProjectActionItem> photos) -> QCoro::Task<QByteArray> {
        // The signature has all records first and the photos second, while the call notes the
        // photos as items and all records as context.
        calls->push_back({"photo log", "Photo Log Report", idsOf(photos), idsOf(all), true, photosOf(photos)});
        co_return placeholderRecordDocumentPdf(QStringLiteral("recording"), QStringLiteral("Photo Log Report"), photos.size());
    };
    builders.buildSharedProgressMeetingPdf = [calls](QList<ProjectActionItem> all, programme::ProgrammeTitleDefaults,
                                                     projects::Project, QList<ProjectActionItem> selected) -> QCoro::Task<QByteArray> {
        // As with the photo log, the second list is the printed one. The selected records become
        // the items and set the placeholder's count.
        calls->push_back({"progress meeting", "Progress Meeting Report", idsOf(selected), idsOf(all), true, photosOf(selected)});
        co_return placeholderRecordDocumentPdf(QStringLiteral("recording"), QStringLiteral("Progress Meeting Report"), selected.size());
    };
    builders.buildProjectDailySiteDiaryPdf = [calls](QList<ProjectActionItem> diary, projects::Project, QString title,
                                                     programme::ProgrammeTitleDefaults, bool includePhotos) -> QCoro::Task<QByteArray> {
        // The title is noted as it was passed in, because one builder serves both the report of a
        // day and the collated diary.
        calls->push_back({"daily site diary", title, idsOf(diary), {}, includePhotos, photosOf(diary)});
        co_return placeholderRecordDocumentPdf(QStringLiteral("recording"), title, diary.size());
    };
    builders.buildActionRegisterPdf = [calls](programme::ProgrammeTitleDefaults, QList<ProjectActionItem> drawings,
                                              QList<ProjectActionItem> report, projects::Project,
                                              QString title) -> QCoro::Task<QByteArray> {
        // Both lists have the same type, so exchanging them would compile. The drawings come first
        // in the signature but are the context; the report's records are the items.
        calls->push_back({"action register", title, idsOf(report), idsOf(drawings), true, photosOf(report)});
        co_return placeholderRecordDocumentPdf(QStringLiteral("recording"), title, report.size());
    };
    return builders;
}

// The application's preview, closed by the user without printing or saving.
class ClosingPreview final : public PdfPreviewHost {
public:
    bool isMounted() const override { return true; }
    QCoro::Task<std::optional<bool>> showReview(PdfReviewRequest request) override {
        // Both lists grow once per preview, so the same index in each belongs to the same
        // document.
        formats.push_back(request.format);
        documents.push_back(request.bytes);
        // No value stands for a preview closed without a decision. The exports are expected in the
        // register of issued documents all the same.
        co_return std::nullopt;
    }
    std::vector<pdf::PageFormat> formats;
    std::vector<QByteArray> documents;
};

// The save-file dialog, answered with a file in a scratch folder.
class ScratchSaveDialog final : public FileSaveDialog {
public:
    QCoro::Task<std::optional<QString>> chooseSavePath(FileSaveRequest request) override {
        // Keeps the proposed name for the test to check, but answers with a fixed one, so the test
        // knows where to find the file.
        suggested = request.suggestedName;
        co_return folder.filePath(QStringLiteral("saved.csv"));
    }
    // The folder and the saved file are removed with this object, so the file has to be read while
    // the dialog is alive.
    QTemporaryDir folder;
    QString suggested;
};

// A photo that carries its own data in the address, for tests where nothing should have to be
// fetched from the store.
QString inlineJpeg(const QColor& colour) {
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(diaryJpeg(colour).bytes.toBase64());
}

// Has the form of a stored photo's reference, but no test uploads a file for it, so fetching it
// fails.
const char kMissingPhoto[] = "storage://project-media/missing/photo.jpg";

class RecordExportsTest : public SiteDiaryPageTest {
protected:
    void SetUp() override {
        // Goes first, because the lines below use the company and the project id of the base
        // fixture.
        SiteDiaryPageTest::SetUp();
        // Issued documents go to the backend through the process-wide client, as after start-up.
        auto shared = m_company.clientThroughProxy();
        // The token is set before the client is moved into the process-wide slot; after the move,
        // shared is empty and can no longer be used.
        corvane::testing::callAs(*shared, m_company.owner.token);
        backend::setSupabase(std::move(shared));
        // The register is expected to name this client as the one a document was issued to.
        m_company.fixture.execute(QStringLiteral("UPDATE projects SET client_name = 'Harbour Homes' WHERE id = '%1'").arg(m_projectId));
        setRecordDocumentBuilders(recordingBuilders(m_calls));
        FileSaveDialog::install(m_saveDialog);
    }
    void TearDown() override {
        // Undoes the process-wide settings before the base fixture takes down the backend they
        // lead to. Empty builders bring back the application's own, which the test that prints a
        // fetched photo relies on.
        setRecordDocumentBuilders({});
        FileSaveDialog::install(nullptr);
        backend::setSupabase(nullptr);
        SiteDiaryPageTest::TearDown();
    }

    // Inserts a record and returns the id it was given. The extra JSON sets further columns of the
    // row.
    QString record(const QString& title, const QString& category, Json extra = Json::object()) {
        return QString::fromStdString(insertRecord(title, category, std::move(extra))["id"].get<std::string>());
    }
    // The backend stamps creation times itself; a test sets one past its trigger.
    void setCreatedAt(const QString& id, const char* createdAt) {
        // In the replica role PostgreSQL skips ordinary triggers, so the given time is kept. SET
        // LOCAL lasts until the end of the transaction and has no effect outside one, hence the
        // BEGIN and COMMIT around the update.
        m_company.fixture.execute(QStringLiteral("BEGIN; SET LOCAL session_replication_role = replica; "
                                                 "UPDATE project_action_items SET created_at = '%1' WHERE id = '%2'; COMMIT;")
                                      .arg(QLatin1String(createdAt), id));
    }
    QString diary(const QString& title, const char* raisedAt, Json extra = Json::object()) {
        // Written over whatever extra holds, so tags or a raised date passed in there would be
        // replaced.
        extra["raised_at"] = raisedAt;
        extra["tags"] = Json::array({"daily-site-diary"});
        return record(title, QStringLiteral("Daily site diary"), std::move(extra));
    }
    void openAt(const char* path) {
        open(QStringLiteral("/projects/%1/%2").arg(m_projectId, QLatin1String(path)));
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(corvane::testing::waitFor([&] { return loaded(); }));
    }
    void pressDayPdf(const QString& heading) {
        for (RecordDateGroupSection* day : m_page->findChildren<RecordDateGroupSection*>()) {
            // Days are found by their full heading, such as "Monday 02.03.2026". If none matches,
            // the failure is noted here and the test goes on without a click.
            if (day->header()->headingText() == heading) {
                QTest::mouseClick(day->header()->pdfButton(), Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "no day " << heading.toStdString();
    }
    void pressButton(const char* name) {
        QPushButton* found = nullptr;
        ASSERT_TRUE(corvane::testing::waitFor([&] {
            // Looked up again at each attempt, and pressed only once it is enabled, so a button
            // that appears late or is still disabled is waited for.
            found = m_page->findChild<QPushButton*>(QLatin1String(name));
            return found && found->isEnabled();
        })) << name;
        QTest::mouseClick(found, Qt::LeftButton);
    }
    QList<issued_documents::ReportExportLogEntry> issued() {
        return async::runToCompletion(issued_documents::loadReportExportLog(m_projectId));
    }
    // Until `count` documents were issued, newest first.
    QList<issued_documents::ReportExportLogEntry> waitUntilIssued(qsizetype count) {
        QList<issued_documents::ReportExportLogEntry> entries;
        // The result of the wait is not used: after a timeout the last reading is returned, and
        // the caller's own checks fail on it. The count covers everything issued in the test so
        // far, not just the latest export.
        corvane::testing::waitFor([&] {
            entries = issued();
            return entries.size() >= count;
        });
        return entries;
    }
    QDialog* picker(const QString& help) {
        QDialog* found = nullptr;
        corvane::testing::waitFor([&] {
            for (QDialog* dialog : m_host.findChildren<QDialog*>(QStringLiteral("corvaneDatePicker"))) {
                auto* text = dialog->findChild<QLabel*>(QStringLiteral("datePickerHelp"));
                // The first and the final date picker have the same object name and differ only in
                // their help text. The visibility check passes over a picker that is already
                // closed. The result is null if none shows up in time.
                if (dialog->isVisible() && text && text->text() == help) {
                    found = dialog;
                }
            }
            return found != nullptr;
        });
        return found;
    }
    static QCalendarWidget* calendar(QDialog* dialog) { return dialog->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar")); }
    static void confirm(QDialog* dialog, const QDate& day) {
        calendar(dialog)->setSelectedDate(day);
        press(dialog, "datePickerConfirm");
    }

    // GoogleTest creates a new fixture object for each test, so the calls, the previews and the
    // scratch folder all start empty.
    std::shared_ptr<std::vector<BuilderCall>> m_calls = std::make_shared<std::vector<BuilderCall>>();
    std::shared_ptr<ClosingPreview> m_preview = std::make_shared<ClosingPreview>();
    // Members are initialised in the order they are declared, so this must stay below m_preview.
    // They are destroyed in reverse, so the scope ends before the fixture lets go of the preview.
    PdfOutputPreviewScope m_previewScope{m_preview};
    std::shared_ptr<ScratchSaveDialog> m_saveDialog = std::make_shared<ScratchSaveDialog>();
};

TEST_F(RecordExportsTest, aRegisterDayPrintsAsItsRecordsAreWithTheDaysReportAndIsIssuedAfterThePreviewCloses) {
    const QString photo = inlineJpeg(Qt::darkGreen);
    const QString morning = diary(QStringLiteral("Morning diary"), "2026-03-01T08:00:00Z", Json{{"photo_urls", Json::array({photo.toStdString()})}});
    const QString evening = diary(QStringLiteral("Evening diary"), "2026-03-01T17:00:00Z");
    const QString mixedDiary = diary(QStringLiteral("Monday diary"), "2026-03-02T08:00:00Z");
    const QString action = record(QStringLiteral("Order lintels"), QStringLiteral("Action"), Json{{"raised_at", "2026-03-02T09:00:00Z"}});
    const QString report = record(QStringLiteral("Site meeting"), QStringLiteral("Site meeting report"),
                                  Json{{"raised_at", "2026-03-02T10:00:00Z"}, {"tags", Json::array({"site-report"})}});
    // Raised on 20 February, outside both printed days. Only the tag with the meeting report's id
    // can bring it into Monday's context.
    const QString linked = record(QStringLiteral("Scaffold photo"), QStringLiteral("Photo evidence"),
                                  Json{{"raised_at", "2026-02-20T10:00:00Z"},
                                       {"tags", Json::array({("site-report:" + report).toStdString()})}});
    openAt("actions");

    // Sunday holds nothing but diaries and prints as a diary report. Monday mixes a diary with an
    // action and prints as a progress meeting report.
    const struct Case {
        const char* heading;
        const char* builder;
        const char* title;
        QStringList items;
        QStringList context;
        const char* fileName;
    } cases[] = {
        {"Sunday 01.03.2026", "daily site diary", "Daily Site Diary Report", {morning, evening}, {},
         "riverside-depot-daily-site-diary-2026-03-01.pdf"},
        {"Monday 02.03.2026", "progress meeting", "Progress Meeting Report", {mixedDiary, action}, {report, linked},
         "riverside-depot-project-records-2026-03-02.pdf"},
    };
    for (const Case& c : cases) {
        // Each export adds one call and one issued document. For the second case before is 1, so
        // the test waits for 2 documents and then expects 2 calls.
        const size_t before = m_calls->size();
        pressDayPdf(QString::fromUtf8(c.heading));
        const QList<issued_documents::ReportExportLogEntry> entries = waitUntilIssued(qsizetype(before) + 1);
        ASSERT_EQ(m_calls->size(), before + 1) << c.heading;
        const BuilderCall& call = m_calls->back();
        EXPECT_EQ(call.builder, QString::fromUtf8(c.builder)) << c.heading;
        EXPECT_EQ(call.title, QString::fromUtf8(c.title)) << c.heading;
        // The day's records in the register's order, then its site report and the report's records.
        QStringList items = call.items;
        // The ids are sorted on both sides, so this comparison covers which records were printed
        // and not their order.
        items.sort();
        QStringList expected = c.items;
        expected.sort();
        EXPECT_EQ(items, expected) << c.heading;
        // For a mixed day the context is the printed records in the same order, then the meeting
        // report, then the record linked to it. The diary builder has no such list, so nothing is
        // expected there.
        EXPECT_EQ(call.context, c.context.isEmpty() ? QStringList() : call.items + c.context) << c.heading;
        EXPECT_TRUE(call.includePhotos) << c.heading;
        // Found by file name, so the check does not depend on where the document stands among
        // those already issued.
        const auto entry = std::find_if(entries.cbegin(), entries.cend(),
                                        [&](const issued_documents::ReportExportLogEntry& issuedEntry) {
                                            return issuedEntry.fileName() == QString::fromUtf8(c.fileName);
                                        });
        ASSERT_NE(entry, entries.cend()) << c.fileName;
        // Both cases expect 02/03/2026, even the one for Sunday 1 March. The date in the reference
        // is therefore not the printed day; that one is in the file name.
        EXPECT_EQ(entry->reference(), QString::fromUtf8(c.title) + QStringLiteral(" - 02/03/2026")) << c.heading;
        EXPECT_EQ(entry->reportType(), QString::fromUtf8(c.title)) << c.heading;
        EXPECT_EQ(entry->issuedTo(), std::optional<QString>(QStringLiteral("Harbour Homes"))) << c.heading;
    }
    // The diary was printed with its photo; both previews were closed without printing.
    EXPECT_EQ(m_calls->front().itemPhotos, QStringList{photo});
    EXPECT_EQ(m_preview->formats.size(), 2u);
    EXPECT_FALSE(m_page->busy());
}

TEST_F(RecordExportsTest, eachDocumentHasTheBuilderTitleAndPageOfItsSection) {
    record(QStringLiteral("Minutes"), QStringLiteral("Site note"), Json{{"raised_at", "2026-03-02T09:00:00Z"}});
    record(QStringLiteral("Which brick?"), QStringLiteral("RFI"), Json{{"raised_at", "2026-03-02T09:30:00Z"}});
    // Title and date come from the journal entry: "Level 2" and 2026-03-02 give the heading "Level
    // 2 - 02.03.2026" and a file name ending in "level-2-2026-03-02".
    const QString snag = record(QStringLiteral("Cracked tile"), QStringLiteral("Snag"),
                                Json{{"raised_at", "2026-03-02T08:00:00Z"},
                                     {"client_journal", Json::array({Json{{"type", "snag-meta"}, {"list_title", "Level 2"},
                                                                          {"list_date", "2026-03-02"}}})}});
    // Built like the snag's entry, but the survey's file name puts the date before the title:
    // "2026-03-02-pre-start".
    const QString survey = record(QStringLiteral("Damp patch"), QStringLiteral("Site survey"),
                                  Json{{"raised_at", "2026-03-02T08:00:00Z"},
                                       {"client_journal", Json::array({Json{{"type", "site-survey-meta"}, {"report_title", "Pre-start"},
                                                                            {"report_date", "2026-03-02"}}})}});
    const QString photo = record(QStringLiteral("Delivery"), QStringLiteral("Photo evidence"),
                                 Json{{"raised_at", "2026-03-02T07:00:00Z"},
                                      {"photo_urls", Json::array({inlineJpeg(Qt::blue).toStdString()})}});
    // The photo log goes by the day of creation, so this has to be 2 March for the day's button to
    // give the expected file name.
    setCreatedAt(photo, "2026-03-02T07:00:00Z");
    const struct Case {
        const char* path;
        const char* tab;
        const char* button;
        const char* builder;
        const char* title;
        bool portrait;
        const char* fileName;
    } cases[] = {
        {"actions", nullptr, "projectActionsPdf", "progress meeting", "Progress Meeting Report", true, "riverside-depot-project-records.pdf"},
        {"actions", "Meeting Notes", "projectActionsPdf", "action register", "Meeting Notes Report", false,
         "riverside-depot-meeting-notes.pdf"},
        {"actions", "RFIs", "projectActionsPdf", "action register", "RFI Register", false, "riverside-depot-rfis.pdf"},
        {"snag-list", nullptr, "snagListPdf", "action register", "Level 2 - 02.03.2026", false,
         "riverside-depot-snag-list-level-2-2026-03-02.pdf"},
        {"site-survey", nullptr, "surveyReportPdf", "action register", "Pre-start - 02.03.2026", false,
         "riverside-depot-site-survey-2026-03-02-pre-start.pdf"},
        {"photo-log", nullptr, "photoEvidenceDayPdfButton", "photo log", "Photo Log Report", true,
         "riverside-depot-photo-evidence-2026-03-02.pdf"},
    };
    for (const Case& c : cases) {
        openAt(c.path);
        // Without a tab the page is exported as it opens, which for the records page gives the
        // progress meeting report.
        if (c.tab) {
            QTest::mouseClick(tab(QString::fromUtf8(c.tab)), Qt::LeftButton);
        }
        const size_t before = m_calls->size();
        pressButton(c.button);
        const QList<issued_documents::ReportExportLogEntry> entries = waitUntilIssued(qsizetype(before) + 1);
        ASSERT_EQ(m_calls->size(), before + 1) << c.title;
        EXPECT_EQ(m_calls->back().builder, QString::fromUtf8(c.builder)) << c.title;
        EXPECT_EQ(m_calls->back().title, QString::fromUtf8(c.title)) << c.title;
        // Each export is previewed once, so the previews keep step with the builder calls and
        // before serves for both.
        ASSERT_EQ(m_preview->formats.size(), before + 1);
        const pdf::PageFormat format = m_preview->formats.back();
        // The meeting report and the photo log are upright A4 pages; the documents of the register
        // builder lie on their side.
        EXPECT_EQ(format, c.portrait ? pdf::PageFormat::a4() : pdf::PageFormat::a4().landscape()) << c.title;
        QStringList fileNames;
        for (const issued_documents::ReportExportLogEntry& entry : entries) {
            fileNames << entry.fileName();
        }
        // The list holds the documents of the earlier cases too, so the name only has to be among
        // them.
        EXPECT_TRUE(fileNames.contains(QString::fromUtf8(c.fileName))) << c.fileName;
    }
    // The indices follow the order of the cases above: 3 is the snag list, 4 the survey, 5 the
    // photo log. A case added or moved before them shifts these numbers.
    EXPECT_EQ(m_calls->at(3).items, QStringList{snag});
    EXPECT_EQ(m_calls->at(4).items, QStringList{survey});
    EXPECT_EQ(m_calls->at(5).items, QStringList{photo});
}

TEST_F(RecordExportsTest, aCollatedDiaryOfOneDayLoadsNoPhotosAndThePhotoLogCountsTheCreationDay) {
    // Gives the pickers an earlier first day. It lies outside the range chosen below and must not
    // be in the document.
    diary(QStringLiteral("Friday diary"), "2026-02-27T09:00:00Z");
    // Raised late on 1 March, created just after midnight, with a photo the store cannot give.
    const QString late = diary(QStringLiteral("Late diary"), "2026-03-01T23:30:00Z", Json{{"photo_urls", Json::array({kMissingPhoto})}});
    setCreatedAt(late, "2026-03-02T00:10:00Z");
    openAt("actions");
    QTest::mouseClick(tab(QStringLiteral("Daily Site Diary")), Qt::LeftButton);
    pressButton("projectActionsPdf");
    QDialog* first = picker(QStringLiteral("Choose the first Daily Site Diary date"));
    ASSERT_TRUE(first);
    // The range runs from the first to the last day a diary was raised. It ends on 1 March
    // although the late diary was created on 2 March.
    EXPECT_EQ(calendar(first)->minimumDate(), QDate(2026, 2, 27));
    EXPECT_EQ(calendar(first)->maximumDate(), QDate(2026, 3, 1));
    EXPECT_EQ(calendar(first)->selectedDate(), QDate(2026, 2, 27));
    confirm(first, QDate(2026, 3, 1));
    QDialog* final = picker(QStringLiteral("Choose the final Daily Site Diary date"));
    ASSERT_TRUE(final);
    // The day chosen first is the earliest the second picker allows, so the range cannot run
    // backwards; the same day twice gives a range of one day.
    EXPECT_EQ(calendar(final)->minimumDate(), QDate(2026, 3, 1));
    EXPECT_EQ(calendar(final)->selectedDate(), QDate(2026, 3, 1));
    confirm(final, QDate(2026, 3, 1));

    const QList<issued_documents::ReportExportLogEntry> entries = waitUntilIssued(1);
    ASSERT_EQ(m_calls->size(), 1u);
    EXPECT_EQ(m_calls->front().builder, QStringLiteral("daily site diary"));
    EXPECT_EQ(m_calls->front().title, QStringLiteral("Collated Daily Site Diary"));
    EXPECT_EQ(m_calls->front().items, QStringList{late});
    // This is why the export succeeds although the photo cannot be fetched. Where photos are
    // printed, the same reference stops the export.
    EXPECT_FALSE(m_calls->front().includePhotos);
    // The photo was never fetched: it is still the stored reference.
    EXPECT_EQ(m_calls->front().itemPhotos, QStringList{QString::fromLatin1(kMissingPhoto)});
    ASSERT_EQ(entries.size(), 1);
    // The file name has both ends of the range, even when they are the same day.
    EXPECT_EQ(entries.front().fileName(), QStringLiteral("riverside-depot-daily-site-diary-2026-03-01-to-2026-03-01.pdf"));
    EXPECT_EQ(entries.front().reference(), QStringLiteral("Collated Daily Site Diary - 02/03/2026"));

    // In the photo log the same record counts on the day it was created; cancelling the first
    // picker does nothing.
    openAt("photo-log");
    pressButton("projectActionsPdf");
    QDialog* photos = picker(QStringLiteral("Choose the first Photo Log date"));
    ASSERT_TRUE(photos);
    // The late diary was raised on 1 March but created at 00:10 on 2 March, so the earliest day
    // here is one later than its day in the diary.
    EXPECT_EQ(calendar(photos)->minimumDate(), QDate(2026, 3, 2));
    press(photos, "datePickerCancel");
    ASSERT_TRUE(corvane::testing::waitFor([&] { return !photos || !photos->isVisible(); }));
    // The condition never becomes true, so this simply lets events run for 200 ms. An export
    // started in spite of the cancel would then show in the two counts below.
    corvane::testing::waitFor([] { return false; }, 200);
    EXPECT_EQ(m_calls->size(), 1u);
    EXPECT_EQ(issued().size(), 1);
}

TEST_F(RecordExportsTest, aPhotoTheStoreCannotGiveIssuesNothingAndSaysWhy) {
    record(QStringLiteral("Blocked drain"), QStringLiteral("Action"),
           Json{{"raised_at", "2026-03-02T09:00:00Z"}, {"photo_urls", Json::array({kMissingPhoto})}});
    openAt("actions");
    pressDayPdf(QStringLiteral("Monday 02.03.2026"));
    // Waits for any message at all and compares afterwards, so that a different one shows up in
    // the failure. Time is allowed for the attempt to fetch the photo.
    ASSERT_TRUE(corvane::testing::waitFor([&] { return !corvane::testing::snackBarText(&m_host).isEmpty(); }, 30000));
    EXPECT_EQ(corvane::testing::snackBarText(&m_host),
              QStringLiteral("The action PDF could not be created: Some photos are still loading. Retry photos before exporting this report."));
    // The export stops before the builder is called, so there is neither a preview nor an issued
    // document. The button is enabled again for another try.
    EXPECT_TRUE(m_calls->empty());
    EXPECT_TRUE(m_preview->formats.empty());
    EXPECT_TRUE(issued().isEmpty());
    EXPECT_TRUE(button("projectActionsPdf")->isEnabled());
}

TEST_F(RecordExportsTest, aPhotoTheListCouldNotFetchIsFetchedForThePdfAndPrintedInIt) {
    // Takes the recording builders out, because this test reads the text and the picture from a
    // PDF the application has built itself.
    setRecordDocumentBuilders({});
    const PickedImage photo = diaryJpeg(Qt::darkGreen);
    const QString path = m_projectId + QStringLiteral("/drain.jpg");
    // Uploaded before the rule below puts the store out of reach.
    async::runToCompletion(
        m_company.client->storage(QStringLiteral("project-media")).upload(path, photo.bytes));
    const QString stored = QString::fromLatin1(kProjectMediaReferencePrefix) + path;
    record(QStringLiteral("Blocked drain"), QStringLiteral("Action"),
           Json{{"raised_at", "2026-03-02T09:00:00Z"}, {"photo_urls", Json::array({stored.toStdString()})}});

    // The store is out of reach while the page loads its records: the list keeps the reference.
    using corvane::testing::FaultProxy;
    // Shared by the proxy's rule and its observer. The test opens the store by changing the flag,
    // without setting a new rule.
    struct Store {
        bool reachable = false;
        int fetched = 0;
    };
    const auto store = std::make_shared<Store>();
    // Only requests to the store fail. The records still load, so the page shows the record
    // without its picture.
    m_company.proxy.setRule([store](const FaultProxy::Request& request) {
        return request.isStorage() && !store->reachable ? FaultProxy::Fault::Unavailable
                                                        : FaultProxy::Fault::None;
    });
    m_company.proxy.setObserver([store](const FaultProxy::Exchange& exchange) {
        // Counts downloads of photos that got through. Those refused while the page loaded carry a
        // fault and are left out.
        if (exchange.request.target.contains("/project-media/") && exchange.request.method == "GET" &&
            exchange.fault == FaultProxy::Fault::None) {
            ++store->fetched;
        }
    });
    openAt("actions");
    // The page must have given up on the photo before the store is opened, or the list could still
    // fetch it and the export would have nothing left to do.
    ASSERT_TRUE(
        corvane::testing::waitFor([&] { return m_container.read(actionMediaUnavailableProvider); }, 30000));
    ASSERT_EQ(shownRecords().size(), 1);
    ASSERT_EQ(shownRecords().front().photoUrls, QStringList{stored});

    store->reachable = true;
    pressDayPdf(QStringLiteral("Monday 02.03.2026"));
    const QList<issued_documents::ReportExportLogEntry> entries = waitUntilIssued(1);
    // Taken away before the checks, since a failed ASSERT ends the test at once and would leave
    // them set.
    m_company.proxy.setRule({});
    m_company.proxy.setObserver({});
    ASSERT_EQ(entries.size(), 1) << corvane::testing::snackBarText(&m_host).toStdString();
    EXPECT_GE(store->fetched, 1) << "the export fetched the photo itself";
    ASSERT_EQ(m_preview->documents.size(), 1u);
    const QByteArray pdf = m_preview->documents.front();
    // The register keeps the very bytes that were previewed, not a document built a second time.
    EXPECT_EQ(entries.front().pdfBytes(), pdf);
    const QString text = corvane::testing::pdfReadingText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Blocked drain"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Attached photos (1)"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Image unavailable"))) << text.toStdString();
    // The words alone would not show that the picture was drawn, so an image of 48 by 32 pixels is
    // looked for in the PDF.
    EXPECT_TRUE(corvane::testing::pdfImageSizes(pdf).contains(QSize(48, 32)))
        << "the fetched photo is in the document";
}

TEST_F(RecordExportsTest, withNothingToCollateTheExportSaysSoAndShowsNoPicker) {
    // Neither a diary nor a photo, so the project has a record and still nothing to collate.
    record(QStringLiteral("Minutes"), QStringLiteral("Site note"));
    const struct Case {
        const char* path;
        const char* button;
        const char* message;
    } cases[] = {
        {"actions", "projectActionsCollatedDiary", "No Daily Site Diary entries are available yet."},
        {"photo-log", "projectActionsPdf", "No Photo Log images are available yet."},
    };
    for (const Case& c : cases) {
        openAt(c.path);
        pressButton(c.button);
        ASSERT_TRUE(corvane::testing::waitFor([&] { return corvane::testing::snackBarText(&m_host) == QString::fromUtf8(c.message); }))
            << c.message;
        // Checked after the message has appeared, when the export has already given its answer.
        EXPECT_FALSE(m_host.findChild<QDialog*>(QStringLiteral("corvaneDatePicker"))) << c.message;
    }
    EXPECT_TRUE(m_calls->empty());
}

TEST_F(RecordExportsTest, theCsvHoldsEverySectionRecordWhateverTheFilters) {
    record(QStringLiteral("Open RFI"), QStringLiteral("RFI"), Json{{"raised_at", "2026-03-01T09:00:00Z"}});
    // The comment starts with an equals sign, which a spreadsheet would take as a formula. The
    // file must hold it as plain text.
    record(QStringLiteral("Closed RFI"), QStringLiteral("RFI"),
           Json{{"raised_at", "2026-03-02T09:00:00Z"}, {"status", "Closed"}, {"client_comment", "=HYPERLINK(\"http://x.example\")"}});
    record(QStringLiteral("Minutes"), QStringLiteral("Site note"));
    openAt("actions");
    QTest::mouseClick(tab(QStringLiteral("RFIs")), Qt::LeftButton);
    // The filter hides the open RFI on the page, yet it must be in the file. The site note belongs
    // to another section and must not be.
    m_page->setStatusFilter(QStringLiteral("Closed"));
    pressButton("projectActionsCsv");
    QFile saved(m_saveDialog->folder.filePath(QStringLiteral("saved.csv")));
    ASSERT_TRUE(corvane::testing::waitFor([&] { return saved.exists(); }));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_EQ(m_saveDialog->suggested, QStringLiteral("riverside-depot-rfis.csv"));
    EXPECT_TRUE(bytes.startsWith("\"Reference\",\"Category\""));
    const QList<QByteArray> lines = bytes.split('\n');
    // The header and two RFIs make three parts. A line break at the end of the file would add an
    // empty fourth one, so this count also requires that there is none.
    ASSERT_EQ(lines.size(), 3);
    // Either line will do, because the order of the rows is not part of this test.
    EXPECT_TRUE(lines[1].contains("\"Open RFI\"") || lines[2].contains("\"Open RFI\""));
    // An apostrophe in front keeps the value from being read as a formula, and each quotation mark
    // inside the field is doubled, as CSV requires.
    EXPECT_TRUE(bytes.contains(",\"'=HYPERLINK(\"\"http://x.example\"\")\","));
    EXPECT_FALSE(bytes.endsWith("\r\n"));
}

TEST(PlaceholderRecordDocument, isAValidPdfThatSaysWhichBuilderItStandsFor) {
    const QByteArray bytes =
        placeholderRecordDocumentPdf(QStringLiteral("buildActionRegisterPdf"), QStringLiteral("RFI Register"), 3);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("placeholder.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing writes out what is still buffered, so the two programs below read a complete file.
    file.close();
    QProcess check;
    // qpdf --check reads through the structure of the PDF and exits with 0 when it finds nothing
    // wrong. If the program is not installed it never starts, and the wait returns false.
    check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
    QProcess text;
    // The dash sends the extracted text to standard output instead of a file.
    text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    // Turns line breaks and runs of spaces into single spaces, so a sentence wrapped on the page
    // still matches as a whole.
    const QString shown = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    EXPECT_TRUE(shown.contains(QStringLiteral("RFI Register"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Placeholder for the record document builder buildActionRegisterPdf."))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Records: 3"))) << shown.toStdString();
}

} // namespace CORVANE_UNIT_ID
} // namespace

} // namespace corvane::actions
