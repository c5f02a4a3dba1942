/*
 * Builds the submission form for one delay event and keeps its views in step with that event,
 * which it reads through a pointer and never changes itself. An edit runs from a field's callback
 * through write() to the owner's updateEvent action. In the other direction, refresh() brings the
 * current event back to the date buttons, the time labels, the upload button and the attachment
 * rows. Text, number and choice fields register no refresher: they take their value when they are
 * built and keep what the user types. The fields of the two optional sections are built on
 * opening, so a refresh has to follow before their dates and time labels show.
 */
#include "features/delay_logs/presentation/eot_application_form.h"

#include "core/async/tasks.h"
#include "core/json/json.h"
#include "core/money/typed_amount.h"
#include "core/time/clock.h"
#include "features/delay_logs/domain/delay_eot_readers.h"
#include "features/delay_logs/domain/delay_eot_vocabulary.h"
#include "features/delay_logs/presentation/delay_grid_layout.h"
#include "features/delay_logs/presentation/delay_log_colours.h"
#include "features/delay_logs/presentation/delay_log_glyphs.h"
#include "features/delay_logs/presentation/delay_log_widgets.h"
#include "features/delay_logs/presentation/eot_application_fields.h"
#include "features/delay_logs/presentation/eot_submission_texts.h"
#include "shared/widgets/corvane_date_picker.h"
#include "shared/widgets/progress_ring.h"
#include "shared/widgets/typed_field_message.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::delay_logs {

namespace {

constexpr int kFieldGap = 10;

// Keeps the order of the vocabulary array, and that order matters: a drop-down whose stored value
// is not among the choices shows the first one. The size N is deduced, so arrays of different
// lengths need no change here.
template<std::size_t N>
QStringList choiceTexts(const std::array<QLatin1StringView, N>& choices) {
    QStringList texts;
    for (const QLatin1StringView choice : choices) {
        texts.append(QString(choice));
    }
    return texts;
}

// The fields of one row side by side, as many as fit at `minimumWidth` each.
QWidget* responsiveFields(const QList<QWidget*>& fields, int minimumWidth) {
    DelayGridLayout* grid = DelayGridLayout::responsive(minimumWidth, kFieldGap);
    for (QWidget* field : fields) {
        grid->addWidget(field);
    }
    QWidget* box = delayWrappingBox(grid);
    box->setObjectName(QStringLiteral("submissionResponsiveFields"));
    return box;
}

// Stacks the parts from top to bottom. The parts come without a parent; adding them to a layout
// already installed on the column makes them its children, so they are deleted with it.
QWidget* fieldColumn(const QList<QWidget*>& parts, int spacing) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* part : parts) {
        layout->addWidget(part);
    }
    return column;
}

// The object name also serves as the style sheet's id selector, which keeps the border and
// background on the card itself and off the labels and frames inside. A new name must therefore be
// a valid selector as it stands, without spaces.
QWidget* submissionCard(const QString& objectName, const QList<QWidget*>& parts) {
    auto* card = new QFrame;
    card->setObjectName(objectName);
    card->setStyleSheet(QStringLiteral("#%1 { background: #FFFFFF; border: 1px solid %2; border-radius: 14px; }")
                            .arg(objectName, delayDividerColour().name()));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->setSpacing(14);
    for (QWidget* part : parts) {
        layout->addWidget(part);
    }
    return card;
}

// Wraps the heading's layout in a widget, so that it can stand in the widget lists that
// fieldColumn and submissionCard take.
QWidget* headingBlock(const QString& titleName, const QString& title, const QString& lineName, const QString& line) {
    auto* box = new QWidget;
    box->setLayout(delayHeading(titleName, title, lineName, line));
    // A layout installed on a widget otherwise takes the style's default margins, which would set
    // the heading further in than the fields below it.
    box->layout()->setContentsMargins(0, 0, 0, 0);
    return box;
}

