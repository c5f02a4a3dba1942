#pragma once

#include "planner_session.h"

#include "core/storage/app_preferences.h"

#include <QTemporaryDir>

#include <initializer_list>

namespace corvane::programme::testing {

// Two devices of one company on the local backend, both signed in as its owner, each with its own
// preferences folder. The process acts as one device at a time: act() points the preferences
// store and the backend client at that device and lets the sessions take the new client.
class TwoDevices {
public:
    enum Device { A, B };

    TwoDevices() { act(A); }

    void act(Device device, bool online = true) {
        const QString folder = device == A ? company.appData.path() + QStringLiteral("/data") : m_folderB.path();
        qputenv("XDG_DATA_HOME", folder.toUtf8());
        closeAppPreferencesForTesting();
        corvane::testing::awaitDone(initialiseAppPlatform());
        company.signIn(company.owner, online);
        for (PlannerSession* session : m_sessions) {
            session->reconnected();
        }
    }
    // Sessions whose repositories follow the device acted as.
    void follow(std::initializer_list<PlannerSession*> sessions) { m_sessions = sessions; }

    corvane::testing::ProgrammeDevice company;

private:
    QTemporaryDir m_folderB;
    QList<PlannerSession*> m_sessions;
};

} // namespace corvane::programme::testing
