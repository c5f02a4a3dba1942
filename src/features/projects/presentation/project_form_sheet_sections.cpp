/*
 * Builds the parts of the project form sheet: the header, the stage banner, the titled sections
 * and the footer, with the small widgets they share. The builders return a widget for the caller
 * to place and keep in members the controls that are needed later. Input flows from a control's
 * signal to the controller, mostly through signals that fire for the user alone, so values set by
 * the program do not return as edits. The controller must exist before a builder runs, and the
 * card before the header and footer, which take it as parent. Text and date builders register what
 * they create by field or date.
 */
#include "features/projects/presentation/project_form_sheet.h"

#include "features/projects/presentation/known_client_suggestions.h"
#include "features/projects/presentation/order_value_prompt.h"

#include "features/design/presentation/procurement_route_fields.h"
#include "features/projects/domain/project_client_suggestions.h"
#include "features/projects/domain/project_form_dates.h"
#include "features/projects/domain/project_form_parsers.h"
#include "features/projects/domain/project_order_received.h"

#include "core/async/completion.h"
#include "core/async/tasks.h"
#include "core/input/voice/voice_input_button.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/portal_theme.h"
#include "shared/training_help/training_video_help.h"
#include "shared/widgets/confirmation_dialog.h"
#include "shared/widgets/corvane_date_picker.h"
#include "shared/widgets/typed_field_message.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::projects {

namespace {

// Compared with the width of the row itself, not of the window, so a row inside padded frames can
// stack while the window is still wider than this.
constexpr int kResponsiveRowBreak = 600;

// A dropdown whose closed face reads its label, a colon and the choice.
class LabelledComboBox : public QComboBox {
public:
    // Without Q_OBJECT the class has no meta-object of its own, so qobject_cast cannot tell it
    // from a plain QComboBox; shownText() uses dynamic_cast for that reason.
    LabelledComboBox(QString label, QWidget* parent)
        : QComboBox(parent)
        , m_label(std::move(label)) {}
    // An item may carry a second text under Qt::UserRole + 1, which replaces its list text on the
    // closed face. The defects item listed as "Choose a custom period" carries "Custom period", so
    // the face reads "Defects / retention period: Custom period". With nothing selected, the data
    // is invalid and the current text empty, which leaves the label and the colon.
    QString face() const {
        const QVariant custom = currentData(Qt::UserRole + 1);
        return m_label + QStringLiteral(": ") + (custom.isValid() ? custom.toString() : currentText());
    }

protected:
    // Only the style option gets the labelled text, so currentText() and the open list keep the
    // bare item text. The frame and arrow are drawn first because the label is painted on top of
    // them.
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.currentText = face();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
    // The inherited hint measures the items without the label in front, so a long label would be
    // cut off. The larger of that hint and the face's text width plus 48 is used: a face 200 wide
    // asks for at least 248.
    QSize sizeHint() const override {
        QSize size = QComboBox::sizeHint();
        size.setWidth(std::max(size.width(), fontMetrics().horizontalAdvance(face()) + 48));
        return size;
    }

private:
    QString m_label;
};

// Side by side from 600 wide; narrower, stacked full width with 8 below each.
class ProjectFormResponsiveRow : public QWidget {
public:
    // The members are taken over from whatever parent they were built under. They enter the layout
    // in list order and nothing else is added, so a position in m_members is also the layout index
    // that arrange() relies on.
    ProjectFormResponsiveRow(QList<QPair<QWidget*, int>> members, QWidget* parent)
        : QWidget(parent)
        , m_members(members) {
        m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        for (const auto& [member, stretch] : m_members) {
            member->setParent(this);
            m_layout->addWidget(member, stretch);
        }
        // Gives the row a valid direction and spacing before it is shown; the width at this point
        // is provisional, and resizeEvent() arranges it again once the real width is known.
        arrange(width());
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        arrange(width());
    }

private:
    // Changes direction, spacing and stretch together. A row 600 wide is side by side with a gap
    // of 12; at 599 it is stacked with a gap of 8.
    void arrange(int width) {
        const bool sideBySide = width >= kResponsiveRowBreak;
        m_layout->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        m_layout->setSpacing(sideBySide ? 12 : 8);
        for (int index = 0; index < m_members.size(); ++index) {
            // Stretch factors act along the layout's direction, so a 2 to 1 split of the width
            // would become a 2 to 1 split of the height once stacked. They are set to 0 there and
            // restored from m_members when the row is wide again.
            m_layout->setStretch(index, sideBySide ? m_members.at(index).second : 0);
        }
    }

