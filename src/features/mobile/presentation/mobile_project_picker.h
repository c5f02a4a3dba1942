#pragma once

#include "core/state/subscription.h"
#include "features/mobile/domain/mobile_site_navigation.h"
#include "features/mobile/presentation/mobile_project_create.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace corvane {
class ProviderContainer;
}

namespace corvane::mobile {

// The list's category and search: no category at first and never back to none; a search that is
// not blank while none is chosen chooses "All".
class MobileProjectPickerController {
public:
    std::optional<MobileProjectFilter> filter() const { return m_filter; }
    const QString& searchText() const { return m_search; }
    void selectFilter(MobileProjectFilter filter) { m_filter = filter; }
    void changeSearch(const QString& text);

private:
    std::optional<MobileProjectFilter> m_filter;
    QString m_search;
};

// The filter buttons in 4 columns from an inner width of 480, else 2; each
// (width - (columns - 1) * 8) / columns wide, 8 apart.
class MobileProjectFilterGrid : public QWidget {
    Q_OBJECT

public:
    explicit MobileProjectFilterGrid(QWidget* parent = nullptr);
    void setButtons(const QList<QWidget*>& buttons);
    int columns() const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 48}; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    QList<QWidget*> m_buttons;
};

// The site app's narrow home screen: greeting, counts, category tiles, search, filter buttons and
// the matching project cards. A card's tap calls `onSelected`. It follows the site app's project
// source while shown, so new and changed projects appear at once.
class MobileProjectPicker : public QWidget {
    Q_OBJECT

public:
    MobileProjectPicker(ProviderContainer& container, QList<projects::Project> projects,
                        std::function<void(const projects::Project&)> onSelected,
                        std::function<void(const QString&)> navigate, QWidget* parent = nullptr);
    ~MobileProjectPicker() override;

    const MobileProjectPickerController& controller() const { return m_controller; }
    void setProjects(QList<projects::Project> projects);
    QMenu* accountMenu() const { return m_menu; }
    // Tests: the stage sheet's form and the team plan's sheet.
    void setProjectFormOpener(MobileProjectFormOpener opener) { m_openForm = std::move(opener); }

    // Makes this the site app's project picker.
    static void registerAsSiteProjectPicker();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildSearchPanel();
    void refresh();
    void rebuildFilterButtons();
    void rebuildList();
    void openAccountMenu();
    void showAddButton(bool shown);

    ProviderContainer& m_container;
    QList<projects::Project> m_projects;
    std::function<void(const projects::Project&)> m_onSelected;
    std::function<void(const QString&)> m_navigate;
    MobileProjectFormOpener m_openForm;
    MobileProjectPickerController m_controller;

    QScrollArea* m_scroll = nullptr;
    QWidget* m_content = nullptr;
    QHBoxLayout* m_padding = nullptr;
    QLabel* m_counts[3] = {nullptr, nullptr, nullptr};
    QToolButton* m_accountButton = nullptr;
    QToolButton* m_addButton = nullptr;
    QMenu* m_menu = nullptr;
    QLineEdit* m_search = nullptr;
    QToolButton* m_clear = nullptr;
    MobileProjectFilterGrid* m_filters = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    Subscription m_projectSource;
    Subscription m_member;
};

} // namespace corvane::mobile
