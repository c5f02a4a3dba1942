/*
 * Runs two dialogue flows of the mobile screen: adding a project and requesting account deletion.
 * The first loads the member and the workspace, checks the role, lets the user pick a stage in a
 * bottom sheet and opens the project form with that choice. The second asks for confirmation,
 * sends the request and shows either a receipt or the reason it failed. Both are coroutines that
 * hold the context widget through a QPointer and stop quietly if it goes away while they wait.
 */
#include "features/mobile/presentation/mobile_project_create.h"

#include "core/backend/backend_error.h"
#include "core/config/app_config.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "features/auth/data/auth_providers.h"
#include "features/auth/data/auth_repository.h"
#include "features/mobile/presentation/widgets/mobile_bottom_sheet.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/permissions/domain/workspace_member.h"
#include "features/projects/presentation/project_form_saving.h"
#include "features/projects/presentation/project_form_sheet.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/widgets/question_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::mobile {

// The list order is the order of the tiles. The spelling matters too: mobileProjectCreateStatus()
// finds a status only when the text equals its label exactly.
QStringList mobileProjectCreateStages() {
    return {QStringLiteral("Lead"),          QStringLiteral("Tendering"),      QStringLiteral("Tender Submitted"),
            QStringLiteral("Pre-start"),     QStringLiteral("Active"),         QStringLiteral("Defects Period"),
            QStringLiteral("On-Hold"),       QStringLiteral("Completed")};
}

// Returns nothing when no label matches. The form then gets no initial status, but still receives
// the stage text through creationStage.
std::optional<projects::ProjectStatus> mobileProjectCreateStatus(const QString& stage) {
    for (projects::ProjectStatus status : projects::allProjectStatuses()) {
        if (projects::projectStatusLabel(status) == stage) {
            return status;
        }
    }
    return std::nullopt;
}

// The role alone is not enough: a manager whose status is anything other than "active" is turned
// down.
bool mayCreateMobileProject(const permissions::WorkspaceMember& member) {
    return (member.companyRole == permissions::CompanyRole::CompanyAdmin ||
            member.companyRole == permissions::CompanyRole::Manager) &&
           member.status == QStringLiteral("active");
}

