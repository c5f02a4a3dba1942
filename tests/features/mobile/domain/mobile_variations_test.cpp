// One list of a project's variations from the statement's lines and the site's records: how each
// source is read, how a line joins its site record, the order on screen, the requester and
// statement names shown, who may price, and how a line is found again in the statement.
#include "features/mobile/domain/mobile_variations.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using actions::ProjectActionItem;
using permissions::AccessRole;
using permissions::CompanyRole;
using permissions::WorkspaceMember;

Json parsed(const char* text) {
    return json::parse(QString::fromUtf8(text));
}

// Builds a record that counts as a variation through its category. Its statuses are left unset,
// which the list shows as Pending, and the fixed raisedAt supplies the requested date.
ProjectActionItem siteRecord(const QString& id, const QString& title, QStringList tags = {}) {
    ProjectActionItem item;
    item.id = id;
    item.projectId = QStringLiteral("p1");
    item.category = QStringLiteral("Variation");
    item.title = title;
    item.tags = std::move(tags);
    item.raisedAt = DateTime::parse(QStringLiteral("2025-05-03T09:00:00")).value();
    return item;
}

// Joins title and status so that one comparison covers the order of the rows and both values.
QStringList titlesOf(const QList<MobileVariationStatus>& rows) {
    QStringList titles;
    for (const MobileVariationStatus& row : rows) {
        titles << row.title + QLatin1Char('/') + row.status;
    }
    return titles;
}

// Both texts are searched for known words, ignoring case and outer spaces, and the strongest
// finding wins. "Not required" beats an approval, as "No action required, approved" shows, and an
// approval beats a rejection. A rejection beats a breakdown request, so "Rejected, breakdown
// supplied" stays Rejected. Pending is left when nothing else is found.
TEST(MobileVariationReading, statusesResolveWithAnApprovalOnEitherSideWinning) {
    const struct {
        const char* client;
        const char* status;
        const char* expected;
    } cases[] = {
        {"Pending", "Rejected", "Rejected"},
        {"Rejected", "Approved", "Approved"},
        {"Breakdown requested", "Pending", "Breakdown requested"},
        {"", "", "Pending"},
        {"  APPROVED ", "Rejected", "Approved"},
        {"Rejected, breakdown supplied", "", "Rejected"},
        {"No action required, approved", "", "Not required"},
        {"", "awaiting information", "Breakdown requested"},
        {"Disputed", "Pending", "Rejected"},
        {"Deleted by QS", "Approved", "Approved"},
    };
    for (const auto& one : cases) {
        EXPECT_EQ(resolvedMobileVariationStatus(QString::fromUtf8(one.client), QString::fromUtf8(one.status)),
                  QString::fromUtf8(one.expected))
            << one.client << " | " << one.status;
    }
}

