#pragma once

#include "core/state/provider_container.h"

#include <any>
#include <functional>
#include <optional>

// Providers are declared once, at namespace scope, and read through a ProviderContainer:
//
//     inline const corvane::Provider<QString> greetingProvider(
//         [](corvane::Ref ref) { return QStringLiteral("Hello ") + ref.watch(userNameProvider); });
//
// Copies of a provider are the same provider. Build functions get a Ref by value. Async builds are
// coroutines: take everything they need as parameters (a capturing lambda coroutine's captures
// die with its member, possibly while the load still runs).

namespace corvane {

namespace detail {

struct FamilyMemberTag {};

// What every kind of provider shares: its identity, its build and its lifetime options.
template<typename BuildType>
class ProviderBase {
public:
    const ProviderKey& key() const { return m_key; }
    const ProviderOptions& options() const { return m_options; }

protected:
    using FamilyOverride = std::function<std::optional<BuildType>(const std::any&)>;

    ProviderBase(BuildType build, ProviderOptions options)
        : m_key(nextProviderOrigin()), m_build(std::move(build)), m_options(std::move(options)) {}
    ProviderBase(FamilyMemberTag, ProviderKey key, BuildType build, ProviderOptions options,
                 FamilyOverride familyOverride)
        : m_key(std::move(key))
        , m_build(std::move(build))
        , m_options(std::move(options))
        , m_familyOverride(std::move(familyOverride)) {}

    // The container's override for this member, else its family's, else the declared build.
    BuildType buildFor(const ProviderContainer& container) const {
        if (const std::any* replacement = container.findOverride(m_key)) {
            return std::any_cast<BuildType>(*replacement);
        }
        if (m_familyOverride) {
            if (const std::any* replacement = container.findFamilyOverride(m_key.origin())) {
                if (auto build = m_familyOverride(*replacement)) {
                    return *build;
                }
            }
        }
        return m_build;
    }

    ProviderKey m_key;
    BuildType m_build;
    ProviderOptions m_options;
    FamilyOverride m_familyOverride;
};

template<typename T>
QCoro::Task<T> readyTask(T value) {
    co_return value;
}

} // namespace detail

// A value computed by a build function, which may watch other providers; rebuilt when they change.
// A build that throws stores the error: read() rethrows it and listeners are not told.
template<typename T>
class Provider : public detail::ProviderBase<std::function<T(Ref)>> {
    using Base = detail::ProviderBase<std::function<T(Ref)>>;

public:
    using Value = T;
    using Build = std::function<T(Ref)>;
    using OverrideValue = T;
    using Element = detail::ValueElement<T>;
    template<typename Arg>
    using FamilyBuild = std::function<T(Ref, Arg)>;

    explicit Provider(Build build, ProviderOptions options = {}) : Base(std::move(build), std::move(options)) {}
    Provider(detail::FamilyMemberTag tag, detail::ProviderKey key, Build build, ProviderOptions options,
             typename Base::FamilyOverride familyOverride)
        : Base(tag, std::move(key), std::move(build), std::move(options), std::move(familyOverride)) {}

    std::unique_ptr<Element> createElement(ProviderContainer& container) const {
        return std::make_unique<Element>(container, this->m_key, this->m_options, this->buildFor(container));
    }
    static Build fromValue(T value) {
        return [value = std::move(value)](Ref) { return value; };
    }
    template<typename Arg>
    static Build bind(FamilyBuild<Arg> build, Arg arg) {
        return [build = std::move(build), arg = std::move(arg)](Ref ref) { return build(std::move(ref), arg); };
    }
};

// A value set from outside (ProviderContainer::set / update), starting from its build's value. A
// rebuild (a watched provider changed, invalidate) resets it to the build's value. Auto-disposed
// like every provider unless declared keep-alive: app-wide settable state wants {.keepAlive = true}.
template<typename T>
class StateProvider : public Provider<T> {
public:
    using typename Provider<T>::Build;

    explicit StateProvider(Build build, ProviderOptions options = {}) : Provider<T>(std::move(build), std::move(options)) {}
    explicit StateProvider(T initial, ProviderOptions options = {})
        : Provider<T>(Provider<T>::fromValue(std::move(initial)), std::move(options)) {}
    StateProvider(detail::FamilyMemberTag tag, detail::ProviderKey key, Build build, ProviderOptions options,
                  typename Provider<T>::FamilyOverride familyOverride)
        : Provider<T>(tag, std::move(key), std::move(build), std::move(options), std::move(familyOverride)) {}
};

// A value loaded by a task: AsyncValue<T> (loading, data or error). A member that is loading is not
// loaded again when read or watched again; a rebuild keeps the previous outcome marked reloading,
// and a superseded load's late result is dropped.
template<typename T>
class AsyncProvider : public detail::ProviderBase<std::function<QCoro::Task<T>(Ref)>> {
    using Base = detail::ProviderBase<std::function<QCoro::Task<T>(Ref)>>;

public:
    using Value = AsyncValue<T>;
    using DataType = T;
    using Build = std::function<QCoro::Task<T>(Ref)>;
    using OverrideValue = T;
    using Element = detail::AsyncElement<T>;
    template<typename Arg>
    using FamilyBuild = std::function<QCoro::Task<T>(Ref, Arg)>;

    explicit AsyncProvider(Build build, ProviderOptions options = {}) : Base(std::move(build), std::move(options)) {}
    AsyncProvider(detail::FamilyMemberTag tag, detail::ProviderKey key, Build build, ProviderOptions options,
                  typename Base::FamilyOverride familyOverride)
        : Base(tag, std::move(key), std::move(build), std::move(options), std::move(familyOverride)) {}

    std::unique_ptr<Element> createElement(ProviderContainer& container) const {
        return std::make_unique<Element>(container, this->m_key, this->m_options, this->buildFor(container));
    }
    // A build whose data is there at once (no loading state).
    static Build fromValue(T value) {
        return [value = std::move(value)](Ref) { return detail::readyTask(value); };
    }
    template<typename Arg>
    static Build bind(FamilyBuild<Arg> build, Arg arg) {
        return [build = std::move(build), arg = std::move(arg)](Ref ref) { return build(std::move(ref), arg); };
    }
};

} // namespace corvane
