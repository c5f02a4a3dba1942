/*
 * Turns a failed write's exception into text, decides from its type or text whether a retry is
 * worthwhile, and picks the sentence shown to the user under a waiting write. The explanation
 * works from the remembered text alone, after the exception itself is gone. Matching is by
 * substring on lower-cased text, and the first matching group decides.
 */
#include "features/actions/data/action_write_errors.h"

#include "core/async/timeout.h"

#include <QRegularExpression>
#include <QStringList>

#include <initializer_list>

namespace corvane::actions {

namespace {

// Markers must be written in lower case, since only the text is lowered; one in capitals would
// never match.
bool containsAny(const QString& lowered, std::initializer_list<const char*> markers) {
    for (const char* marker : markers) {
        if (lowered.contains(QLatin1String(marker))) {
            return true;
        }
    }
    return false;
}

// The text without the request's address: its port and path can hold any digits ("40199"),
// which would read as a status ("401").
QString withoutAddresses(const QString& text) {
    // The match runs from the scheme to the next white space, so the words after the address stay
    // and can still be matched.
    static const QRegularExpression address(QStringLiteral("https?://\\S*"));
    return QString(text).remove(address);
}

} // namespace

QString actionWriteErrorText(std::exception_ptr error) {
    if (!error) {
        // The explanation below reads an empty text as a write that has not failed.
        return {};
    }
    try {
        // An exception_ptr gives no access to its exception, so it is rethrown here to reach
        // what().
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return QString::fromUtf8(exception.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

bool isTransientActionWriteErrorText(const QString& text) {
    const QString lowered = text.toLower();
    // Gateway statuses are matched together with their label, so a bare 503 elsewhere in the text
    // does not make an error transient.
    return containsAny(lowered, {"socketexception", "clientexception", "failed host lookup", "network is unreachable",
                                 "network request failed", "connection refused", "connection reset",
                                 "connection closed", "xmlhttprequest error", "timed out", "timeout",
                                 "statuscode: 502", "statuscode: 503", "statuscode: 504"});
}

bool isTransientActionWriteError(std::exception_ptr error) {
    if (!error) {
        return false;
    }
    try {
        std::rethrow_exception(error);
    } catch (const TimeoutError&) {
        return true;
    } catch (...) {
    }
    // Any type other than TimeoutError ends up here and is judged by its words.
    return isTransientActionWriteErrorText(actionWriteErrorText(error));
}

QString pendingActionSyncExplanation(const QString& lastError) {
    const QString lowered = withoutAddresses(lastError).toLower();
    if (lowered.isEmpty()) {
        return QStringLiteral("Waiting to upload. Sync retries automatically while the app is open.");
    }
    // The order of these tests matters: a text with both "jwt" and "permission" is explained as a
    // sign-in problem, because that test comes before the one for access.
    if (containsAny(lowered, {"changed by another person", "another save completed"})) {
        return QStringLiteral(
            "Another save completed at the same time. This update is kept here and will sync automatically.");
    }
    if (containsAny(lowered, {"jwt", "not authenticated", "401"})) {
        return QStringLiteral("Your sign-in needs refreshing. Your saved update is retained.");
    }
    if (containsAny(lowered, {"permission", "row-level security", "403"})) {
        return QStringLiteral(
            "The server has not allowed this update. Access needs checking; your saved update is retained.");
    }
    if (isTransientActionWriteErrorText(lastError)) {
        return QStringLiteral("The server could not be reached or the upload timed out. Sync retries "
                              "automatically; your update is retained.");
    }
    return QStringLiteral("The server could not accept this update. It remains saved on this device and needs checking.");
}

} // namespace corvane::actions