    QList<QPair<QWidget*, int>> m_members;
    // Owned by the widget through Qt's parent link, as it is created with this row as its parent.
    QBoxLayout* m_layout;
};

QIcon statusDot(ProjectStatus status) {
    QPixmap dot(12, 12);
    // A new QPixmap holds undefined pixels, so it is cleared before painting; otherwise the
    // corners around the dot could show leftovers.
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // fromRgba keeps the alpha part of the colour, which the plain QColor constructor from a QRgb
    // ignores.
    painter.setBrush(QColor::fromRgba(projectStatusColour(status)));
    // A circle 10 across placed at 1,1 leaves a border of one pixel in the 12 by 12 pixmap, so the
    // smoothed edge is not clipped.
    painter.drawEllipse(1, 1, 10, 10);
    return QIcon(dot);
}

// Small print for hints and captions. It may start with empty text, as the client hint and the
// retention caption do, and be filled later through the returned pointer.
QLabel* noteLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setProperty("corvaneRole", QStringLiteral("caption"));
    QFont small = label->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    label->setFont(small);
    return label;
}

QString fieldObjectName(ProjectFormField field) {
    // Read by the enumerator's number, so the names must stay in the order of ProjectFormField,
    // and a new field needs its name at the same position. boxFor() also derives names from these:
    // "clientName" gives "clientNameLabel" and "clientNameVoice".
    static const char* names[] = {"projectName",
                                  "jobNumber",
                                  "siteAddress",
                                  "clientName",
                                  "clientContact",
                                  "clientPhone",
                                  "clientEmail",
                                  "clientAddress",
                                  "contractValue",
                                  "retentionHeld",
                                  "customDefectsPeriod",
                                  "rainfallThreshold",
                                  "windThreshold",
                                  "coldThreshold",
                                  "sector",
                                  "projectType",
                                  "region",
                                  "nextAction",
                                  "notes",
                                  "duration"};
    return QString::fromLatin1(names[int(field)]);
}

QString dateObjectName(ProjectFormDate which) {
    // The same rule holds here: one name for each ProjectFormDate value, in the enum's order.
    static const char* names[] = {"startDate",      "handoverDate", "defectsStartDate", "defectsEndDate",
                                  "inspectionDate", "tenderDate",   "followUpDate",     "lastContactDate"};
    return QString::fromLatin1(names[int(which)]);
}

} // namespace

