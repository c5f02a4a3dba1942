#pragma once

// Signed-out pages against the running local backend: a real client in a fresh container, the
// locations the pages asked for, and waiting for what the user would see.

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/config/app_config.h"
#include "core/platform/secure_storage/secure_storage.h"
#include "core/state/provider_container.h"
#include "features/auth/data/auth_providers.h"
#include "features/auth/presentation/auth_inline_message.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace corvane::auth::testing {

using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;

// The service's own address: with no web origin configured it stands in for the web application.
inline QString webOrigin() {
    return BackendEnvironment::get().url;
}
inline const QString kOperatorEmail = QStringLiteral("operator-pages@example.com");
inline const QString kPassword = QStringLiteral("correct horse 1");

template<typename T>
T run(QCoro::Task<T> task) {
    return async::runToCompletion(std::move(task), std::chrono::seconds(30));
}

// Waits (real time) until `done` holds or `limitMs` passes.
inline bool waitFor(const std::function<bool()>& done, int limitMs = 10000) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done() && elapsed.elapsed() < limitMs) {
        QEventLoop loop;
        QTimer::singleShot(15, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

inline QString uniqueEmail(const QString& label) {
    return QStringLiteral("%1-%2@example.com").arg(label, BackendFixture::uniqueSuffix());
}

class AuthPageTest : public ::testing::Test {
protected:
    AuthPageTest() {
        AppConfig config = appConfig();
        config.webOrigin = webOrigin();
        config.operatorEmail = kOperatorEmail;
        config.termsUrl = QStringLiteral("https://app.corvane.example/legal/terms");
        config.privacyUrl = QStringLiteral("https://app.corvane.example/legal/privacy");
        config.termsDocumentSha256 = QString(64, QLatin1Char('c'));
        setAppConfig(config);
        const auto& environment = BackendEnvironment::get();
        backend::SupabaseClientOptions options;
        options.url = QUrl(environment.url);
        options.anonKey = QString::fromLatin1(environment.anonKey);
        options.sessionStorage = std::make_shared<MemorySecureStorage>();
        m_client = std::make_unique<backend::SupabaseClient>(options);
        run(m_client->initialize());
        m_container.overrideWithValue(supabaseProvider, m_client.get());
    }

    // Records where a page asked to go.
    std::function<void(const QString&)> navigate() {
        return [this](const QString& location) { m_locations.append(location); };
    }

    // Signs a fresh account up with the client and signs it out again; returns its e-mail.
    QString existingAccount(const QString& label) {
        const QString email = uniqueEmail(label);
        run(m_client->auth().signUp(email, kPassword));
        run(m_client->auth().signOut());
        return email;
    }

    template<typename T = QWidget>
    static T* find(QWidget* page, const char* name) {
        T* found = page->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void type(QWidget* page, const char* field, const QString& text) {
        auto* edit = find<QLineEdit>(page, field);
        edit->clear();
        edit->insert(text);
    }
    static void click(QWidget* page, const char* button) {
        find<QPushButton>(page, button)->click();
    }
    // The inline message's text once one is shown ("" when none comes).
    static QString shownMessage(QWidget* page) {
        waitFor([page] { return page->findChild<AuthInlineMessage*>() != nullptr; });
        auto* message = page->findChild<AuthInlineMessage*>();
        return message ? message->text() : QString();
    }

    std::unique_ptr<backend::SupabaseClient> m_client;
    ProviderContainer m_container;
    QStringList m_locations;
};

} // namespace corvane::auth::testing