TEST(MobileVariationReading, statementLinesKeepTheirPositionAndFallBackForMissingFields) {
    const Json document = parsed(R"({
        "financial_statements": [{"id": "main", "name": " Main Account "}, {"id": "main", "name": "Main works account"},
                                 {"id": "", "name": "no id"}, 7],
        "variations": [12, {"client_status": "Pending", "status": "Rejected"},
                       {"description": "  ", "item": " Extra kerbs ", "bq_ref": " BQ-7 ", "requested_by": "Client / Client",
                        "requested_date": " 03/05/25 ", "photo_urls": null, "photoUrls": ["a", " ", null], "evidence_photos": ["x"],
                        "financial_statement_id": " main ", "source_action_id": 42, "client_responder": "  ",
                        "client_signature": "Ann Lee / ann lee", "client_comment": "", "comments": " Priced ",
                        "client_responded_at": "2025-05-03T10:15:07Z"},
                       {"description": "Drainage", "financial_statement_id": "extra_works--phase 2", "photo_urls": "nope",
                        "client_responded_at": "yesterday"}]
    })");
    const QList<MobileVariationStatus> rows = mobileVariationStatusesFromDocument(document);
    ASSERT_EQ(rows.size(), 3);

    // The number 12 at position 0 gives no row but still counts, so this line keeps index 1. Title
    // and reference are made from index + 1, hence "Variation 2" and "VAR-2". The index must match
    // the stored array, since the line is looked up there again by position.
    EXPECT_EQ(rows[0].statementIndex, 1);
    EXPECT_EQ(rows[0].title, QStringLiteral("Variation 2"));
    EXPECT_EQ(rows[0].reference, QStringLiteral("VAR-2"));
    EXPECT_EQ(rows[0].status, QStringLiteral("Rejected"));
    EXPECT_EQ(rows[0].financialStatementName, QStringLiteral("Project financial statement"));
    EXPECT_FALSE(rows[0].siteItem);

    EXPECT_EQ(rows[1].statementIndex, 2);
    EXPECT_EQ(rows[1].title, QStringLiteral("Extra kerbs"));
    EXPECT_EQ(rows[1].reference, QStringLiteral("BQ-7"));
    // "Client / Client" is a placeholder and not a person, so no requester is shown.
    EXPECT_EQ(rows[1].requestedBy, QString());
    EXPECT_EQ(rows[1].requestedDate, QStringLiteral("03/05/25"));
    // A null first photo key gives way to the next one present.
    EXPECT_EQ(rows[1].photoUrls, QStringList{"a"});
    EXPECT_EQ(rows[1].financialStatementId, QStringLiteral("main"));
    // Two statements share the id main, and the later name replaces the earlier.
    EXPECT_EQ(rows[1].financialStatementName, QStringLiteral("Main works account"));
    // A numeric id is read as text, so it can be compared with the text ids of site records.
    EXPECT_EQ(rows[1].sourceActionId, QStringLiteral("42"));
    // The responder is blank, so the signature is used, with the repeated name removed whatever
    // its case. An empty client comment gives way to the general comments in the same manner.
    EXPECT_EQ(rows[1].clientResponder, QStringLiteral("Ann Lee"));
    EXPECT_EQ(rows[1].clientComment, QStringLiteral("Priced"));
    ASSERT_TRUE(rows[1].clientRespondedAt);
    EXPECT_EQ(rows[1].clientRespondedAt->toUtcIsoString(), QStringLiteral("2025-05-03T10:15:07.000Z"));

    // No statement in the document has this id, so a readable name is made from the id itself.
    EXPECT_EQ(rows[2].financialStatementName, QStringLiteral("Extra Works Phase 2"));
    // A photo field holding text gives no photos, and below an unreadable time gives no time; the
    // line itself is still listed.
    EXPECT_TRUE(rows[2].photoUrls.isEmpty());
    EXPECT_FALSE(rows[2].clientRespondedAt);
}

TEST(MobileVariationReading, documentsOfTheWrongShapeGiveNoLines) {
    // "variations" has to be an array. An object keyed by numbers is not read as one.
    for (const char* text :
         {"[]", "\"text\"", "{}", R"({"variations": {"0": {}}})", R"({"variations": "none"})", "null"}) {
        EXPECT_TRUE(mobileVariationStatusesFromDocument(parsed(text)).isEmpty()) << text;
    }
}

