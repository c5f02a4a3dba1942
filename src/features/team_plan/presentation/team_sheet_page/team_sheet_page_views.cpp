#include "features/team_plan/presentation/team_sheet_page/team_sheet_page_views.h"

#include "core/async/tasks.h"
#include "core/time/calendar.h"
#include "features/programme/domain/team_plan_managers.h"
#include "features/programme/domain/team_sheet_days.h"
#include "features/programme/domain/team_sheet_to_place.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTimer>

#include <cmath>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace corvane::team_plan {

namespace {

using programme::TeamSheetAssignment;
using programme::TeamSheetDays;
namespace style = team_sheet_style;

QString hex(const QColor& colour) {
    return colour.name(QColor::HexRgb);
}

QLabel* text(const QString& value, const QString& css = {}, QWidget* parent = nullptr) {
    auto* label = new QLabel(value, parent);
    label->setStyleSheet(QStringLiteral("color: #000000; background: transparent;") + css);
    label->setWordWrap(true);
    return label;
}

// Live-project allocations per day: training, sick-leave entries and manager rows never count.
std::map<int, int> liveAllocationCounts(const QList<TeamSheetAssignment>& week, const QString& operativeId) {
    QList<TeamSheetAssignment> live;
    for (const TeamSheetAssignment& a : week) {
        if (a.projectId() != programme::kTeamSheetTrainingProjectId &&
            a.projectId() != programme::kTeamSheetSickLeaveProjectId && !a.isSiteManagerScheduleRow()) {
            live.append(a);
        }
    }
    return programme::teamSheetAllocationCountsFor(live, operativeId);
}

const QStringList kColumnDays = {QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("W"), QStringLiteral("T"),
                                 QStringLiteral("F"), QStringLiteral("S"), QStringLiteral("S")};

// One row's columns: job 140, name (flexible), pattern 120, hours 130, seven days of 46,
// comments 210, actions 68.
QHBoxLayout* sheetColumns(QWidget* row) {
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(0);
    return layout;
}

void addFixed(QHBoxLayout* layout, QWidget* widget, int width) {
    auto* holder = new QWidget;
    holder->setFixedWidth(width);
    auto* inner = new QHBoxLayout(holder);
    inner->setContentsMargins(0, 0, 4, 0);
    inner->addWidget(widget);
    layout->addWidget(holder);
}

// The pool's small choice buttons: outlined, filled with the accent while chosen.
void styleChoice(QPushButton* button) {
    button->setMinimumWidth(0);
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    button->setFixedHeight(28);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: #ffffff; color: #000000; border: 1px solid #C7CCE0; border-radius: 6px; padding: 0px 4px;"
        " font-size: 11px; min-width: 0px; min-height: 0px; }"
        "QPushButton:checked { background: #6C63FF; color: #ffffff; border-color: #6C63FF; }"
        "QPushButton:disabled { color: #94A3B8; }"
        "QPushButton:checked:disabled { background: #C4C1FA; color: #ffffff; }"));
}

} // namespace

double teamSheetEdgeScrollStep(double y, double height) {
    if (height <= 0 || y < 0 || y > height) {
        return 0;
    }
    const double zone = std::clamp(height / 3.0, 1.0, 64.0);
    if (y < zone) {
        return -14.0 * (1.0 - y / zone);
    }
    if (y > height - zone) {
        return 14.0 * (1.0 - (height - y) / zone);
    }
    return 0;
}

QString teamSheetWeekText(const QDate& monday) {
    const QDate sunday = calendar::addDays(monday, 6);
    const QLocale english = QLocale::c(); // "Sep", as every other date; en_GB writes "Sept"
    return english.toString(monday, QStringLiteral("dd MMM")) + QStringLiteral(" – ") +
           english.toString(sunday, QStringLiteral("dd MMM yyyy"));
}

TeamSheetDayCell toPlaceDayCell(bool annualLeave, bool sickLeave, bool training, bool toPlace) {
    if (annualLeave) {
        return {QStringLiteral("AL"), QColor(0xFF, 0xE2, 0xA8), style::kAnnualLeave, QStringLiteral("Annual leave"), false};
    }
    if (sickLeave) {
        return {QStringLiteral("SL"), QColor(0xFE, 0xE2, 0xE2), style::kSickLeave, QStringLiteral("Sick leave"), false};
    }
    if (training) {
        return {QStringLiteral("TR"), style::kTraining, QColor(0x6D, 0x28, 0xD9), QStringLiteral("Training"), false};
    }
    if (toPlace) {
        return {QStringLiteral("TP"), QColor(0xFF, 0xE2, 0xA8), style::kToPlace, QStringLiteral("To place"), false};
    }
    return {QStringLiteral("–"), style::kEmptyCell, style::kCellBorder, QStringLiteral("No allocation required"), false};
}

TeamSheetOperativeStatus operativeStatusLine(const TeamSheetDays& available, const TeamSheetDays& annualLeave,
                                             const TeamSheetDays& sickLeave, bool weekendView) {
    const int n = int(available.size());
    const QString base = weekendView ? QStringLiteral("Available %1 of 2 weekend days").arg(n)
                                     : QStringLiteral("Available %1 of 5 weekdays").arg(n);
    const QString separator = QStringLiteral(" · ");
    QString line;
    if (sickLeave.size() >= 7) {
        line = QStringLiteral("Sick leave - unavailable");
    } else if (annualLeave.size() >= 7) {
        line = QStringLiteral("Annual leave - unavailable");
    } else if (!annualLeave.empty() && !sickLeave.empty()) {
        line = QStringLiteral("AL: ") + programme::dayNames(annualLeave) + QStringLiteral(" · SL: ") +
               programme::dayNames(sickLeave) + separator + base;
    } else if (!sickLeave.empty()) {
        line = QStringLiteral("Sick leave: ") + programme::dayNames(sickLeave) + separator + base;
    } else if (!annualLeave.empty()) {
        line = QStringLiteral("Annual leave: ") + programme::dayNames(annualLeave) + separator + base;
    } else if (n == 0) {
        line = QStringLiteral("Fully allocated");
    } else {
        line = base;
    }
    const QColor colour = !sickLeave.empty()     ? style::kSickLeave
                          : !annualLeave.empty() ? style::kAnnualLeave
                          : n > 0                ? style::kDay
                                                 : style::kSickLeave;
    return {line, colour};
}

TeamSheetDayCell allocationDayCell(const TeamSheetAssignment& assignment, int day, int count,
                                   const TeamSheetDays& annualLeave, const TeamSheetDays& sickLeave, bool canEdit) {
    const bool allocated = assignment.days().contains(day);
    const bool split = allocated && count > 1;
    const bool night = assignment.nightDays().contains(day);
    if (sickLeave.contains(day)) {
        return {QStringLiteral("SL"), QColor(0xFE, 0xE2, 0xE2), style::kSickLeave, QStringLiteral("Sick leave — unavailable"), false};
    }
    if (annualLeave.contains(day)) {
        return {QStringLiteral("AL"), QColor(0xFF, 0xE2, 0xA8), style::kAnnualLeave, QStringLiteral("Annual leave — unavailable"), false};
    }
    if (split && night) {
        return {QStringLiteral("⑂N%1").arg(count), style::kSplit, style::kCellBorder,
                QStringLiteral("Split night allocation. Click to remove this project allocation; Hours and Comments "
                               "describe the work."),
                canEdit};
    }
    if (split) {
        return {QStringLiteral("⑂D%1").arg(count), style::kSplit, style::kCellBorder,
                QStringLiteral("Split day allocation. Click to change this project row to a night shift."), canEdit};
    }
    if (allocated && night) {
        return {QStringLiteral("☾"), style::kNight, style::kCellBorder,
                QStringLiteral("Night shift. Click to remove this day and return it to the labour pool."), canEdit};
    }
    if (allocated) {
        return {QStringLiteral("✓"), style::kDay, style::kCellBorder,
                QStringLiteral("Day shift. Click to change it to a night shift."), canEdit};
    }
    return {QString(), style::kEmptyCell, style::kCellBorder, QStringLiteral("Add this day using the current shift pattern"),
            canEdit};
}

// --- drag controller ---------------------------------------------------------------------------

TeamSheetDragController::TeamSheetDragController(QWidget* window) : QObject(window), m_window(window) {}

void TeamSheetDragController::addTarget(QWidget* target, int kinds, Accepting accepting, Drop drop) {
    m_targets.removeIf([](const Target& t) { return t.widget.isNull(); });
    m_targets.append({target, kinds, std::move(accepting), std::move(drop)});
}

void TeamSheetDragController::clearTargets() {
    m_targets.clear();
    m_lit = nullptr;
}

