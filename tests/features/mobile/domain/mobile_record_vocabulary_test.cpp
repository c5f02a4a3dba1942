/*
 * Checks the plain functions that number records, look up texts, icons and colours by category,
 * tell RFIs and photo-log records apart, and shape names for PDFs. Two helpers build action items
 * in memory with ids made from reference and minute, so that a renumbering plan can be matched to
 * its records even where references repeat. Most checks are tables or pairs of calls whose inputs
 * sit on both sides of a rule, including the fallback for text that no table knows. The tests
 * share no state and can run in any order.
 */
#include "features/mobile/domain/mobile_pdf_names.h"
#include "features/mobile/domain/mobile_record_vocabulary.h"

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using actions::ProjectActionItem;

// An empty reference becomes nullopt rather than an empty string, and its id comes from the minute
// alone: blank-2. Otherwise the id is reference#minute, such as SS-003#9, so two records with one
// reference differ only if their minutes do.
ProjectActionItem record(const QString& reference, const QString& category = QStringLiteral("Action"),
                         int createdMinute = 0) {
    ProjectActionItem item;
    item.id = reference.isEmpty() ? QStringLiteral("blank-%1").arg(createdMinute) : reference + u'#' + QString::number(createdMinute);
    item.reference = reference.isEmpty() ? std::nullopt : std::optional<QString>(reference);
    item.category = category;
    // The minute is padded to two digits, so 5 gives 10:05:00Z. Keep it within 0 to 59, because
    // value() relies on the text being a valid time.
    item.createdAt = DateTime::parse(QStringLiteral("2025-04-03T10:%1:00Z").arg(createdMinute, 2, 10, QLatin1Char('0'))).value();
    return item;
}

// Each text gets the next minute, so creation order follows list order and repeated references
// still get their own ids. Every record has the category Action, so the cases built here show that
// numbering goes by the letters of the reference, not by the category.
QList<ProjectActionItem> references(std::initializer_list<const char*> texts) {
    QList<ProjectActionItem> out;
    int minute = 0;
    for (const char* text : texts) {
        out << record(QString::fromLatin1(text), QStringLiteral("Action"), minute++);
    }
    return out;
}

TEST(MobileRecordVocabularyTest, nextReferenceCountsPrefixLettersAndNeverRepeatsANumber) {
    struct Case {
        const char* name;
        QList<ProjectActionItem> items;
        const char* category;
        const char* expected;
    };
    // All these records share minute 0; their references alone keep the ids apart. The width of
    // three is only a minimum, so the number after 999 is written with four digits.
    QList<ProjectActionItem> nineHundredNinetyNine;
    for (int number = 1; number <= 999; ++number) {
        nineHundredNinetyNine << record(QStringLiteral("RFI-%1").arg(number, 3, 10, QLatin1Char('0')), QStringLiteral("RFI"));
    }
    // The next number is one more than the count of matching references, moved on while it is
    // taken. With SS-001 and SSD-001 both start with SS, so the count of 2 gives SS-003 although
    // SS-002 is free. Categories without letters of their own, and spellings in another case, fall
    // back to ACT.
    const Case cases[] = {
        {"rfi after two and a blank", references({"RFI-001", "RFI-002", ""}), "RFI", "RFI-003"},
        {"a blank reference counts as ACT", references({"RFI-001", "RFI-002", ""}), "Action", "ACT-002"},
        {"survey counts survey drawings", references({"SS-001", "SSD-001"}), "Site survey", "SS-003"},
        {"past 999", nineHundredNinetyNine, "RFI", "RFI-1000"},
        // A delete without renumbering left SN-002 free: the count gives SN-003, which is taken.
        {"after an unrenumbered delete", references({"SN-001", "SN-003"}), "Site note", "SN-004"},
        {"potential events", references({"PE-001"}), "Potential event", "PE-002"},
        {"no delay-risk prefix", references({"DL-001"}), "Delay risk", "ACT-001"},
        {"drawings share one sequence", references({"DRG-001"}), "Snag drawing", "DRG-002"},
        {"case and spaces count", references({}), "site note", "ACT-001"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mobileNextReference(c.items, QString::fromLatin1(c.category)), QString::fromLatin1(c.expected)) << c.name;
    }
}

// Only digits at the very end count: the date text gives 2025, while RFI-012a ends in a letter and
// has no number. 999999 stands for no number, which places such records after the numbered ones
// when sorting.
TEST(MobileRecordVocabularyTest, referenceNumbersAreTheTrailingDigits) {
    EXPECT_EQ(mobileReferenceNumber(QStringLiteral("RFI-012")), 12);
    EXPECT_EQ(mobileReferenceNumber(QStringLiteral("SS-7")), 7);
    EXPECT_EQ(mobileReferenceNumber(QStringLiteral("Visit 03/04/2025")), 2025);
    EXPECT_EQ(mobileReferenceNumber(QStringLiteral("ACT")), 999999);
    EXPECT_EQ(mobileReferenceNumber(QStringLiteral("RFI-012a")), 999999);
}

