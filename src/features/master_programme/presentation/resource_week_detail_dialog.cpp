/*
 * Shows one person's projects in one week and lets the user hand the selected one to a colleague
 * who is free. The selected project and the cover dates are the state, and each change to them
 * ends in render(), which rebuilds the scrolling content from scratch, candidates included.
 * Choosing a candidate stores the reallocation and accepts the dialog, while Close rejects it
 * without storing anything. ask() wraps this into a task that callers can await.
 */
#include "features/master_programme/presentation/resource_week_detail_dialog.h"

#include "core/async/tasks.h"
#include "core/theme/readable_ink.h"
#include "core/time/calendar.h"
#include "features/master_programme/domain/resource_plan_cells.h"
#include "features/master_programme/presentation/master_programme_dialog_kit.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>

namespace corvane::master_programme {

namespace {


// Writes a style sheet colour with its alpha on the 0 to 255 scale: 0.12 × 255 = 30.6, so 31. Any
// alpha in the packed colour is ignored.
QString rgba(quint32 colour, double opacity) {
    const QColor c = QColor::fromRgba(colour);
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(qRound(opacity * 255));
}

// A project of the week: tinted when selected, a radio mark when it can be chosen.
class WeekProjectTile : public QFrame {
public:
    WeekProjectTile(const MasterProgrammeProjectRow& row, bool selected, bool choosable, std::function<void()> tapped)
        : m_selected(selected), m_choosable(choosable), m_tapped(std::move(tapped)) {
        setObjectName(QStringLiteral("week-project-") + row.project().id);
        setProperty("selected", selected);
        if (choosable) {
            setCursor(Qt::PointingHandCursor);
        }
        auto* layout = new QHBoxLayout(this);
        // The wider left margin makes room for the radio mark, which paintEvent() draws from 14 to
        // 30, with 10 px left before the text.
        layout->setContentsMargins(choosable ? 40 : 14, 10, 14, 10);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(dialogText(row.project().projectName, QStringLiteral("font-weight: 700; color: #0F172A; background: transparent;")));
        texts->addWidget(dialogText(row.startDate().toString(kDialogDate) + QStringLiteral(" – ") + row.endDate().toString(kDialogDate),
                                    QStringLiteral("color: #475569; background: transparent;")));
        layout->addLayout(texts, 1);
    }
    bool hasRadioMark() const { return m_choosable; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor accent = QColor::fromRgba(kResourcePurple);
        QColor fill = accent;
        fill.setAlphaF(0.13);
        painter.setPen(QPen(m_selected ? accent : QColor(0xE2, 0xE8, 0xF0), 1));
        painter.setBrush(m_selected ? fill : QColor(0xF8, 0xFA, 0xFC));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        if (m_choosable) {
            const QRectF mark(14, height() / 2.0 - 8, 16, 16);
            painter.setPen(QPen(m_selected ? accent : QColor(0x94, 0xA3, 0xB8), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(mark);
            if (m_selected) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(accent);
                // Shrinking the 16 px ring by 4 px on each side leaves an 8 px dot in its middle.
                painter.drawEllipse(mark.adjusted(4, 4, -4, -4));
            }
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (m_choosable && event->button() == Qt::LeftButton && m_tapped) {
            // The tap leads to selectProject() and render(), which clears the list this tile sits
            // in. The function is copied to the stack first so that it outlives the tile's own
            // member, and nothing of the tile is touched after the call.
            auto tapped = m_tapped;
            tapped();
            return;
        }
        QFrame::mouseReleaseEvent(event);
    }

private:
    bool m_selected;
    bool m_choosable;
    std::function<void()> m_tapped;
};


} // namespace

// The inputs are moved into m_inputs first, so the role is read from there and not from the
// emptied parameter. The body then goes in a fixed order: select a project, derive the cover dates
// from it, build the frame, and only then render(), which needs all three.
ResourceWeekDetailDialog::ResourceWeekDetailDialog(ResourceWeekDetailInputs inputs, CoverDatePick pick, QWidget* parent)
    : QDialog(parent), m_inputs(std::move(inputs)), m_staffRole(staffRoleOfResourceRole(m_inputs.role)), m_pick(std::move(pick)) {
    setWindowTitle(m_inputs.person.name + QStringLiteral(" • Weekly projects"));
    // The first project is selected at the start. In a week without projects selectedRow() finds
    // nothing, and render() leaves out the whole hand-over part.
    if (!m_inputs.week.projects.isEmpty()) {
        m_selectedId = m_inputs.week.projects.first().project().id;
    }
    resetCoverDates();
    QVBoxLayout* outer = dialogColumn(this, QStringLiteral("resource-week-detail-dialog"), 720);
    outer->addWidget(dialogHeading(windowTitle(), QStringLiteral("week-detail-title")));
    const QDate monday = m_inputs.week.weekStart;
    // The week runs over seven days including its first, hence six added: a week from the 3rd is
    // shown up to the 9th.
    auto* range = dialogText(monday.toString(kDialogDate) + QStringLiteral(" – ") + calendar::addDays(monday, 6).toString(kDialogDate),
                             QStringLiteral("color: #475569;"));
    range->setObjectName(QStringLiteral("week-detail-range"));
    outer->addWidget(range);
    // m_content is the layout that render() clears and fills, so the scroll list has to exist
    // before the first render() below.
    QScrollArea* scroll = dialogScrollList(m_content, 10);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setMinimumHeight(440);
    outer->addWidget(scroll, 1);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* close = dialogButton(QStringLiteral("Close"), QStringLiteral("week-detail-close"), kDialogTextButton);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    actions->addWidget(close);
    outer->addLayout(actions);
    render();
}

// Searches by id each time, so no pointer is kept between renders. The result points into
// m_inputs.week.projects and is good only while that list is unchanged. It is null when no project
// has the selected id.
const MasterProgrammeProjectRow* ResourceWeekDetailDialog::selectedRow() const {
    for (const MasterProgrammeProjectRow& row : m_inputs.week.projects) {
        if (row.project().id == m_selectedId) {
            return &row;
        }
    }
    return nullptr;
}

void ResourceWeekDetailDialog::resetCoverDates() {
    // Without a selected project the dates are left as they were.
    if (const MasterProgrammeProjectRow* row = selectedRow()) {
        std::tie(m_start, m_end) = presetResourceCoverDates(*row, m_inputs.week.weekStart);
    }
}

// A resource role with no matching staff role cannot be handed over, so the selection stays put;
// its tiles are not choosable either. Otherwise the dates must follow the new id, as those of the
// previous project need not suit this one, and render() comes last to show both.
void ResourceWeekDetailDialog::selectProject(const QString& projectId) {
    if (!m_staffRole) {
        return;
    }
    m_selectedId = projectId;
    resetCoverDates();
    render();
}

void ResourceWeekDetailDialog::render() {
    clearDialogList(m_content);
    // The old date buttons belonged to the content just cleared. They are made again only for a
    // site manager with a selected project, so in the other cases these must read as null and not
    // point at dead widgets.
    m_from = nullptr;
    m_to = nullptr;
    const auto [status, colour] = resourceWeekStatus(m_inputs.week);
    auto* statusBox = dialogText(status, QStringLiteral("background: %1; color: %2; border-radius: 10px; padding: 10px; font-weight: 600;")
                                             .arg(rgba(colour, 0.12), readableInk(QColor::fromRgba(colour), tintOver(QColor::fromRgba(colour), 0.12)).name()));
    statusBox->setObjectName(QStringLiteral("week-detail-status"));
    m_content->addWidget(statusBox);
    m_content->addWidget(dialogText(QStringLiteral("Projects"), QStringLiteral("font-weight: 700; color: #0F172A;")));
    for (const MasterProgrammeProjectRow& row : m_inputs.week.projects) {
        const QString id = row.project().id;
        // The id is copied into the callback, because the tile can be tapped long after this loop
        // has ended.
        m_content->addWidget(new WeekProjectTile(row, id == m_selectedId, m_staffRole.has_value(), [this, id] { selectProject(id); }));
    }
    const MasterProgrammeProjectRow* selected = selectedRow();
    // Without a staff role, or without a selected project, the dialog stops at the status and the
    // project list.
    if (m_staffRole && selected) {
        const QString label = projectStaffRoleLabel(*m_staffRole);
        // Only site managers can be replaced for part of a project. Other roles get no date
        // buttons, so the preset dates stand unless setCoverDates() is called.
        if (*m_staffRole == ProjectStaffRole::SiteManager) {
            m_content->addWidget(dialogText(QStringLiteral("Cover period"), QStringLiteral("font-weight: 700; color: #0F172A;")));
            m_content->addWidget(dialogText(QStringLiteral("The selected Site Manager replaces the current cover only for these dates. "
                                                           "Existing cover continues before and afterwards."),
                                            QStringLiteral("color: #475569;")));
            auto* dates = new QWidget;
            auto* row = new QHBoxLayout(dates);
            row->setContentsMargins(0, 0, 0, 0);
            m_from = dialogButton(QStringLiteral("From ") + m_start.toString(kDialogDate), QStringLiteral("week-cover-from"), kDialogOutlinedButton);
            m_to = dialogButton(QStringLiteral("To ") + m_end.toString(kDialogDate), QStringLiteral("week-cover-to"), kDialogOutlinedButton);
            // A slot cannot wait for a coroutine, so the task is started and left to finish on its
            // own; the new dates come back through setCoverDates().
            connect(m_from, &QPushButton::clicked, this, [this] { fireAndForget(pickStart()); });
            connect(m_to, &QPushButton::clicked, this, [this] { fireAndForget(pickEnd()); });
            row->addWidget(m_from, 1);
            row->addWidget(m_to, 1);
            m_content->addWidget(dates);
        }
        m_content->addWidget(dialogText(QStringLiteral("Recommended available ") + label + QStringLiteral("s"),
                                        QStringLiteral("font-weight: 700; color: #0F172A;")));
        auto* sentence = dialogText(*m_staffRole == ProjectStaffRole::SiteManager
                                        ? QStringLiteral("Availability is checked only across the selected cover dates.")
                                        : QStringLiteral("Availability is checked across the full date range of ") +
                                              selected->project().projectName + QStringLiteral("."),
                                    QStringLiteral("color: #475569;"));
        sentence->setObjectName(QStringLiteral("week-detail-availability"));
        m_content->addWidget(sentence);
        // Without the right to manage, a sentence takes the place of the candidates. No button is
        // made, so the dialog cannot produce a choice.
        if (!m_inputs.mayManage) {
            auto* refused = dialogText(QStringLiteral("Admin or Manager access is required to reallocate projects."),
                                       QStringLiteral("color: #64748B;"));
            refused->setObjectName(QStringLiteral("week-detail-refused"));
            m_content->addWidget(refused);
        } else {
            int offered = 0;
            for (const StaffCandidate& candidate : m_inputs.candidates) {
                // Availability is tested again on each render against the current project and
                // dates, so changing a cover date can add or remove people from the list.
                if (!resourceCandidateAvailable(candidate.name, *m_staffRole, *selected, m_inputs.rows, m_start, m_end)) {
                    continue;
                }
                ++offered;
                const QString text = *m_staffRole == ProjectStaffRole::SiteManager
                                         ? QStringLiteral("⇄  Use ") + candidate.name + QStringLiteral(" for these dates")
                                         : QStringLiteral("⇄  Reallocate to ") + candidate.name;
                auto* button = dialogButton(text, QStringLiteral("week-candidate"), kDialogTonalButton);
                // All candidate buttons share one object name, by which candidateButtons() finds
                // them; this property tells them apart.
                button->setProperty("candidate", candidate.name);
                // The callback keeps its own copy of the row, since the pointer leads into the
                // dialog's inputs. The dates are read at the click instead, and they match the
                // list on screen because setting them renders it again.
                const MasterProgrammeProjectRow chosenRow = *selected;
                connect(button, &QPushButton::clicked, this, [this, candidate, chosenRow] {
                    // The choice is stored before accept(), so it is already in place when the
                    // dialog reports that it has finished.
                    m_choice = ResourceReallocation{chosenRow, candidate, m_start, m_end};
                    accept();
                });
                m_content->addWidget(button);
            }
            // The count covers both an empty candidate list and one in which nobody passed the
            // test.
            if (offered == 0) {
                auto* none = dialogText(QStringLiteral("No other team member with this specialism is free for the complete project period."),
                                        QStringLiteral("color: #64748B;"));
                none->setObjectName(QStringLiteral("week-detail-none-free"));
                m_content->addWidget(none);
            }
        }
    }
    // Keeps the entries together at the top when they do not fill the scroll area.
    m_content->addStretch(1);
}

QList<QWidget*> ResourceWeekDetailDialog::projectTiles() const {
    return dialogListEntries(m_content, QStringLiteral("week-project-"));
}

QList<QPushButton*> ResourceWeekDetailDialog::candidateButtons() const {
    QList<QPushButton*> buttons;
    for (int i = 0; i < m_content->count(); ++i) {
        // The layout also holds labels, tiles and the closing stretch, which has no widget. The
        // cast turns all of these into null, and the name then singles out the candidates.
        auto* button = qobject_cast<QPushButton*>(m_content->itemAt(i)->widget());
        if (button && button->objectName() == QStringLiteral("week-candidate")) {
            buttons.append(button);
        }
    }
    return buttons;
}

// Stores the pair as given, so the caller must keep the start on or before the end. The new
// render() also tests every candidate against the new dates.
void ResourceWeekDetailDialog::setCoverDates(QDate start, QDate end) {
    m_start = start;
    m_end = end;
    render();
}

// The limits for the picker are worked out from the selected project and the current range at the
// moment of the call. The new range is handed to setCoverDates(), so a changed start refreshes the
// buttons and the candidates together.
QCoro::Task<void> ResourceWeekDetailDialog::pickStart() {
    return pickRangeEnd(this, m_pick, coverPickWithin(selectedRow(), RangeEnd::Start, m_start, m_end, QStringLiteral("Choose replacement cover start")),
                        &ResourceWeekDetailDialog::setCoverDates);
}

QCoro::Task<void> ResourceWeekDetailDialog::pickEnd() {
    return pickRangeEnd(this, m_pick, coverPickWithin(selectedRow(), RangeEnd::End, m_start, m_end, QStringLiteral("Choose cover end date")),
                        &ResourceWeekDetailDialog::setCoverDates);
}

QCoro::Task<std::optional<ResourceReallocation>> ResourceWeekDetailDialog::ask(QWidget* context, ResourceWeekDetailInputs inputs,
                                                                              CoverDatePick pick) {
    // The dialog is a child of context and can be destroyed with it while the task is still
    // waiting. The QPointer then turns null, where a plain pointer would dangle.
    QPointer<ResourceWeekDetailDialog> dialog = new ResourceWeekDetailDialog(std::move(inputs), std::move(pick), context);
    return askModalDialog<ResourceReallocation>(dialog, &ResourceWeekDetailDialog::choice);
}

} // namespace corvane::master_programme
