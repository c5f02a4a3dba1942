/*
 * Lets the user edit the company targets and twelve monthly percentages as text, and turns them
 * into a planning basis only when Apply is pressed. The constructor fills a scrolling body from
 * the basis it is given and puts the button row under it. Each month edit goes through entries()
 * to refresh the allocated badge, and apply() has the same entries() checked. A failed check shows
 * its message and keeps the dialog open; a passed one stores the result in m_accepted and closes
 * it. Width changes only rearrange the month fields.
 */
#include "features/reports/presentation/portfolio/planning_basis_dialog.h"

#include "features/reports/domain/portfolio/portfolio_report_formats.h"

#include "core/theme/corvane_theme.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::reports {
namespace {

const QString kPlanningInk = QStringLiteral("#111832");
const QString kPlanningMuted = QStringLiteral("#475569");

QLabel* planningLabel(const QString& text, const QString& objectName, const QString& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setStyleSheet(style);
    // Labels wrap by default because the body cannot scroll sideways; a caller that needs a single
    // line must turn this off afterwards.
    label->setWordWrap(true);
    return label;
}

QLabel* heading(const QString& text, QWidget* parent) {
    return planningLabel(text, QStringLiteral("planningHeading"),
                         QStringLiteral("color: %1; font-size: 15px; font-weight: 700;").arg(kPlanningInk), parent);
}

QLabel* note(const QString& text, QWidget* parent) {
    return planningLabel(text, QStringLiteral("planningNote"), QStringLiteral("color: %1;").arg(kPlanningMuted), parent);
}

// A label in small type above a numeric field, with an optional prefix and suffix around it.
QWidget* planningField(const QString& label, QLineEdit* field, const QString& prefix, const QString& suffix,
                       const QString& labelName, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(planningLabel(label, labelName, QStringLiteral("color: %1; font-size: 11px;").arg(kPlanningMuted), holder));
    auto* box = new QFrame(holder);
    box->setObjectName(QStringLiteral("planningFieldBox"));
    // The selector names the box itself, so the border is not repeated on the labels inside, which
    // are QFrames as well.
    box->setStyleSheet(QStringLiteral("QFrame#planningFieldBox { border: 1px solid #D7DEE9; border-radius: 10px; background: #FFFFFF; }"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(10, 2, 10, 2);
    if (!prefix.isEmpty()) {
        row->addWidget(planningLabel(prefix, QStringLiteral("planningPrefix"), QStringLiteral("border: none;"), box));
    }
    // The field arrives with another parent and now belongs to the box. Pointers the dialog keeps
    // to it stay valid as long as the box lives.
    field->setParent(box);
    field->setFrame(false);
    // This hint only steers on-screen keyboards. Letters can still be typed, so the text has to be
    // checked when the settings are applied.
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
    row->addWidget(field, 1);
    if (!suffix.isEmpty()) {
        row->addWidget(planningLabel(suffix, QStringLiteral("planningSuffix"), QStringLiteral("border: none;"), box));
    }
    layout->addWidget(box);
    return holder;
}

} // namespace

PlanningBasisDialog::PlanningBasisDialog(const PortfolioPlanningBasis& basis, const ReportingPeriod& period, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("planningBasisDialog"));
    setWindowTitle(QStringLiteral("Report planning basis"));
    // The body and its texts use fixed light colours, so the dialog takes the light theme
    // unconditionally to match them.
    CorvaneTheme::apply(this, CorvaneTheme::light());
    // The dialog works on text copies of the basis. The caller's basis is not written to, whatever
    // is typed.
    const PlanningBasisEntries start = PlanningBasisEntries::from(basis);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("planningScroll"));
    // The body follows the width of the scroll area, so its labels wrap to fit. As the horizontal
    // scroll bar is off, anything wider than the view could not be reached.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("planningBody"));
    body->setStyleSheet(QStringLiteral("QWidget#planningBody { background: #FFFFFF; }"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(24, 22, 24, 22);
    layout->setSpacing(12);

    layout->addWidget(planningLabel(QStringLiteral("Report planning basis"), QStringLiteral("planningTitle"),
                                    QStringLiteral("color: %1; font-size: 20px; font-weight: 700;").arg(kPlanningInk), body));
    layout->addWidget(note(QStringLiteral("Set the company targets used for performance and tender requirement calculations."), body));

    auto* periodBox = new QFrame(body);
    periodBox->setObjectName(QStringLiteral("planningPeriodBox"));
    periodBox->setStyleSheet(QStringLiteral("QFrame#planningPeriodBox { background: #F1F5F9; border-radius: 12px; }"));
    auto* periodRow = new QHBoxLayout(periodBox);
    periodRow->setContentsMargins(14, 10, 14, 10);
    auto* periodText = new QVBoxLayout();
    periodText->addWidget(planningLabel(QStringLiteral("SELECTED REPORTING PERIOD"), QStringLiteral("planningPeriodCaption"),
                                        QStringLiteral("color: %1; font-size: 11px; font-weight: 600;").arg(kPlanningMuted), periodBox));
    periodText->addWidget(planningLabel(portfolioLongDate(period.start) + QStringLiteral("  \u2013  ") + portfolioLongDate(period.end),
                                        QStringLiteral("planningPeriod"),
                                        QStringLiteral("color: %1; font-weight: 700;").arg(kPlanningInk), periodBox));
    periodRow->addLayout(periodText, 1);
    periodRow->addWidget(planningLabel(QStringLiteral("Set from the report header"), QStringLiteral("planningPeriodSource"),
                                       QStringLiteral("color: %1;").arg(kPlanningMuted), periodBox));
    layout->addWidget(periodBox);

    layout->addWidget(heading(QStringLiteral("Company planning targets"), body));
    layout->addWidget(note(QStringLiteral("These figures drive the turnover, gross-profit and required tender-value calculations."), body));
    auto* targets = new QHBoxLayout();
    targets->setSpacing(12);
    m_turnover = new QLineEdit(start.turnover, body);
    m_turnover->setObjectName(QStringLiteral("planningTurnover"));
    m_margin = new QLineEdit(start.margin, body);
    m_margin->setObjectName(QStringLiteral("planningMargin"));
    targets->addWidget(planningField(QStringLiteral("Annual turnover target"), m_turnover, QStringLiteral("£ "), {},
                                     QStringLiteral("planningFieldLabel"), body),
                       1);
    targets->addWidget(planningField(QStringLiteral("Target gross margin"), m_margin, {}, QStringLiteral("%"),
                                     QStringLiteral("planningFieldLabel"), body),
                       1);
    layout->addLayout(targets);

    auto* phasingHead = new QHBoxLayout();
    auto* phasingText = new QVBoxLayout();
    phasingText->addWidget(heading(QStringLiteral("Monthly tender target phasing"), body));
    phasingText->addWidget(note(QStringLiteral("Allocate 100% of the annual tender requirement across the 12 months below."), body));
    phasingHead->addLayout(phasingText, 1);
    // Created before the month fields because their textChanged handler writes to it.
    m_allocated = planningLabel({}, QStringLiteral("phasingAllocated"),
                                QStringLiteral("background: #EEF2FF; color: #4F46E5; border-radius: 12px; padding: 4px 12px; font-weight: 700;"),
                                body);
    // The badge sits beside the wrapping phasing text and must stay on one line to keep its pill
    // shape.
    m_allocated->setWordWrap(false);
    phasingHead->addWidget(m_allocated, 0, Qt::AlignTop);
    layout->addLayout(phasingHead);

    m_monthGrid = new QWidget(body);
    m_monthGrid->setObjectName(QStringLiteral("planningMonths"));
    m_monthLayout = new QGridLayout(m_monthGrid);
    m_monthLayout->setContentsMargins(0, 0, 0, 0);
    m_monthLayout->setSpacing(10);
    // Months count from the start of the reporting period and not from January. For a period
    // starting on 15 April, index 0 is April and index 11 is March of the next year.
    const QDate firstMonth(period.start.year(), period.start.month(), 1);
    for (int i = 0; i < 12; ++i) {
        // value(i) gives an empty text when the basis has fewer than twelve months, so there are
        // twelve fields in any case.
        auto* field = new QLineEdit(start.months.value(i), m_monthGrid);
        field->setObjectName(QStringLiteral("planningMonth"));
        field->setProperty("monthIndex", i);
        m_months.append(field);
        // Two lists run in step: m_months holds the edits that are read, m_monthFields the
        // labelled holders that are moved about the grid. The holders get no cell here;
        // arrangeMonths gives them one.
        m_monthFields.append(planningField(portfolioMonthName(firstMonth.addMonths(i)), field, {}, QStringLiteral("%"),
                                           QStringLiteral("planningMonthLabel"), m_monthGrid));
        // Connected after the starting text is set, so filling the fields does not fire it. The
        // first total therefore needs the explicit updateAllocated() at the end of the
        // constructor.
        connect(field, &QLineEdit::textChanged, this, [this] { updateAllocated(); });
    }
    layout->addWidget(m_monthGrid);

    auto* info = new QFrame(body);
    info->setObjectName(QStringLiteral("planningSources"));
    info->setStyleSheet(QStringLiteral("QFrame#planningSources { background: #F0FDF4; border: 1px solid #BBF7D0; border-radius: 12px; }"));
    auto* infoLayout = new QVBoxLayout(info);
    infoLayout->setContentsMargins(14, 12, 14, 12);
    infoLayout->addWidget(planningLabel(QStringLiteral("Automatically populated from Corvane"), QStringLiteral("planningSourcesTitle"),
                                        QStringLiteral("color: %1; font-weight: 700; border: none;").arg(kPlanningInk), info));
    auto* chips = new QGridLayout();
    int chip = 0;
    // These captions are fixed and laid out three to a row. "CVR forecasts" has index 4 and so
    // goes to row 1, column 1, counted from zero.
    for (const char* text : {"Leads & follow-ups", "Tender values & outcomes", "Programme dates", "Financial Statements", "CVR forecasts",
                             "Valuations & invoicing"}) {
        chips->addWidget(planningLabel(QStringLiteral("\u2714 ") + QString::fromUtf8(text), QStringLiteral("planningSourceChip"),
                                       QStringLiteral("background: #FFFFFF; color: #166534; border: 1px solid #BBF7D0; border-radius: 10px;"
                                                      " padding: 3px 10px;"),
                                       info),
                         chip / 3, chip % 3);
        ++chip;
    }
    infoLayout->addLayout(chips);
    infoLayout->addWidget(planningLabel(QStringLiteral("Complete those records in their normal project areas; the report reads the latest "
                                                       "saved information automatically."),
                                        QStringLiteral("planningSourcesNote"), QStringLiteral("color: %1; border: none;").arg(kPlanningMuted),
                                        info));
    layout->addWidget(info);

    m_error = planningLabel({}, QStringLiteral("planningError"),
                            QStringLiteral("background: #FEF2F2; color: #B91C1C; border: 1px solid #FECACA; border-radius: 10px; padding: 10px;"),
                            body);
    // A hidden widget takes no room in the layout, so the body shows no gap until apply() has a
    // message.
    m_error->hide();
    layout->addWidget(m_error);
    layout->addStretch(1);
    // The scroll area takes ownership of the body here, once its layout is complete.
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    // The buttons are added to the outer layout and not to the body, so they stay in view while
    // the body scrolls.
    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(24, 8, 24, 16);
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("planningCancel"));
    cancel->setProperty("buttonKind", QStringLiteral("text"));
    auto* applyButton = new QPushButton(QStringLiteral("Apply settings"), this);
    applyButton->setObjectName(QStringLiteral("planningApply"));
    applyButton->setProperty("buttonKind", QStringLiteral("filled"));
    buttons->addWidget(cancel);
    buttons->addWidget(applyButton);
    outer->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Apply goes through apply() and not straight to accept(), so that entries which fail the
    // check cannot close the dialog. Cancel rejects at once and leaves m_accepted alone.
    connect(applyButton, &QPushButton::clicked, this, [this] { apply(); });

    // 820 px wide where the window allows, never taller than it: the body scrolls instead.
    const QRect room = parent && parent->window() ? parent->window()->geometry()
                                                  : (QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry()
                                                                                   : QRect(0, 0, 1280, 900));
    // The 48 px keep a margin within the room. In a window of 700 by 600 the dialog becomes 652 by
    // 552; in one of 1920 by 1080 it stops at 820 by 860. The floors of 360 and 420 win when the
    // room is smaller still.
    resize(std::min(820, std::max(360, room.width() - 48)), std::min(860, std::max(420, room.height() - 48)));
    updateAllocated();
    // Qt holds back the resize event of a hidden widget until it is shown, so this call gives the
    // month fields their cells beforehand.
    arrangeMonths();
}

void PlanningBasisDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    arrangeMonths();
}

