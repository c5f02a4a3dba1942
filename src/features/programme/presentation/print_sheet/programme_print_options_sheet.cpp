/*
 * Shows the print options as a modal sheet whose controls are a view of one
 * ProgrammePrintSheetState. Each control follows the same round: its signal changes the state,
 * then showState() writes the whole state back into the widgets, with m_showing stopping those
 * writes from coming back as user input. The suggested revision, the date and logo pickers and the
 * PDF build are coroutines; they keep a QPointer to the sheet and touch it after a wait only if it
 * still exists and is open. showProgrammePrintOptionsSheet() owns the sheet from creation until it
 * has finished.
 */
#include "features/programme/presentation/print_sheet/programme_print_options_sheet.h"

#include "core/platform/logo_picker/logo_picker.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/corvane_theme.h"
#include "features/programme/presentation/planner_chart/row_tool_icons.h"
#include "shared/widgets/corvane_date_picker.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

namespace corvane::programme {

namespace {

using reports::ProgrammePageOrientation;
using reports::ProgrammePageSize;

const QColor kPrintAccent = QColor::fromRgba(0xFF6C63FF);

QLabel* printSectionLabel(const QString& text) {
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLabel* printNote(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #475569; font-size: 12px;"));
    return label;
}

// 3 February 2025 with the prefix "From " gives "From 03/02/25"; without a date the text is "From
// Not set".
QString printRangeText(const QString& prefix, const std::optional<QDate>& date) {
    return prefix + (date ? date->toString(QStringLiteral("dd/MM/yy")) : QStringLiteral("Not set"));
}

} // namespace

// The state must exist before buildContent(), which reads the filter label and the managers from
// it, and the content must exist before showState(), which writes to the widgets through member
// pointers without testing them.
ProgrammePrintOptionsSheet::ProgrammePrintOptionsSheet(QWidget* context, ProgrammePrintSheetArguments arguments,
                                                       ProgrammePrintOutputs outputs)
    : CorvaneModalSheet(context, CorvaneModalSheetOptions{.heightShare = 0.92}), m_state(std::move(arguments)),
      m_outputs(std::move(outputs)) {
    setObjectName(QStringLiteral("programmePrintOptionsSheet"));
    // The sheet is a light surface over whichever theme the planner shows.
    CorvaneTheme::apply(this, CorvaneTheme::light());
    auto* title = new QLabel(QStringLiteral("Print Preview"));
    title->setObjectName(QStringLiteral("programmePrintTitle"));
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setWeight(QFont::Black);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    title->setFont(font);
    setHeader(title);
    setContent(buildContent());
    showState();
}

// Makes an edit bound to one text of the state. It starts empty; showState() fills it through
// m_fields, so an edit left out of that map would never show its value.
QLineEdit* ProgrammePrintOptionsSheet::field(ProgrammePrintText text, const QString& hint, const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setPlaceholderText(hint);
    edit->setAccessibleName(hint);
    connect(edit, &QLineEdit::textChanged, this, [this, text](const QString& value) {
        // While showState() runs, textChanged comes from its own setText(); acting on it would
        // write to the state again and start showState() inside itself.
        if (!m_showing) {
            m_state.setText(text, value);
            showState();
        }
    });
    m_fields.insert(text, edit);
    return edit;
}

// Shows a value that the sheet cannot change. The edit is not entered in m_fields, so it keeps the
// text given here and showState() does not touch it.
QWidget* ProgrammePrintOptionsSheet::readOnlyField(const QString& value, const QString& hint, const char* name) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* edit = new QLineEdit(value);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    edit->setPlaceholderText(hint);
    edit->setAccessibleName(hint);
    column->addWidget(edit);
    column->addWidget(printNote(QStringLiteral("Managed in Master Programme")));
    return box;
}

// Builds the object names from one prefix: "programmePrintSiteManager" gives the heading
// "programmePrintSiteManagerTitle" and the fields the endings Name, Phone and Email.
QWidget* ProgrammePrintOptionsSheet::managerSection(const ProgrammePrintManager& manager, const char* namePrefix) {
    const QString prefix = QString::fromLatin1(namePrefix);
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* heading = printSectionLabel(manager.title);
    heading->setObjectName(prefix + QStringLiteral("Title"));
    column->addWidget(heading);
    // The temporary byte array lives until the end of this statement, which is long enough because
    // readOnlyField() copies the name into a QString. Keeping the constData() pointer in a
    // variable would leave it dangling.
    column->addWidget(readOnlyField(manager.name, QStringLiteral("Not assigned in Master Programme"), (prefix + QStringLiteral("Name")).toLatin1().constData()));
    auto* contact = new QHBoxLayout;
    contact->addWidget(readOnlyField(manager.phone, QStringLiteral("Phone"), (prefix + QStringLiteral("Phone")).toLatin1().constData()));
    contact->addWidget(readOnlyField(manager.email, QStringLiteral("Email"), (prefix + QStringLiteral("Email")).toLatin1().constData()));
    column->addLayout(contact);
    return box;
}

// Adds an explanation under the check box and returns the whole row; the check box itself is
// reached later through m_switches.
QWidget* ProgrammePrintOptionsSheet::switchRow(ProgrammePrintSwitch option, const QString& title, const QString& explanation,
                                               const char* name) {
    auto* row = new QWidget;
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(2);
    auto* toggle = new QCheckBox(title);
    toggle->setObjectName(QString::fromLatin1(name));
    toggle->setProperty("switch", true);
    connect(toggle, &QCheckBox::toggled, this, [this, option](bool on) {
        if (!m_showing) {
            m_state.setSwitch(option, on);
            showState();
        }
    });
    m_switches.insert(option, toggle);
    column->addWidget(toggle);
    column->addWidget(printNote(explanation));
    return row;
}

// Bound to the state in the same way as switchRow(), but returns the bare check box, so that
// several fit side by side in the grid. Each option may be used by one control only, since a
// second insert() would replace the first in m_switches.
QCheckBox* ProgrammePrintOptionsSheet::columnToggle(ProgrammePrintSwitch option, const QString& label, const char* name) {
    auto* toggle = new QCheckBox(label);
    toggle->setObjectName(QString::fromLatin1(name));
    connect(toggle, &QCheckBox::toggled, this, [this, option](bool on) {
        if (!m_showing) {
            m_state.setSwitch(option, on);
            showState();
        }
    });
    m_switches.insert(option, toggle);
    return toggle;
}

// Buttons of a group do not exclude each other by themselves. Clicking the chosen one unchecks it
// for a moment; the click handler then calls showState(), which checks exactly the button that
// matches the state.
QPushButton* ProgrammePrintOptionsSheet::segment(const QString& label, const char* name) {
    auto* button = new QPushButton(label);
    button->setObjectName(QString::fromLatin1(name));
    button->setCheckable(true);
    button->setAutoExclusive(false);
    // The theme's segmented look: the chosen size and orientation stand out from the others.
    button->setProperty("buttonKind", QStringLiteral("segmented"));
    return button;
}

// Creates the controls from top to bottom and connects them, leaving most values to showState().
// Widgets are made without a parent; they get one when the layout holding them is installed on its
// widget.
QWidget* ProgrammePrintOptionsSheet::buildContent() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setSpacing(10);

