/*
 * Checks the built-in lists of health checks for the Traditional and DesignBuild routes, along
 * with the functions that pick an area from a title, normalise an entry's stage, label stages and
 * name templates. The first tests pin sizes, keys and order, and the later ones build on that by
 * comparing the two routes key by key. Entries are JSON objects handed out in lists, so the
 * helpers read their fields by name. No backend or window is needed, and the tests share no state,
 * so they can run in any order.
 */
#include "features/milestones/domain/design_build_health_standard.h"
#include "features/milestones/domain/health_standard.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

#include <stdexcept>
#include <string>

using namespace corvane;
using namespace corvane::milestones;
using design::ProcurementRoute;

namespace {
namespace CORVANE_UNIT_ID {

// When the field gives no text the result is an empty string, so the title check below fails for a
// title without text as well as for an empty one.
QString text(const HealthEntry& entry, const char* key) {
    return json::text(json::member(entry, key)).value_or(QString());
}

QList<int> stageCounts(const QList<HealthEntry>& entries) {
    // Slot 0 holds stage 1, so an entry of phase 4 is counted in slot 3. This relies on every
    // phase lying between 1 and 7.
    QList<int> counts(7, 0);
    for (const HealthEntry& entry : entries) {
        ++counts[entry["phase"].get<int>() - 1];
    }
    return counts;
}

// Keeps the order of the input, which the callers need when they ask for the last check of stage 4
// or index those of stage 7.
QList<HealthEntry> ofStage(const QList<HealthEntry>& entries, int stage) {
    QList<HealthEntry> found;
    for (const HealthEntry& entry : entries) {
        if (entry["phase"].get<int>() == stage) {
            found.append(entry);
        }
    }
    return found;
}

TEST(HealthStandardTest, bothStandardsHaveDistinctKeysTheirStageCountsAndStagesInOrder) {
    const struct {
        ProcurementRoute route;
        qsizetype size;
        QList<int> counts;
    } cases[] = {
        {ProcurementRoute::Traditional, 119, {10, 4, 14, 59, 26, 3, 3}},
        {ProcurementRoute::DesignBuild, 144, {13, 23, 6, 66, 29, 4, 3}},
    };
    for (const auto& c : cases) {
        const QList<HealthEntry> standard = healthStandard(c.route);
        const std::string route = design::procurementRouteName(c.route).toStdString();
        // Stops the whole test on a wrong size, before the entries are picked out by position
        // below. The expected stage counts add up to it: 10 + 4 + 14 + 59 + 26 + 3 + 3 = 119.
        ASSERT_EQ(standard.size(), c.size) << route;
        EXPECT_EQ(stageCounts(standard), c.counts) << route;
        QSet<QString> keys;
        int previousStage = 1;
        for (const HealthEntry& entry : standard) {
            keys.insert(text(entry, "key"));
            EXPECT_EQ(entry["milestone"], entry["phase"]) << text(entry, "key").toStdString();
            EXPECT_GE(entry["phase"].get<int>(), previousStage) << text(entry, "key").toStdString();
            previousStage = entry["phase"].get<int>();
            EXPECT_FALSE(text(entry, "title").isEmpty());
        }
        // A set drops duplicates, so a repeated key would leave it smaller than the list.
        EXPECT_EQ(keys.size(), c.size) << route;
        EXPECT_EQ(text(ofStage(standard, 4).last(), "key"),
                  QString::fromLatin1(c.route == ProcurementRoute::Traditional ? "ops-handover" : "db-12"));
        const QList<HealthEntry> closeOut = ofStage(standard, 7);
        EXPECT_EQ(text(closeOut[0], "key"), QStringLiteral("final-closeout"));
        EXPECT_EQ(text(closeOut[1], "key"), QStringLiteral("final-commercial-closeout"));
        EXPECT_EQ(text(closeOut[2], "key"), QStringLiteral("lessons-learned"));
    }
    EXPECT_TRUE(healthStandard(ProcurementRoute::Unconfirmed).isEmpty());
}

TEST(HealthStandardTest, traditionalBaseChecksTakeTheAreaOfTheirTitleAndCarryNoSequence) {
    // These four keys are exempt from the rule that an entry's area is the one its title leads to.
    const QSet<QString> added{QStringLiteral("ops-handover"), QStringLiteral("final-closeout"),
                              QStringLiteral("final-commercial-closeout"), QStringLiteral("lessons-learned")};
    const QList<HealthEntry> standard = healthStandard(ProcurementRoute::Traditional);
    for (const HealthEntry& entry : standard) {
        EXPECT_FALSE(entry.contains("sequence")) << text(entry, "key").toStdString();
        if (!added.contains(text(entry, "key"))) {
            EXPECT_EQ(text(entry, "area"), healthArea(text(entry, "title")))
                << text(entry, "key").toStdString();
        }
    }
    EXPECT_EQ(text(standard[0], "title"), QStringLiteral("Invitation to Tender Received"));
    EXPECT_EQ(text(standard[0], "role"), QStringLiteral("Estimator"));
}

TEST(HealthStandardTest, theDesignAndBuildStandardKeepsEveryTraditionalKeyAndAreaInSequenceOrder) {
    const QList<HealthEntry> designBuild = designBuildHealthStandard();
    QMap<QString, HealthEntry> byKey;
    for (qsizetype i = 0; i < designBuild.size(); ++i) {
        // The sequence is the zero-based position in the list, so the first entry carries 0.
        EXPECT_EQ(designBuild[i]["sequence"], Json(i));
        byKey.insert(text(designBuild[i], "key"), designBuild[i]);
    }
    for (const HealthEntry& traditional : healthStandard(ProcurementRoute::Traditional)) {
        const QString key = text(traditional, "key");
        // Must come before the lookup: indexing a non-const QMap with an unknown key inserts an
        // empty entry instead of failing.
        ASSERT_TRUE(byKey.contains(key)) << key.toStdString();
        EXPECT_EQ(text(byKey[key], "area"), text(traditional, "area")) << key.toStdString();
    }
    // The key stays the same across routes while the wording and stage are those of the
    // DesignBuild list.
    EXPECT_EQ(byKey[QStringLiteral("health-57")]["phase"], 1);
    EXPECT_EQ(text(byKey[QStringLiteral("health-57")], "title"),
              QStringLiteral("Obtain available pre-construction information and identify missing surveys or "
                             "risk information"));
    EXPECT_EQ(text(byKey[QStringLiteral("health-35")], "title"),
              QString::fromUtf8("Prepare outline contractor\u2019s proposals alongside the concept, budget "
                                "and summary programme"));
}

TEST(HealthStandardTest, everyCallGivesItsOwnEntries) {
    for (ProcurementRoute route : {ProcurementRoute::Traditional, ProcurementRoute::DesignBuild}) {
        QList<HealthEntry> first = healthStandard(route);
        const QList<HealthEntry> second = healthStandard(route);
        EXPECT_EQ(first, second);
        // Changes one list and then asks for a fresh one: were entries shared between calls, the
        // new title or the dropped last entry would show up there.
        first[0]["title"] = "Changed";
        first.removeLast();
        EXPECT_NE(text(second[0], "title"), QStringLiteral("Changed"));
        EXPECT_EQ(healthStandard(route), second);
    }
}

TEST(HealthStandardTest, titlesFallInTheAreaOfTheirFirstMatchingWord) {
    const struct {
        const char* title;
        const char* area;
    } cases[] = {
        {"Complete Cashflow document", "commercial"},
        {"ISV to determine scope (use Scope Questionnaire)", "site-survey"},
        {"CVR profit plan compilation", "cvr"},
        {"Keep track of variations and get approval", "variations"},
        {"Receipt of scaffold design", "design"},
        {"Snagging list Pre-Practical Completion", "snag-list"},
        {"Start on Site", "actions"},
    };
    // "Start on Site" is expected to give "actions", so the word "Site" alone does not lead to
    // "site-survey".
    for (const auto& c : cases) {
        EXPECT_EQ(healthArea(QString::fromUtf8(c.title)), QString::fromLatin1(c.area)) << c.title;
    }
}

TEST(HealthStandardTest, entriesNormaliseToOneStageAndAStageThatIsNoIntegerFails) {
    // A usable phase is taken as it is and wins over the milestone. A milestone on its own is
    // translated: 5 becomes stage 4, 7 becomes 5 and 9 becomes 6, while 12 falls back to stage 1.
    // A null phase counts as absent.
    const struct {
        const char* name;
        Json entry;
        int stage;
    } cases[] = {
        {"milestone 5 alone", {{"key", "k"}, {"milestone", 5}}, 4},
        {"neither", {{"key", "k"}}, 1},
        {"phase 6 with milestone 2", {{"key", "k"}, {"phase", 6}, {"milestone", 2}}, 6},
        {"milestone 9", {{"milestone", 9}}, 6},
        {"milestone 12", {{"milestone", 12}}, 1},
        {"null phase, milestone 7", {{"phase", nullptr}, {"milestone", 7}}, 5},
    };
    for (const auto& c : cases) {
        const HealthEntry normalised = normalizeHealthEntry(c.entry);
        EXPECT_EQ(normalised["phase"], c.stage) << c.name;
        EXPECT_EQ(normalised["milestone"], c.stage) << c.name;
    }
    EXPECT_EQ(normalizeHealthEntry({{"key", "k"}, {"title", "Kept"}})["title"], "Kept");

    // 2.5 is a number but no integer, so it must fail like text does. The message has to name the
    // offending field, which is the only key of each object.
    for (const Json& bad : {Json{{"phase", "x"}}, Json{{"milestone", "x"}}, Json{{"phase", 2.5}}}) {
        try {
            normalizeHealthEntry(bad);
            ADD_FAILURE() << bad.dump();
        } catch (const std::invalid_argument& error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QString::fromStdString(bad.begin().key())))
                << error.what();
        }
    }
}

TEST(HealthStandardTest, stagesAndTemplateKeys) {
    QStringList labels;
    // The labels are joined in the order healthStages gives, so this pins both the order and the
    // wording.
    for (int stage : healthStages()) {
        labels.append(healthStageLabel(stage));
    }
    EXPECT_EQ(labels.join(QLatin1Char(',')),
              QStringLiteral("Leads,Tendering,Submitted,Pre-start,Active,Defects Period,Completed"));
    EXPECT_EQ(healthTemplateKey(ProcurementRoute::Traditional), QStringLiteral("health-check:traditional"));
    EXPECT_EQ(healthTemplateKey(ProcurementRoute::DesignBuild), QStringLiteral("health-check:designBuild"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
