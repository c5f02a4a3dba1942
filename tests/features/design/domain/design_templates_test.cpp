// The suggested design checklist and a company's own checklist turned into a project's records.
#include "features/design/domain/design_deliverable_templates.h"
#include "features/design/domain/design_management_templates.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace corvane::design {
namespace {
namespace CORVANE_UNIT_ID {

// Record ids are derived from this value, so the literal ids expected further down hold only for
// this project.
const QString kProject = QStringLiteral("11111111-2222-4333-8444-555555555555");

// Keeps the order of the records, so comparing with an expected list checks sequence as well as
// content.
QStringList titlesOf(const QList<DesignRecord>& records) {
    QStringList titles;
    for (const DesignRecord& record : records) {
        titles << record.title;
    }
    return titles;
}

TEST(DesignChecklist, holdsTheSeventyTwoItemsByStageWithTheTenderReviewsLast) {
    const QList<DesignRecord> checklist = designManagementTemplates(kProject);
    // Stops the test on a wrong size, because the lines below index up to 71.
    ASSERT_EQ(checklist.size(), 72);
    EXPECT_EQ(checklist.first().title, QStringLiteral("Options appraisal and client requirements"));
    EXPECT_EQ(checklist.first().kind, DesignRecordKind::Deliverable);
    EXPECT_EQ(checklist[70].kind, DesignRecordKind::TenderReview);
    EXPECT_EQ(checklist[71].title, QStringLiteral("Record tender clarifications, revised proposals and agreed design commitments"));
    // The two tender reviews carry no stage, which is why the stage loop below ends before index
    // 70.
    EXPECT_FALSE(checklist[70].ribaStage);
    EXPECT_FALSE(checklist[71].ribaStage);

    // Stages never go back, and stage 1 holds its six responsibilities, two deliverables and six
    // management items in that order.
    for (int index = 1; index < 70; ++index) {
        // Reading an empty optional through * is undefined, so the loop may cover only the seventy
        // staged items. Neighbours in the same stage compare equal, and that is allowed.
        EXPECT_LE(int(*checklist[index - 1].ribaStage), int(*checklist[index].ribaStage)) << index;
    }
    QList<DesignRecord> briefing;
    for (const DesignRecord& record : checklist) {
        // An empty optional never equals a stage, so the two unstaged items are passed over
        // without a separate check.
        if (record.ribaStage == DesignStage::Briefing) {
            briefing << record;
        }
    }
    EXPECT_EQ(titlesOf(briefing),
              (QStringList{"Confirm the client brief, scope and design assumptions",
                           "Coordinate site surveys and existing information",
                           "Confirm designer appointments, scopes and interfaces",
                           "Maintain the design programme and information release dates",
                           "Track planning, building control and other required approvals",
                           "Confirm design safety responsibilities and risk reviews",
                           "Project brief and accommodation schedule",
                           "Existing site survey drawings and reports",
                           "Agree employer requirements, exclusions and outstanding brief decisions",
                           "Review initial site visit findings and assign survey follow-up actions",
                           "Agree information standards, document control and review responsibilities",
                           "Identify stakeholder consultations and applicable consent requirements",
                           "Agree sustainability, accessibility, operational and maintenance objectives",
                           "Record client acceptance of the brief and design programme"}));

    // The standard notes are the only mark used here to tell the groups apart. With 16
    // responsibilities and 22 deliverables, 72 - 38 leaves 34 management items, tender reviews
    // included, and those must have empty notes.
    int responsibilities = 0;
    int deliverables = 0;
    for (const DesignRecord& record : checklist) {
        EXPECT_EQ(record.projectId, kProject);
        EXPECT_EQ(record.status, DesignRecordStatus::Open);
        // Suggested items start at version 0, the same value a row without a version reads as.
        EXPECT_EQ(record.version, 0);
        EXPECT_FALSE(record.dueDate);
        EXPECT_FALSE(record.responsibilityId);
        EXPECT_TRUE(record.package.isEmpty() && record.owner.isEmpty() && record.reference.isEmpty()
                    && record.revision.isEmpty() && record.evidence.isEmpty() && record.currentUpdate.isEmpty()
                    && record.responsibilityTitle.isEmpty());
        if (record.notes == kDesignResponsibilityNotes) {
            ++responsibilities;
        } else if (record.notes == kDesignDeliverableNotes) {
            ++deliverables;
        } else {
            EXPECT_TRUE(record.notes.isEmpty()) << record.title.toStdString();
        }
    }
    EXPECT_EQ(responsibilities, 16);
    EXPECT_EQ(deliverables, 22);
}

// An id depends on the project and the item alone, so building the checklist twice gives equal
// records, while another project gets different ids for the same items.
TEST(DesignChecklist, idsAreNamedAfterTheProjectAndTheItem) {
    const QList<DesignRecord> checklist = designManagementTemplates(kProject);
    auto idOf = [&](const QString& title) {
        for (const DesignRecord& record : checklist) {
            if (record.title == title) {
                return record.id;
            }
        }
        // A title that isn't found yields an empty id, so a renamed item fails the comparison
        // instead of stopping the test.
        return QString();
    };
    // Written-out ids pin the derivation itself. Comparing two fresh builds would not notice a
    // changed derivation, yet records already stored would then no longer share an id with the
    // item they came from.
    EXPECT_EQ(idOf(QStringLiteral("Confirm the client brief, scope and design assumptions")),
              QStringLiteral("4d29743b-f45b-567d-b324-afac3ccf28e1"));
    EXPECT_EQ(idOf(QStringLiteral("Review tender design scope, assumptions, exclusions and submission approval")),
              QStringLiteral("cd7883c7-643d-5772-9f67-e20443b62d51"));
    const Json entry{{"key", "abc"}, {"title", "Party wall awards"}, {"kind", "brief"}};
    // A company entry gets its id in the same manner, with its key identifying it. On an empty
    // result value(0) gives a default record, so the comparison fails without reading past the
    // end.
    EXPECT_EQ(companyDesignTemplateRecords(kProject, {entry}, {}).value(0).id, QStringLiteral("4bac4639-073a-5169-9de8-0b9350718d33"));

    const QList<DesignRecord> again = designManagementTemplates(kProject);
    const QList<DesignRecord> other = designManagementTemplates(QStringLiteral("99999999-2222-4333-8444-555555555555"));
    QSet<QString> ids;
    for (int index = 0; index < checklist.size(); ++index) {
        EXPECT_EQ(again[index], checklist[index]);
        // Compared position by position, since both lists hold the same items in the same order.
        EXPECT_NE(other[index].id, checklist[index].id);
        ids.insert(checklist[index].id);
    }
    // A set drops repeats, so 72 entries mean that no two items share an id.
    EXPECT_EQ(ids.size(), 72);
    EXPECT_EQ(deliverableTemplate(kProject, QStringLiteral("manuals")).title,
              QStringLiteral("Building manual, O&M information and warranties"));
    // An unknown key throws rather than giving an empty deliverable that could end up among a
    // project's records.
    EXPECT_THROW(deliverableTemplate(kProject, QStringLiteral("brochure")), std::invalid_argument);
}

// Builds a record as a project might already hold it, with a version above 0. The id is the
// caller's choice, so one such as "hand" forces a match to rest on kind and title.
DesignRecord stored(const QString& id, DesignRecordKind kind, const QString& title) {
    DesignRecord record;
    record.id = id;
    record.projectId = kProject;
    record.kind = kind;
    record.title = title;
    record.version = 2;
    return record;
}

// A checklist item counts as present when the project has a record of the same kind and title,
// ignoring case, even under another id. One such record leaves 72 - 1 = 71 items, and five of the
// checklist's own records leave 67. The same title under another kind takes nothing away.
TEST(DesignChecklist, offersOnlyTheItemsTheProjectLacks) {
    const QList<DesignRecord> checklist = designManagementTemplates(kProject);
    const QString architecture = QStringLiteral("Coordinate architectural design");
    const QString upperCased = QStringLiteral("coordinate ARCHITECTURAL design");
    struct Case {
        const char* name;
        QList<DesignRecord> current;
        int offered;
        bool architectureOffered;
    };
    const Case cases[] = {
        {"nothing stored", {}, 72, true},
        {"five template records by id", checklist.mid(10, 5), 67, true},
        {"a responsibility under another id, title in other case",
         {stored(QStringLiteral("hand"), DesignRecordKind::Team, upperCased)}, 71, false},
        {"the same title as a deliverable", {stored(QStringLiteral("hand"), DesignRecordKind::Deliverable, architecture)}, 72, true},
        {"everything", checklist, 0, false},
    };
    for (const Case& c : cases) {
        const QList<DesignRecord> offered = missingDesignChecklistItems(kProject, c.current);
        EXPECT_EQ(offered.size(), c.offered) << c.name;
        // This search is case-sensitive and uses the checklist's own spelling. It shows which item
        // was left out, which the count alone can't.
        EXPECT_EQ(titlesOf(offered).contains(architecture), c.architectureOffered) << c.name;
    }
    // In checklist order.
    const QList<DesignRecord> offered = missingDesignChecklistItems(kProject, checklist.mid(10, 5));
    // Taking out five records from index 10 removes indexes 10 to 14. The offer must therefore be
    // the first ten unchanged, followed by the checklist from index 15.
    EXPECT_EQ(offered.mid(0, 10), checklist.mid(0, 10));
    EXPECT_EQ(offered.mid(10), checklist.mid(15));
}

// Unlike the suggested checklist, matching by title is case-sensitive here, so a title that
// differs only in capitals is imported. Six entries give four records: one is dropped because its
// title and kind are already held, another because its key came earlier in the list.
TEST(CompanyDesignTemplate, entriesBecomeTheRecordsTheProjectLacks) {
    const QList<DesignRecord> current = {stored(QStringLiteral("r1"), DesignRecordKind::Team, QStringLiteral("Party wall surveyor")),
                                         stored(QStringLiteral("r2"), DesignRecordKind::Brief, QStringLiteral("Client sign-off"))};
    const QList<Json> entries = {
        Json{{"key", "wall"}, {"title", "Party wall surveyor"}, {"kind", "team"}},              // present by title and kind
        Json{{"key", "wall-case"}, {"title", "party wall surveyor"}, {"kind", "team"}},         // case differs: imported
        Json{{"key", "signoff"}, {"title", "Client sign-off"}, {"kind", "meeting"}},            // other kind: imported
        Json{{"key", "acoustic"}, {"title", "  Acoustic report  "}, {"kind", "deliverable"}, {"package", "Acoustics"},
             {"riba_stage", "technical"}},
        Json{{"key", "acoustic"}, {"title", "Acoustic report again"}, {"kind", "deliverable"}}, // repeated key
        Json{{"key", "labelled"}, {"title", "Staged by label"}, {"kind", "brief"}, {"riba_stage", "4 - Technical Design"}},
    };
    const QList<DesignRecord> made = companyDesignTemplateRecords(kProject, entries, current);
    // Entry order is kept, outer spaces are trimmed from titles, and of two entries with the same
    // key the first one wins.
    EXPECT_EQ(titlesOf(made), (QStringList{"party wall surveyor", "Client sign-off", "Acoustic report", "Staged by label"}));
    ASSERT_EQ(made.size(), 4);
    EXPECT_EQ(made[1].kind, DesignRecordKind::Meeting);
    EXPECT_EQ(made[2].package, QStringLiteral("Acoustics"));
    EXPECT_EQ(made[2].ribaStage, DesignStage::Technical);
    // A stage label in place of a stage name leaves the stage unset and the entry is still
    // imported. A label given as the kind fails the import, as the next test shows.
    EXPECT_FALSE(made[3].ribaStage);
    for (const DesignRecord& record : made) {
        EXPECT_EQ(record.status, DesignRecordStatus::Open);
        EXPECT_EQ(record.version, 0);
        EXPECT_TRUE(record.notes.isEmpty());
    }

    // A record present under the entry's own id is not imported again.
    const QList<DesignRecord> withMade = current + made;
    // The repeated "acoustic" entry shows that ids matter here. Its title matches no record, but
    // its key gives the id of the report imported before, so it is held back too.
    EXPECT_TRUE(companyDesignTemplateRecords(kProject, entries, withMade).isEmpty());

    // Saved back as entries: key, title, kind, package and stage name.
    const QList<Json> saved = companyDesignTemplateEntries(made);
    // The saved key is the record's id, not the "acoustic" key it was first imported with.
    EXPECT_EQ(saved[2], (Json{{"key", made[2].id.toStdString()}, {"title", "Acoustic report"}, {"kind", "deliverable"},
                              {"package", "Acoustics"}, {"riba_stage", "technical"}}));
    // An unset stage is saved as a null under its key.
    EXPECT_TRUE(saved[3]["riba_stage"].is_null());
}

// The import is all or nothing: an unknown or missing kind, or a missing or blank title, throws,
// and the caller gets no partial list.
TEST(CompanyDesignTemplate, anEntryThatCannotBeARecordFailsTheWholeImport) {
    const Json good{{"key", "a"}, {"title", "Fine"}, {"kind", "brief"}};
    const Json broken[] = {
        Json{{"key", "w"}, {"title", "Widget"}, {"kind", "widget"}},
        Json{{"key", "l"}, {"title", "Label"}, {"kind", "Brief & scope"}},
        Json{{"key", "n"}, {"kind", "brief"}},
        Json{{"key", "b"}, {"title", "   "}, {"kind", "brief"}},
        Json{{"key", "k"}, {"title", "No kind"}},
    };
    for (const Json& entry : broken) {
        // The valid entry goes first, so the throw has to win over a record that could already
        // have been made.
        EXPECT_THROW(companyDesignTemplateRecords(kProject, {good, entry}, {}), CompanyDesignTemplateError) << entry.dump();
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::design
