/*
 * Checks how a health check moves between a template entry and an action record whose tags hold
 * its key, stage, role, area and sequence. healthAction builds a record from an entry,
 * healthTemplateEntry goes the other way, and healthMilestone reads the stage back out of the
 * tags. resolveHealthSources then gives linked checks the state of their design or action, in a
 * new list that leaves the input alone. Times are passed in as fixed text, so no result depends on
 * the clock.
 */
#include "features/milestones/domain/health_check_records.h"

#include <gtest/gtest.h>

#include <QUuid>

#include <algorithm>

using namespace corvane;
using namespace corvane::milestones;
using actions::ProjectActionItem;

namespace {
namespace CORVANE_UNIT_ID {

// The literal id expected in the first test is derived from this value and the entry key, so
// changing it means working that literal out again.
const QString kProjectId = QStringLiteral("11111111-2222-4333-8444-555555555555");

// The names feed the owner lookup: Quantity Surveyor finds Quinn Surveyor and Project Manager
// finds Pat Manager. Nobody is named as director, which is why the Director record below has no
// owner.
projects::Project project(const QString& id = kProjectId) {
    return projects::Project::fromJson({{"id", id.toStdString()},
                                        {"project_name", "Mill Lane"},
                                        {"workspace_id", "w1"},
                                        {"project_manager_name", "Pat Manager"},
                                        {"quantity_surveyor_name", "Quinn Surveyor"},
                                        {"procurement_route", "designBuild"}});
}

// The parse result is dereferenced without a check, so pass only text that DateTime::parse
// accepts. Callers use full timestamps and bare dates such as 2026-01-01.
DateTime at(const char* text) {
    return *DateTime::parse(QString::fromLatin1(text));
}

// Title, owner, status and due date stay at their defaults, so a test that depends on one must set
// it.
ProjectActionItem record(const QString& id, const QStringList& tags,
                         const char* createdAt = "2026-03-01T09:00:00Z") {
    ProjectActionItem item;
    item.id = id;
    item.projectId = kProjectId;
    item.tags = tags;
    item.createdAt = at(createdAt);
    item.updatedAt = item.createdAt;
    item.raisedAt = item.createdAt;
    return item;
}

TEST(HealthActionTest, theIdDependsOnlyOnTheProjectAndTheKey) {
    const HealthEntry entry{{"key", "health-26"},
                            {"title", "Invitation to Tender Received"},
                            {"role", "Estimator"},
                            {"phase", 1}};
    const ProjectActionItem first = healthAction(project(), entry, at("2026-03-01T09:00:00Z"));
    // Pins the exact derivation. If it changed, the same project and key would no longer lead to
    // the id that existing records carry.
    EXPECT_EQ(first.id, QStringLiteral("467a6669-8fbb-572e-8984-ee89a4e47db9"));
    // A different time gives the same id, so creating a check twice yields one identity and not
    // two.
    EXPECT_EQ(healthAction(project(), entry, at("2026-04-01T10:00:00Z")).id, first.id);
    const ProjectActionItem elsewhere = healthAction(
        project(QStringLiteral("22222222-2222-4333-8444-555555555555")), entry, at("2026-03-01T09:00:00Z"));
    EXPECT_NE(elsewhere.id, first.id);
    // Version 5 is the name-based SHA-1 form of UUID, which is what makes the id repeatable; a
    // random one would be version 4.
    EXPECT_EQ(QUuid::fromString(elsewhere.id).version(), QUuid::Sha1);
}

TEST(HealthActionTest, theRecordIsAnOpenCheckOwnedByTheRoleHolderWithItsTagsInOrder) {
    const DateTime time = at("2026-03-01T09:00:00Z");
    const ProjectActionItem qs = healthAction(project(),
                                              {{"key", "health-38"},
                                               {"title", "Plan"},
                                               {"role", "Quantity Surveyor"},
                                               {"phase", 2},
                                               {"area", "cvr"},
                                               {"sequence", 32}},
                                              time);
    // List equality is order-sensitive, so this fixes the position of each tag as well as its
    // text. The stage is written twice, under milestone and phase.
    EXPECT_EQ(qs.tags, (QStringList{"project-health-check", "health-created", "health-key:health-38",
                                    "health-milestone:2", "health-phase:2", "health-sequence:32",
                                    "health-role:Quantity Surveyor", "health-area:cvr",
                                    "health-route:designBuild", "commercial-action"}));
    EXPECT_EQ(qs.ownerName, QStringLiteral("Quinn Surveyor"));
    EXPECT_EQ(qs.title, QStringLiteral("Plan"));
    EXPECT_EQ(qs.category, QStringLiteral("Project Health Check"));
    EXPECT_EQ(qs.source, QStringLiteral("Project Health Check"));
    EXPECT_EQ(qs.status, QStringLiteral("Open"));
    EXPECT_EQ(qs.priority, QStringLiteral("Amber"));
    EXPECT_EQ(qs.riskAllocation, QStringLiteral("Under review"));
    EXPECT_EQ(qs.ownerType, QStringLiteral("Contractor"));
    EXPECT_EQ(qs.clientStatus, QStringLiteral("Pending"));
    EXPECT_EQ(qs.workspaceId, QStringLiteral("w1"));
    EXPECT_EQ(qs.projectId, kProjectId);
    EXPECT_EQ(qs.raisedAt, time);
    EXPECT_EQ(qs.createdAt, time);
    EXPECT_EQ(qs.updatedAt, time);
    // One set field is enough to make the condition true, so this requires all four to be empty on
    // a new record.
    EXPECT_FALSE(qs.dueAt || qs.closedAt || qs.reference || qs.details);

    // With a milestone and no phase, the number is converted from the older scale: 5 becomes stage
    // 4, and both stage tags are written as 4. A missing sequence leaves its tag out, while a
    // missing area falls back to actions.
    const ProjectActionItem director = healthAction(
        project(), {{"key", "health-27"}, {"title", "Appraisal"}, {"role", "Director"}, {"milestone", 5}},
        time);
    EXPECT_FALSE(director.ownerName);
    EXPECT_EQ(director.tags, (QStringList{"project-health-check", "health-created", "health-key:health-27",
                                          "health-milestone:4", "health-phase:4", "health-role:Director",
                                          "health-area:actions", "health-route:designBuild"}));
    EXPECT_EQ(healthAction(project(), {{"key", "k"}, {"role", "Project Manager"}}, time).ownerName,
              QStringLiteral("Pat Manager"));
}

TEST(HealthRecordTest, theStageComesFromThePhaseTagThenTheOlderMilestoneTag) {
    // A readable phase tag is used as it stands, so 3 wins over milestone 9. Otherwise the
    // milestone is converted from the older scale, 7 to 5 and 9 to 6. In the second case ab is not
    // a number, so the lookup falls through to the milestone. With neither tag the stage is 1.
    const struct {
        QStringList tags;
        int stage;
    } cases[] = {
        {{"health-milestone:7"}, 5},
        {{"health-phase:ab", "health-milestone:9"}, 6},
        {{}, 1},
        {{"health-phase:3", "health-milestone:9"}, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(healthMilestone(record(QStringLiteral("r"), c.tags)), c.stage)
            << c.tags.join(QLatin1Char(',')).toStdString();
    }
}

TEST(HealthRecordTest, tagsNameTheCheckItsSourceAndWhetherItWasRemoved) {
    const ProjectActionItem linked =
        record(QStringLiteral("r"), {"project-health-check", "health-source-design:d1", "health-role:H&S"});
    EXPECT_TRUE(isHealthCheck(linked));
    EXPECT_TRUE(hasHealthSource(linked));
    EXPECT_EQ(healthTag(linked, QStringLiteral("role")), QStringLiteral("H&S"));
    // A null QString equals an empty one, so this accepts either for a missing tag.
    EXPECT_EQ(healthTag(linked, QStringLiteral("area")), QString());
    // The removed tag outweighs project-health-check, which stays on the record.
    EXPECT_FALSE(isHealthCheck(record(QStringLiteral("r"), {"project-health-check", "health-removed"})));
    // The prefix with no id after it does not count as a link.
    EXPECT_FALSE(
        hasHealthSource(record(QStringLiteral("r"), {"project-health-check", "health-source-action:"})));
}

TEST(HealthRecordTest, aRecordBecomesATemplateEntryUnderItsKeyOrItsId) {
    // A fresh random key cannot match a fixed one, so the entry has to take it from the tag.
    const QString handKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const ProjectActionItem handAdded = [&] {
        ProjectActionItem item = record(QStringLiteral("rec-1"),
                                        {"project-health-check", "health-key:" + handKey, "health-phase:5",
                                         "health-sequence:12", "health-role:Director", "health-area:design"});
        item.title = QStringLiteral("Check the hoarding");
        item.ownerName = QStringLiteral("Sam");
        return item;
    }();
    // The whole object is compared, so an extra member, for example one holding the owner Sam,
    // would fail here.
    EXPECT_EQ(healthTemplateEntry(handAdded), (Json{{"key", handKey.toStdString()},
                                                    {"title", "Check the hoarding"},
                                                    {"milestone", 5},
                                                    {"phase", 5},
                                                    {"role", "Director"},
                                                    {"area", "design"},
                                                    {"sequence", 12}}));
    ProjectActionItem keyless =
        record(QStringLiteral("rec-2"), {"project-health-check", "health-milestone:8", "health-sequence:x"});
    keyless.title = QStringLiteral("Old check");
    // Without a key tag the record id is used. Milestone 8 converts to 5. The unreadable sequence
    // x drops that member entirely, whereas a missing role or area is written as an empty string.
    EXPECT_EQ(healthTemplateEntry(keyless), (Json{{"key", "rec-2"},
                                                  {"title", "Old check"},
                                                  {"milestone", 5},
                                                  {"phase", 5},
                                                  {"role", ""},
                                                  {"area", ""}}));
}

TEST(HealthRecordTest, checksAreOrderedByStageDueDateSequenceCreationAndId) {
    const auto dated = [](ProjectActionItem item, const char* due) {
        item.dueAt = at(due);
        return item;
    };
    // Except in the last case, the record that must come first has id z and the other a, so
    // ordering by id alone would fail. The first two cases also give the later record an advantage
    // in a lower-ranked field: a due date, then a sequence. Putting 4 before 30 proves a numeric
    // comparison, since as text 30 would lead, and an unreadable sequence sorts behind even 99999.
    const struct {
        const char* name;
        ProjectActionItem first;
        ProjectActionItem second;
    } cases[] = {
        {"stage first", record("z", {"health-phase:1"}),
         dated(record("a", {"health-phase:2"}), "2026-01-01")},
        {"dated before undated", dated(record("z", {"health-phase:2"}), "2026-06-01"),
         record("a", {"health-phase:2", "health-sequence:1"})},
        {"earlier due date", dated(record("z", {"health-phase:2"}), "2026-05-01"),
         dated(record("a", {"health-phase:2"}), "2026-06-01")},
        {"sequence", record("z", {"health-sequence:4"}, "2026-05-01T00:00:00Z"),
         record("a", {"health-sequence:30"})},
        {"missing sequence last", record("z", {"health-sequence:99999"}, "2026-05-01T00:00:00Z"),
         record("a", {"health-sequence:x"})},
        {"creation time", record("z", {}, "2026-03-01T09:00:00Z"), record("a", {}, "2026-03-02T09:00:00Z")},
        {"id", record("a", {}), record("b", {})},
    };
    for (const auto& c : cases) {
        // Sorting needs the comparison to change sign when its arguments are swapped, so both
        // directions are tested.
        EXPECT_LT(compareHealthActions(c.first, c.second), 0) << c.name;
        EXPECT_GT(compareHealthActions(c.second, c.first), 0) << c.name;
    }
    EXPECT_EQ(compareHealthActions(record("a", {}), record("a", {})), 0);
}

TEST(HealthRecordTest, linkedChecksTakeTheStateOfTheirSourceForDisplay) {
    // Each check starts with leftover state: an approved client status, a closing time and the
    // unavailable tag. Resolving has to replace all of these, so a value that was merely left
    // alone shows up as a failure.
    const auto check = [](const char* id, const QString& sourceTag) {
        ProjectActionItem item = record(QString::fromLatin1(id), {"project-health-check", "health-key:k",
                                                                  sourceTag, "health-source-unavailable"});
        item.status = QStringLiteral("Open");
        item.clientStatus = QStringLiteral("Approved");
        item.closedAt = at("2026-01-01T00:00:00Z");
        return item;
    };
    const auto designRecord = [](const char* id, design::DesignRecordStatus status) {
        design::DesignRecord designed;
        designed.id = QString::fromLatin1(id);
        designed.status = status;
        return designed;
    };
    ProjectActionItem closedSource = record(QStringLiteral("act-closed"), {"site"});
    closedSource.status = QStringLiteral("Closed");
    closedSource.closedAt = at("2026-02-03T10:00:00Z");
    ProjectActionItem notRequired = record(QStringLiteral("act-nar"), {"site"});
    notRequired.status = QStringLiteral("No action required");
    const ProjectActionItem plain = record(QStringLiteral("plain"), {"site"});
    // Being a health check itself, this is not accepted as a source, so c-on-check ends up
    // unavailable although the id exists.
    const ProjectActionItem otherCheck = record(QStringLiteral("other-check"), {"project-health-check"});

    // The six linked checks must stay first and in this order, because the loops below pair them
    // with the expected rows by index.
    const QList<ProjectActionItem> records{
        check("c-complete", QStringLiteral("health-source-design:d-complete")),
        check("c-na", QStringLiteral("health-source-design:d-na")),
        check("c-missing", QStringLiteral("health-source-design:d-missing")),
        check("c-on-check", QStringLiteral("health-source-action:other-check")),
        check("c-closed", QStringLiteral("health-source-action:act-closed")),
        check("c-nar", QStringLiteral("health-source-action:act-nar")),
        plain,
        closedSource,
        notRequired,
        otherCheck,
    };
    // There is no entry for d-missing, which is what makes c-missing unavailable.
    const QList<design::DesignRecord> designs{
        designRecord("d-complete", design::DesignRecordStatus::Complete),
        designRecord("d-na", design::DesignRecordStatus::NotApplicable)};
    const QList<ProjectActionItem> resolved = resolveHealthSources(records, designs);
    ASSERT_EQ(resolved.size(), records.size());

    // A complete design closes its check but supplies no closing time, so the leftover January one
    // is cleared. A closed action passes on its own, here 3 February.
    const struct {
        const char* status;
        std::optional<DateTime> closedAt;
        bool unavailable;
    } expected[] = {
        {"Closed", std::nullopt, false},
        {"No action required", std::nullopt, false},
        {"Open", std::nullopt, true},
        {"Open", std::nullopt, true},
        {"Closed", at("2026-02-03T10:00:00Z"), false},
        {"No action required", std::nullopt, false},
    };
    for (int i = 0; i < 6; ++i) {
        const ProjectActionItem& item = resolved[i];
        EXPECT_EQ(item.id, records[i].id);
        EXPECT_EQ(item.status, QString::fromLatin1(expected[i].status)) << item.id.toStdString();
        EXPECT_EQ(item.closedAt, expected[i].closedAt) << item.id.toStdString();
        EXPECT_EQ(item.clientStatus, QStringLiteral("Pending")) << item.id.toStdString();
        // Counting catches a duplicate, which could arise because the checks already carry the tag
        // before resolving.
        EXPECT_EQ(item.tags.count(QStringLiteral("health-source-unavailable")),
                  expected[i].unavailable ? 1 : 0)
            << item.id.toStdString();
        if (expected[i].unavailable) {
            EXPECT_EQ(item.tags.last(), QStringLiteral("health-source-unavailable"));
        }
    }
    // Records without a link, including the sources themselves, must come through unchanged.
    for (int i = 6; i < records.size(); ++i) {
        EXPECT_EQ(resolved[i].toLocalJson(), records[i].toLocalJson()) << records[i].id.toStdString();
        EXPECT_EQ(resolved[i].closedAt, records[i].closedAt);
    }
    // The resolved copy of this record is Closed by now, so Open here shows that the input was not
    // modified.
    EXPECT_EQ(records[0].status, QStringLiteral("Open")) << "the given records are left as they are";
}

} // namespace CORVANE_UNIT_ID
} // namespace
