/*
 * Keeps one process-wide list of named steps and runs them in turn with the id of the user signing
 * out.
 */
#include "features/auth/data/sign_out_steps.h"

#include <QList>
#include <QLoggingCategory>
#include <QPair>

#include <exception>

Q_LOGGING_CATEGORY(lcSignOutSteps, "corvane.auth.signOut")

namespace corvane::auth {

namespace {

// Built on first use, so a registration never meets an unconstructed list.
QList<QPair<QString, SignOutStep>>& steps() {
    static QList<QPair<QString, SignOutStep>> registered;
    return registered;
}

} // namespace

void registerSignOutStep(const QString& name, SignOutStep step) {
    for (auto& entry : steps()) {
        if (entry.first == name) {
            // Replaced in place, so the step keeps its position in the run order.
            entry.second = std::move(step);
            return;
        }
    }
    steps().append({name, std::move(step)});
}

void runSignOutSteps(const QString& userId) {
    for (const auto& [name, step] : steps()) {
        try {
            // An empty function throws std::bad_function_call, which is logged like other standard
            // exceptions.
            step(userId);
        } catch (const std::exception& error) {
            qCWarning(lcSignOutSteps) << "A sign-out step did not finish:" << name << error.what();
        }
    }
}

} // namespace corvane::auth
