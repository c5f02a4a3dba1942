#pragma once

#include <QHashFunctions>
#include <QString>

// The planner's enumerations, in declaration order, with the names the programme state document
// stores them under.
namespace corvane::programme {

enum class ItemType { section, task, milestone };
enum class BarPattern {
    solid,
    hatched,
    crossHatched,
    dotted,
    checkered,
    brick,
    wood,
    tile,
    water,
    electric,
    ducting,
    vertical,
    horizontal
};
enum class DependencyType { finishStart, startStart, finishFinish, startFinish };
// The end of a bar a link handle belongs to; never stored.
enum class DependencyEndpoint { start, finish };
enum class PlannerColumn { type, summary, task, trade, start, duration, finish, progress, status, actions };
enum class PlannerMode { build, progress };

QString storedName(ItemType value);
// Only crossHatched differs from its value name: "cross_hatched".
QString storedName(BarPattern value);
QString storedName(DependencyType value);
QString storedName(PlannerColumn value);
QString storedName(PlannerMode value);
// The short form a link's type is shown by: "FS", "SS", "FF" or "SF".
QString shortName(DependencyType value);

inline size_t qHash(PlannerColumn column, size_t seed = 0) {
    return ::qHash(int(column), seed);
}

} // namespace corvane::programme