void TeamSheetDragController::begin(QWidget* source, TeamSheetDragPayload payload, const QPoint& globalPos) {
    m_source = source;
    m_dragging = true;
    m_payload = std::move(payload);
    // A source that goes mid-drag (its row re-read away) ends the drag.
    m_sourceGone = connect(source, &QObject::destroyed, this, [this] { cancel(); });
    source->setWindowOpacity(0.45);
    if (m_window) {
        auto* feedback = new QLabel(m_window);
        feedback->setPixmap(source->grab().scaledToWidth(std::min(source->width(), 320), Qt::SmoothTransformation));
        feedback->setAttribute(Qt::WA_TransparentForMouseEvents);
        feedback->setWindowOpacity(0.9);
        feedback->adjustSize();
        feedback->show();
        feedback->raise();
        m_feedback = feedback;
    }
    qApp->installEventFilter(this);
    move(globalPos);
}

TeamSheetDragController::Target* TeamSheetDragController::targetAt(const QPoint& globalPos) {
    if (!m_payload) {
        return nullptr;
    }
    const int kind = std::holds_alternative<permissions::WorkspaceMember>(*m_payload)       ? Member
                     : std::holds_alternative<programme::TeamSheetAssignment>(*m_payload) ? Allocation
                                                                                           : SiteManager;
    // The innermost target under the pointer wins (cards lie inside panes).
    Target* best = nullptr;
    for (Target& target : m_targets) {
        if (!target.widget || !(target.kinds & kind) || !target.widget->isVisible()) {
            continue;
        }
        const QRect area(target.widget->mapToGlobal(QPoint(0, 0)), target.widget->size());
        if (area.contains(globalPos) && (!best || best->widget->isAncestorOf(target.widget))) {
            best = &target;
        }
    }
    return best;
}

void TeamSheetDragController::light(QWidget* target) {
    if (m_lit == target) {
        return;
    }
    if (m_lit) {
        m_lit->setProperty("dropActive", false);
        m_lit->setStyleSheet(m_lit->property("restingStyle").toString());
    }
    m_lit = target;
    if (m_lit) {
        m_lit->setProperty("restingStyle", m_lit->styleSheet());
        m_lit->setProperty("dropActive", true);
        m_lit->setStyleSheet(m_lit->styleSheet() + QStringLiteral("#%1 { border: 2px solid %2; }")
                                                       .arg(m_lit->objectName(), hex(style::kAccent)));
    }
}

void TeamSheetDragController::move(const QPoint& globalPos) {
    if (!m_dragging) {
        return;
    }
    if (m_feedback && m_window) {
        m_feedback->move(m_window->mapFromGlobal(globalPos) + QPoint(12, 12));
    }
    Target* target = targetAt(globalPos);
    light(target && target->accepting && target->accepting() ? target->widget.data() : nullptr);
    emit dragUpdated(globalPos);
}

void TeamSheetDragController::finish(const QPoint& globalPos) {
    if (!m_dragging) {
        return;
    }
    // What the source holds now: a re-read during the drag may have changed the row.
    if (auto* source = dynamic_cast<TeamSheetDragSource*>(m_source.data())) {
        m_payload = source->payload();
    }
    Target* target = targetAt(globalPos);
    Drop drop = target && target->accepting && target->accepting() ? target->drop : Drop{};
    const std::optional<TeamSheetDragPayload> payload = m_payload;
    cancel();
    if (drop && payload) {
        drop(*payload);
    }
}

void TeamSheetDragController::cancel() {
    qApp->removeEventFilter(this);
    disconnect(m_sourceGone);
    light(nullptr);
    if (m_source) {
        m_source->setWindowOpacity(1.0);
    }
    if (m_feedback) {
        // Hidden now: deletion waits for the event loop the drop came from.
        m_feedback->hide();
        m_feedback->deleteLater();
    }
    const bool was = m_dragging;
    m_dragging = false;
    m_source = nullptr;
    m_payload.reset();
    if (was) {
        emit dragEnded();
    }
}

bool TeamSheetDragController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && m_dragging) {
        cancel();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

TeamSheetDragSource::TeamSheetDragSource(TeamSheetDragController* drags, TeamSheetDragPayload payload, bool draggable,
                                         QWidget* parent)
    : QFrame(parent), m_drags(drags), m_payload(std::move(payload)) {
    setDraggable(draggable);
}

void TeamSheetDragSource::setDraggable(bool draggable) {
    m_draggable = draggable;
    if (draggable) {
        setCursor(Qt::OpenHandCursor);
    } else {
        unsetCursor();
        m_pressedAt.reset();
    }
}

void TeamSheetDragSource::mousePressEvent(QMouseEvent* event) {
    if (m_draggable && event->button() == Qt::LeftButton) {
        m_pressedAt = event->globalPosition().toPoint();
    }
    QFrame::mousePressEvent(event);
}

void TeamSheetDragSource::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->globalPosition().toPoint();
    if (m_drags && m_drags->isDragging()) {
        m_drags->move(at);
    } else if (m_drags && m_pressedAt && (at - *m_pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
        m_drags->begin(this, m_payload, at);
    }
    QFrame::mouseMoveEvent(event);
}

void TeamSheetDragSource::mouseReleaseEvent(QMouseEvent* event) {
    m_pressedAt.reset();
    if (m_drags && m_drags->isDragging()) {
        // The drop may rebuild the board and delete this row: nothing after it touches `this`.
        QPointer<TeamSheetDragController> drags = m_drags;
        drags->finish(event->globalPosition().toPoint());
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

// --- comment field ------------------------------------------------------------------------------

LabourCommentField::LabourCommentField(const QString& key, const QString& value, bool multiLine, int maximumLength,
                                       const QString& hint, QWidget* parent)
    : QWidget(parent), m_savedValue(value), m_maximumLength(maximumLength) {
    setObjectName(key);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const QString css = QStringLiteral("background: #ffffff; color: #000000; border: 1px solid #000000; border-radius: 4px;");
    if (multiLine) {
        m_text = new QPlainTextEdit(value, this);
        m_text->setPlaceholderText(hint);
        m_text->setStyleSheet(css);
        const int line = m_text->fontMetrics().lineSpacing();
        m_text->setMinimumHeight(line * 2 + 10);
        m_text->setMaximumHeight(line * 5 + 10);
        m_text->installEventFilter(this);
        connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
            const QString now = m_text->toPlainText();
            if (now.size() > m_maximumLength) {
                m_text->setPlainText(now.left(m_maximumLength));
                m_text->moveCursor(QTextCursor::End);
            }
        });
        layout->addWidget(m_text);
    } else {
        m_line = new QLineEdit(value, this);
        m_line->setPlaceholderText(hint);
        m_line->setMaxLength(maximumLength);
        m_line->setStyleSheet(css);
        m_line->installEventFilter(this);
        connect(m_line, &QLineEdit::returnPressed, this, [this] { save(); });
        layout->addWidget(m_line);
    }
}

QString LabourCommentField::text() const {
    return m_line ? m_line->text() : m_text->toPlainText();
}

bool LabourCommentField::isEditing() const {
    return (m_line && m_line->hasFocus()) || (m_text && m_text->hasFocus());
}

void LabourCommentField::setEditable(bool enabled) {
    if (m_line) {
        m_line->setEnabled(enabled);
    } else {
        m_text->setEnabled(enabled);
    }
}

void LabourCommentField::setValue(const QString& value) {
    if (isEditing() || value == m_savedValue) {
        return;
    }
    m_savedValue = value;
    if (m_line) {
        m_line->setText(value);
    } else {
        m_text->setPlainText(value);
    }
}

void LabourCommentField::save() {
    const QString trimmed = text().trimmed();
    if (m_disposed || trimmed == m_savedValue) {
        return;
    }
    m_savedValue = trimmed;
    emit saveRequested(trimmed);
}

bool LabourCommentField::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        save();
    }
    return QWidget::eventFilter(watched, event);
}

// --- planning views, updated in place --------------------------------------------------------

namespace {

// Setters that leave a widget alone when nothing changed: a re-read then costs no re-polish and
// nothing under the pointer moves.
void sheetRetext(QLabel* label, const QString& value) {
    if (label->text() != value) {
        label->setText(value);
    }
}

void sheetRestyle(QWidget* widget, const QString& css) {
    if (widget->styleSheet() != css) {
        widget->setStyleSheet(css);
    }
}

void sheetPaintCell(QPushButton* cell, const QString& mark, const QColor& fill, const QColor& border,
                    const QString& tooltip) {
    if (cell->text() != mark) {
        cell->setText(mark);
    }
    if (cell->toolTip() != tooltip) {
        cell->setToolTip(tooltip);
    }
    const bool dark = fill.lightness() < 170;
    sheetRestyle(cell, QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 6px;"
                                      " color: %3; font-size: 11px; font-weight: bold; padding: 0px; min-width: 0px;"
                                      " min-height: 0px; }")
                           .arg(hex(fill), hex(border), dark ? QStringLiteral("#ffffff") : QStringLiteral("#000000")));
}

// The widget at that place of the list, moved only when it stands elsewhere.
void sheetPlaceAt(QBoxLayout* list, int index, QWidget* widget) {
    if (list->indexOf(widget) == index) {
        return;
    }
    list->removeWidget(widget);
    list->insertWidget(index, widget);
}

