/*
 * Keeps the operational schedule on screen in step with the labour model and redraws it only when
 * what it shows would differ. The constructor, setProject and the controller's redrawRequested
 * signal all lead to refresh(), which works out the weeks, reduces the content to a text signature
 * and stops when that equals the last one. Otherwise it fills the table model and then calls
 * build(), in that order, because build() and its panels read the weeks back from the table model.
 * Clicks start tasks on the controller or in the role actions and are not awaited here.
 */
#include "features/labour/presentation/operational_labour_schedule/operational_labour_schedule_view.h"

#include "core/async/tasks.h"
#include "features/labour/domain/labour_page_weeks.h"
#include "features/labour/presentation/labour_model_controller.h"
#include "features/labour/presentation/labour_panels.h"
#include "features/labour/presentation/operational_labour_schedule/operational_role_actions.h"
#include "features/labour/presentation/operational_labour_schedule/operational_schedule_model.h"
#include "features/labour/presentation/operational_labour_schedule/operational_schedule_table.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace corvane::labour {

namespace {

const QColor kOperationsViolet(0x6C, 0x63, 0xFF);

// Groups thousands the UK way whatever the system locale is: 1250 reads "1,250".
QString operationalFigureText(int value) {
    return QLocale(QLocale::English, QLocale::UnitedKingdom).toString(value);
}

} // namespace

OperationalLabourScheduleView::OperationalLabourScheduleView(LabourModelController& controller,
                                                             projects::Project project, QWidget* parent)
    : QWidget(parent)
    , m_controller(&controller)
    , m_project(std::move(project)) {
    setObjectName(QStringLiteral("operationalLabourSchedule"));
    m_tableModel = new OperationalScheduleTableModel(this);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // With this view as the context object the connection ends with the view, so the lambda never
    // runs on a destroyed one.
    connect(&controller, &LabourModelController::redrawRequested, this, [this] { refresh(); });
    // Draws at once when the model is already loaded; otherwise refresh() returns early and the
    // view stays blank until a redraw is requested.
    refresh();
}

void OperationalLabourScheduleView::setProject(projects::Project project) {
    m_project = std::move(project);
    // What is shown counts the weeks: the same dates draw nothing again.
    refresh();
}

void OperationalLabourScheduleView::refresh() {
    // Without a controller or a model nothing is touched, so content drawn earlier stays up and
    // m_shown still describes it.
    if (!m_controller || !m_controller->model()) {
        return;
    }
    const std::vector<QDate> weeks =
        operationalLabourWeeks(m_controller->model(), m_controller->calendar(), m_project);
    // What the view shows: the roles, the weeks and each week's working days.
    Json shown = Json::array();
    // Each role goes in as its whole JSON, so any difference there forces a rebuild, even one in a
    // week outside those shown, which still counts towards the role's totals.
    for (const LabourRolePlan& role : m_controller->model()->roles) {
        shown.push_back(role.toJson());
    }
    // Only the number of working days goes in, because the figures use nothing else of them. A
    // week from 4 March 2024 with five working days adds ["2024-03-04",5]; swapping one working
    // day for another in that week keeps the 5 and draws nothing.
    for (const QDate& week : weeks) {
        const std::set<int> days =
            labourWorkingDaysForWeek(m_controller->model(), m_controller->calendar(), week);
        shown.push_back(Json::array({week.toString(Qt::ISODate).toStdString(), int(days.size())}));
    }
    std::string signature = shown.dump();
    // The content pointer is guarded, so a missing content widget leads to a build even when the
    // signature is unchanged.
    if (m_content && signature == m_shown) {
        return;
    }
    m_shown = std::move(signature);
    m_tableModel->setSchedule(m_controller->model()->roles, weeks);
    build();
}

void OperationalLabourScheduleView::build() {
    // Has to be read before the old table is let go below; without a table there is no position to
    // keep.
    const int scrolled = m_table ? m_table->horizontalScrollBar()->value() : 0;
    if (m_content) {
        // The old rows may be running the click that led here: they go once it has returned.
        m_content->hide();
        // Leaving the parent also takes the widget out of m_layout, so the old content claims no
        // space beside the new while it waits for deletion.
        m_content->setParent(nullptr);
        m_content->deleteLater();
    }
    // The old table still exists until its deferred deletion, so the guard would not clear by
    // itself yet. When the dates panel is shown no new table is made, and the scroll step at the
    // end must then find null.
    m_table = nullptr;
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(18);
    // No weeks means there is nothing to count or tabulate, so the dates panel replaces the other
    // three parts and m_table stays null.
    if (m_tableModel->weeks().empty()) {
        layout->addWidget(datesPanel());
    } else {
        layout->addWidget(new LabourIntroPanel(
            QStringLiteral("\u263A"), QStringLiteral("Set the costed site-team allowance"),
            QStringLiteral(
                "Enter the internal operatives required for each labour week. Programme dates provide the "
                "initial "
                "working calendar, but this model is saved independently and remains available when the "
                "programme "
                "is restarted or revised. The allowance is shown in the Team Plan and priced by Commercial."),
            kOperationsViolet, content));
        layout->addWidget(figures());
        layout->addWidget(schedulePanel());
    }
    m_content = content;
    m_layout->addWidget(content);
    if (m_table && scrolled > 0) {
        // The new table has its full range only once it is laid out.
        QScrollBar* bar = m_table->horizontalScrollBar();
        // The handler has to know its own connection to end it, but that exists only once
        // connect() has returned, hence the shared holder. With 600 to restore, a first range up
        // to 400 moves the bar to 400 and keeps listening; a later range up to 900 reaches 600 and
        // disconnects.
        auto restored = std::make_shared<QMetaObject::Connection>();
        *restored = connect(bar, &QScrollBar::rangeChanged, bar, [bar, scrolled, restored](int, int maximum) {
            bar->setValue(std::min(scrolled, maximum));
            if (bar->value() == scrolled) {
                disconnect(*restored);
            }
        });
        // A scroll bar clamps values to its range, so this takes effect only as far as the range
        // already reaches; the handler above does the rest.
        bar->setValue(scrolled);
    }
}

