// The Financial Statement page while its backend goes away and comes back: a service of the
// test's own (testing::BackendProcess) is stopped and started again under the open page.

#include "features/commercial/presentation/statement_page_company.h"

#include "app_shell/router/app_router.h"
#include "app_shell/router/app_routes.h"
#include "backend/support/backend_process.h"
#include "core/backend/backend_reachability.h"
#include "core/backend/client_core.h"
#include "core/backend/realtime_client.h"
#include "core/theme/corvane_theme.h"
#include "features/commercial/data/waiting_statement_saves.h"
#include "features/commercial/presentation/commercial_page.h"
#include "features/commercial/presentation/commercial_page_controller.h"
#include "features/commercial/presentation/statement_view/commercial_statement_view.h"
#include "support/screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace corvane::commercial {
namespace {
namespace CORVANE_UNIT_ID {

using testing::StatementPageCompany;
using testing::awaitTask;
using testing::waitFor;

const char* const kKeptMessage =
    "You are offline. The Financial Statement is kept on this computer and is sent when the connection is back.";
const char* const kDeviceCopyNote = "Offline copy: this statement as last loaded on this computer.";
const char* const kKeptNote = "Offline copy: this statement as saved on this computer. It is sent when the connection is back.";

// The service is started before the company's client is made against it.
struct StartedBackend {
    StartedBackend() { started = process.start(); }
    testing::BackendProcess process;
    bool started = false;
};

class CommercialPageOffline : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_backend.started);
        m_router = std::make_unique<AppRouter>(appRoutes(), [](const RouteState&) { return std::optional<QString>(); });
        m_router->setContainer(&m_company.container);
        CorvaneTheme::apply(&m_host, CorvaneTheme::dark());
        m_host.resize(1280, 900);
        m_host.show();
    }
    void TearDown() override { delete m_page; }

    CommercialPage* open(const QString& location) {
        m_router->go(location);
        delete m_page;
        m_page = qobject_cast<CommercialPage*>(m_router->buildPage(m_router->stackSize() - 1, &m_host));
        if (m_page) {
            m_page->resize(m_host.size());
            m_page->show();
        }
        return m_page;
    }
    QString route(const QString& site) const { return QStringLiteral("/projects/%1/commercial").arg(site); }
    bool statementShown() const { return m_page && m_page->findChild<CommercialStatementView*>(); }
    template <typename T = QWidget> T* find(const QString& name) const { return m_page->findChild<T*>(name); }
    // The valuation rows the page shows.
    int valuationRows() const {
        int rows = 0;
        for (QWidget* widget : m_page->findChildren<QWidget*>()) {
            rows += widget->objectName().startsWith(QStringLiteral("valuation-row-")) && widget->isVisible();
        }
        return rows;
    }
    // The device copy note's text while it is shown; empty while it is not.
    QString deviceCopyNote() const {
        auto* note = m_page ? find<QLabel>(QStringLiteral("commercialDeviceCopyNote")) : nullptr;
        return note && note->isVisible() ? note->text() : QString();
    }
    QString snack() const {
        for (QLabel* label : m_host.findChildren<QLabel*>(QStringLiteral("snackBarText"))) {
            if (label->isVisible()) {
                return label->text();
            }
        }
        return {};
    }
    void dropSnacks() { qDeleteAll(m_host.findChildren<QWidget*>(QStringLiteral("snackBar"))); }
    void clickBack() { QTest::mouseClick(find<QAbstractButton>(QStringLiteral("portalBackButton")), Qt::LeftButton); }
    static bool backendReachable() { return backend::supabase().core()->reachability()->isReachable(); }
    bool streamConnected() const { return backend::supabase().realtime().isConnected(); }

    StartedBackend m_backend;
    StatementPageCompany m_company{StatementPageCompany::Connection::Direct, m_backend.process.url()};
    std::unique_ptr<AppRouter> m_router;
    QWidget m_host;
    QPointer<CommercialPage> m_page;
};

