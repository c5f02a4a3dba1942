// Which programme activities a site record is offered, and which chosen id is stored.
#include "features/programme/data/programme_action_link_tasks.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;

// Section rows are left out whatever the case of their type, as are rows with no id, rows with a
// blank name and entries that are not objects. Ids are compared as trimmed text, so the number 2
// repeats " 2 " and the earlier row is the one kept. Row 3 has no type and comes out as a task.
TEST(ProgrammeActionLinkTasks, offersEachNamedActivityOnceInDocumentOrder) {
    const QString document = QStringLiteral(R"({"tasks":[
        {"id":1,"name":"Groundworks","type":"section"},
        {"id":" 2 ","name":" Dig footings ","type":"task","actual":45.7},
        {"id":3,"task_name":"Pour slab","actual":250},
        {"id":2,"name":"Repeat of two"},
        {"id":4,"name":"  "},
        {"id":5,"taskName":"Scaffold","task_type":"milestone","actual":"37.5"},
        {"id":6,"name":"Roof","type":"SECTION"},
        {"name":"No id"},
        "not a row",
        {"id":7,"name":"Fit out","actual":-4}]})");
    const auto tasks = programmeActionLinkTasks(document, QStringLiteral("p1"));
    ASSERT_TRUE(tasks);
    QStringList seen;
    for (const ProgrammeTask& task : *tasks) {
        seen << QStringLiteral("%1|%2|%3|%4").arg(task.id, task.taskName, task.taskType).arg(task.progressPercentage);
        EXPECT_EQ(task.projectId, QStringLiteral("p1"));
        EXPECT_EQ(task.status, QStringLiteral("not_started"));
        EXPECT_FALSE(task.startDate);
    }
    // Progress loses its fraction and is held between 0 and 100: 45.7 gives 45, the string "37.5"
    // gives 37, 250 gives 100 and -4 gives 0.
    EXPECT_EQ(seen, (QStringList{"2|Dig footings|task|45", "3|Pour slab|task|100", "5|Scaffold|milestone|37",
                                 "7|Fit out|task|0"}));
}

// No list and an empty list are different answers: null, blank or malformed text, or JSON without
// a tasks array, gives nullopt, while an empty tasks array gives a list of size 0. A bare array of
// rows is refused too.
TEST(ProgrammeActionLinkTasks, onlyATaskListIsAProgramme) {
    const struct {
        std::optional<QString> text;
        std::optional<int> count;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {QStringLiteral("  "), std::nullopt},
        {QStringLiteral("{not json"), std::nullopt},
        {QStringLiteral(R"({"version":1})"), std::nullopt},
        {QStringLiteral(R"({"tasks":{"id":1}})"), std::nullopt},
        {QStringLiteral(R"([{"id":1,"name":"A"}])"), std::nullopt},
        {QStringLiteral(R"({"tasks":[]})"), 0},
        {QStringLiteral(R"({"tasks":[{"id":1,"name":"A"}]})"), 1},
    };
    for (const auto& entry : cases) {
        const auto tasks = programmeActionLinkTasks(entry.text, QStringLiteral("p"));
        EXPECT_EQ(tasks ? std::optional<int>(tasks->size()) : std::nullopt, entry.count)
            << entry.text.value_or(QStringLiteral("<none>")).toStdString();
    }
}

TEST(ProgrammeActionLinkTasks, onlyAWholeUuidIsStoredAsATaskReference) {
    const QString lower = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
    const QString upper = lower.toUpper();
    EXPECT_EQ(programmeDatabaseTaskId(lower), lower);
    EXPECT_EQ(programmeDatabaseTaskId(upper), upper);
    // The padded UUID is refused rather than trimmed, unlike the row ids in the document above.
    for (const QString& rejected : {QStringLiteral("17"), QStringLiteral(" ") + lower + QStringLiteral(" "),
                                    QString(lower).remove(QLatin1Char('-')), QString()}) {
        EXPECT_FALSE(programmeDatabaseTaskId(rejected)) << rejected.toStdString();
    }
    EXPECT_FALSE(programmeDatabaseTaskId(std::nullopt));
}
