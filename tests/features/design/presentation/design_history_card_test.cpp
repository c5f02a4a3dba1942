// History entries of a project's design register as the revision history shows them.
#include "features/design/presentation/design_history_card.h"

#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/zone_scope.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace corvane::design {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::waitFor;

// Texts of all labels with this object name, in the order the card added them. A name that is not
// there gives an empty list, which the tests use to check that a section is missing.
QStringList textsOf(const QWidget* card, const char* name) {
    QStringList texts;
    for (const QLabel* label : card->findChildren<QLabel*>(QString::fromLatin1(name))) {
        texts << label->text();
    }
    return texts;
}

QString textOf(const QWidget* card, const char* name) {
    const auto* label = card->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<none>");
}

// A complete snapshot of a record, copied and altered by the tests. Only five of its listed
// columns hold a value: stage, title, kind, package and status. The ids and the version are filled
// as well but are not shown as fields.
const Json kStored = {{"id", "rec-1"},          {"project_id", "p-1"},       {"kind", "deliverable"}, {"title", "Fire strategy"},
                      {"package", "Fire"},      {"owner", ""},                {"reference", ""},       {"revision", ""},
                      {"notes", ""},            {"evidence", ""},             {"current_update", ""},  {"riba_stage", "technical"},
                      {"responsibility_id", nullptr}, {"responsibility_title", ""}, {"due_date", nullptr}, {"status", "open"},
                      {"version", 3}};

// Builds a history entry from two snapshots. A null snapshot leaves its key out altogether, so an
// addition is an entry without "previous" and not one holding a null.
Json historyRow(const Json& previous, const Json& current, const Json& changedAt = "2025-07-01T09:30:00+00:00") {
    Json row = {{"changed_at", changedAt}, {"changed_by", "user-1"}};
    if (!previous.is_null()) {
        row["previous"] = previous;
    }
    if (!current.is_null()) {
        row["current"] = current;
    }
    return row;
}

TEST(DesignHistoryCard, anAdditionListsOnlyTheFilledColumnsWithTheirValues) {
    // Pins the time zone, since the card shows local time. 09:30 UTC on 1 July falls in British
    // Summer Time and reads 10:30, whatever the zone of the machine.
    const corvane::testing::ZoneScope london("Europe/London");
    // Empty, blank and null values side by side: the empty package and the null due date are left
    // out, the owner made of spaces is listed. The id and the version do not appear among the
    // fields.
    const Json added = {{"id", "rec-2"}, {"title", "Design responsibility matrix"}, {"kind", "team"}, {"status", "open"},
                        {"package", ""},  {"owner", "   "},                           {"due_date", nullptr}, {"version", 1}};
    DesignHistoryCard card(historyRow(nullptr, added), QStringLiteral("Dana Reyes"));
    EXPECT_EQ(card.badge()->text(), QStringLiteral("Added"));
    EXPECT_TRUE(card.badge()->styleSheet().contains(QStringLiteral("#067647")));
    EXPECT_EQ(textOf(&card, "designHistoryTime"), QStringLiteral("1 Jul 2025 \u00B7 10:30"));
    EXPECT_EQ(textOf(&card, "designHistoryVersion"), QStringLiteral("Version 1"));
    EXPECT_EQ(textOf(&card, "designHistoryHeading"), QStringLiteral("Design responsibility matrix"));
    EXPECT_EQ(textOf(&card, "designHistoryChanger"), QStringLiteral("Changed by Dana Reyes"));
    // Spaces count as filled in; the values are shown as the history reads them.
    EXPECT_EQ(textsOf(&card, "designHistoryField"), (QStringList{"Record title", "Register", "Responsible person", "Status"}));
    // The owner of three spaces is listed yet reads "Not set", while the kind and the status
    // appear as labels and not as their stored words.
    EXPECT_EQ(textsOf(&card, "designHistoryValue"),
              (QStringList{"Design responsibility matrix", "Design team & responsibilities", "Not set", "Open"}));
    EXPECT_TRUE(textsOf(&card, "designHistoryCaption").isEmpty());
    // findChild gives the first value label, here the title; its text can be selected with the
    // mouse.
    EXPECT_TRUE(card.findChild<QLabel*>(QStringLiteral("designHistoryValue"))->textInteractionFlags() & Qt::TextSelectableByMouse);
}

