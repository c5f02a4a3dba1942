/*
 * Builds register cards from small JSON records and checks their texts, colours, pills,
 * thumbnails, status field and buttons. A test turns JSON into a record with cardRecord, hands it
 * to an ActionRowCard with three callbacks that log into the fixture, and looks up the child
 * widgets. Snag records take the same path, but their tests go on with the DesktopSnagRowCard that
 * the row card returns. Expected lateness rests on a fixed current day, 15 March 2026, on which 12
 * March is three days late. Clicks are sent as mouse events, and their effect is read from the
 * logs.
 */
#include "features/actions/presentation/action_row_card.h"

#include "core/theme/portal_theme.h"
#include "features/actions/presentation/action_photo_strip.h"
#include "features/actions/presentation/action_status_select_field.h"
#include "features/actions/presentation/card_text.h"
#include "features/actions/presentation/desktop_snag_evidence.h"
#include "features/actions/presentation/desktop_snag_row_card.h"
#include "features/actions/presentation/record_meta_item.h"
#include "features/actions/presentation/reference_badge.h"
#include "features/actions/presentation/small_pill.h"
#include "record_card_fixtures.h"
#include "support/screenshot.h"
#include "support/widget_lookup.h"

#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

namespace corvane::actions {
namespace {
namespace CORVANE_UNIT_ID {

using namespace card_fixtures;
using corvane::testing::waitFor;
using corvane::testing::waitForDialog;

// The shades are written out here instead of being read from the cards, so a changed shade fails
// these tests. Red stands for late and for the Open status, amber for due soon and for an open
// snag.
const QColor kRed(0xEF, 0x44, 0x44);
const QColor kAmber(0xF5, 0x9E, 0x0B);
const QColor kGreen(0x22, 0xC5, 0x5E);

// Gives two decimals and no thousands separator, so 0 becomes GBP 0.00. The expected delay line
// relies on this form.
QString registerMoney(double value) { return QStringLiteral("GBP ") + QString::number(value, 'f', 2); }

// findChildren walks the child tree in order, so comparing this list with an expected one also
// checks the order of the items.
QStringList metaTexts(QWidget* card) {
    QStringList texts;
    for (const RecordMetaItem* item : card->findChildren<RecordMetaItem*>()) {
        texts << item->label() + QStringLiteral(": ") + item->value();
    }
    return texts;
}

QStringList pillTexts(const QList<SmallPill*>& pills) {
    QStringList texts;
    for (const SmallPill* pill : pills) {
        texts << pill->text();
    }
    return texts;
}

// Each test gets a new fixture object, so the three logs start empty and comparing a whole list
// also proves that a callback ran just once.
class RecordCardTest : public CardTestBase {
protected:
    // The callbacks capture the fixture, so a card may call them only while the test object lives.
    // They log and leave the record as it is.
    ActionRowCard* card(const ProjectActionItem& item, int width = 1100) {
        return place(new ActionRowCard(
                         item, QStringLiteral("dd MMM yyyy"), registerMoney,
                         [this](const ProjectActionItem& record) { m_edited << record.id; },
                         [this](const ProjectActionItem& record) { m_deleted << record.id; },
                         [this](const QString& status) { m_chosen << status; }),
                     width);
    }

    // Opens the status menu with the mouse and clicks `status` in it.
    void pickStatus(ActionStatusSelectField* field, const QString& status) {
        EXPECT_TRUE(corvane::testing::clickMenuEntry(field, field->findText(status))) << status.toStdString();
    }

