#include "tests/support/run_program.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace kalvo_test {
namespace {

// An unlinked temporary file, open for reading and writing; -1 on failure.
int AnonymousFile() {
  std::error_code ignored;
  std::string name = (std::filesystem::temp_directory_path(ignored) / "kalvo-run-XXXXXX").string();
  const int fd = mkstemp(name.data());
  if (fd >= 0) unlink(name.c_str());
  return fd;
}

// Everything written to `fd`, from its start.
std::string ReadAll(int fd) {
  std::string bytes;
  if (lseek(fd, 0, SEEK_SET) != 0) return bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
      bytes.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      return bytes;
    }
  }
}

// Starts the program with stdout and stderr on `out` and `err` and waits for
// it; the exit status, or -1 with `failure` set.
int SpawnAndWait(const std::vector<std::string>& argv, int out, int err, std::string& failure) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  pid_t pid = 0;
  const int spawnError = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawnError != 0) {
    failure = "cannot start " + argv[0] + ": " + std::strerror(spawnError);
    return -1;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      failure = "waitpid failed for " + argv[0];
      return -1;
    }
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

ProgramRun RunProgram(const std::vector<std::string>& argv) {
  ProgramRun run;
  if (argv.empty()) {
    run.err = "no program to run";
    return run;
  }
  const int out = AnonymousFile();
  const int err = AnonymousFile();
  if (out < 0 || err < 0) {
    run.err = "cannot make a temporary file for the output of " + argv[0];
  } else {
    std::string failure;
    run.exitCode = SpawnAndWait(argv, out, err, failure);
    run.out = ReadAll(out);
    run.err = failure.empty() ? ReadAll(err) : failure;
  }
  if (out >= 0) close(out);
  if (err >= 0) close(err);
  return run;
}

}  // namespace kalvo_test