TEST(DesignHistoryCard, anUpdateShowsEachChangeBeforeAndAfter) {
    const corvane::testing::ZoneScope london("Europe/London");
    // Three columns differ from the stored snapshot, but only due date and status are listed as
    // changes; the version has a label of its own.
    Json after = kStored;
    after["due_date"] = "2025-03-05";
    after["status"] = "parked";
    after["version"] = 4;
    DesignHistoryCard card(historyRow(kStored, after, "2025-03-05T14:07:00Z"), QStringLiteral("Name unavailable"));
    EXPECT_EQ(card.badge()->text(), QStringLiteral("Updated"));
    // In early March London is on UTC, so 14:07Z keeps its hour, unlike the July entry above.
    EXPECT_EQ(textOf(&card, "designHistoryTime"), QStringLiteral("5 Mar 2025 \u00B7 14:07"));
    EXPECT_EQ(textsOf(&card, "designHistoryField"), (QStringList{"Due date", "Status"}));
    // One pair of captions for each changed field: two changes give four captions and four values,
    // in the same order.
    EXPECT_EQ(textsOf(&card, "designHistoryCaption"), (QStringList{"BEFORE", "AFTER", "BEFORE", "AFTER"}));
    // A missing date reads "Not set", and a status the card has no label for is shown as stored.
    EXPECT_EQ(textsOf(&card, "designHistoryValue"), (QStringList{"Not set", "5 Mar 2025", "Open", "parked"}));

    // Only the version moved.
    Json bumped = kStored;
    bumped["version"] = 5;
    // "yesterday" cannot be read as a time, so the card falls back to a fixed text. The version
    // label still comes from the newer snapshot.
    DesignHistoryCard same(historyRow(kStored, bumped, "yesterday"), QStringLiteral("Dana Reyes"));
    EXPECT_EQ(textOf(&same, "designHistoryTime"), QStringLiteral("Date unavailable"));
    EXPECT_EQ(textOf(&same, "designHistoryVersion"), QStringLiteral("Version 5"));
    EXPECT_EQ(textOf(&same, "designHistoryNoChange"), QStringLiteral("Saved without changes to the record fields."));
    EXPECT_TRUE(textsOf(&same, "designHistoryField").isEmpty());
}

TEST(DesignHistoryCard, aDeletionAndASettingsChangeReadAsSuch) {
    Json gone = kStored;
    // The flag in the newer snapshot makes the entry a deletion, although the other columns are
    // equal. Without it the same pair would read as an update with no changes.
    gone["deleted"] = true;
    DesignHistoryCard deleted(historyRow(kStored, gone), QStringLiteral("Dana Reyes"));
    EXPECT_EQ(deleted.badge()->text(), QStringLiteral("Deleted"));
    EXPECT_EQ(textOf(&deleted, "designHistoryRemoved"), QStringLiteral("Removed from the register. Last saved information is shown below."));
    // The filled columns are listed once each, as for an addition, without before and after.
    EXPECT_EQ(textsOf(&deleted, "designHistoryField"), (QStringList{"RIBA stage", "Record title", "Register", "Package / discipline", "Status"}));
    EXPECT_EQ(textsOf(&deleted, "designHistoryValue").first(), QStringLiteral("4 - Technical Design"));

    // Snapshots of project settings have neither title nor kind, and the card then uses a fixed
    // heading and leaves out the version label. Booleans read as "No" and "Yes".
    const Json before = {{"design_stage", "Briefing"}, {"design_approach", "Single-stage"}, {"contractor_design", false}};
    const Json after = {{"design_stage", "Concept design"}, {"design_approach", "Two-stage / PCSA"}, {"contractor_design", true}};
    DesignHistoryCard settings(historyRow(before, after, nullptr), QStringLiteral("Dana Reyes"));
    EXPECT_EQ(settings.badge()->text(), QStringLiteral("Updated"));
    EXPECT_EQ(textOf(&settings, "designHistoryHeading"), QStringLiteral("Project design settings"));
    EXPECT_EQ(textOf(&settings, "designHistoryTime"), QStringLiteral("Date unavailable"));
    EXPECT_FALSE(settings.findChild<QLabel*>(QStringLiteral("designHistoryVersion")));
    // This order is the card's own: the JSON object keeps its keys sorted, which would put the
    // approach before the stage.
    EXPECT_EQ(textsOf(&settings, "designHistoryField"), (QStringList{"Contractor design", "Design stage", "Design approach"}));
    EXPECT_EQ(textsOf(&settings, "designHistoryValue"),
              (QStringList{"No", "Yes", "Briefing", "Concept design", "Single-stage", "Two-stage / PCSA"}));

    // No snapshots at all: nothing to list, nothing fails.
    DesignHistoryCard empty(Json::object(), QStringLiteral("Dana Reyes"));
    EXPECT_EQ(empty.badge()->text(), QStringLiteral("Added"));
    EXPECT_EQ(textOf(&empty, "designHistoryHeading"), QStringLiteral("Project design settings"));
    EXPECT_EQ(textOf(&empty, "designHistoryNoChange"), QStringLiteral("Saved without changes to the record fields."));
}

