// One invocation's memory: the texts it makes up (names, rendered messages) and its syntax tree
// (nodes and their element lists). Everything is carved from a few large chunks and released
// together when the arena goes, so nothing in a tree is freed, or even visited, one by one: at
// -O0 a per-node free and destructor walk cost as much as building the tree.
//
// Chunks never move or grow, so whatever was carved from one stays where it is until the arena
// is dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <new>

#include "syntax/compiler.h"
#include "syntax/str.h"

namespace tw {

// A block at least this large is a large input's array (its tokens, its tree, its answer), and is
// worth the system's huge pages: see advise_large_block.
inline constexpr size_t kLargeBlock = size_t(4) << 20;
// Asks the system to back the whole huge pages inside [p, p + bytes) with huge pages, where it
// offers that. Such a block comes to the engine fresh from the system, and faulting it in a page
// at a time was most of the time of a call on a large input. Only a hint: nothing changes where
// the system ignores it.
void advise_large_block(void* p, size_t bytes);

// Memory from the global allocator, for the engine's few owners of it (the growable arrays, the
// arena's chunks, the C interface's answer): what std::allocator does, without <memory>.
TW_HOT void* allocate_bytes(size_t bytes) {
  void* p = ::operator new(bytes);
  if (bytes >= kLargeBlock) advise_large_block(p, bytes);
  return p;
}
TW_HOT void free_bytes(void* p) {
  ::operator delete(p);
}

class TextArena {
 public:
  TextArena() = default;
  TextArena(const TextArena&) = delete;
  TextArena& operator=(const TextArena&) = delete;
  // Moving keeps every chunk where it is.
  TextArena(TextArena&& other) noexcept : last_(other.last_), next_(other.next_), end_(other.end_) {
    other.last_ = nullptr;
    other.next_ = nullptr;
    other.end_ = nullptr;
  }
  TextArena& operator=(TextArena&& other) noexcept {
    if (this != &other) {
      release();
      last_ = other.last_;
      next_ = other.next_;
      end_ = other.end_;
      other.last_ = nullptr;
      other.next_ = nullptr;
      other.end_ = nullptr;
    }
    return *this;
  }
  ~TextArena() { release(); }

  Str copy(Str s);
  Str concat(Str a, Str b);
  // The parts written one after another.
  Str join(std::initializer_list<Str> parts);

  // Room for `bytes` bytes aligned for any of the engine's plain values (8 bytes). The usual
  // case is a pointer bump with no call in it.
  TW_HOT void* allocate(size_t bytes) {
    uintptr_t at = (reinterpret_cast<uintptr_t>(next_) + (kAlign - 1)) & ~uintptr_t(kAlign - 1);
    if (next_ == nullptr || bytes > static_cast<size_t>(reinterpret_cast<uintptr_t>(end_) - at)) {
      return allocate_slow(bytes);
    }
    next_ = reinterpret_cast<char*>(at + bytes);
    return reinterpret_cast<void*>(at);
  }

 private:
  static constexpr size_t kAlign = 8;
  // Each chunk starts with the address of the one made before it.
  struct ChunkHeader {
    ChunkHeader* previous;
    size_t size;
  };

  void* allocate_slow(size_t bytes);
  // Room for `n` bytes of text, unaligned.
  char* reserve_text(size_t n);
  void release();

  ChunkHeader* last_ = nullptr;
  char* next_ = nullptr;
  char* end_ = nullptr;
};

}  // namespace tw