// A view whose key left the inputs: gone at the next turn (it may be handling its own event).
void sheetDiscard(QBoxLayout* list, QWidget* widget) {
    for (LabourCommentField* field : widget->findChildren<LabourCommentField*>()) {
        field->dispose();
    }
    list->removeWidget(widget);
    widget->hide();
    widget->deleteLater();
}

QWidget* sheetList(QBoxLayout*& list, int spacing) {
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    list = layout;
    return holder;
}

// Keeps one view per key in the order of `keys`: new ones made, gone ones discarded.
template<typename View, typename Make>
void sheetReconcile(std::map<QString, View*>& views, QBoxLayout* list, const QStringList& keys, Make make) {
    const QSet<QString> wanted(keys.begin(), keys.end());
    for (auto it = views.begin(); it != views.end();) {
        if (!wanted.contains(it->first)) {
            sheetDiscard(list, it->second);
            it = views.erase(it);
        } else {
            ++it;
        }
    }
    for (int i = 0; i < keys.size(); ++i) {
        auto found = views.find(keys[i]);
        const bool fresh = found == views.end();
        if (fresh) {
            found = views.emplace(keys[i], make(keys[i])).first;
        }
        sheetPlaceAt(list, i, found->second);
        if (fresh) {
            // Counted by the layout at once, not at the next turn.
            found->second->show();
        }
    }
}

} // namespace

// A person in the pool with free days.
class TeamSheetPoolCard : public TeamSheetDragSource {
public:
    TeamSheetPoolCard(TeamSheetDragController* drags, QPointer<TeamSheetPageController> controller,
                      const permissions::WorkspaceMember& member)
        : TeamSheetDragSource(drags, member, false), m_controller(std::move(controller)), m_member(member) {
        setObjectName(QStringLiteral("poolOperative-") + member.id);
        setStyleSheet(QStringLiteral("#%1 { background: #ffffff; border: 1px solid #E2E8F0; border-radius: 8px; }")
                          .arg(objectName()));
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(8, 6, 8, 6);
        m_tile = text(QString(), QStringLiteral("background: %1; color: #ffffff; border-radius: 6px; font-weight: bold;")
                                     .arg(hex(style::kAccent)));
        m_tile->setFixedSize(30, 30);
        m_tile->setAlignment(Qt::AlignCenter);
        layout->addWidget(m_tile);
        auto* lines = new QVBoxLayout;
        lines->setSpacing(0);
        m_name = text(QString(), QStringLiteral("font-weight: bold;"));
        m_job = text(QString(), QStringLiteral("color: #475569; font-size: 11px;"));
        m_free = text(QString(), QStringLiteral("color: #15803D; font-size: 11px;"));
        lines->addWidget(m_name);
        lines->addWidget(m_job);
        lines->addWidget(m_free);
        layout->addLayout(lines, 1);
        m_leave = new QPushButton(QStringLiteral("⊘"));
        m_leave->setObjectName(QStringLiteral("manageLeaveButton"));
        m_leave->setToolTip(QStringLiteral("Manage holiday and sickness"));
        m_leave->setFixedSize(28, 28);
        QObject::connect(m_leave, &QPushButton::clicked, this, [this] {
            if (m_controller) {
                fireAndForget(m_controller->manageOperativeLeave(m_member));
            }
        });
        layout->addWidget(m_leave, 0, Qt::AlignTop);
    }

    void setInputs(const permissions::WorkspaceMember& member, const TeamSheetDays& free, const TeamSheetDays& leave,
                   const TeamSheetDays& sick, bool weekend, bool canEdit) {
        m_member = member;
        setPayload(member);
        setDraggable(canEdit && int(leave.size() + sick.size()) < 7);
        setProperty("searchText", (member.displayName() + QLatin1Char('\n') + member.jobTitle.value_or(QString())).toLower());
        sheetRetext(m_tile, programme::teamSheetTradeInitial(member));
        sheetRetext(m_name, member.displayName());
        const QString job = programme::teamSheetJobDescription(member);
        const QString home = member.homeLocation.value_or(QString()).trimmed();
        sheetRetext(m_job, home.isEmpty() ? job : job + QStringLiteral(" | ") + home);
        const TeamSheetOperativeStatus status = operativeStatusLine(free, leave, sick, weekend);
        sheetRetext(m_free, status.text);
        sheetRestyle(m_free, QStringLiteral("color: %1; background: transparent; font-size: 11px; font-weight: 600;")
                                 .arg(hex(status.colour)));
        m_leave->setEnabled(canEdit);
        sheetRestyle(m_leave, QStringLiteral("QPushButton { color: %1; background: transparent; border: none; "
                                             "font-size: 16px; font-weight: bold; }")
                                  .arg(!sick.empty()    ? hex(style::kSickLeave)
                                       : !leave.empty() ? hex(style::kAnnualLeave)
                                                        : QStringLiteral("#475569")));
    }

private:
    QPointer<TeamSheetPageController> m_controller;
    permissions::WorkspaceMember m_member;
    QLabel* m_tile;
    QLabel* m_name;
    QLabel* m_job;
    QLabel* m_free;
    QPushButton* m_leave;
};

// A project's site manager line: blue band, off / day / night cells, hours and comments.
class TeamSheetManagerLine : public TeamSheetDragSource {
public:
    TeamSheetManagerLine(TeamSheetDragController* drags, QPointer<TeamSheetPageController> controller,
                         const QString& projectId, const programme::SiteManagerDisplay& line)
        : TeamSheetDragSource(drags, SiteManagerDragData{line.name, {}}, false), m_controller(std::move(controller)),
          m_projectId(projectId), m_line(line) {
        setObjectName(QStringLiteral("siteManagerRow-") + projectId);
        setProperty("managerName", line.name);
        setStyleSheet(QStringLiteral("#%1 { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #E6F6FC, "
                                     "stop:1 #F1FAFD); border: 1px solid #7DD3FC; border-radius: 8px; }")
                          .arg(objectName()));
        QHBoxLayout* columns = sheetColumns(this);
        addFixed(columns, text(QStringLiteral("Site Manager"), QStringLiteral("font-weight: bold;")), 140);
        m_display = text(QString(), QStringLiteral("font-weight: bold;"));
        columns->addWidget(m_display, 3);
        m_pattern = text(QString());
        addFixed(columns, m_pattern, 120);
        m_hours = new LabourCommentField(QStringLiteral("site-manager-hours-") + projectId + QLatin1Char('-') + line.name,
                                         QString(), false, 40, QStringLiteral("Standard"));
        QObject::connect(m_hours, &LabourCommentField::saveRequested, this, [this](const QString& typed) {
            if (m_controller) {
                fireAndForget(m_controller->updateSiteManagerWorkingHours(m_line, m_projectId, typed));
            }
        });
        addFixed(columns, m_hours, 130);
        for (int day = 1; day <= 7; ++day) {
            auto* cell = new QPushButton;
            cell->setFixedSize(34, 32);
            cell->setObjectName(QStringLiteral("managerDayCell-%1").arg(day));
            QObject::connect(cell, &QPushButton::clicked, this, [this, day] {
                if (m_controller) {
                    fireAndForget(m_controller->toggleSiteManagerDay(m_line, m_projectId, day));
                }
            });
            m_cells[day - 1] = cell;
            addFixed(columns, cell, 46);
        }
        m_comments = new LabourCommentField(QStringLiteral("site-manager-comment-") + projectId + QLatin1Char('-') + line.name,
                                            QString(), true, 400, QStringLiteral("Add comment"));
        QObject::connect(m_comments, &LabourCommentField::saveRequested, this, [this](const QString& typed) {
            if (m_controller) {
                fireAndForget(m_controller->updateSiteManagerComments(m_line, m_projectId, typed));
            }
        });
        addFixed(columns, m_comments, 210);
        addFixed(columns, new QWidget, 68);
    }

    void setInputs(const programme::SiteManagerDisplay& line, const programme::MasterProgrammeProjectRow& row,
                   const TeamSheetAssignment* record, bool canEdit) {
        m_line = line;
        const bool editable = canEdit && !line.isNotAssigned();
        setPayload(SiteManagerDragData{line.name, row});
        setDraggable(editable);
        sheetRetext(m_display, line.displayLine);
        sheetRetext(m_pattern, programme::assignmentPatternLabel(record));
        m_hours->setValue(record ? record->workingHours() : QString());
        m_hours->setEditable(editable);
        m_comments->setValue(record ? record->comments() : QString());
        m_comments->setEditable(editable);
        for (int day = 1; day <= 7; ++day) {
            const bool working = record ? record->days().contains(day) : day <= 5;
            const bool night = record && record->nightDays().contains(day);
            QPushButton* cell = m_cells[day - 1];
            sheetPaintCell(cell, working ? (night ? QStringLiteral("☾") : QStringLiteral("✓")) : QString(),
                           working ? (night ? style::kNight : style::kDay) : style::kEmptyCell, style::kCellBorder,
                           QStringLiteral("Select off, day or night shift"));
            cell->setEnabled(editable);
        }
    }

private:
    QPointer<TeamSheetPageController> m_controller;
    QString m_projectId;
    programme::SiteManagerDisplay m_line;
    QLabel* m_display;
    QLabel* m_pattern;
    LabourCommentField* m_hours;
    LabourCommentField* m_comments;
    std::array<QPushButton*, 7> m_cells{};
};