namespace {

// White on the sheet's dark background, line height 1.4.
QWidget* projectCreateTheme(QWidget* content) {
    // The style below selects by this name, so the dark background applies to this widget alone
    // and the white text to the labels inside it. Changing the name in one place only would lose
    // both.
    content->setObjectName(QStringLiteral("mobile-project-create-theme"));
    content->setStyleSheet(QStringLiteral("#mobile-project-create-theme { background: #0B1228; } "
                                          "#mobile-project-create-theme QLabel { color: #FFFFFF; background: transparent; }"));
    return content;
}

// Builds one tile per stage. Each tile is a button without text of its own; labels in its layout
// draw the content, so the accessible name has to be set separately.
QWidget* stageSheetBody() {
    auto* body = new QWidget();
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* line = new QLabel(QStringLiteral("Choose a project stage. Leads and tenders are saved to desktop."), body);
    line->setWordWrap(true);
    line->setStyleSheet(QStringLiteral("font-size: 14px; line-height: 140%;"));
    column->addWidget(line);
    for (const QString& stage : mobileProjectCreateStages()) {
        auto* tile = new QPushButton(body);
        // The stage goes in unchanged, spaces included, as in "mobile-project-stage-Tender
        // Submitted".
        tile->setObjectName(QStringLiteral("mobile-project-stage-") + stage);
        tile->setAccessibleName(stage);
        tile->setCursor(Qt::PointingHandCursor);
        tile->setMinimumHeight(56);
        tile->setStyleSheet(QStringLiteral("QPushButton { background: #151E37; border: 1px solid #303C60; border-radius: 16px; "
                                           "min-height: 56px; padding: 0; } QPushButton:focus { border: 2px solid #A69BFF; }"));
        auto* row = new QHBoxLayout(tile);
        row->setContentsMargins(16, 0, 16, 0);
        row->setSpacing(12);
        auto* icon = new QLabel(QStringLiteral("▰"), tile);
        icon->setStyleSheet(QStringLiteral("color: #A69BFF; font-size: 18px;"));
        auto* text = new QLabel(stage, tile);
        text->setStyleSheet(QStringLiteral("color: #FFFFFF; font-size: 15px; font-weight: 700;"));
        auto* chevron = new QLabel(QStringLiteral("›"), tile);
        chevron->setStyleSheet(QStringLiteral("color: #FFFFFF; font-size: 22px;"));
        // The labels cover most of the tile and would otherwise be hit instead of the button.
        for (QLabel* label : {icon, text, chevron}) {
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        row->addWidget(icon);
        row->addWidget(text, 1);
        row->addWidget(chevron);
        // Ends the sheet with the stage text as its result, which showMobileProjectCreate() reads
        // back with toString(). The stage is copied into the handler because the loop variable is
        // gone by the time of a tap.
        QObject::connect(tile, &QPushButton::clicked, tile, [tile, stage] { finishMobileBottomSheet(tile, stage); });
        column->addWidget(tile);
    }
    return projectCreateTheme(body);
}

// Turns a stored exception into text for the user by throwing it again and catching it by type.
// The pointer must not be null, which the caller checks first. Handlers are tried from top to
// bottom, so the one that can read a response body stands ahead of the general ones.
QString deletionFailureText(const std::exception_ptr& failure) {
    const QString fallback = QStringLiteral("The account deletion request could not be saved.");
    try {
        std::rethrow_exception(failure);
    } catch (const backend::FunctionError& error) {
        const Json& body = error.body();
        // The text is used only if the body is an object with a string under "error": "  Try later
        // " becomes "Try later", while a number there, or a string of blanks, gives the fallback.
        if (body.is_object() && body.contains("error") && body["error"].is_string()) {
            const QString text = QString::fromStdString(body["error"].get<std::string>()).trimmed();
            return text.isEmpty() ? fallback : text;
        }
        return fallback;
    } catch (const std::exception& error) {
        const QString text = QString::fromUtf8(error.what()).trimmed();
        return text.isEmpty() ? fallback : text;
    } catch (...) {
        return fallback;
    }
}

} // namespace

// The sheet frame carries the title "Add Project"; the body the line and the tiles.
QCoro::Task<void> showMobileProjectCreate(QWidget* context, ProviderContainer& container, MobileProjectFormOpener openForm) {
    QPointer<QWidget> guard(context);
    ProviderContainer* owner = &container;
    std::optional<permissions::WorkspaceMember> member;
    std::optional<workspaces::Workspace> workspace;
    try {
        // Named before awaiting: GCC 12 frees temporaries of a co_await expression too early.
        QCoro::Task<std::optional<permissions::WorkspaceMember>> memberLoad =
            owner->future(permissions::currentWorkspaceMemberProvider);
        member = co_await std::move(memberLoad);
        QCoro::Task<std::optional<workspaces::Workspace>> workspaceLoad = owner->future(workspaces::activeWorkspaceProvider);
        workspace = co_await std::move(workspaceLoad);
    } catch (...) {
        co_return;
    }
    // The member is tested for presence before it is dereferenced for the role check, so the order
    // of these conditions matters.
    if (!guard || !member || !workspace || !mayCreateMobileProject(*member)) {
        co_return;
    }
    const auto build = [] {
        return new MobileBottomSheetShell(QStringLiteral("＋"), QColor(0x6C, 0x63, 0xFF), QStringLiteral("Add Project"),
                                          stageSheetBody());
    };
    QWidget* sheetContext = guard.data();
    const std::optional<QVariant> chosen = co_await showMobileBottomSheet(sheetContext, build);
    // Covers a sheet closed without a choice as well as a context destroyed while the sheet was
    // open.
    if (!chosen || !guard) {
        co_return;
    }
    const QString stage = chosen->toString();
    projects::ProjectFormOptions options;
    options.workspaceId = workspace->id;
    // The stage is passed on twice: as a status where a label matches, and as the chosen text in
    // creationStage.
    options.initialStatus = mobileProjectCreateStatus(stage);
    options.creationStage = stage;
    options.mobile = true;
    // Callers may pass their own opener, and an empty one means the standard form sheet with the
    // standard saver. The options are taken by value so they can be moved into the form.
    if (!openForm) {
        openForm = [](QWidget* formContext, ProviderContainer& formContainer, projects::ProjectFormOptions formOptions) {
            return projects::showProjectFormSheet(formContext, formContainer, std::move(formOptions),
                                                  projects::projectFormSaver(formContainer));
        };
    }
    QWidget* formContext = guard.data();
    co_await openForm(formContext, *owner, options);
}

// Nothing is sent until the user confirms. After that the flow ends in one of two ways: a snack
// bar with the reason for a failure, or a receipt dialogue.
QCoro::Task<void> showMobileAccountDeletion(QWidget* context, ProviderContainer& container) {
    QPointer<QWidget> guard(context);
    ProviderContainer* owner = &container;
    QuestionOptions confirm;
    confirm.objectName = QStringLiteral("mobileAccountDeletionConfirm");
    confirm.title = QStringLiteral("Request account deletion?");
    confirm.message = QStringLiteral(
        "Corvane will verify the request and delete your personal account and associated personal data unless limited "
        "records must be retained by law. Shared company project records remain controlled by your company.");
    // The order is part of the logic: the answer is compared by position below, where 0 is "Keep
    // account" and 1 is "Submit request". Swapping the two would send a request for a user who
    // chose to keep the account.
    confirm.buttons = {
        QuestionButton{QStringLiteral("Keep account"), QStringLiteral("mobileAccountDeletionKeep"), QStringLiteral("text"), {}, {}, {}},
        QuestionButton{QStringLiteral("Submit request"), QStringLiteral("mobileAccountDeletionSubmit"), QStringLiteral("filled"), {},
                       QStringLiteral("QPushButton { background: #B91C1C; color: #FFFFFF; }"), {}},
    };
    QWidget* parent = guard.data();
    const std::optional<int> answer = co_await askQuestion(parent, confirm);
    // A dialogue closed without an answer gives an empty optional, which also differs from 1 and
    // so counts as a no.
    if (answer != 1 || !guard) {
        co_return;
    }
    // Keeps the error beyond the catch block, so the context can be checked once for success and
    // failure before anything is shown.
    std::exception_ptr failure;
    bool alreadyPending = false;
    try {
        const AsyncValue<std::optional<workspaces::Workspace>> active = owner->read(workspaces::activeWorkspaceProvider);
        std::optional<QString> workspaceId;
        // Two levels can be empty: the pointer is null while no value has been loaded, and the
        // optional inside is empty when there is no active workspace. In both cases the request
        // goes out without a workspace id.
        if (const std::optional<workspaces::Workspace>* workspace = active.valueIfAny(); workspace && *workspace) {
            workspaceId = (*workspace)->id;
        }
        // The local shared pointer keeps the repository alive until the awaited request has
        // finished.
        const std::shared_ptr<auth::AuthRepository> repository = owner->read(auth::authRepositoryProvider);
        alreadyPending = co_await repository->requestAccountDeletion(workspaceId);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard) {
        co_return;
    }
    if (failure) {
        showCorvaneSnackBar(guard, deletionFailureText(failure));
        co_return;
    }
    QuestionOptions receipt;
    receipt.objectName = QStringLiteral("mobileAccountDeletionReceipt");
    // Only the title tells a repeated request from a new one; the message is the same for both.
    receipt.title = alreadyPending ? QStringLiteral("Request already received") : QStringLiteral("Request received");
    receipt.message = QStringLiteral("Corvane will verify the request and normally complete it within 30 days. Contact ") +
                      appConfig().supportContact() + QStringLiteral(" if you need to withdraw it.");
    receipt.buttons = {
        QuestionButton{QStringLiteral("Done"), QStringLiteral("mobileAccountDeletionDone"), QStringLiteral("filled"), {}, {}, {}},
    };
    QWidget* receiptParent = guard.data();
    // Awaited so that the flow ends when the receipt is closed; the answer itself is not used.
    co_await askQuestion(receiptParent, receipt);
}

} // namespace corvane::mobile