    // Written once: the filter description comes from the arguments the sheet was opened with, and
    // showState() does not refresh it.
    auto* filter = new QLabel(QStringLiteral("PDF content: ") + m_state.arguments().filterDescription);
    filter->setObjectName(QStringLiteral("programmePrintContent"));
    filter->setWordWrap(true);
    filter->setStyleSheet(QStringLiteral("QLabel { color: #1E1B4B; background: rgba(108, 99, 255, 36); border: 1px solid rgba(108, 99, 255, 120);"
                                         " border-radius: 10px; padding: 10px; }"));
    column->addWidget(filter);

    column->addWidget(field(ProgrammePrintText::ProjectName, QStringLiteral("Project name"), "programmePrintProjectName"));
    column->addWidget(field(ProgrammePrintText::ProjectAddress, QStringLiteral("Project address"), "programmePrintProjectAddress"));
    auto* revisionRow = new QHBoxLayout;
    revisionRow->addWidget(field(ProgrammePrintText::Revision, QStringLiteral("Revision"), "programmePrintRevision"));
    revisionRow->addWidget(field(ProgrammePrintText::WeekNumber, QStringLiteral("Week no."), "programmePrintWeekNumber"));
    column->addLayout(revisionRow);

    column->addWidget(printSectionLabel(QStringLiteral("Print range")));
    auto* range = new QHBoxLayout;
    m_from = new QPushButton;
    m_to = new QPushButton;
    m_from->setObjectName(QStringLiteral("programmePrintFrom"));
    m_to->setObjectName(QStringLiteral("programmePrintTo"));
    for (QPushButton* button : {m_from, m_to}) {
        button->setIcon(rowToolIcon(RowToolIcon::calendar, Qt::white, 18));
        range->addWidget(button);
    }
    // The returned task is dropped here on purpose of the call alone: a QCoro coroutine starts at
    // once and runs on after its task object is gone.
    connect(m_from, &QPushButton::clicked, this, [this] { pickDate(true); });
    connect(m_to, &QPushButton::clicked, this, [this] { pickDate(false); });
    column->addLayout(range);