// One person's allocation on a project: seven day cells, hours, comments, remove.
class TeamSheetAllocationLine : public TeamSheetDragSource {
public:
    TeamSheetAllocationLine(TeamSheetDragController* drags, QPointer<TeamSheetPageController> controller,
                            const TeamSheetAssignment& allocation)
        : TeamSheetDragSource(drags, allocation, false), m_controller(std::move(controller)), m_allocation(allocation) {
        setObjectName(QStringLiteral("allocationRow-") + allocation.projectId() + QLatin1Char('-') + allocation.operativeId());
        setStyleSheet(QStringLiteral("#%1 { background: #ffffff; border: 1px solid #E2E8F0; border-radius: 8px; }")
                          .arg(objectName()));
        QHBoxLayout* columns = sheetColumns(this);
        m_job = text(QString());
        addFixed(columns, m_job, 140);
        m_name = text(QString(), QStringLiteral("font-weight: bold;"));
        columns->addWidget(m_name, 3);
        m_pattern = text(QString());
        addFixed(columns, m_pattern, 120);
        const QString key = allocation.projectId() + QLatin1Char('-') + allocation.operativeId();
        m_hours = new LabourCommentField(QStringLiteral("operative-hours-") + key, allocation.workingHours(), false, 40,
                                         QStringLiteral("Standard"));
        QObject::connect(m_hours, &LabourCommentField::saveRequested, this, [this](const QString& typed) {
            if (m_controller) {
                fireAndForget(m_controller->updateAssignmentWorkingHours(m_allocation, typed));
            }
        });
        addFixed(columns, m_hours, 130);
        for (int day = 1; day <= 7; ++day) {
            auto* cell = new QPushButton;
            cell->setFixedSize(34, 32);
            cell->setObjectName(QStringLiteral("dayCell-%1").arg(day));
            QObject::connect(cell, &QPushButton::clicked, this, [this, day] {
                if (m_controller) {
                    fireAndForget(m_controller->toggleAssignmentDay(m_allocation, day));
                }
            });
            m_cells[day - 1] = cell;
            addFixed(columns, cell, 46);
        }
        m_comments = new LabourCommentField(QStringLiteral("operative-comment-") + key, allocation.comments(), true, 400,
                                            QStringLiteral("Add comment"));
        QObject::connect(m_comments, &LabourCommentField::saveRequested, this, [this](const QString& typed) {
            if (m_controller) {
                fireAndForget(m_controller->updateAssignmentComments(m_allocation, typed));
            }
        });
        addFixed(columns, m_comments, 210);
        m_remove = new QPushButton(QStringLiteral("✕"));
        m_remove->setObjectName(QStringLiteral("removeAllocation"));
        m_remove->setToolTip(QStringLiteral("Remove allocation"));
        m_remove->setStyleSheet(QStringLiteral("color: #EF4444; font-weight: bold;"));
        QObject::connect(m_remove, &QPushButton::clicked, this, [this] {
            if (m_controller) {
                fireAndForget(m_controller->removeAssignment(m_allocation));
            }
        });
        addFixed(columns, m_remove, 68);
    }

    void setInputs(const TeamSheetAssignment& allocation, const TeamSheetPageView& view) {
        m_allocation = allocation;
        setPayload(allocation);
        setDraggable(view.canEdit);
        sheetRetext(m_job, allocation.jobDescription());
        sheetRetext(m_name, allocation.operativeName());
        sheetRetext(m_pattern, programme::assignmentPatternLabel(&allocation));
        m_hours->setValue(allocation.workingHours());
        m_hours->setEditable(view.canEdit);
        m_comments->setValue(allocation.comments());
        m_comments->setEditable(view.canEdit);
        const std::map<int, int> counts = liveAllocationCounts(view.weekAssignments, allocation.operativeId());
        const TeamSheetDays leave = programme::assignmentLeaveDays(allocation, view.leavePeriods, view.week);
        const TeamSheetDays sick = programme::assignmentSickLeaveDays(allocation, view.leavePeriods, view.week);
        for (int day = 1; day <= 7; ++day) {
            const auto count = counts.find(day);
            const TeamSheetDayCell state =
                allocationDayCell(allocation, day, count == counts.end() ? 1 : count->second, leave, sick, view.canEdit);
            sheetPaintCell(m_cells[day - 1], state.mark, state.fill, state.border, state.tooltip);
            m_cells[day - 1]->setEnabled(state.tappable);
        }
        m_remove->setEnabled(view.canEdit);
    }

private:
    QPointer<TeamSheetPageController> m_controller;
    TeamSheetAssignment m_allocation;
    QLabel* m_job;
    QLabel* m_name;
    QLabel* m_pattern;
    LabourCommentField* m_hours;
    LabourCommentField* m_comments;
    std::array<QPushButton*, 7> m_cells{};
    QPushButton* m_remove;
};

// A week project's labour card: the allowance, the sheet of manager and allocation rows, and a
// drop target for people, allocations and managers.
class TeamSheetProjectCard : public QFrame {
public:
    TeamSheetProjectCard(TeamSheetDragController* drags, QPointer<TeamSheetPageController> controller, const QString& projectId)
        : m_drags(drags), m_controller(std::move(controller)), m_projectId(projectId) {
        setObjectName(QStringLiteral("projectLabourCard-") + projectId);
        setStyleSheet(QStringLiteral("#%1 { background: #ffffff; border: 1px solid #E2E8F0; border-radius: 10px; }")
                          .arg(objectName()));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(14, 10, 14, 12);
        layout->setSpacing(6);
        auto* chip = text(QStringLiteral("Drop operative here"),
                          QStringLiteral("background: %1; color: #ffffff; border-radius: 9px; padding: 2px 10px;").arg(hex(style::kAccent)));
        chip->setObjectName(QStringLiteral("dropChip"));
        chip->setWordWrap(false);
        chip->hide();
        layout->addWidget(chip, 0, Qt::AlignRight);
        m_name = text(QString(), QStringLiteral("font-weight: bold; font-size: 15px;"));
        layout->addWidget(m_name);
        m_job = text(QString(), QStringLiteral("color: #475569; font-size: 11px;"));
        layout->addWidget(m_job);
        m_pills = new QWidget;
        m_pillLayout = new FlowLayout(m_pills, 6);
        auto* allowanceTitle = text(QStringLiteral("COSTED LABOUR ALLOWANCE"), QStringLiteral("font-weight: bold; font-size: 11px;"));
        allowanceTitle->setWordWrap(false);
        m_pillLayout->addWidget(allowanceTitle);
        layout->addWidget(m_pills);

        m_sheet = new QWidget;
        m_sheet->setMinimumWidth(style::kMinimumSheetWidth);
        auto* sheetLayout = new QVBoxLayout(m_sheet);
        sheetLayout->setContentsMargins(0, 0, 0, 0);
        sheetLayout->setSpacing(4);
        auto* header = new QWidget;
        QHBoxLayout* headerColumns = sheetColumns(header);
        const QString headCss = QStringLiteral("font-weight: bold; font-size: 10px; color: #475569;");
        addFixed(headerColumns, text(QStringLiteral("JOB / TRADE"), headCss), 140);
        headerColumns->addWidget(text(QStringLiteral("NAME"), headCss), 3);
        addFixed(headerColumns, text(QStringLiteral("PATTERN"), headCss), 120);
        addFixed(headerColumns, text(QStringLiteral("HOURS"), headCss), 130);
        for (const QString& day : kColumnDays) {
            auto* label = text(day, headCss);
            label->setAlignment(Qt::AlignCenter);
            addFixed(headerColumns, label, 46);
        }
        addFixed(headerColumns, text(QStringLiteral("COMMENTS"), headCss + QStringLiteral("padding-left: 8px;")), 210);
        addFixed(headerColumns, new QWidget, 68);
        sheetLayout->addWidget(header);
        sheetLayout->addWidget(sheetList(m_managerList, 4));
        m_noAllocations = text(QStringLiteral("Drag site operatives here to allocate labour."),
                               QStringLiteral("color: #64748B; padding: 8px;"));
        sheetLayout->addWidget(m_noAllocations);
        sheetLayout->addWidget(sheetList(m_allocationList, 4));
        m_sideways = new QScrollArea;
        m_sideways->setObjectName(QStringLiteral("labourSheetScroll"));
        m_sideways->setWidgetResizable(true);
        m_sideways->setFrameShape(QFrame::NoFrame);
        m_sideways->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_sideways->setWidget(m_sheet);
        layout->addWidget(m_sideways);

        m_drags->addTarget(
            this, TeamSheetDragController::Member | TeamSheetDragController::Allocation | TeamSheetDragController::SiteManager,
            [this] { return m_canEdit; },
            [this](const TeamSheetDragPayload& payload) {
                QPointer<TeamSheetPageController> controller = m_controller;
                if (!controller) {
                    return;
                }
                if (const auto* member = std::get_if<permissions::WorkspaceMember>(&payload)) {
                    fireAndForget(controller->addOperative(*member, m_projectId));
                } else if (const auto* manager = std::get_if<SiteManagerDragData>(&payload)) {
                    fireAndForget(controller->moveSiteManagerToProject(manager->name, manager->row, m_row));
                } else {
                    fireAndForget(controller->moveAssignment(std::get<TeamSheetAssignment>(payload), m_projectId));
                }
            });
        QObject::connect(m_drags, &TeamSheetDragController::dragUpdated, chip,
                         [chip, this] { chip->setVisible(property("dropActive").toBool()); });
        QObject::connect(m_drags, &TeamSheetDragController::dragEnded, chip, [chip] { chip->hide(); });
    }

