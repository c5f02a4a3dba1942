/*
 * Puts the report's options on screen and turns clicks and typing into calls on a shared state
 * object. buildContent creates each control once and files it under its input; showState then
 * copies the state back into the controls and rebuilds the panels. Those writes raise some of the
 * same signals as the user's own, so m_showing mutes the handlers that would hear them. Loading,
 * date picking and PDF building are coroutines that hold their own share of the state and check
 * that the sheet still exists before they touch it again.
 */
#include "features/reports/presentation/progress_report_options_sheet.h"

#include "core/theme/corvane_snack_bar.h"
#include "core/theme/corvane_theme.h"
#include "features/reports/domain/progress_report_gathering.h"
#include "features/reports/presentation/progress_report_sheet_panels.h"
#include "shared/widgets/corvane_date_picker.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

namespace corvane::reports {

namespace {

using Input = ProgressSheetInput;

// Watches one field and is its child, so a selection still waiting on the timer is dropped when
// the field is destroyed.
class SelectAllOnFocus final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            QPointer<QObject> target = watched;
            // Selecting straight away would be undone by the field's own handling of the focus
            // event or of the mouse press that gave the focus, so the selection waits for the next
            // pass of the event loop.
            QTimer::singleShot(0, this, [target] {
                if (auto* line = qobject_cast<QLineEdit*>(target.data())) {
                    line->selectAll();
                } else if (auto* area = qobject_cast<QPlainTextEdit*>(target.data())) {
                    area->selectAll();
                }
            });
        }
        // False lets the event go on to the field, which needs it to show its cursor and take
        // input.
        return false;
    }
};

QLabel* sectionLabel(const QString& text) {
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Fields and chips are white with dark text whatever the ambient theme.
const QString kSheetFieldStyle = QStringLiteral("background: #FFFFFF; color: #0F172A; border: 1px solid #CBD5E1;"
                                                " border-radius: 8px; padding: 6px 8px;");
const QString kSheetChipStyle = QStringLiteral(
    "QPushButton { background: #FFFFFF; color: #334155; border: 1px solid #CBD5E1; border-radius: 16px; padding: 6px 14px; }"
    " QPushButton:checked { background: #EEF0FF; color: #3730A3; border-color: #6C63FF; }");

QWidget* panelHost() {
    auto* host = new QWidget;
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    return host;
}

// Swaps the host's single panel for a new one, which the host then owns. The old panel is deleted
// at once, not later, so no pointer to it may be kept across a redraw.
void refillPanelHost(QWidget* host, QWidget* panel) {
    QLayout* layout = host->layout();
    // takeAt only detaches the item: the widget and the layout item are separate objects and each
    // has to be deleted.
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    layout->addWidget(panel);
    // Shown at once, so the sheet's size and a grab taken now include it.
    panel->show();
}

// 5 June 2026 with the prefix "From" gives "From 05/06/26"; an invalid date leaves just the prefix
// and the space.
QString buttonDate(const QString& prefix, const QDate& date) {
    return prefix + QLatin1Char(' ') + date.toString(QStringLiteral("dd/MM/yy"));
}

} // namespace

void selectAllOnFocus(QWidget* field) {
    // The field owns its filter, so the caller has nothing to keep or free.
    field->installEventFilter(new SelectAllOnFocus(field));
}

ProgressReportOptionsSheet::ProgressReportOptionsSheet(QWidget* context, std::shared_ptr<ProgressReportSheetState> state,
                                                       ProgressReportOutputs outputs)
    : CorvaneModalSheet(context, CorvaneModalSheetOptions{.heightShare = 0.94}), m_state(std::move(state)),
      m_outputs(std::move(outputs)) {
    setObjectName(QStringLiteral("progressReportOptionsSheet"));
    // Its fields, chips and cards are drawn white whatever the page's theme: so are its headings'
    // colours and its ground, from the light theme.
    const CorvaneThemeData light = CorvaneTheme::light();
    setPalette(light.palette);
    CorvaneTheme::apply(this, light);
    auto* title = new QLabel(QStringLiteral("Progress Report"));
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setWeight(QFont::Black);
    title->setFont(font);
    setHeader(title);
    // The controls must exist before showState runs, since it looks them up by input and uses the
    // pointers without a null check.
    setContent(buildContent());
    showState();
    // QDialog emits finished for accept and reject alike, so the state is closed either way. The
    // lambda holds its own share of the state.
    connect(this, &QDialog::finished, this, [state = m_state] { state->close(); });
}

