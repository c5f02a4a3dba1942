#pragma once

#include <QString>

#include <concepts>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace corvane {

namespace detail {

template<typename T>
concept HasValueType = requires { typename T::value_type; };
template<typename T>
concept IsPair = requires {
    typename T::first_type;
    typename T::second_type;
};

// Whether values of T can really be compared with ==. std::equality_comparable alone says yes for
// a std::vector of records without operator==, whose comparison then fails to compile; look into
// element types too.
template<typename T>
constexpr bool comparesEqual() {
    if constexpr (!std::equality_comparable<T>) {
        return false;
    } else if constexpr (IsPair<T>) {
        return comparesEqual<std::remove_const_t<typename T::first_type>>() &&
               comparesEqual<typename T::second_type>();
    } else if constexpr (HasValueType<T>) {
        if constexpr (std::is_same_v<std::remove_cv_t<typename T::value_type>, T>) {
            return true;
        } else {
            return comparesEqual<std::remove_cv_t<typename T::value_type>>();
        }
    } else {
        return true;
    }
}

} // namespace detail

// The value of an async provider: still loading (no outcome yet), data, or an error. While a new
// load runs after a first outcome (invalidate, refresh, a dependency changed), the previous data
// or error is kept and isReloading() says a new one is on its way.
template<typename T>
class AsyncValue {
public:
    enum class Status { Loading, Data, Error };

    AsyncValue() = default; // loading
    static AsyncValue loading() { return AsyncValue(); }
    static AsyncValue data(T value) {
        AsyncValue result;
        result.m_status = Status::Data;
        result.m_value.emplace(std::move(value));
        return result;
    }
    static AsyncValue error(std::exception_ptr error) {
        AsyncValue result;
        result.m_status = Status::Error;
        result.m_error = std::move(error);
        return result;
    }

    Status status() const { return m_status; }
    // No outcome yet.
    bool isLoading() const { return m_status == Status::Loading; }
    // An outcome is kept while a newer load runs.
    bool isReloading() const { return m_reloading; }
    // Loading or reloading: a load is running.
    bool isBusy() const { return isLoading() || m_reloading; }
    bool hasData() const { return m_status == Status::Data; }
    bool hasError() const { return m_status == Status::Error; }

    // The data; rethrows the error; throws std::logic_error while still loading.
    const T& value() const {
        if (m_status == Status::Error) {
            std::rethrow_exception(m_error);
        }
        if (m_status == Status::Loading) {
            throw std::logic_error("AsyncValue::value() called while still loading");
        }
        return *m_value;
    }
    // The data, or nullptr while loading or failed. Not on a temporary (a container's read()):
    // the pointer would outlive the value it points into.
    const T* valueIfAny() const& { return hasData() ? &*m_value : nullptr; }
    const T* valueIfAny() const&& = delete;
    T valueOr(T fallback) const { return hasData() ? *m_value : std::move(fallback); }

    std::exception_ptr error() const { return m_error; }
    // The error's text (what()), empty unless failed.
    QString errorMessage() const {
        if (!hasError()) {
            return {};
        }
        try {
            std::rethrow_exception(m_error);
        } catch (const std::exception& failure) {
            return QString::fromUtf8(failure.what());
        } catch (...) {
            return QStringLiteral("Unknown error");
        }
    }

    // This outcome, marked as being reloaded (loading stays loading).
    AsyncValue asReloading() const {
        AsyncValue result = *this;
        result.m_reloading = m_status != Status::Loading;
        return result;
    }

    bool operator==(const AsyncValue& other) const
        requires(detail::comparesEqual<T>())
    {
        if (m_status != other.m_status || m_reloading != other.m_reloading) {
            return false;
        }
        switch (m_status) {
        case Status::Loading:
            return true;
        case Status::Data:
            return *m_value == *other.m_value;
        case Status::Error:
            return m_error == other.m_error;
        }
        return false;
    }

private:
    Status m_status = Status::Loading;
    bool m_reloading = false;
    std::optional<T> m_value;
    std::exception_ptr m_error;
};

} // namespace corvane
