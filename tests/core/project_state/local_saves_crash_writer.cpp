// Child process of the local saves crash test: saves in a loop into the preferences store of the
// app-data folder it inherits and prints "<key> <operation> <what>" after each save returned,
// until killed. "preferences" writes, removes and flags raw settings; "projectStates" saves the
// shared project documents of every kind, each push failing (no backend answers), so they stay
// pending on the device.
#include "local_saves_crash_model.h"

#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/project_state/shared_project_state.h"
#include "core/storage/app_preferences.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

using namespace corvane;
using namespace corvane::testing;

namespace {

void acknowledge(const QString& key, long long operation, const char* what) {
    std::printf("%s %lld %s\n", qPrintable(key), operation, what);
    std::fflush(stdout);
}

void writePreferences(long long first) {
    for (long long operation = first;; ++operation) {
        const QString key = crashSettingKey(operation);
        if (operation % 10 == 4) {
            const QString flag = crashFlagKey(operation);
            async::runToCompletion(writeAppFlag(flag));
            acknowledge(flag, operation, "flag");
        } else if (operation % 10 == 9) {
            async::runToCompletion(removeAppSetting(key));
            acknowledge(key, operation, "remove");
        } else {
            async::runToCompletion(writeAppSetting(key, crashValue(operation)));
            acknowledge(key, operation, "write");
        }
    }
}

void saveProjectStates(long long first) {
    // Nothing listens on the discard port: every push fails at once and the saves stay pending.
    backend::SupabaseClientOptions options;
    options.url = QUrl(QStringLiteral("http://127.0.0.1:9"));
    options.anonKey = QStringLiteral("crash-test");
    backend::setSupabase(std::make_unique<backend::SupabaseClient>(options));
    for (long long operation = first;; ++operation) {
        const CrashProjectState state = crashProjectState(operation);
        async::runToCompletion(saveSharedProjectState(state.kind, state.projectId, crashDocument(operation)));
        acknowledge(state.key(), operation, "write");
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("corvane-tests"));
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    if (argc != 3) {
        std::fprintf(stderr, "usage: local_saves_crash_writer preferences|projectStates <first operation>\n");
        return 2;
    }
    async::runToCompletion(initialiseAppPlatform());
    std::printf("ready\n");
    std::fflush(stdout);
    const long long first = std::atoll(argv[2]);
    if (std::strcmp(argv[1], "preferences") == 0) {
        writePreferences(first);
    } else {
        saveProjectStates(first);
    }
}