TEST(DesignHistoryCard, beforeAndAfterStandSideBySideFromFiveHundredWide) {
    const corvane::testing::ZoneScope london("Europe/London");
    Json after = kStored;
    after["title"] = "Fire strategy report";
    after["notes"] = "Sprinkler tank moved to the basement plant room after the coordination workshop.";
    after["version"] = 4;
    Json gone = kStored;
    gone["deleted"] = true;
    const Json added = {{"title", "Design responsibility matrix"}, {"kind", "team"}, {"status", "open"}, {"version", 1}};
    const Json before = {{"design_stage", "Briefing"}, {"contractor_design", false}};
    const Json settingsAfter = {{"design_stage", "Concept design"}, {"contractor_design", true}};

    // One width on each side of the limit of 500. The card is a little narrower than its window
    // because of the layout's margins, so the checks below use the card's own width.
    for (const int width : {900, 400}) {
        QScrollArea window;
        // Has no parent yet; the scroll area takes ownership through setWidget and deletes the
        // list and its cards at the end of each round.
        auto* list = new QWidget;
        auto* column = new QVBoxLayout(list);
        column->setSpacing(12);
        column->addWidget(new DesignHistoryCard(historyRow(nullptr, added), QStringLiteral("Dana Reyes")));
        auto* updated = new DesignHistoryCard(historyRow(kStored, after), QStringLiteral("Sam Okafor"));
        column->addWidget(updated);
        column->addWidget(new DesignHistoryCard(historyRow(kStored, gone), QStringLiteral("Name unavailable")));
        column->addWidget(new DesignHistoryCard(historyRow(before, settingsAfter), QStringLiteral("Dana Reyes")));
        // Takes up the spare height, so the cards are not stretched to fill the window.
        column->addStretch(1);
        window.setWidget(list);
        window.setWidgetResizable(true);
        // Together with the resizable content this makes the cards adapt to the window's width
        // instead of running past its edge.
        window.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        window.resize(width, 1300);
        window.show();
        // Waits until the layout has settled. The width above 300 is needed because a card not yet
        // laid out is small and not side by side, which would satisfy the first half at once.
        ASSERT_TRUE(waitFor([&] { return updated->isSideBySide() == (updated->width() >= 500) && updated->width() > 300; }));
        EXPECT_EQ(updated->isSideBySide(), width == 900) << width;
        // A condition that is never true makes a plain pause of 150 ms, during which events run
        // and the cards are painted.
        waitFor([] { return false; }, 150);
        corvane::testing::saveScreenshot(&window, QStringLiteral("design-history-cards-%1").arg(width));
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::design