QWidget* OperationalLabourScheduleView::datesPanel() {
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    auto* icon = new QLabel(body);
    icon->setPixmap(glyphPixmap(QStringLiteral("\U0001F4C5"), kOperationsViolet, 40));
    layout->addWidget(icon, 0, Qt::AlignLeft);
    auto* heading = new QLabel(QStringLiteral("Set the project dates first"), body);
    heading->setObjectName(QStringLiteral("labourDatesHeading"));
    QFont font = heading->font();
    font.setBold(true);
    // Scaled from the label's own size, so the heading follows the application font: 10 pt becomes
    // 12.5 pt.
    font.setPointSizeF(font.pointSizeF() * 1.25);
    heading->setFont(font);
    layout->addWidget(heading);
    auto* text = new QLabel(
        QStringLiteral("Add start and handover dates to the project to create the initial labour weeks. Once "
                       "created, the labour model is saved independently from the Programme of Works."),
        body);
    text->setObjectName(QStringLiteral("labourDatesText"));
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* panel = new PortalPanel(body, QMargins(22, 22, 22, 22));
    panel->setObjectName(QStringLiteral("labourDatesPanel"));
    return panel;
}

// Dereferences the controller and its model without a test, which holds because refresh() has
// checked both just before build(). The weeks come from the table model, so the tiles and the
// table count the same ones.
QWidget* OperationalLabourScheduleView::figures() {
    const OperationalScheduleFigures shown =
        operationalScheduleFigures(*m_controller->model(), m_controller->calendar(), m_tableModel->weeks());
    auto* tiles = new QWidget;
    tiles->setObjectName(QStringLiteral("labourFigures"));
    auto* flow = new FlowLayout(tiles, 12);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(new LabourMetric(QStringLiteral("\u2692"), QStringLiteral("Labour types"),
                                     operationalFigureText(shown.labourTypes)));
    flow->addWidget(new LabourMetric(QStringLiteral("\u2637"), QStringLiteral("Labour weeks"),
                                     operationalFigureText(shown.labourWeeks)));
    flow->addWidget(new LabourMetric(QStringLiteral("\u2713"), QStringLiteral("Planned working days"),
                                     operationalFigureText(shown.plannedWorkingDays)));
    flow->addWidget(new LabourMetric(QStringLiteral("\u263A"), QStringLiteral("Operative days"),
                                     operationalFigureText(shown.operativeDays)));
    flow->addWidget(new LabourMetric(QStringLiteral("\u2600"), QStringLiteral("Weekend days"),
                                     operationalFigureText(shown.weekendDays)));
    return tiles;
}

// Besides returning the panel this sets m_table, which build() then uses to restore the scroll
// position.
QWidget* OperationalLabourScheduleView::schedulePanel() {
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    auto* add = new QPushButton(QStringLiteral("Add labour type"));
    add->setObjectName(QStringLiteral("labourAddRole"));
    add->setProperty("buttonKind", QStringLiteral("filled"));
    add->setIcon(glyphIcon(QStringLiteral("+"), kOperationsViolet));
    connect(add, &QPushButton::clicked, this, [this] {
        // The pointer is guarded because the view can outlive the controller; a click then does
        // nothing.
        if (m_controller) {
            fireAndForget(m_controller->addRole());
        }
    });
    layout->addWidget(new LabourTableHeading(QStringLiteral("Weekly labour schedule"),
                                             operationalSchedulePeriod(m_tableModel->weeks()), add, body));
    // The table reads the model only while it is being constructed, so a later setSchedule() shows
    // up only through a new table.
    m_table = new OperationalScheduleTable(*m_tableModel, body);
    connect(m_table, &OperationalScheduleTable::weekRequested, this,
            [this](const QString& roleId, const QDate& week) {
                if (m_controller) {
                    fireAndForget(m_controller->editWeek(roleId, week));
                }
            });
    // The top-level window is handed over as the dialog's parent, so an open dialog does not
    // depend on this view. The controller needs no test here because editRole and deleteRole make
    // their own.
    connect(m_table, &OperationalScheduleTable::editRequested, this, [this](const QString& roleId) {
        fireAndForget(editRole(m_controller, QPointer<QWidget>(window()), roleId));
    });
    connect(m_table, &OperationalScheduleTable::deleteRequested, this, [this](const QString& roleId) {
        fireAndForget(deleteRole(m_controller, QPointer<QWidget>(window()), roleId));
    });
    layout->addWidget(m_table);
    auto* panel = new PortalPanel(body, QMargins(20, 20, 20, 20));
    panel->setObjectName(QStringLiteral("labourSchedulePanel"));
    return panel;
}

} // namespace corvane::labour
