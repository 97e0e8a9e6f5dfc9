// The engine's growable array, for token sequences and a node's elements: the part of a vector's
// interface the engine uses, shaped for -O0, where every call is a real call. Appending, indexing
// and the ends are one call with no calls inside, iterators are plain pointers (a loop over the
// elements makes no call at all), and elements that need no destructor get none. The elements
// are made and destroyed in storage from the allocator the containers use, here and in the two
// other owners of that kind (a node's child box, the C interface's answer).
#pragma once

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "syntax/hot.h"

namespace tw {

template <class T>
class FlatList {
 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  FlatList() = default;
  FlatList(std::initializer_list<T> init) { copy_in(init.begin(), init.end()); }
  FlatList(const T* first, const T* last) { copy_in(first, last); }
  FlatList(const FlatList& other) { copy_in(other.begin(), other.end()); }
  FlatList(FlatList&& other) noexcept : data_(other.data_), size_(other.size_), cap_(other.cap_) {
    other.data_ = nullptr;
    other.size_ = 0;
    other.cap_ = 0;
  }
  FlatList& operator=(const FlatList& other) {
    if (this != &other) {
      FlatList copy(other);
      swap(copy);
    }
    return *this;
  }
  // `other` may lie inside one of this list's elements: it is taken whole before the old
  // elements go.
  FlatList& operator=(FlatList&& other) noexcept {
    if (this != &other) {
      FlatList taken(std::move(other));
      swap(taken);
    }
    return *this;
  }
  ~FlatList() { release(); }

  void swap(FlatList& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(cap_, other.cap_);
  }

  TW_HOT size_t size() const { return size_; }
  TW_HOT bool empty() const { return size_ == 0; }
  TW_HOT size_t capacity() const { return cap_; }
  TW_HOT T* data() { return data_; }
  TW_HOT const T* data() const { return data_; }
  TW_HOT T& operator[](size_t i) { return data_[i]; }
  TW_HOT const T& operator[](size_t i) const { return data_[i]; }
  TW_HOT T* begin() { return data_; }
  TW_HOT T* end() { return data_ + size_; }
  TW_HOT const T* begin() const { return data_; }
  TW_HOT const T* end() const { return data_ + size_; }
  TW_HOT T& front() { return data_[0]; }
  TW_HOT const T& front() const { return data_[0]; }
  TW_HOT T& back() { return data_[size_ - 1]; }
  TW_HOT const T& back() const { return data_[size_ - 1]; }

  TW_HOT void push_back(const T& value) {
    if (size_ == cap_) {
      // `value` may be one of this list's elements, which growing moves.
      T copy = value;
      grow(size_ + 1);
      ::new (static_cast<void*>(data_ + size_)) T(std::move(copy));
    } else {
      ::new (static_cast<void*>(data_ + size_)) T(value);
    }
    ++size_;
  }
  TW_HOT void push_back(T&& value) {
    if (size_ == cap_) {
      T taken = std::move(value);
      grow(size_ + 1);
      ::new (static_cast<void*>(data_ + size_)) T(std::move(taken));
    } else {
      ::new (static_cast<void*>(data_ + size_)) T(std::move(value));
    }
    ++size_;
  }
  // A default element, appended; its slot is returned.
  TW_HOT T& emplace_back() {
    if (size_ == cap_) grow(size_ + 1);
    T* slot = ::new (static_cast<void*>(data_ + size_)) T();
    ++size_;
    return *slot;
  }
  template <class A>
  TW_HOT T& emplace_back(A&& arg) {
    if (size_ == cap_) {
      T made(std::forward<A>(arg));
      grow(size_ + 1);
      ::new (static_cast<void*>(data_ + size_)) T(std::move(made));
    } else {
      ::new (static_cast<void*>(data_ + size_)) T(std::forward<A>(arg));
    }
    return data_[size_++];
  }
  TW_HOT void pop_back() {
    --size_;
    destroy(data_ + size_, data_ + size_ + 1);
  }
  void clear() {
    destroy(data_, data_ + size_);
    size_ = 0;
  }
  void reserve(size_t n) {
    if (n > cap_) reallocate(n);
  }
  void resize(size_t n) {
    if (n < size_) {
      destroy(data_ + n, data_ + size_);
    } else {
      if (n > cap_) grow(n);
      for (size_t i = size_; i < n; ++i)
        ::new (static_cast<void*>(data_ + i)) T();
    }
    size_ = n;
  }
  // Appends [first, last), which lies outside this list, growing geometrically so that many
  // short appends stay linear. Elements that are plain bytes are copied in one go.
  void append(const T* first, const T* last) {
    size_t n = static_cast<size_t>(last - first);
    if (size_ + n > cap_) grow(size_ + n);
    if constexpr (std::is_trivially_copyable_v<T>) {
      if (n != 0) std::memcpy(static_cast<void*>(data_ + size_), first, n * sizeof(T));
      size_ += n;
    } else {
      for (; first != last; ++first)
        ::new (static_cast<void*>(data_ + size_++)) T(*first);
    }
  }
  // Inserts `value` before `at`.
  void insert(T* at, const T& value) {
    size_t index = static_cast<size_t>(at - data_);
    push_back(value);
    for (size_t i = size_ - 1; i > index; --i)
      std::swap(data_[i], data_[i - 1]);
  }

 private:
  static void destroy(T* first, T* last) {
    if constexpr (!std::is_trivially_destructible_v<T>) {
      for (; first != last; ++first)
        first->~T();
    }
  }
  // Into an empty list, in room of exactly the size needed.
  void copy_in(const T* first, const T* last) {
    reserve(static_cast<size_t>(last - first));
    append(first, last);
  }
  // Room for at least `need` elements, growing geometrically so that appending stays linear.
  void grow(size_t need) {
    size_t n = cap_ * 2;
    if (n < 2) n = 2;
    if (n < need) n = need;
    reallocate(n);
  }
  void reallocate(size_t n) {
    T* fresh = std::allocator<T>().allocate(n);
    for (size_t i = 0; i < size_; ++i)
      ::new (static_cast<void*>(fresh + i)) T(std::move(data_[i]));
    size_t kept = size_;
    release();
    data_ = fresh;
    size_ = kept;
    cap_ = n;
  }
  void release() {
    if (data_ == nullptr) return;
    destroy(data_, data_ + size_);
    std::allocator<T>().deallocate(data_, cap_);
    data_ = nullptr;
    size_ = 0;
    cap_ = 0;
  }

  T* data_ = nullptr;
  size_t size_ = 0;
  size_t cap_ = 0;
};

}  // namespace tw
