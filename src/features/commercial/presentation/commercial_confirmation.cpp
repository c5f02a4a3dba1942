/*
 * Builds a two-button question from the caller's texts and waits on the shared question dialog for
 * the answer. The choice comes back as a button index, which is reduced to a yes or no.
 */
#include "features/commercial/presentation/commercial_confirmation.h"

#include "shared/widgets/question_dialog.h"

#include <QStyle>

namespace corvane::commercial {

QCoro::Task<bool> confirmCommercialAction(QWidget* context, QString objectName, QString title, QString text,
                                          QString keepLabel, QString proceedLabel, bool binIcon) {
    QuestionOptions question;
    question.objectName = objectName;
    question.title = std::move(title);
    question.message = std::move(text);
    question.messageSuffix = QStringLiteral("Text");
    question.messageMaximumWidth = 440;
    QuestionButton keep{std::move(keepLabel), objectName + QStringLiteral("Keep"), QStringLiteral("text"), {}, {}};
    QuestionButton proceed{std::move(proceedLabel), objectName + QStringLiteral("Proceed"), {}, {},
                           QStringLiteral("QPushButton { background: #DC2626; color: white; }")};
    if (binIcon) {
        proceed.standardIcon = QStyle::SP_TrashIcon;
    }
    question.buttons = {keep, proceed};
    QCoro::Task<std::optional<int>> asking = askQuestion(context, std::move(question));
    const std::optional<int> pressed = co_await std::move(asking);
    // Index 1 is the proceed button, second in the list above, so reordering the buttons would
    // invert the answer. Pressing keep gives 0, and an empty result also differs from 1, so both
    // return false.
    co_return pressed == 1;
}

} // namespace corvane::commercial