TEST(MobileVariationReading, siteRecordsAreListedUnlessRemovedAndReadNotRequiredFromTagsOrJournal) {
    // Blank title, spaced category and two statement tags: the record is still listed, under a
    // stock title, and the first statement tag wins after trimming.
    ProjectActionItem spaced = siteRecord(QStringLiteral("r1"), QStringLiteral("  "),
                                          {"financial-statement: loi-works ", "financial-statement:other"});
    spaced.category = QStringLiteral(" Variation ");
    spaced.reference = QStringLiteral("  ");
    spaced.raisedBy = QStringLiteral("");
    spaced.ownerName = QStringLiteral("Site Manager / Main Contractor / site  manager");
    spaced.clientStatus = QStringLiteral("Approved");
    spaced.photoUrls = {"data:image/jpeg;base64,AA"};
    // raisedBy is left unset here, unlike the blank one above, so the owner's name is used, with
    // its repeated part dropped.
    ProjectActionItem owned = siteRecord(QStringLiteral("r2"), QStringLiteral("Extra door"));
    owned.ownerName = QStringLiteral("Site Manager / Main Contractor / site  manager");
    owned.reference = QStringLiteral(" VO-3 ");
    owned.clientStatus = QStringLiteral("Pending");
    owned.status = QStringLiteral("Open");
    // The tag is recognised despite its capitals and trailing space, and outweighs the client's
    // approval.
    ProjectActionItem tagged =
        siteRecord(QStringLiteral("r3"), QStringLiteral("Tagged"), {"QS-Not-Required "});
    tagged.clientStatus = QStringLiteral("Approved");
    ProjectActionItem journal = siteRecord(QStringLiteral("r4"), QStringLiteral("Journal"));
    // The journal alone makes this one not required. The second entry's numeric status is passed
    // over without spoiling the result.
    journal.clientJournal = {Json{{"type", "client"}, {"status", "No action required"}},
                             Json{{"type", "x"}, {"status", 4}}};
    ProjectActionItem removed =
        siteRecord(QStringLiteral("r5"), QStringLiteral("Removed"), {"qs-removed-variation"});
    ProjectActionItem note = siteRecord(QStringLiteral("r6"), QStringLiteral("Note"));
    note.category = QStringLiteral("Site note");

    const QList<MobileVariationStatus> rows =
        mobileSuppliedVariationStatuses({spaced, owned, tagged, journal, removed, note});
    // Six records go in and four come out: the one tagged as removed and the one of another
    // category are left out.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].title, QStringLiteral("Supplied variation"));
    EXPECT_EQ(rows[0].reference, QStringLiteral("ACT"));
    // A raised-by name present but blank still wins over the owner.
    EXPECT_EQ(rows[0].requestedBy, QString());
    EXPECT_EQ(rows[0].status, QStringLiteral("Approved"));
    EXPECT_EQ(rows[0].financialStatementId, QStringLiteral("loi-works"));
    EXPECT_EQ(rows[0].financialStatementName, QStringLiteral("LOI works"));
    EXPECT_EQ(rows[0].photoUrls, spaced.photoUrls);
    // -1 says that the variation has no line in the statement. Its record's id is kept as the
    // source, which is what a line is matched by.
    EXPECT_EQ(rows[0].statementIndex, -1);
    EXPECT_EQ(rows[0].sourceActionId, QStringLiteral("r1"));
    ASSERT_TRUE(rows[0].siteItem);
    EXPECT_EQ(rows[1].reference, QStringLiteral("VO-3"));
    EXPECT_EQ(rows[1].requestedBy, QStringLiteral("Site Manager / Main Contractor"));
    EXPECT_EQ(rows[1].status, QStringLiteral("Pending"));
    EXPECT_EQ(rows[1].requestedDate, QStringLiteral("03 May 2025"));
    EXPECT_EQ(rows[2].status, QStringLiteral("Not required"));
    EXPECT_EQ(rows[3].status, QStringLiteral("Not required"));
}

TEST(MobileVariationMerge, aLineJoinsItsSiteRecordByIdInTheRecordsPlace) {
    const QList<MobileVariationStatus> site = mobileSuppliedVariationStatuses(
        {siteRecord("a", "First on site"), siteRecord("b", "Second on site")});
    // The 1 is the line's number counted from one, which becomes statementIndex 0 below.
    MobileVariationStatus line = mobileVariationStatusFromJson(
        parsed(R"({"description": "Priced first", "client_status": "Approved", "source_action_id": " a "})"),
        1, {});
    line.sourceActionId = QStringLiteral("a");
    const QList<MobileVariationStatus> merged = mergeMobileVariationStatuses({line}, site);
    // The joined row takes the title and status of the line but stays where the site record stood,
    // first in the list.
    EXPECT_EQ(titlesOf(merged), (QStringList{"Priced first/Approved", "Second on site/Pending"}));
    ASSERT_TRUE(merged[0].siteItem);
    EXPECT_EQ(merged[0].siteItem->id, QStringLiteral("a"));
    EXPECT_EQ(merged[0].statementIndex, 0);
}

