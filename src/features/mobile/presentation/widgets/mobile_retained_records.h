#pragma once

#include "core/state/async_value.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace corvane::mobile {

// The frame of MobileRetainedRecords: the banner ("Showing saved records. The latest refresh
// failed.", or "You are offline. Showing saved records." while the app knows it is offline, with
// "Retry") and the content below it, named "records-content" whether or not the banner shows.
class MobileRetainedRecordsFrame : public QWidget {
    Q_OBJECT

public:
    explicit MobileRetainedRecordsFrame(std::function<void()> onRetry, QWidget* parent = nullptr);

    QWidget* banner() const { return m_banner; }
    QWidget* content() const { return m_content; }
    QWidget* shown() const { return m_shown; }

protected:
    void showContent(QWidget* content, bool withBanner);

private:
    QWidget* m_banner;
    QLabel* m_bannerText;
    QWidget* m_content;
    QWidget* m_shown = nullptr;
};

// Around a record list that re-fetches on every sync pulse: remembers the last list that loaded
// cleanly and, while the source reports an error, keeps showing it (through `held` when given)
// under the banner. An error
// before any clean load shows the error builder's panel; loading with no list the loading
// builder's; a reload that keeps its list goes on showing the list. Give a new key (user and
// project) to start again with nothing retained.
template<typename T>
class MobileRetainedRecords : public MobileRetainedRecordsFrame {
public:
    struct Builders {
        std::function<QWidget*()> loading;
        std::function<QWidget*(std::exception_ptr)> error;
        std::function<QWidget*(const QList<T>&)> data;
        // While the source fails: the list to show instead of the retained one (none retained:
        // an empty list), with what waits on the device laid over it. An empty result with
        // nothing retained still shows the error.
        std::function<QList<T>(QList<T>)> held;
    };

    MobileRetainedRecords(QString key, std::function<void()> onRetry, Builders builders, QWidget* parent = nullptr)
        : MobileRetainedRecordsFrame(std::move(onRetry), parent), m_key(std::move(key)), m_builders(std::move(builders)) {}

    const QString& key() const { return m_key; }
    void setKey(QString key) {
        if (key != m_key) {
            m_key = std::move(key);
            m_retained.reset();
        }
    }
    const std::optional<QList<T>>& retained() const { return m_retained; }

    void setValue(const AsyncValue<QList<T>>& value) {
        if (value.hasData() && !value.isReloading()) {
            m_retained = value.value();
        }
        if (value.hasError() && m_builders.held) {
            const QList<T> held = m_builders.held(m_retained.value_or(QList<T>()));
            if (m_retained || !held.isEmpty()) {
                showContent(m_builders.data(held), true);
                return;
            }
        }
        if (value.hasError() && m_retained) {
            showContent(m_builders.data(*m_retained), true);
        } else if (value.hasData()) {
            showContent(m_builders.data(value.value()), false);
        } else if (value.hasError()) {
            showContent(m_builders.error(value.error()), false);
        } else {
            showContent(m_builders.loading(), false);
        }
    }

private:
    QString m_key;
    Builders m_builders;
    std::optional<QList<T>> m_retained;
};

} // namespace corvane::mobile
