#pragma once
// How the engine reports a failure to its caller: a Status (done, or why not) or a Result<T> (a value,
// or why there is none). The message says where and what, as the player or content author reads it:
// "content/scenes/Menu.json: /Canvas/Play: Button.onClick: refers to '/Missing', which does not exist".
// A failure is returned as `Error{"reason"}`; success as `{}` (Status) or the value (Result).
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace aegis {

// The message of a failure, on its way into a Status or a Result.
struct Error {
    std::string message;
};

class [[nodiscard]] Status {
public:
    Status() = default;  // success
    Status(Error error) : failed_(true), message_(std::move(error.message)) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    // Why it failed; "" on success.
    const std::string& error() const { return message_; }
    // The same failure with `context` in front ("FILE: reason"); success stays success.
    Status within(std::string_view context) && {
        if (!failed_) return *this;
        message_.insert(0, std::string(context) + ": ");
        return std::move(*this);
    }

private:
    bool failed_ = false;
    std::string message_;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    // A value of another type that makes a T (a derived pointer, a string literal).
    template <class U>
    requires(std::is_constructible_v<T, U&&> && !std::is_same_v<std::remove_cvref_t<U>, T> &&
             !std::is_same_v<std::remove_cvref_t<U>, Error> && !std::is_same_v<std::remove_cvref_t<U>, Status>)
        Result(U&& value)
        : value_(T(std::forward<U>(value))) {}
    Result(Error error) : message_(std::move(error.message)) {}
    // A result of another value type, its value converted or its failure kept.
    template <class U>
    requires(std::is_constructible_v<T, U&&> && !std::is_same_v<U, T>) Result(Result<U>&& other) {
        if (other.ok())
            value_.emplace(std::move(other).value());
        else
            message_ = other.error();
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // Why there is no value; "" when there is one.
    const std::string& error() const { return message_; }
    Status status() const { return ok() ? Status() : Status(Error{message_}); }

    // The value; asking a failure for it throws std::bad_optional_access.
    T& value() & { return value_.value(); }
    const T& value() const& { return value_.value(); }
    T value() && { return std::move(value_.value()); }
    T& operator*() & { return *value_; }
    const T& operator*() const& { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }

    // The same failure with `context` in front ("FILE: reason"); a value stays as it is.
    Result within(std::string_view context) && {
        if (!ok()) message_.insert(0, std::string(context) + ": ");
        return std::move(*this);
    }

private:
    std::optional<T> value_;
    std::string message_;
};

}  // namespace aegis

// Inside a function that returns a Status or a Result, for a reader that takes one value after
// another, each of which may fail:
//   AEGIS_TRY(checkKeys(entry, allowed));                    // goes on, or returns the failure
//   AEGIS_TRY_ASSIGN(const float length, root.number());     // declares the value, or returns
// Not for coroutines (they co_return), and AEGIS_TRY_ASSIGN is two statements: not the lone body of an if.
#define AEGIS_TRY(...)                                                                               \
    do {                                                                                             \
        if (auto aegisTried = (__VA_ARGS__); !aegisTried) return ::aegis::Error{aegisTried.error()}; \
    } while (false)
#define AEGIS_TRY_JOIN_(a, b) a##b
#define AEGIS_TRY_NAME_(line) AEGIS_TRY_JOIN_(aegisTried_, line)
#define AEGIS_TRY_ASSIGN_(tried, target, ...)         \
    auto tried = (__VA_ARGS__);                       \
    if (!tried) return ::aegis::Error{tried.error()}; \
    target = std::move(tried).value()
#define AEGIS_TRY_ASSIGN(target, ...) AEGIS_TRY_ASSIGN_(AEGIS_TRY_NAME_(__LINE__), target, __VA_ARGS__)