    QStringList m_edited;
    QStringList m_deleted;
    QStringList m_chosen;
};

// Fixes both limits. Against 15 March, 12 March is 3 days past and red, 22 March is exactly 7 days
// ahead and still amber, and 23 March is 8 days ahead and plain.
TEST_F(RecordCardTest, dueDatesReadTheirLatenessAndTintTheCard) {
    struct Case {
        const char* name;
        const char* due;
        const char* text;
        std::optional<QColor> colour; // none: the theme's body text
    };
    const Case cases[] = {
        {"overdue by 3 days", "2026-03-12", "12 Mar 2026 (3d late)", kRed},
        {"due in 7 days", "2026-03-22", "22 Mar 2026", kAmber},
        {"due in 8 days", "2026-03-23", "23 Mar 2026", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json fields = json::parse(QStringLiteral(R"({"category":"RFI"})"));
        fields["due_at"] = c.due;
        ActionRowCard* shown = card(cardRecord(fields));
        ASSERT_TRUE(shown->dueText());
        EXPECT_EQ(shown->dueText()->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(shown->dueText()->shownLines(), QStringList{QString::fromUtf8(c.text)});
        if (c.colour) {
            EXPECT_EQ(shown->dueText()->colour(), *c.colour);
            // rgb() leaves the alpha out, so base colour and strength are checked apart. The
            // tolerance absorbs rounding: 0.06 stored as 15 of 255 is about 0.059.
            EXPECT_EQ(shown->fillColour().rgb(), c.colour->rgb());
            EXPECT_NEAR(shown->fillColour().alphaF(), 0.06, 0.01);
        } else {
            EXPECT_EQ(shown->dueText()->colour(), PortalTheme::bodyText(shown));
            EXPECT_EQ(shown->fillColour(), PortalTheme::softSurface(shown));
        }
        // What the user sees: a red or amber tint over the soft surface, or the surface alone.
        const QColor pixel = shown->grab().toImage().pixelColor(shown->width() / 2, 6);
        // A tint of 0.06 raises red by 0.06 times the distance from the surface's red to 239. A
        // gain above 8 needs a surface red of about 105 or lower, so this check counts on a dark
        // surface.
        if (c.colour == kRed) {
            EXPECT_GT(pixel.red(), PortalTheme::softSurface(shown).red() + 8);
        } else if (!c.colour) {
            EXPECT_EQ(pixel.rgb(), PortalTheme::softSurface(shown).rgb());
        }
        delete shown;
    }
}

// Uses the same late date that turns an RFI red. The weather card still says 3d late, but its text
// colour and fill stay neutral, and its label reads Record date instead of Due date.
TEST_F(RecordCardTest, weatherRecordsAreNeverRedOrTinted) {
    ActionRowCard* late = card(cardRecord(R"({"category":"Weather","due_at":"2026-03-12"})"));
    EXPECT_EQ(late->dueText()->text(), QStringLiteral("Weather date 12 Mar 2026 (3d late)"));
    EXPECT_EQ(late->dueText()->colour(), PortalTheme::bodyText(late));
    EXPECT_EQ(late->fillColour(), PortalTheme::softSurface(late));

    ActionRowCard* undated = card(cardRecord(R"({"category":"Weather"})"));
    EXPECT_EQ(undated->dueText()->text(), QStringLiteral("No weather date"));
    auto* label = undated->findChild<CardText*>(QStringLiteral("recordDateLabel"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), QStringLiteral("Record date"));
    EXPECT_EQ(card(cardRecord())->findChild<CardText*>(QStringLiteral("recordDateLabel"))->text(), QStringLiteral("Due date"));
}

// Count and thumbnails follow different rules. Stored references add to neither, an inline photo
// that can't be decoded adds to the count only, and three good photos give a count of 3 but two
// thumbnails.
TEST_F(RecordCardTest, evidenceColumnCountsInlinePhotosAndShowsTwo) {
    struct Case {
        const char* name;
        QStringList photos;
        const char* count; // none: no evidence column
        int thumbs;
    };
    const Case cases[] = {
        {"one inline photo", {pictureUrl(1), storedReference(1)}, "1 photo attached", 1},
        {"three inline photos", {pictureUrl(1), pictureUrl(2), pictureUrl(3)}, "3 photos attached", 2},
        {"undecodable photos still count", {undecodableUrl(), pictureUrl(4)}, "2 photos attached", 1},
        {"stored references only", {storedReference(1), storedReference(2)}, nullptr, 0},
    };
    // Filled by the first case and compared in the second, so the order of the table matters. With
    // the three-photo case first, the comparison would be against 0 and prove nothing.
    int narrowWidth = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json fields = Json::object();
        fields["photo_urls"] = photoList(c.photos);
        ActionRowCard* shown = card(cardRecord(fields));
        if (!c.count) {
            EXPECT_FALSE(shown->evidenceColumn());
            EXPECT_TRUE(shown->findChildren<ActionPhotoStripThumb*>().isEmpty());
            continue;
        }
        ASSERT_TRUE(shown->evidenceColumn());
        EXPECT_EQ(shown->findChild<CardText*>(QStringLiteral("recordPhotoCount"))->text(), QString::fromUtf8(c.count));
        EXPECT_EQ(shown->findChildren<ActionPhotoStripThumb*>().size(), c.thumbs);
        // Picks out the first case alone: the undecodable case also has two photos and one
        // thumbnail, but another first photo.
        if (c.photos.size() == 2 && c.thumbs == 1 && c.photos.first() == pictureUrl(1)) {
            narrowWidth = shown->evidenceColumn()->width();
        }
        if (c.thumbs == 2) {
            // Wide enough for both thumbnails side by side.
            const auto thumbs = shown->findChildren<ActionPhotoStripThumb*>();
            EXPECT_EQ(thumbs[0]->y(), thumbs[1]->y());
            EXPECT_GT(shown->evidenceColumn()->width(), narrowWidth);
        }
    }
}

// The record carries a due date and client fields that other categories show. A survey card has to
// drop them all and still offer its edit and delete buttons.
TEST_F(RecordCardTest, siteSurveyShowsOwnerOnlyAndNoStatus) {
    ActionRowCard* survey = card(cardRecord(
        R"({"category":"Site survey","owner_name":"Dana","due_at":"2026-03-12","requires_client_response":true,"client_status":"Approved","client_comment":"ok"})"));
    EXPECT_EQ(metaTexts(survey), QStringList{QStringLiteral("Owner: Dana")});
    EXPECT_FALSE(survey->statusField());
    EXPECT_FALSE(survey->dueText());
    EXPECT_FALSE(survey->findChild<QWidget*>(QStringLiteral("recordActivityBox")));
    auto* edit = survey->findChild<QPushButton*>(QStringLiteral("editRecordButton"));
    ASSERT_TRUE(edit);
    QTest::mouseClick(edit, Qt::LeftButton);
    auto* remove = survey->findChild<QToolButton*>(QStringLiteral("deleteRecordButton"));
    EXPECT_EQ(remove->toolTip(), QStringLiteral("Delete this record"));
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(m_edited, QStringList{QStringLiteral("r1")});
    EXPECT_EQ(m_deleted, QStringList{QStringLiteral("r1")});
}

// The fields are chosen to reach the fallbacks. An owner of blanks reads Unassigned, priority high
// reads RAG: Red, and the client gets two entries, one for the requested response and one for the
// status.
TEST_F(RecordCardTest, recordsShowMetaClientBoxAndDelayLine) {
    ActionRowCard* shown = card(cardRecord(
        R"({"owner_name":"  ","priority":"high","risk_allocation":"Client risk","requires_client_response":true,"client_status":"Rejected","client_comment":"Not as drawn","delay_days_claimed":2,
            "details":"A very long description of the riser access problem that goes on and on about the cores, the shafts, the services and the fire stopping, and then some more about the programme impact of all of it, so that it cannot fit on two lines of the card at all."})"),
        900);
    EXPECT_EQ(metaTexts(shown), (QStringList{QStringLiteral("Owner: Unassigned"), QStringLiteral("Risk: Client risk"),
                                             QStringLiteral("RAG: Red"), QStringLiteral("Client: Response required"),
                                             QStringLiteral("Client: Rejected")}));
    auto* box = shown->findChild<CardText*>(QStringLiteral("recordActivityText"));
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->text().contains(QStringLiteral("Not as drawn")));
    auto* details = shown->findChild<CardText*>(QStringLiteral("recordDetails"));
    EXPECT_EQ(details->shownLines().size(), 2);
    EXPECT_TRUE(details->isCut());
    EXPECT_TRUE(details->shownLines().last().endsWith(QChar(0x2026)));
    auto* delay = shown->findChild<CardText*>(QStringLiteral("recordDelayLine"));
    ASSERT_TRUE(delay);
    // Only the claimed days are set, so agreed days and amount count as zero. Without any delay
    // figure the line is left out, as the next check shows.
    EXPECT_EQ(delay->text(), QStringLiteral("2d claimed / 0d agreed \u2022 GBP 0.00"));
    EXPECT_FALSE(card(cardRecord())->findChild<CardText*>(QStringLiteral("recordDelayLine")));
    // A reference of blanks counts as missing, so the badge falls back to ACT instead of standing
    // empty.
    EXPECT_EQ(card(cardRecord(R"({"reference":"  "})"))->findChild<ReferenceBadge*>()->reference(), QStringLiteral("ACT"));
}

TEST_F(RecordCardTest, pillsAndBadgesTakeTheirColours) {
    // A category from another device gets the default colour.
    ActionRowCard* shown = card(cardRecord(R"({"category":"Scaffold check"})"));
    auto* pill = shown->findChild<CategoryPill*>(QStringLiteral("categoryPill"));
    ASSERT_TRUE(pill);
    EXPECT_EQ(pill->text(), QStringLiteral("Scaffold check"));
    EXPECT_EQ(pill->colour(), QColor(0x6C, 0x63, 0xFF));
    EXPECT_EQ(shown->findChild<ReferenceBadge*>()->colour(), QColor(0x6C, 0x63, 0xFF));
    EXPECT_EQ(pill->textColour(), QColor(Qt::white));
    // On the always-white snag list cards the text is black, also in the dark theme.
    auto* dark = place(new SmallPill(QStringLiteral("3 reports"), QColor(0x14, 0xB8, 0xA6), true), 200);
    EXPECT_EQ(dark->textColour(), QColor(Qt::black));
}

// Completed isn't one of the seven offered statuses, so the field falls back to Open and its red.
// The fallback is for display only: the last check confirms that the record still says Completed.
TEST_F(RecordCardTest, statusFieldShowsTheSevenAndPassesThePickOn) {
    ActionRowCard* shown = card(cardRecord(R"({"status":"Completed"})"));
    ActionStatusSelectField* field = shown->statusField();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->shownStatus(), QStringLiteral("Open"));
    EXPECT_EQ(field->statusColour(), kRed);
    QStringList options;
    for (int i = 0; i < field->count(); ++i) {
        options << field->itemText(i);
    }
    EXPECT_EQ(options, (QStringList{QStringLiteral("Open"), QStringLiteral("Awaiting response"), QStringLiteral("In review"),
                                    QStringLiteral("Issued"), QStringLiteral("Approved"), QStringLiteral("Closed"),
                                    QStringLiteral("No action required")}));
    EXPECT_EQ(field->menuBackground(), QColor(0x11, 0x18, 0x32));
    pickStatus(field, QStringLiteral("In review"));
    EXPECT_EQ(m_chosen, QStringList{QStringLiteral("In review")});
    // The page saves and rebuilds; until then the field shows what it was given.
    EXPECT_EQ(field->currentText(), QStringLiteral("Open"));
    EXPECT_EQ(shown->item().status, QStringLiteral("Completed"));
}

// The tag makes the difference, as an Action without it gets no snag card. The status field then
// belongs to the snag card, and the outer card returns null for it.
TEST_F(RecordCardTest, actionTaggedAsSnagIsDrawnAsSnagCard) {
    ActionRowCard* shown = card(cardRecord(R"({"category":"Action","tags":["snag-list"]})"));
    ASSERT_TRUE(shown->snagCard());
    EXPECT_FALSE(shown->statusField());
    EXPECT_TRUE(shown->snagCard()->statusField());
    EXPECT_FALSE(card(cardRecord(R"({"category":"Action"})"))->snagCard());
}

class SnagCardTest : public RecordCardTest {
protected:
    // The category is set after parsing, so a test can't override it. EXPECT is used because
    // ASSERT can't stand in a function that returns a value; without a snag card the caller gets
    // null.
    DesktopSnagRowCard* snag(const char* fields, int width = 1100) {
        Json map = json::parse(QString::fromUtf8(fields));
        map["category"] = "Snag";
        ActionRowCard* shown = card(cardRecord(map), width);
        EXPECT_TRUE(shown->snagCard());
        return shown->snagCard();
    }

