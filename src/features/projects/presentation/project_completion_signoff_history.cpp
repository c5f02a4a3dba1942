/*
 * Shows a project's recorded sign-offs as a stack of labels that is rebuilt from scratch on each
 * change. The listener set up in the constructor picks between rows, a failure message and an
 * empty hidden panel, then emits contentChanged so that the surroundings can make room. Both show
 * methods begin with clearEntries, which keeps m_entries in step with the labels in the layout.
 */
#include "features/projects/presentation/project_completion_signoff_history.h"

#include "core/state/provider_container.h"
#include "core/time/date_time.h"
#include "features/projects/data/projects_providers.h"

#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace corvane::projects {
namespace {

QString signoffColumn(const Json& row, const char* column) {
    return json::text(json::member(row, column)).value_or(QString());
}

QString signoffTimeText(const Json& row) {
    const std::optional<QString> stored = json::text(json::member(row, "recorded_at"));
    const std::optional<DateTime> at = stored ? DateTime::parse(*stored) : std::nullopt;
    // A missing, unparsable or invalid time all end in the same fallback text.
    if (!at || !at->isValid()) {
        return QStringLiteral("Time not available");
    }
    // The C locale keeps month names in English whatever the user's settings, as in "5 Mar 2025 ·
    // 14:30".
    return QLocale::c()
        .toString(at->toLocal().toQDateTime(), QStringLiteral("d MMM yyyy \u00B7 HH:mm"));
}

} // namespace

// A column without text becomes an empty string, so the entry keeps its three lines even when the
// comment is missing.
QString completionSignoffText(const Json& row) {
    return signoffColumn(row, "client_name") + QStringLiteral(" \u00B7 ") + signoffTimeText(row) +
           QLatin1Char('\n') + signoffColumn(row, "client_comment") + QLatin1Char('\n') +
           QStringLiteral("Recorded by ") + signoffColumn(row, "recorded_by_name");
}

ProjectCompletionSignoffHistory::ProjectCompletionSignoffHistory(ProviderContainer& container,
                                                                 QString projectId, QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("completionSignoffHistory"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(6);
    hide();
    // The callback holds a raw this. m_watch is the last member declared and so is destroyed
    // first, before m_entries.
    m_watch = container.listen(
        projectCompletionSignoffsProvider(projectId),
        [this](const AsyncValue<QList<Json>>& value) {
            // Rows are tested before the error, so a state carrying both still shows its rows.
            if (const QList<Json>* rows = value.valueIfAny()) {
                showRows(*rows);
            } else if (value.hasError()) {
                showFailure();
            } else {
                clearEntries();
                hide();
            }
            emit contentChanged();
        },
        true);
}

QStringList ProjectCompletionSignoffHistory::entryTexts() const {
    QStringList texts;
    for (const QLabel* entry : m_entries) {
        texts.append(entry->text());
    }
    return texts;
}

void ProjectCompletionSignoffHistory::clearEntries() {
    // takeAt hands over the layout item but not its widget, so both have to be deleted here.
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_entries.clear();
}

void ProjectCompletionSignoffHistory::showRows(const QList<Json>& rows) {
    clearEntries();
    if (rows.isEmpty()) {
        hide();
        return;
    }
    auto* heading = new QLabel(QStringLiteral("Verbal client sign-off history"), this);
    heading->setObjectName(QStringLiteral("completionSignoffHistoryHeading"));
    heading->setStyleSheet(QStringLiteral("font-weight: 800;"));
    m_layout->addWidget(heading);
    for (const Json& row : rows) {
        auto* entry = new QLabel(completionSignoffText(row), this);
        entry->setObjectName(QStringLiteral("completionSignoffEntry"));
        // The client's comment is free text; without this QLabel could take tags in it for rich
        // text.
        entry->setTextFormat(Qt::PlainText);
        entry->setWordWrap(true);
        m_layout->addWidget(entry);
        // The heading is left out, so entryTexts gives sign-offs only.
        m_entries.append(entry);
    }
    show();
}

void ProjectCompletionSignoffHistory::showFailure() {
    clearEntries();
    auto* failure =
        new QLabel(QStringLiteral("Sign-off history could not load. Reopen this panel to retry."), this);
    failure->setObjectName(QStringLiteral("completionSignoffHistoryError"));
    failure->setWordWrap(true);
    m_layout->addWidget(failure);
    show();
}

} // namespace corvane::projects
