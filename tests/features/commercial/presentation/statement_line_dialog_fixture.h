#pragma once

// The Financial Statement page of a fresh project, opened through the router over a host window,
// for the tests of the dialogs a statement line opens: the file picker is faked, and the saved
// line and its stored files are read back from the backend.

#include "features/commercial/presentation/statement_page_company.h"

#include "app_shell/router/app_router.h"
#include "app_shell/router/app_routes.h"
#include "core/theme/corvane_theme.h"
#include "features/actions/data/commercial_breakdown_attachment_repository.h"
#include "features/commercial/presentation/commercial_page.h"
#include "features/commercial/presentation/statement_view/commercial_statement_view.h"
#include "support/platform/fake_file_dialogs.h"

#include <QApplication>
#include <QPointer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

namespace corvane::testing {

class StatementLineDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_files = FakeFileOpenDialog::install();
        FileOpenDialog::install(m_files);
        m_router = std::make_unique<AppRouter>(appRoutes(), [](const RouteState&) { return std::optional<QString>(); });
        m_router->setContainer(&m_company.container);
        CorvaneTheme::apply(&m_host, CorvaneTheme::dark());
        m_host.resize(1280, 900);
        m_host.show();
    }
    void TearDown() override {
        delete m_page;
        QApplication::processEvents();
    }

    // A project whose statement holds `document`, its page open (in place of one opened before)
    // once its statement shows and `ready` holds.
    bool openPage(const Json& document, const std::function<bool()>& ready) {
        m_site = m_company.project();
        m_company.storeRow(m_site, document);
        m_router->go(QStringLiteral("/projects/%1/commercial").arg(m_site));
        delete m_page;
        m_page = qobject_cast<commercial::CommercialPage*>(m_router->buildPage(m_router->stackSize() - 1, &m_host));
        if (!m_page) {
            return false;
        }
        m_page->resize(m_host.size());
        m_page->show();
        return waitFor([&] { return m_page->findChild<commercial::CommercialStatementView*>() && ready(); });
    }
    // The button `name` on the row of the variation `lineId`.
    QToolButton* variationButton(qint64 lineId, const QString& name) const {
        QWidget* row = m_page->findChild<QWidget*>(QStringLiteral("variations-") + QString::number(lineId));
        return row ? row->findChild<QToolButton*>(name) : nullptr;
    }
    Json storedLine() const { return m_company.storedDocument(m_site)["variations"][0]; }
    bool savedWith(const std::function<bool(const Json&)>& check) {
        return waitFor([&] {
            // A save running meanwhile leaves the edit to the save timer.
            m_company.clock.advance(std::chrono::milliseconds(100));
            const Json document = m_company.storedDocument(m_site);
            const Json& lines = json::member(document, "variations");
            return lines.is_array() && !lines.empty() && check(lines[0]);
        });
    }
    QString storedType(const QString& path) const {
        return m_company.fixture.sqlValue(
            QStringLiteral("SELECT coalesce(metadata->>'mimetype', '') FROM storage.objects WHERE bucket_id = $1 AND name = $2"),
            {QString::fromLatin1(commercial::kCommercialAttachmentBucket), path});
    }

    StatementPageCompany m_company;
    InstalledDialogs m_installed;
    std::shared_ptr<FakeFileOpenDialog> m_files;
    std::unique_ptr<AppRouter> m_router;
    QWidget m_host;
    QPointer<commercial::CommercialPage> m_page;
    QString m_site;
};

} // namespace corvane::testing
