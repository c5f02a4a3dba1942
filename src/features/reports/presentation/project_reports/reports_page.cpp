/*
 * Builds a fixed page in its constructor, from the inside out: icon, title, text and button go
 * into a panel, the panel into a centring row, and that row into the portal shell. The page loads
 * no data itself; the container and navigator are handed on to the shell. Its one action is the
 * button, which leads to the dashboard.
 */
#include "features/reports/presentation/project_reports/reports_page.h"

#include "core/navigation/page_navigator.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::reports {

ReportsPage::ReportsPage(ProviderContainer& container, PageNavigator* navigator, QWidget* parent)
    : QWidget(parent), m_navigator(navigator) {
    setObjectName(QStringLiteral("reportsPage"));
    const QColor accent(0x43, 0x38, 0xCA);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setSpacing(12);
    auto* icon = new QLabel;
    icon->setPixmap(glyphPixmap(QStringLiteral("\u2630"), accent, 34));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* title = new QLabel(QStringLiteral("Reports belong to each project"));
    title->setObjectName(QStringLiteral("reportsPageTitle"));
    title->setAlignment(Qt::AlignHCenter);
    title->setWordWrap(true);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() + 5);
    title->setFont(bold);
    column->addWidget(title);
    auto* text = new QLabel(QStringLiteral("Open a project to create operational progress reports, commercial records and a Project "
                                           "Evidence Report from the latest shared project data."));
    text->setObjectName(QStringLiteral("reportsPageText"));
    text->setAlignment(Qt::AlignHCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    auto* choose = new QPushButton(QStringLiteral("Choose a project"));
    choose->setObjectName(QStringLiteral("reportsPageChooseProject"));
    choose->setProperty("buttonKind", QStringLiteral("filled"));
    choose->setIcon(glyphIcon(QStringLiteral("\u25A4"), Qt::white));
    choose->setCursor(Qt::PointingHandCursor);
    connect(choose, &QPushButton::clicked, this, [this] {
        // The navigator is held by a QPointer, so a click does nothing when none was given or it
        // has since been destroyed.
        if (m_navigator) {
            m_navigator->go(QStringLiteral("/dashboard"));
        }
    });
    column->addWidget(choose, 0, Qt::AlignHCenter);

    auto* panel = new PortalPanel(content, QMargins(28, 28, 28, 28));
    panel->setObjectName(QStringLiteral("reportsPagePanel"));
    panel->setMaximumWidth(kPanelMaxWidth);
    auto* centred = new QWidget;
    auto* row = new QHBoxLayout(centred);
    row->addStretch(1);
    // The stretch of 100 against 1 on each side gives the panel nearly the whole row until its
    // maximum width stops it, and the side stretches share the rest. In a row of 1020 px, margins
    // and spacing aside, its share would be 1000; capped at 860, it leaves about 80 on each side.
    row->addWidget(panel, 100);
    row->addStretch(1);

    DesktopPortalShell::Options options;
    options.title = QStringLiteral("Reports");
    options.subtitle = QStringLiteral("Project reports, evidence packs and client-ready exports.");
    options.currentRoute = QStringLiteral("/reports");
    options.homeRoute = QStringLiteral("/dashboard");
    // Going back leads to the same route as the button on the page.
    options.backRoute = QStringLiteral("/dashboard");
    options.child = centred;
    auto* layout = new QVBoxLayout(this);
    // Without margins the shell reaches the edges of the page.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new DesktopPortalShell(container, navigator, std::move(options), this));
}

} // namespace corvane::reports