QWidget* ProjectFormSheet::buildHeader() {
    auto* header = new QWidget(m_card);
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 8);
    auto* icon = new QLabel(header);
    icon->setPixmap(style()->standardIcon(QStyle::SP_DirIcon).pixmap(28, 28));
    layout->addWidget(icon, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout();
    auto* title = new QLabel(
        m_controller->isEditing() ? QStringLiteral("Edit Project") : QStringLiteral("Add Project"), header);
    title->setObjectName(QStringLiteral("projectFormTitle"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    title->setFont(titleFont);
    titles->addWidget(title);
    if (!m_controller->isMobile()) {
        auto* subtitle = noteLabel(
            QStringLiteral("Set the project details that feed Programme, Commercial and Reports."), header);
        subtitle->setObjectName(QStringLiteral("projectFormSubtitle"));
        titles->addWidget(subtitle);
    }
    layout->addLayout(titles, 1);
    // The subtitle and the help button are left out on mobile, so code that searches for them by
    // object name must expect to find nothing there.
    if (!m_controller->isMobile()) {
        auto* help = new TrainingVideoHelpButton(m_container, {trainingLesson(4)}, {.compact = true}, header);
        help->setObjectName(QStringLiteral("projectFormHelp"));
        layout->addWidget(help, 0, Qt::AlignTop);
    }
    m_close = new QPushButton(header);
    m_close->setObjectName(QStringLiteral("projectFormClose"));
    m_close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_close->setToolTip(QStringLiteral("Close"));
    m_close->setProperty("buttonKind", QStringLiteral("text"));
    // reject() is virtual, so connecting to the base class's pointer still runs the sheet's own
    // override, with its rule about a running save.
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(m_close, 0, Qt::AlignTop);
    return header;
}

QWidget* ProjectFormSheet::buildBanner() {
    const auto& options = m_controller->options();
    // A stage given in the options takes precedence over the label of the controller's status. It
    // is read once while the banner is built, and the label is not kept in a member.
    const QString stage =
        options.creationStage ? *options.creationStage : projectStatusLabel(m_controller->status());
    auto* banner = new QFrame(this);
    banner->setObjectName(QStringLiteral("projectFormStageBanner"));
    banner->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(banner);
    auto* first = new QLabel(QStringLiteral("Stage: ") + stage, banner);
    first->setObjectName(QStringLiteral("projectFormStage"));
    QFont bold = first->font();
    bold.setBold(true);
    first->setFont(bold);
    layout->addWidget(first);
    layout->addWidget(
        noteLabel(QStringLiteral("Add what you know. Only the project name is required."), banner));
    return banner;
}

// Wraps a body in a titled frame and takes it over as a child. `expanded` counts on mobile only;
// on the desktop the body's visibility is left as its builder set it.
QWidget* ProjectFormSheet::section(const QString& title, QStyle::StandardPixmap icon, bool expanded,
                                   QWidget* body) {
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("projectFormSection"));
    // Keeps the title exactly as passed in, since the text on the button is altered below.
    frame->setProperty("sectionTitle", title);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(12, 12, 12, 12);
    auto* head = new QToolButton(frame);
    head->setObjectName(QStringLiteral("projectFormSectionTitle"));
    // A button reads a single ampersand as the mark of a shortcut key and does not draw it.
    // Doubling it makes the title "A & B" appear as written.
    head->setText(QString(title).replace(QLatin1Char('&'), QStringLiteral("&&")));
    head->setIcon(style()->standardIcon(icon));
    head->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    head->setAutoRaise(true);
    QFont bold = head->font();
    bold.setBold(true);
    head->setFont(bold);
    layout->addWidget(head);
    body->setParent(frame);
    layout->addWidget(body);
    if (m_controller->isMobile()) {
        // A collapsible tile: the title opens and closes it.
        head->setCheckable(true);
        head->setChecked(expanded);
        head->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
        // Set by hand because the toggled connection is made afterwards, so setChecked() above
        // does not reach the body.
        body->setVisible(expanded);
        // The body is the connection's context object, so the link ends when the body is destroyed
        // and the lambda never uses a dead pointer to it.
        connect(head, &QToolButton::toggled, body, [head, body](bool open) {
            body->setVisible(open);
            head->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        });
    } else {
        head->setEnabled(true);
        // The title does nothing when pressed on the desktop, so it is kept out of the Tab order
        // and the keyboard goes from box to box.
        head->setFocusPolicy(Qt::NoFocus);
    }
    return frame;
}

// Builds label, optional unit texts, box and, on mobile, the voice button, and returns the holder
// around them. The box goes into m_fields and its label into m_fieldLabels, so a caller may use
// m_fields.at() only after this call for that field; at() throws when the entry is absent.
// Building a field twice would replace its entry and leave the first box on screen but
// unregistered.
QWidget* ProjectFormSheet::boxFor(ProjectFormField which, const QString& prefix, const QString& suffix) {
    const bool mobile = m_controller->isMobile();
    auto* holder = new QWidget(this);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* label = new QLabel(ProjectFormController::label(which), holder);
    label->setObjectName(fieldObjectName(which) + QStringLiteral("Label"));
    label->setVisible(mobile);
    m_fieldLabels[which] = label;
    column->addWidget(label);
    auto* row = new QHBoxLayout();
    row->setSpacing(4);
    if (!prefix.isEmpty()) {
        row->addWidget(new QLabel(prefix, holder));
    }
    auto* box = new QLineEdit(m_controller->text(which), holder);
    box->setObjectName(fieldObjectName(which));
    if (!mobile) {
        box->setPlaceholderText(ProjectFormController::label(which));
        // The name sits in an empty box and floats above it once the box holds text, so a filled
        // field still says what it is; its room is kept, so typing does not move the form.
        QSizePolicy floating = label->sizePolicy();
        // A hidden widget normally gives up its place in a layout, so the form would jump at the
        // first character typed.
        floating.setRetainSizeWhenHidden(true);
        label->setSizePolicy(floating);
        // Sets the state for the starting text, which the box received in its constructor before
        // textChanged was connected.
        label->setVisible(!box->text().isEmpty());
        connect(box, &QLineEdit::textChanged, label,
                [label](const QString& text) { label->setVisible(!text.isEmpty()); });
    }
    if (!prefix.isEmpty() || !suffix.isEmpty()) {
        // Having a unit text marks the field as numeric. This only suggests a keyboard to the
        // input method and rejects nothing, so letters can still arrive in the text.
        box->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    }
    label->setBuddy(box);
    m_fields[which] = box;
    // textEdited fires for the user's edits and not for setText(), so a value the program writes
    // into the box is not sent back to the controller from here.
    connect(box, &QLineEdit::textEdited, this,
            [this, which](const QString& text) { m_controller->setText(which, text); });
    row->addWidget(box, 1);
    if (!suffix.isEmpty()) {
        row->addWidget(new QLabel(suffix, holder));
    }
    if (mobile) {
        auto* voice = new VoiceInputButton(box, holder);
        voice->setObjectName(fieldObjectName(which) + QStringLiteral("Voice"));
        // Dictated words arrive through setText, not as typing.
        connect(box, &QLineEdit::textChanged, this, [this, which, box](const QString& text) {
            // textChanged fires for typing and program updates as well, so two checks filter them.
            // Text equal to what the controller holds is skipped, which avoids a second write and
            // an echo of the controller's own value. A read-only box is skipped because its text
            // is not the user's input.
            if (!box->isReadOnly() && m_controller->text(which) != text) {
                m_controller->setText(which, text);
            }
        });
        row->addWidget(voice);
    }
    column->addLayout(row);
    if (which == ProjectFormField::ContractValue) {
        column->addWidget(
            watchTypedField(box, TypedFieldKind::Money, QString::fromLatin1(kMoneyFieldMessage), holder));
    }
    return holder;
}

// Creates the button without a text and registers it in m_dateButtons. The map holds one button
// for each date, so a date must be built in one section only.
QPushButton* ProjectFormSheet::makeDateButton(ProjectFormDate which, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(dateObjectName(which));
    button->setProperty("buttonKind", QStringLiteral("outlined"));
    button->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_dateButtons[which] = button;
    // The task returned by pickDate() is dropped on purpose of the signal: a QCoro task starts
    // when called and carries on without being awaited.
    connect(button, &QPushButton::clicked, this, [this, which] { pickDate(which); });
    return button;
}

QWidget* ProjectFormSheet::buildIdentity() {
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    // With stretches of 2 and 1, the name gets about two thirds of a wide row and the job number
    // one third.
    layout->addWidget(new ProjectFormResponsiveRow(
        {{boxFor(ProjectFormField::Name), 2}, {boxFor(ProjectFormField::JobNumber), 1}}, body));
    m_authorisedNote =
        noteLabel(QStringLiteral("Calculated automatically from the net LOI and PO values."), body);
    m_authorisedNote->setObjectName(QStringLiteral("authorisedValueNote"));
    layout->addWidget(m_authorisedNote);
    layout->addWidget(boxFor(ProjectFormField::SiteAddress));
    layout->addWidget(new ProjectFormResponsiveRow({{makeDateButton(ProjectFormDate::Start, body), 1},
                                                    {makeDateButton(ProjectFormDate::Handover, body), 1}},
                                                   body));
    m_fromDuration = new QCheckBox(QStringLiteral("Calculate handover from duration"), body);
    m_fromDuration->setObjectName(QStringLiteral("handoverFromDuration"));
    // toggled also fires when code calls setChecked() with a new state, so the controller can be
    // called back from a program update. Setting the state it already has emits nothing, which
    // stops that from going round.
    connect(m_fromDuration, &QCheckBox::toggled, this,
            [this](bool on) { m_controller->setCalculateHandoverFromDuration(on); });
    layout->addWidget(m_fromDuration);
    layout->addWidget(noteLabel(QStringLiteral("Optional. Dates can be changed later."), body));
    m_durationRow = new QWidget(body);
    auto* durationLayout = new QHBoxLayout(m_durationRow);
    durationLayout->setContentsMargins(0, 0, 0, 0);
    QWidget* duration = boxFor(ProjectFormField::Duration);
    // Replaces the hint that boxFor() set on the desktop and adds one on mobile, where it sets
    // none. The box must already be in m_fields.
    m_fields.at(ProjectFormField::Duration)->setPlaceholderText(QStringLiteral("Duration"));
    m_fields.at(ProjectFormField::Duration)
        ->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), duration));
    durationLayout->addWidget(duration, 1);
    m_calendarDays = new QPushButton(QStringLiteral("Calendar days"), m_durationRow);
    m_calendarDays->setObjectName(QStringLiteral("durationCalendarDays"));
    m_weeks = new QPushButton(QStringLiteral("Weeks"), m_durationRow);
    m_weeks->setObjectName(QStringLiteral("durationWeeks"));
    // A button group is exclusive by default, so choosing one unit releases the other. Neither is
    // checked here.
    auto* unit = new QButtonGroup(m_durationRow);
    for (QPushButton* choice : {m_calendarDays, m_weeks}) {
        choice->setCheckable(true);
        choice->setProperty("buttonKind", QStringLiteral("segmented"));
        unit->addButton(choice);
        durationLayout->addWidget(choice);
    }
    // clicked, unlike toggled, is not emitted by setChecked(), so showing the controller's unit on
    // the buttons does not set it again.
    connect(m_calendarDays, &QPushButton::clicked, this, [this] { m_controller->setDurationInWeeks(false); });
    connect(m_weeks, &QPushButton::clicked, this, [this] { m_controller->setDurationInWeeks(true); });
    layout->addWidget(m_durationRow);
    return body;
}