    void setInputs(const programme::MasterProgrammeProjectRow& row, const TeamSheetPageView& view) {
        m_row = row;
        m_canEdit = view.canEdit;
        const projects::Project& project = row.project();
        sheetRetext(m_name, project.projectName);
        const QString job = project.jobNumber.value_or(QString()).trimmed();
        const QString address = project.siteAddress.value_or(QString()).trimmed();
        sheetRetext(m_job, QStringLiteral("Job no. ") + (job.isEmpty() ? QStringLiteral("Not set") : job) + QStringLiteral("  |  ") +
                               (address.isEmpty() ? QStringLiteral("Site address not recorded") : address));
        setAllowance(view);

        // Manager rows: one per line of the week, the stored schedule row where there is one.
        const QList<programme::SiteManagerDisplay> lines = programme::siteManagerLines(row, view.teamPeople, view.week);
        QStringList managerKeys;
        for (const programme::SiteManagerDisplay& line : lines) {
            if (!managerKeys.contains(line.name)) {
                managerKeys << line.name;
            }
        }
        std::map<QString, programme::SiteManagerDisplay> byName;
        for (const programme::SiteManagerDisplay& line : lines) {
            byName.emplace(line.name, line);
        }
        sheetReconcile(m_managers, m_managerList, managerKeys, [&](const QString& name) {
            return new TeamSheetManagerLine(m_drags, m_controller, m_projectId, byName.at(name));
        });
        for (const QString& name : managerKeys) {
            const QString scheduleId = programme::siteManagerScheduleId(m_projectId, name);
            const TeamSheetAssignment* record = nullptr;
            for (const TeamSheetAssignment& a : view.weekAssignments) {
                if (a.projectId() == m_projectId && a.operativeId() == scheduleId) {
                    record = &a;
                }
            }
            m_managers.at(name)->setInputs(byName.at(name), row, record, view.canEdit);
        }

        QList<TeamSheetAssignment> allocations;
        for (const TeamSheetAssignment& a : view.weekAssignments) {
            if (a.projectId() == m_projectId && !a.isSiteManagerScheduleRow()) {
                allocations.append(a);
            }
        }
        std::stable_sort(allocations.begin(), allocations.end(), [](const auto& a, const auto& b) {
            return programme::compareTeamPlanAssignments(a, b) < 0;
        });
        QStringList keys;
        std::map<QString, TeamSheetAssignment> byOperative;
        for (const TeamSheetAssignment& a : allocations) {
            if (byOperative.emplace(a.operativeId(), a).second) {
                keys << a.operativeId();
            }
        }
        sheetReconcile(m_allocations, m_allocationList, keys, [&](const QString& id) {
            return new TeamSheetAllocationLine(m_drags, m_controller, byOperative.at(id));
        });
        for (const QString& id : keys) {
            m_allocations.at(id)->setInputs(byOperative.at(id), view);
        }
        m_noAllocations->setVisible(keys.isEmpty());
        m_sideways->setMinimumHeight(m_sheet->sizeHint().height() + m_sideways->horizontalScrollBar()->sizeHint().height() + 4);
    }

private:
    // The allowance pills, in code-unit order of role name; drawn again only when they change.
    void setAllowance(const TeamSheetPageView& view) {
        std::vector<std::pair<QString, int>> allowance;
        for (const auto& [id, roles] : view.allowanceByProject) {
            if (id == m_projectId) {
                allowance = roles;
            }
        }
        std::sort(allowance.begin(), allowance.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        if (m_allowanceShown && allowance == m_allowance) {
            return;
        }
        m_allowanceShown = true;
        m_allowance = allowance;
        while (m_pillLayout->count() > 1) {
            QLayoutItem* item = m_pillLayout->takeAt(1);
            if (QWidget* widget = item->widget()) {
                widget->deleteLater();
            }
            delete item;
        }
        if (allowance.empty()) {
            auto* none = text(QStringLiteral("No allowance entered for this week"), QStringLiteral("color: #64748B; font-size: 11px;"));
            none->setWordWrap(false);
            m_pillLayout->addWidget(none);
        }
        for (const auto& [role, people] : allowance) {
            auto* pill = text(QStringLiteral("%1: %2").arg(role).arg(people),
                              QStringLiteral("background: #EEF2FF; border-radius: 9px; padding: 2px 8px; font-size: 11px;"));
            pill->setObjectName(QStringLiteral("allowancePill"));
            pill->setWordWrap(false);
            m_pillLayout->addWidget(pill);
        }
    }

    TeamSheetDragController* m_drags;
    QPointer<TeamSheetPageController> m_controller;
    QString m_projectId;
    programme::MasterProgrammeProjectRow m_row;
    bool m_canEdit = false;
    QLabel* m_name;
    QLabel* m_job;
    QWidget* m_pills;
    FlowLayout* m_pillLayout;
    bool m_allowanceShown = false;
    std::vector<std::pair<QString, int>> m_allowance;
    QWidget* m_sheet;
    QBoxLayout* m_managerList = nullptr;
    QLabel* m_noAllocations;
    QBoxLayout* m_allocationList = nullptr;
    QScrollArea* m_sideways;
    std::map<QString, TeamSheetManagerLine*> m_managers;
    std::map<QString, TeamSheetAllocationLine*> m_allocations;
};

// The to-place table's columns: operative 220, seven days of 48, a 12 px gap, status actions
// 290 and comments 340; 1240 px in all, scrolled sideways in a narrow window.
constexpr int kToPlaceNameWidth = 220;
constexpr int kToPlaceDayWidth = 48;
constexpr int kToPlaceGap = 12;
constexpr int kToPlaceActionsWidth = 290;
constexpr int kToPlaceCommentsWidth = 340;
constexpr int kToPlaceTableWidth = 1240;

// One person still to place this week: day marks, the training button and the week's notes.
class TeamSheetToPlaceLine : public QFrame {
public:
    TeamSheetToPlaceLine(QPointer<TeamSheetPageController> controller, const programme::TeamSheetToPlaceRow& row)
        : m_controller(std::move(controller)), m_row(row) {
        setObjectName(QStringLiteral("toPlaceRow-") + row.member.id);
        setStyleSheet(QStringLiteral("#%1 { border-top: 1px solid #E2E8F0; background: transparent; }").arg(objectName()));
        auto* columns = new QHBoxLayout(this);
        columns->setContentsMargins(0, 6, 0, 6);
        columns->setSpacing(0);
        m_name = text(QString(), QStringLiteral("font-weight: bold;"));
        addFixed(columns, m_name, kToPlaceNameWidth);
        for (int day = 1; day <= 7; ++day) {
            auto* cell = new QPushButton;
            cell->setFixedHeight(38);
            cell->setObjectName(QStringLiteral("toPlaceCell-%1").arg(day));
            cell->setFocusPolicy(Qt::NoFocus);
            m_cells[day - 1] = cell;
            addFixed(columns, cell, kToPlaceDayWidth);
        }
        columns->addSpacing(kToPlaceGap);
        m_training = new QPushButton;
        m_training->setObjectName(QStringLiteral("trainingButton-") + row.member.id);
        m_training->setIcon(glyphIcon(QStringLiteral("🎓"), style::kTraining));
        m_training->setStyleSheet(QStringLiteral(
            "QPushButton { background: #ffffff; color: #5B21B6; border: 1px solid #C4B5FD; border-radius: 6px;"
            " padding: 5px 10px; font-weight: 600; }"
            "QPushButton:disabled { color: #94A3B8; border-color: #E2E8F0; }"));
        QObject::connect(m_training, &QPushButton::clicked, this, [this] {
            if (m_controller) {
                fireAndForget(m_controller->allocateTraining(m_row.member, m_row.toPlaceDays, m_row.trainingDays));
            }
        });
        auto* actions = new QWidget;
        auto* actionsLayout = new QHBoxLayout(actions);
        actionsLayout->setContentsMargins(0, 0, 8, 0);
        actionsLayout->addWidget(m_training);
        actionsLayout->addStretch(1);
        actions->setFixedWidth(kToPlaceActionsWidth);
        columns->addWidget(actions);
        m_notes = new LabourCommentField(QStringLiteral("unplaced-comment-") + row.member.id, row.notes, true, 400,
                                         QStringLiteral("Add training or weekly notes"));
        QObject::connect(m_notes, &LabourCommentField::saveRequested, this, [this](const QString& typed) {
            if (m_controller) {
                fireAndForget(m_controller->updateUnplacedComments(m_row.member, typed));
            }
        });
        m_notes->setFixedWidth(kToPlaceCommentsWidth);
        columns->addWidget(m_notes);
        columns->addStretch(1);
    }