void PlanningBasisDialog::arrangeMonths() {
    // The room the month grid has inside the body's margins.
    const int offered = width() - 48;
    // A dialog 820 wide offers 772 and gets four columns, one 652 wide offers 604 and gets three.
    // The switch comes at a dialog width of 668.
    const int columns = offered >= 620 ? 4 : 3;
    // Most resizes keep the column count and end here. The first call places the fields only if
    // m_columns starts out as neither 3 nor 4.
    if (columns == m_columns) {
        return;
    }
    m_columns = columns;
    // All holders leave the grid before any is put back, so none keeps its old cell. They are not
    // deleted and keep their text.
    for (QWidget* field : m_monthFields) {
        m_monthLayout->removeWidget(field);
    }
    for (int i = 0; i < m_monthFields.size(); ++i) {
        // The month at index 7 stands in row 1, column 3 with four columns, and in row 2, column 1
        // with three.
        m_monthLayout->addWidget(m_monthFields[i], i / columns, i % columns);
    }
    // Runs over all four possible columns and not just those in use: after a change from four to
    // three, the empty last column would otherwise keep its stretch and hold a share of the width.
    for (int c = 0; c < 4; ++c) {
        m_monthLayout->setColumnStretch(c, c < columns ? 1 : 0);
    }
}

