/*
 * Drives the daily site diary dialog from the records page through to the stored row, covering new
 * entries, edits, a refused save and the recovery of unsaved text. A test opens the page, starts
 * or edits an entry, types answers by prompt key, presses save and reads the result back from the
 * backend. The answers, report title and report date are stored in a client_journal element of
 * type daily-site-diary-meta, while the row's title and details are built from the answers. Tests
 * that loop over cases clear the project's rows and invalidate the cached list before reopening
 * the page, because the SQL delete bypasses that cache.
 */
#include "site_diary_fixture.h"

#include "core/async/run_to_completion.h"
#include "core/storage/app_preferences.h"
#include "support/temp_app_data.h"

#include <QFile>

namespace corvane::actions {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::FaultProxy;
using corvane::testing::snackBarText;
using corvane::testing::waitFor;

TEST_F(SiteDiaryPageTest, aNewEntryKeepsOnlyTrimmedAnswersAndSavesNothingWhenNothingIsKept) {
    // The title is the trimmed answer to prompt 1, or "Diary entry - 14:37" when that prompt is
    // blank. Details hold one labelled paragraph for each kept answer, split by an empty line,
    // with a full stop at the very end. In the last case "  Blockwork to grid C  " loses its outer
    // spaces, and the weather answer of three spaces is missing from both details and answers.
    // Photos do not count as an answer, so the first case expects an empty object.
    const struct Case {
        const char* name;
        QList<std::pair<QString, QString>> typed;
        int photoPicks;
        QString title;
        QString details;
        Json answers;
    } cases[] = {
        {"photos only", {}, 2, QStringLiteral("Diary entry - 14:37"), QString(), Json::object()},
        {"areas only", {{QStringLiteral("areas"), QStringLiteral("Level 2 east wing")}}, 0, QStringLiteral("Diary entry - 14:37"),
         QStringLiteral("Areas / rooms worked in: Level 2 east wing."), Json{{"areas", "Level 2 east wing"}}},
        {"spaces are unanswered",
         {{QStringLiteral("work_carried_out"), QStringLiteral("  Blockwork to grid C  ")}, {QStringLiteral("weather"), QStringLiteral("   ")},
          {QStringLiteral("instructions"), QStringLiteral("Move skip to gate 2")}},
         0, QStringLiteral("Blockwork to grid C"),
         QStringLiteral("Work carried out today: Blockwork to grid C\n\nInstructions / decisions received: Move skip to gate 2."),
         Json{{"work_carried_out", "Blockwork to grid C"}, {"instructions", "Move skip to gate 2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_company.fixture.sql(QStringLiteral("DELETE FROM project_action_items WHERE project_id = $1::uuid RETURNING id"), {m_projectId});
        // The rows were deleted directly in the database, so a list cached by the provider would
        // still hold the earlier case's entry.
        m_container.invalidate(projectActionItemsProvider(m_projectId));
        openRecords();
        DailyDiaryDialog* dialog = startNewEntry();
        ASSERT_TRUE(dialog);
        for (const auto& [key, answer] : c.typed) {
            type(dialog, key, answer);
        }
        EXPECT_EQ(dialog->photoButton()->text(), QStringLiteral("10. Add photos / evidence"));
        // One file is queued just before each click, and the label has to change before the next
        // pick. Pick 0 gives "10. 1 photo selected" and pick 1 gives "10. 2 photos selected", so
        // both the singular and the running total are checked.
        for (int pick = 0; pick < c.photoPicks; ++pick) {
            m_picker->picks.push_back({diaryJpeg(Qt::red)});
            QTest::mouseClick(dialog->photoButton(), Qt::LeftButton);
            const QString wanted = pick == 0 ? QStringLiteral("10. 1 photo selected") : QStringLiteral("10. %1 photos selected").arg(pick + 1);
            ASSERT_TRUE(waitFor([&] { return dialog->photoButton()->text() == wanted; })) << dialog->photoButton()->text().toStdString();
        }
        press(dialog, "dailyDiarySave");
        ASSERT_TRUE(waitForDiaryRows(1));
        const Json row = *diaryRow();
        EXPECT_EQ(text(row, "title"), c.title.toStdString());
        EXPECT_EQ(text(row, "details"), c.details.toStdString());
        EXPECT_EQ(unordered(diaryMeta(row)["answers"]), unordered(c.answers));
        EXPECT_EQ(row["photo_urls"].size(), size_t(c.photoPicks));
    }

    // Nothing answered (prompt 1 holds only spaces) and no photos: the message, and no record.
    m_company.fixture.sql(QStringLiteral("DELETE FROM project_action_items WHERE project_id = $1::uuid RETURNING id"), {m_projectId});
    m_container.invalidate(projectActionItemsProvider(m_projectId));
    openRecords();
    DailyDiaryDialog* dialog = startNewEntry();
    ASSERT_TRUE(dialog);
    type(dialog, QStringLiteral("work_carried_out"), QStringLiteral("    "));
    press(dialog, "dailyDiarySave");
    ASSERT_TRUE(waitFor([&] { return snackBarText(&m_host) == u"Answer at least one prompt or add evidence."; }));
    // The rows are read only after the message has appeared, when the save attempt has already
    // been turned down. Reading them earlier could pass before the dialog had reacted.
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(SiteDiaryPageTest, aNewEntryTakesTheChosenDayTheNextReferenceAndAnOwnerWhoIsNamed) {
    // The owner is taken from the project's named managers. " TBC " stands in the site manager's
    // place but does not count as a name, even with spaces around it, so the entry falls to Pat
    // Quinn.
    m_company.fixture.sql(QStringLiteral("UPDATE projects SET site_manager_name = ' TBC ', project_manager_name = 'Pat Quinn' "
                                         "WHERE id = $1::uuid RETURNING id"),
                          {m_projectId});
    // With DSD-001 already used in this project, the new entry has to take DSD-002, which is how
    // its row is found below.
    insertRecord(QStringLiteral("Earlier diary"), QStringLiteral("Daily site diary"), Json{{"reference", "DSD-001"}});
    openRecords();
    // The quick-add title carries over into prompt 1 without its outer spaces, and from there
    // becomes the saved title.
    DailyDiaryDialog* dialog = startNewEntry(QStringLiteral("  Screed poured to level 1 "));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->width(), DailyDiaryDialog::kWidth);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("dailyDiaryTitle"))->text(), QStringLiteral("Add Daily Site Diary entry"));
    auto* reportName = dialog->findChild<QLineEdit*>(QStringLiteral("dailyDiaryReportName"));
    EXPECT_EQ(reportName->text(), QStringLiteral("Daily Site Diary"));
    EXPECT_TRUE(reportName->isReadOnly());
    EXPECT_EQ(shown(dialog, QStringLiteral("work_carried_out")), QStringLiteral("Screed poured to level 1"));
    EXPECT_EQ(dialog->dateButton()->valueText(), QStringLiteral("Monday 02 March 2026"));
    // Every label starting with "9. " is collected, so a second prompt with the same number would
    // fail the comparison too. The photo button continues the numbering at 10.
    QStringList labels;
    for (auto* label : dialog->findChildren<QLabel*>()) {
        if (label->text().startsWith(QStringLiteral("9. "))) {
            labels << label->text();
        }
    }
    EXPECT_EQ(labels, QStringList{QStringLiteral("9. Instructions / decisions received")});

    // The dialog opened on 2 March, so picking the 3rd lets the checks below tell the chosen day
    // from the default one.
    chooseDiaryDay(dialog, QDate(2026, 3, 3));
    EXPECT_EQ(dialog->dateButton()->valueText(), QStringLiteral("Tuesday 03 March 2026"));
    corvane::testing::saveScreenshotOver(&m_host, dialog, QStringLiteral("site-diary-dialog"));
    // The creation time is checked against the real clock, not the chosen day: picking 3 March
    // sets raised_at and report_date but leaves created_at at the moment of saving. The second on
    // either side allows for small differences in clock or precision.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    press(dialog, "dailyDiarySave");
    ASSERT_TRUE(waitForDiaryRows(2));
    const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(1);
    // QList::value gives a null Json when no row has this reference, and the object check stops
    // the test before that is parsed.
    const Json row = rows(QStringLiteral("reference = 'DSD-002'")).value(0);
    ASSERT_TRUE(row.is_object());
    const ProjectActionItem saved = ProjectActionItem::fromJson(row);
    EXPECT_EQ(saved.title, QStringLiteral("Screed poured to level 1"));
    // The column keeps the day the entry was raised on.
    EXPECT_EQ(row["raised_at"], "2026-03-03");
    EXPECT_EQ(diaryMeta(row)["report_date"], "2026-03-03");
    EXPECT_EQ(diaryMeta(row)["report_title"], "Daily Site Diary");
    const QDateTime created = saved.createdAt.toUtc().toQDateTime();
    EXPECT_TRUE(created >= before && created <= after) << created.toString(Qt::ISODateWithMs).toStdString();
    EXPECT_EQ(saved.ownerName, std::optional<QString>(QStringLiteral("Pat Quinn")));
    EXPECT_EQ(saved.ownerType, QStringLiteral("Contractor"));
    EXPECT_EQ(saved.source, QStringLiteral("Daily Site Diary"));
    EXPECT_EQ(saved.status, QStringLiteral("Closed"));
    EXPECT_EQ(saved.priority, QStringLiteral("Green"));
    EXPECT_EQ(saved.riskAllocation, QStringLiteral("Record only"));
    EXPECT_TRUE(saved.tags.contains(QStringLiteral("desktop")) && saved.tags.contains(QStringLiteral("daily-site-diary")));
    // A new entry starts its journal with the diary element alone.
    EXPECT_EQ(saved.clientJournal.size(), 1);
    // The quick-add title has done its work once the entry is saved.
    ASSERT_TRUE(waitFor([&] { return form() && form()->titleField()->text().isEmpty(); }));
    EXPECT_TRUE(m_page->quickTitle().isEmpty());
}

TEST_F(SiteDiaryPageTest, editingRebuildsTheDiaryEntryAndKeepsEverythingElse) {
    // This journal element does not belong to the diary, so an edit has to carry it over
    // unchanged.
    const Json contractor = {{"type", "contractor"}, {"status", "Update"}, {"comment", "Noted"}};
    // Without a diary element the dialog falls back on the row: the default report name, the day
    // from raised_at (26 February) and the details as prompt 1. With one, its own values win, so
    // the second case shows the 27th although raised_at is still the 26th. Unknown keys such as
    // captured_on survive the save, while the old "photos" answer does not.
    const struct Case {
        const char* name;
        Json journal;
        QString reportName;
        QString day;
        QString prompt1;
        Json wantedJournalHead;
        Json wantedMetaExtra;
    } cases[] = {
        {"no diary entry yet", Json::array({contractor}), QStringLiteral("Daily Site Diary"), QStringLiteral("Thursday 26 February 2026"),
         QStringLiteral("Old notes from site"), Json::array({contractor}), Json::object()},
        {"written by the site app",
         Json::array({Json{{"type", "daily-site-diary-meta"},
                           {"report_title", "Level 3 diary"},
                           {"report_date", "2026-02-27"},
                           {"captured_on", "tablet"},
                           {"answers", {{"work_carried_out", "Tiling"}, {"photos", "3 photos"}}}},
                      contractor}),
         QStringLiteral("Level 3 diary"), QStringLiteral("Friday 27 February 2026"), QStringLiteral("Tiling"), Json::array({contractor}),
         Json{{"captured_on", "tablet"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_company.fixture.sql(QStringLiteral("DELETE FROM project_action_items WHERE project_id = $1::uuid RETURNING id"), {m_projectId});
        // The row is the same in both cases apart from client_journal, so any difference in what
        // the dialog shows comes from the journal.
        const Json inserted = insertRecord(QStringLiteral("Old title"), QStringLiteral("Daily site diary"),
                                           Json{{"reference", "DSD-004"},
                                                {"details", "Old notes from site"},
                                                {"raised_at", "2026-02-26T08:15:00+00:00"},
                                                {"tags", Json::array({"daily-site-diary", "site-app"})},
                                                {"client_journal", c.journal}});
        m_container.invalidate(projectActionItemsProvider(m_projectId));
        openRecords();
        ASSERT_TRUE(waitUntilShown({QString::fromStdString(text(inserted, "id"))}));
        expandAllDays();
        QAbstractButton* edit = nullptr;
        // The pointer is assigned inside the wait, so the click below uses the button that ended
        // it.
        ASSERT_TRUE(waitFor([&] { return (edit = m_page->findChild<QAbstractButton*>(QStringLiteral("dailyDiaryEdit"))) != nullptr; }));
        QTest::mouseClick(edit, Qt::LeftButton);
        DailyDiaryDialog* dialog = shownDiaryDialog();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("dailyDiaryTitle"))->text(), QStringLiteral("Edit Daily Site Diary entry"));
        EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("dailyDiaryReportName"))->text(), c.reportName);
        EXPECT_EQ(dialog->dateButton()->valueText(), c.day);
        EXPECT_EQ(shown(dialog, QStringLiteral("work_carried_out")), c.prompt1);
        type(dialog, QStringLiteral("areas"), QStringLiteral("Stair core"));
        press(dialog, "dailyDiarySave");
        // An edit changes the existing row, so the row count cannot show that the save is done;
        // the title can. The page has to show the new title too, otherwise the next case could
        // begin while this one's list was still refreshing.
        ASSERT_TRUE(waitFor([&] {
            const QList<ProjectActionItem> shown = shownRecords();
            return text(rows().value(0), "title") != "Old title" && shown.size() == 1 && shown[0].title != u"Old title";
        }));

        const Json row = rows().value(0);
        EXPECT_EQ(text(row, "id"), text(inserted, "id"));
        EXPECT_EQ(text(row, "reference"), "DSD-004");
        // Creation times are compared as instants, so a different text form of the same time does
        // not matter.
        EXPECT_EQ(ProjectActionItem::fromJson(row).createdAt.microsecondsSinceEpoch(),
                  ProjectActionItem::fromJson(inserted).createdAt.microsecondsSinceEpoch());
        // An edit leaves the tags exactly as they were, without the "desktop" tag that a new entry
        // gets.
        EXPECT_EQ(row["tags"], Json::array({"daily-site-diary", "site-app"}));
        EXPECT_EQ(text(row, "title"), c.prompt1.toStdString());
        const Json& journal = row["client_journal"];
        // The rebuilt diary element goes last and replaces an older one. The first case grows from
        // one element to two. The second stays at two, because the old diary element at the front
        // is taken out. The assertion also guards the indexing in the loop below.
        ASSERT_EQ(journal.size(), c.wantedJournalHead.size() + 1);
        for (size_t i = 0; i < c.wantedJournalHead.size(); ++i) {
            EXPECT_EQ(unordered(journal[i]), unordered(c.wantedJournalHead[i]));
        }
        // The extra keys go in first and the known ones are set over them, which mirrors what the
        // save has to do: keep what it does not recognise and rewrite the rest.
        Json wantedMeta = c.wantedMetaExtra;
        wantedMeta["type"] = "daily-site-diary-meta";
        wantedMeta["report_title"] = c.reportName.toStdString();
        // Comparing with a string_view compares the characters; two plain char pointers would
        // compare addresses. The test never picks a day, so the date has to be the one the dialog
        // opened with.
        wantedMeta["report_date"] = c.name == std::string_view("no diary entry yet") ? "2026-02-26" : "2026-02-27";
        wantedMeta["answers"] = Json{{"work_carried_out", c.prompt1.toStdString()}, {"areas", "Stair core"}};
        EXPECT_EQ(unordered(journal.back()), unordered(wantedMeta));
    }
}

TEST_F(SiteDiaryPageTest, aRefusedSaveSaysSoAndKeepsTheQuickAddTitle) {
    // Only the create is refused. Reads of the same table still pass, so the page loads as usual
    // and the failure comes from the save alone.
    m_company.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isTable("project_action_items") && request.method == "POST" ? FaultProxy::Fault::Refuse : FaultProxy::Fault::None;
    });
    openRecords();
    DailyDiaryDialog* dialog = startNewEntry(QStringLiteral("Roof sheets delivered"));
    ASSERT_TRUE(dialog);
    press(dialog, "dailyDiarySave");
    ASSERT_TRUE(waitFor([&] { return snackBarText(&m_host) == u"The record could not be saved. Please try again."; }));
    EXPECT_TRUE(rows().isEmpty());
    // The title is checked both in the page's state and in the visible field, since a successful
    // save clears both and a failed one has to leave both for another try.
    EXPECT_EQ(m_page->quickTitle(), QStringLiteral("Roof sheets delivered"));
    EXPECT_EQ(form()->titleField()->text(), QStringLiteral("Roof sheets delivered"));
}

