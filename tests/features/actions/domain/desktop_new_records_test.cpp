/*
 * Checks how a new record is filled in on two routes, a quick-add draft and a company template
 * entry. Both use the same place and the same fixed moment, so differences in the results come
 * from the draft or the entry alone. The owner type rule is tested by itself first, then the
 * priorities, ids and fallbacks of whole records.
 */
#include "features/actions/domain/desktop_new_records.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;

namespace {
namespace CORVANE_UNIT_ID {

// The text has no offset, so it is local time. Half an hour before midnight, a report date taken
// from the UTC day would read 2026-03-03 in a zone an hour behind UTC.
const DateTime kNewRecordsNow = DateTime::parse(QStringLiteral("2026-03-02T23:30:00")).value();
const NewRecordPlace kNewRecordsPlace{QStringLiteral("11111111-1111-4111-8111-111111111111"),
                                      QStringLiteral("w1")};

// The match is case-sensitive: "RFI" belongs to the client, while "rfi" falls through to the
// contractor like an empty or unlisted category.
TEST(DesktopNewRecords, ownerTypesFollowTheExactCategory) {
    const std::pair<const char*, const char*> cases[] = {
        {"RFI", "Client"},
        {"Client decision", "Client"},
        {"Variation", "Client"},
        {"Early warning", "Client"},
        {"Delay risk", "TBC / under review"},
        {"rfi", "Contractor"},
        {"Snag", "Contractor"},
        {"", "Contractor"},
    };
    for (const auto& [category, owner] : cases) {
        EXPECT_EQ(ownerTypeFor(QString::fromUtf8(category)), QString::fromUtf8(owner)) << category;
    }
}

// "High" is read as Red, and an empty or unknown rag becomes Amber. The survey row passes Red and
// still expects Green, so the category overrides the rag.
TEST(DesktopNewRecords, quickAddPriorityIsTheNormalisedRagExceptForASurvey) {
    const struct {
        const char* category;
        const char* rag;
        const char* priority;
    } cases[] = {
        {"Action", "High", "Red"}, {"Action", "", "Amber"},         {"Action", "Urgent-ish", "Amber"},
        {"RFI", "Green", "Green"}, {"Site survey", "Red", "Green"},
    };
    for (const auto& c : cases) {
        QuickAddDraft draft{QString::fromUtf8(c.category), QStringLiteral("  Title "), QStringLiteral("   "),
                            QString::fromUtf8(c.rag), kNewRecordsNow};
        const ProjectActionItem item =
            newQuickAddRecord(draft, kNewRecordsPlace, QStringLiteral("X-001"), kNewRecordsNow);
        EXPECT_EQ(item.priority, QString::fromUtf8(c.priority)) << c.category << " " << c.rag;
        EXPECT_EQ(item.title, QStringLiteral("Title"));
        EXPECT_FALSE(item.ownerName.has_value()) << "a blank owner is none";
        // Two adds at the same moment are two records: the save takes a known id for a retry of
        // the same create.
        const ProjectActionItem again =
            newQuickAddRecord(draft, kNewRecordsPlace, QStringLiteral("X-002"), kNewRecordsNow);
        // Checked before the inequality, which would also hold if just one of the two ids were
        // blank.
        EXPECT_FALSE(item.id.trimmed().isEmpty());
        EXPECT_NE(again.id, item.id) << c.category;
    }
}

TEST(DesktopNewRecords, templateRecordsHaveNameBasedIdsAndFallBackToAnAction) {
    // The id is worked out from the project id and the template key alone, so the same pair gives
    // the same id again. The literal pins that: a change to how the name is built shows up here.
    EXPECT_EQ(companyTemplateRecordId(kNewRecordsPlace.projectId, QStringLiteral("site-induction")),
              QStringLiteral("63b199d4-d3f2-55ff-9454-62c44397517d"));

    // The blank category becomes "Action" before the owner is chosen, hence "Contractor".
    const ProjectActionItem plain = newCompanyTemplateRecord(
        companyTemplateEntry(Json{{"key", "k1"}, {"title", " Induction "}, {"category", "  "}}),
        kNewRecordsPlace, kNewRecordsNow);
    EXPECT_EQ(plain.category, QStringLiteral("Action"));
    EXPECT_EQ(plain.ownerType, QStringLiteral("Contractor"));
    EXPECT_EQ(plain.title, QStringLiteral("Induction"));
    EXPECT_FALSE(plain.reference.has_value());
    EXPECT_FALSE(plain.dueAt.has_value());

    // A survey stays open and amber, unlike a quick-added one, and is dated by `now`'s local day.
    const ProjectActionItem survey = newCompanyTemplateRecord(
        companyTemplateEntry(Json{{"key", "k2"}, {"title", "Levels"}, {"category", "Site survey"}}),
        kNewRecordsPlace, kNewRecordsNow);
    EXPECT_EQ(survey.status, QStringLiteral("Open"));
    EXPECT_EQ(survey.priority, QStringLiteral("Amber"));
    ASSERT_EQ(survey.clientJournal.size(), 1);
    EXPECT_EQ(survey.clientJournal[0], (Json{{"type", "site-survey-meta"},
                                             {"report_title", "Company site survey checklist"},
                                             {"report_date", "2026-03-02"}}));

    // A missing title and a blank one are refused alike. Reading the entry and building the record
    // both sit inside the check, so either step may throw.
    for (const Json& untitled : {Json{{"key", "k3"}}, Json{{"key", "k4"}, {"title", "   "}}}) {
        EXPECT_THROW(
            newCompanyTemplateRecord(companyTemplateEntry(untitled), kNewRecordsPlace, kNewRecordsNow),
            CompanyTemplateEntryError);
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
