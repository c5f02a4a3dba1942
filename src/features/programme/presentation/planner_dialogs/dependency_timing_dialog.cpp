/*
 * Asks for the lag of a new link, in working days, and shows what that lag would do to the
 * successor's dates. The text of the input field is the single source of truth: the step buttons
 * and quick choices write to it, its change signal runs refresh, and refresh derives the status,
 * the Create button and the preview from it. The dependency_lag functions hold the parsing and
 * wording apart from any widget. askDependencyTiming wraps the dialog in a coroutine that gives
 * the chosen lag.
 */
#include "features/programme/presentation/planner_dialogs/dependency_timing_dialog.h"

#include "features/programme/domain/planner_date_formats.h"
#include "features/programme/presentation/planner_chart/row_tool_icons.h"
#include "features/programme/presentation/programme_calendar_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace corvane::programme {

namespace dependency_lag {

namespace {

// Compiled once and shared by later calls. Three digits at most is what bounds the lag to -999 to
// 999, and zero digits are allowed so that an empty field or a lone sign can stand while the user
// types.
const QRegularExpression& lagPattern() {
    static const QRegularExpression pattern(QStringLiteral("^[+-]?\\d{0,3}$"));
    return pattern;
}

QString typeLabel(DependencyType type) {
    // There is no default case, so compilers that check enum switches can point here when a type
    // is added. The return after the switch serves a value outside the enumerators.
    switch (type) {
    case DependencyType::finishStart:
        return QStringLiteral("Finish \u2192 Start");
    case DependencyType::startStart:
        return QStringLiteral("Start \u2192 Start");
    case DependencyType::finishFinish:
        return QStringLiteral("Finish \u2192 Finish");
    case DependencyType::startFinish:
        return QStringLiteral("Start \u2192 Finish");
    }
    return {};
}

QString workingDays(int size) {
    // Singular for exactly 1. No sign is handled here, so status passes a positive size.
    return QString::number(size) + (size == 1 ? QStringLiteral(" working day") : QStringLiteral(" working days"));
}

} // namespace

// Needs both tests: toInt refuses "", "+" and "-", which the pattern lets through, and the pattern
// refuses "1000", which toInt would read. "+5" passes both and gives 5.
std::optional<int> valueOf(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || !accepts(text)) {
        return std::nullopt;
    }
    return value;
}

// Tells whether the text may stand in the field, not whether it is a number: "-" is accepted here
// yet has no value.
bool accepts(const QString& text) {
    return lagPattern().match(text).hasMatch();
}

QString stepped(const QString& text, int step) {
    // Text without a value counts as 0, so a plus on an empty field gives "1". The clamp holds the
    // result within what accepts allows: 999 + 1 stays "999". A leading plus is dropped, so "+4"
    // stepped up becomes "5".
    return QString::number(std::clamp(valueOf(text).value_or(0) + step, -999, 999));
}

// Turns the sign into words: 2 gives "A gap of 2 working days." and -1 gives "1 working day of
// overlap." The missing value is handled first, since the later branches dereference it.
QString status(const std::optional<int>& value) {
    if (!value) {
        return QStringLiteral("Enter an offset from \u2212999 to +999.");
    }
    if (*value == 0) {
        return QStringLiteral("No gap between the linked endpoints.");
    }
    if (*value > 0) {
        return QStringLiteral("A gap of ") + workingDays(*value) + QStringLiteral(".");
    }
    return workingDays(std::abs(*value)) + QStringLiteral(" of overlap.");
}

QString typeLine(DependencyType type) {
    return shortName(type) + QStringLiteral(" \u00B7 ") + typeLabel(type);
}

} // namespace dependency_lag

namespace {

QLabel* timingLabel(const QString& text, const QString& name, const QString& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}

// A name cut after three lines, as the panel has room for.
QLabel* endpointName(const QString& name, const QString& objectName, QWidget* parent) {
    auto* label = timingLabel(name, objectName, QStringLiteral("color: #10182E; font-weight: 800;"), parent);
    // Caps the height at three lines plus 2 px; the rest is clipped without an ellipsis.
    label->setMaximumHeight(label->fontMetrics().lineSpacing() * 3 + 2);
    return label;
}

} // namespace

