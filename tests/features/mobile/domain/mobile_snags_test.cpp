// Snags raised on site: the title rule, the record a save writes, how a snag reads in its list and
// the sign-off links of a list.
#include "features/mobile/domain/mobile_snags.h"

#include "app_shell/links/launch_links.h"
#include "features/mobile/domain/site_capture_meta.h"
#include "support/zone_scope.h"
#include "support/record_ids.h"

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using actions::ProjectActionItem;

// The texts passed in this file end in Z, so the instants don't depend on the machine's zone.
// Tests that check local dates or printed times also set a ZoneScope.
DateTime at(const char* text) { return DateTime::parse(QString::fromLatin1(text)).value(); }

// The two manager names separate two rules: the raiser of a new snag takes "TBC" as it stands,
// while the responder of a journal entry skips it as a placeholder and takes "Pat Manager".
projects::Project siteProject() {
    projects::Project project;
    project.id = QStringLiteral("p1");
    project.workspaceId = QStringLiteral("w1");
    project.projectName = QStringLiteral("Elm Court");
    project.siteManagerName = QStringLiteral("TBC");
    project.projectManagerName = QStringLiteral("Pat Manager");
    return project;
}

// A filled-in form for a new snag, with neither completion nor sign-off set. Its list date, 3
// March, differs from the 6 March used as now, so a test can see which of the two a saved time
// comes from.
MobileSnagEntry newEntry() {
    MobileSnagEntry entry;
    entry.listTitle = QStringLiteral("Internal snag list");
    entry.listType = QStringLiteral("Internal");
    entry.listDate = QDate(2025, 3, 3);
    entry.dueDate = at("2025-03-13T09:00:00Z");
    entry.photos = {QStringLiteral("data:image/jpeg;base64,AAAA")};
    entry.title = QStringLiteral("Chipped skirting");
    return entry;
}

// An existing snag as the store reads it back: signed off, other tags, two meta entries and a note.
ProjectActionItem storedSnag() {
    ProjectActionItem snag;
    snag.id = QStringLiteral("snag-1");
    snag.projectId = QStringLiteral("p1");
    snag.workspaceId = QStringLiteral("w1");
    snag.reference = QStringLiteral("SG-004");
    snag.category = QStringLiteral("Snag");
    snag.title = QStringLiteral("Door closer");
    snag.details = QStringLiteral("Adjust closer");
    snag.ownerType = QStringLiteral("Contractor");
    // Reading this snag into an entry gives the owner "Joinery": the name without its " /
    // Contractor" ending. The capital letter shows that it comes from the name and not from the
    // company below.
    snag.ownerName = QStringLiteral("Joinery / Contractor");
    snag.ownerCompany = QStringLiteral("joinery");
    snag.raisedBy = QStringLiteral("Sam Site");
    snag.raisedAt = at("2025-03-01T08:00:00Z");
    snag.createdAt = at("2025-03-01T08:00:00Z");
    snag.updatedAt = at("2025-03-02T08:00:00Z");
    // One minute before updatedAt, so a test can tell a baseline that was carried over from one
    // set again from the last update.
    snag.baseUpdatedAt = at("2025-03-02T07:59:00Z");
    snag.clientSubmissionReviewedAt = at("2025-03-02T06:00:00Z");
    snag.evidenceNote = QStringLiteral("Photo 1: hinge");
    // The padding and capitals are deliberate: it must still be read as signed off, and a save
    // writes it back as "Signed off".
    snag.clientStatus = QStringLiteral(" Signed Off ");
    snag.clientComment = QStringLiteral("Fine");
    snag.clientRespondedAt = at("2025-03-02T05:00:00Z");
    snag.closedAt = at("2025-03-02T04:00:00Z");
    snag.status = QStringLiteral("Completed");
    // The third tag is there to be lost, since a save writes the first two alone.
    snag.tags = {QStringLiteral("mobile"), QStringLiteral("snag-list"), QStringLiteral("imported")};
    snag.photoUrls = {QStringLiteral("data:image/jpeg;base64,BBBB")};
    snag.linkedCommercialReference = QStringLiteral("drg-1");
    // With two snag-meta entries the last one counts: the completion comment is read as "Closer
    // adjusted", not "first". The contractor entry between them must survive a save, which
    // replaces both meta entries with one at the end.
    snag.clientJournal = {
        Json{{"type", "snag-meta"}, {"list_title", "Old"}, {"completion_comment", "first"}},
        Json{{"type", "contractor"}, {"status", "Trade link issued"}},
        Json{{"type", "snag-meta"}, {"list_title", "Handover snag list"}, {"list_type", "Handover"}, {"list_date", "2025-03-01"},
             {"drawing_id", "drg-1"}, {"location_x", 0.25}, {"location_y", 0.5}, {"completion_photos", Json::array({"data:c1"})},
             {"completion_comment", "Closer adjusted"}, {"sketch_image", "data:image/png;base64,SK"}},
    };
    return snag;
}