    column->addWidget(printSectionLabel(QStringLiteral("Header logos")));
    auto* logos = new QFrame;
    logos->setObjectName(QStringLiteral("programmePrintLogos"));
    logos->setFrameShape(QFrame::StyledPanel);
    auto* logoColumn = new QVBoxLayout(logos);
    auto* companyRow = new QHBoxLayout;
    m_companyBadge = new QLabel;
    m_companyBadge->setObjectName(QStringLiteral("programmePrintCompanyBadge"));
    m_companyLogoText = new QLabel;
    m_companyLogoText->setObjectName(QStringLiteral("programmePrintCompanyLogo"));
    companyRow->addWidget(m_companyBadge);
    companyRow->addWidget(m_companyLogoText, 1);
    logoColumn->addLayout(companyRow);
    logoColumn->addWidget(printNote(QStringLiteral(
        "Managed by a company administrator in Settings and applied automatically to PDFs and shared links.")));
    auto* clientRow = new QHBoxLayout;
    m_clientLogoText = new QLabel;
    m_clientLogoText->setObjectName(QStringLiteral("programmePrintClientLogo"));
    auto* choose = new QPushButton(QStringLiteral("Choose client logo"));
    choose->setObjectName(QStringLiteral("programmePrintChooseClientLogo"));
    connect(choose, &QPushButton::clicked, this, [this] { pickClientLogo(); });
    m_removeClientLogo = new QPushButton;
    m_removeClientLogo->setObjectName(QStringLiteral("programmePrintRemoveClientLogo"));
    m_removeClientLogo->setToolTip(QStringLiteral("Remove client logo"));
    m_removeClientLogo->setAccessibleName(QStringLiteral("Remove client logo"));
    m_removeClientLogo->setIcon(rowToolIcon(RowToolIcon::deleteBin, QColor::fromRgba(0xFFE11D48), 18));
    connect(m_removeClientLogo, &QPushButton::clicked, this, [this] {
        // The button hides itself through showState(), which shows it only while a client logo is
        // set.
        m_state.removeClientLogo();
        showState();
    });
    clientRow->addWidget(m_clientLogoText, 1);
    clientRow->addWidget(choose);
    clientRow->addWidget(m_removeClientLogo);
    logoColumn->addLayout(clientRow);
    column->addWidget(logos);

    column->addWidget(switchRow(ProgrammePrintSwitch::ProgressPanel, QStringLiteral("Show header progress panel"),
                                QStringLiteral("Displays planned and actual progress in the PDF header. When a client logo is "
                                               "selected, the progress panel sits to its left."),
                                "programmePrintProgressPanel"));
    column->addWidget(switchRow(ProgrammePrintSwitch::ProgrammeFocus, QStringLiteral("Show programme focus strip"),
                                QStringLiteral("Past due, live now and next 7 days at the top of the PDF."), "programmePrintFocusStrip"));
    column->addWidget(switchRow(ProgrammePrintSwitch::TradeKey, QStringLiteral("Show trade key"),
                                QStringLiteral("Prints the colour and pattern key on each programme page."), "programmePrintTradeKey"));
    column->addWidget(switchRow(ProgrammePrintSwitch::HideCompleted, QStringLiteral("Hide completed task rows"),
                                QStringLiteral("Keeps summary rows but removes 100% complete task detail from the PDF."),
                                "programmePrintHideCompleted"));

