/*
 * Checks the rules that decide what a PDF action card shows: picture and marker geometry, health
 * and safety details, chips, long notes, the card frame and the line with time and category. Each
 * rule is called directly and its result compared, so no PDF is drawn. Records are built from
 * short JSON texts through cardRecord, and rules that depend on the current day are given
 * kCardToday. Tests that print a time of day first fix the zone with a ZoneScope, since the same
 * stored instant reads differently elsewhere.
 */
#include "features/actions/domain/action_pdf_card_rules.h"
#include "features/actions/domain/action_pdf_plan_geometry.h"
#include "features/actions/domain/health_safety_meta.h"

#include "qt_printers.h"
#include "support/zone_scope.h"
#include "test_records.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;

namespace {
namespace CORVANE_UNIT_ID {

// A fixed day keeps lateness independent of the clock: in the tables below, a due date of 1 May is
// overdue and 20 May is not.
const QDate kCardToday(2026, 5, 10);

// The UTF-8 buffer is a temporary that lives until the call returns, so the pointer must not be
// kept beyond it.
ProjectActionItem cardRecord(const QString& fields) { return testRecord(fields.toUtf8().constData()); }

// Keeps the order of the chips, so a single list comparison checks which chips are present and in
// what sequence.
QStringList chipLabels(const QList<ActionPdfDetailChip>& chips) {
    QStringList labels;
    for (const ActionPdfDetailChip& chip : chips) {
        labels << chip.label;
    }
    return labels;
}

// Returns a copy of the first match, so the result stays valid even when the list passed in is a
// temporary. An empty result is how the tests assert that a chip is hidden.
std::optional<ActionPdfDetailChip> chipNamed(const QList<ActionPdfDetailChip>& chips, const QString& label) {
    for (const ActionPdfDetailChip& chip : chips) {
        if (chip.label == label) {
            return chip;
        }
    }
    return std::nullopt;
}

// The tighter side of the box sets the scale. In the 250 by 106 landscape inset, a 2:1 picture is
// limited by height and becomes 212 by 106, while a 4:1 picture is limited by width and becomes
// 250 by 62.5. Without a picture, or with one of zero height, there is no usable aspect and the
// whole box is taken.
TEST(ActionPdfPlanGeometry, fitsPicturesToTheirBoxWithTheirAspect) {
    const struct {
        const char* name;
        std::optional<QSizeF> picture;
        QSizeF box;
        QSizeF expected;
    } cases[] = {
        {"2:1 in the landscape inset", QSizeF(800, 400), kActionPdfLandscapeInsetBox, QSizeF(212, 106)},
        {"4:1 in the landscape inset", QSizeF(1600, 400), kActionPdfLandscapeInsetBox, QSizeF(250, 62.5)},
        {"no picture fills the landscape inset", std::nullopt, kActionPdfLandscapeInsetBox, QSizeF(250, 106)},
        {"a picture of no height fills the box", QSizeF(300, 0), kActionPdfLandscapeInsetBox, QSizeF(250, 106)},
        {"2:1 in the portrait inset", QSizeF(800, 400), kActionPdfPortraitInsetBox, QSizeF(222, 111)},
        {"1:2 in the portrait inset", QSizeF(400, 800), kActionPdfPortraitInsetBox, QSizeF(125, 250)},
        {"no picture fills the portrait inset", std::nullopt, kActionPdfPortraitInsetBox, QSizeF(222, 250)},
        {"2:1 fills the drawing plan", QSizeF(2000, 1000), kActionPdfDrawingPlanBox, QSizeF(510, 255)},
        {"3:1 on the drawing plan", QSizeF(3000, 1000), kActionPdfDrawingPlanBox, QSizeF(510, 170)},
        {"square on the drawing plan", QSizeF(900, 900), kActionPdfDrawingPlanBox, QSizeF(255, 255)},
    };
    for (const auto& c : cases) {
        const QSizeF fitted = actionPdfFittedSize(c.picture, c.box);
        // The sizes come out of scaling, so they are compared with a tolerance of a few last-place
        // units instead of bit for bit.
        EXPECT_DOUBLE_EQ(fitted.width(), c.expected.width()) << c.name;
        EXPECT_DOUBLE_EQ(fitted.height(), c.expected.height()) << c.name;
    }
}

// A position is a fraction of the picture, and the marker's centre goes there. For 0.5, 0.5 in 250
// by 106 the centre is 125, 53, so a marker of size 20 starts at 115, 43.
TEST(ActionPdfPlanGeometry, centresMarkersOnTheirPlaceAndCutThemAtThePictureEdge) {
    const QSizeF picture(250, 106);
    const struct {
        const char* name;
        QPointF position;
        QRectF marker;
        QRectF visible;
    } cases[] = {
        {"top-left corner: three quarters cut away", QPointF(0, 0), QRectF(-10, -10, 20, 20), QRectF(0, 0, 10, 10)},
        {"centre: whole", QPointF(0.5, 0.5), QRectF(115, 43, 20, 20), QRectF(115, 43, 20, 20)},
        {"bottom-right corner: three quarters cut away", QPointF(1, 1), QRectF(240, 96, 20, 20), QRectF(240, 96, 10, 10)},
    };
    for (const auto& c : cases) {
        // The marker rectangle may reach outside the picture, even to negative coordinates. The
        // visible one is its overlap with the picture: at the bottom-right corner, 240 to 260 is
        // cut at 250, leaving 10 of 20.
        EXPECT_EQ(actionPdfMarkerRect(c.position, picture, 20), c.marker) << c.name;
        EXPECT_EQ(actionPdfVisibleMarkerRect(c.position, picture, 20), c.visible) << c.name;
    }
}

// The assessor is the first name that is not blank after trimming: assessor_or_reporter, then
// inspection_carried_out_by, then the owner name. Newest means last in the journal, as these
// entries carry no time. A score may be a number or text and is given with at most one decimal, so
// 87.46 becomes 87.5 and 87 stays 87.
TEST(ActionPdfHealthSafety, namesTheAssessorAndScoreFromTheNewestMetadata) {
    const struct {
        const char* name;
        const char* fields;
        std::optional<QString> assessor;
        std::optional<QString> score;
    } cases[] = {
        {"assessor from the metadata",
         R"({"owner_name":"Owner","client_journal":[{"type":"health-safety-meta","assessor_or_reporter":" Ann ","inspection_carried_out_by":"Ivan","score":87}]})",
         "Ann", "87"},
        {"then the inspector",
         R"({"owner_name":"Owner","client_journal":[{"type":"health-safety-meta","assessor_or_reporter":"  ","inspection_carried_out_by":"Ivan","score":87.5}]})",
         "Ivan", "87.5"},
        {"then the owner name; one decimal, halves up",
         R"({"owner_name":" Owen ","client_journal":[{"type":"health-safety-meta","score":87.46}]})", "Owen", "87.5"},
        {"the newest entry counts",
         R"({"client_journal":[{"type":"health-safety-meta","assessor_or_reporter":"Old","score":50},{"type":"health-safety-meta","assessor_or_reporter":"New","score":" 91 "}]})",
         "New", "91"},
        {"a score given as a map is no score",
         R"({"client_journal":[{"type":"health-safety-meta","score":{"value":87}}]})", std::nullopt, std::nullopt},
        {"a blank score is none", R"({"client_journal":[{"type":"health-safety-meta","score":"  "}]})", std::nullopt,
         std::nullopt},
        {"no metadata", R"({"owner_name":"  "})", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const ProjectActionItem item = cardRecord(QString::fromUtf8(c.fields));
        // The two answers are independent: the owner name can supply an assessor, while a score
        // comes from the metadata alone.
        EXPECT_EQ(healthSafetyAssessorForAction(item), c.assessor) << c.name;
        EXPECT_EQ(healthSafetyScoreForAction(item), c.score) << c.name;
    }
}

TEST(ActionPdfCardDetails, showsChipsInOrderOnlyWhenTheyApply) {
    // Every optional chip has a reason to show here, so this record fixes the complete order. The
    // client comment gets no chip of its own.
    const ProjectActionItem full = cardRecord(QStringLiteral(
        R"({"category":"Variation","owner_name":" Dana ","owner_type":"Client","owner_company":"Acme","due_at":"2026-05-20",
            "risk_allocation":"Contractor","linked_commercial_reference":"VO-3","linked_programme_activity":"Roof",
            "source":"Site walk","delay_days_claimed":2,"delay_days_agreed":0,"cost_impact":-1234.5,
            "requires_client_response":true,"client_status":"Approved","client_comment":"Go ahead"})"));
    const QList<ActionPdfDetailChip> chips = actionPdfCardDetails(full, kCardToday);
    EXPECT_EQ(chipLabels(chips), (QStringList{"Owner", "Owner type", "Owner company", "Due", "Risk", "Commercial ref",
                                              "Programme activity", "Source", "Delay days", "Cost impact", "Client response",
                                              "Client status"}));
    EXPECT_EQ(chipNamed(chips, "Owner")->value, "Dana");
    // An agreed delay of 0 is still printed because 2 days were claimed. Only when both are 0, as
    // in the bare record, does the chip go.
    EXPECT_EQ(chipNamed(chips, "Delay days")->value, "Claimed 2 / agreed 0");
    EXPECT_EQ(chipNamed(chips, "Cost impact")->value, "-GBP 1,234.50");
    EXPECT_EQ(chipNamed(chips, "Client response")->value, "Required");
    // The client status chip carries a colour of its own; the Owner chip leaves it unset.
    EXPECT_EQ(chipNamed(chips, "Client status")->colour, std::optional<quint32>(0xFF43A047));
    EXPECT_FALSE(chipNamed(chips, "Owner")->colour);

    // A blank owner name falls back to the owner type, so "Trade" fills the Owner chip and Owner
    // type still appears beside it. Zero cost, zero delays and a Pending client status add
    // nothing, whereas Due, Risk and Source show even though this JSON gives no value for them.
    const ProjectActionItem bare = cardRecord(QStringLiteral(R"({"owner_name":"  ","owner_type":"Trade","cost_impact":0,
        "delay_days_claimed":0,"delay_days_agreed":0,"client_status":"Pending"})"));
    const QList<ActionPdfDetailChip> bareChips = actionPdfCardDetails(bare, kCardToday);
    EXPECT_EQ(chipLabels(bareChips), (QStringList{"Owner", "Owner type", "Due", "Risk", "Source"}));
    EXPECT_EQ(chipNamed(bareChips, "Owner")->value, "Trade");
    EXPECT_TRUE(actionPdfCardNotes(bare).isEmpty()) << "a Pending record without any answer has no journal box";

    // The category is recognised despite its spaces and lower case. Such a record swaps the three
    // owner chips for the assessor and the score, and the owner name reappears as the assessor
    // because the metadata names nobody.
    const ProjectActionItem healthSafety = cardRecord(QStringLiteral(
        R"({"category":" h&s ","owner_name":"Owen","owner_company":"Acme",
            "client_journal":[{"type":"health-safety-meta","score":87.46}]})"));
    const QList<ActionPdfDetailChip> hsChips = actionPdfCardDetails(healthSafety, kCardToday);
    EXPECT_EQ(chipLabels(hsChips).mid(0, 3), (QStringList{"Assessor / incident reporter", "H&S score", "Due"}));
    EXPECT_EQ(chipNamed(hsChips, "Assessor / incident reporter")->value, "Owen");
    // The percent sign is added by the chip; healthSafetyScoreForAction returns the bare number.
    EXPECT_EQ(chipNamed(hsChips, "H&S score")->value, "87.5%");
    for (const char* hidden : {"Owner", "Owner type", "Owner company"}) {
        EXPECT_FALSE(chipNamed(hsChips, hidden)) << hidden;
    }
    // With no name to fall back on, the assessor chip stays and says so, unlike the score chip,
    // which needs a score.
    const ProjectActionItem unnamed = cardRecord(QStringLiteral(R"({"category":"H&S"})"));
    EXPECT_EQ(chipNamed(actionPdfCardDetails(unnamed, kCardToday), "Assessor / incident reporter")->value, "Not recorded");
}

// The sign is decided after rounding to two decimals: -0.004 becomes 0.00 and loses its minus.
// Otherwise the minus stands before the currency, not between it and the digits.
TEST(ActionPdfCardDetails, writesMoneyWithThousandsAndTheMinusInFront) {
    const struct {
        double amount;
        const char* expected;
    } cases[] = {{1234.5, "GBP 1,234.50"}, {-1234.5, "-GBP 1,234.50"}, {1234567.891, "GBP 1,234,567.89"},
                 {0.005, "GBP 0.01"}, {-0.004, "GBP 0.00"}, {12, "GBP 12.00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(actionPdfMoneyText(c.amount), QString::fromUtf8(c.expected)) << c.amount;
    }
}

TEST(ActionPdfCardNotes, labelsEvidenceFilesAndListsTheNotesInOrder) {
    // London is an hour ahead of UTC in May, so the upload at 09:30Z must print as 10:30.
    const corvane::testing::ZoneScope london("Europe/London");
    const ProjectActionItem rfi = cardRecord(QStringLiteral(
        R"({"category":"RFI","details":" Which lintel? ","evidence_note":"See photo","client_status":"Pending",
            "client_journal":[{"type":"rfi-evidence","file_name":" drawing.pdf ","uploaded_at":"2026-05-01T09:30:00Z","responder":" Ann "},
                              {"type":"rfi-evidence","file_name":"","uploaded_at":"not a time","responder":"Bob"},
                              {"type":"rfi-evidence"},
                              {"type":"client","status":"Approved","comment":"Use the steel one","responder":"Cara"}]})"));
    const QList<ActionPdfLongTextEntry> notes = actionPdfCardNotes(rfi);
    // Stops the test on a wrong count, because the lines below index into the list.
    ASSERT_EQ(notes.size(), 4);
    EXPECT_EQ(notes[0], (ActionPdfLongTextEntry{"Action note", "Which lintel?"}));
    // The evidence note below joins the parts of one file with " | " and separate files with ", ".
    // The second file has no name and an unreadable time, so it becomes "RFI evidence | by Bob";
    // the third has nothing at all and becomes "RFI evidence".
    EXPECT_EQ(notes[1], (ActionPdfLongTextEntry{"Evidence note", "See photo"}));
    EXPECT_EQ(notes[2], (ActionPdfLongTextEntry{"Client response evidence",
                                                "drawing.pdf | uploaded 01.05.2026 10:30 | by Ann, RFI evidence | by Bob, RFI evidence"}));
    EXPECT_EQ(notes[3].label, "Client / contractor response journal");
    EXPECT_TRUE(notes[3].text.contains("Use the steel one")) << notes[3].text.toStdString();
    // Evidence uploads sit in the same client_journal as the answers but are listed in their own
    // note, so the journal text must not repeat them.
    EXPECT_FALSE(notes[3].text.contains("drawing.pdf"));

    // The details of a health and safety record get a different label, and comparing the whole
    // list also proves that no other note is added.
    const ProjectActionItem healthSafety = cardRecord(QStringLiteral(R"({"category":"H&S","details":"Trip hazard"})"));
    EXPECT_EQ(actionPdfCardNotes(healthSafety), (QList<ActionPdfLongTextEntry>{{"H&S note", "Trip hazard"}}));
}

// Being overdue changes the first two values of the frame, and being closed changes the third. A
// client sign-off counts as closed even when the record's own status does not say so.
TEST(ActionPdfCardFrame, marksOverdueAndClosedRecords) {
    const struct {
        const char* name;
        const char* fields;
        ActionPdfCardFrame expected;
    } cases[] = {
        {"open, due later", R"({"due_at":"2026-05-20"})", {0xFFCFD8DC, 0.55, 0xFFFFFFFF}},
        {"overdue", R"({"due_at":"2026-05-01"})", {0xFFE57373, 0.9, 0xFFFFFFFF}},
        {"closed past its date is never overdue", R"({"status":"Closed","due_at":"2026-05-01"})", {0xFFCFD8DC, 0.55, 0xFFFAFAFA}},
        {"signed off by the client", R"({"client_status":"Signed off"})", {0xFFCFD8DC, 0.55, 0xFFFAFAFA}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(actionPdfCardFrame(cardRecord(QString::fromUtf8(c.fields)), kCardToday), c.expected) << c.name;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace

namespace {
namespace CORVANE_UNIT_ID {

// The raised date is stored without a time; every card once read "00:00 / H&S" for records made
// at 21:59.
TEST(ActionPdfCardMetaLine, theTimeIsWhenTheRecordWasMadeOnItsRaisedDayAndNeverAFalseMidnight) {
    // London keeps UTC in December, so the stored times appear unchanged and any difference comes
    // from the choice of time, not from conversion.
    const corvane::testing::ZoneScope london("Europe/London");
    // A time stored in raised_at wins, as with 14:30. If raised_at is only a date, the time of
    // created_at is used when it falls on that same day. Otherwise the time is left out together
    // with its slash, leaving just the category.
    const struct {
        const char* fields;
        const char* line;
    } cases[] = {
        {R"({"category": "H&S", "raised_at": "2026-12-17", "created_at": "2026-12-17T21:59:00Z"})", "21:59 / H&S"},
        {R"({"category": "RFI", "raised_at": "2026-12-17", "created_at": "2026-12-17T22:15:00Z", "raised_by": "Sam"})",
         "22:15 / RFI by Sam"},
        // Raised on an earlier day than it was made: the day is known, its time is not.
        {R"({"category": "Action", "raised_at": "2026-12-10", "created_at": "2026-12-17T09:00:00Z"})", "Action"},
        {R"({"category": "Action", "raised_at": "2026-12-10T14:30:00Z", "created_at": "2026-12-17T09:00:00Z"})",
         "14:30 / Action"},
    };
    for (const auto& c : cases) {
        // The rows have no name, so a failure prints the record's JSON to identify the case.
        EXPECT_EQ(actionPdfCardMetaLine(cardRecord(QString::fromUtf8(c.fields))), QString::fromUtf8(c.line)) << c.fields;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