// Counts the entries that describe the snag's place on a list. An entry without a type reads as
// empty text and isn't counted.
qsizetype metaEntries(const ProjectActionItem& item) {
    qsizetype count = 0;
    for (const Json& entry : item.clientJournal) {
        count += entry.value("type", "") == std::string("snag-meta") ? 1 : 0;
    }
    return count;
}

TEST(MobileSnagTitle, comesFromTheTitleElseTheNoteElseTheTime) {
    const corvane::testing::ZoneScope london("Europe/London");
    // 13:05 UTC in July is 14:05 in London, so the time in the fallback title shows that it is
    // written in local time.
    const DateTime now = at("2025-07-04T13:05:00Z");
    const QString hundred = QString(100, QLatin1Char('a'));
    const QString seventyTwo = QString(72, QLatin1Char('b'));
    // A usable title wins and is trimmed; a blank one counts as missing. A note has each run of
    // spaces, tabs and line breaks turned into one space before it becomes the title. If both are
    // blank, the title is built from the time.
    const struct {
        QString title;
        QString note;
        QString expected;
    } cases[] = {
        {QStringLiteral("  Loose tile "), hundred, QStringLiteral("Loose tile")},
        {QString(), QString(), QStringLiteral("Snag - 04.07.2025 14:05")},
        {QStringLiteral("   "), QStringLiteral(" \n "), QStringLiteral("Snag - 04.07.2025 14:05")},
        {QString(), hundred, QString(69, QLatin1Char('a')) + QStringLiteral("...")},
        {QString(), seventyTwo, seventyTwo},
        {QString(), QStringLiteral("  Paint \n\t run   on door "), QStringLiteral("Paint run on door")},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.note.toStdString());
        EXPECT_EQ(snagTitleFromInput(row.title, row.note, now), row.expected);
    }
    // The limit of 72 includes the dots: a note of 100 letters is cut to 69 and gets three dots,
    // while one of exactly 72 stays whole.
    EXPECT_EQ(snagTitleFromInput({}, hundred, now).size(), 72);
}

// The type goes through the same normalising as a list's type, so case and outer spaces don't
// matter and an unknown word gives the handover title.
TEST(MobileSnagListTitles, followTheNormalisedType) {
    EXPECT_EQ(defaultSnagListTitleForType(QStringLiteral("Defects")), QStringLiteral("Defects snag list"));
    EXPECT_EQ(defaultSnagListTitleForType(QStringLiteral("pre-handover")), QStringLiteral("Pre-handover snag list"));
    EXPECT_EQ(defaultSnagListTitleForType(QStringLiteral(" INTERNAL ")), QStringLiteral("Internal snag list"));
    EXPECT_EQ(defaultSnagListTitleForType(QStringLiteral("whatever")), QStringLiteral("Handover snag list"));
}

