/*
 * Carries out what a user can do with a lead on the register: add, open, update, record a contact,
 * read the journal, assign an owner or delete. buildLeadsPlace() wires the register's callbacks to
 * openLead() and handleLeadQuickAction(), which start the matching coroutine. Most of these show a
 * dialog, wait, copy its fields, delete it and then write. A change can reach the repository, the
 * journal and owner providers with their stored copies, and the controller's leads and maps. Page,
 * controller and container may vanish during a wait, so they are held weakly and checked
 * afterwards.
 */
#include "features/preconstruction/presentation/lead_register/lead_operations.h"

#include "features/design/presentation/preconstruction_design_card.h"
#include "features/preconstruction/data/preconstruction_providers.h"
#include "features/preconstruction/data/preconstruction_repository.h"
#include "features/preconstruction/domain/lead_register_rules.h"
#include "features/preconstruction/domain/preconstruction_money.h"
#include "features/preconstruction/presentation/intelligence_page/intelligence_page.h"
#include "features/preconstruction/presentation/intelligence_page/intelligence_page_controller.h"
#include "features/preconstruction/presentation/lead_import/lead_import_operation.h"
#include "features/preconstruction/presentation/preconstruction_dialog.h"

#include "core/async/tasks.h"
#include "core/state/provider_container.h"
#include "core/text/uk_format.h"
#include "core/time/clock.h"
#include "shared/widgets/confirmation_dialog.h"
#include "shared/widgets/corvane_date_picker.h"
#include "shared/widgets/named_controls.h"

#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

#include <memory>