// "05 Sep 2026 14:30" in local time.
QString uploadedText(const DateTime& uploadedAt) {
    // A fixed English locale keeps the month names the same whatever language the computer is set
    // to. It is built once and shared by later calls.
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return QStringLiteral("Uploaded ") + english.toString(uploadedAt.toLocal().toQDateTime(), QStringLiteral("dd MMM yyyy HH:mm"));
}

// Shows the picker and passes a picked date to `write`; a cancelled picker writes nothing. The
// parameters are taken by value because the coroutine is suspended while the picker is open, long
// after the caller's own variables are gone.
QCoro::Task<void> pickSubmissionDate(QPointer<QWidget> owner, std::optional<QDate> shown,
                                     std::function<void(QDate)> write) {
    const QDate today = Clock::instance().today();
    CorvaneDatePickerOptions options;
    // The range follows the current year: on 5 Sep 2026 it runs from 1 Jan 2018 to 1 Jan 2034. It
    // ends on a 1 January, so the last year offers a single day.
    options.firstDate = QDate(today.year() - 8, 1, 1);
    options.lastDate = QDate(today.year() + 8, 1, 1);
    // With no date shown the picker starts at today. A date outside the range is moved to the
    // nearer end, so in 2026 a stored 3 Mar 2010 opens at 1 Jan 2018. This affects the opening
    // position alone; the stored date stays until the user picks.
    options.initialDate = std::clamp(shown.value_or(today), options.firstDate, options.lastDate);
    const std::optional<QDate> picked = co_await showCorvaneDatePicker(owner.data(), options);
    // The owner is tested again after the wait, because the field may have been destroyed
    // meanwhile, for example with its section. The pick is then dropped.
    if (picked && owner) {
        write(*picked);
    }
}

} // namespace

