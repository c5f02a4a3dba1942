/*
 * Lets the user revise the start and finish of one programme row, with a reason and a responsible
 * party, and returns the change as an adjustment. The members hold the state: the date pickers and
 * the follow-on toggle change it and then call refresh, which writes it back to the controls. The
 * apply button checks the two texts, builds the adjustment and emits applied. The function that
 * shows the sheet listens for that signal, stores the value and closes the sheet, so closing it
 * any other way yields no adjustment.
 */
#include "features/mobile/presentation/mobile_programme_date_adjustment_sheet.h"

#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/mobile/domain/mobile_values.h"
#include "features/mobile/presentation/widgets/mobile_bottom_sheet.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cstdlib>
#include <memory>

namespace corvane::mobile {

namespace {

const QString kMissingReason = QStringLiteral("Add the reason and responsibility before saving.");

// The follow-on line: a check circle when on, an empty circle when off, and its text.
class SuccessorToggle final : public QAbstractButton {
public:
    explicit SuccessorToggle(QWidget* parent)
        : QAbstractButton(parent) {
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(48);
        QFont font = this->font();
        font.setPixelSize(15);
        font.setWeight(QFont::DemiBold);
        setFont(font);
    }
    QSize sizeHint() const override { return {320, 48}; }
    // The column layout asks for heightForWidth only when this returns true; without it, wrapped
    // text would be cut off at the hinted height.
    bool hasHeightForWidth() const override { return true; }
    // Measures the wrapped text and adds 20 pixels of padding, never going below 48. At a width of
    // 320 the text is measured at 276 pixels but painted in 280, so it does not need more lines
    // than were measured. Two lines of 20 pixels give a height of 60.
    int heightForWidth(int width) const override {
        const QRect text = fontMetrics().boundingRect(QRect(0, 0, qMax(40, width - 44), 1000),
                                                      Qt::TextWordWrap, this->text());
        return qMax(48, text.height() + 20);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Centred vertically, so the circle stays level with the text when the label wraps and the
        // button grows.
        const QRectF circle(4, (height() - 22) / 2.0, 22, 22);
        if (isChecked()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0x22C55E));
            painter.drawEllipse(circle);
            QPen tick(QColor(0x0B1228), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            painter.setPen(tick);
            painter.drawPolyline(QPolygonF{circle.topLeft() + QPointF(6, 11.5),
                                           circle.topLeft() + QPointF(9.5, 15),
                                           circle.topLeft() + QPointF(16, 7.5)});
        } else {
            painter.setPen(QPen(QColor(0xB8BED2), 2));
            painter.setBrush(Qt::NoBrush);
            // Inset by half of the 2 pixel pen, so the ring's outer edge matches the filled circle
            // and the mark does not change size when toggled.
            painter.drawEllipse(circle.adjusted(1, 1, -1, -1));
        }
        painter.setPen(QColor(0xF4F6FB));
        painter.drawText(QRect(36, 0, width() - 40, height()), Qt::AlignVCenter | Qt::TextWordWrap, text());
    }
};

QString dayText(const QDate& date) {
    return mobileShortDate(DateTime::fromDate(date));
}

} // namespace