    void setInputs(const programme::TeamSheetToPlaceRow& row, bool canEdit) {
        m_row = row;
        sheetRetext(m_name, row.member.displayName());
        for (int day = 1; day <= 7; ++day) {
            const TeamSheetDayCell cell =
                toPlaceDayCell(row.annualLeaveDays.contains(day), row.sickDays.contains(day),
                               row.trainingDays.contains(day), row.toPlaceDays.contains(day));
            sheetPaintCell(m_cells[day - 1], cell.mark, cell.fill, cell.border, cell.tooltip);
        }
        const QString label = row.trainingDays.empty() ? QStringLiteral("Training") : QStringLiteral("Edit training");
        if (m_training->text() != label) {
            m_training->setText(label);
        }
        m_training->setEnabled(canEdit && (!row.toPlaceDays.empty() || !row.trainingDays.empty()));
        m_notes->setValue(row.notes);
        m_notes->setEditable(canEdit);
    }

private:
    QPointer<TeamSheetPageController> m_controller;
    programme::TeamSheetToPlaceRow m_row;
    QLabel* m_name;
    std::array<QPushButton*, 7> m_cells{};
    QPushButton* m_training;
    LabourCommentField* m_notes;
};

// --- planning panels ---------------------------------------------------------------------------

TeamSheetPlanningPanels::TeamSheetPlanningPanels(TeamSheetPageController* controller, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_drags(new TeamSheetDragController(this)) {
    setObjectName(QStringLiteral("teamSheetPlanningPanels"));
    new QVBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
    m_scrollTimer = new QTimer(this);
    m_scrollTimer->setInterval(16);
    connect(m_scrollTimer, &QTimer::timeout, this, [this] { scrollAtPointer(); });
    connect(m_drags, &TeamSheetDragController::dragUpdated, this, [this](QPoint at) {
        m_pointer = at;
        if (!m_scrollTimer->isActive()) {
            m_scrollTimer->start();
        }
    });
    connect(m_drags, &TeamSheetDragController::dragEnded, this, [this] { stopDragScroll(); });
    buildPool();
    buildSecond();
    updatePool();
    updateBoard();
    updateToPlace();
    arrange();
}

void TeamSheetPlanningPanels::stopDragScroll() {
    m_scrollTimer->stop();
    m_pointer.reset();
}

void TeamSheetPlanningPanels::scrollAtPointer() {
    if (!m_pointer) {
        return;
    }
    for (QScrollArea* pane : {m_poolScroll.data(), m_projectsScroll.data()}) {
        if (!pane || !pane->isVisible() || pane->height() <= 0) {
            continue;
        }
        const QPoint local = pane->mapFromGlobal(*m_pointer);
        if (local.x() < 0 || local.x() > pane->width() || local.y() < 0 || local.y() > pane->height()) {
            continue;
        }
        const double step = teamSheetEdgeScrollStep(local.y(), pane->height());
        QScrollBar* bar = pane->verticalScrollBar();
        const int next = std::clamp(bar->value() + int(std::lround(step)), bar->minimum(), bar->maximum());
        if (next != bar->value()) {
            bar->setValue(next);
        }
    }
}

QWidget* TeamSheetPlanningPanels::titledPane(const QString& title, const QString& subtitle, QScrollArea* scroll) {
    auto* pane = new QFrame;
    pane->setObjectName(scroll->objectName() + QStringLiteral("-pane"));
    pane->setStyleSheet(QStringLiteral("#%1 { background: #ffffff; border: 1px solid #D5DDEC; border-radius: 14px; }")
                            .arg(pane->objectName()));
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new QWidget;
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(14, 10, 14, 10);
    auto* heading = text(title, QStringLiteral("color: #182230; font-size: 16px; font-weight: 800;"));
    heading->setToolTip(subtitle);
    headerLayout->addWidget(heading);
    if (m_builtTall) {
        auto* sub = text(subtitle, QStringLiteral("color: #667085; font-size: 12px;"));
        sub->setObjectName(QStringLiteral("paneSubtitle"));
        headerLayout->addWidget(sub);
    }
    layout->addWidget(header);
    auto* divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: #E1E5EF;"));
    layout->addWidget(divider);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (QWidget* content = scroll->widget()) {
        content->setContentsMargins(0, 0, 12, 12);
    }
    layout->addWidget(scroll, 1);
    return pane;
}

void TeamSheetPlanningPanels::setView(const TeamSheetPageView& view) {
    if (m_updating) {
        m_queuedView = view;
        return;
    }
    m_updating = true;
    std::optional<TeamSheetPageView> next = view;
    while (next) {
        m_view = std::move(*next);
        m_queuedView.reset();
        updatePool();
        updateBoard();
        updateToPlace();
        next = std::exchange(m_queuedView, std::nullopt);
    }
    m_updating = false;
}

void TeamSheetPlanningPanels::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool compact = width() < style::kWideLayoutWidth;
    const bool widePool = width() >= style::kWidePoolWidth;
    const bool builtWidePool = m_builtWidth >= style::kWidePoolWidth;
    const bool tall = window() && window()->height() >= 700;
    if (compact != m_compact || widePool != builtWidePool || tall != m_builtTall || !m_built) {
        arrange();
    }
}

// The panes for the current size; the views inside are kept and only re-hosted.
void TeamSheetPlanningPanels::arrange() {
    const QPointer<QWidget> focused = QApplication::focusWidget();
    const int poolOffset = m_poolScroll ? m_poolScroll->verticalScrollBar()->value() : 0;
    const int projectsOffset = m_projectsScroll ? m_projectsScroll->verticalScrollBar()->value() : 0;
    for (QScrollArea* pane : {m_poolScroll.data(), m_projectsScroll.data()}) {
        if (pane && (pane->widget() == m_poolPanel || pane->widget() == m_second)) {
            pane->widget()->removeEventFilter(pane);
            pane->takeWidget();
        }
    }
    m_poolPanel->setParent(nullptr);
    m_second->setParent(nullptr);
    m_poolPanel->setContentsMargins(0, 0, 0, 0);
    m_second->setContentsMargins(0, 0, 0, 0);
    if (m_frame) {
        layout()->removeWidget(m_frame);
        m_frame->hide();
        m_frame->deleteLater();
    }
    const bool sameKind = m_built && m_compact == (width() < style::kWideLayoutWidth);
    m_compact = width() < style::kWideLayoutWidth;
    m_builtWidth = width();
    m_builtTall = window() && window()->height() >= 700;
    m_built = true;
    m_poolTitle->setVisible(m_compact);
    m_poolSubtitle->setVisible(m_compact);

    if (m_compact) {
        auto* scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("team-sheet-projects-scroll"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        auto* column = new QWidget;
        auto* columnLayout = new QVBoxLayout(column);
        columnLayout->setContentsMargins(0, 0, 0, 0);
        columnLayout->setSpacing(16);
        columnLayout->addWidget(m_poolPanel);
        columnLayout->addWidget(m_second);
        scroll->setWidget(column);
        layout()->addWidget(scroll);
        m_frame = scroll;
        m_poolScroll = nullptr;
        m_projectsScroll = scroll;
    } else {
        auto* row = new QWidget;
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(16);
        auto* poolScroll = new QScrollArea;
        poolScroll->setObjectName(QStringLiteral("team-sheet-operatives-scroll"));
        poolScroll->setWidgetResizable(true);
        poolScroll->setFrameShape(QFrame::NoFrame);
        poolScroll->setWidget(m_poolPanel);
        poolScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QWidget* poolPane = titledPane(QStringLiteral("Available site operatives"),
                                       QStringLiteral("Search, choose days and drag onto a project."), poolScroll);
        poolPane->setFixedWidth(width() >= style::kWidePoolWidth ? 330 : 280);
        auto* boardScroll = new QScrollArea;
        boardScroll->setObjectName(QStringLiteral("team-sheet-projects-scroll"));
        boardScroll->setWidgetResizable(true);
        boardScroll->setFrameShape(QFrame::NoFrame);
        boardScroll->setWidget(m_second);
        QWidget* boardPane = titledPane(QStringLiteral("Projects & allocations"),
                                        QStringLiteral("Hold near the top or bottom edge while dragging to scroll."), boardScroll);
        rowLayout->addWidget(poolPane);
        rowLayout->addWidget(boardPane, 1);
        layout()->addWidget(row);
        m_frame = row;
        m_poolScroll = poolScroll;
        m_projectsScroll = boardScroll;
    }
    m_poolPanel->show();
    m_second->show();
    // The focused box, and the offsets where the panes mean the same (once laid out), carry over.
    if (sameKind) {
        QTimer::singleShot(0, this, [pool = m_poolScroll, projects = m_projectsScroll, poolOffset, projectsOffset] {
            if (pool) {
                pool->verticalScrollBar()->setValue(poolOffset);
            }
            if (projects) {
                projects->verticalScrollBar()->setValue(projectsOffset);
            }
        });
    }
    if (focused && isAncestorOf(focused)) {
        focused->setFocus();
    }
}

void TeamSheetPlanningPanels::buildPool() {
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_poolTitle = text(QStringLiteral("Available site operatives"), QStringLiteral("font-weight: bold; font-size: 15px;"));
    m_poolSubtitle = text(QString());
    layout->addWidget(m_poolTitle);
    layout->addWidget(m_poolSubtitle);

    m_weekendSwitch = new QCheckBox(QStringLiteral("Weekend availability"));
    m_weekendSwitch->setObjectName(QStringLiteral("weekendAvailabilitySwitch"));
    m_weekendSwitch->setStyleSheet(QStringLiteral("color: #000000;"));
    connect(m_weekendSwitch, &QCheckBox::toggled, this, [this](bool on) {
        if (m_controller) {
            m_controller->setWeekendAvailability(on);
        }
    });
    layout->addWidget(m_weekendSwitch);
    m_weekendRange = text(QString(), QStringLiteral("color: #475569; font-size: 11px;"));
    layout->addWidget(m_weekendRange);

    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("operativeSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search operatives by name"));
    m_search->setClearButtonEnabled(true);
    m_search->setStyleSheet(QStringLiteral("background: #ffffff; color: #000000; border: 1px solid #000000; border-radius: 4px; padding: 4px;"));
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& typed) {
        m_view.operativeSearch = typed;
        if (m_controller) {
            m_controller->setOperativeSearch(typed);
        }
        applySearch();
    });
    layout->addWidget(m_search);

    auto* modes = new QHBoxLayout;
    for (const bool split : {false, true}) {
        auto* button = new QPushButton;
        button->setObjectName(split ? QStringLiteral("chooseDaysButton") : QStringLiteral("fullWeekButton"));
        button->setCheckable(true);
        styleChoice(button);
        connect(button, &QPushButton::clicked, this, [this, split] {
            if (m_controller) {
                m_controller->setSplitWeek(split);
            }
        });
        modes->addWidget(button);
        (split ? m_chooseDays : m_fullWeek) = button;
    }
    m_chooseDays->setText(QStringLiteral("Choose days"));
    layout->addLayout(modes);
    auto* shifts = new QHBoxLayout;
    for (const auto& shiftChoice : QList<std::pair<QString, QString>>{{QStringLiteral("Days"), QStringLiteral("day")},
                                                                        {QStringLiteral("Nights"), QStringLiteral("night")}}) {
        const QString value = shiftChoice.second;
        auto* button = new QPushButton(shiftChoice.first);
        button->setObjectName(QStringLiteral("shift-") + value);
        button->setCheckable(true);
        styleChoice(button);
        connect(button, &QPushButton::clicked, this, [this, value] {
            if (m_controller) {
                m_controller->setProposedShift(value);
            }
        });
        shifts->addWidget(button);
        (value == QStringLiteral("day") ? m_dayShift : m_nightShift) = button;
    }
    layout->addLayout(shifts);

    // The day selector: the range's days, usable in split mode.
    auto* days = new QHBoxLayout;
    days->setSpacing(4);
    for (int day = 1; day <= 7; ++day) {
        auto* chip = new QPushButton(programme::dayName(day));
        chip->setObjectName(QStringLiteral("proposedDay-%1").arg(day));
        chip->setCheckable(true);
        styleChoice(chip);
        connect(chip, &QPushButton::clicked, this, [this, day] {
            if (m_controller) {
                m_controller->toggleProposedDay(day);
            }
        });
        days->addWidget(chip);
        m_dayChips[day - 1] = chip;
    }
    layout->addLayout(days);
    m_splitHint = text(QStringLiteral("For a split day, select the day and Days or Nights, then drag the operative "
                                      "onto each project they will attend. Repeat with Nights if required. Set "
                                      "the exact hours and activity in each project row."),
                       QStringLiteral("background: #EEF2FF; border-radius: 6px; padding: 6px; font-size: 11px;"));
    layout->addWidget(m_splitHint);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    layout->addWidget(divider);

    m_noOperatives = new QWidget;
    auto* noneLayout = new QVBoxLayout(m_noOperatives);
    noneLayout->setContentsMargins(0, 0, 0, 0);
    noneLayout->addWidget(text(QStringLiteral("No site operatives added"), QStringLiteral("font-weight: bold;")));
    noneLayout->addWidget(text(QStringLiteral("Add team members with the Site Operative specialism to schedule them here.")));
    layout->addWidget(m_noOperatives);
    layout->addWidget(sheetList(m_poolList, 8));
    for (int i = 0; i < 2; ++i) {
        auto* box = new QWidget;
        box->setObjectName(i == 0 ? QStringLiteral("poolNoMatch") : QStringLiteral("poolComplete"));
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(0, 8, 0, 0);
        auto* title = text(i == 0 ? QStringLiteral("✓ No matching available operative") : QString(), QStringLiteral("font-weight: bold;"));
        auto* line = text(i == 0 ? QStringLiteral("Try another name or change the availability view.") : QString());
        boxLayout->addWidget(title);
        boxLayout->addWidget(line);
        layout->addWidget(box);
        if (i == 0) {
            m_noMatch = box;
        } else {
            m_complete = box;
            m_completeTitle = title;
            m_completeText = line;
        }
    }
    layout->addStretch(1);
    auto* panel = new PortalPanel(body, QMargins(16, 16, 16, 16), true);
    panel->setObjectName(QStringLiteral("teamSheetOperativePool"));
    m_drags->addTarget(
        panel, TeamSheetDragController::Allocation, [this] { return m_view.canEdit; },
        [this](const TeamSheetDragPayload& payload) {
            QPointer<TeamSheetPageController> controller = m_controller;
            if (controller) {
                fireAndForget(controller->removeAssignment(std::get<TeamSheetAssignment>(payload)));
            }
        });
    m_poolPanel = panel;
}