TEST(MobileSnagRecord, aNewSnagIsNumberedRaisedOnItsListDateAndOpen) {
    const corvane::testing::ZoneScope london("Europe/London");
    const DateTime now = at("2025-03-06T10:30:00Z");
    // The earlier snag needs no more than its category and reference for the numbering: after
    // SG-002 the new one becomes SG-003.
    ProjectActionItem earlier;
    earlier.category = QStringLiteral("Snag");
    earlier.reference = QStringLiteral("SG-002");
    MobileSnagEntry entry = newEntry();
    // Blank fields count as not filled in. The list title then follows the type, giving "Internal
    // snag list", the owner becomes "TBC" and the details stay unset. The area is trimmed to
    // "Kitchen".
    entry.listTitle = QStringLiteral("  ");
    entry.owner = QStringLiteral("  ");
    entry.note = QStringLiteral("  ");
    entry.area = QStringLiteral(" Kitchen ");
    entry.drawingId = QStringLiteral("drg-9");
    // The arguments after the project are the snags already there, the stored snag being edited
    // (none makes a new record), the entry, the drawing's title, the plan inset and the current
    // time.
    const ProjectActionItem record = buildMobileSnagRecord(siteProject(), {earlier}, std::nullopt, entry,
                                                           QStringLiteral("Ground floor"), std::nullopt, now);
    EXPECT_TRUE(corvane::testing::isPrefixedUuid(record.id, QStringLiteral("mobile-snag-"))) << record.id.toStdString();
    // Both calls get the same input, so an id made from the time or the content alone would
    // repeat, and the two snags would share an identity.
    EXPECT_NE(buildMobileSnagRecord(siteProject(), {earlier}, std::nullopt, entry, QStringLiteral("Ground floor"), std::nullopt, now).id,
              record.id)
        << "a second snag of the same moment is a record of its own";
    EXPECT_EQ(record.reference, QStringLiteral("SG-003"));
    EXPECT_EQ(record.source, QStringLiteral("Internal snag list"));
    EXPECT_EQ(record.category, QStringLiteral("Snag"));
    EXPECT_EQ(record.ownerName, QStringLiteral("TBC"));
    EXPECT_EQ(record.ownerCompany, QStringLiteral("TBC"));
    EXPECT_EQ(record.ownerType, QStringLiteral("Contractor"));
    // The site manager is a placeholder name but stored as given; the project manager stands in only when blank.
    EXPECT_EQ(record.raisedBy, QStringLiteral("TBC"));
    // The raised time joins the list's date with the present time of day, both local: a list of 3
    // March saved on 6 March at 10:30 gives 3 March at 10:30.
    EXPECT_EQ(record.raisedAt.toLocal().date(), QDate(2025, 3, 3));
    EXPECT_EQ(record.raisedAt.toLocal().toQDateTime().time(), now.toLocal().toQDateTime().time());
    EXPECT_EQ(record.details, std::nullopt);
    EXPECT_EQ(record.linkedProgrammeActivity, QStringLiteral("Kitchen"));
    // The drawing's id is stored twice, here and in the meta entry's drawing_id, and a save has to
    // keep the two the same.
    EXPECT_EQ(record.linkedCommercialReference, QStringLiteral("drg-9"));
    EXPECT_EQ(record.status, QStringLiteral("Open"));
    EXPECT_EQ(record.priority, QStringLiteral("Amber"));
    EXPECT_EQ(record.riskAllocation, QStringLiteral("Contractor action"));
    EXPECT_EQ(record.closedAt, std::nullopt);
    EXPECT_EQ(record.clientStatus, QStringLiteral("Pending"));
    EXPECT_EQ(record.tags, (QStringList{QStringLiteral("mobile"), QStringLiteral("snag-list")}));
    ASSERT_EQ(record.clientJournal.size(), 1);
    // A drawing without a marker: its id and title, no place and no inset.
    const Json& meta = record.clientJournal.at(0);
    EXPECT_EQ(meta["list_title"], "Internal snag list");
    EXPECT_EQ(meta["list_date"], "2025-03-03");
    EXPECT_EQ(meta["drawing_id"], "drg-9");
    EXPECT_EQ(meta["drawing_title"], "Ground floor");
    EXPECT_FALSE(meta.contains("location_x"));
    EXPECT_FALSE(meta.contains("plan_image"));
    // With no completion photos the key is still written, as an empty array, unlike the marker
    // keys, which are left out.
    EXPECT_EQ(meta["completion_photos"], Json::array());
}

