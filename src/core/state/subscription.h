#pragma once

#include <QtGlobal>

#include <memory>

namespace corvane {

namespace detail {
class ElementBase;
struct ListenerToken {
    ElementBase* element = nullptr; // null once the provider's member is gone
    quint64 id = 0;
};
} // namespace detail

// A listener on a provider, held for as long as the holder wants to be told. Destroying it,
// moving another into it or close() stops the callbacks; the member it listened to may then be
// disposed. Safe to outlive its container.
class Subscription {
public:
    Subscription() = default;
    ~Subscription() { close(); }
    Subscription(Subscription&& other) noexcept : m_token(std::move(other.m_token)) {}
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void close();
    bool isActive() const { return m_token && m_token->element; }

private:
    friend class detail::ElementBase;
    explicit Subscription(std::shared_ptr<detail::ListenerToken> token) : m_token(std::move(token)) {}

    std::shared_ptr<detail::ListenerToken> m_token;
};

} // namespace corvane