    column->addWidget(printSectionLabel(QStringLiteral("Programme table columns")));
    column->addWidget(printNote(QStringLiteral("Choose the row information to print. Hidden columns give the Gantt chart more width.")));
    auto* columns = new QGridLayout;
    columns->addWidget(columnToggle(ProgrammePrintSwitch::StartColumn, QStringLiteral("Start date"), "programmePrintStartColumn"), 0, 0);
    columns->addWidget(columnToggle(ProgrammePrintSwitch::DurationColumn, QStringLiteral("Duration"), "programmePrintDurationColumn"), 0, 1);
    columns->addWidget(columnToggle(ProgrammePrintSwitch::FinishColumn, QStringLiteral("Finish date"), "programmePrintFinishColumn"), 0, 2);
    columns->addWidget(columnToggle(ProgrammePrintSwitch::PlannedProgressColumn, QStringLiteral("Planned progress"),
                                    "programmePrintPlannedColumn"), 1, 0);
    columns->addWidget(columnToggle(ProgrammePrintSwitch::ActualProgressColumn, QStringLiteral("Actual progress"),
                                    "programmePrintActualColumn"), 1, 1);
    column->addLayout(columns);

    // Both sections are read from the state once, while the sheet is being built.
    column->addWidget(managerSection(m_state.projectManager(), "programmePrintProjectManager"));
    column->addWidget(managerSection(m_state.siteManager(), "programmePrintSiteManager"));

    auto* sizes = new QHBoxLayout;
    sizes->setSpacing(0);
    const std::pair<ProgrammePageSize, const char*> sizeSegments[] = {
        {ProgrammePageSize::a4, "programmePrintSizeA4"}, {ProgrammePageSize::a3, "programmePrintSizeA3"},
        {ProgrammePageSize::a1, "programmePrintSizeA1"}};
    for (const auto& [size, name] : sizeSegments) {
        QPushButton* button = segment(reports::programmePageSizeLabel(size), name);
        // The init capture gives the handler its own copy of the size. It is also the portable
        // form, as capturing a structured binding by its plain name is allowed only from C++20.
        connect(button, &QPushButton::clicked, this, [this, size = size] {
            m_state.setPageSize(size);
            showState();
        });
        // showState() walks this map to mark the chosen size, so a new paper size needs only an
        // entry in the array above.
        m_sizes.insert(size, button);
        sizes->addWidget(button);
    }
    column->addLayout(sizes);
    auto* orientations = new QHBoxLayout;
    orientations->setSpacing(0);
    m_landscape = segment(QStringLiteral("Landscape"), "programmePrintLandscape");
    m_portrait = segment(QStringLiteral("Portrait"), "programmePrintPortrait");
    // The two orientation buttons are held as members instead of in a map, so showState() compares
    // each of them by name.
    connect(m_landscape, &QPushButton::clicked, this, [this] {
        m_state.setOrientation(ProgrammePageOrientation::landscape);
        showState();
    });
    connect(m_portrait, &QPushButton::clicked, this, [this] {
        m_state.setOrientation(ProgrammePageOrientation::portrait);
        showState();
    });
    orientations->addWidget(m_landscape);
    orientations->addWidget(m_portrait);
    column->addLayout(orientations);

    auto* actions = new QHBoxLayout;
    m_preview = new QPushButton(QStringLiteral("Preview PDF"));
    m_preview->setObjectName(QStringLiteral("programmePrintPreview"));
    m_preview->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_download = new QPushButton(QStringLiteral("Download PDF"));
    m_download->setObjectName(QStringLiteral("programmePrintDownload"));
    m_download->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    // Preview and download share one coroutine, so the range check and the busy lock hold for
    // both.
    connect(m_preview, &QPushButton::clicked, this, [this] { buildPdf(true); });
    connect(m_download, &QPushButton::clicked, this, [this] { buildPdf(false); });
    actions->addWidget(m_preview);
    actions->addWidget(m_download);
    column->addLayout(actions);
    return content;
}