namespace corvane::preconstruction {
namespace {

// Result codes of the dialogs' buttons that lead on to another operation.
enum LeadFollowOn { kLeadUpdateStatus = 10, kLeadRecordContact, kLeadViewJournal, kLeadAssignOwner, kLeadAddTender };

// Auto-default is switched off so that Enter in a line edit does not press whichever button
// QDialog would otherwise pick.
QPushButton* leadDialogButton(const QString& text, const QString& name, const char* kind, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setProperty("buttonKind", QString::fromLatin1(kind));
    button->setAutoDefault(false);
    return button;
}

// A button of the dialog's action row that closes it with `code`.
QPushButton* leadDialogAction(PreconstructionDialog* dialog, const QString& text, const QString& name, const char* kind, int code) {
    auto* button = leadDialogButton(text, name, kind, dialog->panel());
    dialog->actions()->addWidget(button);
    // The code becomes the dialog's result. The follow-on codes start at 10, clear of QDialog's
    // Rejected (0) and Accepted (1), so one comparison after the wait tells a plain close from a
    // request for another operation.
    QObject::connect(button, &QPushButton::clicked, dialog, [dialog, code] { dialog->done(code); });
    return button;
}

// Takes a guarded pointer so it can be called after a wait: with the controller gone, or no
// handler set, the text is dropped.
void leadSay(const QPointer<IntelligencePageController>& controller, const QString& text) {
    if (controller && controller->showMessage) {
        controller->showMessage(text);
    }
}

// The dialog is gone once its host page is; the caller deletes it after reading its fields.
struct LeadDialogHandle {
    QPointer<PreconstructionDialog> dialog;
    // Covers the early returns. Where the caller has already deleted the dialog, the guarded
    // pointer is null and this does nothing.
    ~LeadDialogHandle() { delete dialog.data(); }
};

// Converts to local time before taking the day. In British summer time, 23:30 UTC on 30 June is
// 00:30 on 1 July, so taking the date first would give the wrong day.
QDate leadLocalDate(const DateTime& value) {
    return value.toLocal().toQDateTime().date();
}

QString leadDateText(const QDate& date) {
    return text::formatDate(date, QStringLiteral("d MMM yyyy"));
}

// Leads with this id prefix are kept away from the repository: deleting one, updating it or
// assigning its owner changes only the local state.
bool isPreviewLead(const IntelligenceOpportunity& lead) {
    return lead.id.startsWith(QStringLiteral("preview-"));
}

QString errorText(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

// The provider is set before the first wait. A QCoro task starts running when it is called, so
// even a caller that does not wait has the new journal in the container straight away; only the
// storing is left to finish later. The journal is taken by value, so the coroutine owns its copy,
// and the container is not touched after the wait.
QCoro::Task<void> publishJournal(ProviderContainer& container, LeadJournal journal) {
    container.set(leadActionJournalProvider, journal);
    auto storing = persistLeadActionJournal(journal);
    co_await std::move(storing);
}

// Follows the same order as publishJournal(): the container first, the stored copy after it.
QCoro::Task<void> publishOwners(ProviderContainer& container, LeadOwnerAssignments owners) {
    container.set(leadOwnerAssignmentsProvider, owners);
    auto storing = persistLeadOwnerAssignments(owners);
    co_await std::move(storing);
}

// A date button: `empty` without a date, else `prefix` and the date; the picker keeps the
// previous choice when cancelled.
class LeadDateButton : public QPushButton {
public:
    LeadDateButton(QString empty, QString prefix, std::optional<QDate> date, QDate first, QDate last, const QString& name,
                   QWidget* parent)
        : QPushButton(parent)
        , m_empty(std::move(empty))
        , m_prefix(std::move(prefix))
        , m_date(date)
        , m_first(first)
        , m_last(last) {
        setObjectName(name);
        setProperty("buttonKind", QStringLiteral("outlined"));
        setAutoDefault(false);
        refresh();
        // The picker runs as its own task because a click handler cannot wait for it.
        connect(this, &QPushButton::clicked, this, [this] { fireAndForget(pick(this)); });
    }

    std::optional<QDate> date() const { return m_date; }

private:
    void refresh() { setText(m_date ? m_prefix + leadDateText(*m_date) : m_empty); }

    // Static, with the button as an argument, so that nothing after the wait goes through an
    // implicit this. The button may be destroyed while the picker is open; from then on only the
    // guarded pointer is used.
    static QCoro::Task<void> pick(LeadDateButton* button) {
        QPointer<LeadDateButton> self(button);
        const QDate today = Clock::instance().now().toLocal().toQDateTime().date();
        CorvaneDatePickerOptions options;
        // The two limits also bound the starting date below. std::clamp needs the first not to be
        // later than the last, which callers must respect when they create the button.
        options.firstDate = button->m_first;
        options.lastDate = button->m_last;
        // A follow-up already passed would start before the first date: start at the first instead.
        options.initialDate = std::clamp(button->m_date.value_or(today), button->m_first, button->m_last);
        auto picking = showCorvaneDatePicker(button, options);
        const std::optional<QDate> picked = co_await std::move(picking);
        // Without a picked date neither the stored date nor the label changes. The button offers
        // no way back to having no date.
        if (self && picked) {
            self->m_date = picked;
            self->refresh();
        }
    }

    QString m_empty;
    QString m_prefix;
    std::optional<QDate> m_date;
    QDate m_first;
    QDate m_last;
};

// A text area whose height follows the font: it may grow from minLines to maxLines, plus 14
// pixels. With a line spacing of 16, limits of 2 and 4 lines give 46 and 78 pixels. Tab moves on
// to the next field instead of being typed into the text.
QPlainTextEdit* leadTextArea(const QString& name, const QString& hint, int minLines, int maxLines, QWidget* parent) {
    auto* area = new QPlainTextEdit(parent);
    area->setObjectName(name);
    area->setPlaceholderText(hint);
    area->setTabChangesFocus(true);
    const int line = area->fontMetrics().lineSpacing();
    area->setMinimumHeight(line * minLines + 14);
    area->setMaximumHeight(line * maxLines + 14);
    return area;
}

// "<label>" in a 155-pixel column, then the value or "Not recorded".
QWidget* manualLeadDetailLine(const QString& label, const QString& value, QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("manualLeadDetailLine"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(10);
    auto* caption =
        styledPlainText(label, QStringLiteral("color: #4B5563; font-size: 12px; font-weight: 700;"), line,
                        QStringLiteral("manualLeadDetailLabel"));
    caption->setFixedWidth(155);
    row->addWidget(caption, 0, Qt::AlignTop);
    // Only the test trims: a value of spaces alone counts as not recorded, while other text is
    // shown as it came.
    row->addWidget(styledPlainText(value.trimmed().isEmpty() ? QStringLiteral("Not recorded") : value,
                                   QStringLiteral("color: #111827; font-size: 13px; font-weight: 600;"), line,
                                   QStringLiteral("manualLeadDetailValue")),
                   1);
    return line;
}

// The lead as the page holds it now (the row's copy may be older); none once it is gone.
std::optional<IntelligenceOpportunity> currentLead(const IntelligencePageController& controller, const QString& id) {
    // Looks the id up one lead at a time and returns a copy, so the result stays valid when the
    // controller's list changes later.
    for (const IntelligenceOpportunity& lead : controller.leads()) {
        if (lead.id == id) {
            return lead;
        }
    }
    return std::nullopt;
}

// Expects the entries oldest first and walks them backwards, so the newest card stands on top. An
// empty list gives the caller's text instead of an empty box.
QWidget* historyCards(const QList<LeadActionJournalEntry>& oldestFirst, const QString& emptyText, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("leadHistoryCards"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    if (oldestFirst.isEmpty()) {
        column->addWidget(styledPlainText(emptyText, QStringLiteral("color: #4B5563; font-size: 12px;"), box,
                                          QStringLiteral("leadHistoryEmpty")));
    }
    for (auto entry = oldestFirst.crbegin(); entry != oldestFirst.crend(); ++entry) {
        column->addWidget(new LeadJournalEntryCard(*entry, box));
    }
    return box;
}

} // namespace

// One flag, contacted, picks the icon, the colour and the heading together, so a card is either a
// client contact or a status update. The contact and follow-up lines are added only when the entry
// has them.
LeadJournalEntryCard::LeadJournalEntryCard(const LeadActionJournalEntry& entry, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("leadJournalEntryCard"));
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the card's fill and border would be missing.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#leadJournalEntryCard { background: #F9FAFB; border: 1px solid #E5E7EB; border-radius: 12px; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    const QString colour = entry.contacted ? QStringLiteral("#0F766E") : QStringLiteral("#5B52F0");
    auto* icon = styledPlainText(entry.contacted ? QStringLiteral("\U0001F4AC") : QStringLiteral("\u21C4"),
                                 QStringLiteral("color: %1; font-size: 18px;").arg(colour), this,
                                 QStringLiteral("leadJournalIcon"));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* text = new QVBoxLayout;
    text->setSpacing(3);
    auto* top = new QHBoxLayout;
    top->addWidget(
        styledPlainText(entry.contacted ? QStringLiteral("CLIENT CONTACT") : QStringLiteral("STATUS UPDATE"),
                        QStringLiteral("color: %1; font-size: 10px; font-weight: 900;").arg(colour), this,
                        QStringLiteral("leadJournalKind")));
    top->addStretch(1);
    // Converted once, so the day and the time beside it come from the same local moment, also
    // around midnight.
    const DateTime local = entry.recordedAt.toLocal();
    top->addWidget(styledPlainText(
        text::formatDate(local.toQDateTime().date(), QStringLiteral("d MMM yyyy")) +
            QStringLiteral(" \u00b7 ") + local.toQDateTime().time().toString(QStringLiteral("HH:mm")),
        QStringLiteral("color: #4B5563; font-size: 11px;"), this, QStringLiteral("leadJournalTime")));
    text->addLayout(top);
    text->addWidget(styledPlainText(entry.summary, QStringLiteral("color: #111827; font-size: 13px;"), this,
                                    QStringLiteral("leadJournalSummary")));
    if (entry.contactName && !entry.contactName->trimmed().isEmpty()) {
        text->addWidget(styledPlainText(QStringLiteral("Contact: ") + entry.contactName->trimmed(),
                                        QStringLiteral("color: #374151; font-size: 12px;"), this,
                                        QStringLiteral("leadJournalContact")));
    }
    if (entry.nextFollowUpAt) {
        text->addWidget(styledPlainText(
            QStringLiteral("Follow up ") + leadDateText(leadLocalDate(*entry.nextFollowUpAt)),
            QStringLiteral("color: #374151; font-size: 12px;"), this, QStringLiteral("leadJournalFollowUp")));
    }
    row->addLayout(text, 1);
}

// Returns a reference to one shared operation, so assigning through it changes what
// handleLeadQuickAction() runs. It is empty until something assigns it, so test it before calling.
LeadOperation& receiveTenderFromLeadOperation() {
    static LeadOperation operation;
    return operation;
}

// The same kind of shared slot, read by openLead() for leads that are not manual.
LeadOperation& openLeadDossierOperation() {
    static LeadOperation operation;
    return operation;
}

// Adds a lead in four steps: collect and check the fields, create the row in the repository or
// build it locally, settle its first journal entry, then publish journal, owner and lead. Both
// ways of getting a row end in the same Json shape, so a single parser serves them. The lead
// appears on the page only at the end; an error while it is being created leaves the page's list
// as it was.
QCoro::Task<void> addManualLead(QWidget* page, IntelligencePageController* controller) {
    QPointer<QWidget> host(page);
    QPointer<IntelligencePageController> owner(controller);
    if (!host || !host->isVisible()) {
        co_return;
    }
    const DateTime now = Clock::instance().now();
    const QDate today = now.toLocal().toQDateTime().date();
    // The combo box is filled from this list in the same order, and the chosen index is looked up
    // in it again after the wait. It must stay this one copy: a list fetched afresh could put
    // another member at that index.
    const QList<permissions::WorkspaceMember> members = controller->activeTeamMembers();
    LeadDialogHandle handle{new PreconstructionDialog(page, QSize(520, 820), QStringLiteral("Add potential lead"), {}, true)};
    PreconstructionDialog* dialog = handle.dialog;
    dialog->setObjectName(QStringLiteral("addLeadDialog"));
    QWidget* content = dialog->body()->parentWidget();
    dialog->body()->addWidget(styledPlainText(
        QStringLiteral("Record the essentials now. A town or area is enough for the location; value and "
                       "expected tender date can be added later."),
        QStringLiteral("color: #4B5563; font-size: 12px;"), content));
    const auto field = [&](const QString& name) {
        auto* edit = new QLineEdit(content);
        edit->setObjectName(name);
        return edit;
    };
    auto* name = field(QStringLiteral("addLeadName"));
    dialog->body()->addWidget(dialog->labelledField(QStringLiteral("Project name *"), name));
    auto* location = field(QStringLiteral("addLeadLocation"));
    dialog->body()->addWidget(dialog->labelledField(QStringLiteral("Location / area *"), location));
    auto* client = field(QStringLiteral("addLeadClient"));
    dialog->body()->addWidget(dialog->labelledField(QStringLiteral("Client / organisation *"), client));
    auto* ownerChoice = new QComboBox(content);
    ownerChoice->setObjectName(QStringLiteral("addLeadOwner"));
    for (const permissions::WorkspaceMember& member : members) {
        ownerChoice->addItem(controller->leadOwnerOptionLabel(member));
    }
    // No owner is preselected. Index -1 is what the confirm check sees as a missing choice, so the
    // user has to pick one deliberately.
    ownerChoice->setCurrentIndex(-1);
    ownerChoice->setPlaceholderText(QStringLiteral("Select the lead owner"));
    dialog->body()->addWidget(dialog->labelledField(QStringLiteral("Lead owner *"), ownerChoice,
                                                    QStringLiteral("The person in your company responsible for pursuing this lead")));
    auto* valueBox = new QWidget(content);
    auto* valueRow = new QHBoxLayout(valueBox);
    valueRow->setContentsMargins(0, 0, 0, 0);
    valueRow->setSpacing(6);
    valueRow->addWidget(styledPlainText(QStringLiteral("\u00a3 "),
                                        QStringLiteral("color: #374151; font-weight: 700;"), valueBox));
    auto* value = field(QStringLiteral("addLeadValue"));
    value->setParent(valueBox);
    value->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    valueRow->addWidget(value, 1);
    dialog->body()->addWidget(dialog->labelledField(QStringLiteral("Estimated value (optional)"), valueBox));
    // The picker runs from 1 January 2000 to 1 January ten years ahead; opened in 2025, that is 1
    // January 2035.
    auto* tenderDate = new LeadDateButton(QStringLiteral("Expected tender date (optional)"), QStringLiteral("Expected tender \u00b7 "), std::nullopt,
                                          QDate(2000, 1, 1), QDate(today.year() + 10, 1, 1), QStringLiteral("addLeadTenderDate"), content);
    dialog->body()->addWidget(tenderDate);
    auto* note = leadTextArea(QStringLiteral("addLeadNote"), QStringLiteral("For example: Awaiting the client\u2019s outline scope."), 2, 4, content);
    dialog->body()->addWidget(dialog->labelledField(QStringLiteral("Current status note *"), note));
    auto* error = styledPlainText({}, QStringLiteral("color: #B42318; font-size: 12px; font-weight: 700;"),
                                  content, QStringLiteral("addLeadError"));
    error->hide();
    dialog->body()->addWidget(error);
    dialog->body()->addStretch(1);
    auto* cancel = leadDialogButton(QStringLiteral("Cancel"), QStringLiteral("addLeadCancel"), "text", dialog->panel());
    auto* confirm = leadDialogButton(QStringLiteral("Add potential lead"), QStringLiteral("addLeadConfirm"), "filled", dialog->panel());
    dialog->actions()->addWidget(cancel);
    dialog->actions()->addWidget(confirm);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // The lambda copies plain pointers to the fields. They are descendants of the dialog, and the
    // dialog is also the context of the connection, so the handler is never called once they are
    // gone.
    QObject::connect(confirm, &QPushButton::clicked, dialog, [=] {
        const QString problem = addLeadProblem({name->text(), location->text(), client->text(), ownerChoice->currentIndex() >= 0,
                                                note->toPlainText(), value->text()});
        // The same label serves every attempt: an empty problem hides it and accepts the dialog,
        // any other text shows it and keeps the dialog open with what was typed.
        error->setText(problem);
        error->setVisible(!problem.isEmpty());
        if (problem.isEmpty()) {
            dialog->accept();
        }
    });

    auto showing = showPreconstructionDialog(dialog);
    const int result = co_await std::move(showing);
    // The dialog is tested along with the page and the controller because the lines below read its
    // fields; a null handle means those widgets no longer exist.
    if (!handle.dialog || !host || !owner || result != QDialog::Accepted) {
        co_return;
    }
    // Everything needed is copied out here, since the widgets go with the dialog a few lines down.
    const QString leadName = name->text().trimmed();
    const QString locationText = location->text().trimmed();
    const QString clientName = client->text().trimmed();
    const QString statusNote = note->toPlainText().trimmed();
    // Text that gives no number counts as 0, and so does a field left blank.
    const double estimated = parseLeadValue(value->text()).value_or(0);
    const std::optional<QDate> tenderOn = tenderDate->date();
    const int chosenIndex = ownerChoice->currentIndex();
    delete handle.dialog.data();
    // Guards the lookup below, which must not be given an index outside the list.
    if (chosenIndex < 0 || chosenIndex >= members.size()) {
        co_return;
    }
    const permissions::WorkspaceMember member = members.at(chosenIndex);
    const std::optional<DateTime> tenderAt = tenderOn ? std::optional<DateTime>(DateTime::fromDate(*tenderOn)) : std::nullopt;
    ProviderContainer& container = owner->container();
    // The reference to the container says nothing about whether it still exists, so this token is
    // checked after each repository call before the container or the page is used again.
    std::weak_ptr<ProviderContainer*> life = container.life();
    const bool persisting = owner->persistenceEnabled();
    Json row;
    if (persisting) {
        if (!owner->workspaceId()) {
            leadSay(owner, QStringLiteral("The company workspace is still loading. Please retry."));
            co_return;
        }
        ManualLeadRequest request;
        request.clientName = clientName;
        request.nextAction = statusNote;
        request.estimatedValue = estimated;
        request.expectedTenderDate = tenderAt;
        request.address = locationText;
        request.name = leadName;
        request.ownerMemberId = member.id;
        // The form does not ask for project type, region, sector or procurement route. They get
        // neutral texts here, and the local row further down uses the same words, so a lead reads
        // alike either way.
        request.projectType = QStringLiteral("To be confirmed");
        request.region = QStringLiteral("Unclassified");
        request.sector = QStringLiteral("Unclassified");
        request.workspaceId = *owner->workspaceId();
        request.procurementRoute = design::ProcurementRoute::Unconfirmed;
        request.contractorDesign = false;
        try {
            const std::shared_ptr<PreconstructionRepository> repository = container.read(preconstructionRepositoryProvider);
            auto creating = repository->createManualLead(request);
            row = co_await std::move(creating);
        } catch (const std::exception& failure) {
            // Logs and speaks only while the page's controller and the container are still there;
            // the operation ends in both cases.
            if (owner && !life.expired()) {
                qDebug().noquote() << QStringLiteral("Lead not saved: ") + errorText(failure);
                leadSay(owner, QStringLiteral("The lead could not be saved. Please try again."));
            }
            co_return;
        }
        if (!owner || !host || life.expired()) {
            co_return;
        }
    } else {
        const DateTime stamp = Clock::instance().now();
        // Without persistence, the row is built under the keys the parser reads from a database
        // row. The random UUID keeps ids apart, and a missing tender date is written as a Json
        // null, not as an empty text.
        row = Json{{"id", (QStringLiteral("manual-") + QUuid::createUuid().toString(QUuid::WithoutBraces)).toStdString()},
                   {"canonical_name", leadName.toStdString()},
                   {"client_name", clientName.toStdString()},
                   {"sector", "Unclassified"},
                   {"project_type", "To be confirmed"},
                   {"region", "Unclassified"},
                   {"address", locationText.toStdString()},
                   {"estimated_value", estimated},
                   {"stage", "qualified"},
                   {"lead_contact_name", ""},
                   {"lead_contact_phone", ""},
                   {"lead_contact_email", ""},
                   {"lead_notes", ""},
                   {"next_action", statusNote.toStdString()},
                   {"expected_tender_at", tenderAt ? Json(tenderAt->toLocal().toIsoString().toStdString()) : Json()},
                   {"expected_start", Json()},
                   {"owner_member_id", member.id.toStdString()},
                   {"updated_at", stamp.toLocal().toIsoString().toStdString()}};
    }
    ManualLead manual;
    try {
        manual = manualLeadFromDatabase(row, Clock::instance().now().toLocal());
    } catch (const std::exception& failure) {
        leadSay(owner, QStringLiteral("The lead could not be saved. Please try again."));
        co_return;
    }
    const QString leadId = manual.lead.id;
    // Noon, local time, on the day the form was opened. The first journal entry and the status
    // date share this one value, so the two agree.
    const DateTime noon = DateTime::fromQDateTime(QDateTime(today, QTime(12, 0)));
    std::optional<LeadActionJournalEntry> first;
    if (persisting) {
        LeadActionJournalRequest request;
        request.contacted = false;
        request.leadId = leadId;
        request.summary = statusNote;
        request.workspaceId = *owner->workspaceId();
        request.recordedAt = noon;
        try {
            const std::shared_ptr<PreconstructionRepository> repository = container.read(preconstructionRepositoryProvider);
            auto adding = repository->addLeadActionJournalEntry(request);
            const LeadActionJournalEntry added = co_await std::move(adding);
            first = added;
        } catch (const std::exception& failure) {
            // A failure here does not end the operation: the lead itself has been created, so the
            // note goes on as a local entry and only the log mentions it.
            qDebug().noquote() << QStringLiteral("First lead journal entry kept on the device: ") + errorText(failure);
        }
        if (!owner || !host || life.expired()) {
            co_return;
        }
    }
    // Reached with no entry when nothing is persisted or the call failed. An entry that came back
    // with a different summary is replaced too, so the journal opens with the note the user typed.
    if (!first || first->summary != statusNote) {
        LeadActionJournalEntry local;
        local.id = QStringLiteral("local-status-") + QString::number(Clock::instance().now().microsecondsSinceEpoch());
        local.summary = statusNote;
        local.recordedAt = noon;
        first = local;
    }
    const QString ownerName = owner->leadOwnerDisplayName(member);
    LeadJournal journal = container.read(leadActionJournalProvider);
    // The lead is new, so its history starts as a list of this single entry.
    journal.insert(leadId, {*first});
    // Not awaited: the container already holds the new journal when this returns, and storing it
    // need not hold up the page.
    fireAndForget(publishJournal(container, journal));
    LeadOwnerAssignments owners = container.read(leadOwnerAssignmentsProvider);
    owners.insert(leadId, ownerName);
    fireAndForget(publishOwners(container, owners));
    // The lead and its map entries go in through a single change, so the list and the maps are
    // updated together. The values set after applyTo() replace whatever the parsed row put under
    // the same id for note, date and owner.
    owner->changeLeads([&](QList<IntelligenceOpportunity>& leads, LeadMaps& maps) {
        leads.append(manual.lead);
        manual.applyTo(maps);
        maps.statusNotes.insert(leadId, statusNote);
        maps.statusDates.insert(leadId, noon);
        maps.ownerNames.insert(leadId, ownerName);
    });
    leadSay(owner, manual.lead.canonicalName + QStringLiteral(" added to Potential leads."));
}

// Shows a manual lead read-only, with its history, and then acts on the button that closed the
// dialog. Updating, reading the journal and assigning are awaited here as further operations;
// tender information goes through handleLeadQuickAction().
QCoro::Task<void> openManualLeadDetails(QWidget* page, IntelligencePageController* controller, IntelligenceOpportunity lead) {
    QPointer<QWidget> host(page);
    QPointer<IntelligencePageController> owner(controller);
    // A reference into the controller, used only while the dialog is being built. After the wait
    // the controller may be gone, so nothing below reads it again.
    const LeadMaps& maps = controller->leadMaps();
    const LeadJournal journal = controller->container().read(leadActionJournalProvider);
    const LeadContext context{maps, journal, Clock::instance().now()};
    LeadDialogHandle handle{new PreconstructionDialog(page, QSize(730, 860), lead.canonicalName, {}, true)};
    PreconstructionDialog* dialog = handle.dialog;
    dialog->setObjectName(QStringLiteral("manualLeadDetailsDialog"));
    QWidget* content = dialog->body()->parentWidget();
    // The design card is added only with persistence on; otherwise the dialog starts at the
    // heading.
    if (controller->persistenceEnabled()) {
        dialog->body()->addWidget(design::createPreconstructionDesignCard(controller->container(), controller->navigator(), lead.id, true, content));
    }
    dialog->body()->addWidget(styledPlainText(
        QStringLiteral("Manual lead"), QStringLiteral("color: #111827; font-size: 14px; font-weight: 900;"),
        content, QStringLiteral("manualLeadHeading")));
    // A lead without metadata gives a default value, so its fields fall through to the "Not
    // recorded" lines.
    const LeadMetadata metadata = maps.metadataById.value(lead.id);
    const std::optional<DateTime> receipt = leadTenderReceiptDate(lead, maps);
    QStringList contact;
    // Blank parts are dropped before joining, so a name and an email without a phone number give
    // two parts and one separator, not an empty gap.
    for (const std::optional<QString>& part : {metadata.contactName, metadata.contactPhone, metadata.contactEmail}) {
        if (part && !part->trimmed().isEmpty()) {
            contact << part->trimmed();
        }
    }
    const QString ownerName = maps.ownerNames.value(lead.id);
    // An empty value is turned into "Not recorded" by manualLeadDetailLine(). The owner is the
    // exception and gets "Unassigned" here, before it reaches that function.
    const QList<QPair<QString, QString>> lines = {
        {QStringLiteral("Client / organisation"), leadClient(lead, maps)},
        {QStringLiteral("Location / site"), lead.address},
        {QStringLiteral("Workstream / sector"), lead.sector},
        {QStringLiteral("Project type"), lead.projectType},
        {QStringLiteral("Expected tender"), receipt ? leadDateText(leadLocalDate(*receipt)) : QString()},
        {QStringLiteral("Expected start"), metadata.expectedStart ? leadDateText(leadLocalDate(*metadata.expectedStart)) : QString()},
        {QStringLiteral("Potential value"), money(lead.estimatedValue)},
        {QStringLiteral("Lead owner"), ownerName.trimmed().isEmpty() ? QStringLiteral("Unassigned") : ownerName},
        {QStringLiteral("Current status"), leadCurrentStatus(lead, context)},
        {QStringLiteral("Contact"), contact.join(QStringLiteral(" \u00b7 "))},
        {QStringLiteral("Additional notes"), metadata.notes.value_or(QString())},
    };
    for (const auto& line : lines) {
        dialog->body()->addWidget(manualLeadDetailLine(line.first, line.second, content));
    }
    auto* divider = new QFrame(content);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: #E5E7EB; border: none;"));
    dialog->body()->addWidget(divider);
    const QList<LeadActionJournalEntry> history = datedLeadHistory(lead, maps, journal);
    auto* journalHeading = new QHBoxLayout;
    journalHeading->addWidget(
        styledPlainText(QStringLiteral("LEAD JOURNAL"),
                        QStringLiteral("color: #111827; font-size: 11px; font-weight: 900;"), content));
    journalHeading->addStretch(1);
    journalHeading->addWidget(styledPlainText(leadJournalCountText(history.size()),
                                              QStringLiteral("color: #4B5563; font-size: 12px;"), content,
                                              QStringLiteral("manualLeadJournalCount")));
    dialog->body()->addLayout(journalHeading);
    dialog->body()->addWidget(historyCards(history, QStringLiteral("No dated status history has been recorded."), content));
    dialog->body()->addStretch(1);
    leadDialogAction(dialog, QStringLiteral("Close"), QStringLiteral("manualLeadClose"), "text", QDialog::Rejected);
    leadDialogAction(dialog, QStringLiteral("Update status"), QStringLiteral("manualLeadUpdateStatus"), "outlined", kLeadUpdateStatus);
    leadDialogAction(dialog, QStringLiteral("View journal"), QStringLiteral("manualLeadViewJournal"), "outlined", kLeadViewJournal);
    leadDialogAction(dialog, QStringLiteral("Assign owner"), QStringLiteral("manualLeadAssignOwner"), "outlined", kLeadAssignOwner);
    leadDialogAction(dialog, QStringLiteral("Add tender information"), QStringLiteral("manualLeadAddTender"), "filled", kLeadAddTender);
    // Five buttons in one row: closer together, none cut short (680 pixels cannot hold their texts).
    dialog->actions()->setSpacing(6);
    // Picks the buttons by the start of their object names, so a new action needs the same prefix
    // to keep its full width. It has to run after the last button has been added. Labels with that
    // prefix are not touched, because only push buttons are searched.
    for (QPushButton* button : dialog->panel()->findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^manualLead")))) {
        button->setMinimumWidth(button->sizeHint().width());
    }

    auto showing = showPreconstructionDialog(dialog);
    const int result = co_await std::move(showing);
    if (!handle.dialog || !host || !owner) {
        co_return;
    }
    // Deleted before the next operation starts, so its dialog does not open on top of this one.
    delete handle.dialog.data();
    // Close gives QDialog::Rejected, as does dismissing the dialog, and falls to the default,
    // where nothing more happens.
    switch (result) {
    case kLeadUpdateStatus: {
        auto next = captureLeadUpdate(host, owner, lead, false);
        co_await std::move(next);
        break;
    }
    case kLeadViewJournal: {
        auto next = showLeadJournal(host, owner, lead);
        co_await std::move(next);
        break;
    }
    case kLeadAssignOwner: {
        auto next = assignLeadOwner(host, owner, lead);
        co_await std::move(next);
        break;
    }
    case kLeadAddTender:
        handleLeadQuickAction(host, owner, LeadQuickAction::receiveTender, lead);
        break;
    default:
        break;
    }
}

// Deletes a lead after confirmation. The repository goes first, and the local copies are removed
// only once that call has succeeded, so a failed delete leaves the lead on the page with its
// journal and owner.
QCoro::Task<void> dismissLead(QWidget* page, IntelligencePageController* controller, IntelligenceOpportunity lead) {
    QPointer<QWidget> host(page);
    QPointer<IntelligencePageController> owner(controller);
    ConfirmationDialogOptions options;
    options.objectName = QStringLiteral("deleteLead");
    options.title = QStringLiteral("Delete lead?");
    options.message = lead.canonicalName + QStringLiteral(" will be permanently removed from Leads, including its status and contact journal. "
                                                          "This cannot be undone.");
    options.confirmLabel = QStringLiteral("\U0001F5D1  Delete lead");
    options.confirmStyleSheet = QStringLiteral("QPushButton { background: #B42318; color: #FFFFFF; border: none; border-radius: 8px; "
                                               "padding: 8px 16px; font-weight: 800; }");
    auto asking = askForConfirmation(page, options);
    const bool confirmed = co_await std::move(asking);
    if (!confirmed || !host || !owner) {
        co_return;
    }
    ProviderContainer& container = owner->container();
    std::weak_ptr<ProviderContainer*> life = container.life();
    // With persistence off, no workspace loaded or a preview lead, the repository call is skipped
    // and only the local state changes.
    if (owner->persistenceEnabled() && owner->workspaceId() && !isPreviewLead(lead)) {
        try {
            const std::shared_ptr<PreconstructionRepository> repository = container.read(preconstructionRepositoryProvider);
            auto deleting = repository->deleteManualLead(lead.id, *owner->workspaceId());
            co_await std::move(deleting);
        } catch (const std::exception& failure) {
            if (owner && !life.expired()) {
                qDebug().noquote() << QStringLiteral("Lead not deleted: ") + errorText(failure);
                leadSay(owner, QStringLiteral("The lead could not be deleted. Please try again."));
            }
            co_return;
        }
        if (!owner || life.expired()) {
            co_return;
        }
    }
    // Journal, owner and lead are kept in separate places under the same id. Each has to be
    // cleared, or an entry would stay behind for a lead that is no longer listed.
    LeadJournal journal = container.read(leadActionJournalProvider);
    journal.remove(lead.id);
    fireAndForget(publishJournal(container, journal));
    LeadOwnerAssignments owners = container.read(leadOwnerAssignmentsProvider);
    owners.remove(lead.id);
    fireAndForget(publishOwners(container, owners));
    const QString leadId = lead.id;
    owner->changeLeads([&](QList<IntelligenceOpportunity>& leads, LeadMaps& maps) {
        // Removes by id, not by position, because the list may have changed while the confirmation
        // and the delete were pending.
        leads.removeIf([&](const IntelligenceOpportunity& held) { return held.id == leadId; });
        maps.remove(leadId);
    });
    leadSay(owner, lead.canonicalName + QStringLiteral(" deleted from Leads."));
}

// Serves both a status update and a client contact; contacted picks the texts, adds the field for
// the person and marks the entry. The entry comes from the repository or is built locally, and
// from there both go the same way into the journal and the maps.
QCoro::Task<void> captureLeadUpdate(QWidget* page, IntelligencePageController* controller, IntelligenceOpportunity lead, bool contacted) {
    QPointer<QWidget> host(page);
    QPointer<IntelligencePageController> owner(controller);
    const QDate today = Clock::instance().now().toLocal().toQDateTime().date();
    const LeadMaps& maps = controller->leadMaps();
    std::optional<QDate> followUp;
    // A stored follow-up date is shown on the button from the start, so saving without touching it
    // sends that date again with the new entry.
    if (maps.nextFollowUps.contains(lead.id)) {
        followUp = leadLocalDate(maps.nextFollowUps.value(lead.id));
    }
    LeadDialogHandle handle{new PreconstructionDialog(page, QSize(520, 640),
                                                      contacted ? QStringLiteral("Record client contact") : QStringLiteral("Update lead status"))};
    PreconstructionDialog* dialog = handle.dialog;
    dialog->setObjectName(QStringLiteral("leadUpdateDialog"));
    QWidget* content = dialog->body()->parentWidget();
    auto* summary = leadTextArea(QStringLiteral("leadUpdateSummary"),
                                 contacted ? QStringLiteral("For example: spoke to the client; tender expected on 26 September.")
                                           : QStringLiteral("Record the latest position without removing earlier status entries."),
                                 3, 6, content);
    dialog->body()->addWidget(
        dialog->labelledField(contacted ? QStringLiteral("Contact outcome") : QStringLiteral("Current status"), summary));
    // Stays null for a status update, which has no person field; the read after the wait tests for
    // that.
    QLineEdit* person = nullptr;
    if (contacted) {
        const std::optional<QString> known = maps.metadataById.value(lead.id).contactName;
        person = new QLineEdit(known.value_or(QString()), content);
        person->setObjectName(QStringLiteral("leadUpdateContactName"));
        person->setPlaceholderText(QStringLiteral("Enter the client contact name"));
        dialog->body()->addWidget(dialog->labelledField(QStringLiteral("Person contacted"), person));
    } else {
        dialog->body()->addWidget(styledPlainText(
            QStringLiteral(
                "This update will be appended to the Lead Journal with today\u2019s date and time."),
            QStringLiteral("color: #4B5563; font-size: 12px;"), content, QStringLiteral("leadUpdateNote")));
    }
    auto* followUpButton = new LeadDateButton(QStringLiteral("Set next follow-up date"), QStringLiteral("Next follow-up \u00b7 "), followUp, today,
                                              QDate(today.year() + 5, 1, 1), QStringLiteral("leadUpdateFollowUp"), content);
    dialog->body()->addWidget(followUpButton);
    dialog->body()->addStretch(1);
    leadDialogAction(dialog, QStringLiteral("Cancel"), QStringLiteral("leadUpdateCancel"), "text", QDialog::Rejected);
    leadDialogAction(dialog, contacted ? QStringLiteral("Save contact") : QStringLiteral("Save status update"), QStringLiteral("leadUpdateSave"),
                     "filled", QDialog::Accepted);
    // Waits for the event loop, so the focus is set after the remaining set-up has run. The text
    // area is the timer's context, so the call is dropped if the dialog goes first.
    QTimer::singleShot(0, summary, [summary] { summary->setFocus(); });

    auto showing = showPreconstructionDialog(dialog);
    const int result = co_await std::move(showing);
    if (!handle.dialog || !host || !owner || result != QDialog::Accepted) {
        co_return;
    }
    const QString text = summary->toPlainText().trimmed();
    const QString personText = person ? person->text().trimmed() : QString();
    const std::optional<QDate> chosenFollowUp = followUpButton->date();
    delete handle.dialog.data();
    // A summary that is empty or only spaces saves nothing, and the operation ends without a
    // message.
    if (text.isEmpty()) {
        co_return;
    }
    const DateTime noted = Clock::instance().now();
    const std::optional<DateTime> followUpAt =
        chosenFollowUp ? std::optional<DateTime>(DateTime::fromDate(*chosenFollowUp)) : std::nullopt;
    // A name is passed on only for a contact, and only if it is not blank; otherwise the entry has
    // no contact name at all, which the card reads as no contact line.
    const std::optional<QString> contactName = contacted && !personText.isEmpty() ? std::optional<QString>(personText) : std::nullopt;
    ProviderContainer& container = owner->container();
    std::weak_ptr<ProviderContainer*> life = container.life();
    LeadActionJournalEntry entry;
    // The same three conditions as in dismissLead(): persistence on, a workspace known and not a
    // preview lead. Any other case builds the entry on the device.
    if (owner->persistenceEnabled() && owner->workspaceId() && !isPreviewLead(lead)) {
        LeadActionJournalRequest request;
        request.contacted = contacted;
        request.followUpDueAt = followUpAt;
        request.leadId = lead.id;
        request.summary = text;
        request.workspaceId = *owner->workspaceId();
        request.contactName = contactName;
        try {
            const std::shared_ptr<PreconstructionRepository> repository = container.read(preconstructionRepositoryProvider);
            auto adding = repository->addLeadActionJournalEntry(request);
            const LeadActionJournalEntry added = co_await std::move(adding);
            // The entry is used as the repository returned it, so the journal shows the saved id
            // and time and not the local ones.
            entry = added;
        } catch (const std::exception& failure) {
            if (owner && !life.expired()) {
                leadSay(owner, QStringLiteral("The lead update could not be saved: ") + errorText(failure));
            }
            co_return;
        }
        if (!owner || life.expired()) {
            co_return;
        }
        // Marks the provider's leads as out of date, since the repository has just changed. The
        // local branch has nothing to refresh there.
        container.invalidate(workspacePotentialLeadsProvider);
    } else {
        entry.id = QStringLiteral("local-") + QString::number(noted.microsecondsSinceEpoch());
        entry.summary = text;
        entry.recordedAt = noted;
        entry.nextFollowUpAt = followUpAt;
        entry.contacted = contacted;
        entry.contactName = contactName;
    }
    LeadJournal journal = container.read(leadActionJournalProvider);
    // Reads the list, appends and puts it back, so earlier entries stay. A lead without a journal
    // starts from an empty list. The order stays oldest first, as historyCards() expects.
    QList<LeadActionJournalEntry> entries = journal.value(lead.id);
    entries.append(entry);
    journal.insert(lead.id, entries);
    fireAndForget(publishJournal(container, journal));
    const QString leadId = lead.id;
    owner->changeLeads([&](QList<IntelligenceOpportunity>&, LeadMaps& held) {
        // Only a contact moves the last contact date, and only a chosen date replaces the
        // follow-up; a status update without a date leaves both as they were.
        if (contacted) {
            held.lastContacts.insert(leadId, noted);
        }
        if (followUpAt) {
            held.nextFollowUps.insert(leadId, *followUpAt);
        }
    });
    leadSay(owner, (contacted ? QStringLiteral("Contact") : QStringLiteral("Status update")) + QStringLiteral(" saved against ") +
                       lead.canonicalName + QStringLiteral("."));
}

// Shows the history as it stood on opening. An update or contact started from here closes this
// dialog first, and the journal is not opened again afterwards.
QCoro::Task<void> showLeadJournal(QWidget* page, IntelligencePageController* controller, IntelligenceOpportunity lead) {
    QPointer<QWidget> host(page);
    QPointer<IntelligencePageController> owner(controller);
    const LeadJournal journal = controller->container().read(leadActionJournalProvider);
    LeadDialogHandle handle{
        new PreconstructionDialog(page, QSize(620, 760), lead.canonicalName + QStringLiteral(" \u00b7 lead journal"), {}, true)};
    PreconstructionDialog* dialog = handle.dialog;
    dialog->setObjectName(QStringLiteral("leadJournalDialog"));
    QWidget* content = dialog->body()->parentWidget();
    dialog->body()->addWidget(historyCards(datedLeadHistory(lead, controller->leadMaps(), journal),
                                           QStringLiteral("No status or contact updates have been recorded yet."), content));
    dialog->body()->addStretch(1);
    leadDialogAction(dialog, QStringLiteral("Close"), QStringLiteral("leadJournalClose"), "text", QDialog::Rejected);
    leadDialogAction(dialog, QStringLiteral("Update status"), QStringLiteral("leadJournalUpdateStatus"), "outlined", kLeadUpdateStatus);
    leadDialogAction(dialog, QStringLiteral("Record contact"), QStringLiteral("leadJournalRecordContact"), "filled", kLeadRecordContact);

    auto showing = showPreconstructionDialog(dialog);
    const int result = co_await std::move(showing);
    if (!handle.dialog || !host || !owner) {
        co_return;
    }
    delete handle.dialog.data();
    if (result == kLeadUpdateStatus || result == kLeadRecordContact) {
        // The result code doubles as the flag: Record contact passes true, Update status false.
        auto next = captureLeadUpdate(host, owner, lead, result == kLeadRecordContact);
        co_await std::move(next);
    }
}

// Puts the new owner on the page and in local storage first and tells the repository last, the
// reverse of dismissLead(). If that last call fails, the local choice stays and the message says
// it could not be synced.
QCoro::Task<void> assignLeadOwner(QWidget* page, IntelligencePageController* controller, IntelligenceOpportunity lead) {
    QPointer<QWidget> host(page);
    QPointer<IntelligencePageController> owner(controller);
    const QList<permissions::WorkspaceMember> members = controller->activeTeamMembers();
    // The combo box needs at least one member: with none, the index 0 used as the fallback below
    // would point outside the list.
    if (members.isEmpty()) {
        leadSay(owner, QStringLiteral("Add an active team member in Team Access before assigning a lead owner."));
        co_return;
    }
    const QString current = controller->leadMaps().ownerNames.value(lead.id);
    // Starts on the member whose display name equals the stored owner name. If none matches, as
    // for a lead without an owner, the first member is shown; if two share the name, the first of
    // them wins.
    int preselected = 0;
    for (int index = 0; index < members.size(); ++index) {
        if (members.at(index).displayName() == current) {
            preselected = index;
            break;
        }
    }
    LeadDialogHandle handle{new PreconstructionDialog(page, QSize(430, 360), QStringLiteral("Assign lead owner"))};
    PreconstructionDialog* dialog = handle.dialog;
    dialog->setObjectName(QStringLiteral("assignLeadOwnerDialog"));
    QWidget* content = dialog->body()->parentWidget();
    auto* choice = new QComboBox(content);
    choice->setObjectName(QStringLiteral("assignLeadOwnerChoice"));
    for (const permissions::WorkspaceMember& member : members) {
        choice->addItem(controller->leadOwnerOptionLabel(member));
    }
    choice->setCurrentIndex(preselected);
    dialog->body()->addWidget(dialog->labelledField(QStringLiteral("Lead owner"), choice));
    dialog->body()->addStretch(1);
    leadDialogAction(dialog, QStringLiteral("Cancel"), QStringLiteral("assignLeadOwnerCancel"), "text", QDialog::Rejected);
    leadDialogAction(dialog, QStringLiteral("Assign owner"), QStringLiteral("assignLeadOwnerConfirm"), "filled", QDialog::Accepted);

    auto showing = showPreconstructionDialog(dialog);
    const int result = co_await std::move(showing);
    if (!handle.dialog || !host || !owner || result != QDialog::Accepted) {
        co_return;
    }
    // A cleared choice keeps the member shown before.
    const int chosen = choice->currentIndex() >= 0 ? choice->currentIndex() : preselected;
    // The choice has been read by now. The member is then taken from the list copied before the
    // dialog opened, so the index still fits.
    delete handle.dialog.data();
    const permissions::WorkspaceMember member = members.at(chosen);
    const QString ownerName = owner->leadOwnerDisplayName(member);
    const QString leadId = lead.id;
    // The maps and the provider hold the owner's display name, while the repository is sent the
    // member id.
    owner->changeLeads([&](QList<IntelligenceOpportunity>&, LeadMaps& maps) { maps.ownerNames.insert(leadId, ownerName); });
    ProviderContainer& container = owner->container();
    std::weak_ptr<ProviderContainer*> life = container.life();
    LeadOwnerAssignments owners = container.read(leadOwnerAssignmentsProvider);
    owners.insert(leadId, ownerName);
    fireAndForget(publishOwners(container, owners));
    // The workspace is not tested here, as in the other operations, because this call takes only
    // the lead and the member.
    if (owner->persistenceEnabled() && !isPreviewLead(lead)) {
        try {
            const std::shared_ptr<PreconstructionRepository> repository = container.read(preconstructionRepositoryProvider);
            auto updating = repository->updatePotentialLeadOwner(leadId, member.id);
            co_await std::move(updating);
        } catch (const std::exception& failure) {
            if (owner && !life.expired()) {
                // This comes after the local change, so the text says what was kept as well as
                // what failed.
                leadSay(owner, QStringLiteral("Owner saved locally, but could not sync: ") + errorText(failure));
            }
            co_return;
        }
        if (!owner || life.expired()) {
            co_return;
        }
        container.invalidate(workspacePotentialLeadsProvider);
    }
    leadSay(owner, ownerName + QStringLiteral(" now owns ") + lead.canonicalName + QStringLiteral("."));
}

// Starts the chosen operation and returns at once; the work goes on in its coroutine. The
// controller must not be null, since the lead is looked up in it before anything else. If the lead
// is no longer on the page, the copy passed in is used.
void handleLeadQuickAction(QWidget* page, IntelligencePageController* controller, LeadQuickAction action, const IntelligenceOpportunity& lead) {
    // The row's copy may be older than the page's.
    const IntelligenceOpportunity held = currentLead(*controller, lead.id).value_or(lead);
    switch (action) {
    case LeadQuickAction::assign:
        fireAndForget(assignLeadOwner(page, controller, held));
        return;
    case LeadQuickAction::note:
        fireAndForget(captureLeadUpdate(page, controller, held, false));
        return;
    case LeadQuickAction::contact:
        fireAndForget(captureLeadUpdate(page, controller, held, true));
        return;
    case LeadQuickAction::journal:
        fireAndForget(showLeadJournal(page, controller, held));
        return;
    case LeadQuickAction::receiveTender:
        // Binds to the shared slot and tests it first, because calling an empty operation is not
        // possible; without one the user gets a message.
        if (const LeadOperation& operation = receiveTenderFromLeadOperation()) {
            operation(page, controller, held);
        } else if (controller->showMessage) {
            controller->showMessage(QStringLiteral("Adding tender information to a lead opens here once the lead tender form is built."));
        }
        return;
    case LeadQuickAction::dismiss:
        fireAndForget(dismissLead(page, controller, held));
        return;
    }
}

// Manual leads open in the details dialog here, while other leads go to whatever operation has
// been put in the dossier slot.
void openLead(QWidget* page, IntelligencePageController* controller, const IntelligenceOpportunity& lead) {
    if (lead.isManual()) {
        fireAndForget(openManualLeadDetails(page, controller, lead));
        return;
    }
    if (const LeadOperation& operation = openLeadDossierOperation()) {
        operation(page, controller, lead);
    } else if (controller->showMessage) {
        controller->showMessage(QStringLiteral("The lead dossier for ") + lead.canonicalName + QStringLiteral(" opens here once it is built."));
    }
}

// Builds the register from the controller's current state and returns it on a surface. The view is
// a snapshot: count, value, rows and search text are passed in once, so a later change shows only
// when the place is built again. The callbacks lead back into the operations above.
QWidget* buildLeadsPlace(QWidget* page, IntelligencePageController* controller) {
    const DateTime now = Clock::instance().now();
    const LeadJournal journal = controller->container().read(leadActionJournalProvider);
    const QList<IntelligenceOpportunity> tracked = controller->visibleLeads();
    // The count and the value come from visibleLeads(), the rows from matchingLeads(), so the
    // totals are not added up from the rows passed in below.
    double trackedValue = 0;
    for (const IntelligenceOpportunity& lead : tracked) {
        trackedValue += lead.estimatedValue;
    }
    // Typing in the search rebuilds the page: the new field takes the focus back.
    const bool focusSearch = page->property("leadSearchFocus").toBool();
    // Cleared as soon as it is read, so only the rebuild that follows typing gives the focus to
    // the search field; one with another cause does not take it.
    page->setProperty("leadSearchFocus", false);
    QPointer<QWidget> host(page);
    QPointer<IntelligencePageController> owner(controller);
    LeadRegisterCallbacks callbacks;
    // The callbacks hold guarded pointers, since the view may still call them while the page or
    // the controller is being torn down.
    callbacks.searchChanged = [host, owner](const QString& text) {
        if (host && owner) {
            // Set before the query changes, because that change may rebuild the page at once and
            // the flag has to be there when it does.
            host->setProperty("leadSearchFocus", true);
            owner->setLeadSearchQuery(text);
        }
    };
    callbacks.open = [host, owner](const IntelligenceOpportunity& lead) {
        if (host && owner) {
            openLead(host, owner, lead);
        }
    };
    callbacks.action = [host, owner](LeadQuickAction action, const IntelligenceOpportunity& lead) {
        if (host && owner) {
            handleLeadQuickAction(host, owner, action, lead);
        }
    };
    // Without persistence the import callback stays unset. importLeadFile() tests for this as
    // well, along with the workspace.
    if (controller->persistenceEnabled()) {
        callbacks.importLeads = [host, owner] {
            if (host && owner) {
                fireAndForget(importLeadFile(host, owner));
            }
        };
    }
    // The same reading of the clock goes to the match and to the rows, so both judge dates against
    // one moment.
    auto* view = new LeadRegister(int(tracked.size()), trackedValue,
                                  leadRegisterRows(controller->matchingLeads(now), controller->leadMaps(), journal, now),
                                  controller->leadSearchQuery(), focusSearch, std::move(callbacks));
    return preconstructionSurface(view, 20, nullptr);
}

} // namespace corvane::preconstruction
