// The engine's growable array, for token sequences and a node's elements: the part of a vector's
// interface the engine uses, shaped for -O0, where every call is a real call. Appending, indexing
// and the ends are one call with no calls inside, iterators are plain pointers (a loop over the
// elements makes no call at all), and elements that need no destructor get none.
//
// A list takes its storage either from the allocator the containers use (and frees it), or from
// an invocation's arena (and never frees it: the arena does, all at once). A syntax tree's lists
// are of the second kind, so dropping a tree costs nothing. A copy or a move made from a list has
// its kind of storage; assigning to a list keeps the list's own (see operator=).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <utility>

#include "syntax/arena.h"
#include "syntax/compiler.h"

namespace tw {

// Whether a T may be moved to new storage by copying its bytes, the old bytes then dropped
// without a destructor: true of plain values, and of element types that say so below their
// definition. Growing a list of them is one copy instead of a move per element.
template <class T>
inline constexpr bool kRelocatable = std::is_trivially_copyable_v<T>;

template <class T>
class FlatList {
 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  FlatList() = default;
  // An empty list whose storage comes from `arena`.
  TW_HOT explicit FlatList(TextArena& arena) : arena_(&arena) {
    static_assert(std::is_trivially_destructible_v<T>, "an arena never destroys what it holds");
  }
  FlatList(std::initializer_list<T> init) { append(init.begin(), init.end()); }
  FlatList(const T* first, const T* last) { append(first, last); }
  FlatList(const FlatList& other) : arena_(other.arena_) { append(other.begin(), other.end()); }
  // The list moved from keeps its arena, so that it can be filled again.
  TW_HOT FlatList(FlatList&& other) noexcept
      : data_(other.data_), size_(other.size_), cap_(other.cap_), arena_(other.arena_) {
    other.data_ = nullptr;
    other.size_ = 0;
    other.cap_ = 0;
  }
  // A list with an arena keeps it when assigned, as allocator-aware containers do: a list inside
  // a tree stays in the tree's arena whatever it is given. A list without one takes the kind of
  // storage it is given (a placeholder node assigned a node of the tree).
  FlatList& operator=(const FlatList& other) {
    if (this != &other) {
      FlatList copy;
      copy.arena_ = arena_ != nullptr ? arena_ : other.arena_;
      copy.append(other.begin(), other.end());
      swap(copy);
    }
    return *this;
  }
  // `other` may lie inside one of this list's elements: it is taken whole before the old
  // elements go. Storage of another kind is copied rather than taken.
  FlatList& operator=(FlatList&& other) {
    if (this != &other) {
      if (arena_ != nullptr && arena_ != other.arena_) {
        return *this = static_cast<const FlatList&>(other);
      }
      // Taken whole before the old storage goes.
      T* data = other.data_;
      uint32_t size = other.size_;
      uint32_t cap = other.cap_;
      TextArena* arena = other.arena_;
      other.data_ = nullptr;
      other.size_ = 0;
      other.cap_ = 0;
      release();
      data_ = data;
      size_ = size;
      cap_ = cap;
      arena_ = arena;
    }
    return *this;
  }
  TW_HOT ~FlatList() {
    if (arena_ == nullptr) release();
  }

  // Written out: std::swap is several calls at -O0.
  void swap(FlatList& other) noexcept {
    T* data = data_;
    uint32_t size = size_;
    uint32_t cap = cap_;
    TextArena* arena = arena_;
    data_ = other.data_;
    size_ = other.size_;
    cap_ = other.cap_;
    arena_ = other.arena_;
    other.data_ = data;
    other.size_ = size;
    other.cap_ = cap;
    other.arena_ = arena;
  }
  // The arena the storage comes from, or null.
  TW_HOT TextArena* arena() const { return arena_; }
  // Gives the storage, elements and all, to the caller, who frees it with free_bytes; the list is
  // left empty. Only for a list whose storage is the allocator's and whose elements need no
  // destructor.
  T* take_storage() {
    static_assert(std::is_trivially_destructible_v<T>, "the caller frees the bytes only");
    T* data = data_;
    data_ = nullptr;
    size_ = 0;
    cap_ = 0;
    return data;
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
      ::new (static_cast<void*>(data_ + size_)) T(static_cast<T&&>(copy));
    } else {
      ::new (static_cast<void*>(data_ + size_)) T(value);
    }
    ++size_;
  }
  TW_HOT void push_back(T&& value) {
    if (size_ == cap_) {
      T taken = static_cast<T&&>(value);
      grow(size_ + 1);
      ::new (static_cast<void*>(data_ + size_)) T(static_cast<T&&>(taken));
    } else {
      ::new (static_cast<void*>(data_ + size_)) T(static_cast<T&&>(value));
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
      T made(static_cast<A&&>(arg));
      grow(size_ + 1);
      ::new (static_cast<void*>(data_ + size_)) T(static_cast<T&&>(made));
    } else {
      ::new (static_cast<void*>(data_ + size_)) T(static_cast<A&&>(arg));
    }
    return data_[size_++];
  }
  // Room for one more element at the end, not constructed: for plain data that the caller
  // constructs in place at once.
  TW_HOT T* push_uninitialized() {
    static_assert(std::is_trivially_destructible_v<T>, "nothing would destroy it");
    if (size_ == cap_) grow(size_ + 1);
    return data_ + size_++;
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
    size_ = static_cast<uint32_t>(n);
  }
  // Appends [first, last), which lies outside this list, growing geometrically so that many
  // short appends stay linear. Elements that are plain bytes are copied in one go.
  void append(const T* first, const T* last) {
    size_t n = static_cast<size_t>(last - first);
    if (size_ + n > cap_) grow(size_ + n);
    if constexpr (std::is_trivially_copyable_v<T>) {
      if (n != 0) TW_COPY_BYTES(static_cast<void*>(data_ + size_), first, n * sizeof(T));
      size_ += static_cast<uint32_t>(n);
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
  // Room for at least `need` elements, growing geometrically so that appending stays linear.
  void grow(size_t need) {
    size_t n = cap_ * 2;
    if (n < 2) n = 2;
    if (n < need) n = need;
    reallocate(n);
  }
  void reallocate(size_t n) {
    static_assert(alignof(T) <= 8, "arena storage is aligned for 8 bytes");
    T* fresh = arena_ != nullptr ? static_cast<T*>(arena_->allocate(n * sizeof(T)))
                                 : static_cast<T*>(allocate_bytes(n * sizeof(T)));
    if constexpr (kRelocatable<T>) {
      if (size_ > 0) TW_COPY_BYTES(static_cast<void*>(fresh), data_, size_ * sizeof(T));
    } else {
      for (size_t i = 0; i < size_; ++i)
        ::new (static_cast<void*>(fresh + i)) T(static_cast<T&&>(data_[i]));
    }
    uint32_t kept = size_;
    release();
    data_ = fresh;
    size_ = kept;
    cap_ = static_cast<uint32_t>(n);
  }
  void release() {
    if (data_ == nullptr) return;
    destroy(data_, data_ + size_);
    if (arena_ == nullptr) free_bytes(data_);
    data_ = nullptr;
    size_ = 0;
    cap_ = 0;
  }

  T* data_ = nullptr;
  // 32-bit counts keep a list to three words: every node of a tree has two.
  uint32_t size_ = 0;
  uint32_t cap_ = 0;
  TextArena* arena_ = nullptr;
};

}  // namespace tw