void TeamSheetPlanningPanels::updatePool() {
    const programme::TeamSheetProposal& proposal = m_view.proposal;
    const bool weekend = proposal.weekendAvailability;
    sheetRetext(m_poolSubtitle, weekend ? QStringLiteral("Showing people with unallocated Saturday or Sunday time. Choose "
                                                         "the days, then drag them onto a project.")
                                        : QStringLiteral("Showing people with unallocated Monday–Friday time. Fully placed "
                                                         "operatives disappear from this list. Drag an operative onto a "
                                                         "project to allocate them."));
    {
        const QSignalBlocker quiet(m_weekendSwitch);
        m_weekendSwitch->setChecked(weekend);
    }
    sheetRetext(m_weekendRange, weekend ? QStringLiteral("Saturday and Sunday") : QStringLiteral("Monday to Friday"));
    // The box is the search's own source while typed in.
    if (!m_search->hasFocus() && m_search->text() != m_view.operativeSearch) {
        const QSignalBlocker quiet(m_search);
        m_search->setText(m_view.operativeSearch);
    }
    m_fullWeek->setText(weekend ? QStringLiteral("Full weekend") : QStringLiteral("Full week"));
    m_fullWeek->setChecked(!proposal.splitWeek);
    m_chooseDays->setChecked(proposal.splitWeek);
    m_fullWeek->setEnabled(m_view.canEdit);
    m_chooseDays->setEnabled(m_view.canEdit);
    m_dayShift->setChecked(proposal.shift == QStringLiteral("day"));
    m_nightShift->setChecked(proposal.shift == QStringLiteral("night"));
    m_dayShift->setEnabled(m_view.canEdit);
    m_nightShift->setEnabled(m_view.canEdit);
    for (int day = 1; day <= 7; ++day) {
        const bool allowed = weekend ? day >= 6 : day <= 5;
        m_dayChips[day - 1]->setChecked(proposal.days.contains(day));
        m_dayChips[day - 1]->setEnabled(m_view.canEdit && allowed && proposal.splitWeek);
    }
    m_splitHint->setVisible(proposal.splitWeek);
    sheetRetext(m_completeTitle, QStringLiteral("✓ ") + (weekend ? QStringLiteral("No weekend availability")
                                                                 : QStringLiteral("Weekday planning complete")));
    sheetRetext(m_completeText, weekend ? QStringLiteral("Everyone is allocated or unavailable on Saturday and Sunday.")
                                        : QStringLiteral("Everyone is allocated or unavailable Monday–Friday. Turn on "
                                                         "Weekend availability to plan extra days."));

    struct Entry {
        permissions::WorkspaceMember member;
        TeamSheetDays free;
        TeamSheetDays leave;
        TeamSheetDays sick;
    };
    QStringList keys;
    std::map<QString, Entry> entries;
    for (const permissions::WorkspaceMember& member : m_view.availableOperatives) {
        TeamSheetDays allocated;
        for (const TeamSheetAssignment& a : m_view.weekAssignments) {
            if (a.operativeId() == member.id) {
                allocated.insert(a.days().begin(), a.days().end());
            }
        }
        const TeamSheetDays leave = programme::operativeLeaveDays(member, m_view.leavePeriods, m_view.week);
        const TeamSheetDays sick = programme::operativeSickLeaveDays(member, m_view.leavePeriods, m_view.week);
        TeamSheetDays free = programme::teamSheetAvailableDays(allocated, leave, sick, weekend);
        if (free.empty() || entries.count(member.id)) {
            continue;
        }
        keys << member.id;
        entries.emplace(member.id, Entry{member, std::move(free), leave, sick});
    }
    sheetReconcile(m_poolCards, m_poolList, keys, [&](const QString& id) {
        return new TeamSheetPoolCard(m_drags, m_controller, entries.at(id).member);
    });
    for (const QString& id : keys) {
        const Entry& entry = entries.at(id);
        m_poolCards.at(id)->setInputs(entry.member, entry.free, entry.leave, entry.sick, weekend, m_view.canEdit);
    }
    m_noOperatives->setVisible(m_view.availableOperatives.isEmpty());
    applySearch();
}

