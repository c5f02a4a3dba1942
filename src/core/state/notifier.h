#pragma once

#include "core/state/provider.h"

// A notifier is a class holding a state and the methods that change it:
//
//     class DraftNotifier : public corvane::Notifier<Draft> {
//     public:
//         Draft build(corvane::Ref ref) override { return Draft{ref.watch(templateProvider)}; }
//         void rename(QString title) { auto draft = state(); draft.title = title; setState(draft); }
//     };
//     inline const corvane::NotifierProvider<DraftNotifier> draftProvider;
//     container.notifier(draftProvider).rename(QStringLiteral("Level 2"));
//
// The object lives as long as its member; build() runs again on the same object when a watched
// provider changes. A method that awaits takes `auto alive = lifetime();` and returns when
// `alive.expired()` after each co_await.

namespace corvane {

namespace detail {
template<typename N>
class NotifierElement;
template<typename N>
class AsyncNotifierElement;
} // namespace detail

template<typename T>
class Notifier {
public:
    using State = T;

    Notifier() = default;
    virtual ~Notifier() = default;
    Notifier(const Notifier&) = delete;
    Notifier& operator=(const Notifier&) = delete;

    // The initial state; may watch other providers.
    virtual T build(Ref ref) = 0;

    // The current state; valid once built.
    const T& state() const {
        Q_ASSERT(m_element && m_element->currentValue());
        return *m_element->currentValue();
    }

protected:
    // Listeners are told (once) unless the new state equals the old one.
    void setState(T value) {
        if (m_element) {
            m_element->set(std::move(value));
        }
    }
    // The current build's Ref.
    Ref ref() const { return Ref(m_element->context()); }
    std::weak_ptr<void> lifetime() const { return m_life; }

private:
    template<typename>
    friend class detail::NotifierElement;
    detail::Element<T>* m_element = nullptr;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

// As Notifier, with a build that loads: the state is AsyncValue<T>.
template<typename T>
class AsyncNotifier {
public:
    using State = AsyncValue<T>;
    using Data = T;

    AsyncNotifier() = default;
    virtual ~AsyncNotifier() = default;
    AsyncNotifier(const AsyncNotifier&) = delete;
    AsyncNotifier& operator=(const AsyncNotifier&) = delete;

    // Loads the initial data; the object is kept alive until this task finishes.
    virtual QCoro::Task<T> build(Ref ref) = 0;

    const AsyncValue<T>& state() const {
        Q_ASSERT(m_element && m_element->currentValue());
        return *m_element->currentValue();
    }

protected:
    // Ignored once the member is gone (a method still running after disposal).
    void setState(AsyncValue<T> value) {
        if (m_element) {
            m_element->setFromOutside(std::move(value));
        }
    }
    void setData(T value) { setState(AsyncValue<T>::data(std::move(value))); }
    Ref ref() const { return Ref(m_element->context()); }
    std::weak_ptr<void> lifetime() const { return m_life; }

private:
    template<typename>
    friend class detail::AsyncNotifierElement;
    detail::AsyncElement<T>* m_element = nullptr;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

namespace detail {

template<typename N>
class NotifierElement : public ValueElement<typename N::State> {
public:
    using Factory = std::function<std::unique_ptr<N>()>;
    NotifierElement(ProviderContainer& container, ProviderKey key, ProviderOptions options, Factory factory)
        : ValueElement<typename N::State>(container, std::move(key), std::move(options),
                                          [this](Ref ref) { return m_notifier->build(std::move(ref)); })
        , m_notifier(factory()) {
        m_notifier->m_element = this;
    }
    N& notifier() { return *m_notifier; }

private:
    std::unique_ptr<N> m_notifier;
};

template<typename T, typename Keep>
QCoro::Task<T> keepingAlive(QCoro::Task<T> task, Keep) {
    co_return co_await task;
}

template<typename N>
class AsyncNotifierElement : public AsyncElement<typename N::Data> {
public:
    using Factory = std::function<std::unique_ptr<N>()>;
    AsyncNotifierElement(ProviderContainer& container, ProviderKey key, ProviderOptions options, Factory factory)
        : AsyncElement<typename N::Data>(container, std::move(key), std::move(options),
                                         [this](Ref ref) {
                                             std::shared_ptr<N> notifier = m_notifier;
                                             return keepingAlive(notifier->build(std::move(ref)), notifier);
                                         })
        , m_notifier(factory()) {
        m_notifier->m_element = this;
    }
    ~AsyncNotifierElement() override { m_notifier->m_element = nullptr; }
    N& notifier() { return *m_notifier; }

private:
    std::shared_ptr<N> m_notifier;
};

template<typename N, template<typename> class ElementType>
class NotifierProviderBase : public ProviderBase<std::function<std::unique_ptr<N>()>> {
    using Base = ProviderBase<std::function<std::unique_ptr<N>()>>;

public:
    using Notifier = N;
    using Build = std::function<std::unique_ptr<N>()>;
    using Element = ElementType<N>;
    template<typename Arg>
    using FamilyBuild = std::function<std::unique_ptr<N>(Arg)>;

    explicit NotifierProviderBase(ProviderOptions options = {})
        : Base([]() { return std::make_unique<N>(); }, std::move(options)) {}
    explicit NotifierProviderBase(Build factory, ProviderOptions options = {})
        : Base(std::move(factory), std::move(options)) {}
    NotifierProviderBase(FamilyMemberTag tag, ProviderKey key, Build build, ProviderOptions options,
                         typename Base::FamilyOverride familyOverride)
        : Base(tag, std::move(key), std::move(build), std::move(options), std::move(familyOverride)) {}

    std::unique_ptr<Element> createElement(ProviderContainer& container) const {
        return std::make_unique<Element>(container, this->m_key, this->m_options, this->buildFor(container));
    }
    template<typename Arg>
    static Build bind(FamilyBuild<Arg> build, Arg arg) {
        return [build = std::move(build), arg = std::move(arg)]() { return build(arg); };
    }
    // Family members construct their notifier from the argument: N(Arg).
    template<typename Arg>
    static FamilyBuild<Arg> defaultFamilyBuild() {
        return [](Arg arg) { return std::make_unique<N>(std::move(arg)); };
    }
};

} // namespace detail

// Provides the state of a Notifier subclass N (constructed with N(), or by the given factory).
// Override with a factory making a test double.
template<typename N>
class NotifierProvider : public detail::NotifierProviderBase<N, detail::NotifierElement> {
public:
    using Value = typename N::State;
    using detail::NotifierProviderBase<N, detail::NotifierElement>::NotifierProviderBase;
};

// Provides the AsyncValue state of an AsyncNotifier subclass N.
template<typename N>
class AsyncNotifierProvider : public detail::NotifierProviderBase<N, detail::AsyncNotifierElement> {
public:
    using Value = AsyncValue<typename N::Data>;
    using DataType = typename N::Data;
    using detail::NotifierProviderBase<N, detail::AsyncNotifierElement>::NotifierProviderBase;
};

} // namespace corvane
