// tarnwick-expand [--flat] FILE: shows what #[derive(TarnWick)] writes for each type of a Rust
// file that derives it, without a compiler. FILE `-` reads standard input.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "expand.h"

// Reads a whole Rust source into memory, has the expander run the derive on it, and prints one
// result per expansion to standard output. A readable expansion goes through format_tokens and
// then a rustfmt child process, whose failure falls back to the unformatted text; compile errors
// print with a position, and --flat prints the raw token form instead. The exit status is 0 on
// success, 1 for unreadable input or a refused item, and 2 for bad usage.
extern char** environ;

namespace {

bool read_all(FILE* f, std::string* out) {
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0)
    out->append(buf, n);
  // fread returns 0 both at end of file and on an error, so ferror tells them apart; an empty file
  // is a success with nothing appended.
  return ferror(f) == 0;
}

bool write_all(int fd, const std::string& s) {
  size_t done = 0;
  while (done < s.size()) {
    // write may accept part of the data: of 100 bytes with 60 taken, done becomes 60 and the next
    // call offers the last 40.
    ssize_t n = write(fd, s.data() + done, s.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Runs `rustfmt` over the text (no shell: fixed arguments, text through a pipe).
bool rustfmt(const std::string& text, std::string* out) {
  if (std::getenv("TARNWICK_EXPAND_NO_RUSTFMT") != nullptr) return false;
  int in_pipe[2];
  int out_pipe[2];
  if (pipe(in_pipe) != 0) return false;
  if (pipe(out_pipe) != 0) {
    close(in_pipe[0]);
    close(in_pipe[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in_pipe[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
  // The child must not hold the write end of its own input, or it would wait forever for end of
  // file.
  posix_spawn_file_actions_addclose(&actions, in_pipe[1]);
  posix_spawn_file_actions_addclose(&actions, out_pipe[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);
  char arg0[] = "rustfmt";
  char arg1[] = "--edition";
  char arg2[] = "2021";
  char* argv[] = {arg0, arg1, arg2, nullptr};
  pid_t pid;
  int rc = posix_spawnp(&pid, "rustfmt", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(in_pipe[0]);
  // The parent's copy of the write end has to go, or the read loop below would never see end of
  // file.
  close(out_pipe[1]);
  if (rc != 0) {
    close(in_pipe[1]);
    close(out_pipe[0]);
    return false;
  }
  // The input is small; rustfmt reads all of it before it writes.
  bool wrote = write_all(in_pipe[1], text);
  close(in_pipe[1]);
  std::string result;
  char buf[65536];
  ssize_t n;
  while ((n = read(out_pipe[0], buf, sizeof buf)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    result.append(buf, static_cast<size_t>(n));
  }
  close(out_pipe[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!wrote || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  *out = std::move(result);
  return true;
}

int usage() {
  std::fputs("usage: tarnwick-expand [--flat] FILE   (FILE `-` reads standard input)\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool flat = false;
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--flat") == 0) {
      flat = true;
    } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      usage();
      return 0;
    } else if (path == nullptr) {
      path = argv[i];
    } else {
      return usage();
    }
  }
  if (path == nullptr) return usage();

  std::string source;
  bool is_stdin = std::strcmp(path, "-") == 0;
  FILE* f = is_stdin ? stdin : std::fopen(path, "rb");
  if (f == nullptr) {
    std::fprintf(stderr, "tarnwick-expand: cannot read %s: %s\n", path, std::strerror(errno));
    return 1;
  }
  bool read_ok = read_all(f, &source);
  if (!is_stdin) std::fclose(f);
  if (!read_ok) {
    std::fprintf(stderr, "tarnwick-expand: cannot read %s\n", path);
    return 1;
  }
  const char* shown = is_stdin ? "<stdin>" : path;

  // r owns the arena that the expansions' token texts point into, so it has to outlive the loop
  // below.
  tw::ExpandResult r = tw::expand_source(source);
  if (!r.ok) {
    std::fprintf(stderr, "%s:%s\n", shown, r.error.c_str());
    return 1;
  }
  // An item the derive refuses fails the run, as it fails the compiler's, whichever form shows it.
  bool refused = false;
  for (const tw::Expansion& e : r.expansions) {
    std::vector<tw::RenderedError> errors;
    bool is_error = tw::output_errors(e.output, &errors);
    refused = refused || is_error;
    if (flat) {
      std::printf("%s\n", tw::to_flat(e.output).c_str());
      continue;
    }
    if (is_error) {
      for (const tw::RenderedError& err : errors) {
        uint32_t line = err.span.kind == tw::SpanKind::File ? err.span.a : e.line;
        uint32_t col = err.span.kind == tw::SpanKind::File ? err.span.b : 1;
        std::printf("error: %s\n  --> %s:%u:%u\n", err.message.c_str(), shown, line, col);
      }
      std::printf("\n");
      continue;
    }
    std::string text = tw::format_tokens(e.output);
    // Declared outside the printf call, which reads its buffer; it stays empty when rustfmt fails.
    std::string formatted;
    std::printf("// #[derive(TarnWick)] on `%s` (line %u)\n%s\n", e.item_name.c_str(), e.line,
                rustfmt(text, &formatted) ? formatted.c_str() : text.c_str());
  }
  return refused ? 1 : 0;
}
