/*
 * Maps the planner's enumerations to the texts they are stored or shown by. Some overloads use a
 * switch with a fallback after it, while the two longer enumerations index a table by the
 * enumerator's number. The stored texts are part of the state document's format, so changing one
 * changes what gets written.
 */
#include "features/programme/domain/planner_enums.h"

namespace corvane::programme {

QString storedName(ItemType value) {
    switch (value) {
    case ItemType::section:
        return QStringLiteral("section");
    case ItemType::task:
        return QStringLiteral("task");
    case ItemType::milestone:
        return QStringLiteral("milestone");
    }
    // Reached only by a value that is no enumerator, such as one cast from an integer.
    return QStringLiteral("task");
}

QString storedName(BarPattern value) {
    // The entries must follow the declaration order of BarPattern: crossHatched is 2 and picks
    // "cross_hatched". An enumerator added without its entry at the same place would shift the
    // later names or read past the end. The table is built once, on the first call.
    static const QString kNames[] = {
        QStringLiteral("solid"),      QStringLiteral("hatched"),   QStringLiteral("cross_hatched"),
        QStringLiteral("dotted"),     QStringLiteral("checkered"), QStringLiteral("brick"),
        QStringLiteral("wood"),       QStringLiteral("tile"),      QStringLiteral("water"),
        QStringLiteral("electric"),   QStringLiteral("ducting"),   QStringLiteral("vertical"),
        QStringLiteral("horizontal"),
    };
    return kNames[int(value)];
}

QString storedName(DependencyType value) {
    switch (value) {
    case DependencyType::finishStart:
        return QStringLiteral("finish_start");
    case DependencyType::startStart:
        return QStringLiteral("start_start");
    case DependencyType::finishFinish:
        return QStringLiteral("finish_finish");
    case DependencyType::startFinish:
        return QStringLiteral("start_finish");
    }
    return QStringLiteral("finish_start");
}

QString storedName(PlannerColumn value) {
    // Tied to the order of PlannerColumn in the same way: finish is 6 and picks the seventh entry.
    static const QString kNames[] = {
        QStringLiteral("type"),    QStringLiteral("summary"),  QStringLiteral("task"),
        QStringLiteral("trade"),   QStringLiteral("start"),    QStringLiteral("duration"),
        QStringLiteral("finish"),  QStringLiteral("progress"), QStringLiteral("status"),
        QStringLiteral("actions"),
    };
    return kNames[int(value)];
}

QString storedName(PlannerMode value) {
    return value == PlannerMode::progress ? QStringLiteral("progress") : QStringLiteral("build");
}

QString shortName(DependencyType value) {
    switch (value) {
    case DependencyType::finishStart:
        return QStringLiteral("FS");
    case DependencyType::startStart:
        return QStringLiteral("SS");
    case DependencyType::finishFinish:
        return QStringLiteral("FF");
    case DependencyType::startFinish:
        return QStringLiteral("SF");
    }
    // Unlike the stored names, a value outside the enumeration gives an empty text here, not a
    // default type.
    return {};
}

} // namespace corvane::programme