QWidget* ProjectFormSheet::buildClient() {
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(boxFor(ProjectFormField::ClientName));
    QLineEdit* name = m_fields.at(ProjectFormField::ClientName);
    // Lets the sheet's eventFilter() see the name box's events before the box handles them.
    name->installEventFilter(this);
    // Connected after boxFor() made its own textEdited connection. Qt calls slots in the order
    // they were connected, so the controller already holds the new name when suggestions are
    // offered. A name filled in by code does not open them.
    connect(name, &QLineEdit::textEdited, this, [this] { offerSuggestions(false); });
    // m_clientArrow stays null on mobile, so code using it must check first.
    if (!m_controller->isMobile()) {
        m_clientArrow =
            name->addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
        m_clientArrow->setObjectName(QStringLiteral("clientSuggestionsArrow"));
        m_clientArrow->setToolTip(QStringLiteral("Choose from previous clients"));
        connect(m_clientArrow, &QAction::triggered, this, [this] {
            m_fields.at(ProjectFormField::ClientName)->setFocus();
            // Typing passes false and the arrow passes true.
            offerSuggestions(true);
        });
    }
    m_clientHint = noteLabel(QString(), body);
    m_clientHint->setObjectName(QStringLiteral("knownClientHint"));
    layout->addWidget(m_clientHint);
    layout->addWidget(boxFor(ProjectFormField::ClientAddress));
    layout->addWidget(new ProjectFormResponsiveRow(
        {{boxFor(ProjectFormField::ClientContactName), 1}, {boxFor(ProjectFormField::ClientPhone), 1}},
        body));
    layout->addWidget(boxFor(ProjectFormField::ClientEmail));
    return body;
}