// Makes a one-line input and files it in m_fields, where showState finds it. Label, hint and
// guidance are joined in the placeholder, as in "Issue status - Draft, issued, or Rev A if needed.
// Optional.", so they vanish once there is text; the accessible name keeps the label.
QLineEdit* ProgressReportOptionsSheet::field(Input input, const QString& label, const QString& hint, const QString& guidance) {
    auto* edit = new QLineEdit;
    edit->setStyleSheet(kSheetFieldStyle);
    edit->setPlaceholderText(label + QStringLiteral(" - ") + hint + QStringLiteral(". ") + guidance);
    edit->setAccessibleName(label);
    selectAllOnFocus(edit);
    // textEdited is raised by the user's typing and not by setText, so this handler needs no
    // m_showing check. Typing stores the text without a redraw.
    connect(edit, &QLineEdit::textEdited, this, [this, input](const QString& text) { m_state->setText(input, text); });
    m_fields.insert(input, edit);
    return edit;
}

QPlainTextEdit* ProgressReportOptionsSheet::textArea(Input input, const QString& label, const QString& hint, int minLines,
                                                     int maxLines) {
    auto* area = new QPlainTextEdit;
    area->setStyleSheet(kSheetFieldStyle);
    area->setPlaceholderText(label + QStringLiteral(" - ") + hint);
    area->setAccessibleName(label);
    const int lineHeight = area->fontMetrics().lineSpacing();
    // With a line spacing of 16 px, 2 to 4 lines give a height between 44 and 76 px; longer text
    // scrolls inside the area.
    area->setMinimumHeight(lineHeight * minLines + 12);
    area->setMaximumHeight(lineHeight * maxLines + 12);
    selectAllOnFocus(area);
    // QPlainTextEdit has no signal for user edits alone: textChanged also comes from setPlainText,
    // so showState's writes are told apart by m_showing.
    connect(area, &QPlainTextEdit::textChanged, this, [this, input, area] {
        if (!m_showing) {
            m_state->setText(input, area->toPlainText());
        }
    });
    m_areas.insert(input, area);
    return area;
}

// Makes an on/off button and files it in m_chips. A click goes to the state first, and the redraw
// then takes the tick, the colours and the panels from there.
QPushButton* ProgressReportOptionsSheet::chip(Input input, const QString& label) {
    auto* button = new QPushButton(label);
    button->setObjectName(QStringLiteral("progressReportChip"));
    button->setCheckable(true);
    button->setStyleSheet(kSheetChipStyle);
    connect(button, &QPushButton::toggled, this, [this, input](bool on) {
        // setChecked raises toggled too. Without this check a redraw would write switches back to
        // the state and call showState from within itself.
        if (!m_showing) {
            m_state->setSwitch(input, on);
            showState();
        }
    });
    m_chips.insert(input, button);
    return button;
}