TEST(MobileSnagRecord, completionAndSignOffDecideStatusPriorityAndClientAnswer) {
    const DateTime now = at("2025-03-06T10:30:00Z");
    const ProjectActionItem stored = storedSnag();
    const MobileSnagListPreset preset{QStringLiteral("Handover snag list"), QStringLiteral("Handover"), QDate(2025, 3, 1)};
    // Reads the stored snag into the form a user would edit. The checks below confirm that the
    // status, the sign-off and the last meta entry all reach it, since the cases start from these
    // values.
    const MobileSnagEntry base = mobileSnagEntryFor(stored, preset, {}, now);
    EXPECT_EQ(base.owner, QStringLiteral("Joinery"));
    EXPECT_TRUE(base.completed);
    EXPECT_TRUE(base.clientSignedOff);
    EXPECT_EQ(base.drawingId, QStringLiteral("drg-1"));
    // The marker is rebuilt from the two numbers location_x and location_y in the meta entry.
    EXPECT_EQ(base.location, QPointF(0.25, 0.5));
    EXPECT_EQ(base.completionComment, QStringLiteral("Closer adjusted"));

    struct Case {
        const char* name;
        bool completed;
        bool signedOff;
        bool completionPhoto;
        QString status;
        QString priority;
        QString risk;
        QString clientStatus;
        bool closed;
    };
    // Sign-off closes a snag by itself, while completion needs a completion photo as well. In the
    // first case the snag therefore stays open although it was ticked as complete, and in the last
    // the photo alone doesn't close it.
    const Case cases[] = {
        {"complete without a completion photo", true, false, false, "Open", "Amber", "Contractor action", "Pending", false},
        {"complete with a completion photo", true, false, true, "Completed", "Green", "Closed out", "Pending", true},
        {"signed off without a completion photo", false, true, false, "Completed", "Green", "Closed out", "Signed off", true},
        {"sign-off switched off", false, false, true, "Open", "Amber", "Contractor action", "Pending", false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Each case starts from a fresh copy, so the switches and photos of one case can't carry
        // over to the next.
        MobileSnagEntry entry = base;
        entry.completed = row.completed;
        entry.clientSignedOff = row.signedOff;
        entry.completionPhotos = row.completionPhoto ? QStringList{QStringLiteral("data:c1")} : QStringList{};
        const ProjectActionItem record = buildMobileSnagRecord(siteProject(), {}, stored, entry, std::nullopt, std::nullopt, now);
        EXPECT_EQ(record.status, row.status);
        EXPECT_EQ(record.priority, row.priority);
        EXPECT_EQ(record.riskAllocation, row.risk);
        EXPECT_EQ(record.clientStatus, row.clientStatus);
        // A closed snag keeps its first closed time.
        EXPECT_EQ(record.closedAt, row.closed ? std::optional<DateTime>(*stored.closedAt) : std::nullopt);
        // The response time is kept even where the client status goes back to "Pending"; switching
        // sign-off off doesn't clear it.
        EXPECT_EQ(record.clientRespondedAt, stored.clientRespondedAt);
    }
    // A new snag signed off at once is answered now.
    MobileSnagEntry fresh = newEntry();
    fresh.clientSignedOff = true;
    const ProjectActionItem signedNew = buildMobileSnagRecord(siteProject(), {}, std::nullopt, fresh, std::nullopt, std::nullopt, now);
    // There is no stored snag to take earlier times from, so the response and the closing both get
    // the current time. The entry isn't marked complete and has no completion photo: the sign-off
    // alone closes it.
    EXPECT_EQ(signedNew.clientRespondedAt, now);
    EXPECT_EQ(signedNew.closedAt, now);
    EXPECT_EQ(signedNew.status, QStringLiteral("Completed"));
}

TEST(MobileSnagRecord, anEditKeepsIdentityAndBaselineDropsOtherTagsAndWritesOneMetaEntryLast) {
    const DateTime now = at("2025-03-06T10:30:00Z");
    const ProjectActionItem stored = storedSnag();
    const MobileSnagListPreset preset{QStringLiteral("Handover snag list"), QStringLiteral("Handover"), QDate(2025, 3, 1)};
    MobileSnagEntry entry = mobileSnagEntryFor(stored, preset, {}, now);
    // Saves the entry just as it was read, so any difference from the stored snag comes from the
    // save itself. An edit keeps its reference, so the list of other snags can be empty.
    const ProjectActionItem same = buildMobileSnagRecord(siteProject(), {}, stored, entry, std::nullopt, std::nullopt, now);
    EXPECT_EQ(same.id, stored.id);
    EXPECT_EQ(same.reference, stored.reference);
    EXPECT_EQ(same.raisedBy, stored.raisedBy);
    EXPECT_EQ(same.raisedAt, stored.raisedAt);
    EXPECT_EQ(same.createdAt, stored.createdAt);
    // The update time moves to now, but the baseline stays at the stored 07:59. Taking the
    // baseline from either update time would lose the value the snag was read with.
    EXPECT_EQ(same.updatedAt, now);
    EXPECT_EQ(same.baseUpdatedAt, stored.baseUpdatedAt);
    EXPECT_EQ(same.clientSubmissionReviewedAt, stored.clientSubmissionReviewedAt);
    EXPECT_EQ(same.evidenceNote, stored.evidenceNote);
    EXPECT_EQ(same.clientComment, stored.clientComment);
    EXPECT_EQ(same.tags, (QStringList{QStringLiteral("mobile"), QStringLiteral("snag-list")}));
    // Three stored entries become two: the contractor entry, then a single meta entry that
    // replaces the two older ones.
    EXPECT_EQ(metaEntries(same), 1);
    EXPECT_EQ(same.clientJournal.last()["type"], "snag-meta");
    // The unchanged comment adds no entry; the other entry keeps its place.
    ASSERT_EQ(same.clientJournal.size(), 2);
    EXPECT_EQ(same.clientJournal.first()["status"], "Trade link issued");
    // The meta entry is written anew on a save, so the sketch has to be carried into it or an edit
    // would lose it.
    EXPECT_EQ(same.clientJournal.last()["sketch_image"], "data:image/png;base64,SK");

    // A changed comment: one contractor entry before the meta entry, responder past the placeholder site manager.
    entry.completionComment = QStringLiteral("  Closer replaced ");
    // Clearing the photos decides the status of the new journal entry: "Completion not achieved"
    // without any, and "Completion update" when there are some, as further down.
    entry.completionPhotos.clear();
    const ProjectActionItem commented = buildMobileSnagRecord(siteProject(), {}, stored, entry, std::nullopt, std::nullopt, now);
    // The three are the old contractor entry at 0, the new one at 1 and the meta entry at 2. The
    // later checks at index 1 rely on this order.
    ASSERT_EQ(commented.clientJournal.size(), 3);
    const Json& contractor = commented.clientJournal.at(1);
    EXPECT_EQ(contractor["type"], "contractor");
    EXPECT_EQ(contractor["status"], "Completion not achieved");
    EXPECT_EQ(contractor["comment"], "Closer replaced");
    // The owner at this point is "Joinery", yet the project manager is named: the owner comes into
    // play when neither manager has a usable name.
    EXPECT_EQ(contractor["responder"], "Pat Manager");
    // The entry's time is stored as UTC text and doesn't follow the local zone.
    EXPECT_EQ(contractor["created_at"], now.toUtcIsoString().toStdString());
    EXPECT_EQ(commented.clientJournal.last()["completion_comment"], "Closer replaced");
    // Saving again with that comment adds none.
    const ProjectActionItem again = buildMobileSnagRecord(siteProject(), {}, commented, mobileSnagEntryFor(commented, preset, {}, now),
                                                          std::nullopt, std::nullopt, now);
    // The last save put the trimmed comment in the meta entry, and the entry read back from it
    // holds the same text. Nothing has changed, so the meta entry is replaced and the count stays
    // at three.
    EXPECT_EQ(again.clientJournal.size(), 3);

    // Another drawing chosen: the marker went with it, so no place and no inset are written.
    entry.drawingId = QStringLiteral("drg-2");
    entry.location.reset();
    const ProjectActionItem moved = buildMobileSnagRecord(siteProject(), {}, stored, entry, QStringLiteral("First floor"),
                                                          std::nullopt, now);
    // The reference on the record follows the newly chosen drawing, although the stored snag still
    // names drg-1.
    EXPECT_EQ(moved.linkedCommercialReference, QStringLiteral("drg-2"));
    EXPECT_FALSE(moved.clientJournal.last().contains("location_x"));
    EXPECT_FALSE(moved.clientJournal.last().contains("plan_image"));
    // With a marker and its inset both are written.
    entry.location = QPointF(0.4, 0.6);
    // The inset has a marker point of its own. The place on the drawing (0.4, 0.6) goes to
    // location_x and location_y, while the point within the inset (0.5, 0.5) goes to the
    // plan_marker keys, so the two must not be mixed up.
    const MobileSnagPlanSnapshot inset{QStringLiteral("data:image/jpeg;base64,IN"), QPointF(0.5, 0.5)};
    const ProjectActionItem placed = buildMobileSnagRecord(siteProject(), {}, stored, entry, QStringLiteral("First floor"),
                                                           inset, now);
    EXPECT_EQ(placed.clientJournal.last()["location_x"], 0.4);
    EXPECT_EQ(placed.clientJournal.last()["plan_image"], "data:image/jpeg;base64,IN");
    EXPECT_EQ(placed.clientJournal.last()["plan_marker_x"], 0.5);
    // A responder from the owner, then the site team.
    projects::Project nobody = siteProject();
    // Neither manager can answer now: one is unset, and "to be confirmed" counts as a placeholder
    // just as "TBC" does. The trimmed owner comes next.
    nobody.siteManagerName.reset();
    nobody.projectManagerName = QStringLiteral("to be confirmed");
    entry.owner = QStringLiteral(" Drylining Ltd ");
    entry.completionComment = QStringLiteral("Boarded");
    entry.completionPhotos = {QStringLiteral("data:c2")};
    const ProjectActionItem byOwner = buildMobileSnagRecord(nobody, {}, stored, entry, std::nullopt, std::nullopt, now);
    EXPECT_EQ(byOwner.clientJournal.at(1)["responder"], "Drylining Ltd");
    EXPECT_EQ(byOwner.clientJournal.at(1)["status"], "Completion update");
    // With the owner gone too, the chain ends in the fixed text "Site team", so the responder
    // isn't left empty.
    entry.owner.clear();
    const ProjectActionItem byTeam = buildMobileSnagRecord(nobody, {}, stored, entry, std::nullopt, std::nullopt, now);
    EXPECT_EQ(byTeam.clientJournal.at(1)["responder"], "Site team");
}

TEST(MobileSnagRow, statusWordAndDetailLine) {
    const corvane::testing::ZoneScope london("Europe/London");
    const QDate today(2025, 3, 10);
    ProjectActionItem snag;
    snag.category = QStringLiteral("Snag");
    snag.reference = QStringLiteral("SG-007");
    snag.ownerType = QStringLiteral("Contractor");
    snag.ownerName = QStringLiteral("Painter");
    // Due on 1 March and looked at on 10 March, the snag is overdue for as long as it is open.
    snag.dueAt = at("2025-03-01T12:00:00Z");
    snag.clientJournal = {Json{{"type", "snag-meta"}, {"completion_photos", Json::array({"data:a", "data:b"})}}};
    // The line joins the reference, owner, due date and number of completion photos, leaving out a
    // part that has no value.
    EXPECT_EQ(mobileSnagDetailLine(snag), QStringLiteral("SG-007 - Painter - Due 01 Mar - 2 completion photos"));
    EXPECT_EQ(mobileSnagStatusWord(snag, today).text, QStringLiteral("Overdue"));
    // Completing and closing the snag takes away the overdue word although the due date is still
    // past. It now waits for the client, and the sign-off set further down takes precedence over
    // that.
    snag.status = QStringLiteral("Completed");
    snag.closedAt = at("2025-03-02T12:00:00Z");
    EXPECT_EQ(mobileSnagStatusWord(snag, today).text, QStringLiteral("Ready for sign-off"));
    EXPECT_EQ(mobileSnagStatusWord(snag, today).colour, 0xFF2563EBu);
    snag.clientStatus = QStringLiteral("Signed off");
    EXPECT_EQ(mobileSnagStatusWord(snag, today).text, QStringLiteral("Client signed off"));

    // A snag with almost nothing set shows the fallbacks: "ACT" for a missing reference, the owner
    // type for a missing name, no due part, and the singular "photo" for a count of one. With no
    // due date it can't be overdue.
    ProjectActionItem bare;
    bare.category = QStringLiteral("Snag");
    bare.ownerType = QStringLiteral("Contractor");
    bare.clientJournal = {Json{{"type", "snag-meta"}, {"completion_photos", Json::array({"data:a"})}}};
    EXPECT_EQ(mobileSnagDetailLine(bare), QStringLiteral("ACT - Contractor - 1 completion photo"));
    EXPECT_EQ(mobileSnagStatusWord(bare, today).text, QStringLiteral("Open"));
    EXPECT_EQ(mobileSnagStatusWord(bare, today).colour, 0xFFFACC15u);
}

TEST(MobileSnagLinks, queriesAreEncodedAndReadBack) {
    // The id and token hold spaces, & and =, which would split or cut the query if they were put
    // in as they are. Getting them back whole shows that each value is encoded on its own.
    const QString id = QStringLiteral("p 1&x=2");
    const QString token = QStringLiteral("t&k n=");
    const QString key = QStringLiteral("handover-snag-list-2025-03-03");
    // Each kind of link has its own first query key, and the reader turns it into a review type:
    // tradeSnagList gives "trade-snag" and clientActionsReview gives "snag".
    const struct {
        MobileSnagLinkKind kind;
        const char* type;
        const char* firstKey;
    } cases[] = {{MobileSnagLinkKind::Trade, "trade-snag", "tradeSnagList"}, {MobileSnagLinkKind::Client, "snag", "clientActionsReview"}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.type);
        const QString link = mobileSnagLink(row.kind, QStringLiteral("https://app.example.test"), id, token, key);
        EXPECT_TRUE(link.startsWith(QStringLiteral("https://app.example.test/?") + QString::fromLatin1(row.firstKey) + u'='))
            << link.toStdString();
        EXPECT_FALSE(link.contains(u' '));
        // Reads the link with the app's own launch parser, so writer and reader are checked
        // against each other. A key renamed on one side alone would fail here.
        const std::optional<ClientReviewLaunch> launch = clientActionReviewLaunchFromUri(QUrl(link));
        ASSERT_TRUE(launch.has_value()) << link.toStdString();
        EXPECT_EQ(launch->projectId, id);
        EXPECT_EQ(launch->token, token);
        EXPECT_EQ(launch->reviewType, QString::fromLatin1(row.type));
        EXPECT_EQ(launch->snagListKey, key);
    }
}

