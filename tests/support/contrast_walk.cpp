#include "support/contrast_walk.h"

#include "support/contrast.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QHash>
#include <QMetaObject>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace corvane::testing {

namespace {

bool g_installed = false;
ContrastWalkReporter g_reporter;

// The programs whose windows have been gone through: each reads on its panels in every window its
// tests open. A program joins once the walk, run over it with CORVANE_CONTRAST_WALK=1, finds nothing.
const QStringList kWalkedPrograms{
    QStringLiteral("checklist_templates_tests"), QStringLiteral("design_review_tests"),
    QStringLiteral("issued_documents_tests"),    QStringLiteral("milestones_tests"),
    QStringLiteral("notifications_tests"),       QStringLiteral("permissions_tests"),
    QStringLiteral("progress_tests"),            QStringLiteral("project_weather_tests"),
    QStringLiteral("settings_tests"),            QStringLiteral("site_visits_tests"),
    QStringLiteral("variations_tests"),          QStringLiteral("workspaces_tests"),
    QStringLiteral("admin_tests"),
    QStringLiteral("auth_tests"),
    QStringLiteral("dashboard_tests"),
    QStringLiteral("app_tests"),
    QStringLiteral("projects_tests"),
    QStringLiteral("shared_tests"),
    QStringLiteral("team_access_tests"),
    QStringLiteral("labour_tests"),
    QStringLiteral("design_tests"),
    QStringLiteral("design_register_tests"),
    QStringLiteral("delay_logs_tests"),
    QStringLiteral("actions_tests"),
    QStringLiteral("team_plan_tests"),
    QStringLiteral("team_sheet_tests"),
    QStringLiteral("cvr_tests"),
    QStringLiteral("cvr_page_rules_test"),
    QStringLiteral("programme_planner_backend_test"),
    QStringLiteral("programme_tests"),
    QStringLiteral("master_programme_tests"),
    QStringLiteral("commercial_tests"),
    QStringLiteral("preconstruction_tests"),
    QStringLiteral("mobile_tests"),
    QStringLiteral("reports_tests"),
    QStringLiteral("design_tender_design_steps_test"),
    QStringLiteral("projects_presentation_backend_test"),
    QStringLiteral("core_tests"),
    QStringLiteral("app_shell_tests"),
    QStringLiteral("dashboard_admin_performance_page_test"),
    QStringLiteral("journeys_tests"),
    QStringLiteral("host_tests"),
};

// A window of its own a user reads: not a menu, tooltip or drop-down, and not the plain QWidget
// tests host pages in (its measure would come only from its destructor, when its parts are going).
bool isMeasuredWindow(const QWidget* widget) {
    if (!widget->isWindow() || widget->metaObject() == &QWidget::staticMetaObject) {
        return false;
    }
    const Qt::WindowType type = widget->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen && type != Qt::Desktop;
}

void measure(QWidget* window) {
    if (!g_reporter.measuring() || window->size().isEmpty()) {
        return;
    }
    // Measured as laid out: a layout asked for and not yet done would show parts squeezed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A passing message (a snack bar) stands over the window for a few seconds: its own text is
    // read on the picture as it is, the rest as it shows once the message is gone.
    QList<QWidget*> passing;
    for (QObject* child : window->children()) {
        auto* bar = qobject_cast<QWidget*>(child);
        if (bar && !bar->isWindow() && bar->isVisible() && bar->objectName() == QStringLiteral("snackBar")) {
            passing.append(bar);
        }
    }
    QImage under = image;
    if (!passing.isEmpty()) {
        for (QWidget* bar : passing) {
            bar->setVisible(false);
        }
        under = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (QWidget* bar : passing) {
            bar->setVisible(true);
        }
    }
    QStringList found;
    // The window's parts, each measured on the window's picture: at its hide the window itself is
    // already marked hidden while its parts are not yet.
    // Under an open dialog's shade the page is dimmed on purpose: only what stands over it is read.
    qsizetype first = 0;
    const QObjectList& children = window->children();
    for (qsizetype index = 0; index < children.size(); ++index) {
        auto* part = qobject_cast<QWidget*>(children[index]);
        if (part && part->isVisible() && part->objectName() == QStringLiteral("modalShade")) {
            first = index + 1;
        }
    }
    for (qsizetype index = first; index < children.size(); ++index) {
        auto* part = qobject_cast<QWidget*>(children[index]);
        if (!part || part->isWindow() || !part->isVisible()) {
            continue;
        }
        const QImage& ground = passing.contains(part) ? image : under;
        for (const UnreadableText& text : unreadableTextsIn(part, ground, /*includeDisabled=*/false)) {
            found << QStringLiteral("unreadable text in %1 \"%2\": %3 \"%4\" %5")
                         .arg(QString::fromLatin1(window->metaObject()->className()), window->objectName(), text.widget,
                              text.text.left(80), QString::number(text.contrast, 'f', 2));
        }
    }
    if (!found.isEmpty()) {
        g_reporter.unreadable(window, found, image);
    }
}

// Watches windows as they are shown and measures them when the test is done with them.
class ContrastWalk final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType()) {
            return false;
        }
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Show:
            if (isMeasuredWindow(widget)) {
                m_shown.insert(widget, widget->metaObject());
            }
            break;
        case QEvent::Hide:
        case QEvent::DeferredDelete:
            if (const auto shown = m_shown.constFind(widget); shown != m_shown.constEnd()) {
                // A window whose own class no longer answers is inside its destructor, its parts
                // going: not measured.
                const bool alive = *shown == widget->metaObject();
                m_shown.erase(shown);
                if (alive && (event->type() == QEvent::Hide || widget->isVisible())) {
                    measure(widget);
                }
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QHash<QWidget*, const QMetaObject*> m_shown;
};

} // namespace

bool contrastWalkWanted(const QString& program) {
    const QString wanted = qEnvironmentVariable("CORVANE_CONTRAST_WALK");
    if (wanted == QStringLiteral("0")) {
        return false;
    }
    return wanted == QStringLiteral("1") || kWalkedPrograms.contains(program);
}

void installContrastWalk(ContrastWalkReporter reporter) {
    if (g_installed) {
        return;
    }
    g_installed = true;
    g_reporter = std::move(reporter);
    qApp->installEventFilter(new ContrastWalk);
    setScreenshotWatcher([](QWidget* widget) { measureWindowContrast(widget); });
}

bool contrastWalkInstalled() {
    return g_installed;
}

void measureWindowContrast(QWidget* widget) {
    if (g_installed && widget) {
        measure(widget->window());
    }
}

} // namespace corvane::testing