// Returns the raw text, unchecked, with the months in field order. The badge and the check on
// Apply both read it, so they work from the same values.
PlanningBasisEntries PlanningBasisDialog::entries() const {
    PlanningBasisEntries values;
    values.turnover = m_turnover->text();
    values.margin = m_margin->text();
    for (const QLineEdit* month : m_months) {
        values.months.append(month->text());
    }
    return values;
}

// Runs on each keystroke in a month field, so it also meets empty and half-typed text. It only
// displays the total; whether the entries are acceptable is decided on Apply.
void PlanningBasisDialog::updateAllocated() {
    m_allocated->setText(QString::number(allocatedPhasing(entries().months)) + QStringLiteral("% allocated"));
}

void PlanningBasisDialog::apply() {
    const std::variant<PortfolioPlanningBasis, QString> checked = checkPlanningBasisEntries(entries());
    // get_if gives null when the variant holds a basis, so past this block std::get cannot throw.
    if (const QString* message = std::get_if<QString>(&checked)) {
        m_error->setText(*message);
        // The typed values stay as they are for correction. The message remains until another
        // failed try replaces it or the dialog closes.
        m_error->show();
        return;
    }
    // Stored before accept(), which emits the accepted signal and ends a modal run, so whoever
    // reacts to that finds the result in place.
    m_accepted = std::get<PortfolioPlanningBasis>(checked);
    accept();
}

} // namespace corvane::reports
