/*
 * Shows one project record in a modal editor and hands back the edited record, a request to delete
 * it, or nothing. The constructor copies the record into m_values; the form's fields write each
 * change straight into it, and the show methods redraw from it whatever depends on the type,
 * dates, sketch or files. Evidence files are uploaded while the editor is still open, so their
 * paths are tracked beside the values and travel with the result. save() and requestDelete() must
 * set m_result before closing, because done() deletes the uploads when there is none.
 */
#include "features/actions/presentation/action_edit_dialog.h"

#include "core/async/completion.h"
#include "core/async/resume_guard.h"
#include "core/async/tasks.h"
#include "core/storage/form_draft.h"
#include "core/time/clock.h"
#include "features/actions/data/commercial_breakdown_attachment_repository.h"
#include "features/actions/domain/journal_display.h"
#include "features/actions/domain/record_kinds.h"
#include "features/actions/domain/updated_action_item.h"
#include "features/actions/presentation/action_edit_state.h"
#include "features/actions/presentation/action_form_theme.h"
#include "features/actions/presentation/action_photo_strip.h"
#include "features/actions/presentation/editor_form_pieces.h"
#include "features/actions/presentation/record_date_picker.h"
#include "features/actions/presentation/desktop_photo_markup_dialog.h"
#include "features/actions/presentation/plan_location_picker_dialog.h"
#include "features/actions/presentation/record_glyphs.h"
#include "features/actions/presentation/removed_evidence_cleanup.h"
#include "features/actions/presentation/survey_evidence_pieces.h"
#include "features/actions/presentation/rfi_evidence_panel.h"
#include "core/input/photos/site_photo_picker.h"
#include "core/platform/file_open_dialog.h"
#include "core/platform/url_launch/url_launcher.h"
#include "core/theme/corvane_snack_bar.h"
#include "features/actions/domain/rfi_evidence.h"
#include "features/actions/media/inline_image_bytes.h"
#include "shared/widgets/dialog_place.h"
#include "shared/widgets/draft_offer_bar.h"
#include "shared/widgets/typed_field_message.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::actions {

namespace {

constexpr int kEditorMaxWidth = 980;
constexpr int kEditorMaxHeight = 820;
// The editor keeps this much of the window around it free, as the app's other dialogs do.
constexpr int kEditorInsetX = 40;
constexpr int kEditorInsetY = 24;
// Limits the strip of thumbnails only. The line above it counts all the photos, so a record with
// 15 reads "15 mobile-captured photos" while the strip is given a limit of 12.
constexpr int kEditorPhotoStripLimit = 12;

// Widgets side by side in the given shares, their feet level so inputs line up under their labels.
QWidget* editorRow(const QList<QPair<QWidget*, int>>& parts) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    for (const auto& [widget, stretch] : parts) {
        layout->addWidget(widget, stretch, Qt::AlignBottom);
    }
    return row;
}

// Stacks the parts at full width. They are created without a parent, and adding them to the layout
// makes the column their owner, so they are deleted with it.
QWidget* editorColumn(const QList<QWidget*>& parts) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    for (QWidget* part : parts) {
        layout->addWidget(part);
    }
    return column;
}