// Sets up two date pairs: the current dates, which stay fixed as the base of the move, and the
// revised dates, which the pickers change. Reopening an adjustment keeps its old dates as the
// base, so a second edit is still measured from where the row first stood and not from the earlier
// revision.
MobileProgrammeDateAdjustmentSheet::MobileProgrammeDateAdjustmentSheet(
    MobileProgrammeTask row, std::optional<MobileProgrammeDateAdjustment> existing,
    QList<MobileProgrammeTask> successors, QWidget* parent)
    : QWidget(parent)
    , m_row(std::move(row))
    , m_successors(std::move(successors)) {
    setObjectName(QStringLiteral("mobile-programme-adjust"));
    if (existing) {
        // The stored dates, which the first adjustment moved from.
        m_currentStart = existing->oldStart;
        m_currentFinish = existing->oldEnd;
    } else {
        // A row without a start falls back to today, and one without a finish to the current
        // start, so a row with neither shows today twice.
        m_currentStart = m_row.startDate ? m_row.startDate->date() : Clock::instance().today();
        m_currentFinish = m_row.endDate ? m_row.endDate->date() : m_currentStart;
    }
    // A new adjustment starts with revised dates equal to the current ones, while a reopened one
    // shows the dates chosen last time.
    m_start = existing ? existing->newStart : m_currentStart;
    m_finish = existing ? existing->newEnd : m_currentFinish;
    m_moveSuccessors = existing && existing->moveSuccessors;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* name = new QLabel(m_row.name, this);
    name->setObjectName(QStringLiteral("mobile-programme-adjust-name"));
    name->setWordWrap(true);
    name->setTextFormat(Qt::PlainText);
    name->setStyleSheet(QStringLiteral("color:#FFFFFF;font-size:22px;font-weight:900;"));
    column->addWidget(name);
    auto* current = new QLabel(
        QStringLiteral("Current: %1 - %2").arg(dayText(m_currentStart), dayText(m_currentFinish)), this);
    current->setObjectName(QStringLiteral("mobile-programme-adjust-current"));
    current->setStyleSheet(QStringLiteral("color:#B8C2DD;font-size:14px;font-weight:700;"));
    column->addWidget(current);

    QStringList notices;
    if (m_row.critical) {
        notices << QStringLiteral("This row is marked as critical path.");
    }
    if (!m_successors.isEmpty()) {
        // One successor reads "1 linked follow-on row found." and three read "3 linked follow-on
        // rows found."
        notices << QStringLiteral("%1 linked follow-on %2 found.")
                       .arg(m_successors.size())
                       .arg(m_successors.size() == 1 ? QStringLiteral("row") : QStringLiteral("rows"));
    }
    if (!notices.isEmpty()) {
        auto* notice = new QLabel(notices.join(QLatin1Char(' ')), this);
        notice->setObjectName(QStringLiteral("mobile-programme-adjust-notice"));
        notice->setWordWrap(true);
        notice->setTextFormat(Qt::PlainText);
        notice->setStyleSheet(QStringLiteral(
            "QLabel { background:#2A2418; border:1px solid rgba(250,204,21,115); border-radius:14px;"
            " color:#FDE68A; font-size:14px; font-weight:700; padding:12px 14px; }"));
        column->addWidget(notice);
    }

    m_startField = new MobileDateSelect(
        QStringLiteral("Revised start"), m_start, [this](QDate date) { pickRevisedStart(date); }, this);
    m_startField->setObjectName(QStringLiteral("mobile-programme-adjust-start"));
    m_finishField = new MobileDateSelect(
        QStringLiteral("Revised finish"), m_finish, [this](QDate date) { pickRevisedFinish(date); }, this);
    m_finishField->setObjectName(QStringLiteral("mobile-programme-adjust-finish"));
    // One above the other: side by side the dates do not fit a phone's width.
    column->addWidget(m_startField);
    column->addWidget(m_finishField);

    // The toggle exists only when there are successors to move, which is why refresh tests the
    // pointer before using it.
    if (!m_successors.isEmpty()) {
        m_toggle = new SuccessorToggle(this);
        m_toggle->setObjectName(QStringLiteral("mobile-programme-adjust-successors"));
        m_toggle->setChecked(m_moveSuccessors);
        // Listens to clicked and not toggled, because setChecked in refresh does not emit clicked
        // and so cannot call back into the handler.
        connect(m_toggle, &QAbstractButton::clicked, this, [this] { toggleSuccessors(); });
        column->addWidget(m_toggle);
    }

    column->addWidget(createMobileFieldLabel(QStringLiteral("Responsibility / fault"), this));
    m_responsibility = new MobileTextField(QStringLiteral("Responsibility / fault"), {}, this);
    m_responsibility->setObjectName(QStringLiteral("mobile-programme-adjust-responsibility"));
    column->addWidget(m_responsibility);
    column->addWidget(createMobileFieldLabel(QStringLiteral("Reason for date change"), this));
    m_reason = new MobileTextField(QStringLiteral("Reason for date change"),
                                   {.minLines = 3, .maxLines = 4, .voiceInput = true}, this);
    m_reason->setObjectName(QStringLiteral("mobile-programme-adjust-reason"));
    column->addWidget(m_reason);
    if (existing) {
        m_responsibility->setText(existing->responsibility);
        m_reason->setText(existing->reason);
    }

    // The button is not added to the column; the shell is given the sheet's applyButton()
    // separately. When apply returns nothing no signal is emitted, so the sheet stays open with
    // the input intact.
    m_apply = new MobilePrimaryButton(
        QStringLiteral("Apply date change"), QStringLiteral("\u2713"),
        [this] {
            if (const std::optional<MobileProgrammeDateAdjustment> adjustment = apply()) {
                emit applied(*adjustment);
            }
        },
        {}, this);
    m_apply->setObjectName(QStringLiteral("mobile-programme-adjust-apply"));
    // Has to come last, since it writes to both date fields and the toggle. It also gives the
    // toggle its first text.
    refresh();
}

// Only the four dates are filled in, as this adjustment serves just to work out the shift in the
// row's calendar. A shift of zero gets wording without a number of days.
QString MobileProgrammeDateAdjustmentSheet::toggleText() const {
    MobileProgrammeDateAdjustment move;
    move.oldStart = m_currentStart;
    move.oldEnd = m_currentFinish;
    move.newStart = m_start;
    move.newEnd = m_finish;
    const int shift = programmeSuccessorWorkingShift(m_row.calendar, move);
    if (shift == 0) {
        return QStringLiteral("Also review linked follow-on trades");
    }
    // The sign is dropped for display, so shifts of 3 and -3 both read "by 3 working days".
    const int days = std::abs(shift);
    return QStringLiteral("Move linked follow-on trades by %1 %2")
        .arg(days)
        .arg(days == 1 ? QStringLiteral("working day") : QStringLiteral("working days"));
}