DependencyTimingDialog::DependencyTimingDialog(DependencyTimingRequest request, QWidget* parent)
    : ProgrammeDialogFrame(QStringLiteral("Set dependency timing"), QStringLiteral("Choose a gap or overlap in working days."),
                           rowToolPixmap(RowToolIcon::dependencyTree, QColor(0xB8, 0xA9, 0xFF), 23), 580, parent),
      m_request(std::move(request)) {
    // The request has already been moved into m_request, so everything below reads from the
    // member; the parameter no longer holds reliable data.
    setObjectName(QStringLiteral("dependencyTimingDialog"));
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(22, 18, 22, 18);
    layout->setSpacing(10);

    auto* panel = new QWidget(body);
    panel->setObjectName(QStringLiteral("dependencyTimingEndpoints"));
    // Makes the widget paint the background from its style sheet. The rule is tied to the object
    // name, so the labels inside do not take on the fill and rounding.
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#dependencyTimingEndpoints { background: #EEF1FA; border-radius: 14px; }"));
    auto* panelLayout = new QVBoxLayout(panel);
    auto* ends = new QHBoxLayout;
    const QString caption = QStringLiteral("color: #5A648A; font-size: 11px; font-weight: 700;");
    auto* predecessor = new QVBoxLayout;
    predecessor->addWidget(timingLabel(QStringLiteral("PREDECESSOR"), QStringLiteral("dependencyTimingPredecessorCaption"), caption, panel));
    predecessor->addWidget(endpointName(m_request.predecessorName, QStringLiteral("dependencyTimingPredecessor"), panel));
    auto* successor = new QVBoxLayout;
    successor->addWidget(timingLabel(QStringLiteral("SUCCESSOR"), QStringLiteral("dependencyTimingSuccessorCaption"), caption, panel));
    successor->addWidget(endpointName(m_request.successorName, QStringLiteral("dependencyTimingSuccessor"), panel));
    auto* arrow = new QLabel(panel);
    arrow->setPixmap(rowToolPixmap(RowToolIcon::arrowRight, QColor(0x6D, 0x5B, 0xD0), 22));
    ends->addLayout(predecessor, 1);
    ends->addWidget(arrow);
    ends->addLayout(successor, 1);
    panelLayout->addLayout(ends);
    panelLayout->addWidget(timingLabel(dependency_lag::typeLine(m_request.type), QStringLiteral("dependencyTimingType"),
                                       QStringLiteral("color: #2B2556; font-weight: 700;"), panel));
    layout->addWidget(panel);

    layout->addWidget(timingLabel(QStringLiteral("WORKING DAY OFFSET"), QStringLiteral("dependencyTimingCaption"),
                                  QStringLiteral("color: #B7C3D9; font-size: 11px; font-weight: 700;"), body));
    auto* controls = new QHBoxLayout;
    auto* minus = dialogFrameButton(QStringLiteral("\u2212"), QStringLiteral("dependency-lag-minus"), QStringLiteral("outlined"), body);
    minus->setToolTip(QStringLiteral("Reduce offset by one working day"));
    // Starts as a valid lag, so the dialog can be confirmed straight away with no gap.
    m_input = new QLineEdit(QStringLiteral("0"), body);
    m_input->setObjectName(QStringLiteral("dependency-lag-input"));
    m_input->setAlignment(Qt::AlignCenter);
    m_input->setPlaceholderText(QStringLiteral("0"));
    m_input->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The same pattern as lagPattern, and the two have to stay alike, or the field would take text
    // that valueOf then refuses. The validator limits typing only; setText goes past it, which is
    // why the value is still checked when read.
    m_input->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[+-]?\\d{0,3}$")), m_input));
    m_input->setStyleSheet(QStringLiteral("font-size: 26px; font-weight: 800;"));
    auto* suffix = timingLabel(QStringLiteral("days"), QStringLiteral("dependencyTimingSuffix"), QStringLiteral("color: #B7C3D9;"), body);
    auto* plus = dialogFrameButton(QStringLiteral("+"), QStringLiteral("dependency-lag-plus"), QStringLiteral("outlined"), body);
    plus->setToolTip(QStringLiteral("Increase offset by one working day"));
    controls->addWidget(minus);
    controls->addWidget(m_input, 1);
    controls->addWidget(suffix);
    controls->addWidget(plus);
    layout->addLayout(controls);

    m_status = timingLabel({}, QStringLiteral("dependencyTimingStatus"), QStringLiteral("color: #E6ECF7;"), body);
    m_status->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_status);
    auto* quick = new QHBoxLayout;
    quick->addStretch(1);
    const QList<std::pair<QString, int>> choices{
        {QStringLiteral("Overlap 1 day"), -1}, {QStringLiteral("No gap"), 0}, {QStringLiteral("Gap 1 day"), 1}};
    for (const auto& [text, value] : choices) {
        // The name adds 1 to the value, so -1, 0 and 1 become dependencyLagQuick0 to
        // dependencyLagQuick2 with no minus sign in them.
        auto* choice = dialogFrameButton(text, QStringLiteral("dependencyLagQuick%1").arg(value + 1), QStringLiteral("outlined"), body);
        // The init-capture copies the number into the handler, which runs long after the loop;
        // C++17 does not allow a structured binding to be captured by its bare name.
        connect(choice, &QPushButton::clicked, this, [this, value = value] { setLagText(QString::number(value)); });
        quick->addWidget(choice);
    }
    quick->addStretch(1);
    layout->addLayout(quick);

    m_preview = new QWidget(body);
    m_preview->setObjectName(QStringLiteral("dependencyTimingPreview"));
    m_preview->setAttribute(Qt::WA_StyledBackground);
    m_preview->setStyleSheet(QStringLiteral("#dependencyTimingPreview { background: #18223D; border-radius: 12px; }"));
    auto* previewLayout = new QVBoxLayout(m_preview);
    previewLayout->addWidget(timingLabel(QStringLiteral("SUCCESSOR DATES"), QStringLiteral("dependencyTimingPreviewCaption"),
                                         QStringLiteral("color: #B7C3D9; font-size: 11px; font-weight: 700;"), m_preview));
    m_previewDates = timingLabel({}, QStringLiteral("dependencyTimingPreviewDates"),
                                 QStringLiteral("color: white; font-weight: 800; font-size: 15px;"), m_preview);
    previewLayout->addWidget(m_previewDates);
    layout->addWidget(m_preview);
    layout->addStretch(1);

    auto* footer = new QWidget;
    auto* actions = new QHBoxLayout(footer);
    actions->setContentsMargins(22, 12, 22, 14);
    actions->addStretch(1);
    auto* cancel = dialogFrameButton(QStringLiteral("Cancel link"), QStringLiteral("dependencyTimingCancel"), QStringLiteral("text"), footer);
    m_create = dialogFrameButton(QStringLiteral("Create link"), QStringLiteral("dependencyTimingCreate"), QStringLiteral("filled"), footer);
    m_create->setIcon(rowToolIcon(RowToolIcon::dependencyTree, Qt::white, 16));
    actions->addWidget(cancel);
    actions->addWidget(m_create);
    setContent(body, footer);

    // Steps from the text as it stands at the click, so a number typed by hand is the starting
    // point for the next step.
    connect(minus, &QPushButton::clicked, this, [this] { setLagText(dependency_lag::stepped(m_input->text(), -1)); });
    connect(plus, &QPushButton::clicked, this, [this] { setLagText(dependency_lag::stepped(m_input->text(), 1)); });
    // Typing, steps and quick choices all reach refresh through this one connection.
    connect(m_input, &QLineEdit::textChanged, this, &DependencyTimingDialog::refresh);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_create, &QPushButton::clicked, this, [this] {
        // Stored before accept(), because whoever is told that the dialog finished may read the
        // chosen lag at once. Without a value the dialog stays open.
        m_chosen = dependency_lag::valueOf(m_input->text());
        if (m_chosen) {
            accept();
        }
    });
    // The initial "0" was set before textChanged was connected, so the first status and preview
    // have to be asked for here.
    refresh();
}

void DependencyTimingDialog::setLagText(const QString& text) {
    // Emits textChanged, and so runs refresh, only when the text differs; choosing "No gap" at "0"
    // changes nothing.
    m_input->setText(text);
}

// One parse feeds all three parts, so they cannot disagree: with "-" in the field the status asks
// for an offset, Create is disabled and the preview is hidden, so dates of an earlier lag are not
// left in view.
void DependencyTimingDialog::refresh() {
    const std::optional<int> value = dependency_lag::valueOf(m_input->text());
    m_status->setText(dependency_lag::status(value));
    m_create->setEnabled(value.has_value());
    m_preview->setVisible(value.has_value());
    // The preview callback is optional and is tested before the call; it takes the lag and returns
    // the successor's start and finish.
    if (value && m_request.preview) {
        const auto [start, finish] = m_request.preview(*value);
        m_previewDates->setText(plannerDateText(start) + QStringLiteral("  \u2192  ") + plannerDateText(finish));
    }
}

// Takes the request by value because this is a coroutine: the frame then owns it, where a
// reference could dangle once the caller moves on.
QCoro::Task<std::optional<int>> askDependencyTiming(QWidget* parent, DependencyTimingRequest request) {
    auto* dialog = new DependencyTimingDialog(std::move(request), parent);
    QCoro::Task<std::optional<int>> asking =
        answerOfDialog<int>(dialog, [](const DependencyTimingDialog& shown) { return *shown.chosenLag(); });
    co_return co_await std::move(asking);
}

} // namespace corvane::programme