// Builds the column from top to bottom and returns it without a parent; the constructor hands it
// to setContent. The panel hosts stay empty and the date buttons blank until showState fills them.
// Each input in showState's tables needs its control made here.
QWidget* ProgressReportOptionsSheet::buildContent() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setSpacing(12);
    m_strip = panelHost();
    column->addWidget(m_strip);
    m_context = panelHost();
    column->addWidget(m_context);

    auto* details = new QGridLayout;
    details->addWidget(field(Input::Reference, QStringLiteral("Report reference"), QStringLiteral("PR - DD/MM/YYYY"),
                             QStringLiteral("Auto-filled from the report end date; edit if needed.")), 0, 0);
    details->addWidget(field(Input::Revision, QStringLiteral("Issue status"), QStringLiteral("Draft, issued, or Rev A if needed"),
                             QStringLiteral("Optional.")), 0, 1);
    details->addWidget(field(Input::PreparedBy, QStringLiteral("Prepared by"), QStringLiteral("Your company or name"),
                             QStringLiteral("Pulled from Settings where available.")), 1, 0);
    details->addWidget(field(Input::ClientName, QStringLiteral("Client / issued to"),
                             QStringLiteral("Client, EA, PM or contractor representative"),
                             QStringLiteral("This is carried into future reports.")), 1, 1);
    column->addLayout(details);
    // The lookup works only after field() has filed the reference above.
    QLineEdit* reference = m_fields.value(Input::Reference);
    // Placing the cursor or selecting in the reference counts as taking it over.
    connect(reference, &QLineEdit::cursorPositionChanged, this, [this] {
        // setText moves the cursor as well, so a redraw must not count as the user's touch. Focus
        // does count when the field holds text, because the select-all filter changes the
        // selection.
        if (!m_showing) m_state->markReportReferenceEdited();
    });
    connect(reference, &QLineEdit::selectionChanged, this, [this] {
        if (!m_showing) m_state->markReportReferenceEdited();
    });

    column->addWidget(sectionLabel(QStringLiteral("Report period")));
    auto* dates = new QHBoxLayout;
    m_from = new QPushButton;
    m_to = new QPushButton;
    m_from->setObjectName(QStringLiteral("progressReportFrom"));
    m_to->setObjectName(QStringLiteral("progressReportTo"));
    for (QPushButton* button : {m_from, m_to}) {
        button->setIcon(glyphIcon(QStringLiteral("\u25A6"), QColor(0x6C63FF)));
    }
    // The returned task is dropped here. A QCoro task starts at once and runs on without its
    // handle, so pickDate itself has to cope with the sheet going away.
    connect(m_from, &QPushButton::clicked, this, [this] { pickDate(true); });
    connect(m_to, &QPushButton::clicked, this, [this] { pickDate(false); });
    dates->addWidget(m_from);
    dates->addWidget(m_to);
    column->addLayout(dates);
    m_weatherNote = panelHost();
    column->addWidget(m_weatherNote);

    column->addWidget(sectionLabel(QStringLiteral("Additional project records")));
    auto* records = new QHBoxLayout;
    records->addWidget(field(Input::HealthSafety, QStringLiteral("Health and Safety"),
                             QStringLiteral("Example: 16/06/2026 - 95% - no incidents. Add one line per visit."),
                             QStringLiteral("Saved for future weekly reports.")));
    records->addWidget(field(Input::VisitDates, QStringLiteral("Visit dates on site"), QStringLiteral("Example: 10/06/2026, 14/06/2026"),
                             QStringLiteral("Auto-filled from site visits where available.")));
    column->addLayout(records);
    column->addWidget(textArea(Input::Notes, QStringLiteral("Other project records / client notes"),
                               QStringLiteral("Add client-facing notes, instructions, attendances or records for this period."), 2, 4));

    column->addWidget(sectionLabel(QStringLiteral("Project Records pulled into this report")));
    m_records = panelHost();
    column->addWidget(m_records);

    column->addWidget(sectionLabel(QStringLiteral("Report contents")));
    auto* contents = new QGridLayout;
    const std::pair<Input, const char*> contentChips[] = {
        {Input::IncludeProgramme, "Programme"}, {Input::IncludeProgrammeChanges, "Programme changes"},
        {Input::IncludeWeather, "Weather"},     {Input::IncludeVariations, "Variations"},
        {Input::IncludeRfis, "RFIs"},           {Input::IncludeActions, "Actions"},
        {Input::IncludeSiteNotes, "Meeting notes"}, {Input::IncludePhotos, "Photos"},
    };
    int index = 0;
    for (const auto& [input, label] : contentChips) {
        // Four chips to a row: "Actions" has index 5 and lands in row 1, column 1, counted from 0.
        contents->addWidget(chip(input, QString::fromLatin1(label)), index / 4, index % 4);
        ++index;
    }
    column->addLayout(contents);
    column->addWidget(sectionLabel(QStringLiteral("Separate reports supplied with this progress report")));
    auto* supplied = new QHBoxLayout;
    supplied->addWidget(chip(Input::ProgrammePdfSupplied, QStringLiteral("Programme PDF supplied")));
    supplied->addWidget(chip(Input::SiteNotesReportSupplied, QStringLiteral("Site notes / action report supplied")));
    supplied->addWidget(chip(Input::PhotoLogSupplied, QStringLiteral("Photo log supplied")));
    column->addLayout(supplied);

    auto* summaryRow = new QHBoxLayout;
    summaryRow->addWidget(sectionLabel(QStringLiteral("AI draft summary")), 1);
    auto* refresh = new QPushButton(QStringLiteral("Refresh draft"));
    connect(refresh, &QPushButton::clicked, this, [this] {
        // The new draft lands in the state only; showState carries it into the summary area.
        m_state->refreshSummary();
        showState();
    });
    summaryRow->addWidget(refresh);
    column->addLayout(summaryRow);
    column->addWidget(textArea(Input::Summary, QStringLiteral("Client progress summary"),
                               QStringLiteral("Summarise progress, current position, risks, weather, actions and next steps for the client."),
                               7, 11));

    auto* actions = new QHBoxLayout;
    m_preview = new QPushButton(QStringLiteral("Preview PDF"));
    m_download = new QPushButton(QStringLiteral("Download PDF"));
    // Both buttons lead to the same coroutine, whose busy check lets one build run at a time,
    // whichever button began it.
    connect(m_preview, &QPushButton::clicked, this, [this] { build(ProgressReportOutput::Preview); });
    connect(m_download, &QPushButton::clicked, this, [this] { build(ProgressReportOutput::Download); });
    actions->addWidget(m_preview);
    actions->addWidget(m_download);
    column->addLayout(actions);
    return content;
}