// A number field with "GBP " inside it, before the number.
class CostLineEdit : public QLineEdit {
public:
    // The prefix is painted, not typed: text() and textChanged carry the number alone, which is
    // what goes into m_values.cost. The left margin is as wide as the prefix, so typed text starts
    // after it.
    explicit CostLineEdit(const QString& text)
        : QLineEdit(text) {
        setTextMargins(fontMetrics().horizontalAdvance(kPrefix), 0, 0, 0);
    }

protected:
    // The base class paints first because it fills the field's background, which would cover a
    // prefix drawn before it.
    void paintEvent(QPaintEvent* event) override {
        QLineEdit::paintEvent(event);
        QStyleOptionFrame option;
        initStyleOption(&option);
        // Where the text would start without the margin kept for the prefix.
        const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
        QPainter painter(this);
        painter.setPen(QColor(0x66, 0x70, 0x85));
        painter.drawText(QRect(contents.left() + 2, contents.top(), textMargins().left(), contents.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, kPrefix);
    }

private:
    static constexpr QLatin1StringView kPrefix{"GBP "};
};

QString photoCountLine(qsizetype count) {
    return QStringLiteral("%1 mobile-captured photo%2").arg(count).arg(count == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

ActionEditDialog::ActionEditDialog(ActionEditInputs inputs, QWidget* parent)
    : QDialog(parent)
    , m_inputs(std::move(inputs)) {
    setObjectName(QStringLiteral("actionEditDialog"));
    setWindowTitle(m_inputs.item.displayReference());
    setModal(true);
    // A caller can supply its own date picker; without one the record date picker opens over this
    // dialog. The default holds `this`, so it must not be called once the dialog has gone.
    if (!m_inputs.pickDate) {
        m_inputs.pickDate = [this](QDate initial) { return pickRecordDate(this, initial); };
    }
    // Must come before the build methods, which read their starting texts and choices from
    // m_values.
    m_values = actionEditValuesFor(m_inputs.item, m_inputs.programmeTasks);
    // Taken once from the record as it was opened. It keeps an existing client response in view
    // when the user switches to a type that would not otherwise show the card.
    m_hasClientResponse = hasClientActionResponse(m_inputs.item);

    CorvaneTheme::apply(this, actionFormTheme(parent, true));
    // setStyleSheet replaces the whole sheet, so the background rule is appended to the one
    // already set rather than set alone.
    setStyleSheet(styleSheet() + QStringLiteral("#actionEditDialog { background: #F4F6FA; }"));
    setMaximumSize(kEditorMaxWidth, kEditorMaxHeight);
    const QWidget* window = parent ? parent->window() : nullptr;
    // Takes the window's size less the insets, held between 320 and the maximum. A window of 1280
    // by 800 gives 1200, cut to 980, by 752. Without a parent the editor opens at its maximum
    // size.
    resize(window ? std::clamp(window->width() - 2 * kEditorInsetX, 320, kEditorMaxWidth) : kEditorMaxWidth,
           window ? std::clamp(window->height() - 2 * kEditorInsetY, 320, kEditorMaxHeight) : kEditorMaxHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    layout->addWidget(buildBody(), 1);
    layout->addWidget(buildFooter());
    // The builders create the widgets for every type and leave some captions empty. These calls
    // fill and hide them, and need all three parts of the dialog to exist.
    showForType();
    showDates();
    showSurveyEvidence();
    showRfiEvidence();
}

ActionEditDialog::~ActionEditDialog() = default;

QWidget* ActionEditDialog::buildHeader() {
    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("actionEditHeader"));
    header->setStyleSheet(QStringLiteral("#actionEditHeader { background: #0B122B; } #actionEditHeader QLabel { color: #FFFFFF; }"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(22, 18, 16, 18);
    row->setSpacing(14);

    auto* badge = new QLabel(header);
    badge->setObjectName(QStringLiteral("actionEditBadge"));
    badge->setFixedSize(46, 46);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(recordGlyphPixmap(QStringLiteral("checklist"), Qt::white, 26));
    badge->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 0.12); border-radius: 12px;"));
    row->addWidget(badge);

    auto* words = new QVBoxLayout();
    words->setSpacing(2);
    auto* reference = new QLabel(m_inputs.item.displayReference(), header);
    reference->setObjectName(QStringLiteral("actionEditReference"));
    // QLabel otherwise guesses whether its text is markup; a reference containing tags must appear
    // as written.
    reference->setTextFormat(Qt::PlainText);
    reference->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: 900;"));
    auto* line = new QLabel(QStringLiteral("Edit %1, responsibility, evidence and delay impact.").arg(editRecordKind(m_values.category)),
                            header);
    line->setObjectName(QStringLiteral("actionEditSubtitle"));
    line->setStyleSheet(QStringLiteral("color: #C4CADB;"));
    words->addWidget(reference);
    words->addWidget(line);
    row->addLayout(words, 1);

    auto* close = new QPushButton(QStringLiteral("\u2715"), header);
    close->setObjectName(QStringLiteral("actionEditClose"));
    close->setToolTip(QStringLiteral("Close"));
    // The button's text is only a cross symbol, so a screen reader needs a word for it.
    close->setAccessibleName(QStringLiteral("Close"));
    close->setProperty("buttonKind", QStringLiteral("text"));
    close->setStyleSheet(QStringLiteral("color: #FFFFFF;"));
    close->setCursor(Qt::PointingHandCursor);
    // reject() ends in done(), as accept() does, so closing here also clears up files uploaded
    // during this edit.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(close, 0, Qt::AlignTop);
    return header;
}

// Makes a line edit bound to one member of m_values, so that typing in the title field, for
// example, writes m_values.title at each change. The signal is connected after the starting text
// is set, so building the form writes nothing back. The field has no parent yet; the caller must
// put it in a layout.
QLineEdit* ActionEditDialog::textField(const char* name, const QString& text, QString ActionEditValues::*field) {
    auto* edit = new QLineEdit(text);
    edit->setObjectName(QLatin1String(name));
    connect(edit, &QLineEdit::textChanged, this, [this, field](const QString& typed) { m_values.*field = typed; });
    return edit;
}

// Builds the scrolling form, with the widgets of every record type in it; showForType() later
// picks those that apply. The type, status and RAG choices are kept as members because they are
// shown or hidden after building.
QWidget* ActionEditDialog::buildBody() {
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("actionEditBody"));
    // The content follows the width of the view, which is why the horizontal scroll bar can be
    // turned off; only the height scrolls.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("actionEditContent"));
    content->setStyleSheet(QStringLiteral("#actionEditContent { background: #F4F6FA; }"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(22, 20, 22, 20);
    column->setSpacing(16);

    auto* title = textField("actionEditTitle", m_values.title, &ActionEditValues::title);
    column->addWidget(labelledFormField(QStringLiteral("Title"), title));

    m_type = new SelectField(QStringLiteral("Type"), m_values.category, actionEditTypes(),
                             [this](const QString& type) { chooseType(type); });
    m_type->setObjectName(QStringLiteral("actionEditType"));
    m_status = new SelectField(QStringLiteral("Status"), m_values.status, actionEditStatuses(),
                               [this](const QString& status) { m_values.status = status; });
    m_status->setObjectName(QStringLiteral("actionEditStatus"));
    m_rag = new SelectField(QStringLiteral("RAG"), m_values.priority, actionEditRags(),
                            [this](const QString& rag) { m_values.priority = rag; });
    m_rag->setObjectName(QStringLiteral("actionEditRag"));
    column->addWidget(editorRow({{m_type, 1}, {m_status, 1}, {m_rag, 1}}));

    // The journal text is made only when the opened record already has a client response;
    // otherwise the card gets an empty text for it.
    m_clientCard = new ClientResponseEditCard(
        m_values.contractorResponse, [this](const QString& typed) { m_values.contractorResponse = typed; },
        m_hasClientResponse ? formatActionJournal(m_inputs.item) : QString(), content);
    column->addWidget(m_clientCard);

    column->addWidget(buildRecordDetails());
    column->addWidget(buildEvidence());

    auto* switchRow = new QFrame(content);
    switchRow->setObjectName(QStringLiteral("actionEditRequiresResponseRow"));
    switchRow->setStyleSheet(QStringLiteral("#actionEditRequiresResponseRow { background: #FFFFFF; border: 1px solid #E1E7F0; "
                                            "border-radius: 14px; }"));
    auto* switchColumn = new QVBoxLayout(switchRow);
    switchColumn->setContentsMargins(16, 12, 16, 12);
    switchColumn->setSpacing(2);
    auto* requiresReply = new QCheckBox(QStringLiteral("Requires client response"), switchRow);
    requiresReply->setObjectName(QStringLiteral("actionEditRequiresResponse"));
    requiresReply->setChecked(m_values.clientResponse);
    requiresReply->setStyleSheet(QStringLiteral("font-weight: 800;"));
    connect(requiresReply, &QCheckBox::toggled, this, [this](bool on) { m_values.clientResponse = on; });
    auto* requiresLine = new QLabel(QStringLiteral("Use this for RFIs and items that need a client reply."), switchRow);
    requiresLine->setProperty("corvaneRole", QStringLiteral("fieldHint"));
    switchColumn->addWidget(requiresReply);
    switchColumn->addWidget(requiresLine);
    column->addWidget(switchRow);
    column->addStretch(1);
    // Has to come last: it looks up the text fields by object name under the content widget and
    // asks m_clientCard for its field, so these must already be in place.
    keepDraft(column);

    scroll->setWidget(content);
    return scroll;
}

// One draft per record: a record with id "r7" uses "site-record:r7". Changing the prefix would
// leave drafts kept under the old key unfound.
QString ActionEditDialog::draftKey(const ProjectActionItem& item) {
    return QStringLiteral("site-record:") + item.id;
}

// Keeps the title, details, evidence and client response as a draft while the user types, and
// offers an earlier draft above the form. The other fields are not part of the draft. The earlier
// draft is read before any field is connected to the keeper, so nothing typed now can replace it
// first.
void ActionEditDialog::keepDraft(QVBoxLayout* column) {
    m_draft = new FormDraftKeeper(draftKey(m_inputs.item), this);
    QWidget* content = column->parentWidget();
    auto* title = content->findChild<QLineEdit*>(QStringLiteral("actionEditTitle"));
    const QList<QPair<QString, QPlainTextEdit*>> texts{
        {QStringLiteral("details"), content->findChild<QPlainTextEdit*>(QStringLiteral("actionEditDetails"))},
        {QStringLiteral("evidence"), content->findChild<QPlainTextEdit*>(QStringLiteral("actionEditEvidence"))},
        {QStringLiteral("response"), m_clientCard->responseField()},
    };
    if (const std::optional<FormDraft> draft = FormDraftKeeper::read(draftKey(m_inputs.item))) {
        // The draft is copied into the function because it runs later, when the local `draft` is
        // gone. Only fields the draft holds are set; the rest keep the record's text. Setting a
        // text fires textChanged, so restored words reach m_values, and the keeper again, through
        // the same handlers as typing.
        const auto restore = [this, title, texts, kept = *draft] {
            if (kept.fields.contains(QStringLiteral("title"))) {
                title->setText(kept.fields.value(QStringLiteral("title")));
            }
            for (const auto& [name, edit] : texts) {
                if (edit && kept.fields.contains(name)) {
                    edit->setPlainText(kept.fields.value(name));
                }
            }
        };
        column->insertWidget(0, new DraftOfferBar(draft->keptAt, restore, [this] { m_draft->clear(); }, column->parentWidget()));
    }
    connect(title, &QLineEdit::textChanged, m_draft, [this](const QString& text) { m_draft->setField(QStringLiteral("title"), text); });
    for (const QPair<QString, QPlainTextEdit*>& text : texts) {
        QPlainTextEdit* edit = text.second;
        // findChild gives null when no widget has the name, so renaming a field's object name
        // would silently drop it from the draft.
        if (edit) {
            connect(edit, &QPlainTextEdit::textChanged, m_draft,
                    [this, name = text.first, edit] { m_draft->setField(name, edit->toPlainText()); });
        }
    }
}

// Builds the section with ownership, dates, risk, programme link, delay and cost. Each widget
// writes its own member of m_values, while the texts on the date buttons are left empty for
// showDates() to fill.
QWidget* ActionEditDialog::buildRecordDetails() {
    auto* details = new LinesTextEdit(m_values.details, 2, 4);
    details->setObjectName(QStringLiteral("actionEditDetails"));
    connect(details, &QPlainTextEdit::textChanged, this, [this, details] { m_values.details = details->toPlainText(); });

    auto* ownerType = new SelectField(QStringLiteral("Owner type"), m_values.ownerType, actionEditOwnerTypes(),
                                      [this](const QString& owner) { m_values.ownerType = owner; });
    ownerType->setObjectName(QStringLiteral("actionEditOwnerType"));
    auto* ownerName = textField("actionEditOwnerName", m_values.ownerName, &ActionEditValues::ownerName);
    auto* ownerCompany = textField("actionEditOwnerCompany", m_values.ownerCompany, &ActionEditValues::ownerCompany);
    auto* raisedBy = textField("actionEditRaisedBy", m_values.raisedBy, &ActionEditValues::raisedBy);

    m_raised = new DateButton(QStringLiteral("Raised"), QString());
    m_raised->setObjectName(QStringLiteral("actionEditRaised"));
    // The slot cannot wait for the picker, so the task is started and left to finish by itself;
    // pickRaised() checks that the dialog still exists before it stores anything.
    connect(m_raised, &QPushButton::clicked, this, [this] { fireAndForget(pickRaised()); });
    m_due = new DateButton(editDueLabel(m_values.category), QString());
    m_due->setObjectName(QStringLiteral("actionEditDue"));
    connect(m_due, &QPushButton::clicked, this, [this] { fireAndForget(pickDue()); });
    // Cancelling the picker keeps the due date, so taking it away is a choice of its own.
    m_noDue = new QPushButton(QStringLiteral("No date"));
    m_noDue->setObjectName(QStringLiteral("actionEditNoDue"));
    m_noDue->setProperty("buttonKind", QStringLiteral("text"));
    m_noDue->setToolTip(QStringLiteral("Remove the due date"));
    connect(m_noDue, &QPushButton::clicked, this, [this] {
        m_values.dueAt.reset();
        showDates();
    });
    // The date button and the button that removes the date share one box, so showForType() hides
    // both with one call.
    m_dueBox = new QWidget;
    auto* dueRow = new QHBoxLayout(m_dueBox);
    dueRow->setContentsMargins(0, 0, 0, 0);
    dueRow->setSpacing(4);
    dueRow->addWidget(m_due, 1);
    dueRow->addWidget(m_noDue);

    // The list of choices depends on the current value, so a new choice has to refresh the list
    // together with the value shown.
    m_risk = new SelectField(QStringLiteral("Risk allocation"), m_values.risk, actionEditRiskChoices(m_values.risk),
                             [this](const QString& risk) {
                                 m_values.risk = risk;
                                 m_risk->setValue(risk, actionEditRiskChoices(risk));
                             });
    m_risk->setObjectName(QStringLiteral("actionEditRisk"));
    auto* commercial = textField("actionEditCommercial", m_values.commercial, &ActionEditValues::commercial);

    auto* programme = new ElidedComboBox;
    programme->setObjectName(QStringLiteral("actionEditProgramme"));
    programme->setAccessibleName(QStringLiteral("Linked programme activity"));
    programme->addItem(QStringLiteral("Not linked"), QString());
    // The local variable `programme` does not hide the namespace of the same name here, because a
    // name before :: is looked up among namespaces and types only.
    for (const programme::ProgrammeTask& task : m_inputs.programmeTasks) {
        programme->addItem(task.taskName, task.id);
        programme->setItemData(programme->count() - 1, task.taskName, Qt::ToolTipRole);
    }
    // The first entry, "Not linked", has an empty id and is what a record without a link finds. A
    // linked id that is not in the list gives -1, which max turns into 0, so "Not linked" is
    // displayed; m_values keeps the id until the user picks an entry.
    programme->setCurrentIndex(std::max(0, programme->findData(m_values.programmeTaskId.value_or(QString()))));
    // `activated` fires only for the user's own choice, so setting the starting entry or moving
    // the index from code never changes the link.
    connect(programme, &QComboBox::activated, this, [this, programme](int index) {
        chooseProgrammeTask(m_values, m_inputs.programmeTasks, programme->itemData(index).toString());
    });

    auto* claimed = textField("actionEditClaimed", m_values.claimed, &ActionEditValues::claimed);
    auto* agreed = textField("actionEditAgreed", m_values.agreed, &ActionEditValues::agreed);
    auto* cost = new CostLineEdit(m_values.cost);
    cost->setObjectName(QStringLiteral("actionEditCost"));
    connect(cost, &QLineEdit::textChanged, this, [this](const QString& typed) { m_values.cost = typed; });
    // The hint only suggests a number keyboard to input methods and does not stop other
    // characters. The list's type is spelled out because `cost` is a CostLineEdit pointer and the
    // others are QLineEdit pointers, so it could not be deduced.
    for (QLineEdit* number : std::initializer_list<QLineEdit*>{claimed, agreed, cost}) {
        number->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    }

    // Everything a site survey does not use sits in this one column, so that a single setVisible()
    // removes it without leaving gaps between hidden rows.
    m_notSurveyDetails = editorColumn({
        editorRow({{m_risk, 1}, {labelledFormField(QStringLiteral("Commercial reference"), commercial), 1}}),
        labelledFormField(QStringLiteral("Linked programme activity"), programme,
                          QStringLiteral("RFIs and decisions linked here can flag programme risk automatically.")),
        editorRow({{labelledFormField(QStringLiteral("Delay days claimed"),
                                      typedFieldWithMessage(claimed, TypedFieldKind::Days,
                                                            QString::fromLatin1(kDelayDaysMessage))),
                    1},
                   {labelledFormField(QStringLiteral("Delay days agreed"),
                                      typedFieldWithMessage(agreed, TypedFieldKind::Days,
                                                            QString::fromLatin1(kDelayDaysMessage))),
                    1},
                   {labelledFormField(QStringLiteral("Cost impact"),
                                      typedFieldWithMessage(cost, TypedFieldKind::SignedMoney,
                                                            QString::fromLatin1(kCostImpactMessage))),
                    1}}),
    });

    return new DialogFormSection(
        QStringLiteral("checklist"), QStringLiteral("Record details"),
        QStringLiteral("Core information, ownership, dates and commercial impact."),
        {labelledFormField(QStringLiteral("Details / site meeting note"), details),
         editorRow({{ownerType, 1},
                    {labelledFormField(QStringLiteral("Owner name"), ownerName), 1},
                    {labelledFormField(QStringLiteral("Owner company"), ownerCompany), 1}}),
         editorRow({{labelledFormField(QStringLiteral("Raised by"), raisedBy), 1}, {m_raised, 1}, {m_dueBox, 1}}),
         m_notSurveyDetails});
}

// Builds the evidence section. The survey's report row, drawing selector, dimensions and sketch
// controls sit beside the RFI file panel, all of them kept as members, because showForType() shows
// the survey ones or the RFI one, or neither.
QWidget* ActionEditDialog::buildEvidence() {
    auto* evidence = new LinesTextEdit(m_values.evidence, 3, 6);
    evidence->setObjectName(QStringLiteral("actionEditEvidence"));
    connect(evidence, &QPlainTextEdit::textChanged, this, [this, evidence] { m_values.evidence = evidence->toPlainText(); });

    auto* reportName = textField("actionEditReportName", m_values.siteSurveyReportTitle, &ActionEditValues::siteSurveyReportTitle);
    reportName->setPlaceholderText(QStringLiteral("e.g. Site Survey"));
    m_reportDate = new DateButton(QStringLiteral("Report date"), QString());
    m_reportDate->setObjectName(QStringLiteral("actionEditReportDate"));
    connect(m_reportDate, &QPushButton::clicked, this, [this] { fireAndForget(pickReportDate()); });
    // The name and date form one row, so both are shown or hidden together; the name takes two
    // thirds of the stretch.
    m_surveyReport = editorRow({{labelledFormField(QStringLiteral("Survey report name"), reportName), 2}, {m_reportDate, 1}});
    m_drawingSelector = new SiteSurveyDrawingSelector(
        m_inputs.drawings, [this](const std::optional<QString>& id) { chooseSurveyDrawing(id); },
        [this] { fireAndForget(markSiteSurveyLocation()); });
    auto* dimensions = textField("actionEditDimensions", m_values.dimensions, &ActionEditValues::dimensions);
    dimensions->setPlaceholderText(QStringLiteral("e.g. 10m2 tiles, 2no. windows, opening 900w x 2100h"));
    m_dimensions = labelledFormField(QStringLiteral("Dimensions / quantities (optional)"), dimensions);

    QList<QWidget*> controls{labelledFormField(QStringLiteral("Evidence / photo notes / email references"), evidence),
                             m_surveyReport, m_drawingSelector, m_dimensions};
    // Decided once while building. A record without photos gets neither the count nor the strip,
    // so the line never reads "0 mobile-captured photos".
    if (!m_values.photoEvidence.isEmpty()) {
        auto* count = new QLabel(photoCountLine(m_values.photoEvidence.size()));
        count->setObjectName(QStringLiteral("actionEditPhotoCount"));
        count->setStyleSheet(QStringLiteral("font-weight: 900;"));
        controls << count << new ActionPhotoStrip(m_values.photoEvidence, kEditorPhotoStripLimit);
    }
    // Adding and opening files wait on dialogs and the network, so they run as tasks; removing
    // only changes m_values and is called directly.
    m_rfiEvidence = new RfiEvidenceFilesPanel([this] { fireAndForget(pickRfiEvidenceFiles()); },
                                              [this](const Json& entry) { fireAndForget(openRfiEvidenceFile(entry)); },
                                              [this](const Json& entry) { removeRfiEvidenceFile(entry); });
    m_sketchControls = buildSketchControls();
    auto* photos = new LinesTextEdit(m_values.photos, 2, 5);
    photos->setObjectName(QStringLiteral("actionEditPhotos"));
    photos->setPlaceholderText(QStringLiteral("One reference per line"));
    connect(photos, &QPlainTextEdit::textChanged, this, [this, photos] { m_values.photos = photos->toPlainText(); });
    controls << m_rfiEvidence << m_sketchControls
             << labelledFormField(QStringLiteral("Photo references / links"), photos);

    return new DialogFormSection(QStringLiteral("photo-library"), QStringLiteral("Evidence"),
                                 QStringLiteral("Review written evidence, file references and photos captured from site."),
                                 controls);
}

QWidget* ActionEditDialog::buildFooter() {
    auto* footer = new QFrame(this);
    footer->setObjectName(QStringLiteral("actionEditFooter"));
    footer->setStyleSheet(QStringLiteral("#actionEditFooter { background: #FFFFFF; border-top: 1px solid #E1E7F0; }"));
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(22, 14, 22, 14);
    row->setSpacing(10);

    auto* remove = new QPushButton(QStringLiteral("Delete"), footer);
    remove->setObjectName(QStringLiteral("actionEditDelete"));
    remove->setProperty("buttonKind", QStringLiteral("outlined"));
    remove->setStyleSheet(QStringLiteral("QPushButton { color: #D92D20; border: 1px solid #D92D20; }"));
    remove->setFixedWidth(150);
    // Nothing is deleted here and no question is asked: the dialog closes with a result that asks
    // for deletion, and acting on it is left to the code that opened the editor.
    connect(remove, &QPushButton::clicked, this, &ActionEditDialog::requestDelete);
    row->addWidget(remove);
    row->addStretch(1);

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), footer);
    cancel->setObjectName(QStringLiteral("actionEditCancel"));
    cancel->setProperty("buttonKind", QStringLiteral("text"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(cancel);

    auto* save = new QPushButton(QStringLiteral("Save ") + editRecordKind(m_values.category), footer);
    save->setObjectName(QStringLiteral("actionEditSave"));
    save->setProperty("buttonKind", QStringLiteral("filled"));
    // As the default button, Save answers Enter pressed in a one-line field.
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, &ActionEditDialog::save);
    row->addWidget(save);
    return footer;
}

// A new type changes m_values first, then what is visible, then the dates, since the due date's
// label and its text for no date both depend on the type.
void ActionEditDialog::chooseType(const QString& type) {
    chooseEditType(m_values, type, Clock::instance().now());
    showForType();
    showDates();
}

// Shows the widgets that belong to the current type. "Site survey" swaps status, RAG, due date and
// commercial details for its report, drawing, dimensions and sketch. "RFI" adds the evidence
// files. The client card appears for "RFI" and "Action", and for another type except a survey only
// when the record was opened with a response. Hiding a widget leaves its value in m_values as it
// was.
void ActionEditDialog::showForType() {
    const QString& type = m_values.category;
    const bool survey = type == u"Site survey";
    m_status->setVisible(!survey);
    m_rag->setVisible(!survey);
    m_clientCard->setVisible(!survey && (type == u"RFI" || type == u"Action" || m_hasClientResponse));
    m_dueBox->setVisible(!survey);
    m_notSurveyDetails->setVisible(!survey);
    m_surveyReport->setVisible(survey);
    m_drawingSelector->setVisible(survey);
    m_dimensions->setVisible(survey);
    m_rfiEvidence->setVisible(type == u"RFI");
    m_sketchControls->setVisible(survey);
}

// The day is taken in local time: an instant of 23:30 UTC on 1 June reads as 2 June where clocks
// are an hour ahead.
QString ActionEditDialog::dateText(const DateTime& value) const {
    return value.toLocal().toQDateTime().toString(m_inputs.dateFormat);
}

// Rewrites every date text from m_values, so code that changes a date or the type must call it
// afterwards. Without a due date, its button shows the type's own wording for that and the button
// that removes it is disabled.
void ActionEditDialog::showDates() {
    m_raised->setValueText(dateText(m_values.raisedAt));
    m_due->setLabel(editDueLabel(m_values.category));
    m_due->setValueText(m_values.dueAt ? dateText(*m_values.dueAt) : editNoDueText(m_values.category));
    m_noDue->setText(editNoDueText(m_values.category));
    m_noDue->setEnabled(m_values.dueAt.has_value());
    m_reportDate->setValueText(m_values.siteSurveyReportDate.toString(m_inputs.dateFormat));
}

// The dialog may be destroyed while the picker is open. The pick function is therefore copied into
// the coroutine, since the one in m_inputs would go with the dialog, and `alive` is tested before
// any member is touched again. No date means the picker was cancelled and the old one stays.
QCoro::Task<void> ActionEditDialog::pickRaised() {
    QPointer<ActionEditDialog> alive(this);
    const ActionEditDatePicker pick = m_inputs.pickDate;
    const QDate initial = m_values.raisedAt.toLocal().date();
    const std::optional<QDate> chosen = co_await pick(initial);
    if (!alive || !chosen) {
        co_return;
    }
    // The new value is built from the date alone, so the time of day held before is not carried
    // over.
    m_values.raisedAt = DateTime::fromDate(*chosen);
    showDates();
}

QCoro::Task<void> ActionEditDialog::pickDue() {
    QPointer<ActionEditDialog> alive(this);
    const ActionEditDatePicker pick = m_inputs.pickDate;
    // Without a due date the picker opens on today. That is only where it starts; the record gets
    // a date only if one is chosen.
    const QDate initial = (m_values.dueAt ? *m_values.dueAt : Clock::instance().now()).toLocal().date();
    const std::optional<QDate> chosen = co_await pick(initial);
    if (!alive || !chosen) {
        co_return;
    }
    m_values.dueAt = DateTime::fromDate(*chosen);
    showDates();
}

// Works like pickRaised(), but the report date is a plain calendar day with no time, so it needs
// no conversion to or from local time.
QCoro::Task<void> ActionEditDialog::pickReportDate() {
    QPointer<ActionEditDialog> alive(this);
    const ActionEditDatePicker pick = m_inputs.pickDate;
    const QDate initial = m_values.siteSurveyReportDate;
    const std::optional<QDate> chosen = co_await pick(initial);
    if (!alive || !chosen) {
        co_return;
    }
    m_values.siteSurveyReportDate = *chosen;
    showDates();
}

// Builds the three sketch buttons and an empty box for the preview. The first two buttons get
// their captions from showSurveyEvidence(), because the wording depends on whether there is a
// sketch.
QWidget* ActionEditDialog::buildSketchControls() {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("actionEditSketch"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* row = new QHBoxLayout();
    row->setSpacing(10);
    // Captures by reference, which holds because it is called only while this method runs.
    const auto sketchButton = [&](const char* name, const QString& glyph) {
        auto* button = new QPushButton(recordGlyphIcon(glyph, QColor(0x4F, 0x46, 0xE5)), QString(), box);
        button->setObjectName(QLatin1String(name));
        button->setProperty("buttonKind", QStringLiteral("outlined"));
        row->addWidget(button);
        return button;
    };
    m_sketchEdit = sketchButton("actionEditSketchEdit", QStringLiteral("edit"));
    connect(m_sketchEdit, &QPushButton::clicked, this, [this] { fireAndForget(editSiteSurveySketch()); });
    m_sketchUpload = sketchButton("actionEditSketchUpload", QStringLiteral("camera"));
    connect(m_sketchUpload, &QPushButton::clicked, this, [this] { fireAndForget(pickSiteSurveySketch()); });
    m_sketchRemove = sketchButton("actionEditSketchRemove", QStringLiteral("delete"));
    m_sketchRemove->setText(QStringLiteral("Remove sketch"));
    connect(m_sketchRemove, &QPushButton::clicked, this, [this] { setSiteSurveySketch(std::nullopt); });
    row->addStretch(1);
    column->addLayout(row);
    m_sketchPreviewBox = new QWidget(box);
    m_sketchPreviewBox->setObjectName(QStringLiteral("actionEditSketchPreview"));
    auto* previewLayout = new QVBoxLayout(m_sketchPreviewBox);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_sketchPreviewBox);
    return box;
}

void ActionEditDialog::chooseSurveyDrawing(const std::optional<QString>& drawingId) {
    m_values.siteSurveyDrawingId = drawingId;
    // A point belongs to the drawing it was marked on.
    m_values.siteSurveyLocation.reset();
    showSurveyEvidence();
}

QCoro::Task<void> ActionEditDialog::markSiteSurveyLocation() {
    const ProjectActionItem* drawing = nullptr;
    if (m_values.siteSurveyDrawingId) {
        for (const ProjectActionItem& candidate : m_inputs.drawings) {
            // The stored value may be a drawing's id or its display reference, so both are
            // compared; the first match wins. If neither is found, as after the drawing was
            // deleted, there is no plan to mark and the method ends.
            if (candidate.id == *m_values.siteSurveyDrawingId ||
                candidate.displayReference() == *m_values.siteSurveyDrawingId) {
                drawing = &candidate;
                break;
            }
        }
    }
    if (!drawing) {
        co_return;
    }
    ResumeGuard<ActionEditDialog> alive(this);
    // `drawing` points into m_inputs, which goes with the dialog, so the record is copied before
    // the wait.
    const ProjectActionItem chosen = *drawing;
    const std::optional<QPointF> initial = m_values.siteSurveyLocation;
    const std::optional<QPointF> location = co_await pickPlanLocation(this, chosen, initial, kSurveyMarkerColour);
    // A cancelled picker gives no point, and the one marked earlier stays.
    if (!alive || !location) {
        co_return;
    }
    m_values.siteSurveyLocation = location;
    showSurveyEvidence();
}

// Opens the markup window on the current sketch, or on a blank canvas when there is none. A
// cancelled or empty drawing changes nothing, so an existing sketch can be lost only by replacing
// or removing it.
QCoro::Task<void> ActionEditDialog::editSiteSurveySketch() {
    ResumeGuard<ActionEditDialog> alive(this);
    const QString canvas = m_values.siteSurveySketch.value_or(blankSketchDataUrl());
    const QString title = QStringLiteral("Survey sketch");
    const std::optional<QString> drawn = co_await showDesktopPhotoMarkup(this, canvas, title);
    if (!alive || !drawn || drawn->isEmpty()) {
        co_return;
    }
    setSiteSurveySketch(drawn);
}

QCoro::Task<void> ActionEditDialog::pickSiteSurveySketch() {
    ResumeGuard<ActionEditDialog> alive(this);
    const QStringList picked = co_await pickSitePhotoDataUrls(this, false);
    if (!alive || picked.isEmpty()) {
        co_return;
    }
    // A survey holds one sketch, so only the first picture is used, and it replaces the sketch
    // already there.
    setSiteSurveySketch(picked.first());
}

// Drawing, uploading, removing and the preview's own actions all set the sketch through here, so
// the captions and the preview cannot fall out of step with m_values. No value removes the sketch.
void ActionEditDialog::setSiteSurveySketch(const std::optional<QString>& sketch) {
    m_values.siteSurveySketch = sketch;
    showSurveyEvidence();
}

// Redraws the drawing selector, the sketch buttons and the preview from m_values. The preview is
// rebuilt each time instead of updated.
void ActionEditDialog::showSurveyEvidence() {
    m_drawingSelector->show(m_values.siteSurveyDrawingId, m_values.siteSurveyLocation.has_value());
    const bool hasSketch = m_values.siteSurveySketch.has_value();
    m_sketchEdit->setText(hasSketch ? QStringLiteral("Edit sketch") : QStringLiteral("Create sketch"));
    m_sketchUpload->setText(hasSketch ? QStringLiteral("Upload replacement") : QStringLiteral("Upload sketch"));
    m_sketchRemove->setVisible(hasSketch);
    // This can run from inside a callback of the very preview being replaced, so deleting it at
    // once would destroy an object still in use. deleteLater() waits for the event loop, and
    // hide() keeps the old preview from showing beside the new one until then.
    for (QWidget* old : m_sketchPreviewBox->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        old->hide();
        old->deleteLater();
    }
    if (hasSketch) {
        // The preview takes a list but gets one picture, so its callbacks can ignore which picture
        // they are told about.
        m_sketchPreviewBox->layout()->addWidget(new PhotoEvidencePreview(
            {*m_values.siteSurveySketch}, [this](const QString&) { setSiteSurveySketch(std::nullopt); },
            [this](const QString&, const QString& markedUp) { setSiteSurveySketch(markedUp); }));
    }
    m_sketchPreviewBox->setVisible(hasSketch);
}

// Uploads the picked files one after another and lists them only if all succeed. The upload
// carries on after the editor is destroyed, so what it needs is held in the coroutine and the
// dialog is used only after `alive` has been tested.
QCoro::Task<void> ActionEditDialog::pickRfiEvidenceFiles() {
    if (m_values.uploadingRfiEvidence) {
        co_return;
    }
    QPointer<ActionEditDialog> alive(this);
    FileOpenRequest request;
    request.title = QStringLiteral("Upload evidence");
    request.extensions = {QStringLiteral("pdf"), QStringLiteral("eml"), QStringLiteral("msg"), QStringLiteral("doc"),
                          QStringLiteral("docx"), QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("jpg"),
                          QStringLiteral("jpeg"), QStringLiteral("png")};
    request.allowMultiple = true;
    const std::vector<OpenedFile> picked = co_await FileOpenDialog::current().chooseFiles(request);
    if (!alive || picked.empty()) {
        co_return;
    }
    m_values.uploadingRfiEvidence = true;
    showRfiEvidence();
    // Copied before the first upload, because the later ones may run when m_inputs no longer
    // exists.
    const QString projectId = m_inputs.item.projectId;
    const QString recordId = m_inputs.item.id;
    const QString responder = rfiEvidenceResponder(m_values.raisedBy, m_values.ownerName);
    const commercial::CommercialBreakdownAttachmentRepository repository;
    QList<Json> added;
    std::optional<QString> failure;
    try {
        for (const OpenedFile& file : picked) {
            // Empty files are left out without a message, and the others still go up.
            if (file.bytes.isEmpty()) {
                continue;
            }
            const QString contentType = commercial::commercialEvidenceContentType(file.name);
            const QString path = co_await repository.uploadRecordEvidence(file.bytes, contentType, file.name, projectId, recordId);
            added.append(rfiEvidenceEntry(file.name, path, contentType, Clock::instance().now(), responder));
        }
    } catch (const std::exception& error) {
        // The reason is only kept here, because the dialog that would show it may have gone; it is
        // displayed after the check below.
        failure = QString::fromUtf8(error.what());
    }
    QStringList addedPaths;
    for (const Json& entry : added) {
        addedPaths.append(rfiEvidenceFile(entry).storagePath);
    }
    // A pick counts as a whole: if the third of three files fails, the two already stored are
    // deleted and none is listed. Files listed by earlier picks are not in addedPaths and stay.
    if (!alive || failure) {
        // Listed nowhere: a pick that failed part-way, or an editor closed while it went up.
        fireAndForget(deleteRemovedEvidence(alive ? QPointer<QWidget>(this) : QPointer<QWidget>(), addedPaths));
    }
    if (!alive) {
        co_return;
    }
    if (failure) {
        showCorvaneSnackBar(this, QStringLiteral("RFI evidence upload failed: ") + *failure, std::chrono::seconds(4));
    } else {
        m_values.rfiEvidenceFiles.append(added);
        // Remembered apart from the list on the form, so that done() can tell files stored during
        // this edit from those the record had before.
        m_uploadedEvidencePaths.append(addedPaths);
    }
    // Reached after success and failure alike, so a failed upload does not block the next try.
    m_values.uploadingRfiEvidence = false;
    showRfiEvidence();
}

// Takes the entry by value because the coroutine outlives the click that passed it. An address is
// asked for at each opening, from the stored path. An exception and an address that nothing opened
// both end in the same message, shown only if the editor still exists.
QCoro::Task<void> ActionEditDialog::openRfiEvidenceFile(Json entry) {
    const QString path = rfiEvidenceFile(entry).storagePath;
    if (path.isEmpty()) {
        co_return;
    }
    QPointer<ActionEditDialog> alive(this);
    const commercial::CommercialBreakdownAttachmentRepository repository;
    std::optional<QString> failure;
    try {
        const QString address = co_await repository.createReviewUrl(path);
        if (!co_await openExternalUrl(address)) {
            failure = QStringLiteral("No application opened the file.");
        }
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (alive && failure) {
        showCorvaneSnackBar(this, QStringLiteral("The RFI evidence could not open. ") + *failure, std::chrono::seconds(4));
    }
}

// Takes the file off the form and notes its path, but deletes nothing from storage: the paths
// leave with the saved result, so cancelling keeps the record's own files. A file uploaded during
// this edit also stays in m_uploadedEvidencePaths, so cancelling still deletes that one.
void ActionEditDialog::removeRfiEvidenceFile(const Json& entry) {
    const QString path = rfiEvidenceFile(entry).storagePath;
    if (path.trimmed().isEmpty()) {
        return;
    }
    // Entries are matched by storage path, so two with the same path go together, while two files
    // of the same name stay apart.
    m_values.rfiEvidenceFiles.removeIf([&](const Json& kept) { return rfiEvidenceFile(kept).storagePath == path; });
    if (!m_removedEvidencePaths.contains(path)) {
        m_removedEvidencePaths.append(path);
    }
    showRfiEvidence();
}

void ActionEditDialog::showRfiEvidence() {
    m_rfiEvidence->show(m_values.rfiEvidenceFiles, m_values.uploadingRfiEvidence);
}

// Checks the values first; a refusal is shown and the editor stays open with everything typed.
// Otherwise the result takes the updated record and both path lists.
void ActionEditDialog::save() {
    if (const std::optional<QString> refusal = actionEditRefusal(m_values)) {
        showCorvaneSnackBar(this, *refusal, std::chrono::seconds(4));
        return;
    }
    ActionEditResult result;
    result.removedEvidencePaths = m_removedEvidencePaths;
    result.uploadedEvidencePaths = m_uploadedEvidencePaths;
    // Built from the record as opened plus the edited values; m_inputs.item itself is not changed.
    result.item = updatedActionItem(m_inputs.item, m_values, m_inputs.drawings, Clock::instance().now(), actionEditSaveServices());
    // Set before accept(), which runs done(): with no result there, done() would delete the files
    // the saved record now refers to.
    m_result = std::move(result);
    accept();
}

// Both accept() and reject() come through here. Having no result means the edit was dropped, so
// files uploaded during it belong to no record and are deleted.
void ActionEditDialog::done(int result) {
    if (!m_result && !m_uploadedEvidencePaths.isEmpty()) {
        // Emptying the list in the same step keeps a second call from deleting the files again.
        // The deletion gets the parent as its widget, since this dialog is about to go.
        const QStringList uploaded = std::exchange(m_uploadedEvidencePaths, {});
        fireAndForget(deleteRemovedEvidence(QPointer<QWidget>(parentWidget()), uploaded));
    }
    // Comes last because it emits `finished`, which wakes showActionEditDialog() to read the
    // result.
    QDialog::done(result);
}

// Skips the checks of save(), since values about to be deleted need not be valid, and carries no
// updated record. The uploaded paths go along because setting m_result stops done() from deleting
// those files itself.
void ActionEditDialog::requestDelete() {
    m_result = ActionEditResult{true, std::nullopt, {}, m_uploadedEvidencePaths};
    accept();
}

// Opens the editor over the context's window and waits without blocking the event loop. It answers
// the result of saving or deleting, and none when the editor was cancelled or destroyed, for
// example together with its parent window.
QCoro::Task<std::optional<ActionEditResult>> showActionEditDialog(QWidget* context, ActionEditInputs inputs) {
    QPointer<ActionEditDialog> dialog = new ActionEditDialog(std::move(inputs), context ? context->window() : nullptr);
    Completion<void> closed;
    QObject::connect(dialog, &QDialog::finished, dialog, [closed](int) { closed.setValue(); });
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    // Connected without a receiver so that it runs however late the dialog is destroyed, even
    // after this coroutine has ended. That is why the flag is shared: a local variable would be
    // gone by then.
    QObject::connect(dialog, &QObject::destroyed, [closed, gone]() {
        *gone = true;
        closed.setValue();
    });
    placeDialogWithinWindow(dialog);
    dialog->open();
    co_await closed;
    std::optional<ActionEditResult> result;
    if (!*gone && dialog) {
        // This is the editor's own result, in place of the whole-number code that QDialog returns.
        result = dialog->result();
        // The coroutine may have resumed from inside the dialog's `finished` signal, where
        // deleting it directly would destroy it while done() is still running.
        dialog->deleteLater();
    }
    co_return result;
}

} // namespace corvane::actions
