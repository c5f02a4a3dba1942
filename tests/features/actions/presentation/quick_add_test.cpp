// Quick add from the site records page's command bar, against the local backend.
#include "record_flows_fixture.h"

#include "core/async/tasks.h"
#include "features/actions/presentation/photo_evidence_gallery.h"
#include "features/actions/presentation/quick_capture_wording.h"

namespace corvane::actions {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::snackBarText;
using corvane::testing::waitFor;

// Drives the quick-add bar through its widgets and checks the outcome in the stored rows, the
// snack bar, the route and the bar itself. The usual path is to open the page, choose a type and
// rating, type into the fields, press add and then poll. Saving is asynchronous and a row can
// appear before the page has finished, so waitUntilSaved comes before the bar is read or used
// again. The bar can be rebuilt, so it is fetched anew through form() rather than kept in a
// pointer. Due dates are worked out from the fixture's fake clock.
TEST_F(RecordFlowsPageTest, aQuickAddWritesTheRecordOfItsTypeAndStartsTheBarAfresh) {
    const struct Case {
        const char* type;
        QString title;
        QString owner;
        const char* rag; // nullptr: left as it is
        Json wanted;
    } cases[] = {
        {"Site survey", QStringLiteral("  Levels at the gate "), QString(), "Red",
         Json{{"reference", "SS-001"},
              {"title", "Levels at the gate"},
              {"status", "Closed"},
              {"priority", "Green"},
              {"risk_allocation", "Record only"},
              {"owner_type", "Contractor"},
              {"owner_name", nullptr},
              {"requires_client_response", false},
              {"tags", Json::array({"site-survey"})},
              {"client_journal", Json::array({Json{{"type", "site-survey-meta"},
                                                   {"report_title", "Site Survey"},
                                                   {"report_date", "2026-03-02"}}})}}},
        {"RFI", QStringLiteral("Door schedule"), QStringLiteral("  Pat Quinn "), "Red",
         Json{{"reference", "RFI-002"},
              {"status", "Open"},
              {"priority", "Red"},
              {"risk_allocation", "TBC / under review"},
              {"owner_type", "Client"},
              {"owner_name", "Pat Quinn"},
              {"requires_client_response", true},
              {"tags", Json::array()},
              {"client_journal", Json::array()}}},
        {"Action", QStringLiteral("Issue marked-up drawing"), QString(), nullptr,
         Json{{"reference", "ACT-001"},
              {"priority", "Amber"},
              {"owner_type", "Contractor"},
              {"requires_client_response", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The cases share one project, so the rows of the case before must go. Otherwise the
        // second case would start with two rows, insert a third, and the wait for exactly two rows
        // below could not work.
        m_company.fixture.sql(
            QStringLiteral("DELETE FROM project_action_items WHERE project_id = $1::uuid RETURNING id"),
            {m_projectId});
        // This record takes RFI-001, which shows that numbers run per type: the new RFI must
        // become RFI-002, while the survey and the action still get SS-001 and ACT-001.
        const Json earlier = insertRecord(QStringLiteral("Earlier RFI"), QStringLiteral("RFI"),
                                          Json{{"reference", "RFI-001"}});
        // The delete above went straight to the database, so the provider's list is dropped before
        // the page opens and reads it again.
        m_container.invalidate(projectActionItemsProvider(m_projectId));
        openRecords();
        // The RFI case needs the page to know of RFI-001 before it adds, so the earlier record
        // must be on screen first.
        ASSERT_TRUE(waitUntilShown({QString::fromStdString(text(earlier, "id"))}));
        chooseQuickType(QString::fromUtf8(c.type));
        // Without a choice the bar's own amber stands, which the action case expects. The survey
        // case does choose Red yet wants Green in the row: for that type the chosen rating does
        // not count.
        if (c.rag) {
            chooseQuickRag(QString::fromUtf8(c.rag));
        }
        typeInto(form()->titleField(), c.title);
        typeInto(form()->ownerField(), c.owner);
        pressAdd();
        // Two rows are the earlier RFI and the new record.
        ASSERT_TRUE(waitFor([&] { return rows().size() == 2; }));
        ASSERT_TRUE(waitUntilSaved());

        // Only the earlier record fails both halves of this filter. SS-001 passes by its category,
        // and RFI-002 passes by its reference.
        const QList<Json> written = rows(QStringLiteral("category <> 'RFI' OR reference <> 'RFI-001'"));
        ASSERT_EQ(written.size(), 1);
        Json row = written.front();
        // The row keeps the id the page made for it, which travels as the create's idempotency tag.
        EXPECT_EQ(row["tags"].back(), "offline-write:create:" + text(row, "id"));
        // With the write tag gone, what is left can be compared with the wanted tags: just
        // "site-survey" for the survey and an empty array for the RFI.
        row["tags"].erase(row["tags"].size() - 1);
        EXPECT_EQ(text(row, "category"), c.type);
        // Outer spaces are dropped, so "  Levels at the gate " is stored as "Levels at the gate".
        // The owner is treated alike, and an owner left empty is stored as null.
        EXPECT_EQ(text(row, "title"), c.title.trimmed().toStdString());
        EXPECT_EQ(text(row, "source"), "Site meeting");
        EXPECT_EQ(text(row, "client_status"), "Pending");
        EXPECT_EQ(text(row, "workspace_id"), m_company.workspaceId.toStdString());
        // Only the calendar date is compared, not the time of day. The expected value comes from
        // quickDueDateFor itself, so this checks that the due date of the chosen type was stored,
        // not that the rule behind it is right.
        EXPECT_EQ(ProjectActionItem::fromJson(row).dueAt->date(),
                  quickDueDateFor(QString::fromUtf8(c.type), m_clock.now()).date());
        // Only the columns a case names are compared. The action case, for instance, says nothing
        // of status or tags, so a change there would pass unnoticed.
        for (const auto& [column, value] : c.wanted.items()) {
            EXPECT_EQ(unordered(row[column]), unordered(value)) << column;
        }
        // The bar starts again: no title or owner, an amber action due in a week.
        EXPECT_EQ(form()->titleField()->text(), QString());
        EXPECT_EQ(form()->ownerField()->text(), QString());
        EXPECT_EQ(form()->typeChoice()->currentText(), QStringLiteral("Action"));
        EXPECT_EQ(form()->ragChoice()->currentText(), QStringLiteral("Amber"));
        // The full date and time can be compared here because nothing in this test moves the fake
        // clock.
        EXPECT_EQ(m_page->quickDueDate(), quickDueDateFor(QStringLiteral("Action"), m_clock.now()));
    }
}

// Adds a diary entry and then a photo record from the photo log's route. If numbers were taken
// from the listed records alone, the diary would come out as DSD-001 instead of DSD-003.
TEST_F(RecordFlowsPageTest, aRecordAddedFromPhotoEvidenceIsNumberedOverAllTheProjectsRecordsOfItsType) {
    // Records without photos: the Photo Evidence list leaves them out, their numbers are taken.
    insertRecord(QStringLiteral("Monday diary"), QStringLiteral("Daily site diary"),
                 Json{{"reference", "DSD-001"}, {"tags", Json::array({"daily-site-diary"})}});
    insertRecord(QStringLiteral("Tuesday diary"), QStringLiteral("Daily site diary"),
                 Json{{"reference", "DSD-002"}, {"tags", Json::array({"daily-site-diary"})}});
    insertRecord(QStringLiteral("Riser before close-up"), QStringLiteral("Photo evidence"), Json{{"reference", "PH-001"}});
    m_container.invalidate(projectActionItemsProvider(m_projectId));
    open(QStringLiteral("/projects/%1/photo-log").arg(m_projectId));
    // The page and its bar may not exist yet when open() returns, so both are tested before the
    // button is read. An enabled add button marks the page as ready for use.
    ASSERT_TRUE(waitFor([&] { return m_page && form() && form()->addButton()->isEnabled(); }));

    DailyDiaryDialog* dialog = startNewEntry();
    ASSERT_TRUE(dialog);
    type(dialog, QStringLiteral("work_carried_out"), QStringLiteral("Blockwork to grid C"));
    press(dialog, "dailyDiarySave");
    // Three rows are the two inserted diaries and the one just saved.
    ASSERT_TRUE(waitForDiaryRows(3));
    EXPECT_EQ(rows(QStringLiteral("category = 'Daily site diary' AND reference = 'DSD-003'")).size(), 1);

    chooseQuickType(QStringLiteral("Photo evidence"));
    typeInto(form()->titleField(), QStringLiteral("Containment fixed"));
    // The pick has to be queued before the press, because adding photo evidence asks the picker
    // for its photo.
    m_picker->picks.push_back({diaryJpeg(Qt::blue)});
    pressAdd();
    // The count is limited to photo evidence because the table also holds three diaries. Two means
    // PH-001 and the new record.
    ASSERT_TRUE(waitFor([&] { return rows(QStringLiteral("category = 'Photo evidence'")).size() == 2; }));
    ASSERT_TRUE(waitUntilSaved());
    EXPECT_EQ(rows(QStringLiteral("title = 'Containment fixed' AND reference = 'PH-002'")).size(), 1);
}

TEST_F(RecordFlowsPageTest, aLegacyHighRatingIsStoredRed) {
    openRecords();
    // The old rating is given to the page directly, not through the fixture's helper that the
    // other tests use, and must reach the row as Red.
    m_page->chooseQuickRag(QStringLiteral("High"));
    typeInto(form()->titleField(), QStringLiteral("Scaffold tag missing"));
    pressAdd();
    ASSERT_TRUE(waitFor([&] { return rows().size() == 1; }));
    EXPECT_EQ(text(rows().front(), "priority"), "Red");
    EXPECT_TRUE(waitUntilSaved());
}

TEST_F(RecordFlowsPageTest, spacesOrASecondPressWhileSavingAddNothing) {
    openRecords();
    typeInto(form()->titleField(), QStringLiteral("    "));
    pressAdd();
    // An add with nothing but spaces must stop before saving starts, so this is checked right
    // after the press.
    EXPECT_FALSE(m_page->quickSaving());
    // An absence cannot be polled for: a wait for no rows would succeed at once. The fixed pause
    // gives an unwanted write time to show up.
    QTest::qWait(200);
    EXPECT_TRUE(rows().isEmpty());

    form()->titleField()->clear();
    typeInto(form()->titleField(), QStringLiteral("Chase window survey"));
    pressAdd();
    // The first is still on its way: the button is off, and an add that gets through anyway stops.
    ASSERT_TRUE(m_page->quickSaving());
    EXPECT_FALSE(form()->addButton()->isEnabled());
    pressAdd();
    // A press on a disabled button does not reach the page, so the add is also called directly to
    // test the page's own check for a save in progress.
    fireAndForget(m_page->addQuickItem());
    ASSERT_TRUE(waitUntilSaved());
    // The first save is done by now. The pause lets a second row appear, if one was written,
    // before the count.
    QTest::qWait(200);
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(text(rows().front(), "title"), "Chase window survey");
}

TEST_F(RecordFlowsPageTest, anEarlyWarningEndsOnTheProjectsDelayLog) {
    openRecords();
    chooseQuickType(QStringLiteral("Early warning"));
    typeInto(form()->titleField(), QStringLiteral("Access restriction on Level 3"));
    pressAdd();
    const QString delayLog = QStringLiteral("/projects/%1/delay-log").arg(m_projectId);
    // This add leaves the page, so the route is the sign that it finished. The rows are read right
    // after without another wait, which means the record must be stored before the route changes.
    ASSERT_TRUE(waitFor([&] { return m_router->location() == delayLog; }))
        << m_router->location().toStdString();
    ASSERT_EQ(rows().size(), 1);
    // No owner was typed; the type alone sets the owner's side to Client.
    EXPECT_EQ(text(rows().front(), "owner_type"), "Client");
}

TEST_F(RecordFlowsPageTest, aCreateRefusedByTheRowRulesSaysSoAndKeepsWhatWasTyped) {
    openRecords();
    // Type and rating are both set away from the bar's defaults, Action and Amber. A bar that had
    // been reset would otherwise look the same as one that kept its values.
    chooseQuickType(QStringLiteral("Variation"));
    chooseQuickRag(QStringLiteral("Green"));
    typeInto(form()->titleField(), QStringLiteral("Feature wall to reception"));
    typeInto(form()->ownerField(), QStringLiteral("Client QS"));
    // The owner's membership ends while the page is open: the backend's row rules refuse the write.
    m_company.fixture.sql(QStringLiteral("DELETE FROM workspace_members WHERE workspace_id = $1::uuid AND "
                                         "user_id = $2::uuid RETURNING id"),
                          {m_company.workspaceId, m_company.owner.id});
    pressAdd();
    ASSERT_TRUE(waitFor([&] { return snackBarText(&m_host) == u"This action could not be saved."; }))
        << snackBarText(&m_host).toStdString();
    // Only once saving has ended do the empty table and the empty queue below mean that no write
    // will follow.
    ASSERT_TRUE(waitUntilSaved());
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(m_queue->pendingWrites().isEmpty()) << "a refusal is not queued";
    // The ended membership can reload the page meanwhile; what was typed outlives the reload.
    ASSERT_TRUE(waitFor([&] { return form() != nullptr; }));
    EXPECT_EQ(form()->titleField()->text(), QStringLiteral("Feature wall to reception"));
    EXPECT_EQ(form()->ownerField()->text(), QStringLiteral("Client QS"));
    EXPECT_EQ(form()->typeChoice()->currentText(), QStringLiteral("Variation"));
    EXPECT_EQ(form()->ragChoice()->currentText(), QStringLiteral("Green"));
    EXPECT_TRUE(form()->addButton()->isEnabled());
}

TEST_F(RecordFlowsPageTest, anEmptyAddSaysWhatIsMissingAndEnterInAFieldAdds) {
    openRecords();
    pressAdd();
    ASSERT_TRUE(waitFor([&] { return snackBarText(&m_host) == u"Enter a title first."; })) << snackBarText(&m_host).toStdString();
    // The focus goes to the field that has to be filled, so the user can type at once.
    EXPECT_TRUE(form()->titleField()->hasFocus());
    EXPECT_FALSE(m_page->quickSaving());

    typeInto(form()->titleField(), QStringLiteral("Chase the fire stopping survey"));
    QTest::keyClick(form()->titleField(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return rows().size() == 1; }));
    ASSERT_TRUE(waitUntilSaved());
    EXPECT_EQ(text(rows().front(), "title"), "Chase the fire stopping survey");

    // A later add is a new record, with an id of its own time.
    m_clock.setNow(m_clock.now().addSeconds(60));
    typeInto(form()->titleField(), QStringLiteral("Confirm skip swap"));
    typeInto(form()->ownerField(), QStringLiteral("Pat Quinn"));
    // Qt has separate codes for the main Return key and the keypad's Enter. The title field was
    // tried with the first, and the owner field is tried with the second.
    QTest::keyClick(form()->ownerField(), Qt::Key_Enter);
    ASSERT_TRUE(waitFor([&] { return rows().size() == 2; }));
    ASSERT_TRUE(waitUntilSaved());
    EXPECT_EQ(rows(QStringLiteral("title = 'Confirm skip swap' AND owner_name = 'Pat Quinn'")).size(), 1);
    EXPECT_TRUE(form()->ownerField()->text().isEmpty());
}

// A diary entry gets its own dialog: the bar offers no rating or due date that would mean nothing.
TEST_F(RecordFlowsPageTest, theDiaryTypeShowsNoRatingOrDueDate) {
    openRecords();
    // The bar is built again on a choice: the one on screen is the one to read.
    const auto shownForm = [&]() -> QuickCaptureForm* {
        // A replaced bar can still be among the page's children, so findChildren may give more
        // than one. Visibility tells which of them is current.
        for (QuickCaptureForm* candidate : m_page->findChildren<QuickCaptureForm*>()) {
            if (candidate->isVisible()) {
                return candidate;
            }
        }
        return nullptr;
    };
    const auto showsType = [&](const QString& type) {
        // No bar may be visible for a moment during a rebuild, so the pointer is tested before its
        // type is read.
        return waitFor([&] { return shownForm() && shownForm()->typeChoice()->currentText() == type; });
    };
    ASSERT_TRUE(showsType(QStringLiteral("Action")));
    EXPECT_TRUE(shownForm()->ragChoice()->isVisible());
    EXPECT_TRUE(shownForm()->dueButton()->isVisible());
    chooseQuickType(QStringLiteral("Daily site diary"));
    ASSERT_TRUE(showsType(QStringLiteral("Daily site diary")));
    EXPECT_FALSE(shownForm()->ragChoice()->isVisible());
    EXPECT_FALSE(shownForm()->dueButton()->isVisible());
    QStringList labels;
    // Hiding the rating's combo box is not enough if its caption stays behind, so the texts of the
    // visible labels are collected and searched for "RAG".
    for (QLabel* label : shownForm()->findChildren<QLabel*>()) {
        if (label->isVisible()) {
            labels << label->text();
        }
    }
    EXPECT_FALSE(labels.contains(QStringLiteral("RAG"))) << labels.join(u'|').toStdString();
    QComboBox* type = shownForm()->typeChoice();
    const int action = type->findText(QStringLiteral("Action"));
    type->setCurrentIndex(action);
    // In Qt, setCurrentIndex does not emit activated, which is kept for choices made by the user.
    // It is emitted by hand so that the bar reacts as it would to a real choice. The pointer is
    // not used afterwards, as the choice may replace the bar it belongs to.
    emit type->activated(action);
    ASSERT_TRUE(showsType(QStringLiteral("Action")));
    EXPECT_TRUE(shownForm()->ragChoice()->isVisible());
    EXPECT_TRUE(shownForm()->dueButton()->isVisible());
}

TEST_F(RecordFlowsPageTest, aQuickAddOfAKindNoTabListsSaysWhereItWentAndPhotoEvidenceComesWithItsPhoto) {
    openRecords();
    // A variation: the page moves to the section that lists it.
    chooseQuickType(QStringLiteral("Variation"));
    typeInto(form()->titleField(), QStringLiteral("Feature wall to reception"));
    pressAdd();
    ASSERT_TRUE(waitFor([&] { return snackBarText(&m_host) == u"VAR-001 was saved under Variations."; }))
        << snackBarText(&m_host).toStdString();
    ASSERT_TRUE(waitUntilSaved());
    // The add itself changes the section; the test does not navigate between the press and this
    // check.
    EXPECT_EQ(m_page->section().label, QStringLiteral("Variations"));
    EXPECT_TRUE(waitFor([&] {
        // Days are expanded on every poll, so that groups which appear between two polls are
        // opened as well. A card inside a folded day would not count as visible.
        expandAllDays();
        const QList<ActionRowCard*> cards = m_page->findChildren<ActionRowCard*>();
        return std::any_of(cards.cbegin(), cards.cend(), [](ActionRowCard* card) {
            return card->isVisible() && card->item().title == u"Feature wall to reception";
        });
    })) << "listed where the page now is";

    // Weather: kept with the delay signals, and the user is told so.
    openRecords();
    chooseQuickType(QStringLiteral("Weather"));
    typeInto(form()->titleField(), QStringLiteral("Heavy rain stopped the roofers"));
    pressAdd();
    ASSERT_TRUE(waitFor([&] { return snackBarText(&m_host) == u"WTH-001 was saved. Weather records are listed in the Delay Log."; }))
        << snackBarText(&m_host).toStdString();
    ASSERT_TRUE(waitUntilSaved());

    // Photo evidence asks for its photo; without one nothing is saved and the user is told.
    chooseQuickType(QStringLiteral("Photo evidence"));
    typeInto(form()->titleField(), QStringLiteral("Riser before close-up"));
    // No pick has been queued in this test yet, so the picker has no photo to give.
    pressAdd();
    ASSERT_TRUE(waitFor([&] { return snackBarText(&m_host) == u"Choose a photo to save photo evidence."; }))
        << snackBarText(&m_host).toStdString();
    EXPECT_TRUE(rows(QStringLiteral("category = 'Photo evidence'")).isEmpty());
    // The title survives the failed attempt, and the second press below relies on it: nothing is
    // typed again.
    EXPECT_EQ(form()->titleField()->text(), QStringLiteral("Riser before close-up"));

    // With a photo it is saved with it and the user is told where it went, where it is then listed.
    m_picker->picks.push_back({diaryJpeg(Qt::green)});
    pressAdd();
    ASSERT_TRUE(waitFor([&] { return snackBarText(&m_host) == u"PH-001 was saved to the Photo Log."; }))
        << snackBarText(&m_host).toStdString();
    ASSERT_TRUE(waitUntilSaved());
    const QList<Json> saved = rows(QStringLiteral("category = 'Photo evidence'"));
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0]["photo_urls"].size(), 1u);
    open(QStringLiteral("/projects/%1/photo-log").arg(m_projectId));
    ASSERT_TRUE(waitFor([&] {
        // The page can be missing while the route changes, so the poll goes on until there is one.
        if (!m_page) {
            return false;
        }
        for (PhotoEvidenceDateGroup* day : m_page->findChildren<PhotoEvidenceDateGroup*>()) {
            // Only a folded day is clicked. The poll runs repeatedly, and a click on an open day
            // would fold it again.
            if (!day->isExpanded()) {
                QTest::mouseClick(day->header(), Qt::LeftButton, {}, QPoint(40, day->header()->height() / 2));
            }
            for (PhotoEvidenceTile* tile : day->tiles()) {
                // The caption alone is not enough: the poll goes on until the tile has its picture
                // too.
                if (tile->captionLines().contains(QStringLiteral("Riser before close-up")) && tile->hasPicture()) {
                    return true;
                }
            }
        }
        return false;
    })) << "listed in the photo log with its photo";
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions
