#pragma once

#include "shared/training_help/training_lesson.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace corvane {
class ProviderContainer;
}

// The loading, empty and error panels that the site app's shell and screens share, and the top
// bar of its workflow screens. Each panel has a wide and a narrow form, chosen by the wide test at
// the panel (and again whenever that changes).
namespace corvane::mobile {

// A centred column at most 500 wide: the icon in a rounded tinted box, the title and the message.
class TabletEmptyPanel : public QWidget {
    Q_OBJECT

public:
    TabletEmptyPanel(QString icon, QString title, QString message, QWidget* parent = nullptr);
};

// Wide: a spinner, "Opening workspace", "Getting the latest project records". Narrow: a 250 wide
// card with the logo, a thin progress bar and "Preparing your site workspace…".
class MobileLoading : public QWidget {
    Q_OBJECT

public:
    explicit MobileLoading(QWidget* parent = nullptr);
    bool isWideForm() const { return m_wide; }

private:
    void rebuild();
    bool m_wide = false;
    bool m_built = false;
};

// Wide: TabletEmptyPanel with a folder-open icon. Narrow: the logo (210), the title (26, heavy)
// and the message (16). `below` (optional) is placed under either form.
class MobileEmpty : public QWidget {
    Q_OBJECT

public:
    MobileEmpty(QString title, QString message, QWidget* below = nullptr, QWidget* parent = nullptr);
    bool isWideForm() const { return m_wide; }

private:
    void rebuild();
    QString m_title;
    QString m_message;
    QWidget* m_below;
    QWidget* m_form = nullptr;
    bool m_wide = false;
};

// A full-width rounded card: the icon in a 58 px box, the title and the message, centred.
class MobileFeatureEmptyState : public QWidget {
    Q_OBJECT

public:
    MobileFeatureEmptyState(QString icon, QString title, QString message, QWidget* parent = nullptr);
};

// "Connection interrupted" / "The server took too long to respond. Please try again." (or, when the
// backend could not be reached at all, "You are offline" and what happens to saved work) with a
// "Retry" button that invalidates, in order, the active workspace, the current member, the
// projects, the tender projects and the whole site-record and photo-log families. Whatever failed
// is not shown.
class MobileError : public MobileEmpty {
    Q_OBJECT

public:
    explicit MobileError(ProviderContainer& container, QWidget* parent = nullptr);
};
// What "Retry" does.
void retryMobileSources(ProviderContainer& container);
// Whether the app knows the user is offline (no network, or no way to the backend): no slow server.
bool mobileBackendOutOfReach();

struct MobileItemsTopBarOptions {
    QString title;
    std::function<void()> onBack;
    QColor accent;
    // Shown only with both an icon and an action.
    QString actionIcon;
    std::function<void()> onAction;
    QList<TrainingLesson> lessons;
};

// The top bar of every workflow screen. Wide: a back button ("Back"), the title (22, bold), the
// help button and the action in the accent colour, a thin rule below. Otherwise a tinted panel:
// round back button, the title centred (20 on a compact phone, else 24) over a 34 × 3 accent bar,
// then help and action; an empty box as wide as the back button keeps the title centred when
// neither is there. The title shows through mobilePdfDisplayTitle, at most two lines.
class MobileItemsTopBar : public QWidget {
    Q_OBJECT

public:
    MobileItemsTopBar(ProviderContainer& container, MobileItemsTopBarOptions options, QWidget* parent = nullptr);
    QLabel* titleLabel() const { return m_title; }
    bool isWideForm() const { return m_wide; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();

    ProviderContainer& m_container;
    MobileItemsTopBarOptions m_options;
    QLabel* m_title = nullptr;
    bool m_wide = false;
    bool m_built = false;
};

// Starts a workflow screen's view: a content widget (named `name` where given) whose column,
// without margins and `spacing` apart, holds the top bar first; the column, its parent the content.
QVBoxLayout* startMobileScreenColumn(ProviderContainer& container, MobileItemsTopBarOptions bar,
                                     const QString& name = {}, int spacing = 12);

} // namespace corvane::mobile
