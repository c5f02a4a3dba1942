/*
 * Lets the user check and change a gathered pack, then gives the result to the coroutine that
 * waits for it. Fields and chips write straight into m_answers through pointers set up in the
 * constructor, so there is no separate step that collects the input. showDates works the other way
 * and redraws the dates and the reference after a date is picked. confirm either shows a refusal
 * and leaves the sheet open, or stores the pack and closes it.
 */
#include "features/reports/presentation/progress_report_questionnaire.h"

#include "core/theme/corvane_snack_bar.h"
#include "features/reports/presentation/progress_report_options_sheet.h"
#include "shared/widgets/corvane_date_picker.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

namespace corvane::reports {

namespace {

QLabel* questionnaireSectionLabel(const QString& text) {
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// A small label above a white field, its text kept in `target`.
QLineEdit* questionnaireLine(QVBoxLayout* column, const QString& label, const QString& hint, QString* target) {
    column->addWidget(new QLabel(label));
    // The starting text is given before the signal is connected, so filling the field does not
    // write back to the target.
    auto* edit = new QLineEdit(*target);
    edit->setPlaceholderText(hint);
    edit->setAccessibleName(label);
    selectAllOnFocus(edit);
    // textChanged covers typing and setText alike, so the target follows both. The pointer must
    // stay valid for as long as the field can change.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [target](const QString& text) { *target = text; });
    column->addWidget(edit);
    return edit;
}

// The many-line counterpart of questionnaireLine, with the same demand on the target's lifetime.
QPlainTextEdit* questionnaireArea(QVBoxLayout* column, const QString& label, const QString& hint, int minLines, int maxLines,
                                  QString* target) {
    column->addWidget(new QLabel(label));
    auto* area = new QPlainTextEdit(*target);
    area->setPlaceholderText(hint);
    area->setAccessibleName(label);
    const int lineHeight = area->fontMetrics().lineSpacing();
    // With a line spacing of 16 px, 3 to 5 lines give a height between 60 and 92 px.
    area->setMinimumHeight(lineHeight * minLines + 12);
    area->setMaximumHeight(lineHeight * maxLines + 12);
    selectAllOnFocus(area);
    // This signal carries no text, so the whole content is read again on each change.
    QObject::connect(area, &QPlainTextEdit::textChanged, area, [area, target] { *target = area->toPlainText(); });
    column->addWidget(area);
    return area;
}

QPushButton* questionnaireChip(const QString& label, bool* flag) {
    auto* button = new QPushButton(label);
    button->setCheckable(true);
    // Set before the connection, so the starting value is not reported as a change. From then on
    // each toggle is stored at once in the flag.
    button->setChecked(*flag);
    QObject::connect(button, &QPushButton::toggled, button, [flag](bool on) { *flag = on; });
    return button;
}

} // namespace

// Takes the pack over into m_answers, which has to be filled before the body runs because the
// controls take their starting values from it.
ProgressReportQuestionnaireSheet::ProgressReportQuestionnaireSheet(QWidget* context, ProgressReportPack pack)
    : CorvaneModalSheet(context, CorvaneModalSheetOptions{.heightShare = 0.94}), m_answers(std::move(pack)) {
    setObjectName(QStringLiteral("progressReportQuestionnaire"));
    auto* header = new QWidget;
    auto* headerColumn = new QVBoxLayout(header);
    for (const char* text : {"Progress Report", "Check the details, choose the contents, then preview your report."}) {
        auto* label = new QLabel(QString::fromLatin1(text));
        label->setAlignment(Qt::AlignCenter);
        headerColumn->addWidget(label);
    }
    setHeader(header);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    // Must be a reference to the member: the controls keep the addresses of these fields, and the
    // addresses within a local copy would dangle once the constructor returns.
    ProgressReportSheetFields& fields = m_answers.fields;
    column->addWidget(questionnaireSectionLabel(QStringLiteral("Report details")));
    m_reference = questionnaireLine(column, QStringLiteral("Report reference"), QStringLiteral("PR - DD/MM/YYYY"), &fields.reportReference);
    // Marks the reference as the user's own on a change of text, cursor or selection. Focusing a
    // filled field is enough, since the select-all filter changes the selection.
    // m_writingReference keeps the sheet's own writes out.
    const auto touched = [this] {
        if (!m_writingReference) m_answers.markReportReferenceEdited();
    };
    // Connected after questionnaireLine's own handler, and Qt calls slots in the order of
    // connection, so on textChanged the new text is stored before the mark is set.
    connect(m_reference, &QLineEdit::textChanged, this, touched);
    connect(m_reference, &QLineEdit::cursorPositionChanged, this, touched);
    connect(m_reference, &QLineEdit::selectionChanged, this, touched);
    questionnaireLine(column, QStringLiteral("Issue status"), QStringLiteral("Draft, Issued or Rev A"), &fields.revision);
    questionnaireLine(column, QStringLiteral("Prepared by"), QStringLiteral("Your company or name"), &fields.preparedBy);
    questionnaireLine(column, QStringLiteral("Client / issued to"), QStringLiteral("Client, EA, PM or contractor representative"),
                      &fields.clientName);

    column->addWidget(questionnaireSectionLabel(QStringLiteral("Report period")));
    auto* dates = new QHBoxLayout;
    m_from = new QPushButton;
    m_to = new QPushButton;
    // The task is dropped, but a QCoro task runs on without its handle; pickDate checks for itself
    // whether the sheet still exists.
    connect(m_from, &QPushButton::clicked, this, [this] { pickDate(true); });
    connect(m_to, &QPushButton::clicked, this, [this] { pickDate(false); });
    dates->addWidget(m_from);
    dates->addWidget(m_to);
    column->addLayout(dates);

    column->addWidget(questionnaireSectionLabel(QStringLiteral("Additional project records")));
    questionnaireLine(column, QStringLiteral("Health and Safety"), QStringLiteral("Visit date, score and any incidents"),
                      &fields.healthSafetyScore);
    questionnaireLine(column, QStringLiteral("Visit dates on site"), QStringLiteral("Example: 10/06/2026, 14/06/2026"),
                      &fields.siteVisitDates);
    questionnaireArea(column, QStringLiteral("Other project records / client notes"),
                      QStringLiteral("Instructions, attendances or records for this period"), 3, 5, &fields.additionalProjectNotes);

    column->addWidget(questionnaireSectionLabel(QStringLiteral("Report contents")));
    auto* contents = new QGridLayout;
    const std::pair<const char*, bool*> contentChips[] = {
        {"Programme", &fields.includeProgramme}, {"Programme changes", &fields.includeProgrammeChanges},
        {"Weather", &fields.includeWeather},     {"Variations", &fields.includeVariations},
        {"RFIs", &fields.includeRfis},           {"Actions", &fields.includeActions},
        {"Meeting notes", &fields.includeSiteNotes}, {"Photos", &fields.includePhotos},
    };
    int index = 0;
    for (const auto& [label, flag] : contentChips) {
        // Four chips to a row: "Photos" has index 7 and lands in row 1, column 3, counted from 0.
        contents->addWidget(questionnaireChip(QString::fromLatin1(label), flag), index / 4, index % 4);
        ++index;
    }
    column->addLayout(contents);
    column->addWidget(questionnaireSectionLabel(QStringLiteral("Supporting Reports")));
    auto* supporting = new QHBoxLayout;
    supporting->addWidget(questionnaireChip(QStringLiteral("Programme PDF supplied"), &fields.programmePdfSuppliedSeparately));
    supporting->addWidget(questionnaireChip(QStringLiteral("Site notes / action report supplied"), &fields.siteNotesReportSuppliedSeparately));
    supporting->addWidget(questionnaireChip(QStringLiteral("Photo log supplied"), &fields.photoLogSuppliedSeparately));
    column->addLayout(supporting);

    column->addWidget(questionnaireSectionLabel(QStringLiteral("Client progress summary")));
    // The summary is kept beside the fields in m_answers, not among them.
    questionnaireArea(column, QStringLiteral("Executive summary"),
                      QStringLiteral("Summarise progress, current position, risks, weather, actions and next steps"), 4, 8,
                      &m_answers.summary);
    auto* preview = new QPushButton(QStringLiteral("Preview Report PDF"));
    connect(preview, &QPushButton::clicked, this, &ProgressReportQuestionnaireSheet::confirm);
    column->addWidget(preview);
    setContent(content);
    // Comes last because it uses both date buttons and the reference field, which are null until
    // they are made above.
    showDates();
}

// Carries the dates and the reference from m_answers to the screen. The other controls are not
// refreshed here, so a change made to their values in m_answers would not show.
void ProgressReportQuestionnaireSheet::showDates() {
    m_from->setText(QStringLiteral("From ") + m_answers.fields.reportStartDate.toString(QStringLiteral("dd/MM/yy")));
    m_to->setText(QStringLiteral("To ") + m_answers.fields.reportEndDate.toString(QStringLiteral("dd/MM/yy")));
    // An equal text is left alone, which keeps the user's cursor and undo history.
    if (m_reference->text() != m_answers.fields.reportReference) {
        // The sheet's own write is no edit of the user's.
        m_writingReference = true;
        // The signals are raised before setText returns, so the flag is needed for this one call
        // only.
        m_reference->setText(m_answers.fields.reportReference);
        m_writingReference = false;
    }
}

QCoro::Task<void> ProgressReportQuestionnaireSheet::pickDate(bool start) {
    QPointer<ProgressReportQuestionnaireSheet> self = this;
    CorvaneDatePickerOptions options;
    // The picker opens at the date now held for the chosen end of the period.
    options.initialDate = start ? m_answers.fields.reportStartDate : m_answers.fields.reportEndDate;
    options.firstDate = QDate(2020, 1, 1);
    options.lastDate = QDate(2035, 1, 1);
    const std::optional<QDate> picked = co_await showCorvaneDatePicker(this, options);
    // The sheet may have been destroyed during the wait, and m_answers with it, so this check
    // comes before any member is used. Without a picked date nothing changes.
    if (!self || !picked) {
        co_return;
    }
    self->m_answers.pickDate(start, *picked);
    self->showDates();
}

// The answers decide, given the current time, and return either a refusal text or the finished
// pack.
void ProgressReportQuestionnaireSheet::confirm() {
    auto result = m_answers.confirm(DateTime::fromQDateTime(QDateTime::currentDateTime()));
    if (const QString* refusal = std::get_if<QString>(&result)) {
        showCorvaneSnackBar(this, *refusal, std::chrono::seconds(4));
        // The sheet stays open with m_confirmed untouched, so the user can correct the input and
        // try again.
        return;
    }
    // Stored before accept(), which emits finished: the waiting coroutine reads confirmed() once
    // that signal arrives.
    m_confirmed = std::get<ProgressReportPack>(result);
    accept();
}

// Opens the sheet without blocking and waits for it to finish. A sheet closed without a successful
// confirm still has an empty m_confirmed, so the caller gets no pack.
QCoro::Task<std::optional<ProgressReportPack>> showMobileProgressReportQuestionnaire(QWidget* context, ProgressReportPack pack) {
    auto* sheet = new ProgressReportQuestionnaireSheet(context, std::move(pack));
    QPointer<ProgressReportQuestionnaireSheet> guard = sheet;
    sheet->open();
    co_await qCoro(sheet, &QDialog::finished);
    // If the sheet was destroyed during the wait there is nothing left to read, which counts as no
    // pack.
    if (!guard) {
        co_return std::nullopt;
    }
    // confirmed() returns a reference into the sheet, so the pack is copied out before the sheet
    // is given up for deletion.
    const std::optional<ProgressReportPack> confirmed = guard->confirmed();
    // Deferred, because the sheet's own finished signal may still be on the stack at this point.
    guard->deleteLater();
    co_return confirmed;
}

} // namespace corvane::reports