// Cards whose name or job holds the search text stay; the empty messages follow.
void TeamSheetPlanningPanels::applySearch() {
    const QString needle = m_view.operativeSearch.trimmed().toLower();
    int visible = 0;
    for (const auto& [id, card] : m_poolCards) {
        const bool shown = needle.isEmpty() || card->property("searchText").toString().contains(needle);
        card->setVisible(shown);
        visible += shown ? 1 : 0;
    }
    const bool anyone = !m_view.availableOperatives.isEmpty();
    m_noMatch->setVisible(anyone && visible == 0 && !needle.isEmpty());
    m_complete->setVisible(anyone && visible == 0 && needle.isEmpty());
}

void TeamSheetPlanningPanels::buildSecond() {
    m_second = new QWidget;
    auto* layout = new QVBoxLayout(m_second);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto* board = new QWidget;
    board->setObjectName(QStringLiteral("teamSheetProjectBoard"));
    auto* boardLayout = new QVBoxLayout(board);
    boardLayout->setContentsMargins(0, 0, 0, 0);
    boardLayout->setSpacing(12);
    auto* emptyBody = new QWidget;
    auto* emptyLayout = new QVBoxLayout(emptyBody);
    emptyLayout->addWidget(text(QStringLiteral("No projects scheduled this week"), QStringLiteral("font-weight: bold; font-size: 15px;")));
    emptyLayout->addWidget(text(QStringLiteral("Move to another week or update the Master Programme project dates.")));
    auto* empty = new PortalPanel(emptyBody, QMargins(20, 20, 20, 20), true);
    empty->setObjectName(QStringLiteral("teamSheetEmptyBoard"));
    boardLayout->addWidget(empty);
    m_emptyBoard = empty;
    boardLayout->addWidget(sheetList(m_cardList, 12));
    layout->addWidget(board);

    auto* body = new QWidget;
    auto* toPlace = new QVBoxLayout(body);
    toPlace->setContentsMargins(0, 0, 0, 0);
    toPlace->setSpacing(8);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(10);
    auto* icon = new QLabel;
    icon->setPixmap(glyphPixmap(QStringLiteral("⌕"), style::kAnnualLeave, 26));
    icon->setAlignment(Qt::AlignTop);
    icon->setStyleSheet(QStringLiteral("background: transparent;"));
    heading->addWidget(icon);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(text(QStringLiteral("Operatives to place"), QStringLiteral("font-weight: bold; font-size: 15px;")));
    titles->addWidget(text(QStringLiteral("Unallocated days are shown here. Use free days for training. Annual and sick "
                                          "leave are managed from the holiday and sickness icon beside each operative."),
                           QStringLiteral("color: #475569;")));
    heading->addLayout(titles, 1);
    toPlace->addLayout(heading);
    auto* key = text(QStringLiteral("TP = to place  ·  TR = training  ·  AL = annual leave  ·  SL = sick leave"),
                     QStringLiteral("color: #475569; font-size: 11px; font-weight: 600;"));
    key->setObjectName(QStringLiteral("toPlaceKey"));
    toPlace->addWidget(key);
    m_allPlaced = text(QStringLiteral("Every available operative has been placed for the full week."),
                       QStringLiteral("color: #15803D; font-weight: 600;"));
    m_allPlaced->setObjectName(QStringLiteral("allPlacedLine"));
    toPlace->addWidget(m_allPlaced);

    m_toPlaceTable = new QWidget;
    m_toPlaceTable->setObjectName(QStringLiteral("toPlaceTable"));
    m_toPlaceTable->setFixedWidth(kToPlaceTableWidth);
    auto* table = new QVBoxLayout(m_toPlaceTable);
    table->setContentsMargins(0, 0, 0, 0);
    table->setSpacing(0);
    auto* headings = new QHBoxLayout;
    headings->setContentsMargins(0, 0, 0, 4);
    headings->setSpacing(0);
    const QString headingCss = QStringLiteral("color: #475569; font-size: 11px; font-weight: bold;");
    addFixed(headings, text(QStringLiteral("Operative"), headingCss), kToPlaceNameWidth);
    for (int day = 1; day <= 7; ++day) {
        auto* name = text(programme::dayName(day), headingCss);
        name->setAlignment(Qt::AlignCenter);
        addFixed(headings, name, kToPlaceDayWidth);
    }
    headings->addSpacing(kToPlaceGap);
    addFixed(headings, text(QStringLiteral("Status actions"), headingCss), kToPlaceActionsWidth);
    addFixed(headings, text(QStringLiteral("Comments / training details"), headingCss), kToPlaceCommentsWidth);
    headings->addStretch(1);
    table->addLayout(headings);
    table->addWidget(sheetList(m_toPlaceList, 0));
    m_toPlaceScroll = new QScrollArea;
    m_toPlaceScroll->setObjectName(QStringLiteral("toPlaceScroll"));
    m_toPlaceScroll->setWidgetResizable(false);
    m_toPlaceScroll->setFrameShape(QFrame::NoFrame);
    m_toPlaceScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_toPlaceScroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; } "
                                                  "QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_toPlaceScroll->setWidget(m_toPlaceTable);
    toPlace->addWidget(m_toPlaceScroll);
    auto* panel = new PortalPanel(body, QMargins(16, 16, 16, 16), true);
    panel->setObjectName(QStringLiteral("teamSheetToPlacePanel"));
    layout->addWidget(panel);
    layout->addStretch(1);
}

void TeamSheetPlanningPanels::updateBoard() {
    QStringList keys;
    std::map<QString, programme::MasterProgrammeProjectRow> rows;
    for (const programme::MasterProgrammeProjectRow& row : m_view.weekProjects) {
        if (rows.emplace(row.project().id, row).second) {
            keys << row.project().id;
        }
    }
    sheetReconcile(m_cards, m_cardList, keys,
                   [&](const QString& id) { return new TeamSheetProjectCard(m_drags, m_controller, id); });
    for (const QString& id : keys) {
        m_cards.at(id)->setInputs(rows.at(id), m_view);
    }
    m_emptyBoard->setVisible(keys.isEmpty());
}

void TeamSheetPlanningPanels::updateToPlace() {
    const QList<programme::TeamSheetToPlaceRow> rows =
        programme::teamSheetToPlaceRows(m_view.weekAssignments, m_view.leavePeriods, m_view.availableOperatives, m_view.week);
    QStringList keys;
    std::map<QString, programme::TeamSheetToPlaceRow> byMember;
    for (const programme::TeamSheetToPlaceRow& row : rows) {
        if (byMember.emplace(row.member.id, row).second) {
            keys << row.member.id;
        }
    }
    sheetReconcile(m_toPlaceLines, m_toPlaceList, keys,
                   [&](const QString& id) { return new TeamSheetToPlaceLine(m_controller, byMember.at(id)); });
    for (const QString& id : keys) {
        m_toPlaceLines.at(id)->setInputs(byMember.at(id), m_view.canEdit);
    }
    m_allPlaced->setVisible(keys.isEmpty());
    m_toPlaceScroll->setVisible(!keys.isEmpty());
    m_toPlaceTable->adjustSize();
    m_toPlaceTable->resize(kToPlaceTableWidth, m_toPlaceTable->sizeHint().height());
    m_toPlaceScroll->setFixedHeight(m_toPlaceTable->height() + m_toPlaceScroll->horizontalScrollBar()->sizeHint().height() + 4);
}

} // namespace corvane::team_plan