// Without a source id the match is by title, ignoring case and outer spaces. The record found is
// taken out of its place and the joined row goes to the end, unlike a match by id, which keeps the
// place.
TEST(MobileVariationMerge, aLineWithoutSourceJoinsTheFirstSameTitleInACompatibleStatementAndMovesLast) {
    ProjectActionItem photographed = siteRecord("a", " Extra Door ", {"financial-statement:main"});
    photographed.photoUrls = {"site.jpg"};
    const QList<MobileVariationStatus> site = mobileSuppliedVariationStatuses(
        {photographed, siteRecord("b", "Other"), siteRecord("c", "extra door", {"financial-statement:loi"})});
    // Records a and c share a title but belong to main and loi. A line for main joins a; a line
    // without a statement fits either and takes the first, also a. A line for po fits neither, so
    // all three records remain and the line follows them.
    const struct {
        const char* name;
        const char* line;
        QStringList expected;
        QString joinedId;
    } cases[] = {
        {"same statement",
         R"({"description": "extra door", "financial_statement_id": "main", "status": "Rejected"})",
         {"Other/Pending", "extra door/Pending", "extra door/Rejected"},
         "a"},
        {"line without statement",
         R"({"description": "EXTRA DOOR", "status": "Rejected"})",
         {"Other/Pending", "extra door/Pending", "EXTRA DOOR/Rejected"},
         "a"},
        {"different statements stay apart",
         R"({"description": "extra door", "financial_statement_id": "po", "status": "Rejected"})",
         {" Extra Door /Pending", "Other/Pending", "extra door/Pending", "extra door/Rejected"},
         ""},
    };
    for (const auto& one : cases) {
        const QList<MobileVariationStatus> merged =
            mergeMobileVariationStatuses({mobileVariationStatusFromJson(parsed(one.line), 1, {})}, site);
        EXPECT_EQ(titlesOf(merged), one.expected) << one.name;
        // Joining also gives the line the record's id, so later it can be matched by id.
        EXPECT_EQ(merged.last().sourceActionId, one.joinedId) << one.name;
        EXPECT_EQ(merged.last().siteItem.has_value(), !one.joinedId.isEmpty()) << one.name;
        // The line has no photos of its own, and takes the record's when joined.
        EXPECT_EQ(merged.last().photoUrls, one.joinedId.isEmpty() ? QStringList() : QStringList{"site.jpg"})
            << one.name;
        EXPECT_EQ(merged.last().statementIndex, 0) << one.name;
    }
    // A line carrying a source id never joins another record by title.
    const QList<MobileVariationStatus> sourced = mergeMobileVariationStatuses(
        {mobileVariationStatusFromJson(parsed(R"({"description": "Other", "source_action_id": "z"})"), 1,
                                       {})},
        mobileSuppliedVariationStatuses({siteRecord("b", "Other")}));
    // Source z matches no record, so the record and the line are both listed despite the equal
    // title.
    EXPECT_EQ(sourced.size(), 2);
}

// The site's "not required" outweighs an Approved on the line in both kinds of match. They differ
// in whether the record itself remains in the list.
TEST(MobileVariationMerge, aSiteRecordMarkedNotRequiredHidesItsLine) {
    const QList<MobileVariationStatus> site =
        mobileSuppliedVariationStatuses({siteRecord("a", "Kerbs", {"qs-not-required"})});
    // Joined by id: the record stays, as not required, and the line is not listed.
    const QList<MobileVariationStatus> byId = mergeMobileVariationStatuses(
        {mobileVariationStatusFromJson(
            parsed(R"({"description": "Kerbs priced", "status": "Approved", "source_action_id": "a"})"), 1,
            {})},
        site);
    EXPECT_EQ(titlesOf(byId), QStringList{"Kerbs/Not required"});
    // Joined by title: neither is listed.
    const QList<MobileVariationStatus> byTitle = mergeMobileVariationStatuses(
        {mobileVariationStatusFromJson(parsed(R"({"description": "kerbs", "status": "Approved"})"), 1, {})},
        site);
    EXPECT_TRUE(byTitle.isEmpty());
}

