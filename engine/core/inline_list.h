#pragma once
// A list whose first `Inline` elements live inside the list itself and the rest on the heap: a
// component's routines, nearly always one, are then read from the world's list of routine owners
// itself instead of a separate allocation. By index only; growing may move the elements past
// `Inline`.
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace aegis {

template <class T, std::size_t Inline>
class InlineList {
public:
    InlineList() = default;
    // A list moved from is left empty, not holding moved-from elements.
    InlineList(InlineList&& other) noexcept
        : first_(std::move(other.first_)), rest_(std::move(other.rest_)), size_(std::exchange(other.size_, 0)) {
        other.rest_.clear();
    }
    InlineList& operator=(InlineList&& other) noexcept {
        if (this != &other) {
            clear();
            first_ = std::move(other.first_);
            rest_ = std::move(other.rest_);
            size_ = std::exchange(other.size_, 0);
            other.rest_.clear();
        }
        return *this;
    }
    // Released in order, as clear() does.
    ~InlineList() { clear(); }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t i) { return i < Inline ? first_[i] : rest_[i - Inline]; }
    const T& operator[](std::size_t i) const { return i < Inline ? first_[i] : rest_[i - Inline]; }

    void push_back(T value) {
        if (size_ < Inline)
            first_[size_] = std::move(value);
        else
            rest_.push_back(std::move(value));
        ++size_;
    }

    // Keeps the order of what stays; what goes is released in order, as a vector's erase does.
    template <class Pred>
    void eraseIf(Pred pred) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            if (pred((*this)[i])) continue;
            if (kept != i) (*this)[kept] = std::move((*this)[i]);
            ++kept;
        }
        truncate(kept);
    }
    void clear() { truncate(0); }

    template <class Pred>
    std::size_t countIf(Pred pred) const {
        std::size_t n = 0;
        for (std::size_t i = 0; i < size_; ++i) n += pred((*this)[i]) ? 1 : 0;
        return n;
    }

private:
    void truncate(std::size_t count) {
        for (std::size_t i = count; i < size_ && i < Inline; ++i) first_[i] = T{};
        rest_.resize(count > Inline ? count - Inline : 0);
        size_ = count;
    }

    std::array<T, Inline> first_{};
    std::vector<T> rest_;
    std::size_t size_ = 0;
};

}  // namespace aegis