QWidget* ProjectFormSheet::buildBackground() {
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    // The listed order is the order on screen; adding a field here is enough to build, register
    // and connect its box.
    for (ProjectFormField which : {ProjectFormField::Sector, ProjectFormField::ProjectType,
                                   ProjectFormField::Region, ProjectFormField::NextAction}) {
        layout->addWidget(boxFor(which));
    }
    auto* notesLabel = new QLabel(ProjectFormController::label(ProjectFormField::Notes), body);
    notesLabel->setVisible(m_controller->isMobile());
    layout->addWidget(notesLabel);
    // A multi-line box, so it is built apart from boxFor() and is in neither m_fields nor
    // m_fieldLabels. Code that walks those maps must treat the notes separately.
    m_notes = new QPlainTextEdit(m_controller->text(ProjectFormField::Notes), body);
    m_notes->setObjectName(QStringLiteral("notes"));
    m_notes->setPlaceholderText(ProjectFormController::label(ProjectFormField::Notes));
    const int line = m_notes->fontMetrics().lineSpacing();
    // Room for three to five lines: with a line spacing of 16, the height may run from 64 to 96.
    m_notes->setMinimumHeight(line * 3 + 16);
    m_notes->setMaximumHeight(line * 5 + 16);
    // QPlainTextEdit has no signal for user edits alone, so text set by code reaches the
    // controller too. The starting text does not, as it was given to the constructor before this
    // connection.
    connect(m_notes, &QPlainTextEdit::textChanged, this,
            [this] { m_controller->setText(ProjectFormField::Notes, m_notes->toPlainText()); });
    layout->addWidget(m_notes);
    for (ProjectFormDate which :
         {ProjectFormDate::Tender, ProjectFormDate::FollowUp, ProjectFormDate::LastContact}) {
        layout->addWidget(makeDateButton(which, body));
    }
    return body;
}

