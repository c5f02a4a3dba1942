/*
 * Builds one record of five cost lines in memory, with no storage involved. The record starts
 * blank, each line gets its identity from a shared helper, and amounts given in whole pounds are
 * turned into pence. Every call returns a new value, so a test can alter its own copy freely.
 * Tests name the line ids in field names and stored documents, so renaming one here breaks them.
 */
#pragma once

#include "features/cvr/domain/cvr_record.h"

#include <QString>

// A small open CVR record whose lines cover every kind the cost table tells apart.
namespace corvane::cvr::testing {

// Whole pounds only: pounds(12000) holds 1200000 pence. An amount with odd pence has to be built
// from pence directly.
inline CvrMoney pounds(qint64 whole) { return CvrMoney::fromPence(whole * 100); }

inline CvrCostLine costLine(const QString& id, CvrSection section, const QString& description) {
    CvrCostLine line;
    line.id = id;
    line.section = section;
    line.description = description;
    return line;
}

// Preliminaries: "prelim-1", "prelim-2"; subcontractors: "brick" (trade:brickwork); provisional
// sums: "prov-1"; labour: "team" (labour:team-a, linked); materials none.
inline CvrRecord tableFixtureRecord() {
    CvrRecord record = CvrRecord::blank(QStringLiteral("fs-1"));
    CvrCostLine site = costLine(QStringLiteral("prelim-1"), CvrSection::preliminaries, QStringLiteral("Site management"));
    site.clientValue = pounds(12000);
    site.originalBudget = pounds(10000);
    site.actualCost = pounds(2500);
    // Has no client value and no actual cost, so a test can tell a typed budget from figures that
    // were there before.
    CvrCostLine welfare = costLine(QStringLiteral("prelim-2"), CvrSection::preliminaries, QStringLiteral("Welfare"));
    welfare.originalBudget = pounds(3000);
    CvrCostLine brick = costLine(QStringLiteral("brick"), CvrSection::subcontractors, QStringLiteral("Brickwork"));
    brick.sourceKey = QStringLiteral("trade:brickwork");
    // Set together with a source key on the brick, provisional and team lines; the two
    // preliminaries have neither.
    brick.sourceManaged = true;
    brick.clientValue = pounds(60000);
    brick.originalBudget = pounds(50000);
    brick.actualCost = pounds(10000);
    CvrCostLine provisional = costLine(QStringLiteral("prov-1"), CvrSection::provisionalSums, QStringLiteral("PC sum: kitchens"));
    provisional.sourceKey = QStringLiteral("provisional:fs-1:ps-1");
    provisional.sourceManaged = true;
    provisional.clientValue = pounds(5000);
    provisional.originalBudget = pounds(5000);
    CvrCostLine team = costLine(QStringLiteral("team"), CvrSection::labour, QStringLiteral("Team A"));
    team.sourceKey = QStringLiteral("labour:team-a");
    team.sourceManaged = true;
    team.originalBudget = pounds(8000);
    team.actualCost = pounds(2000);
    record.lines = {site, welfare, brick, provisional, team};
    return record;
}

} // namespace corvane::cvr::testing