TEST(MobileRecordVocabularyTest, renumberingNumbersOneSequenceInReferenceOrder) {
    // SS-004 was created first; SS-002 later.
    const ProjectActionItem older = record(QStringLiteral("SS-004"), QStringLiteral("Site survey"), 0);
    const ProjectActionItem newer = record(QStringLiteral("SS-002"), QStringLiteral("Site survey"), 5);
    // Passed in creation order, but the plan sorts by number: SS-002 becomes SS-001, then SS-004
    // becomes SS-002. Sorting by creation would swap the two.
    const QList<MobileReferenceChange> plan = mobileRenumberingPlan({older, newer});
    ASSERT_EQ(plan.size(), 2);
    EXPECT_EQ(plan[0].item.id, newer.id);
    EXPECT_EQ(plan[0].reference, QStringLiteral("SS-001"));
    EXPECT_EQ(plan[1].item.id, older.id);
    EXPECT_EQ(plan[1].reference, QStringLiteral("SS-002"));

    // Already right: not written. Ties by creation; a record without a number comes last.
    const ProjectActionItem first = record(QStringLiteral("SS-001"), QStringLiteral("Site survey"), 0);
    const ProjectActionItem tieLate = record(QStringLiteral("SS-003"), QStringLiteral("Site survey"), 9);
    const ProjectActionItem tieEarly = record(QStringLiteral("SS-003"), QStringLiteral("Site survey"), 1);
    const ProjectActionItem bare = record(QStringLiteral("SS"), QStringLiteral("Site survey"), 2);
    // Sorted, the four are SS-001, SS-003 from minute 1, SS-003 from minute 9 and the bare SS.
    // They take numbers 1 to 4, so the first and the late tie already hold the right reference and
    // are left out of the plan.
    const QList<MobileReferenceChange> mixed = mobileRenumberingPlan({bare, tieLate, first, tieEarly});
    QStringList written;
    for (const MobileReferenceChange& change : mixed) {
        written << change.item.id + u'=' + change.reference;
    }
    EXPECT_EQ(written, (QStringList{tieEarly.id + QStringLiteral("=SS-002"), bare.id + QStringLiteral("=SS-004")}));
}

// A category with no entry must still give an answer: the label returns the text itself, and the
// other tables return a default.
TEST(MobileRecordVocabularyTest, categoryTablesAnswerForAnyText) {
    EXPECT_EQ(mobileCategoryLabel(QStringLiteral("Early warning")), QStringLiteral("Potential event"));
    EXPECT_EQ(mobileCategoryLabel(QStringLiteral("Weather")), QStringLiteral("Weather impact"));
    EXPECT_EQ(mobileCategoryLabel(QStringLiteral("H&S")), QStringLiteral("H&S / incident"));
    EXPECT_EQ(mobileCategoryLabel(QStringLiteral("Drainage")), QStringLiteral("Drainage"));
    EXPECT_EQ(colourForCategory(QStringLiteral("Site note")), QStringLiteral("#22C55E"));
    EXPECT_EQ(ownerHintForCategory(QStringLiteral("RFI")), QStringLiteral("Responder"));
    EXPECT_EQ(iconForCategory(QStringLiteral("Site survey drawing")), MobileCategoryIcon::FoldedMap);

    // Variants only the potential-event test forgives.
    EXPECT_TRUE(isPotentialEventCategory(QStringLiteral("  Early warning ")));
    EXPECT_TRUE(isPotentialEventCategory(QStringLiteral("pOtEnTiAl EvEnT")));
    // The same lower-case text passes the potential-event test but gets the defaults here, so
    // trimming or folding case before these lookups would change their results.
    const QString variant = QStringLiteral("potential event");
    EXPECT_EQ(mobileCategoryLabel(variant), variant);
    EXPECT_EQ(iconForCategory(variant), MobileCategoryIcon::TaskDone);
    EXPECT_EQ(colourForCategory(variant), QStringLiteral("#6C63FF"));
    EXPECT_EQ(mobileReferencePrefix(variant), QStringLiteral("ACT"));

    // The label and the need are separate answers: a site note has wording for a due date yet does
    // not require one.
    EXPECT_EQ(dueDateLabel(QStringLiteral("Site note")), QStringLiteral("Action due by"));
    EXPECT_FALSE(categoryNeedsDueDate(QStringLiteral("Site note")));
    EXPECT_TRUE(categoryNeedsDueDate(QStringLiteral("Weather")));
    const DateTime now = DateTime::parse(QStringLiteral("2025-04-03T14:05:00")).value();
    EXPECT_EQ(initialDateForCategory(QStringLiteral("Weather"), now), now);
    // 604800 seconds are seven days, so an RFI starts at 10 April 14:05 while a weather record
    // starts at now.
    EXPECT_EQ(initialDateForCategory(QStringLiteral("RFI"), now), now.addSeconds(604800));

    EXPECT_EQ(quickTitleHintForCategory(QStringLiteral("Photo evidence")), QStringLiteral("Photo title"));
    EXPECT_EQ(quickTitleHintForCategory(QStringLiteral("Other")), QStringLiteral("Title"));
    EXPECT_EQ(quickDetailHintForCategory(QStringLiteral("Early warning")),
              QStringLiteral("Record the event or risk, potential impact and action taken."));
}