// Builds the same controls for pipeline projects as for others and hides the ones that do not
// apply, so the member pointers and accessors are valid in both cases.
QWidget* ProjectFormSheet::buildCommercial() {
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    const bool pipeline = m_controller->isPipeline();

    m_orderReceived = new LabelledComboBox(QStringLiteral("Order received"), body);
    m_orderReceived->setObjectName(QStringLiteral("orderReceivedStatus"));
    m_orderReceived->setToolTip(QStringLiteral("Order received status"));
    m_orderReceived->addItems(orderReceivedStatuses());
    // activated fires only for a choice made by the user, even when the same item is chosen again;
    // setting the index from code does not trigger it. The other two dropdowns here depend on this
    // as well.
    connect(m_orderReceived, &QComboBox::activated, this, [this](int index) { chooseOrderReceived(index); });
    QWidget* contract = boxFor(ProjectFormField::ContractValue, QStringLiteral("\u00a3 "));
    if (pipeline) {
        // In a pipeline form the dropdown stays a hidden child of the body outside any layout, and
        // the contract box takes the full width.
        m_orderReceived->hide();
        layout->addWidget(contract);
    } else {
        layout->addWidget(new ProjectFormResponsiveRow({{m_orderReceived, 1}, {contract, 1}}, body));
    }

    m_procurementProgress = new QProgressBar(body);
    m_procurementProgress->setObjectName(QStringLiteral("procurementDefaultProgress"));
    // A range of 0 to 0 makes the bar a busy indicator without a percentage.
    m_procurementProgress->setRange(0, 0);
    m_procurementProgress->setTextVisible(false);
    m_procurementProgress->setMaximumHeight(4);
    layout->addWidget(m_procurementProgress);
    m_procurementRetry = new QPushButton(body);
    m_procurementRetry->setObjectName(QStringLiteral("procurementDefaultRetry"));
    m_procurementRetry->setProperty("buttonKind", QStringLiteral("text"));
    connect(m_procurementRetry, &QPushButton::clicked, this,
            [this] { m_controller->retryProcurementDefault(); });
    layout->addWidget(m_procurementRetry);
    // The starting route and design flag are read once here, and later choices come back through
    // the two callbacks. These hold `this`, so the widget must not outlive the sheet; its place
    // under the body ensures that.
    m_routeFields = new design::ProcurementRouteFields(
        m_controller->procurementRoute(), m_controller->contractorDesign(),
        [this](design::ProcurementRoute route) { m_controller->chooseProcurementRoute(route); },
        [this](bool contractorDesign) { m_controller->chooseContractorDesign(contractorDesign); }, body);
    layout->addWidget(m_routeFields);

    m_status = new LabelledComboBox(QStringLiteral("Project status"), body);
    m_status->setObjectName(QStringLiteral("projectStatus"));
    for (ProjectStatus status : allProjectStatuses()) {
        // The status number is stored with the item and read back on a choice, so the list can be
        // reordered without changing what a row means.
        m_status->addItem(statusDot(status), projectStatusLabel(status), int(status));
    }
    connect(m_status, &QComboBox::activated, this, [this](int index) {
        m_controller->chooseStatus(ProjectStatus(m_status->itemData(index).toInt()));
    });
    layout->addWidget(m_status);

    m_defectsPeriod = new LabelledComboBox(QStringLiteral("Defects / retention period"), body);
    m_defectsPeriod->setObjectName(QStringLiteral("defectsPeriod"));
    // The item data is either a number of months or one of two special constants, so those
    // constants must differ from every month count offered. Choosing "12 months", at index 3,
    // passes 12 to the controller.
    m_defectsPeriod->addItem(QStringLiteral("No defects period"), kNoDefectsPeriod);
    m_defectsPeriod->addItem(QStringLiteral("Choose a custom period"), kCustomDefectsPeriod);
    // The 1 is the position of the custom item just added; inserting an item before it means
    // changing this index too.
    m_defectsPeriod->setItemData(1, QStringLiteral("Custom period"), Qt::UserRole + 1);
    m_defectsPeriod->addItem(QStringLiteral("6 months"), 6);
    m_defectsPeriod->addItem(QStringLiteral("12 months"), 12);
    connect(m_defectsPeriod, &QComboBox::activated, this, [this](int index) {
        m_controller->chooseDefectsPeriod(m_defectsPeriod->itemData(index).toInt());
    });
    layout->addWidget(m_defectsPeriod);
    m_customPeriod = boxFor(ProjectFormField::DefectsLiabilityMonths, {}, QStringLiteral("months"));
    layout->addWidget(m_customPeriod);
    if (pipeline) {
        // Both are already in the layout, which gives no room to explicitly hidden widgets, so no
        // gap is left.
        m_status->hide();
        m_defectsPeriod->hide();
    }

    auto* preview = new QFrame(body);
    preview->setObjectName(QStringLiteral("retentionReleasePreview"));
    preview->setFrameShape(QFrame::StyledPanel);
    auto* previewLayout = new QVBoxLayout(preview);
    previewLayout->addWidget(noteLabel(QStringLiteral("Retention release date"), preview));
    m_previewMain = new QLabel(preview);
    m_previewMain->setObjectName(QStringLiteral("retentionReleaseDate"));
    QFont bold = m_previewMain->font();
    bold.setBold(true);
    m_previewMain->setFont(bold);
    previewLayout->addWidget(m_previewMain);
    m_previewCaption = noteLabel(QString(), preview);
    m_previewCaption->setObjectName(QStringLiteral("retentionReleaseCaption"));
    previewLayout->addWidget(m_previewCaption);
    // The retention box is built within this call, while the preview had to be finished first;
    // both get equal shares of a wide row.
    layout->addWidget(new ProjectFormResponsiveRow(
        {{boxFor(ProjectFormField::RetentionPercentage, {}, QStringLiteral("%")), 1}, {preview, 1}}, body));

    // Groups the summary with the three defects dates under one widget, so they can be shown or
    // hidden together.
    m_defectsPanel = new QWidget(body);
    auto* defectsLayout = new QVBoxLayout(m_defectsPanel);
    defectsLayout->setContentsMargins(0, 0, 0, 0);
    m_summary = new QLabel(m_defectsPanel);
    m_summary->setObjectName(QStringLiteral("defectsPeriodSummary"));
    m_summary->setWordWrap(true);
    defectsLayout->addWidget(m_summary);
    defectsLayout->addWidget(makeDateButton(ProjectFormDate::DefectsStart, m_defectsPanel));
    defectsLayout->addWidget(new ProjectFormResponsiveRow(
        {{makeDateButton(ProjectFormDate::DefectsEnd, m_defectsPanel), 1},
         {makeDateButton(ProjectFormDate::DefectsInspection, m_defectsPanel), 1}},
        m_defectsPanel));
    layout->addWidget(m_defectsPanel);
    return body;
}