// Writes the whole state into the widgets and can be called after any change, however small. It
// must run to its end: m_showing is cleared in the last line, and an early return would leave the
// edits and check boxes deaf to the user.
void ProgrammePrintOptionsSheet::showState() {
    m_showing = true;
    for (auto field = m_fields.cbegin(); field != m_fields.cend(); ++field) {
        const QString text = m_state.text(field.key());
        // Skips an edit that already shows the right text. setText() moves the cursor to the end,
        // so without the test typing in the middle of a word would throw the cursor out of place
        // after every letter.
        if (field.value()->text() != text) {
            field.value()->setText(text);
        }
    }
    for (auto toggle = m_switches.cbegin(); toggle != m_switches.cend(); ++toggle) {
        // setChecked() emits toggled when the value changes; m_showing makes the handlers ignore
        // it.
        toggle.value()->setChecked(m_state.isOn(toggle.key()));
    }
    m_from->setText(printRangeText(QStringLiteral("From "), m_state.printStart()));
    m_to->setText(printRangeText(QStringLiteral("To "), m_state.printEnd()));

    const bool company = m_state.hasCompanyLogo();
    m_companyBadge->setPixmap(rowToolPixmap(company ? RowToolIcon::checkCircle : RowToolIcon::radioEmpty, kPrintAccent, 20));
    m_companyLogoText->setText(company ? QStringLiteral("Using saved company branding")
                                       : QStringLiteral("No company logo saved — header will be blank"));
    const bool client = m_state.hasClientLogo();
    m_clientLogoText->setText(client ? QStringLiteral("Client logo selected") : QStringLiteral("No client logo selected"));
    // Hidden without a client logo, as there is then nothing to remove.
    m_removeClientLogo->setVisible(client);

    const QIcon tick = rowToolIcon(RowToolIcon::check, kPrintAccent, 16);
    // Sets the checked state, the "selected" property and the tick together, so that the three
    // cannot disagree. An unselected button gets an empty icon, which removes an earlier tick.
    const auto showSegment = [&tick](QPushButton* button, bool selected) {
        button->setChecked(selected);
        button->setProperty("selected", selected);
        button->setIcon(selected ? tick : QIcon());
    };
    for (auto size = m_sizes.cbegin(); size != m_sizes.cend(); ++size) {
        showSegment(size.value(), size.key() == m_state.pageSize());
    }
    showSegment(m_landscape, m_state.orientation() == ProgrammePageOrientation::landscape);
    showSegment(m_portrait, m_state.orientation() == ProgrammePageOrientation::portrait);

    // The busy text appears on the preview button for a download as well, and both buttons are
    // disabled until the build ends.
    m_preview->setText(m_busy ? QStringLiteral("Building PDF...") : QStringLiteral("Preview PDF"));
    m_preview->setEnabled(!m_busy);
    m_download->setEnabled(!m_busy);
    m_showing = false;
}

// Asks the register for the next revision while the sheet is already usable. Everything needed
// from the state is read before the wait; afterwards the sheet may be gone.
QCoro::Task<void> ProgrammePrintOptionsSheet::loadSuggestedRevision() {
    QPointer<ProgrammePrintOptionsSheet> self = this;
    // Kept so that the answer can be handed back together with the revision it was asked for, as
    // the user may type another one during the wait.
    const QString asked = m_state.text(ProgrammePrintText::Revision);
    const QString projectId = m_state.arguments().project.id;
    const QString programme = QStringLiteral("Programme");
    // An unset end of the print range stays unset in the question instead of becoming some default
    // day.
    const std::optional<DateTime> start =
        m_state.printStart() ? std::optional<DateTime>(DateTime::fromDate(*m_state.printStart())) : std::nullopt;
    const std::optional<DateTime> end =
        m_state.printEnd() ? std::optional<DateTime>(DateTime::fromDate(*m_state.printEnd())) : std::nullopt;
    QString suggestion;
    try {
        QCoro::Task<QString> asking = issued_documents::suggestNextPdfReportRevision(
            projectId, programme, programme, start, end, asked);
        suggestion = co_await std::move(asking);
    } catch (...) {
        // The revision stays as it was.
        co_return;
    }
    // The order of the tests matters: the pointer first, then whether the sheet is open, and only
    // then the call that may change the state. The sheet is redrawn only if the suggestion was
    // taken.
    if (self && self->isOpen() && self->m_state.takeSuggestedRevision(asked, suggestion)) {
        self->showState();
    }
}

