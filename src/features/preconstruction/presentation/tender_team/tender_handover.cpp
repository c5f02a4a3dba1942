/*
 * Turns a won tender into a Pre-start project through two dialogs, one that collects the handover
 * details and one that offers where to go next. Between them the award is saved first, when
 * persistence is on, and only then are the tender, the project lists and the lead updated on the
 * page, so a failed save leaves the page as it was. The work is a coroutine that waits on the user
 * and the repository, and after these waits it checks what may have been destroyed meanwhile. The
 * asset rows in the first dialog show which tender documents carry over and follow the programme
 * choice.
 */
#include "features/preconstruction/presentation/tender_team/tender_handover.h"

#include "features/preconstruction/data/preconstruction_providers.h"
#include "features/preconstruction/data/preconstruction_repository.h"
#include "features/preconstruction/domain/preconstruction_money.h"
#include "features/preconstruction/presentation/intelligence_page/intelligence_page_controller.h"
#include "features/preconstruction/presentation/preconstruction_dialog.h"
#include "features/preconstruction/presentation/tender_dialogs/tender_date_fields.h"
#include "features/preconstruction/presentation/tender_dialogs/tender_dialog_form.h"
#include "features/preconstruction/presentation/tender_team/tender_ga_drawings.h"
#include "features/preconstruction/presentation/tender_team/tender_team_rules.h"

#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "shared/widgets/named_controls.h"

#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace corvane::preconstruction {