QWidget* ProjectFormSheet::buildWeather() {
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(boxFor(ProjectFormField::RainfallThreshold, {}, QStringLiteral("mm")));
    // The notes in this section quote the defaults as plain text, while the boxes take their
    // values from the controller. If a default changes, its sentence must be changed with it.
    layout->addWidget(noteLabel(
        QStringLiteral(
            "Used by reports to flag rainfall as inclement weather. Defaults to 3mm if left unchanged."),
        body));
    layout->addWidget(boxFor(ProjectFormField::WindThreshold, {}, QStringLiteral("mph")));
    layout->addWidget(noteLabel(
        QStringLiteral(
            "Defaults to 23mph, the HSE level at which wind can affect a person\u2019s balance. Set the "
            "project "
            "value to the lower limit required by the risk assessment, scaffold or equipment manufacturer. "
            "This is a review warning, not permission to work."),
        body));
    layout->addWidget(boxFor(ProjectFormField::ColdThreshold, {}, QStringLiteral("\u00b0C")));
    layout->addWidget(noteLabel(QStringLiteral("Defaults to 3\u00b0C. Reports flag days at or below this "
                                               "temperature, or reporting frost, ice or "
                                               "snow, for review. NHBC guidance also depends on whether "
                                               "temperature is rising or falling and the "
                                               "materials and protection used."),
                                body));
    if (m_controller->isPipeline()) {
        // Only the body is hidden. The three threshold boxes are still built and registered, so
        // looking them up in m_fields works for pipeline projects too.
        body->hide();
    }
    return body;
}