TEST(MobileVariationMerge, keysUseTheSourceIdElseStatementAndTitleElseReference) {
    MobileVariationStatus row;
    row.sourceActionId = QStringLiteral(" Ab-1 ");
    // A source id is trimmed but keeps its case, while the statement, title and reference parts
    // are put in lower case.
    EXPECT_EQ(mobileVariationIdentity(row), QStringLiteral("action:Ab-1"));
    row.sourceActionId.clear();
    row.financialStatementId = QStringLiteral(" Main ");
    row.title = QStringLiteral(" Extra Door ");
    EXPECT_EQ(mobileVariationIdentity(row), QStringLiteral("main|title:extra door"));
    row.title = QStringLiteral("  ");
    row.reference = QStringLiteral(" VAR-3 ");
    // The reference is used only once the title is blank.
    EXPECT_EQ(mobileVariationIdentity(row), QStringLiteral("main|ref:var-3"));
}

TEST(MobileVariationOrder, referencesSortByCodeUnitsThenTitles) {
    const auto row = [](const char* reference, const char* title) {
        MobileVariationStatus one;
        one.reference = QString::fromUtf8(reference);
        one.title = QString::fromUtf8(title);
        return one;
    };
    QList<MobileVariationStatus> rows{row("VAR-2", "b"), row("var-1", "a"), row("VAR-10", "z"),
                                      row("VAR-2", "a")};
    // The comparison gives a signed number, while std::sort needs a strict "comes before", hence
    // the < 0; equal rows must give false.
    std::sort(rows.begin(), rows.end(),
              [](const auto& a, const auto& b) { return compareVariationForSite(a, b) < 0; });
    QStringList order;
    for (const auto& one : rows) {
        order << one.reference + QLatin1Char(' ') + one.title;
    }
    // Plain character order puts VAR-10 before VAR-2, since '1' sorts before '2', and capitals
    // before small letters, so var-1 comes last. Equal references fall back to the title.
    EXPECT_EQ(order, (QStringList{"VAR-10 z", "VAR-2 a", "VAR-2 b", "var-1 a"}));
    EXPECT_TRUE(isNotRequiredVariation(row("", "")) == false);
    MobileVariationStatus decided = row("", "");
    decided.status = QStringLiteral("Approved");
    EXPECT_TRUE(isApprovedVariation(decided));
    decided.status = QStringLiteral("Not required");
    EXPECT_TRUE(isNotRequiredVariation(decided));
}

// Names are split at slashes or bars, repeats are dropped ignoring case and extra spaces, and the
// rest is joined with " / ". A placeholder is blanked when nothing else is left, but kept beside
// another name: "Client | QS" becomes "Client / QS". The last case keeps its outer slashes.
TEST(MobileVariationNames, requestersLoseTheirPlaceholdersAndRepeats) {
    const struct {
        std::optional<QString> text;
        const char* expected;
    } cases[] = {
        {std::nullopt, ""},
        {QStringLiteral("   "), ""},
        {QStringLiteral("Client / Client"), ""},
        {QStringLiteral("Cleit / client"), ""},
        {QStringLiteral("cleit/CLIENT"), ""},
        {QStringLiteral("  Owner/Trade "), ""},
        {QStringLiteral("Requested   by"), ""},
        {QStringLiteral("Site Manager / Main Contractor / site  manager"), "Site Manager / Main Contractor"},
        {QStringLiteral("Site Manager"), "Site Manager"},
        {QStringLiteral(" Ann | ann |  "), "Ann"},
        {QStringLiteral("Client | QS"), "Client / QS"},
        {QStringLiteral("/ Ann /"), "/ Ann /"},
    };
    for (const auto& one : cases) {
        EXPECT_EQ(cleanVariationRequestedBy(one.text), QString::fromUtf8(one.expected))
            << one.text.value_or("<none>").toStdString();
    }
}

// Runs of underscores, hyphens and spaces become one space, and the first letter of a word is
// raised while the others stay, so "pHase" becomes "PHase". Three ids have fixed names that this
// rule would not give, such as "LOI works". An empty id gets the project's default name, but one
// made only of separators ends up empty.
TEST(MobileVariationNames, statementIdsReadAsNames) {
    const struct {
        const char* id;
        const char* expected;
    } cases[] = {
        {"extra_works--phase 2", "Extra Works Phase 2"},
        {" project-statement ", "Project financial statement"},
        {"", "Project financial statement"},
        {"loi-works", "LOI works"},
        {"main-works", "Main works"},
        {"_-_", ""},
        {"pHase-two", "PHase Two"},
    };
    for (const auto& one : cases) {
        EXPECT_EQ(mobileFinancialStatementDisplayName(QString::fromUtf8(one.id)),
                  QString::fromUtf8(one.expected))
            << one.id;
    }
}