// The event is borrowed, not copied: refreshers and section builders read it through m_event long
// after construction, so it must stay valid at the same address for as long as the form is in use.
// The project is held as the form's own value.
EotApplicationForm::EotApplicationForm(const DelayEotEvent* event, projects::Project project, EotApplicationFormActions actions,
                                       QWidget* parent)
    : QWidget(parent), m_event(event), m_project(std::move(project)), m_actions(std::move(actions)) {
    setObjectName(QStringLiteral("eotApplicationForm"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(buildDetailsCard());

    m_assessment = new OptionalSubmissionSection(
        QStringLiteral("submissionAssessmentSection"), QStringLiteral("Assessment and handover details"),
        QStringLiteral("Complete this later if the recipient assesses or agrees a different time or cost position."),
        [this] { return buildAssessmentFields(); });
    m_supporting = new OptionalSubmissionSection(
        QStringLiteral("submissionSupportingSection"), QStringLiteral("Supporting record details"),
        QStringLiteral("Add the factual background, programme effect, evidence and response requested when they are relevant."),
        [this] { return buildSupportingFields(); });
    // A section's fields are built when it opens: show them at once with the current values.
    for (OptionalSubmissionSection* section : {m_assessment, m_supporting}) {
        // Qt runs slots in the order they were connected, so this one comes after any the section
        // connected in its constructor. Passing m_uploading back keeps a running upload's state; a
        // plain false would enable the upload button again halfway through.
        connect(section->toggle(), &QAbstractButton::clicked, this, [this] { refresh(m_uploading); });
    }
    column->addWidget(m_assessment);
    column->addWidget(m_supporting);
    column->addWidget(buildCorrespondenceBox());
    column->addStretch(1);
    // This must stay last. It runs the refreshers that buildDetailsCard registered, and
    // showAttachments uses the m_attachmentRows layout that buildCorrespondenceBox creates,
    // without testing it for null.
    refresh(false);
}

// Every field's edit passes through here as a function that sets one member of the event it is
// given. The owner decides when to apply it, and without an updateEvent action the edit is
// dropped. Nothing is redrawn here: a picked date or a new time unit shows at the next refresh().
// The callers capture their values by copy, so the change may be kept and run later.
void EotApplicationForm::write(const std::function<void(DelayEotEvent&)>& change) {
    if (m_actions.updateEvent) {
        m_actions.updateEvent(change);
    }
}

// To be called after the event changes and when an upload starts or ends. The uploading state is
// remembered, so that a refresh caused by opening a section can repeat it.
void EotApplicationForm::refresh(bool uploading) {
    m_uploading = uploading;
    // Updates and prunes in one pass: each refresher redraws its widget and returns true, or
    // returns false once that widget is gone and is removed. The details card registers two, and
    // opening the assessment section adds six, making eight; the first refresh after those fields
    // are destroyed brings it back to two. A refresher must not register another, because the list
    // is being walked.
    std::erase_if(m_refreshers, [](const std::function<bool()>& refresher) { return !refresher(); });
    if (m_upload) {
        m_upload->setEnabled(!uploading);
        m_upload->setText(uploading ? QStringLiteral("Uploading...") : QStringLiteral("Upload PDF"));
        // The small spinner stands where the icon was; a clear icon keeps its room.
        QPixmap clear(m_upload->iconSize());
        clear.fill(Qt::transparent);
        m_upload->setIcon(uploading ? QIcon(clear) : delayIcon(QStringLiteral("upload"), QColor::fromRgba(kDelayViolet)));
        // Finds the left edge of the centred icon and text, where the spinner goes. The new text
        // must already be set, since its width is measured here. With an icon 18 wide and a text
        // of 78 the content is 100, so in a button 140 wide the spinner is placed at x 20. The
        // lower bound of 0 keeps it inside a button narrower than its content.
        const int contentWidth = m_upload->iconSize().width() + 4 + m_upload->fontMetrics().horizontalAdvance(m_upload->text());
        m_uploadSpinner->move(std::max(0, (m_upload->width() - contentWidth) / 2),
                              std::max(0, (m_upload->height() - m_uploadSpinner->height()) / 2));
        m_uploadSpinner->setVisible(uploading);
    }
    showAttachments();
    // Sent last, so a listener that measures or reads the form finds the button and the attachment
    // rows already up to date.
    emit refreshed();
}

// `text` is passed apart from `member` because the two can differ: some callers show a text worked
// out from the whole event. Such a text is not stored by being shown; once the user changes it,
// the whole typed text goes into `member`.
QWidget* EotApplicationForm::textField(const QString& suffix, const QString& label, const QString& text, const QString& hint,
                                       const QString& helper, int lines, QString DelayEotEvent::*member) {
    return new SubmissionTextField(m_event->id, suffix, label, text, hint, helper, lines, [this, member](const QString& typed) {
        write([member, typed](DelayEotEvent& event) { event.*member = typed; });
    });
}

namespace {

// The field's refusal under its box while the text does not read; nothing is written until it does
// ("ten" was once saved and printed as 0 working days).
SubmissionNumberField* withTypedCheck(SubmissionNumberField* field, TypedFieldKind kind, const QString& message) {
    // The save checks each field against its own kind.
    field->setProperty("typedFieldKind", int(kind));
    QLabel* refusal = watchTypedField(field->lineEdit(), kind, message, field);
    if (field->layout()) {
        // Placed in the field's own layout, the refusal stays under its input when the responsive
        // row wraps, and is deleted with the field.
        field->layout()->addWidget(refusal);
    }
    return field;
}

} // namespace

// Text that does not read as a whole number leaves the event at its last good value: after "10",
// typing "ten" keeps 10 stored while the refusal shows. The widget returned is really a
// SubmissionNumberField, and buildAssessmentFields casts it back on that basis, so the type must
// not change here alone.
QWidget* EotApplicationForm::wholeNumberField(const QString& suffix, const QString& label, qint64 DelayEotEvent::*member,
                                              const QString& hint) {
    auto* field = new SubmissionNumberField(m_event->id, suffix, label, wholeNumberFieldText(m_event->*member), hint, QString(),
                                            [this, member](const QString& typed) {
                                                // Whole days only: "3.5" was once saved as 4 without a word.
                                                if (!typedFieldReads(typed, TypedFieldKind::WholeNumber)) {
                                                    return;
                                                }
                                                // The text has already passed the whole-number
                                                // check, so the rounding just turns the parsed
                                                // decimal into an integer: "10" becomes 10.0 and
                                                // then 10.
                                                const qint64 value = qRound64(readTypedAmount(typed).value.toDouble());
                                                write([member, value](DelayEotEvent& event) { event.*member = value; });
                                            });
    return withTypedCheck(field, TypedFieldKind::WholeNumber, QStringLiteral("Enter a whole number, for example 10"));
}

// The pound sign is a drawn prefix, not part of the text that is parsed. Whether a value is
// written is decided in the callback, while the message under the box comes from the Money check;
// the two read the same text separately and must agree, or an amount could be left unsaved with no
// message.
QWidget* EotApplicationForm::amountField(const QString& suffix, const QString& label, double DelayEotEvent::*member,
                                         const QString& hint) {
    auto* field = new SubmissionNumberField(m_event->id, suffix, label, amountFieldText(m_event->*member), hint, QStringLiteral("£ "),
                                            [this, member](const QString& typed) {
                                                // A claimed, assessed or agreed sum is never below nothing.
                                                const TypedAmount read = readTypedAmount(typed, TypedSign::PositiveOnly);
                                                if (read.refused()) {
                                                    return;
                                                }
                                                const double value = read.value.toDouble();
                                                write([member, value](DelayEotEvent& event) { event.*member = value; });
                                            });
    return withTypedCheck(field, TypedFieldKind::Money,
                          QStringLiteral("Enter the amount in pounds, for example 12,450.75"));
}

// `name` is used whole as the object name, unlike the suffixes of the text and number fields,
// which are joined to the event id. The value is read once, at build time.
QWidget* EotApplicationForm::choiceField(const QString& name, const QString& label, const QString& value, const QStringList& choices,
                                         QString DelayEotEvent::*member) {
    return new SubmissionChoiceField(name, label, value, choices, [this, member](const QString& picked) {
        write([member, picked](DelayEotEvent& event) { event.*member = picked; });
    });
}

// `member` is where a pick is stored, while `shown` works out what the button displays, and the
// two need not be the same date. The button stays without a date until the first refresh, and a
// pick reaches it through the event and the next refresh, not directly.
QWidget* EotApplicationForm::dateField(const QString& name, const QString& label, std::optional<QDate> DelayEotEvent::*member,
                                       std::function<std::optional<QDate>(const DelayEotEvent&)> shown,
                                       std::function<bool(const DelayEotEvent&)> highlighted) {
    auto* field = new SubmissionDateField(name, label);
    QPointer<SubmissionDateField> guard(field);
    // The guard matters because a section destroys its fields on closing while this function is
    // still in the form's list. Returning false tells refresh() to drop it.
    m_refreshers.push_back([this, guard, shown, highlighted] {
        if (!guard) {
            return false;
        }
        // `highlighted` may be left empty, which means never red. It is tested first because
        // calling an empty std::function throws.
        guard->setDate(shown(*m_event), highlighted && highlighted(*m_event));
        return true;
    });
    connect(field, &QPushButton::clicked, this, [this, guard, member] {
        // The picker may still be open when the form is destroyed, so the callback holds a guarded
        // pointer to the form instead of relying on `this`.
        QPointer<EotApplicationForm> form(this);
        auto writePicked = [form, member](QDate picked) {
            if (form) {
                form->write([member, picked](DelayEotEvent& event) { event.*member = picked; });
            }
        };
        // The picker opens at the date the button shows, even one that was worked out and not
        // stored. Confirming that date without changing it therefore writes it to the member. The
        // click handler returns at once and does not wait for the pick.
        fireAndForget(pickSubmissionDate(QPointer<QWidget>(guard.data()), guard ? guard->date() : std::nullopt, writePicked));
    });
    return field;
}

// Runs once, from the constructor. The event reference serves to read the starting values; the
// date lambdas receive the current event at each refresh instead. Whether the response date is
// overdue is also judged then, against that day's date, so a form left open past midnight turns
// the button red at its next refresh.
QWidget* EotApplicationForm::buildDetailsCard() {
    const DelayEotEvent& event = *m_event;
    auto* required = delayText(QStringLiteral("submissionRequiredNote"), QStringLiteral("Required fields are marked *"), 12, true,
                               delayMutedColour());
    QWidget* details = fieldColumn(
        {responsiveFields({choiceField(QStringLiteral("submissionContractType"), QStringLiteral("Contract framework *"), event.contractType,
                                       choiceTexts(kContractTypes), &DelayEotEvent::contractType),
                           choiceField(QStringLiteral("submissionType"), QStringLiteral("Submission type *"), event.submissionType,
                                       choiceTexts(kSubmissionTypes), &DelayEotEvent::submissionType),
                           choiceField(QStringLiteral("submissionStatus"), QStringLiteral("Submission status"), event.status,
                                       choiceTexts(kSubmissionStatuses), &DelayEotEvent::status)},
                          250),
         responsiveFields({textField(QStringLiteral("-letter-reference"), QStringLiteral("Submission reference *"), event.reference,
                                     QStringLiteral("e.g. EOT-001 or CE-004"), QString(), 1, &DelayEotEvent::reference),
                           textField(QStringLiteral("-letter-title"), QStringLiteral("Submission subject *"), event.title,
                                     QStringLiteral("Client instruction delayed ceiling works"),
                                     QStringLiteral("Short subject for the PDF heading, e.g. Client instruction delayed ceiling works."), 1,
                                     &DelayEotEvent::title)},
                          300),
         responsiveFields({textField(QStringLiteral("-letter-recipient"), QStringLiteral("Submitted / sent to *"), event.letterRecipient,
                                     QStringLiteral("Client-side Contract Administrator"),
                                     QStringLiteral("This can be the client, CA, employer agent or other named recipient."), 1,
                                     &DelayEotEvent::letterRecipient),
                           textField(QStringLiteral("-signatory-name"), QStringLiteral("Submitted by"), event.signatoryName,
                                     QStringLiteral("Name of the person issuing the letter"), QString(), 1, &DelayEotEvent::signatoryName),
                           textField(QStringLiteral("-signatory-role"), QStringLiteral("Submitter role"), event.signatoryRole,
                                     QStringLiteral("Quantity Surveyor"), QString(), 1, &DelayEotEvent::signatoryRole)},
                          260),
         responsiveFields({dateField(QStringLiteral("submissionNoticeDate"), QStringLiteral("Submission date *"), &DelayEotEvent::noticeDate,
                                     [](const DelayEotEvent& value) { return value.noticeDate; }),
                           dateField(QStringLiteral("submissionResponseDue"), QStringLiteral("Response due"),
                                     &DelayEotEvent::responseDueDate, [](const DelayEotEvent& value) { return value.responseDueDate; },
                                     [](const DelayEotEvent& value) { return value.isResponseOverdue(Clock::instance().today()); })},
                          280),
         buildClaimedPosition()},
        14);
    return submissionCard(QStringLiteral("submissionDetailsCard"),
                          {headingBlock(QStringLiteral("submissionDetailsTitle"), QStringLiteral("Submission details"),
                                        QStringLiteral("submissionDetailsLine"),
                                        QStringLiteral("Select the contract and submission type, record the claimed position and attach "
                                                       "the correspondence actually issued.")),
                           required, details});
}

// The amount claimed is stored in potentialCost, despite the different name. The unit picked here
// also applies to the assessed and agreed times, whose labels take it up at the next refresh.
QWidget* EotApplicationForm::buildClaimedPosition() {
    const DelayEotEvent& event = *m_event;
    QWidget* heading = headingBlock(QStringLiteral("submissionClaimedTitle"), QStringLiteral("Claimed position (optional)"),
                                    QStringLiteral("submissionClaimedLine"),
                                    QStringLiteral("Only enter time or cost that is actually stated in the issued submission."));
    QWidget* fields = responsiveFields(
        {wholeNumberField(QStringLiteral("-time-claimed"), QStringLiteral("Time claimed"), &DelayEotEvent::daysClaimed,
                          QStringLiteral("Enter number claimed")),
         choiceField(QStringLiteral("submissionTimeUnit"), QStringLiteral("Time unit"), event.timeUnit, choiceTexts(kTimeUnits),
                     &DelayEotEvent::timeUnit),
         amountField(QStringLiteral("-amount-claimed"), QStringLiteral("Amount claimed (£)"), &DelayEotEvent::potentialCost,
                     QStringLiteral("Enter cost claimed"))},
        250);
    return fieldColumn({heading, fields}, 12);
}

// Runs each time the section opens, so it registers fresh refreshers for the new widgets. The two
// time fields start with an empty label, which their refreshers fill in; opening the section by
// any way other than a click on its toggle needs a refresh() as well.
QWidget* EotApplicationForm::buildAssessmentFields() {
    auto* assessed = static_cast<SubmissionNumberField*>(wholeNumberField(
        QStringLiteral("-time-assessed"), QString(), &DelayEotEvent::daysAssessed, QStringLiteral("Enter assessed time")));
    auto* agreed = static_cast<SubmissionNumberField*>(
        wholeNumberField(QStringLiteral("-time-agreed"), QString(), &DelayEotEvent::daysAgreed, QStringLiteral("Enter agreed time")));
    // The labels name the time unit as stored, even one the unit choice does not offer.
    for (auto [field, word] : {std::pair{assessed, QStringLiteral("assessed")}, std::pair{agreed, QStringLiteral("agreed")}}) {
        QPointer<SubmissionNumberField> guard(field);
        // With "working days" stored as the unit, the labels read "Time assessed (working days)"
        // and "Time agreed (working days)". The word is copied into the refresher, which outlives
        // the loop.
        m_refreshers.push_back([this, guard, word = word] {
            if (guard) {
                guard->setLabel(QStringLiteral("Time %1 (%2)").arg(word, m_event->timeUnit));
            }
            return !guard.isNull();
        });
    }
    auto plainEventDate = [](const DelayEotEvent& event) { return event.eventDate; };
    QWidget* amounts = responsiveFields(
        {dateField(QStringLiteral("submissionEventDate"), QStringLiteral("Event / delay date"), &DelayEotEvent::eventDate, plainEventDate),
         assessed, agreed,
         amountField(QStringLiteral("-amount-assessed"), QStringLiteral("Amount assessed (£)"), &DelayEotEvent::assessedCost,
                     QStringLiteral("Enter assessed amount")),
         amountField(QStringLiteral("-amount-agreed"), QStringLiteral("Amount agreed (£)"), &DelayEotEvent::agreedCost,
                     QStringLiteral("Enter agreed amount"))},
        230);
    // The lambdas below each keep a copy of the project as it was when the section was built.
    // Their dates follow the event at each refresh, but a later change to the project would not
    // reach them.
    const projects::Project project = m_project;
    // Each shown date is worked out from the event and the project together, while a pick is
    // stored in the event alone. The labels and members are named differently: the contract
    // handover is baselineHandoverDate and the current forecast is programmeHandoverDate.
    QWidget* handovers = responsiveFields(
        {dateField(QStringLiteral("submissionContractHandover"), QStringLiteral("Contract handover"), &DelayEotEvent::baselineHandoverDate,
                   [project](const DelayEotEvent& event) { return shownContractHandover(event, project); }),
         dateField(QStringLiteral("submissionForecastHandover"), QStringLiteral("Current forecast handover"),
                   &DelayEotEvent::programmeHandoverDate,
                   [project](const DelayEotEvent& event) { return shownForecastHandover(event, project); }),
         dateField(QStringLiteral("submissionRevisedHandover"), QStringLiteral("Revised handover requested"),
                   &DelayEotEvent::revisedHandoverDate,
                   [project](const DelayEotEvent& event) { return shownRevisedHandover(event, project); })},
        260);
    return fieldColumn({amounts, handovers}, 12);
}

// Four fields show a member as stored. The other four (programme effect, evidence, response
// requested and commercial impact) start from a text function given the whole event, and the first
// edit stores the full text in the matching member. No refresher is registered, so a refresh does
// not overwrite what is being typed; a change made elsewhere appears when the section is next
// opened.
QWidget* EotApplicationForm::buildSupportingFields() {
    const DelayEotEvent& event = *m_event;
    return fieldColumn(
        {textField(QStringLiteral("-contract-clause"), QStringLiteral("Contract clause / entitlement reference"),
                   event.contractClauseReference, QStringLiteral("Optional: record the clause or bespoke amendment relied upon."), QString(),
                   2, &DelayEotEvent::contractClauseReference),
         textField(QStringLiteral("-cause"), QStringLiteral("Linked event / background"), event.cause,
                   QStringLiteral("Summarise the event and identify any linked potential-event or early-warning record."),
                   QStringLiteral("This is the factual background; Corvane does not determine entitlement."), 3, &DelayEotEvent::cause),
         textField(QStringLiteral("-affected-activity"), QStringLiteral("Affected programme activity"), event.affectedActivity,
                   QStringLiteral("Programme activity or trade affected."), QString(), 2, &DelayEotEvent::affectedActivity),
         textField(QStringLiteral("-programme-impact"), QStringLiteral("Time / programme effect claimed"), eotProgrammeImpactText(event),
                   QStringLiteral("What is the assessed delay, which activity/handover date is affected, and how has the programme moved?"),
                   QString(), 3, &DelayEotEvent::programmeImpact),
         textField(QStringLiteral("-claim-update"), QStringLiteral("Current submission position"), event.claimUpdate,
                   QStringLiteral("Record acknowledgements, requests for information, assessments, decisions or superseding submissions."),
                   QString(), 4, &DelayEotEvent::claimUpdate),
         textField(QStringLiteral("-evidence-summary"), QStringLiteral("Evidence relied upon"), eotSupportingEvidenceText(event),
                   QStringLiteral("Briefly list the records relied upon: EWN, photos, emails, instructions, specialist records, "
                                  "certificates, programme records."),
                   QString(), 3, &DelayEotEvent::evidenceSummary),
         textField(QStringLiteral("-action-required"), QStringLiteral("Response / decision requested"), eotMitigationActionText(event),
                   QStringLiteral("What do you need the recipient to confirm, assess, instruct or respond to?"), QString(), 2,
                   &DelayEotEvent::actionRequired),
         textField(QStringLiteral("-commercial-note"), QStringLiteral("Financial / commercial impact"), eotCommercialPositionText(event),
                   QStringLiteral("Is there a cost, loss and expense, prolongation or reservation position to state?"), QString(), 2,
                   &DelayEotEvent::commercialNote)},
        12);
}

// Creates the button, the spinner and the empty row layout that refresh() and showAttachments()
// then fill, so it has to run before the first refresh.
QWidget* EotApplicationForm::buildCorrespondenceBox() {
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("submissionCorrespondenceBox"));
    box->setStyleSheet(QStringLiteral("#submissionCorrespondenceBox { background: #F8FAFC; border: 1px solid %1; border-radius: 12px; }")
                           .arg(delayDividerColour().name()));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addLayout(delayHeading(QStringLiteral("submissionCorrespondenceTitle"), QStringLiteral("Issued correspondence"),
                                QStringLiteral("submissionCorrespondenceLine"),
                                QStringLiteral("Upload the PDF actually sent or received. Corvane does not alter its wording.")),
                   1);
    m_upload = delayButton(QStringLiteral("submissionUploadPdf"), QStringLiteral("Upload PDF"), QStringLiteral("upload"),
                           QStringLiteral("outlined"));
    // The spinner is a child of the button but in no layout, so refresh() has to place it over the
    // room left by the icon.
    m_uploadSpinner = new ProgressRing(QColor::fromRgba(kDelayViolet), m_upload);
    m_uploadSpinner->setObjectName(QStringLiteral("submissionUploadSpinner"));
    m_uploadSpinner->setFixedSize(16, 16);
    // Lets mouse events through to the button underneath.
    m_uploadSpinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A child widget appears together with its parent unless it was hidden explicitly, so without
    // this the spinner would show before any upload.
    m_uploadSpinner->hide();
    // The click itself changes nothing on the form. The button becomes disabled and reads
    // "Uploading..." when refresh() is called with true, and returns to normal when it is called
    // with false.
    connect(m_upload, &QPushButton::clicked, this, [this] {
        if (m_actions.uploadCorrespondence) {
            m_actions.uploadCorrespondence();
        }
    });
    top->addWidget(m_upload, 0, Qt::AlignTop);
    column->addLayout(top);
    m_attachmentRows = new QVBoxLayout;
    m_attachmentRows->setSpacing(8);
    column->addLayout(m_attachmentRows);
    return box;
}

void EotApplicationForm::showAttachments() {
    // Most refreshes follow an edit to some other part of the event, so the rows are rebuilt only
    // when the list differs from the one last shown. The flag lets the first call through, even
    // with an empty list.
    if (m_attachmentsShown && m_shownAttachments == m_event->attachments) {
        return;
    }
    m_attachmentsShown = true;
    // Kept as a copy, because the event's own list may change in place and the next call needs the
    // earlier one to compare with.
    m_shownAttachments = m_event->attachments;
    while (QLayoutItem* item = m_attachmentRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const ProjectEventAttachment& attachment : m_shownAttachments) {
        auto* row = new QFrame;
        row->setObjectName(QStringLiteral("submissionAttachmentRow"));
        row->setStyleSheet(QStringLiteral("#submissionAttachmentRow { background: #FFFFFF; border: 1px solid %1; border-radius: 10px; }")
                               .arg(delayDividerColour().name()));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(12, 8, 8, 8);
        line->setSpacing(10);
        auto* icon = new QLabel;
        icon->setPixmap(delayIcon(QStringLiteral("pdf"), QColor::fromRgba(kDelayRed)).pixmap(20, 20));
        line->addWidget(icon);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(delayText(QStringLiteral("submissionAttachmentName"), attachment.fileName, 13, true, delayTitleColour()));
        texts->addWidget(delayText(QStringLiteral("submissionAttachmentUploaded"), uploadedText(attachment.uploadedAt), 12, false,
                                   delayMutedColour()));
        line->addLayout(texts, 1);
        auto* remove = new QToolButton;
        remove->setObjectName(QStringLiteral("submissionRemoveAttachment"));
        remove->setToolTip(QStringLiteral("Remove uploaded PDF"));
        // The button has an icon and no text, so the accessible name is what a screen reader can
        // announce.
        remove->setAccessibleName(QStringLiteral("Remove uploaded PDF"));
        remove->setIcon(delayIcon(QStringLiteral("delete"), QColor::fromRgba(kDelayRed)));
        remove->setAutoRaise(true);
        remove->setCursor(Qt::PointingHandCursor);
        // The attachment is captured by value: the loop variable refers to an entry of
        // m_shownAttachments, which is replaced when the list changes. The row itself goes when a
        // refresh finds the attachment gone from the event.
        connect(remove, &QToolButton::clicked, this, [this, attachment] {
            if (m_actions.removeCorrespondence) {
                m_actions.removeCorrespondence(attachment);
            }
        });
        line->addWidget(remove, 0, Qt::AlignVCenter);
        m_attachmentRows->addWidget(row);
        // A widget added to a layout whose parent is already visible is otherwise shown later,
        // from the event loop, and a hidden widget takes no room in the size. Before the form is
        // visible this is not needed, as the rows appear with it.
        if (isVisible()) {
            row->show(); // measured by the dialog at once
        }
    }
}

} // namespace corvane::delay_logs
