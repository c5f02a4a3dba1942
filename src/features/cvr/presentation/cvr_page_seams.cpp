#include "features/cvr/presentation/cvr_page_seams.h"

namespace corvane::cvr {

CvrPageSeams cvrPlaceholderSeams(std::function<void(const QString& text)> say) {
    const auto opens = [say](const QString& what) {
        return [say, what] {
            if (say) {
                say(what + QStringLiteral(" is not available yet."));
            }
        };
    };
    const auto opensForLine = [say](const QString& what) {
        return [say, what](const QString&) {
            if (say) {
                say(what + QStringLiteral(" is not available yet."));
            }
        };
    };
    CvrPageSeams seams;
    seams.transfersMenu = opens(QStringLiteral("The transfers menu"));
    seams.budgetTransfer = opens(QStringLiteral("The budget transfer dialog"));
    seams.incomeTransfer = opens(QStringLiteral("The income transfer dialog"));
    seams.contraCharge = opens(QStringLiteral("The contra-charge dialog"));
    seams.costHistory = opensForLine(QStringLiteral("The cost history"));
    seams.approvedChangeHistory = opensForLine(QStringLiteral("The approved change history"));
    seams.clientVariationHistory = opensForLine(QStringLiteral("The client variation history"));
    return seams;
}

} // namespace corvane::cvr
