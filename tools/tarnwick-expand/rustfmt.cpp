// Runs rustfmt with fixed arguments, the text through a pipe. The input is small, and rustfmt
// reads all of it before it writes, so it is written whole before the answer is read.
#include "rustfmt.h"

#include <cstdlib>

#if defined(_WIN32)

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {

// rustfmt.exe in a directory of PATH, as a full path. CreateProcess's own search would look in
// the current directory first, where a file being expanded may have brought one of its own.
bool find_rustfmt(std::wstring* path) {
  DWORD n = GetEnvironmentVariableW(L"PATH", nullptr, 0);
  if (n == 0) return false;
  std::wstring dirs(n, L'\0');
  DWORD got = GetEnvironmentVariableW(L"PATH", dirs.data(), n);
  // The first call returns a size that counts the terminating null, the second a length that does
  // not: for `C:\a;D:\b`, n is 10 and got is 9. If PATH grew in between, got is not below n and
  // the buffer does not hold it.
  if (got == 0 || got >= n) return false;
  dirs.resize(got);
  size_t start = 0;
  // The <= lets the last entry through: for `a;b`, end is 1 and then 3, and start becomes 4, which
  // ends the loop. A trailing semicolon gives one empty entry, skipped below.
  while (start <= dirs.size()) {
    size_t end = dirs.find(L';', start);
    if (end == std::wstring::npos) end = dirs.size();
    std::wstring dir = dirs.substr(start, end - start);
    start = end + 1;
    if (dir.size() >= 2 && dir.front() == L'"' && dir.back() == L'"')
      dir = dir.substr(1, dir.size() - 2);
    if (dir.empty()) continue;
    if (dir.back() != L'\\' && dir.back() != L'/') dir += L'\\';
    std::wstring candidate = dir + L"rustfmt.exe";
    DWORD attrs = GetFileAttributesW(candidate.c_str());
    if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      *path = candidate;
      return true;
    }
  }
  return false;
}

bool write_all(HANDLE h, const std::string& s) {
  size_t done = 0;
  while (done < s.size()) {
    // Chunks are capped so that the size fits a DWORD: 70000 bytes go as 65536 and then 4464.
    DWORD chunk = s.size() - done > 65536 ? 65536 : static_cast<DWORD>(s.size() - done);
    DWORD n = 0;
    if (!WriteFile(h, s.data() + done, chunk, &n, nullptr) || n == 0) return false;
    done += n;
  }
  return true;
}

bool format_through_rustfmt(const std::string& text, std::string* out) {
  std::wstring program;
  if (!find_rustfmt(&program)) return false;
  // Makes both ends of each pipe inheritable, since the child can use its standard handles only if
  // it inherits them; the parent's ends are taken back out below.
  SECURITY_ATTRIBUTES inherit = {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE in_read, in_write, out_read, out_write;
  if (!CreatePipe(&in_read, &in_write, &inherit, 0)) return false;
  if (!CreatePipe(&out_read, &out_write, &inherit, 0)) {
    CloseHandle(in_read);
    CloseHandle(in_write);
    return false;
  }
  // The child gets only its own ends of the pipes, and the null device for its messages.
  SetHandleInformation(in_write, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(out_read, HANDLE_FLAG_INHERIT, 0);
  HANDLE nul = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                           OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in_read;
  startup.hStdOutput = out_write;
  startup.hStdError = nul;
  PROCESS_INFORMATION child = {};
  // CreateProcessW may write to its command line, so this is an array and not a literal. The
  // program that runs is the path passed separately, not this first word.
  wchar_t command_line[] = L"rustfmt --edition 2021";
  BOOL started = CreateProcessW(program.c_str(), command_line, nullptr, nullptr, TRUE,
                                CREATE_NO_WINDOW, nullptr, nullptr, &startup, &child);
  CloseHandle(in_read);
  // While the parent held out_write, reading out_read would not end when the child exits.
  CloseHandle(out_write);
  if (nul != INVALID_HANDLE_VALUE) CloseHandle(nul);
  if (!started) {
    CloseHandle(in_write);
    CloseHandle(out_read);
    return false;
  }
  CloseHandle(child.hThread);
  bool wrote = write_all(in_write, text);
  // Closing the write end is what tells rustfmt its input is complete, so it has to come before
  // the read loop.
  CloseHandle(in_write);
  std::string result;
  char buf[65536];
  DWORD n = 0;
  // A broken pipe is the end of the answer.
  while (ReadFile(out_read, buf, sizeof buf, &n, nullptr) && n > 0)
    result.append(buf, n);
  CloseHandle(out_read);
  WaitForSingleObject(child.hProcess, INFINITE);
  // Starts as a failure, so that a failed query of the exit code is not taken for success.
  DWORD status = 1;
  GetExitCodeProcess(child.hProcess, &status);
  CloseHandle(child.hProcess);
  if (!wrote || status != 0) return false;
  *out = std::move(result);
  return true;
}

}  // namespace

#else

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace {

bool write_all(int fd, const std::string& s) {
  size_t done = 0;
  while (done < s.size()) {
    ssize_t n = write(fd, s.data() + done, s.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool format_through_rustfmt(const std::string& text, std::string* out) {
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
  // The child closes the parent's ends: with in_pipe[1] still open in it, its own standard input
  // would never reach end of file.
  posix_spawn_file_actions_addclose(&actions, in_pipe[1]);
  posix_spawn_file_actions_addclose(&actions, out_pipe[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);
  char arg0[] = "rustfmt";
  char arg1[] = "--edition";
  char arg2[] = "2021";
  char* argv[] = {arg0, arg1, arg2, nullptr};
  pid_t pid;
  // Searches PATH and returns an error number instead of setting errno. A program that cannot be
  // run may also show up as a child that exits with 127, which the status check at the end
  // catches.
  int rc = posix_spawnp(&pid, "rustfmt", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(in_pipe[0]);
  close(out_pipe[1]);
  if (rc != 0) {
    close(in_pipe[1]);
    close(out_pipe[0]);
    return false;
  }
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
  // Runs even after a failed write or read, so that the child is reaped and leaves no zombie; an
  // interrupting signal just restarts the wait.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!wrote || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  *out = std::move(result);
  return true;
}

}  // namespace

#endif

bool rustfmt(const std::string& text, std::string* out) {
  // Set to any value, the variable turns rustfmt off before a process is started.
  if (std::getenv("TARNWICK_EXPAND_NO_RUSTFMT") != nullptr) return false;
  return format_through_rustfmt(text, out);
}
