/*
 * Checks how values typed into the action editor turn into a saved record. Most tests build a
 * record from JSON, let a callback change its edit values and compare the record that comes back;
 * one test asks just for the refusal text of typed values. The fixture sets the London zone and a
 * fixed time of saving, so timestamps can be compared as exact text. Journals are compared as
 * dumped JSON, which makes the order of entries and of their keys part of the expectation. Two
 * tests feed a saved record back into the save, to show that a second save adds nothing.
 */
#include "features/actions/domain/updated_action_item.h"

#include "features/actions/domain/site_survey_meta.h"
#include "features/actions/domain/test_records.h"
#include "features/actions/presentation/action_edit_state.h"
#include "support/zone_scope.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace corvane::actions {
namespace {
namespace CORVANE_UNIT_ID {

// Puts the entries into one array and dumps it, so a single string comparison covers their number,
// their order and each key. An empty journal reads as "[]".
QString journalText(const QList<Json>& journal) {
    Json list = Json::array();
    for (const Json& entry : journal) {
        list.push_back(entry);
    }
    return json::dump(list);
}

// Makes a picture that really decodes. The survey test expects the plan to come out as a JPEG,
// which needs pixels to convert; a short placeholder text would not do there.
QString pngDataUrl(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // Base64 is plain ASCII, so reading it as Latin-1 loses nothing.
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

// The editor opened on a record, changed by `edit`, then saved at 10:00 on 2 March 2026 (London).
class UpdatedActionItemTest : public ::testing::Test {
protected:
    // Turns the record into edit values, lets the callback change them and turns them back into a
    // record at m_now. Without a callback the values return untouched, so any difference from the
    // record comes from the save itself.
    ProjectActionItem save(const ProjectActionItem& record, const std::function<void(ActionEditValues&)>& edit = {},
                           const QList<ProjectActionItem>& drawings = {}) const {
        ActionEditValues values = actionEditValuesFor(record, {});
        // Calling an empty std::function throws, so the default argument has to be skipped.
        if (edit) {
            edit(values);
        }
        return updatedActionItem(record, values, drawings, m_now, actionEditSaveServices());
    }

    // Builds the text of one contractor entry. The keys are set in the order they are dumped in,
    // so moving an assignment changes the expected string. The created_at text is the fixture's
    // m_now, and the default responder matches the records raised by "Sam Site".
    static QString contractorEntry(const char* status, const char* comment, const char* responder = "Sam Site") {
        Json entry = Json::object();
        entry["type"] = "contractor";
        entry["status"] = status;
        entry["comment"] = comment;
        entry["responder"] = responder;
        entry["created_at"] = "2026-03-02T10:00:00.000";
        return json::dump(entry);
    }

    // Members are initialised in the order they are declared, so the zone is in force before m_now
    // is parsed from a text that carries no offset.
    const corvane::testing::ZoneScope m_zone{"Europe/London"};
    const DateTime m_now = DateTime::parse(QStringLiteral("2026-03-02T10:00:00")).value();
};

// Each row gives typed text and what is saved. A blank title becomes "Untitled action"; outer
// spaces, the pound sign and grouping commas disappear, so "-£120.50" is saved as the number
// -120.5. The record starts with a cost of 12.5 and 3 days claimed, and the last row shows that
// clearing the fields saves 0 instead of keeping those values.
TEST_F(UpdatedActionItemTest, typedTitlesNumbersAndDaysSaveAsTheFieldRulesRead) {
    const struct Case {
        const char* title;
        const char* cost;
        const char* days;
        const char* savedTitle;
        const char* savedCost;
        int savedDays;
    } cases[] = {
        {"", "300", "2", "Untitled action", "300", 2},
        {"   ", "3,500", "", "Untitled action", "3500", 0},
        {"  Fix the gate ", "£300", " 7 ", "Fix the gate", "300", 7},
        {"Gate", "-£120.50", "0", "Gate", "-120.5", 0},
        {"Gate", " 1,250.75 ", "4", "Gate", "1250.75", 4},
        {"Gate", "", "", "Gate", "0", 0},
    };
    const ProjectActionItem record = testRecord(R"({"title":"Old","cost_impact":12.5,"delay_days_claimed":3})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cost);
        const ProjectActionItem saved = save(record, [&](ActionEditValues& values) {
            // The rows hold UTF-8 bytes, and the pound sign takes two of them, so the text must be
            // decoded as UTF-8.
            values.title = QString::fromUtf8(c.title);
            values.cost = QString::fromUtf8(c.cost);
            values.claimed = QString::fromUtf8(c.days);
            // Claimed and agreed days get the same text, so one column of the table covers both
            // fields.
            values.agreed = QString::fromUtf8(c.days);
        });
        EXPECT_EQ(saved.title, QString::fromUtf8(c.savedTitle));
        // The cost is compared as dumped JSON, which tells a number from a quoted text and shows
        // that 120.50 is dumped without its last zero.
        EXPECT_EQ(json::dump(saved.costImpact), QString::fromUtf8(c.savedCost));
        EXPECT_EQ(saved.delayDaysClaimed, c.savedDays);
        EXPECT_EQ(saved.delayDaysAgreed, c.savedDays);
    }
}

// Needs no record, because the refusal looks at the typed values alone. The message starts with
// the name of the field at fault. Days accept neither a sign nor a fraction, so "+4" is refused
// like "-2"; a cost accepts a pound sign and groups of three digits, so "£1,250.50" passes while
// "3,50" does not. Blank fields are accepted. No row has more than one faulty field, so the table
// does not settle which message would win.
TEST(ActionEditRefusal, lettersInTheCostOrDayFieldsAreRefusedWithTheFieldsMessage) {
    const struct Case {
        const char* claimed;
        const char* agreed;
        const char* cost;
        const char* refusal;
    } cases[] = {
        {"two", "", "", "Delay days claimed: Enter a whole number of days, for example 5"},
        {"2.5", "", "", "Delay days claimed: Enter a whole number of days, for example 5"},
        {"", "-2", "", "Delay days agreed: Enter a whole number of days, for example 5"},
        {"", "+4", "", "Delay days agreed: Enter a whole number of days, for example 5"},
        {"", "", "abc1,250.50xyz", "Cost impact: Enter the cost in pounds, for example 1,250.50"},
        {"", "", "GBP 300", "Cost impact: Enter the cost in pounds, for example 1,250.50"},
        {"", "", "3,50", "Cost impact: Enter the cost in pounds, for example 1,250.50"},
        {"3", "1", "£1,250.50", nullptr},
        {"", "", "", nullptr},
    };
    for (const auto& c : cases) {
        ActionEditValues values;
        values.claimed = QString::fromUtf8(c.claimed);
        values.agreed = QString::fromUtf8(c.agreed);
        values.cost = QString::fromUtf8(c.cost);
        const std::optional<QString> refusal = actionEditRefusal(values);
        // A null refusal in the table stands for accepted values. It has to become nullopt here,
        // since fromUtf8 on a null pointer would give an empty string inside a filled optional,
        // which is not equal to nullopt.
        EXPECT_EQ(refusal, c.refusal ? std::optional<QString>(QString::fromUtf8(c.refusal)) : std::nullopt)
            << c.claimed << "|" << c.agreed << "|" << c.cost;
    }
}

// Saves without an edit. Identity, source, client comment, creation time and journal must come
// back as they were, while text is still tidied: "  keep  " loses its spaces and an owner name of
// one space becomes no owner at all.
TEST_F(UpdatedActionItemTest, aSaveKeepsTheRecordsIdentityAndEditBaseline) {
    const ProjectActionItem record = testRecord(
        R"({"reference":"ACT-004","source":"Site app","workspace_id":"w1","client_comment":"Fine","details":"  keep  ","owner_name":" ",)"
        R"("created_at":"2026-02-01T08:00:00Z"})");
    const ProjectActionItem saved = save(record);
    EXPECT_EQ(saved.id, record.id);
    EXPECT_EQ(saved.reference, record.reference);
    EXPECT_EQ(saved.source, QStringLiteral("Site app"));
    EXPECT_EQ(saved.clientComment, QStringLiteral("Fine"));
    EXPECT_EQ(saved.createdAt, record.createdAt);
    EXPECT_EQ(saved.details, QStringLiteral("keep"));
    EXPECT_EQ(saved.ownerName, std::nullopt);
    // The time of saving becomes updatedAt. It has no zone suffix because m_now was parsed from a
    // text without one.
    EXPECT_EQ(saved.updatedAt.toIsoString(), QStringLiteral("2026-03-02T10:00:00.000"));
    // The base time stays apart from updatedAt. The date expected here is not among the fields
    // given above, so it comes from what testRecord fills in, and the save must not replace it
    // with its own time.
    ASSERT_TRUE(saved.baseUpdatedAt);
    EXPECT_EQ(saved.baseUpdatedAt->toIsoString(), QStringLiteral("2026-05-01T09:00:00Z"));
    EXPECT_EQ(saved.clientJournal, record.clientJournal);
    EXPECT_EQ(saved.clientStatus, QStringLiteral("Pending"));
}

// The earlier client entry must stay in front, with at most one contractor entry added behind it.
// The spaces around "Sam Site" in raised_by must not reach the responder.
TEST_F(UpdatedActionItemTest, newPhotosAndResponsesAddOneContractorEntry) {
    const ProjectActionItem record =
        testRecord(R"({"raised_by":" Sam Site ","photo_urls":["media/one.jpg"],"client_journal":[{"type":"client","comment":"Need more"}]})");
    const QString earlier = R"({"type":"client","comment":"Need more"})";
    // In the first row the references go from one to two, which gives "1 new". In the second, one
    // reference replaces another: the count stays at one, so no entry is added although the
    // reference differs. In the third, commas and blank lines both separate references, and the
    // typed response is used as the comment in place of the photo count.
    const struct Case {
        const char* name;
        const char* photos;
        const char* response;
        QString journal;
        const char* clientStatus;
    } cases[] = {
        {"one added reference", "media/one.jpg\nmedia/two.jpg", "",
         "[" + earlier + "," + contractorEntry("Response provided", "Additional photo evidence added (1 new).") + "]",
         "Response provided"},
        {"a replaced reference", "media/other.jpg", "", "[" + earlier + "]", "Pending"},
        {"a response with new references", "media/one.jpg, media/two.jpg,\n\nmedia/three.jpg", "  Drawing rev C attached  ",
         "[" + earlier + "," + contractorEntry("Response provided", "Drawing rev C attached") + "]", "Response provided"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProjectActionItem saved = save(record, [&](ActionEditValues& values) {
            values.photos = QString::fromUtf8(c.photos);
            values.contractorResponse = QString::fromUtf8(c.response);
        });
        EXPECT_EQ(journalText(saved.clientJournal), c.journal);
        EXPECT_EQ(saved.clientStatus, QString::fromUtf8(c.clientStatus));
    }

    // The responder falls back from who raised it to the owner's company, the owner, "Contractor".
    const ProjectActionItem unsigned_ = testRecord(R"({"owner_name":"Olu"})");
    const ProjectActionItem saved = save(unsigned_, [](ActionEditValues& values) { values.contractorResponse = QStringLiteral("Done"); });
    EXPECT_EQ(journalText(saved.clientJournal), "[" + contractorEntry("Response provided", "Done", "Olu") + "]");
    // testRecord() without arguments names nobody to fall back on, so the entry is signed
    // "Contractor". The record starts without photos, which makes "a.jpg" one new photo.
    const ProjectActionItem anonymous = save(testRecord(), [](ActionEditValues& values) { values.photos = QStringLiteral("a.jpg"); });
    EXPECT_EQ(journalText(anonymous.clientJournal),
              "[" + contractorEntry("Response provided", "Additional photo evidence added (1 new).", "Contractor") + "]");
}

// A save without an edit still reorders the photos: the inline data URLs come first and the
// references follow, each group in its own order. Four photos go in and four come out, so the
// journal stays empty.
TEST_F(UpdatedActionItemTest, inlinePhotosAreSavedBeforeTypedReferences) {
    const ProjectActionItem record =
        testRecord(R"({"photo_urls":["media/a.jpg","data:image/png;base64,AAAA","media/b.jpg","data:image/jpeg;base64,BBBB"]})");
    const ProjectActionItem saved = save(record);
    // The inner parentheses keep the commas of the list from being read as separate macro
    // arguments.
    EXPECT_EQ(saved.photoUrls, (QStringList{"data:image/png;base64,AAAA", "data:image/jpeg;base64,BBBB", "media/a.jpg", "media/b.jpg"}));
    EXPECT_TRUE(saved.clientJournal.isEmpty());
}

// Changing an RFI's status to a decision adds one entry, copies the decision to the client status
// and switches off the request for a client response.
TEST_F(UpdatedActionItemTest, anRfiDecisionIsRecordedOnceAndEndsTheClientRequest) {
    const ProjectActionItem open =
        testRecord(R"({"category":"RFI","status":"Open","requires_client_response":true,"raised_by":"Sam Site"})");
    const ProjectActionItem approved = save(open, [](ActionEditValues& values) { values.status = QStringLiteral("Approved"); });
    const QString approval =
        contractorEntry("Approved", "RFI response reviewed and approved using the retained supporting evidence.");
    EXPECT_EQ(journalText(approved.clientJournal), "[" + approval + "]");
    EXPECT_EQ(approved.clientStatus, QStringLiteral("Approved"));
    EXPECT_FALSE(approved.requiresClientResponse);
    // The record already carries the status "Approved" here, so saving it again is no new decision
    // and adds no second entry.
    const ProjectActionItem again = save(approved);
    EXPECT_EQ(journalText(again.clientJournal), "[" + approval + "]");

    // This RFI is closed before the edit. The response is recorded without a second closing entry,
    // and the client status reads "Closed" instead of the "Response provided" that a response
    // gives elsewhere.
    const ProjectActionItem closed = testRecord(R"({"category":"RFI","status":"Closed","raised_by":"Sam Site"})");
    const ProjectActionItem answered = save(closed, [](ActionEditValues& values) { values.contractorResponse = QStringLiteral("See rev D"); });
    EXPECT_EQ(journalText(answered.clientJournal), "[" + contractorEntry("Response provided", "See rev D") + "]");
    EXPECT_EQ(answered.clientStatus, QStringLiteral("Closed"));

    // A response and a decision together: the response first.
    const ProjectActionItem both = save(open, [](ActionEditValues& values) {
        values.status = QStringLiteral("Closed");
        values.contractorResponse = QStringLiteral("Agreed on site");
    });
    EXPECT_EQ(journalText(both.clientJournal),
              "[" + contractorEntry("Response provided", "Agreed on site") + "," +
                  contractorEntry("Closed", "RFI reviewed and closed using the retained supporting evidence.") + "]");
}

// On an RFI the evidence entry moves from the front of the journal to behind the others, which
// keep their own order. When the category changes to "Action", the evidence entry is dropped and
// the client and snag entries stay.
TEST_F(UpdatedActionItemTest, rfiEvidenceEntriesStayOnlyOnAnRfi) {
    const ProjectActionItem rfi = testRecord(
        R"({"category":"RFI","client_journal":[{"type":"rfi-evidence","file_name":"a.pdf","storage_path":"p/a.pdf"},)"
        R"({"type":"client","comment":"Query"},{"type":"snag-meta","list_title":"L1"}]})");
    const ProjectActionItem kept = save(rfi);
    EXPECT_EQ(journalText(kept.clientJournal),
              R"([{"type":"client","comment":"Query"},{"type":"snag-meta","list_title":"L1"},)"
              R"({"type":"rfi-evidence","file_name":"a.pdf","storage_path":"p/a.pdf"}])");
    const ProjectActionItem action = save(rfi, [](ActionEditValues& values) { values.category = QStringLiteral("Action"); });
    EXPECT_EQ(journalText(action.clientJournal), R"([{"type":"client","comment":"Query"},{"type":"snag-meta","list_title":"L1"}])");
}

// The record starts with values that a survey does not keep, such as a due date, a closed date, a
// red priority and a valid task id, so each check below shows a value being replaced or cleared.
TEST_F(UpdatedActionItemTest, aSiteSurveySavesItsFixedValuesAndOneMetadataEntryLast) {
    const ProjectActionItem record = testRecord(
        R"({"category":"Action","status":"Open","priority":"Red","risk_allocation":"Client risk","due_at":"2026-03-09",)"
        R"("closed_at":"2026-03-01","requires_client_response":true,"linked_programme_task_id":"0f8fad5b-d9cb-469f-a165-70867728950e",)"
        R"("linked_commercial_reference":" CR-7 ","tags":["desktop","desktop"],)"
        R"("client_journal":[{"type":"site-survey-meta","report_title":"Old"},{"type":"contractor","status":"Note"},)"
        R"({"type":"site-survey-meta","report_title":"Older"}]})");
    const ProjectActionItem saved = save(record, [](ActionEditValues& values) {
        values.category = QStringLiteral("Site survey");
        // A title made of spaces counts as blank and falls back to "Site Survey" in the metadata.
        values.siteSurveyReportTitle = QStringLiteral("  ");
        values.siteSurveyReportDate = QDate(2026, 2, 27);
        values.dimensions = QStringLiteral(" 2no. windows ");
    });
    EXPECT_EQ(saved.status, QStringLiteral("Closed"));
    EXPECT_EQ(saved.priority, QStringLiteral("Green"));
    EXPECT_EQ(saved.riskAllocation, QStringLiteral("Record only"));
    EXPECT_EQ(saved.dueAt, std::nullopt);
    EXPECT_EQ(saved.closedAt, std::nullopt);
    EXPECT_EQ(saved.clientStatus, QStringLiteral("Not required"));
    EXPECT_FALSE(saved.requiresClientResponse);
    EXPECT_EQ(saved.linkedProgrammeTaskId, std::nullopt);
    // The doubled "desktop" tag is reduced to one before "site-survey" is added.
    EXPECT_EQ(saved.tags, (QStringList{"desktop", "site-survey"}));
    EXPECT_EQ(saved.linkedCommercialReference, QStringLiteral("CR-7"));
    // Both old metadata entries are gone and a single new one stands last, behind the contractor
    // note. Its drawing_id is the trimmed commercial reference "CR-7", since the edit chose no
    // drawing.
    EXPECT_EQ(journalText(saved.clientJournal),
              R"([{"type":"contractor","status":"Note"},{"type":"site-survey-meta","report_title":"Site Survey",)"
              R"("report_date":"2026-02-27","dimensions":"2no. windows","drawing_id":"CR-7"}])");
    // Saving the survey again must not add the "site-survey" tag a second time.
    EXPECT_EQ(save(saved).tags, (QStringList{"desktop", "site-survey"}));
}

// A drawing is found by its id or by its reference, so "drawing-1" and "SSD-001" lead to the same
// title and picture. "drawing-2" is found but holds a plain file reference, which gives a title
// without a picture. "drawing-9" matches nothing, yet its id, the location and the sketch are
// still saved.
TEST_F(UpdatedActionItemTest, aSurveyLocationGetsAPlanPictureOnlyFromADrawingWithOne) {
    ProjectActionItem pictured = testRecord(R"({"id":"drawing-1","reference":"SSD-001","title":"Ground floor"})");
    // The PDF reference comes first, so the picture has to be looked for further along the
    // drawing's photos.
    pictured.photoUrls = {QStringLiteral("media/plan.pdf"), pngDataUrl(400, 300)};
    const ProjectActionItem bare = testRecord(R"({"id":"drawing-2","reference":"SSD-002","title":"Roof","photo_urls":["media/roof.jpg"]})");
    const QList<ProjectActionItem> drawings{pictured, bare};
    const struct Case {
        const char* drawingId;
        const char* drawingTitle; // "" when no drawing matched
        bool planImage;
    } cases[] = {
        {"drawing-1", "Ground floor", true},
        {"SSD-001", "Ground floor", true},
        {"drawing-2", "Roof", false},
        {"drawing-9", "", false},
    };
    const ProjectActionItem record = testRecord(R"({"category":"Site survey"})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawingId);
        const ProjectActionItem saved = save(
            record,
            [&](ActionEditValues& values) {
                values.siteSurveyDrawingId = QString::fromUtf8(c.drawingId);
                values.siteSurveyLocation = QPointF(0.25, 0.75);
                values.siteSurveySketch = QStringLiteral("data:image/png;base64,SKETCH");
            },
            drawings);
        // This has to be an ASSERT, because last() on an empty list is undefined.
        ASSERT_EQ(saved.clientJournal.size(), 1);
        const Json& entry = saved.clientJournal.last();
        EXPECT_EQ(entry["drawing_id"], c.drawingId);
        // Reading a key that may be absent with [] is undefined on a const JSON object, so the
        // title goes through member and textOr, where the unmatched drawing reads as empty text.
        EXPECT_EQ(json::textOr(json::member(entry, "drawing_title")), QString::fromUtf8(c.drawingTitle));
        EXPECT_EQ(entry["location_x"], 0.25);
        EXPECT_EQ(entry["location_y"], 0.75);
        EXPECT_EQ(entry["sketch_image"], "data:image/png;base64,SKETCH");
        // The picture and its marker belong together: an entry has both or neither.
        EXPECT_EQ(entry.contains("plan_image"), c.planImage);
        EXPECT_EQ(entry.contains("plan_marker_x"), c.planImage);
        if (c.planImage) {
            // The drawing held a PNG, so the JPEG prefix shows that the plan was drawn anew and
            // not copied.
            EXPECT_TRUE(QString::fromStdString(entry["plan_image"].get<std::string>()).startsWith(u"data:image/jpeg;base64,"));
            // Reads the metadata back through the domain's own reader, which must find a marker
            // strictly between 0 and 1 across the plan picture.
            const SiteSurveyMeta meta = siteSurveyMetaForAction(saved);
            ASSERT_TRUE(meta.planMarker);
            EXPECT_GT(meta.planMarker->x(), 0);
            EXPECT_LT(meta.planMarker->x(), 1);
        }
    }
}

// A record that was already closed keeps its date, and one closed by this edit gets the time of
// saving. Both reopening it and choosing "No action required" clear the date.
TEST_F(UpdatedActionItemTest, theClosedDateIsKeptSetNowOrCleared) {
    const struct Case {
        const char* fields;
        const char* status;
        const char* closedAt; // "" for none
    } cases[] = {
        {R"({"status":"Closed","closed_at":"2026-02-10"})", "Closed", "2026-02-10"},
        {R"({"status":"Open"})", "Closed", "2026-03-02T10:00:00.000"},
        {R"({"status":"Closed","closed_at":"2026-02-10"})", "Open", ""},
        {R"({"status":"Closed","closed_at":"2026-02-10"})", "No action required", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        const ProjectActionItem saved =
            save(testRecord(c.fields), [&](ActionEditValues& values) { values.status = QString::fromUtf8(c.status); });
        // A date given without a time must come back as "2026-02-10", with no time added.
        EXPECT_EQ(saved.closedAt ? saved.closedAt->toIsoString() : QString(), QString::fromUtf8(c.closedAt));
    }
}

// Short or readable task ids are not linked, while a UUID is, in the same upper case as it was
// typed. The activity name stays in each row, including those where the link is dropped.
TEST_F(UpdatedActionItemTest, onlyABackendTaskIdIsLinkedWhileTheActivityNameIsKept) {
    const ProjectActionItem record = testRecord(R"({"linked_programme_activity":"Groundworks"})");
    const struct Case {
        const char* taskId;
        std::optional<QString> saved;
    } cases[] = {
        {"17", std::nullopt},
        {"task-groundworks", std::nullopt},
        {"0F8FAD5B-D9CB-469F-A165-70867728950E", QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taskId);
        const ProjectActionItem saved =
            save(record, [&](ActionEditValues& values) { values.programmeTaskId = QString::fromUtf8(c.taskId); });
        EXPECT_EQ(saved.linkedProgrammeTaskId, c.saved);
        EXPECT_EQ(saved.linkedProgrammeActivity, QStringLiteral("Groundworks"));
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions
