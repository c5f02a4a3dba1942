#pragma once

#include <QString>

#include <stdexcept>

namespace corvane::projects {

// The backend refused to complete a project; the message is the backend's own, shown unchanged.
class ProjectCompletionException : public std::runtime_error {
public:
    explicit ProjectCompletionException(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// A write whose outcome the backend did not confirm. Described as "Bad state: " + the message.
class ProjectStateError : public std::logic_error {
public:
    explicit ProjectStateError(const QString& message)
        : std::logic_error((QStringLiteral("Bad state: ") + message).toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The current member may not do this; the text states the rule.
class ProjectPermissionError : public std::runtime_error {
public:
    explicit ProjectPermissionError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace corvane::projects