    // Builds the journal entry with a snag's metadata. Photos and sketch are added only when
    // given, so otherwise the key is absent and not just empty.
    static Json snagMeta(const QStringList& completion, const QString& sketch = {}) {
        Json meta = json::parse(QStringLiteral(R"({"type":"snag-meta","list_title":"Level 2"})"));
        if (!completion.isEmpty()) {
            meta["completion_photos"] = photoList(completion);
        }
        if (!sketch.isEmpty()) {
            meta["sketch_image"] = json::fromText(sketch);
        }
        return meta;
    }
};

// The client's sign-off outranks the stored status: the record says Open, yet the card is green
// and reads Closed. Case and outer blanks don't matter in the client status. The completion photo
// is there to show that the ready pill gives way to the signed-off one.
TEST_F(SnagCardTest, signedOffSnagShowsGreenClosedAndKeepsShowingClosedAfterAPick) {
    Json fields = json::parse(QStringLiteral(R"({"status":"Open","client_status":" Signed OFF "})"));
    fields["client_journal"] = Json::array({snagMeta({pictureUrl(9)})});
    fields["photo_urls"] = photoList({pictureUrl(8)});
    // The temporary byte array lives until the end of this statement, which is long enough because
    // snag() parses the text at once.
    DesktopSnagRowCard* shown = snag(json::dump(fields).toUtf8().constData());
    EXPECT_EQ(shown->stateColour(), kGreen);
    const QStringList pills = pillTexts(shown->statePills());
    EXPECT_TRUE(pills.contains(QStringLiteral("Client signed off")));
    EXPECT_FALSE(pills.contains(QStringLiteral("Ready for sign-off")));
    EXPECT_TRUE(pills.contains(QStringLiteral("1 completion photo")));
    EXPECT_EQ(shown->statusField()->shownStatus(), QStringLiteral("Closed"));
    pickStatus(shown->statusField(), QStringLiteral("Open"));
    EXPECT_EQ(m_chosen, QStringList{QStringLiteral("Open")});
    EXPECT_EQ(shown->statusField()->currentText(), QStringLiteral("Closed"));
}

// Shows which state wins. The first snag is late, but also Closed with a completion photo, and
// ready beats late. A stored reference is enough as the completion photo here.
TEST_F(SnagCardTest, readyOverdueAndOpenSnagsTakeTheirStateColours) {
    Json ready = json::parse(QStringLiteral(R"({"status":"Closed","due_at":"2026-03-12"})"));
    ready["client_journal"] = Json::array({snagMeta({storedReference(1)})});
    DesktopSnagRowCard* readyCard = snag(json::dump(ready).toUtf8().constData());
    EXPECT_EQ(readyCard->stateColour(), QColor(0x25, 0x63, 0xEB));
    EXPECT_TRUE(pillTexts(readyCard->statePills()).contains(QStringLiteral("Ready for sign-off")));

    DesktopSnagRowCard* late = snag(R"({"due_at":"2026-03-12","owner_name":" Brick Co "})");
    EXPECT_EQ(late->stateColour(), kRed);
    EXPECT_EQ(late->dueBlock()->dueText()->text(), QStringLiteral("12 Mar 2026 (3d late)"));
    EXPECT_EQ(late->dueBlock()->colour(), kRed);
    // Blanks around the owner are trimmed, and a snag without a risk gets the TBC text. The full
    // comparison shows that lateness adds no pill.
    EXPECT_EQ(pillTexts(late->statePills()), (QStringList{QStringLiteral("Trade: Brick Co"), QStringLiteral("Risk: TBC / under review")}));

    DesktopSnagRowCard* open = snag(R"({})");
    EXPECT_EQ(open->stateColour(), kAmber);
    EXPECT_EQ(open->dueBlock()->dueText()->text(), QStringLiteral("No due date"));
    EXPECT_EQ(open->dueBlock()->colour(), QColor(0xC3, 0xCA, 0xDC));
    // No log worth showing and no evidence: no third row.
    EXPECT_FALSE(open->thirdRow());
}

// Tests both sides of the limit. It applies to the width of the row, not of the card, so the test
// has to work back from the row to the widget around it.
TEST_F(SnagCardTest, thirdRowSitsSideBySideFrom780AndStacksBelow) {
    Json fields = json::parse(QStringLiteral(R"({"client_journal":[{"type":"trade","status":"Completed","comment":"Made good","responder":"Brick Co"}]})"));
    fields["photo_urls"] = photoList({pictureUrl(5)});
    // Held in a variable because both rounds read from it.
    const QByteArray text = json::dump(fields).toUtf8();
    for (const int rowWidth : {780, 779}) {
        SCOPED_TRACE(rowWidth);
        DesktopSnagRowCard* shown = snag(text.constData());
        ASSERT_TRUE(shown->thirdRow() && shown->journalBox() && shown->evidenceStrip());
        // Widen the card until the row itself has the width under test.
        QWidget* owner = shown->parentWidget();
        // The margins between the two widths are taken to stay the same. With an owner of 1100 and
        // a row of 1060, extra would be 40 and the owner would be set to 820 for a row of 780.
        const int extra = owner->width() - shown->thirdRow()->width();
        owner->resize(rowWidth + extra, owner->heightForWidth(rowWidth + extra));
        // Layouts react to a resize through events, so without this the geometry read below could
        // still be the old one.
        QApplication::processEvents();
        ASSERT_EQ(shown->thirdRow()->width(), rowWidth);
        const QRect log = shown->journalBox()->geometry();
        const QRect evidence = shown->evidenceStrip()->geometry();
        if (rowWidth == 780) {
            EXPECT_EQ(log.top(), evidence.top());
            EXPECT_LT(log.right(), evidence.left());
            // The gap between the boxes is left out of the sum, so the log takes three fifths of
            // the space they share. Whole pixels make the tolerance necessary.
            EXPECT_NEAR(double(log.width()) / (log.width() + evidence.width()), 0.6, 0.01);
        } else {
            EXPECT_GT(evidence.top(), log.bottom());
            EXPECT_EQ(log.width(), rowWidth);
        }
        EXPECT_TRUE(shown->journalBox()->text()->text().contains(QStringLiteral("Made good")));
    }
}

// The strip shows what can be drawn, while the pill counts what exists: two stored completion
// photos count as 2 but leave their thumbnail empty. The first inline photo can't be decoded, so
// Original has to take its picture from the second.
TEST_F(SnagCardTest, evidenceStripShowsWhatDecodes) {
    // Inline before photo, completion photos stored elsewhere: the completion thumbnail is empty.
    Json stored = json::parse(QStringLiteral("{}"));
    stored["photo_urls"] = photoList({undecodableUrl(), pictureUrl(6)});
    stored["client_journal"] = Json::array({snagMeta({storedReference(1), storedReference(2)})});
    DesktopSnagRowCard* shown = snag(json::dump(stored).toUtf8().constData());
    ASSERT_TRUE(shown->evidenceStrip());
    EXPECT_TRUE(pillTexts(shown->statePills()).contains(QStringLiteral("2 completion photos")));
    const auto thumbs = shown->evidenceStrip()->thumbs();
    ASSERT_EQ(thumbs.size(), 2);
    EXPECT_EQ(thumbs[0]->label(), QStringLiteral("Original"));
    EXPECT_TRUE(thumbs[0]->hasPicture());
    EXPECT_EQ(thumbs[1]->label(), QStringLiteral("Completion"));
    EXPECT_FALSE(thumbs[1]->hasPicture());
    EXPECT_EQ(thumbs[1]->placeholderText(), QStringLiteral("No photo"));

    // A tap on a thumbnail with a picture opens the client preview titled with its label.
    QTest::mouseClick(thumbs[0], Qt::LeftButton);
    QDialog* preview = waitForDialog(m_window.get(), "clientPhotoPreviewDialog");
    ASSERT_TRUE(preview);
    auto* title = preview->findChild<QLabel*>(QStringLiteral("clientPhotoPreviewTitle"));
    ASSERT_TRUE(title);
    EXPECT_EQ(corvane::testing::shownText(title), QStringLiteral("Original"));
    // The pointer turns null when the dialog is destroyed, not when it is hidden. Without this
    // wait, the later findChild could take the old dialog for one opened by the empty thumbnail.
    const QPointer<QDialog> opened(preview);
    preview->close();
    ASSERT_TRUE(waitFor([&] { return !opened; }));
    // One without a picture does nothing.
    QTest::mouseClick(thumbs[1], Qt::LeftButton);
    // Gives a wrongly opened dialog the chance to appear before its absence is checked.
    QApplication::processEvents();
    EXPECT_FALSE(m_window->findChild<QDialog*>(QStringLiteral("clientPhotoPreviewDialog")));

    // Only a sketch: no evidence, so no strip; and the metadata entry is no client response, so
    // no log either (it once read "Client response - Pending.").
    Json sketchOnly = json::parse(QStringLiteral("{}"));
    sketchOnly["photo_urls"] = photoList({storedReference(3)});
    sketchOnly["client_journal"] = Json::array({snagMeta({}, pictureUrl(7))});
    DesktopSnagRowCard* sketch = snag(json::dump(sketchOnly).toUtf8().constData());
    EXPECT_FALSE(sketch->evidenceStrip());
    EXPECT_FALSE(sketch->journalBox());

    // A sketch beside an inline photo gets its own thumbnail.
    Json withSketch = json::parse(QStringLiteral("{}"));
    withSketch["photo_urls"] = photoList({pictureUrl(10)});
    withSketch["client_journal"] = Json::array({snagMeta({}, pictureUrl(7))});
    const auto sketched = snag(json::dump(withSketch).toUtf8().constData())->evidenceStrip()->thumbs();
    // There are three entries although no completion photo was given, and the sketch comes last.
    ASSERT_EQ(sketched.size(), 3);
    EXPECT_EQ(sketched[2]->label(), QStringLiteral("Snagging sketch"));
}

TEST_F(SnagCardTest, iconActionsCallBackAndExplainThemselvesAfterADelay) {
    DesktopSnagRowCard* shown = snag(R"({})");
    auto* edit = shown->findChild<QToolButton*>(QStringLiteral("editSnagButton"));
    auto* remove = shown->findChild<QToolButton*>(QStringLiteral("deleteSnagButton"));
    ASSERT_TRUE(edit && remove);
    EXPECT_EQ(edit->toolTip(), QStringLiteral("Edit snag and evidence."));
    EXPECT_EQ(remove->toolTip(), QStringLiteral("Delete snag."));
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(m_edited, QStringList{QStringLiteral("r1")});
    EXPECT_EQ(m_deleted, QStringList{QStringLiteral("r1")});

    // A tip left on show would end the wait below early and spoil the measured time.
    QToolTip::hideText();
    QTest::mouseMove(edit);
    QElapsedTimer hovered;
    hovered.start();
    // The enter event is sent by hand, so the hover doesn't depend on the platform delivering one.
    // The timer starts just before it and so covers the whole delay.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(edit, &enter);
    // Ten seconds is only the upper limit for a slow machine; the lower limit of 540 ms is what
    // checks the delay.
    ASSERT_TRUE(waitFor([] { return QToolTip::isVisible(); }, 10000));
    EXPECT_GE(hovered.elapsed(), 540);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Edit snag and evidence."));
    QToolTip::hideText();
}

// Saves pictures to look at and compares nothing, so a changed look doesn't fail here.
TEST_F(SnagCardTest, screenshotsInBothThemes) {
    Json record = json::parse(QStringLiteral(
        R"({"category":"RFI","due_at":"2026-03-12","details":"Confirm the access route to the riser on level 3 before the ceiling grid goes in.","owner_name":"Dana Price","requires_client_response":true,"client_status":"Pending review","client_comment":"Will confirm on Friday","delay_days_claimed":2,"cost_impact":450})"));
    record["photo_urls"] = photoList({pictureUrl(11), pictureUrl(12), pictureUrl(13)});
    Json snagFields = json::parse(QStringLiteral(
        R"({"reference":"SNG-014","title":"Scuffed door frame in Room 2.04","details":"Paint damage to the frame and architrave.","owner_name":"Decor Ltd","status":"Closed","due_at":"2026-03-20","client_journal":[{"type":"trade","status":"Completed","comment":"Frame filled and repainted","responder":"Decor Ltd"}]})"));
    snagFields["photo_urls"] = photoList({pictureUrl(14)});
    snagFields["client_journal"].push_back(snagMeta({pictureUrl(15)}, pictureUrl(16, 200, 280)));
    snagFields["category"] = "Snag";
    for (const bool dark : {false, true}) {
        // The theme is set before the cards are created, and each card is deleted after its
        // picture, so none is carried over to the next theme.
        showWindow(dark ? CorvaneTheme::dark() : CorvaneTheme::light());
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        ActionRowCard* recordCard = card(cardRecord(record));
        corvane::testing::saveScreenshot(recordCard, QStringLiteral("record-card-") + theme);
        delete recordCard;
        // A card 700 wide can't hold a third row of 780, so this width records the stacked layout.
        for (const int width : {1100, 700}) {
            ActionRowCard* snagCard = card(cardRecord(snagFields), width);
            corvane::testing::saveScreenshot(snagCard, QStringLiteral("snag-card-%1-%2").arg(width).arg(theme));
            delete snagCard;
        }
    }
}

// Needs no fixture: the badge is a top-level widget of its own, destroyed at the end of each
// round.
TEST(ReferenceBadge, aUsualReferenceStaysOnOneLine) {
    for (const QString reference : {QStringLiteral("ACT-004"), QStringLiteral("RFI-012"), QStringLiteral("SNAG-104"), QStringLiteral("DSD-001")}) {
        ProjectActionItem item;
        item.category = QStringLiteral("Action");
        item.reference = reference;
        ReferenceBadge badge(item);
        badge.resize(badge.sizeHint().expandedTo(QSize(badge.width(), 90)));
        badge.show();
        auto* text = badge.findChild<CardText*>(QStringLiteral("referenceBadgeText"));
        ASSERT_NE(text, nullptr);
        // The lines depend on the width the text has been given, so they are read only after the
        // badge is shown and laid out.
        ASSERT_TRUE(waitFor([&] { return text->isVisible() && text->width() > 0; }));
        EXPECT_EQ(text->shownLines(), QStringList{reference}) << reference.toStdString();
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions
