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

constexpr int kFormMaxWidth = 980;
constexpr int kResponsiveRowBreak = 600;

// A dropdown whose closed face reads its label, a colon and the choice.
class LabelledComboBox : public QComboBox {
public:
    LabelledComboBox(QString label, QWidget* parent)
        : QComboBox(parent)
        , m_label(std::move(label)) {}
    QString face() const {
        const QVariant custom = currentData(Qt::UserRole + 1);
        return m_label + QStringLiteral(": ") + (custom.isValid() ? custom.toString() : currentText());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.currentText = face();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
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
    ProjectFormResponsiveRow(QList<QPair<QWidget*, int>> members, QWidget* parent)
        : QWidget(parent)
        , m_members(members) {
        m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        for (const auto& [member, stretch] : m_members) {
            member->setParent(this);
            m_layout->addWidget(member, stretch);
        }
        arrange(width());
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        arrange(width());
    }

private:
    void arrange(int width) {
        const bool sideBySide = width >= kResponsiveRowBreak;
        m_layout->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        m_layout->setSpacing(sideBySide ? 12 : 8);
        for (int index = 0; index < m_members.size(); ++index) {
            m_layout->setStretch(index, sideBySide ? m_members.at(index).second : 0);
        }
    }

    QList<QPair<QWidget*, int>> m_members;
    QBoxLayout* m_layout;
};

QIcon statusDot(ProjectStatus status) {
    QPixmap dot(12, 12);
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(projectStatusColour(status)));
    painter.drawEllipse(1, 1, 10, 10);
    return QIcon(dot);
}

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
    static const char* names[] = {"startDate",      "handoverDate", "defectsStartDate", "defectsEndDate",
                                  "inspectionDate", "tenderDate",   "followUpDate",     "lastContactDate"};
    return QString::fromLatin1(names[int(which)]);
}

} // namespace

ProjectFormSheet::ProjectFormSheet(ProviderContainer& container, ProjectFormOptions options,
                                   ProjectFormSaver saver, QWidget* parent)
    : QDialog(parent ? parent->window() : nullptr, Qt::FramelessWindowHint | Qt::Dialog)
    , m_container(container)
    , m_controller(new ProjectFormController(container, std::move(options), this))
    , m_saver(std::move(saver)) {
    setObjectName(QStringLiteral("projectFormSheet"));
    setModal(true);
    setAttribute(Qt::WA_TranslucentBackground);

    m_card = new QFrame(this);
    m_card->setObjectName(QStringLiteral("projectFormCard"));
    m_card->setFrameShape(QFrame::StyledPanel);
    auto* cardLayout = new QVBoxLayout(m_card);
    cardLayout->setContentsMargins(16, 16, 16, 16);
    cardLayout->addWidget(buildHeader());

    m_scroll = new QScrollArea(m_card);
    m_scroll->setObjectName(QStringLiteral("projectFormScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget(m_scroll);
    body->setObjectName(QStringLiteral("projectFormBody"));
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 8, 0);
    bodyLayout->setSpacing(12);
    if (m_controller->isMobile() && !m_controller->isEditing()) {
        bodyLayout->addWidget(buildBanner());
    }
    const bool mobile = m_controller->isMobile();
    bodyLayout->addWidget(
        section(mobile ? QStringLiteral("Project Details & Dates") : QStringLiteral("Project Identity"),
                QStyle::SP_FileDialogInfoView, true, buildIdentity()));
    bodyLayout->addWidget(
        section(QStringLiteral("Client Details"), QStyle::SP_DirHomeIcon, true, buildClient()));
    m_backgroundSection = section(QStringLiteral("Project Background (Optional)"),
                                  QStyle::SP_FileDialogDetailedView, false, buildBackground());
    bodyLayout->addWidget(m_backgroundSection);
    bodyLayout->addWidget(
        section(QStringLiteral("Commercial Baseline"), QStyle::SP_DriveHDIcon, false, buildCommercial()));
    m_weatherSection = section(QStringLiteral("Contract Weather Settings"), QStyle::SP_MessageBoxInformation,
                               false, buildWeather());
    bodyLayout->addWidget(m_weatherSection);
    bodyLayout->addStretch();
    m_scroll->setWidget(body);
    cardLayout->addWidget(m_scroll, 1);
    cardLayout->addWidget(buildFooter());

    m_suggestions = new KnownClientSuggestions(m_fields.at(ProjectFormField::ClientName), this);
    connect(m_suggestions, &KnownClientSuggestions::chosen, this,
            [this](const ProjectClientProfile& profile) {
                m_controller->applyKnownClient(profile);
                QLineEdit* name = m_fields.at(ProjectFormField::ClientName);
                name->setCursorPosition(int(name->text().size()));
            });

    connect(m_controller, &ProjectFormController::textChanged, this,
            [this](ProjectFormField which, const QString& text) {
                if (which == ProjectFormField::Notes) {
                    if (m_notes->toPlainText() != text) {
                        m_notes->setPlainText(text);
                    }
                    return;
                }
                QLineEdit* box = m_fields.at(which);
                if (box->text() != text) {
                    box->setText(text);
                }
            });
    // Enter in a box must not press a button of the sheet (a date button, Close or Save).
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(m_controller, &ProjectFormController::stateChanged, this, &ProjectFormSheet::refresh);
    watchUserEdits();
    refresh();
    m_controller->startReads();
}

ProjectFormSheet::~ProjectFormSheet() = default;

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
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(m_close, 0, Qt::AlignTop);
    return header;
}

QWidget* ProjectFormSheet::buildBanner() {
    const auto& options = m_controller->options();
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

QWidget* ProjectFormSheet::section(const QString& title, QStyle::StandardPixmap icon, bool expanded,
                                   QWidget* body) {
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("projectFormSection"));
    frame->setProperty("sectionTitle", title);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(12, 12, 12, 12);
    auto* head = new QToolButton(frame);
    head->setObjectName(QStringLiteral("projectFormSectionTitle"));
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
        body->setVisible(expanded);
        connect(head, &QToolButton::toggled, body, [head, body](bool open) {
            body->setVisible(open);
            head->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        });
    } else {
        head->setEnabled(true);
        head->setFocusPolicy(Qt::NoFocus);
    }
    return frame;
}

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
        floating.setRetainSizeWhenHidden(true);
        label->setSizePolicy(floating);
        label->setVisible(!box->text().isEmpty());
        connect(box, &QLineEdit::textChanged, label, [label](const QString& text) { label->setVisible(!text.isEmpty()); });
    }
    if (!prefix.isEmpty() || !suffix.isEmpty()) {
        box->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    }
    label->setBuddy(box);
    m_fields[which] = box;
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
            if (!box->isReadOnly() && m_controller->text(which) != text) {
                m_controller->setText(which, text);
            }
        });
        row->addWidget(voice);
    }
    column->addLayout(row);
    if (which == ProjectFormField::ContractValue) {
        column->addWidget(watchTypedField(box, TypedFieldKind::Money, QString::fromLatin1(kMoneyFieldMessage), holder));
    }
    return holder;
}

QPushButton* ProjectFormSheet::makeDateButton(ProjectFormDate which, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(dateObjectName(which));
    button->setProperty("buttonKind", QStringLiteral("outlined"));
    button->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_dateButtons[which] = button;
    connect(button, &QPushButton::clicked, this, [this, which] { pickDate(which); });
    return button;
}

