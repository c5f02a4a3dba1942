/*
 * Names the per-workspace setting that marks the setup prompt as closed, and asks the prompt's
 * question in a two-button dialog, turning the pressed button into true, false or no answer.
 * Neither function reads or writes the setting; checking it before and setting it after is the
 * caller's part.
 */
#include "features/dashboard/presentation/page/first_admin_setup_prompt.h"

#include "shared/widgets/glyph_pixmap.h"
#include "shared/widgets/question_dialog.h"

namespace corvane::dashboard {

// The id goes in as it is: "w1" gives "corvane.workspace.w1.setupPromptDismissed".
QString setupPromptFlagKey(const QString& workspaceId) {
    return QStringLiteral("corvane.workspace.") + workspaceId + QStringLiteral(".setupPromptDismissed");
}

QCoro::Task<std::optional<bool>> askFirstAdminSetup(QWidget* parent) {
    QuestionOptions options;
    options.objectName = QStringLiteral("setupPromptDialog");
    options.title = QStringLiteral("Set up your Corvane workspace");
    options.message = QStringLiteral(
        "Before adding projects, confirm your company name, logo and report defaults. After that, Corvane will ask whether "
        "you want to add any extra admins, managers or users. Throughout Corvane, the small ? help button opens the guided "
        "training video for the screen you are using. This setup message only appears for the first company admin; other "
        "team members go straight to the dashboard.");
    options.messageMaximumWidth = 520;
    options.buttons = {
        QuestionButton{QStringLiteral("Skip for now"), QStringLiteral("setupPromptSkip"), QStringLiteral("text"), {}, {}, {}},
        QuestionButton{QStringLiteral("Open settings"), QStringLiteral("setupPromptOpenSettings"), QStringLiteral("filled"),
                       glyphIcon(QStringLiteral("\u2699"), Qt::white), {}, {}},
    };
    const std::optional<int> pressed = co_await askQuestion(parent, options);
    if (!pressed) {
        co_return std::nullopt;
    }
    // The answer is the button's position in `options.buttons`: 0 is "Skip for now", 1 "Open
    // settings". Reordering the buttons changes what this returns.
    co_return *pressed == 1;
}

} // namespace corvane::dashboard