namespace {

// Dialog results start at 2 because QDialog already uses 0 for rejected and 1 for accepted.
constexpr int kOpenMasterProgramme = 2;
constexpr int kOpenProjectWorkspace = 3;

// Converts to local time before taking the date, as the day can differ: 31 May 23:30 UTC is 1 June
// at UTC+1. A missing value stays missing.
std::optional<QDate> handoverLocalDate(const std::optional<DateTime>& value) {
    return value ? std::optional<QDate>(value->toLocal().toQDateTime().date()) : std::nullopt;
}

// The final dialog; gives which way the user left it.
QCoro::Task<int> showHandoverDone(QWidget* page, const QString& text, bool withWorkspace) {
    TenderDialogHandle handle{
        new PreconstructionDialog(page, QSize(600, 330), QStringLiteral("Pre-start project created"))};
    PreconstructionDialog* dialog = handle.dialog;
    dialog->setObjectName(QStringLiteral("handoverDoneDialog"));
    dialog->body()->addWidget(styledPlainText(text, QStringLiteral("color: #1F2937; font-size: 13px;"),
                                              dialog->body()->parentWidget(),
                                              QStringLiteral("handoverSummary")));
    dialog->body()->addStretch(1);
    auto* stay =
        tenderDialogButton(QStringLiteral("Stay here"), QStringLiteral("handoverStay"), "text", dialog->panel());
    auto* programme = tenderDialogButton(QStringLiteral("Open Master Programme"),
                                     QStringLiteral("handoverMasterProgramme"), "outlined", dialog->panel());
    dialog->actions()->addWidget(stay);
    dialog->actions()->addWidget(programme);
    // Staying gives the rejected result, 0, which matches neither navigation code, so the caller
    // leaves the user on the page.
    QObject::connect(stay, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(programme, &QPushButton::clicked, dialog,
                     [dialog] { dialog->done(kOpenMasterProgramme); });
    // The workspace route is built from the project id, so the caller asks for this button only
    // when it has one.
    if (withWorkspace) {
        auto* workspace = tenderDialogButton(QStringLiteral("Open project workspace"),
                                         QStringLiteral("handoverWorkspace"), "filled", dialog->panel());
        dialog->actions()->addWidget(workspace);
        QObject::connect(workspace, &QPushButton::clicked, dialog,
                         [dialog] { dialog->done(kOpenProjectWorkspace); });
    }
    auto showing = showPreconstructionDialog(dialog);
    const int result = co_await std::move(showing);
    co_return result;
}

} // namespace

HandoverAssetRow::HandoverAssetRow(const QString& icon, const QString& title, bool ready, QWidget* parent)
    : QWidget(parent)
    , m_icon(icon) {
    setObjectName(QStringLiteral("handoverAssetRow"));
    // A plain QWidget subclass does not paint its style sheet background or border without this
    // attribute.
    setAttribute(Qt::WA_StyledBackground, true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(10);
    m_glyph = styledPlainText({}, {}, this, QStringLiteral("handoverAssetGlyph"));
    m_glyph->setFixedWidth(22);
    m_glyph->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_glyph);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    m_title = styledPlainText(title, QStringLiteral("color: #111827; font-weight: 700;"), this,
                              QStringLiteral("handoverAssetTitle"));
    m_note = styledPlainText({}, {}, this, QStringLiteral("handoverAssetNote"));
    texts->addWidget(m_title);
    texts->addWidget(m_note);
    layout->addLayout(texts, 1);
    // Must come last: it writes to the glyph and note labels, which are created empty above.
    setReady(ready);
}

// Sets every part of the row's look for either state, so it can be called repeatedly in any order.
// The style sheets select by object name to keep the border and background off the child labels.
void HandoverAssetRow::setReady(bool ready) {
    m_ready = ready;
    setProperty("ready", ready);
    if (ready) {
        setStyleSheet(QStringLiteral(
            "#handoverAssetRow { border: 1px solid #16A34A; border-radius: 8px; background: #F0FDF4; }"));
        m_glyph->setText(QStringLiteral("\u2714"));
        m_glyph->setStyleSheet(QStringLiteral("color: #16A34A; font-size: 16px; font-weight: 800;"));
        m_note->setText(QStringLiteral("Continues as the editable project baseline"));
        m_note->setStyleSheet(QStringLiteral("color: #15803D; font-size: 12px;"));
    } else {
        setStyleSheet(QStringLiteral(
            "#handoverAssetRow { border: 1px solid #E5E7EB; border-radius: 8px; background: #FFFFFF; }"));
        // The row's own icon is kept in a member because the tick replaces it while the row is
        // ready; here it comes back.
        m_glyph->setText(m_icon);
        // Faint, yet the icon still reads on its white row as a graphic must.
        m_glyph->setStyleSheet(QStringLiteral("color: #6B7280; font-size: 16px;"));
        m_note->setText(QStringLiteral("Not prepared"));
        m_note->setStyleSheet(QStringLiteral("color: #4B5563; font-size: 12px;"));
    }
}

QString HandoverAssetRow::title() const {
    return m_title->text();
}

QString HandoverAssetRow::note() const {
    return m_note->text();
}

// The tender is taken by value because the caller's record may be gone or changed by the time the
// user confirms. The controller must not be null, as it is used before the first wait.
QCoro::Task<void> convertWonTender(QWidget* page, IntelligencePageController* controller,
                                   TenderRecord tender) {
    // Guarded pointers turn null when the page or controller is destroyed during a wait; the raw
    // parameters would dangle, so code after a wait uses these.
    QPointer<QWidget> host(page);
    QPointer<IntelligencePageController> owner(controller);
    TenderDialogHandle handle{new PreconstructionDialog(
        page, QSize(560, 860), QStringLiteral("Tender secured \u00b7 create Pre-start project"), {}, true)};
    PreconstructionDialog* dialog = handle.dialog;
    dialog->setObjectName(QStringLiteral("handoverDialog"));
    QWidget* content = dialog->body()->parentWidget();
    dialog->body()->addWidget(
        styledPlainText(tender.name, QStringLiteral("color: #111827; font-size: 16px; font-weight: 800;"),
                        content, QStringLiteral("tenderDialogName")));
    dialog->body()->addWidget(styledPlainText(
        tender.client + QStringLiteral(" \u00b7 ") + money(tender.tenderValue),
        QStringLiteral("color: #4B5563; font-size: 12px;"), content, QStringLiteral("handoverClient")));
    auto* reason = new QPlainTextEdit(content);
    reason->setObjectName(QStringLiteral("handoverReason"));
    reason->setPlaceholderText(QStringLiteral("Relationship, price, programme or technical approach"));
    // Room for two to four lines plus 28 pixels for the frame and margins: with a line spacing of
    // 16 the box is 60 to 92 pixels high.
    const int lineHeight = reason->fontMetrics().lineSpacing();
    reason->setMinimumHeight(lineHeight * 2 + 28);
    reason->setMaximumHeight(lineHeight * 4 + 28);
    dialog->body()->addWidget(dialog->labelledField(QStringLiteral("Reason won / client feedback"), reason));
    const QStringList managers = owner->projectManagerNames();
    auto* manager = new QComboBox(content);
    manager->setObjectName(QStringLiteral("handoverProjectManager"));
    manager->addItems(managers);
    // A tender without a manager, or with one who is not in the list, gives -1 and falls back to
    // the first entry. With an empty list the box stays empty and its text is an empty name.
    const qsizetype chosen = tender.projectManager ? managers.indexOf(*tender.projectManager) : -1;
    manager->setCurrentIndex(chosen >= 0 ? int(chosen) : 0);
    dialog->body()->addWidget(
        dialog->labelledField(QStringLiteral("Project manager"), manager,
                              QStringLiteral("Active Project Managers are pulled from Team Access.")));
    auto* start = new OptionalTenderDateButton(
        QStringLiteral("Anticipated SOS"), handoverLocalDate(tender.proposedStartDate),
        QStringLiteral("\u25B6"), QStringLiteral("handoverSos"), content);
    auto* handover = new OptionalTenderDateButton(
        QStringLiteral("Anticipated H/O"), handoverLocalDate(tender.proposedHandoverDate),
        QStringLiteral("\u2691"), QStringLiteral("handoverHo"), content);
    // One above the other: side by side at this width the dates would be cut off.
    dialog->body()->addWidget(start);
    dialog->body()->addWidget(handover);
    dialog->body()->addWidget(styledPlainText(
        QStringLiteral(
            "Corvane will create the project in Pre-start, carry across the client, value, contacts, "
            "tender documents, procurement quotations and decisions, and place it on the Master "
            "Programme for resource allocation."),
        QStringLiteral("color: #4B5563; font-size: 12px;"), content, QStringLiteral("handoverExplanation")));
    auto* programme = new QComboBox(content);
    programme->setObjectName(QStringLiteral("handoverProgrammeChoice"));
    // The choices depend on whether the tender has a prepared programme. Their exact texts matter:
    // the redraw below compares them, and the chosen text is later converted to its database value
    // and kept on the tender.
    programme->addItems(handoverProgrammeChoices(tender.programmePrepared));
    programme->setCurrentIndex(0);
    dialog->body()->addWidget(
        dialog->labelledField(QStringLiteral("Project programme starting point"), programme));
    auto* duplicate = new QComboBox(content);
    duplicate->setObjectName(QStringLiteral("handoverDuplicateProject"));
    duplicate->addItems({QStringLiteral("Harbour View Apartments"),
                         QStringLiteral("Northgate Primary School"),
                         QStringLiteral("Elm Park Medical Centre")});
    QWidget* duplicateField = dialog->labelledField(QStringLiteral("Programme to duplicate"), duplicate);
    dialog->body()->addWidget(duplicateField);
    auto* chooseFile = tenderDialogButton(QStringLiteral("\u2191  Choose programme file"),
                                      QStringLiteral("handoverChooseProgrammeFile"), "outlined", content);
    auto* chooseRow = new QHBoxLayout;
    chooseRow->addWidget(chooseFile);
    chooseRow->addStretch(1);
    dialog->body()->addLayout(chooseRow);
    QPointer<IntelligencePageController> teller(owner);
    // The dialog is the connection's context, so the handler ends with it; the guarded pointer
    // covers the controller, which has a life of its own.
    QObject::connect(chooseFile, &QPushButton::clicked, dialog, [teller] {
        sayOnTenderPage(teller,
                     QStringLiteral("Choose the replacement programme file in the live project workspace."));
    });
    // Starts as not ready because the first redraw sets its real state from the selected choice.
    // The labour row is fixed by the tender and the procurement row is shown as ready for every
    // tender.
    auto* programmeRow =
        new HandoverAssetRow(QStringLiteral("\u25A4"), QStringLiteral("Programme of Works"), false, content);
    auto* labourRow =
        new HandoverAssetRow(QStringLiteral("\u2692"), QStringLiteral("Operations Labour Model"),
                             tender.labourModelPrepared, content);
    auto* procurementRow = new HandoverAssetRow(
        QStringLiteral("\u2630"), QStringLiteral("Tender Procurement Schedule & quotations"), true, content);
    dialog->body()->addWidget(programmeRow);
    dialog->body()->addWidget(labourRow);
    dialog->body()->addWidget(procurementRow);
    // Brings the dependent widgets in line with the selected text. With "Use tender programme" the
    // file button and the duplicate field are hidden and the programme row turns green; any other
    // choice shows it as not prepared.
    const auto redraw = [programme, duplicateField, chooseFile, programmeRow] {
        const QString choice = programme->currentText();
        duplicateField->setVisible(choice == QLatin1String("Duplicate previous project"));
        chooseFile->setVisible(choice == QLatin1String("Import programme"));
        programmeRow->setReady(choice == QLatin1String("Use tender programme"));
    };
    // Called once by hand, since the initial index was set before the signal was connected.
    redraw();
    QObject::connect(programme, &QComboBox::currentTextChanged, dialog, redraw);
    dialog->body()->addStretch(1);
    addTenderDialogCancelAndConfirm(dialog, QStringLiteral("Create Pre-start project"),
                                    QStringLiteral("handoverCreate"));

    // A negative answer ends the operation with nothing changed. The code below uses the
    // controller without another check, so a positive answer has to mean that it still exists.
    auto confirming = tenderDialogConfirmed(handle.dialog, host, owner);
    if (!co_await std::move(confirming)) {
        co_return;
    }
    // All input is copied out here because the widgets are children of the dialog and die with it
    // a few lines below. Blank or whitespace-only feedback becomes "Tender secured."
    const QString reasonText = reason->toPlainText().trimmed();
    const QString note = reasonText.isEmpty() ? QStringLiteral("Tender secured.") : reasonText;
    const QString managerName = manager->currentText();
    const QString choice = programme->currentText();
    const std::optional<QDate> sos = start->date();
    const std::optional<QDate> ho = handover->date();
    delete handle.dialog.data();
    // Runs before the save, so refused dates leave both the stored tender and the page untouched.
    if (refusedTenderWorkDates(owner, sos, ho)) {
        co_return;
    }
    ProviderContainer& container = owner->container();
    // A reference cannot show that its container has been destroyed, so this weak pointer is
    // tested after the repository wait.
    std::weak_ptr<ProviderContainer*> life = container.life();
    // Starts as the tender's planning project and is replaced by the id the save returns. Without
    // persistence it keeps this value, which may be empty.
    QString liveProjectId = tender.planningProjectId.value_or(QString());
    if (owner->persistenceEnabled()) {
        try {
            const std::shared_ptr<PreconstructionRepository> repository =
                container.read(preconstructionRepositoryProvider);
            TenderAwardRequest request;
            request.tenderId = tender.id;
            // Dates are optional: an unset one goes to the repository as no value rather than a
            // default day.
            request.proposedStartDate =
                sos ? std::optional<DateTime>(DateTime::fromDate(*sos)) : std::nullopt;
            request.proposedHandoverDate =
                ho ? std::optional<DateTime>(DateTime::fromDate(*ho)) : std::nullopt;
            request.proposedProjectManager = managerName;
            request.awardProgrammeSource = programmeChoiceDatabaseValue(choice);
            request.followUpNote = note;
            auto promoting = repository->promoteToPlanned(request);
            liveProjectId = co_await std::move(promoting);
        } catch (const std::exception& error) {
            // The failure is logged and reported only while both controller and container exist.
            // The user gets a plain sentence and the technical text goes to the log; in either
            // case the page's records have not been touched yet.
            if (owner && !life.expired()) {
                qDebug().noquote() << QStringLiteral("Pre-start handover failed: ") +
                                          QString::fromUtf8(error.what());
                sayOnTenderPage(
                    owner, QStringLiteral(
                               "The Pre-start handover could not be saved. Nothing was lost; please retry."));
            }
            co_return;
        }
        // The award is already stored at this point, but without the controller or the container
        // there is no page state left to update.
        if (!owner || life.expired()) {
            co_return;
        }
    }
    // The tender passed in dates from before the dialog and the save, so the changes are applied
    // to the controller's current record with the same id, which keeps edits made meanwhile. If
    // that record has left the list, the passed copy is used.
    const TenderRecord* held = nullptr;
    for (const TenderRecord& record : owner->tenders()) {
        if (record.id == tender.id) {
            held = &record;
        }
    }
    TenderChanges changes;
    changes.status = TenderWorkStatus::won;
    changes.progress = 1.0;
    changes.plannedProjectCreated = true;
    changes.projectProgrammeChoice = choice;
    setTenderWorkDates(changes, sos, ho);
    changes.projectManager = managerName;
    // Links the tender to the project the save returned, so the later steps and the record agree
    // on one id.
    changes.planningProjectId = liveProjectId;
    owner->replaceTender((held ? *held : tender).copyWith(changes));
    container.invalidate(workspacePreconstructionTendersProvider);
    // The hook is tested first because calling an empty std::function throws.
    if (const TenderTeamStores stores = tenderTeamStores(); stores.projectsChanged) {
        stores.projectsChanged(container);
    }
    // Carries the win over to the lead the tender came from, matched by id. If no lead in the list
    // has that id, nothing changes.
    const QString leadId = tender.opportunityId;
    owner->changeLeads([leadId](QList<IntelligenceOpportunity>& leads, LeadMaps&) {
        for (IntelligenceOpportunity& lead : leads) {
            if (lead.id == leadId) {
                lead.stage = OpportunityStage::won;
            }
        }
    });
    // Only the closing dialog needs the page, so the record updates above are complete even when
    // the page is gone.
    if (!host) {
        co_return;
    }
    HandoverSummary summary;
    summary.name = tender.name;
    summary.start = sos;
    summary.projectManager = managerName;
    summary.programmeChoice = choice;
    summary.labourModelPrepared = tender.labourModelPrepared;
    // An empty project id, as when persistence is off and the tender had no planning project,
    // leaves out the workspace button.
    auto finishing = showHandoverDone(host, handoverSummaryText(summary), !liveProjectId.isEmpty());
    const int way = co_await std::move(finishing);
    // The closing dialog was another wait, so the controller is checked again before its navigator
    // is fetched.
    if (!owner) {
        co_return;
    }
    PageNavigator* navigator = owner->navigator();
    if (!navigator) {
        co_return;
    }
    // Any other result, such as staying or closing the dialog, navigates nowhere. For the
    // workspace, an id of "p-12" leads to "/projects/p-12".
    if (way == kOpenMasterProgramme) {
        navigator->go(QStringLiteral("/master-programme"));
    } else if (way == kOpenProjectWorkspace) {
        navigator->go(QStringLiteral("/projects/") + liveProjectId);
    }
}

} // namespace corvane::preconstruction