QWidget* ProjectFormSheet::buildIdentity() {
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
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
    connect(m_fromDuration, &QCheckBox::toggled, this,
            [this](bool on) { m_controller->setCalculateHandoverFromDuration(on); });
    layout->addWidget(m_fromDuration);
    layout->addWidget(noteLabel(QStringLiteral("Optional. Dates can be changed later."), body));
    m_durationRow = new QWidget(body);
    auto* durationLayout = new QHBoxLayout(m_durationRow);
    durationLayout->setContentsMargins(0, 0, 0, 0);
    QWidget* duration = boxFor(ProjectFormField::Duration);
    m_fields.at(ProjectFormField::Duration)->setPlaceholderText(QStringLiteral("Duration"));
    m_fields.at(ProjectFormField::Duration)
        ->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), duration));
    durationLayout->addWidget(duration, 1);
    m_calendarDays = new QPushButton(QStringLiteral("Calendar days"), m_durationRow);
    m_calendarDays->setObjectName(QStringLiteral("durationCalendarDays"));
    m_weeks = new QPushButton(QStringLiteral("Weeks"), m_durationRow);
    m_weeks->setObjectName(QStringLiteral("durationWeeks"));
    auto* unit = new QButtonGroup(m_durationRow);
    for (QPushButton* choice : {m_calendarDays, m_weeks}) {
        choice->setCheckable(true);
        choice->setProperty("buttonKind", QStringLiteral("segmented"));
        unit->addButton(choice);
        durationLayout->addWidget(choice);
    }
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
    name->installEventFilter(this);
    connect(name, &QLineEdit::textEdited, this, [this] { offerSuggestions(false); });
    if (!m_controller->isMobile()) {
        m_clientArrow =
            name->addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
        m_clientArrow->setObjectName(QStringLiteral("clientSuggestionsArrow"));
        m_clientArrow->setToolTip(QStringLiteral("Choose from previous clients"));
        connect(m_clientArrow, &QAction::triggered, this, [this] {
            m_fields.at(ProjectFormField::ClientName)->setFocus();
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
    for (ProjectFormField which : {ProjectFormField::Sector, ProjectFormField::ProjectType,
                                   ProjectFormField::Region, ProjectFormField::NextAction}) {
        layout->addWidget(boxFor(which));
    }
    auto* notesLabel = new QLabel(ProjectFormController::label(ProjectFormField::Notes), body);
    notesLabel->setVisible(m_controller->isMobile());
    layout->addWidget(notesLabel);
    m_notes = new QPlainTextEdit(m_controller->text(ProjectFormField::Notes), body);
    m_notes->setObjectName(QStringLiteral("notes"));
    m_notes->setPlaceholderText(ProjectFormController::label(ProjectFormField::Notes));
    const int line = m_notes->fontMetrics().lineSpacing();
    m_notes->setMinimumHeight(line * 3 + 16);
    m_notes->setMaximumHeight(line * 5 + 16);
    connect(m_notes, &QPlainTextEdit::textChanged, this,
            [this] { m_controller->setText(ProjectFormField::Notes, m_notes->toPlainText()); });
    layout->addWidget(m_notes);
    for (ProjectFormDate which :
         {ProjectFormDate::Tender, ProjectFormDate::FollowUp, ProjectFormDate::LastContact}) {
        layout->addWidget(makeDateButton(which, body));
    }
    return body;
}

QWidget* ProjectFormSheet::buildCommercial() {
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    const bool pipeline = m_controller->isPipeline();

    m_orderReceived = new LabelledComboBox(QStringLiteral("Order received"), body);
    m_orderReceived->setObjectName(QStringLiteral("orderReceivedStatus"));
    m_orderReceived->setToolTip(QStringLiteral("Order received status"));
    m_orderReceived->addItems(orderReceivedStatuses());
    connect(m_orderReceived, &QComboBox::activated, this, [this](int index) { chooseOrderReceived(index); });
    QWidget* contract = boxFor(ProjectFormField::ContractValue, QStringLiteral("\u00a3 "));
    if (pipeline) {
        m_orderReceived->hide();
        layout->addWidget(contract);
    } else {
        layout->addWidget(new ProjectFormResponsiveRow({{m_orderReceived, 1}, {contract, 1}}, body));
    }

    m_procurementProgress = new QProgressBar(body);
    m_procurementProgress->setObjectName(QStringLiteral("procurementDefaultProgress"));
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
    m_routeFields = new design::ProcurementRouteFields(
        m_controller->procurementRoute(), m_controller->contractorDesign(),
        [this](design::ProcurementRoute route) { m_controller->chooseProcurementRoute(route); },
        [this](bool contractorDesign) { m_controller->chooseContractorDesign(contractorDesign); }, body);
    layout->addWidget(m_routeFields);

    m_status = new LabelledComboBox(QStringLiteral("Project status"), body);
    m_status->setObjectName(QStringLiteral("projectStatus"));
    for (ProjectStatus status : allProjectStatuses()) {
        m_status->addItem(statusDot(status), projectStatusLabel(status), int(status));
    }
    connect(m_status, &QComboBox::activated, this, [this](int index) {
        m_controller->chooseStatus(ProjectStatus(m_status->itemData(index).toInt()));
    });
    layout->addWidget(m_status);

    m_defectsPeriod = new LabelledComboBox(QStringLiteral("Defects / retention period"), body);
    m_defectsPeriod->setObjectName(QStringLiteral("defectsPeriod"));
    m_defectsPeriod->addItem(QStringLiteral("No defects period"), kNoDefectsPeriod);
    m_defectsPeriod->addItem(QStringLiteral("Choose a custom period"), kCustomDefectsPeriod);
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
    layout->addWidget(new ProjectFormResponsiveRow(
        {{boxFor(ProjectFormField::RetentionPercentage, {}, QStringLiteral("%")), 1}, {preview, 1}}, body));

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
    m_saveSpinner->hide();
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    if (m_controller->isMobile()) {
        m_save->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        layout->addWidget(m_save, 1);
    } else {
        layout->addStretch();
        m_cancel = new QPushButton(QStringLiteral("Cancel"), footer);
        m_cancel->setObjectName(QStringLiteral("projectFormCancel"));
        m_cancel->setProperty("buttonKind", QStringLiteral("text"));
        connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
        layout->addWidget(m_cancel);
        m_save->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
        layout->addWidget(m_saveSpinner);
        layout->addWidget(m_save);
    }
    return footer;
}

QLineEdit* ProjectFormSheet::field(ProjectFormField which) const {
    const auto found = m_fields.find(which);
    return found == m_fields.end() ? nullptr : found->second;
}

QPushButton* ProjectFormSheet::dateButton(ProjectFormDate which) const {
    const auto found = m_dateButtons.find(which);
    return found == m_dateButtons.end() ? nullptr : found->second;
}

QString ProjectFormSheet::shownText(const QComboBox* box) {
    if (const auto* labelled = dynamic_cast<const LabelledComboBox*>(box)) {
        return labelled->face();
    }
    return box->currentText();
}

void ProjectFormSheet::refresh() {
    ProjectFormController& form = *m_controller;
    const bool saving = form.isSaving();
    const bool mobile = form.isMobile();

    for (const auto& [which, button] : m_dateButtons) {
        button->setText(form.dateButtonText(which));
    }
    for (ProjectFormDate which :
         {ProjectFormDate::Tender, ProjectFormDate::FollowUp, ProjectFormDate::LastContact}) {
        m_dateButtons.at(which)->setEnabled(!saving);
    }
    {
        const QSignalBlocker blocker(m_fromDuration);
        m_fromDuration->setChecked(form.calculateHandoverFromDuration());
    }
    m_durationRow->setVisible(form.calculateHandoverFromDuration());
    m_weeks->setChecked(form.durationInWeeks());
    m_calendarDays->setChecked(!form.durationInWeeks());

    const bool authorised = form.contractValueAuthorised();
    m_authorisedNote->setVisible(authorised);
    QLineEdit* contract = m_fields.at(ProjectFormField::ContractValue);
    contract->setReadOnly(authorised);
    contract->setStyleSheet(
        authorised ? QStringLiteral("QLineEdit { background: rgba(128, 128, 128, 0.25); }") : QString());
    if (!mobile) {
        contract->setPlaceholderText(form.contractValueLabel());
    }
    m_fieldLabels.at(ProjectFormField::ContractValue)->setText(form.contractValueLabel());
    if (auto* voice = contract->parentWidget()->findChild<VoiceInputButton*>()) {
        voice->setVisible(!authorised);
    }

    const QString hint = form.knownClientHint();
    m_clientHint->setText(hint);
    m_clientHint->setVisible(!hint.isEmpty());
    if (m_clientArrow) {
        m_clientArrow->setVisible(!form.knownClients().isEmpty());
    }

    m_backgroundSection->setVisible(form.showsBackground());

    const bool pipeline = form.isPipeline();
    m_orderReceived->setCurrentIndex(
        std::max<qsizetype>(0, orderReceivedStatuses().indexOf(form.orderReceivedStatus())));
    m_orderReceived->update();
    m_procurementProgress->setVisible(form.loadingProcurementDefault());
    m_procurementRetry->setVisible(form.procurementDefaultError().has_value());
    m_procurementRetry->setText(form.procurementDefaultError().value_or(QString()));
    m_routeFields->setValues(form.procurementRoute(), form.contractorDesign());
    m_status->setCurrentIndex(m_status->findData(int(form.status())));
    m_status->update();
    m_defectsPeriod->setCurrentIndex(m_defectsPeriod->findData(form.defectsPeriodChoice()));
    m_defectsPeriod->update();
    m_customPeriod->setVisible(!pipeline && form.customDefectsPeriodSelected());

    const auto months = parsePositiveInt(form.text(ProjectFormField::DefectsLiabilityMonths));
    const std::optional<QDate> forecast =
        form.isEditing() && form.options().project->forecastHandoverDate
            ? std::optional<QDate>(form.options().project->forecastHandoverDate->date())
            : std::nullopt;
    const auto basis = defectsReleaseBasisDate(form.date(ProjectFormDate::DefectsStart), forecast,
                                               form.date(ProjectFormDate::Handover));
    const RetentionReleasePreviewText preview =
        retentionReleasePreview(basis, form.date(ProjectFormDate::DefectsEnd),
                                form.date(ProjectFormDate::DefectsStart).has_value(), months.has_value());
    m_previewMain->setText(preview.mainLine);
    m_previewCaption->setText(preview.caption);

    const bool inDefects = form.status() == ProjectStatus::DefectsPeriod;
    m_defectsPanel->setVisible(inDefects);
    if (inDefects) {
        const QStringList parts{
            QStringLiteral("Defects start: ") +
                defectsSummaryDateText(form.date(ProjectFormDate::DefectsStart)),
            QStringLiteral("End date: ") + defectsSummaryDateText(form.date(ProjectFormDate::DefectsEnd)),
            QStringLiteral("Inspection: ") +
                defectsSummaryDateText(form.date(ProjectFormDate::DefectsInspection)),
            QStringLiteral("Retention: ") +
                retentionSummaryText(parsePercentage(form.text(ProjectFormField::RetentionPercentage))),
        };
        m_summary->setText(parts.join(QStringLiteral("    ")));
    }

    if (m_close) {
        m_close->setEnabled(!saving);
    }
    if (m_cancel) {
        m_cancel->setEnabled(!saving);
    }
    m_save->setEnabled(!saving);
    m_save->setText(saving ? (mobile ? QStringLiteral("Saving\u2026") : QStringLiteral("Saving..."))
                           : QStringLiteral("Save Project"));
    m_saveSpinner->setVisible(saving && !mobile);
}

void ProjectFormSheet::offerSuggestions(bool all) {
    const ProjectFormController& form = *m_controller;
    if (form.knownClients().isEmpty()) {
        m_suggestions->hide();
        return;
    }
    const QString typed = all ? QString() : form.text(ProjectFormField::ClientName);
    m_suggestions->offer(suggestedClients(form.knownClients(), typed));
}

QCoro::Task<void> ProjectFormSheet::pickDate(ProjectFormDate which) {
    QPointer<ProjectFormSheet> self(this);
    CorvaneDatePickerOptions options;
    options.initialDate = m_controller->pickerOpeningDate(which);
    options.firstDate = m_controller->pickerFirstDate(which);
    options.lastDate = m_controller->pickerLastDate(which);
    auto picking = showCorvaneDatePicker(this, options);
    const std::optional<QDate> picked = co_await std::move(picking);
    if (!self || !picked) {
        co_return;
    }
    m_edited = true;
    m_controller->pickDate(which, *picked);
}

QCoro::Task<void> ProjectFormSheet::chooseOrderReceived(int index) {
    QPointer<ProjectFormSheet> self(this);
    const QString status = orderReceivedStatuses().value(index);
    // The dropdown shows the status held until a prompt is saved.
    refresh();
    OrderValueRequester requester =
        [self](OrderValuePrompt prompt) -> QCoro::Task<std::optional<ProjectNumber>> {
        if (!self) {
            co_return std::nullopt;
        }
        auto asking = requestOrderValue(self.data(), prompt);
        co_return co_await std::move(asking);
    };
    auto choosing = m_controller->chooseOrderReceivedStatus(status, requester);
    co_await std::move(choosing);
    if (self) {
        refresh();
    }
}

QCoro::Task<void> ProjectFormSheet::save() {
    QPointer<ProjectFormSheet> self(this);
    if (m_controller->isSaving()) {
        co_return;
    }
    auto checking = m_controller->saveRefusal();
    const std::optional<QString> refusal = co_await std::move(checking);
    if (!self) {
        co_return;
    }
    if (refusal) {
        showCorvaneSnackBar(this, *refusal);
        co_return;
    }
    if (m_saver) {
        auto saving = m_saver(self);
        co_await std::move(saving);
    }
}

void ProjectFormSheet::placeCard() {
    const bool mobile = m_controller->isMobile();
    const int side = mobile ? 12 : 32;
    const int maxWidth = mobile ? width() - 2 * side : std::min(kFormMaxWidth, width() - 2 * side);
    const int maxHeight = mobile ? height() - 48 : std::min(int(height() * 0.9), height() - 48);
    const int cardWidth = std::max(280, maxWidth);
    const int wanted = m_card->sizeHint().height() + m_scroll->widget()->sizeHint().height();
    const int cardHeight = std::max(200, std::min(maxHeight, wanted));
    m_card->setGeometry((width() - cardWidth) / 2, std::max(24, (height() - cardHeight) / 2), cardWidth,
                        cardHeight);
}

void ProjectFormSheet::showEvent(QShowEvent* event) {
    if (QWidget* host = parentWidget()) {
        setGeometry(QRect(host->mapToGlobal(QPoint(0, 0)), host->size()));
    }
    // The card carries the dialog ground of the theme the sheet took on when it was polished.
    const bool dark = PortalTheme::isDark(this);
    m_card->setStyleSheet(
        QStringLiteral(
            "QFrame#projectFormCard { background-color: %1; border-radius: 16px; }"
            "QFrame#projectFormSection, QFrame#projectFormStageBanner { background-color: %2;"
            " border: 1px solid %3; border-radius: 12px; }"
            "QToolButton#projectFormSectionTitle { color: %4; border: none; background: transparent;"
            " font-weight: 800; }"
            "QScrollArea#projectFormScroll, QWidget#projectFormBody { background: transparent; }")
            .arg(dark ? QStringLiteral("#20202A") : QStringLiteral("#FFFFFF"),
                 dark ? QStringLiteral("#262633") : QStringLiteral("#F8FAFC"),
                 dark ? QStringLiteral("#3A3A4A") : QStringLiteral("#E4E7EC"),
                 dark ? QStringLiteral("#E5E7EB") : QStringLiteral("#344054")));
    placeCard();
    QDialog::showEvent(event);
}

void ProjectFormSheet::paintEvent(QPaintEvent*) {
    // The barrier over the page; a press on it closes the sheet.
    QPainter painter(this);
    painter.fillRect(rect(), QColor(8, 10, 20, 150));
}

void ProjectFormSheet::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placeCard();
}

void ProjectFormSheet::reject() {
    if (m_controller->isSaving()) {
        return;
    }
    QDialog::reject();
}

void ProjectFormSheet::watchUserEdits() {
    const auto edited = [this] { m_edited = true; };
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        connect(box, &QLineEdit::textEdited, this, edited);
    }
    for (QComboBox* box : findChildren<QComboBox*>()) {
        connect(box, &QComboBox::activated, this, edited);
    }
    for (QAbstractButton* box : findChildren<QCheckBox*>()) {
        connect(box, &QAbstractButton::clicked, this, edited);
    }
    for (QPlainTextEdit* box : findChildren<QPlainTextEdit*>()) {
        // Only typing counts: the form fills the box itself from known clients and drafts.
        connect(box, &QPlainTextEdit::textChanged, this, [this, box] {
            if (box->hasFocus()) {
                m_edited = true;
            }
        });
    }
}

void ProjectFormSheet::dismiss() {
    if (m_controller->isSaving() || m_askingToDiscard) {
        return;
    }
    if (!m_edited) {
        reject();
        return;
    }
    fireAndForget(askToDiscard());
}

QCoro::Task<void> ProjectFormSheet::askToDiscard() {
    QPointer<ProjectFormSheet> self(this);
    m_askingToDiscard = true;
    ConfirmationDialogOptions options;
    options.objectName = QStringLiteral("discardProjectChanges");
    options.title = QStringLiteral("Discard your changes?");
    options.message = QStringLiteral("The changes made in this form have not been saved.");
    options.confirmLabel = QStringLiteral("Discard changes");
    options.cancelLabel = QStringLiteral("Keep editing");
    auto asking = askForConfirmation(this, options);
    const bool discard = co_await std::move(asking);
    if (!self) {
        co_return;
    }
    m_askingToDiscard = false;
    if (discard) {
        reject();
    }
}

void ProjectFormSheet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        dismiss();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ProjectFormSheet::mousePressEvent(QMouseEvent* event) {
    if (!m_card->geometry().contains(event->position().toPoint())) {
        dismiss();
        return;
    }
    QDialog::mousePressEvent(event);
}

bool ProjectFormSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_fields.at(ProjectFormField::ClientName) && event->type() == QEvent::FocusIn &&
        !m_controller->knownClients().isEmpty() && !m_suggestions->isVisible()) {
        offerSuggestions(false);
    }
    return QDialog::eventFilter(watched, event);
}

QCoro::Task<void> showProjectFormSheet(QWidget* context, ProviderContainer& container,
                                       ProjectFormOptions options, ProjectFormSaver saver) {
    QPointer<ProjectFormSheet> sheet =
        new ProjectFormSheet(container, std::move(options), std::move(saver), context);
    Completion<void> closed;
    QObject::connect(sheet.data(), &QDialog::finished, sheet.data(),
                     [closed]() mutable { closed.setValue(); });
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    QObject::connect(sheet.data(), &QObject::destroyed, [closed, gone]() {
        *gone = true;
        closed.setValue();
    });
    sheet->open();
    co_await closed.taken();
    if (!*gone && sheet) {
        delete sheet.data();
    }
}

} // namespace corvane::projects