// A save that found no backend is safe on the computer: the user may leave and comes back to it;
// no refresh replaces it, once the backend answers again, until it has been sent, once.
TEST_F(CommercialPageOffline, aSaveKeptOnTheComputerLetsTheUserLeaveReturnsWithThePageAndNoRefreshDropsItBeforeItIsSent) {
    const QString site = m_company.project();
    m_company.storeRow(site, Json{{"vat_rate", "20"}});
    open(route(site));
    ASSERT_TRUE(waitFor([&] { return statementShown(); }));

    m_backend.process.stop();
    QTest::mouseClick(find<QPushButton>(QStringLiteral("addValuationEntry")), Qt::LeftButton);
    m_company.clock.advance(CommercialPageController::kSaveDelay);
    ASSERT_TRUE(waitFor([&] { return snack() == QString::fromUtf8(kKeptMessage); }, 20000)) << snack().toStdString();
    EXPECT_TRUE(waitFor([&] { return deviceCopyNote() == QString::fromUtf8(kKeptNote); })) << deviceCopyNote().toStdString();
    testing::saveScreenshot(&m_host, QStringLiteral("commercial-offline-kept"));
    dropSnacks();

    // Leaving is allowed: the save is kept.
    clickBack();
    EXPECT_EQ(m_router->location(), QStringLiteral("/projects/") + site);
    EXPECT_NE(snack(), BackgroundSync::leaveRefusedText());

    // Opened again, still offline: the kept save is what it shows, and it can be left again.
    open(route(site));
    ASSERT_TRUE(waitFor([&] { return statementShown(); }));
    EXPECT_EQ(valuationRows(), 1);
    EXPECT_EQ(deviceCopyNote(), QString::fromUtf8(kKeptNote));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("commercialSave"))->text(), QStringLiteral("Save"));
    clickBack();
    EXPECT_EQ(m_router->location(), QStringLiteral("/projects/") + site);
    EXPECT_NE(snack(), BackgroundSync::leaveRefusedText());

    // Back before the save is sent: a refresh reads the backend's older statement and must leave
    // the kept one shown.
    open(route(site));
    ASSERT_TRUE(waitFor([&] { return statementShown(); }));
    ASSERT_TRUE(m_backend.process.start());
    awaitTask(BackgroundSync::refresh());
    QApplication::processEvents();
    EXPECT_EQ(valuationRows(), 1);
    EXPECT_EQ(m_company.storedDocument(site)["valuation_invoice_entries"].size(), 0u);

    // Sent: the backend holds it once and the page stands on it.
    const WaitingStatementsSent sent = awaitTask(sendWaitingStatementSaves());
    EXPECT_EQ(sent.sent, 1);
    EXPECT_EQ(m_company.storedDocument(site)["valuation_invoice_entries"].size(), 1u);
    EXPECT_TRUE(waitFor([&] { return find<QPushButton>(QStringLiteral("commercialSave"))->text() == QStringLiteral("Saved"); }));
    EXPECT_EQ(deviceCopyNote(), QString());
    EXPECT_EQ(valuationRows(), 1);
}

// The live stream dropping is the first sign of a backend gone: the page says it shows the copy
// within seconds (and the client knows the backend is away, which the window's banner shows),
// and says so no more once the backend answers.
TEST_F(CommercialPageOffline, theBackendGoingWhileThePageIsOpenIsShownWithinSecondsAndTheMarkGoesWhenItAnswers) {
    const QString site = m_company.project();
    m_company.storeRow(site, Json{{"vat_rate", "20"}});
    open(route(site));
    ASSERT_TRUE(waitFor([&] { return statementShown(); }));
    ASSERT_TRUE(waitFor([&] { return streamConnected(); }));
    EXPECT_EQ(deviceCopyNote(), QString());

    m_backend.process.stop();
    EXPECT_TRUE(waitFor([&] { return deviceCopyNote() == QString::fromUtf8(kDeviceCopyNote); }, 5000))
        << deviceCopyNote().toStdString();
    EXPECT_FALSE(backendReachable());
    testing::saveScreenshot(&m_host, QStringLiteral("commercial-offline-lost"));

    ASSERT_TRUE(m_backend.process.start());
    EXPECT_TRUE(waitFor([&] { return deviceCopyNote().isEmpty(); }, 20000)) << deviceCopyNote().toStdString();
    EXPECT_TRUE(backendReachable());
    EXPECT_EQ(find<QPushButton>(QStringLiteral("commercialSave"))->text(), QStringLiteral("Saved"));
}

// Opened from the device's copy where the backend cannot be reached: marked as the copy, in the
// other pages' words, until the backend answers.
TEST_F(CommercialPageOffline, openedFromTheDeviceCopyWithTheBackendAwayThePageIsMarkedAsTheCopyUntilItAnswers) {
    const QString site = m_company.project();
    m_company.storeRow(site, Json{{"vat_rate", "20"}});
    open(route(site));
    ASSERT_TRUE(waitFor([&] { return statementShown(); }));
    clickBack();
    delete m_page;

    m_backend.process.stop();
    open(route(site));
    ASSERT_TRUE(waitFor([&] { return statementShown(); }));
    EXPECT_TRUE(waitFor([&] { return deviceCopyNote() == QString::fromUtf8(kDeviceCopyNote); }, 5000))
        << deviceCopyNote().toStdString();
    EXPECT_EQ(find<QPushButton>(QStringLiteral("commercialSave"))->text(), QStringLiteral("Saved"));
    testing::saveScreenshot(&m_host, QStringLiteral("commercial-offline-device-copy"));

    ASSERT_TRUE(m_backend.process.start());
    EXPECT_TRUE(waitFor([&] { return deviceCopyNote().isEmpty(); }, 20000)) << deviceCopyNote().toStdString();
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::commercial