TEST_F(SiteDiaryPageTest, answersTypedWhenTheAppDiesAreOfferedBackOnTheNextNewEntryAndGoOnceSaved) {
    // The temporary data folder has to exist before the preferences are reopened, so that this
    // test works on a file of its own.
    const corvane::testing::TempAppData appData;
    closeAppPreferencesForTesting();
    corvane::async::runToCompletion(initialiseAppPlatform(), std::chrono::seconds(30));
    // The file is opened afresh on each call, so this sees what has really been written and not
    // what the app holds in memory. A file that cannot be opened reads as empty text.
    const auto onDisk = [] {
        QFile file(appPreferencesFilePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    openRecords();
    // QPointer turns null when the dialog is deleted below, so no dangling pointer is left before
    // the second dialog is assigned.
    QPointer<DailyDiaryDialog> dialog = startNewEntry();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QWidget*>(QStringLiteral("draftOffer")), nullptr);
    type(dialog, QStringLiteral("work_carried_out"), QStringLiteral("First-fix containment to level 2"));
    // The draft has to reach the disk before the dialog is destroyed, or there would be nothing to
    // offer back. The write does not happen at once, hence the wait of up to five seconds.
    EXPECT_TRUE(waitFor([&] { return onDisk().contains(QStringLiteral("First-fix containment to level 2")); }, 5000));

    // The app dies with the dialog open; the next start reads the device again.
    delete dialog.data();
    // Objects waiting on deleteLater are destroyed now, so nothing from the first dialog lingers
    // into the simulated restart.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Closing and starting the preferences again drops the copy in memory, so the offer below can
    // only come from the file.
    closeAppPreferencesForTesting();
    corvane::async::runToCompletion(initialiseAppPlatform(), std::chrono::seconds(30));

    openRecords();
    dialog = startNewEntry();
    ASSERT_TRUE(dialog);
    auto* offer = dialog->findChild<QLabel*>(QStringLiteral("draftOfferText"));
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->text().startsWith(QStringLiteral("Unsaved text from "))) << offer->text().toStdString();
    // The draft is only offered at first: the prompt stays empty until Restore is pressed.
    EXPECT_EQ(shown(dialog, QStringLiteral("work_carried_out")), QString());
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("draftRestore")), Qt::LeftButton);
    EXPECT_EQ(shown(dialog, QStringLiteral("work_carried_out")), QStringLiteral("First-fix containment to level 2"));
    press(dialog, "dailyDiarySave");
    ASSERT_TRUE(waitForDiaryRows(1));
    EXPECT_EQ(text(*diaryRow(), "title"), "First-fix containment to level 2");
    // Once the record is stored, the draft has to leave the disk as well, or it would be offered
    // again on the next new entry.
    EXPECT_TRUE(waitFor([&] { return !onDisk().contains(QStringLiteral("First-fix containment")); }, 5000));
    // The preferences are closed while appData still exists, because it is destroyed as soon as
    // the test returns.
    closeAppPreferencesForTesting();
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions
