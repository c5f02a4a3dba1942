#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace corvane {

// Stands in for a page that is not built yet: shows the page's name and the arguments it was
// opened with, so every address can be reached and checked. Given `back`, it shows the portal's
// back arrow ("portalBackButton"), which runs it: nobody is stranded on a page still to come.
class PlaceholderPage : public QWidget {
    Q_OBJECT

public:
    using Arguments = QList<QPair<QString, QString>>;

    PlaceholderPage(QString pageName, Arguments arguments, QWidget* parent = nullptr, std::function<void()> back = {});

    const QString& pageName() const { return m_pageName; }
    const Arguments& arguments() const { return m_arguments; }
    // The shown value of one argument; none when the page has no such argument.
    std::optional<QString> argument(const QString& name) const;

    // How an absent optional argument is shown.
    static QString none() { return QStringLiteral("(none)"); }
    static QString text(const std::optional<QString>& value) { return value ? *value : none(); }
    static QString flag(bool value) { return value ? QStringLiteral("on") : QStringLiteral("off"); }

private:
    QString m_pageName;
    Arguments m_arguments;
};

} // namespace corvane
