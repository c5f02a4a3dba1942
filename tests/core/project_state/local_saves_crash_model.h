#pragma once

// What the local saves crash writer saves at each operation, so the test can tell a whole value of
// that operation from a cut or older one.

#include "core/json/json.h"
#include "core/project_state/shared_project_state.h"

#include <QString>

#include <array>
#include <optional>

namespace corvane::testing {

inline QString crashSettingKey(long long operation) {
    return QStringLiteral("corvane.crash.setting%1").arg((operation * 7) % 30);
}

inline QString crashFlagKey(long long operation) {
    return QStringLiteral("corvane.crash.flag%1").arg(operation % 3);
}

// Lengths vary so the file grows and shrinks between saves.
inline QString crashPadding(long long operation) {
    return QString(int(100 + (operation * 37) % 2000), QLatin1Char('x'));
}

inline QString crashValue(long long operation) {
    return QStringLiteral("v%1:").arg(operation) + crashPadding(operation);
}

// The operation a value was saved by, when the value is whole.
inline std::optional<long long> crashValueOperation(const QString& value) {
    const qsizetype colon = value.indexOf(QLatin1Char(':'));
    if (!value.startsWith(QLatin1Char('v')) || colon < 0) {
        return std::nullopt;
    }
    bool ok = false;
    const long long operation = value.mid(1, colon - 1).toLongLong(&ok);
    if (!ok || value != crashValue(operation)) {
        return std::nullopt;
    }
    return operation;
}

struct CrashProjectState {
    SharedProjectState kind;
    QString projectId;
    QString key() const { return sharedProjectStateInfo(kind).name + QLatin1Char('/') + projectId; }
};

inline CrashProjectState crashProjectState(long long operation) {
    static const std::array<SharedProjectState, 4> kinds{SharedProjectState::Programme, SharedProjectState::ProgressDraft,
                                                         SharedProjectState::Delay, SharedProjectState::Defects};
    return {kinds[size_t(operation % 4)], QStringLiteral("00000000-0000-4000-8000-00000000000%1").arg((operation / 4) % 5)};
}

inline QString crashDocument(long long operation) {
    const Json document{{"version", operation}, {"pad", crashPadding(operation).toStdString()}};
    return json::dump(document);
}

// The operation a document was saved by, when the document is whole.
inline std::optional<long long> crashDocumentOperation(const QString& text) {
    const Json document = json::tryParse(text.toUtf8());
    if (document.is_discarded() || !document.is_object() || !document.contains("version")
        || !document["version"].is_number_integer()) {
        return std::nullopt;
    }
    const long long operation = document["version"].get<long long>();
    if (!document.contains("pad") || document["pad"] != crashPadding(operation).toStdString()) {
        return std::nullopt;
    }
    return operation;
}

} // namespace corvane::testing