// The letters count anywhere and in any case: "Surfing" contains rfi, and so does the tag
// client-RFI.
TEST(MobileRecordVocabularyTest, rfiIsAPlainSubstringTest) {
    ProjectActionItem item = record(QStringLiteral("ACT-001"));
    item.source = QStringLiteral("Site meeting");
    item.title = QStringLiteral("Fix the gate");
    EXPECT_FALSE(isMobileRfiSubmission(item));
    item.title = QStringLiteral("Surfing the scaffold");
    EXPECT_TRUE(isMobileRfiSubmission(item));
    // The title goes back to one that does not match, so the tag alone must cause the next hit.
    item.title = QStringLiteral("Fix the gate");
    item.tags = {QStringLiteral("client-RFI")};
    EXPECT_TRUE(isMobileRfiSubmission(item));
}

TEST(MobileRecordVocabularyTest, photoLogRecordsHavePhotosAndAreNoDrawings) {
    // Every record gets a photo, so a false result below comes from the category or the tags,
    // except where the photo is cleared.
    auto withPhoto = [](const char* category, QStringList tags = {}) {
        ProjectActionItem item = record(QStringLiteral("ACT-001"), QString::fromLatin1(category));
        item.photoUrls = {QStringLiteral("data:image/jpeg;base64,AAAA")};
        item.tags = tags;
        return item;
    };
    EXPECT_TRUE(isMobilePhotoLogRecord(withPhoto("Action")));
    EXPECT_TRUE(isMobilePhotoLogRecord(withPhoto("Snag", {QStringLiteral("snag-list")})));
    ProjectActionItem noPhoto = withPhoto("Action");
    noPhoto.photoUrls.clear();
    EXPECT_FALSE(isMobilePhotoLogRecord(noPhoto));
    // Spaces around the category must not let a drawing through. Category and tags are tested
    // separately, and either one is enough to exclude a record.
    EXPECT_FALSE(isMobilePhotoLogRecord(withPhoto(" Project Drawing ")));
    EXPECT_FALSE(isMobilePhotoLogRecord(withPhoto("Snag drawing")));
    EXPECT_FALSE(isMobilePhotoLogRecord(withPhoto("Action", {QStringLiteral("project-drawing")})));
    EXPECT_FALSE(isMobilePhotoLogRecord(withPhoto("Action", {QStringLiteral("snag-drawing")})));
    EXPECT_FALSE(isMobilePhotoLogRecord(withPhoto("Site survey")));
    EXPECT_FALSE(isMobilePhotoLogRecord(withPhoto("Action", {QStringLiteral("site-survey-drawing")})));
}

TEST(MobilePdfNamesTest, slugsTitlesAndInlineImages) {
    struct Slug {
        const char* text;
        const char* expected;
    };
    // Each run of other characters becomes one hyphen, with none left at the ends. Ü is dropped,
    // not turned into U, and a text with nothing left gets the default name.
    for (const Slug& c : {Slug{"Elm Court (Block B)", "elm-court-block-b"}, Slug{"", "corvane-report"},
                          Slug{"---", "corvane-report"}, Slug{"***", "corvane-report"}, Slug{"Über Haus 2", "ber-haus-2"}}) {
        EXPECT_EQ(mobilePdfSlug(QString::fromUtf8(c.text)), QString::fromLatin1(c.expected)) << c.text;
    }
    struct Title {
        const char* title;
        const char* expected;
    };
    // Only the dash right before a closing date goes: the one after "Week 12" stays, and so does a
    // dash before plain words. Outer spaces are trimmed and short dates with dots count too.
    for (const Title& c : {Title{"Week 12 - Progress meeting - 03/04/2025", "Week 12 - Progress meeting 03/04/2025"},
                           Title{"Site visit 03/04/2025", "Site visit 03/04/2025"},
                           Title{"Progress meeting - notes", "Progress meeting - notes"},
                           Title{"  Visit - 3.4.25  ", "Visit 3.4.25"}}) {
        EXPECT_EQ(mobilePdfDisplayTitle(QString::fromLatin1(c.title)), QString::fromLatin1(c.expected)) << c.title;
    }
    // Leading spaces are allowed, but the data: prefix must then come first; finding it later in
    // an address is not enough.
    EXPECT_TRUE(isMobileInlineImage(QStringLiteral("  data:image/jpeg;base64,AAAA")));
    EXPECT_FALSE(isMobileInlineImage(QStringLiteral("project-media/p1/photo.jpg")));
    EXPECT_FALSE(isMobileInlineImage(QStringLiteral("https://example.com/data:image/x")));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