// Either role is enough: company admin or manager, or QS access. The status must be exactly
// "active", so a capital letter or a leading space refuses even an admin.
TEST(MobileVariationRights, onlyActiveAdminsManagersAndQsMayPrice) {
    const auto member = [](const char* status, CompanyRole company, AccessRole access) {
        WorkspaceMember one;
        one.workspaceId = QStringLiteral("w1");
        one.status = QString::fromUtf8(status);
        one.companyRole = company;
        one.accessRole = access;
        return std::optional<WorkspaceMember>(one);
    };
    const struct {
        const char* name;
        std::optional<WorkspaceMember> member;
        bool may;
    } cases[] = {
        {"none", std::nullopt, false},
        {"admin", member("active", CompanyRole::CompanyAdmin, AccessRole::SiteManager), true},
        {"manager", member("active", CompanyRole::Manager, AccessRole::SiteManager), true},
        {"qs", member("active", CompanyRole::User, AccessRole::Qs), true},
        {"site manager", member("active", CompanyRole::User, AccessRole::SiteManager), false},
        {"Active admin", member("Active", CompanyRole::CompanyAdmin, AccessRole::Qs), false},
        {"invited qs", member("invited", CompanyRole::User, AccessRole::Qs), false},
        {"spaced", member(" active", CompanyRole::Manager, AccessRole::Qs), false},
    };
    for (const auto& one : cases) {
        EXPECT_EQ(canPriceMobileVariations(one.member), one.may) << one.name;
    }
    // cases[1] is the active admin of w1. The rights count only in the member's own workspace, and
    // without a member there are none.
    EXPECT_TRUE(canPriceMobileVariationsOf(cases[1].member, QStringLiteral("w1")));
    EXPECT_FALSE(canPriceMobileVariationsOf(cases[1].member, QStringLiteral("w2")));
    EXPECT_FALSE(canPriceMobileVariationsOf(std::nullopt, QStringLiteral("w1")));
}

// The source id is tried first against the whole array, whatever the position says, so a line that
// has moved is still found: source a gives 1 although Gate stands at 4. Failing that, the position
// counts only if the line there has no source of its own and its title still matches. The Door
// line carries source 7, so asking for zz at 3 gives -1.
TEST(MobileVariationRows, aLineIsFoundByItsSourceElseAtItsPositionWhileStillTheSame) {
    const Json rows = parsed(R"([
        "text", {"description": "Kerbs", "source_action_id": "a"}, {"item": "Drains"}, {"description": "Door", "source_action_id": 7},
        {"description": "Gate"}
    ])");
    const struct {
        const char* name;
        int index;
        const char* title;
        const char* source;
        int expected;
    } cases[] = {
        {"moved line found by its source", 4, "Gate", "a", 1},
        {"numeric source read as text", -1, "", "7", 3},
        {"position by description", 4, "Gate", "", 4},
        {"position by item", 2, "Drains", "", 2},
        {"source not found, line at position has none", 4, "Gate", "zz", 4},
        {"line at position belongs to another record", 3, "Door", "zz", -1},
        {"title differs", 4, "Gates", "", -1},
        {"not an object", 0, "text", "", -1},
        {"negative", -1, "Gate", "", -1},
        {"past the end", 5, "Gate", "", -1},
    };
    for (const auto& one : cases) {
        EXPECT_EQ(mobileVariationRowIndex(rows, one.index, QString::fromUtf8(one.title),
                                          QString::fromUtf8(one.source)),
                  one.expected)
            << one.name;
    }
    // An object instead of an array holds no lines, and gives -1 as well.
    EXPECT_EQ(mobileVariationRowIndex(parsed(R"({"a": 1})"), 0, "a", ""), -1);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
