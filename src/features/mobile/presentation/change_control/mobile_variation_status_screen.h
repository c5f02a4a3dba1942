#pragma once

#include "core/state/subscription.h"
#include "features/mobile/domain/mobile_change_control.h"
#include "features/projects/domain/project.h"

#include <QObject>
#include <qcoro/qcorotask.h>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace corvane {
class ProviderContainer;
}

// The site app's "Change Control" screen for one project.
namespace corvane::mobile {

// The screen's state: the statement's lines (loaded before the first build and again on each
// reload; an older load that ends later is ignored), the watched site records, the statement
// chosen and the search.
class MobileVariationStatusController : public QObject {
    Q_OBJECT

public:
    MobileVariationStatusController(ProviderContainer& container, projects::Project project,
                                    QObject* parent = nullptr);

    ProviderContainer& container() const { return m_container; }
    const projects::Project& project() const { return m_project; }
    bool isLoading() const { return m_loading; }
    QList<MobileVariationStatus> merged() const;
    MobileVariationListView view() const;
    const std::optional<QString>& selectedStatement() const { return m_selected; }
    const QString& search() const { return m_search; }

    void setSearch(const QString& search);
    void setSelectedStatement(std::optional<QString> id);
    // Records fetched again and the statement read again.
    void reload();

signals:
    void changed();

private:
    void startLoad();

    ProviderContainer& m_container;
    projects::Project m_project;
    QList<MobileVariationStatus> m_statementRows;
    QList<MobileVariationStatus> m_siteRows;
    bool m_loading = false;
    int m_generation = 0;
    std::optional<QString> m_selected;
    QString m_search;
    Subscription m_records;
};

class MobileVariationStatusScreen : public QWidget {
    Q_OBJECT

public:
    MobileVariationStatusScreen(ProviderContainer& container, projects::Project project,
                                std::function<void()> back, QWidget* parent = nullptr);
    ~MobileVariationStatusScreen() override;

    MobileVariationStatusController* controller() const { return m_controller; }
    QLineEdit* searchField() const { return m_searchField; }
    // Tests: what a row tap opens (the status editor by default); its answer true reloads.
    using Opener = std::function<QCoro::Task<std::optional<bool>>(QWidget*, ProviderContainer&,
                                                                  projects::Project, MobileVariationStatus)>;
    void setOpener(Opener opener) { m_opener = std::move(opener); }
    void openVariation(const MobileVariationStatus& row);

    static void registerAsVariationsScreen();

signals:
    void rebuilt();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleRebuild();
    void rebuild();
    QWidget* buildStrip(const MobileVariationListView& view, QWidget* parent);
    QWidget* buildFilter(const MobileVariationListView& view, QWidget* parent);
    QWidget* buildBody(const MobileVariationListView& view, QWidget* parent);
    QWidget* buildGroup(const QString& title, const QList<MobileVariationStatus>& rows,
                        const QString& emptyText, const QString& name, QWidget* parent);
    QWidget* buildRow(const MobileVariationStatus& row, QWidget* parent);

    MobileVariationStatusController* m_controller = nullptr;
    std::function<void()> m_back;
    Opener m_opener;
    QLineEdit* m_searchField = nullptr;
    QToolButton* m_clear = nullptr;
    QVBoxLayout* m_stripSlot = nullptr;
    QVBoxLayout* m_filterSlot = nullptr;
    QVBoxLayout* m_bodySlot = nullptr;
    QWidget* m_strip = nullptr;
    QWidget* m_filter = nullptr;
    QWidget* m_body = nullptr;
    QWidget* m_frame = nullptr;
    bool m_rebuildQueued = false;
};

// Lends the site notes capture the statements, the chooser, the pending line and the resources
// editor, so site notes can raise variations.
void registerMobileVariationCaptureHook();

} // namespace corvane::mobile