void ProgressReportOptionsSheet::showState() {
    // Set before the first write and cleared after the last. Qt calls these handlers directly
    // during the write, so the flag covers each signal a write raises.
    m_showing = true;
    const ProgressReportSheetFields& fields = m_state->fields();
    const std::pair<Input, const QString*> texts[] = {
        {Input::Reference, &fields.reportReference}, {Input::Revision, &fields.revision},
        {Input::PreparedBy, &fields.preparedBy},     {Input::ClientName, &fields.clientName},
        {Input::HealthSafety, &fields.healthSafetyScore}, {Input::VisitDates, &fields.siteVisitDates},
    };
    for (const auto& [input, text] : texts) {
        QLineEdit* edit = m_fields.value(input);
        // Writing equal text would still move the cursor to the end and clear the undo history, so
        // a redraw caused by a chip or a date leaves unchanged fields alone.
        if (edit->text() != *text) {
            edit->setText(*text);
        }
    }
    // setPlainText also resets the cursor and the undo history, hence the same comparison for both
    // areas.
    if (m_areas.value(Input::Notes)->toPlainText() != fields.additionalProjectNotes) {
        m_areas.value(Input::Notes)->setPlainText(fields.additionalProjectNotes);
    }
    if (m_areas.value(Input::Summary)->toPlainText() != m_state->summary()) {
        m_areas.value(Input::Summary)->setPlainText(m_state->summary());
    }
    const std::pair<Input, bool> switches[] = {
        {Input::IncludeProgramme, fields.includeProgramme}, {Input::IncludeProgrammeChanges, fields.includeProgrammeChanges},
        {Input::IncludeWeather, fields.includeWeather},     {Input::IncludeVariations, fields.includeVariations},
        {Input::IncludeRfis, fields.includeRfis},           {Input::IncludeActions, fields.includeActions},
        {Input::IncludeSiteNotes, fields.includeSiteNotes}, {Input::IncludePhotos, fields.includePhotos},
        {Input::ProgrammePdfSupplied, fields.programmePdfSuppliedSeparately},
        {Input::SiteNotesReportSupplied, fields.siteNotesReportSuppliedSeparately},
        {Input::PhotoLogSupplied, fields.photoLogSuppliedSeparately},
    };
    // A chip that already has the right value raises no signal, but its icon is set on each
    // redraw.
    for (const auto& [input, on] : switches) {
        QPushButton* chip = m_chips.value(input);
        chip->setChecked(on);
        chip->setIcon(on ? glyphIcon(QStringLiteral("\u2713"), QColor(0x3730A3)) : glyphIcon(QStringLiteral("+"), QColor(0x64748B)));
    }
    m_from->setText(buttonDate(QStringLiteral("From"), fields.reportStartDate));
    m_to->setText(buttonDate(QStringLiteral("To"), fields.reportEndDate));
    // The weather note and the records panel both take this period, so a changed date shows in
    // them at the next redraw.
    const ProgressReportPeriod period{fields.reportStartDate, fields.reportEndDate};
    refillPanelHost(m_weatherNote, progressReportWeatherSourceNote(m_state->sources().weatherDays, period));
    // One pack, built anew from the state, feeds both the strip and the context panel, so the two
    // agree with each other.
    const ProgressReportPack pack = m_state->buildPack(QString());
    refillPanelHost(m_strip, progressReportSummaryStrip(pack));
    refillPanelHost(m_context, progressReportContextPanel(pack));
    refillPanelHost(m_records, progressReportActionsRiskPanel(m_state->sources().siteRecords, period));
    // The preview button carries the progress text for a download as well, and both buttons are
    // off until the build ends.
    m_preview->setText(m_busy ? QStringLiteral("Building report...") : QStringLiteral("Preview PDF"));
    m_preview->setEnabled(!m_busy);
    m_download->setEnabled(!m_busy);
    // Each path through this method has to reach this line. If the flag stayed set, chips, text
    // areas and touches of the reference would no longer reach the state.
    m_showing = false;
}