// Keeps the start from passing the finish by pulling the finish along. With 10 to 14 June, picking
// a start of 17 June makes both 17 June; the old duration is not carried over.
void MobileProgrammeDateAdjustmentSheet::pickRevisedStart(const QDate& date) {
    m_start = date;
    if (m_finish < m_start) {
        m_finish = m_start;
    }
    refresh();
}

// The mirror case, where the date just picked wins: with 10 to 14 June, a finish of 5 June moves
// the start to 5 June as well.
void MobileProgrammeDateAdjustmentSheet::pickRevisedFinish(const QDate& date) {
    m_finish = date;
    if (m_finish < m_start) {
        m_start = m_finish;
    }
    refresh();
}

// The member is the source of truth. The click has already flipped the button's own checked state,
// and refresh sets it again from the member so the two agree.
void MobileProgrammeDateAdjustmentSheet::toggleSuccessors() {
    m_moveSuccessors = !m_moveSuccessors;
    refresh();
}

void MobileProgrammeDateAdjustmentSheet::refresh() {
    m_startField->setDate(m_start);
    m_finishField->setDate(m_finish);
    if (m_toggle) {
        m_toggle->setChecked(m_moveSuccessors);
        m_toggle->setText(toggleText());
        // The new text may wrap to a different number of lines, so the layout is told to ask for
        // the height again.
        m_toggle->updateGeometry();
    }
}

// Both texts are trimmed first, so input of spaces alone counts as missing and gets the message
// instead of an adjustment. The dates need no check here.
std::optional<MobileProgrammeDateAdjustment> MobileProgrammeDateAdjustmentSheet::apply() {
    const QString reason = m_reason->text().trimmed();
    const QString responsibility = m_responsibility->text().trimmed();
    if (reason.isEmpty() || responsibility.isEmpty()) {
        showCorvaneSnackBar(this, kMissingReason);
        return std::nullopt;
    }
    MobileProgrammeDateAdjustment adjustment;
    adjustment.taskId = m_row.id;
    adjustment.taskName = m_row.name;
    const QString trade = m_row.trade.trimmed();
    // A row without a trade takes the responsibility text, which is known to be non-empty at this
    // point.
    adjustment.trade = trade.isEmpty() ? responsibility : trade;
    adjustment.oldStart = m_currentStart;
    adjustment.oldEnd = m_currentFinish;
    adjustment.newStart = m_start;
    adjustment.newEnd = m_finish;
    adjustment.reason = reason;
    adjustment.responsibility = responsibility;
    // Stamped anew on each apply, so editing an existing adjustment replaces its earlier time.
    adjustment.adjustedAt = Clock::instance().now();
    // A reopened adjustment may carry the flag although no successors were passed in this time. No
    // toggle is shown then, so the flag is cleared here.
    adjustment.moveSuccessors = m_moveSuccessors && !m_successors.isEmpty();
    // The ids are recorded even when the successors are not to be moved; moveSuccessors alone
    // tells the two cases apart.
    for (const MobileProgrammeTask& successor : m_successors) {
        adjustment.successorIds << successor.id;
    }
    return adjustment;
}

// The arguments are taken by value because the task is suspended while the sheet is open, and the
// builder keeps its own copies for creating the sheet.
QCoro::Task<std::optional<MobileProgrammeDateAdjustment>>
showMobileProgrammeDateAdjustmentSheet(QWidget* context,
                                       std::optional<MobileProgrammeDateAdjustment> existing,
                                       QList<MobileProgrammeTask> successors, MobileProgrammeTask row) {
    // Shared between the signal handler and this coroutine; it stays empty unless applied was
    // emitted.
    auto result = std::make_shared<std::optional<MobileProgrammeDateAdjustment>>();
    std::function<MobileBottomSheetShell*()> build = [existing, successors, row, result]() {
        auto* sheet = new MobileProgrammeDateAdjustmentSheet(row, existing, successors);
        auto* shell = new MobileBottomSheetShell(QStringLiteral("\u21BB"), QColor(0x38BDF8),
                                                 QStringLiteral("Adjust dates"), sheet, sheet->applyButton());
        // The sheet is also the connection's context object, so the handler that captures it is
        // disconnected when the sheet is destroyed. The result is stored before the sheet is
        // finished, because the code after the await reads it.
        QObject::connect(sheet, &MobileProgrammeDateAdjustmentSheet::applied, sheet,
                         [sheet, result](const MobileProgrammeDateAdjustment& adjustment) {
                             *result = adjustment;
                             finishMobileBottomSheet(sheet, true);
                         });
        return shell;
    };
    MobileBottomSheetOptions options;
    options.transparentBarrier = true;
    co_await showMobileBottomSheet(context, build, options);
    const std::optional<MobileProgrammeDateAdjustment> chosen = *result;
    co_return chosen;
}

} // namespace corvane::mobile
