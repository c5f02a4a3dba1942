#pragma once

#include <QString>
#include <QtGlobal>

#include <chrono>
#include <memory>

namespace corvane {

// How a provider's members live once their last watcher or listener leaves. By default they are
// disposed on the next turn of the event loop (so a page replacing another that watched the same
// member keeps it). `keepAliveFor` waits that long first, on Clock::instance(); `keepAlive` never
// disposes them (app-wide state that must survive with nobody watching).
struct ProviderOptions {
    bool keepAlive = false;
    std::chrono::milliseconds keepAliveFor{0};
    QString name; // shown in diagnostics
};

namespace detail {

// The argument of a family member, compared with operator<.
class ArgBase {
public:
    virtual ~ArgBase() = default;
    // Only called on arguments of the same family, hence of the same type.
    virtual bool less(const ArgBase& other) const = 0;
};

template<typename Arg>
class ArgHolder final : public ArgBase {
public:
    explicit ArgHolder(Arg value) : m_value(std::move(value)) {}
    bool less(const ArgBase& other) const override {
        return m_value < static_cast<const ArgHolder&>(other).m_value;
    }

private:
    Arg m_value;
};

// Identifies a provider in a container: the declaration it came from (copies of a provider share
// it) and, for a family member, the argument.
class ProviderKey {
public:
    explicit ProviderKey(quint64 origin, std::shared_ptr<const ArgBase> arg = {})
        : m_origin(origin), m_arg(std::move(arg)) {}

    quint64 origin() const { return m_origin; }
    bool isFamilyMember() const { return m_arg != nullptr; }

    friend bool operator<(const ProviderKey& left, const ProviderKey& right) {
        if (left.m_origin != right.m_origin) {
            return left.m_origin < right.m_origin;
        }
        if (!left.m_arg || !right.m_arg) {
            return !left.m_arg && right.m_arg;
        }
        return left.m_arg->less(*right.m_arg);
    }

private:
    quint64 m_origin;
    std::shared_ptr<const ArgBase> m_arg;
};

// A fresh origin for each provider or family declaration.
quint64 nextProviderOrigin();

} // namespace detail
} // namespace corvane