// `start` chooses which end of the print range is opened and stored: true for "From", false for
// "To".
QCoro::Task<void> ProgrammePrintOptionsSheet::pickDate(bool start) {
    QPointer<ProgrammePrintOptionsSheet> self = this;
    const std::optional<QDate> current = start ? m_state.printStart() : m_state.printEnd();
    CorvaneDatePickerOptions options;
    // With no date set yet the picker opens on today.
    options.initialDate = current.value_or(QDate::currentDate());
    options.firstDate = QDate(2020, 1, 1);
    options.lastDate = QDate(2035, 1, 1);
    const std::optional<QDate> picked = co_await showCorvaneDatePicker(this, options);
    // A picker closed without a date leaves the range as it was. The sheet is tested first,
    // because it can be closed or destroyed while the picker is open.
    if (!self || !self->isOpen() || !picked) {
        co_return;
    }
    self->m_state.pickDate(start, *picked);
    self->showState();
}

// Changes the state only when bytes arrive; a missing result ends the coroutine with the previous
// logo kept.
QCoro::Task<void> ProgrammePrintOptionsSheet::pickClientLogo() {
    QPointer<ProgrammePrintOptionsSheet> self = this;
    std::optional<QByteArray> bytes;
    try {
        bytes = co_await pickLogoBytes();
    } catch (const LogoReadError&) {
        // An empty file keeps the previous logo, without a message.
        co_return;
    }
    if (!self || !self->isOpen() || !bytes) {
        co_return;
    }
    // When the state does not accept the bytes, nothing has to be redrawn.
    if (self->m_state.chooseClientLogo(*bytes)) {
        self->showState();
    }
}

// Runs one build at a time. Problems found before the build return early without setting m_busy,
// so the buttons stay usable.
QCoro::Task<void> ProgrammePrintOptionsSheet::buildPdf(bool preview) {
    if (m_busy) {
        co_return;
    }
    // Checked before anything is built, and the message is shown over the sheet so that the user
    // can correct the dates there.
    if (const std::optional<QString> problem = m_state.printRangeProblem()) {
        showCorvaneSnackBar(this, *problem);
        co_return;
    }
    QPointer<ProgrammePrintOptionsSheet> self = this;
    // Copies, so the build works on the values at the time of the click, even if the user edits
    // the sheet or closes it during the wait.
    const ProgrammePrintSheetState state = m_state;
    const ProgrammePrintOutputs outputs = m_outputs;
    // Set before the wait and shown at once; a second click that still gets through is stopped by
    // the test at the top.
    m_busy = true;
    showState();
    const ProgrammePrintOutput output = preview ? ProgrammePrintOutput::Preview : ProgrammePrintOutput::Download;
    const std::optional<QString> failure = co_await issueProgrammePrint(state, output, outputs);
    // A sheet closed during the build gets no message and no redraw; the build itself has already
    // run to its end by now.
    if (!self || !self->isOpen()) {
        co_return;
    }
    self->m_busy = false;
    self->showState();
    // Despite its name the value may also be a notice about the register entry of a download that
    // went through; either way the text is shown as it is.
    if (failure) {
        showCorvaneSnackBar(self, *failure);
    }
}

// Completes when the dialog emits finished, so a caller that awaits it continues only after the
// sheet has closed.
QCoro::Task<void> showProgrammePrintOptionsSheet(QWidget* context, ProgrammePrintSheetArguments arguments,
                                                 ProgrammePrintOutputs outputs) {
    auto* sheet = new ProgrammePrintOptionsSheet(context, std::move(arguments), std::move(outputs));
    QPointer<ProgrammePrintOptionsSheet> guard = sheet;
    sheet->open();
    // Started after open(), because the suggestion is applied only to an open sheet, and not
    // awaited, so a slow register does not hold the sheet back.
    sheet->loadSuggestedRevision();
    co_await qCoro(sheet, &QDialog::finished);
    // The sheet may have been destroyed along with its parent. Otherwise it is removed by
    // deleteLater() rather than at once, since this code can be running inside the sheet's own
    // finished signal.
    if (guard) {
        guard->deleteLater();
    }
}

} // namespace corvane::programme
