#pragma once

#include "core/state/provider_container.h"

#include <QObject>

namespace corvane {

namespace detail {
class SubscriptionHolder final : public QObject {
public:
    explicit SubscriptionHolder(QObject* owner) : QObject(owner) {}
    Subscription subscription;
};
} // namespace detail

// Ties a listener to `owner`'s lifetime (a widget): `callback` gets the current value now (unless
// fireImmediately is false) and each change after, until `owner` is destroyed. Deleting the
// returned object stops it earlier.
template<typename P, typename Callback>
QObject* watchWith(QObject* owner, ProviderContainer& container, const P& provider, Callback callback,
                   bool fireImmediately = true) {
    auto* holder = new detail::SubscriptionHolder(owner);
    holder->subscription = container.listen(
        provider, std::function<void(const typename P::Value&)>(std::move(callback)), fireImmediately);
    return holder;
}

} // namespace corvane