TEST(MobileSnagLinks, entriesTextsAndTheClientStatusRule) {
    const DateTime now = at("2025-03-06T10:30:00Z");
    EXPECT_EQ(mobileSnagLinkSubject(QStringLiteral("Elm Court"), QDate(2025, 3, 3)), QStringLiteral("Elm Court - Snag List - 03 Mar 2025"));
    EXPECT_EQ(mobileSnagLinkMessage(MobileSnagLinkKind::Client, QStringLiteral("S"), QStringLiteral("L")),
              QStringLiteral("S\nClient sign-off\nL"));
    // The time is passed in as finished text and written unchanged, so the caller decides its
    // format.
    const Json trade = mobileSnagLinkJournalEntry(MobileSnagLinkKind::Trade, QStringLiteral("Handover snag list - 03.03.25"),
                                                  QStringLiteral("Pat"), QStringLiteral("2025-03-06T10:30:00.000Z"));
    EXPECT_EQ(trade["status"], "Trade link issued");
    EXPECT_EQ(trade["comment"], "Trade snagging link issued for Handover snag list - 03.03.25.");
    EXPECT_EQ(trade["responder"], "Pat");
    const Json client = mobileSnagLinkJournalEntry(MobileSnagLinkKind::Client, QStringLiteral("Handover snag list - 03.03.25"),
                                                   QStringLiteral("Pat"), QStringLiteral("2025-03-06T10:30:00.000Z"));
    // A client link is also noted under the type "contractor"; the status and comment tell it from
    // a trade link.
    EXPECT_EQ(client["type"], "contractor");
    EXPECT_EQ(client["status"], "Client link issued");
    EXPECT_EQ(client["comment"], "Sign-off link issued to the client for Handover snag list - 03.03.25.");
    EXPECT_EQ(client["created_at"], "2025-03-06T10:30:00.000Z");

    ProjectActionItem done;
    // The status is padded and in lower case, to show that it is still recognised as completed.
    done.status = QStringLiteral(" completed ");
    done.closedAt = at("2025-03-02T00:00:00Z");
    // Sending the client link puts a completed snag back to "Open", because it now waits for the
    // client's answer. The closed time stays at 2 March; the status, the update time and the
    // journal change.
    const std::optional<ProjectActionItem> reopened = mobileSnagWithLinkIssued(MobileSnagLinkKind::Client, done, client, now);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->status, QStringLiteral("Open"));
    EXPECT_EQ(reopened->closedAt, done.closedAt);
    EXPECT_EQ(reopened->updatedAt, now);
    EXPECT_EQ(reopened->clientJournal.size(), 1);
    // Reopening applies to completed snags: one in progress gets the journal entry but keeps its
    // status.
    ProjectActionItem working = done;
    working.status = QStringLiteral("In progress");
    EXPECT_EQ(mobileSnagWithLinkIssued(MobileSnagLinkKind::Client, working, client, now)->status, QStringLiteral("In progress"));
    ProjectActionItem signedOff = done;
    signedOff.clientStatus = QStringLiteral(" SIGNED OFF");
    // A snag the client has already signed off gives no record for a client link, so callers must
    // check the result before using it. The spaces and capitals in the status make no difference.
    EXPECT_FALSE(mobileSnagWithLinkIssued(MobileSnagLinkKind::Client, signedOff, client, now));
    // A trade link notes every snag and keeps its status.
    EXPECT_EQ(mobileSnagWithLinkIssued(MobileSnagLinkKind::Trade, signedOff, trade, now)->status, signedOff.status);
    // The last argument says whether the link was also copied and adds that to the sentence;
    // without it the text ends at "ready to send".
    EXPECT_EQ(mobileSnagLinkReadyText(MobileSnagLinkKind::Trade, QStringLiteral("L - 03.03.25"), true),
              QStringLiteral("L - 03.03.25 trade link is ready to send and has also been copied."));
    EXPECT_EQ(mobileSnagLinkReadyText(MobileSnagLinkKind::Client, QStringLiteral("L - 03.03.25"), false),
              QStringLiteral("L - 03.03.25 client link is ready to send."));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