QWidget* ProjectFormSheet::buildFooter() {
    auto* footer = new QWidget(m_card);
    auto* layout = new QHBoxLayout(footer);
    layout->setContentsMargins(0, 8, 0, 0);
    m_save = new QPushButton(QStringLiteral("Save Project"), footer);
    m_save->setObjectName(QStringLiteral("projectFormSave"));
    m_saveSpinner = new QProgressBar(footer);
    m_saveSpinner->setRange(0, 0);
    m_saveSpinner->setTextVisible(false);
    m_saveSpinner->setFixedSize(16, 16);
    // An explicitly hidden child stays hidden when its parent is shown, so the spinner does not
    // appear with the sheet.
    m_saveSpinner->hide();
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    // Mobile has a single wide Save button and no Cancel, so m_cancel is null there and must be
    // checked before use.
    if (m_controller->isMobile()) {
        m_save->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        layout->addWidget(m_save, 1);
    } else {
        layout->addStretch();
        m_cancel = new QPushButton(QStringLiteral("Cancel"), footer);
        m_cancel->setObjectName(QStringLiteral("projectFormCancel"));
        m_cancel->setProperty("buttonKind", QStringLiteral("text"));
        // Takes the same way out as the header's close button, through the sheet's own reject().
        connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
        layout->addWidget(m_cancel);
        m_save->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
        layout->addWidget(m_saveSpinner);
        layout->addWidget(m_save);
    }
    return footer;
}

// A labelled dropdown answers with the very text it paints, so the two cannot differ. For another
// combo box the plain current text is returned. The box must not be null, as the fallback
// dereferences it.
QString ProjectFormSheet::shownText(const QComboBox* box) {
    if (const auto* labelled = dynamic_cast<const LabelledComboBox*>(box)) {
        return labelled->face();
    }
    return box->currentText();
}

} // namespace corvane::projects
