/*
 * Lists projects under their clients, with a button per client that shows or hides its lines. The
 * grouping is done once in the constructor and every line is built then, hidden, so that opening a
 * group only changes visibility. A pressed line calls back into the dialog, which closes and then
 * asks the route opener for the project's page. The coroutine at the end shows the dialog, waits
 * until it has finished and deletes it.
 */
#include "features/dashboard/presentation/insight/client_breakdown_dialog.h"

#include "core/theme/portal_theme.h"
#include "features/dashboard/domain/project_row_figures.h"
#include "shared/badges/project_sector_badge.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include <functional>

namespace corvane::dashboard {

namespace {

// Only a count of exactly one takes the singular: "1 project", but "0 projects" and "2 projects".
QString clientBreakdownCount(qsizetype count) {
    return QString::number(count) + (count == 1 ? QStringLiteral(" project") : QStringLiteral(" projects"));
}

// One project of an open group: a press opens it.
class ClientProjectLine : public QWidget {
public:
    // The class has no Q_OBJECT and so no signal of its own; a press is reported through the
    // `open` callback, which may be empty.
    ClientProjectLine(const projects::Project& project, std::function<void()> open, QWidget* parent)
        : QWidget(parent)
        , m_open(std::move(open)) {
        setObjectName(QStringLiteral("clientProjectLine"));
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(14, 8, 12, 8);
        row->setSpacing(12);
        ProjectSectorBadge::Texts texts;
        texts.projectName = project.projectName;
        texts.clientName = project.clientName;
        row->addWidget(new ProjectSectorBadge(QColor::fromRgba(projects::projectStatusColour(project.status)),
                                              texts, 34, 8, this));
        auto* lines = new QVBoxLayout;
        lines->setSpacing(2);
        auto* name = new QLabel(project.projectName, this);
        name->setObjectName(QStringLiteral("clientProjectName"));
        name->setStyleSheet(QStringLiteral("font-weight: 900; color: #101828;"));
        auto* detail =
            new QLabel(QStringLiteral("Job no. ") + displayJobNumber(project) + QStringLiteral(" \u2022 ") +
                           projects::projectStatusLabel(project.status),
                       this);
        detail->setObjectName(QStringLiteral("clientProjectDetail"));
        detail->setStyleSheet(QStringLiteral("font-weight: 600; color: #667085;"));
        lines->addWidget(name);
        lines->addWidget(detail);
        row->addLayout(lines, 1);
        auto* chevron = new QLabel(this);
        chevron->setPixmap(glyphPixmap(QStringLiteral("\u203A"), QColor(0x98, 0xA2, 0xB3), 20));
        row->addWidget(chevron);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Acts on release and only inside the line, so a press can be taken back by dragging off
        // it before letting go. Other buttons, and a line without a callback, go to the base
        // class.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_open) {
            m_open();
            // Returns straight after the callback, since opening a project closes the dialog that
            // this line belongs to.
            return;
        }
        QWidget::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_open;
};

} // namespace

ClientBreakdownDialog::ClientBreakdownDialog(QList<projects::Project> projects,
                                             DashboardRouteOpener openRoute, QWidget* parent)
    : FinanceDialogFrame(QSize(900, 720), 24, parent)
    , m_openRoute(std::move(openRoute)) {
    setObjectName(QStringLiteral("clientBreakdownDialog"));
    card()->setStyleSheet(
        QStringLiteral("QFrame#financeDialogCard { background: #FFFFFF; border-radius: 18px; }"));
    // This is a local list, gone when the constructor ends; whatever the widgets need later has to
    // be copied out of it.
    const std::vector<ClientProjectBucket> groups = projectsByClient(projects);
    auto* column = new QVBoxLayout(card());
    column->setContentsMargins(24, 20, 20, 20);
    column->setSpacing(14);

    auto* heading = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* title = new QLabel(QStringLiteral("Client breakdown"), card());
    title->setObjectName(QStringLiteral("clientBreakdownTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 19px; font-weight: 900; color: #101828;"));
    auto* subtitle =
        new QLabel(QStringLiteral("Expand a client to see every project in its portfolio."), card());
    subtitle->setStyleSheet(QStringLiteral("font-weight: 700; color: #475467;"));
    texts->addWidget(title);
    texts->addWidget(subtitle);
    heading->addLayout(texts, 1);
    auto* close = new QPushButton(glyphIcon(QStringLiteral("\u2715"), QColor(0x10, 0x18, 0x28), {16, 20}),
                                  QString(), card());
    close->setObjectName(QStringLiteral("clientBreakdownClose"));
    close->setToolTip(QStringLiteral("Close client breakdown"));
    close->setAccessibleName(QStringLiteral("Close client breakdown"));
    close->setFlat(true);
    close->setFixedSize(36, 36);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    heading->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(heading);

    auto* pills = new QHBoxLayout;
    pills->setSpacing(8);
    // The client count is the number of groups, the project count the length of the full list:
    // five projects of two clients give "Clients: 2" and "Projects: 5". The cast brings the
    // vector's unsigned size to the type of the pair.
    const std::pair<QString, qsizetype> pillValues[] = {{QStringLiteral("Clients"), qsizetype(groups.size())},
                                                        {QStringLiteral("Projects"), projects.size()}};
    for (const auto& [label, value] : pillValues) {
        auto* pill = new QLabel(label + QStringLiteral(": ") + QString::number(value), card());
        // All pills share this name, and pillTexts() finds them by it.
        pill->setObjectName(QStringLiteral("clientBreakdownPill"));
        pill->setStyleSheet(
            QStringLiteral("background: #EEF0FF; color: #4B45C6; font-weight: 800; border-radius: 10px;"
                           " padding: 4px 12px;"));
        pills->addWidget(pill);
    }
    pills->addStretch(1);
    column->addLayout(pills);

    auto* scroll = new QScrollArea(card());
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget(scroll);
    list->setObjectName(QStringLiteral("clientBreakdownList"));
    list->setAttribute(Qt::WA_StyledBackground);
    list->setStyleSheet(QStringLiteral("QWidget#clientBreakdownList { background: #FFFFFF; }"));
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(8);
    const QPointer<ClientBreakdownDialog> self(this);
    for (const ClientProjectBucket& group : groups) {
        auto* entry = new QWidget(list);
        entry->setObjectName(QStringLiteral("clientBreakdownGroup"));
        entry->setAttribute(Qt::WA_StyledBackground);
        // Selecting by name keeps the border on the group's box; a bare border rule would also be
        // applied to the widgets inside.
        entry->setStyleSheet(QStringLiteral(
            "QWidget#clientBreakdownGroup { border: 1px solid #E4E7EC; border-radius: 12px; }"));
        auto* entryLayout = new QVBoxLayout(entry);
        entryLayout->setContentsMargins(0, 0, 0, 0);
        entryLayout->setSpacing(0);
        // The line break puts the project count on a second line under the client's name.
        auto* header = new QPushButton(
            group.clientName + QLatin1Char('\n') + clientBreakdownCount(group.projects.size()), entry);
        header->setObjectName(QStringLiteral("clientBreakdownGroupHeader"));
        // The button's checked state is the group's open state. It starts unchecked, which matches
        // the lines being hidden below; the two have to be changed together.
        header->setCheckable(true);
        header->setCursor(Qt::PointingHandCursor);
        header->setStyleSheet(
            QStringLiteral("QPushButton { text-align: left; padding: 10px 14px; border: none;"
                           " background: transparent; color: #101828; font-weight: 800; }"));
        entryLayout->addWidget(header);
        QList<QWidget*> lines;
        for (const projects::Project& project : group.projects) {
            // The id is copied for the callback because `project` refers into the local groups,
            // which no longer exist when the line is pressed.
            const QString id = project.id;
            auto* line = new ClientProjectLine(
                project,
                [self, id] {
                    if (self) {
                        self->openProject(id);
                    }
                },
                entry);
            line->setVisible(false);
            entryLayout->addWidget(line);
            lines << line;
        }
        // The handler keeps its own copy of the list of lines, so it has to be connected after the
        // loop has filled it. Each group has its own handler, so opening one leaves the others as
        // they are.
        connect(header, &QPushButton::toggled, entry, [lines](bool open) {
            for (QWidget* line : lines) {
                line->setVisible(open);
            }
        });
        // Headers and lines are appended together, once per group, so one index finds both the
        // button and its lines.
        m_headers << header;
        m_lines << lines;
        listLayout->addWidget(entry);
    }
    // Keeps closed groups together at the top; without it they would be spread over the height of
    // the scroll area.
    listLayout->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
}

QStringList ClientBreakdownDialog::pillTexts() const {
    QStringList texts;
    for (QLabel* pill : findChildren<QLabel*>(QStringLiteral("clientBreakdownPill"))) {
        texts << pill->text();
    }
    return texts;
}

QList<QAbstractButton*> ClientBreakdownDialog::groupHeaders() const {
    return m_headers;
}

// value() returns an empty list for an index outside the groups, where operator[] would require a
// valid one.
QList<QWidget*> ClientBreakdownDialog::groupLines(int index) const {
    return m_lines.value(index);
}

void ClientBreakdownDialog::openProject(const QString& projectId) {
    // The callback is copied before accept(), because closing emits finished, and
    // showClientBreakdownDialog deletes the dialog once it has that signal.
    DashboardRouteOpener openRoute = m_openRoute;
    accept();
    if (openRoute) {
        // The id is appended unchanged, so "p7" opens "/projects/p7"; the empty std::any means
        // that nothing is passed along with the route.
        openRoute(QStringLiteral("/projects/") + projectId, std::any());
    }
}

QCoro::Task<void> showClientBreakdownDialog(QWidget* parent, QList<projects::Project> projects,
                                            DashboardRouteOpener openRoute) {
    // The parent may delete the dialog first. The QPointer is then null, and the delete at the end
    // does nothing.
    QPointer<ClientBreakdownDialog> dialog =
        new ClientBreakdownDialog(std::move(projects), std::move(openRoute), parent);
    dialog->open();
    // The signal is sent for accept() and reject() alike, so opening a project and pressing the
    // close button both lead to the delete below. Until then the coroutine is suspended and the
    // event loop keeps running.
    co_await qCoro(dialog.data(), &QDialog::finished);
    delete dialog.data();
}

} // namespace corvane::dashboard
