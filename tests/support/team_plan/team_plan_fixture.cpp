/*
 * Reads the team plan document from a path fixed at compile time, parsing it afresh per call and
 * throwing std::runtime_error if opening fails.
 */
#include "support/team_plan/team_plan_fixture.h"

#include <QFile>

#include <stdexcept>

namespace corvane::testing {

QString teamPlanFixturePath() { return QStringLiteral(CORVANE_TEAM_PLAN_FIXTURE); }

Json teamPlanFixtureDocument() {
    QFile file(teamPlanFixturePath());
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("team plan fixture not readable: " + teamPlanFixturePath().toStdString());
    }
    return json::parse(file.readAll());
}

} // namespace corvane::testing