QCoro::Task<void> ProgressReportOptionsSheet::loadDraftAndRevision() {
    QPointer<ProgressReportOptionsSheet> self = this;
    // The local share keeps the state alive through both awaits even if the sheet is deleted
    // meanwhile; m_state would be gone with it.
    const std::shared_ptr<ProgressReportSheetState> state = m_state;
    co_await state->loadSavedDraft();
    co_await state->loadSuggestedRevision();
    // The redraw comes once, after both steps, and is skipped if the sheet no longer exists.
    if (self) {
        self->showState();
    }
}

// Asks for the start date when start is true, else the end date, beginning at the date now held.
// The new date goes through the state, which showState then reads back, so the buttons are not set
// directly.
QCoro::Task<void> ProgressReportOptionsSheet::pickDate(bool start) {
    QPointer<ProgressReportOptionsSheet> self = this;
    const std::shared_ptr<ProgressReportSheetState> state = m_state;
    CorvaneDatePickerOptions options;
    options.initialDate = start ? state->fields().reportStartDate : state->fields().reportEndDate;
    options.firstDate = QDate(2020, 1, 1);
    options.lastDate = QDate(2035, 1, 1);
    const std::optional<QDate> picked = co_await showCorvaneDatePicker(this, options);
    // Without a picked date the state stays as it was and nothing is redrawn.
    if (!self || !picked) {
        co_return;
    }
    state->pickDate(start, *picked);
    self->showState();
}

QCoro::Task<void> ProgressReportOptionsSheet::build(ProgressReportOutput output) {
    // The check and the setting of m_busy below lie before the first await, so on the GUI thread a
    // second click cannot slip in between them.
    if (m_busy) {
        co_return;
    }
    QPointer<ProgressReportOptionsSheet> self = this;
    const std::shared_ptr<ProgressReportSheetState> state = m_state;
    // Copied into the coroutine's frame, since the member disappears with the sheet while a build
    // may still be running.
    const ProgressReportOutputs outputs = m_outputs;
    m_busy = true;
    // Shows the busy text and turns both buttons off before the build starts.
    showState();
    const std::optional<QString> failure = co_await buildProgressReportPdf(state, output, outputs);
    if (!self) {
        co_return;
    }
    // Cleared before the redraw, which sets the buttons from it; the other way round they would
    // stay off.
    self->m_busy = false;
    self->showState();
    // A returned text is the message for the user; without one the build ends with no notice.
    if (failure) {
        showCorvaneSnackBar(self, *failure, std::chrono::seconds(4));
    }
}

QCoro::Task<void> showProgressReportOptionsSheet(ProgressReportOptionsSheet* sheet) {
    QPointer<ProgressReportOptionsSheet> guard = sheet;
    sheet->open();
    // Not awaited, so the sheet is already on screen while the draft loads, and it can be closed
    // before the load is done.
    sheet->loadDraftAndRevision();
    co_await qCoro(sheet, &QDialog::finished);
    if (guard) {
        // finished comes from the sheet's own code, which may still be on the stack here, so the
        // deletion is left to the event loop. The guard is empty if the sheet was destroyed during
        // the wait.
        guard->deleteLater();
    }
}

} // namespace corvane::reports
