/*
 * Runs work in a forked child on Unix-like systems and passes its string answer back through a
 * pipe. The child writes a status byte, an eight-byte little-endian length and the bytes, then
 * exits. The parent reads until end of file or the deadline, kills the child on timeout or read
 * failure, and reaps it. It accepts the answer only when the child exited with 0, the status byte
 * is 1 and the length matches what arrived. Elsewhere the work runs in this process, and an
 * exception becomes nullopt.
 */
#include "io/isolated_call.h"

#if defined(__unix__) || defined(__APPLE__)
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#endif

namespace kombora {

#if defined(__unix__) || defined(__APPLE__)

namespace {

// The answer travels as one byte (1 = the work returned, 0 = it threw) and, after a 1, the
// eight-byte length and the bytes.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        // An interrupted write is retried; a write of 0 bytes counts as failure so the loop cannot
        // spin.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

[[noreturn]] void ChildMain(int fd, const std::function<std::string()>& work) {
    std::string answer;
    char ok = 1;
    try {
        answer = work();
    } catch (...) {
        ok = 0;
        answer.clear();
    }
    const auto size = static_cast<uint64_t>(answer.size());
    unsigned char header[9];
    header[0] = static_cast<unsigned char>(ok);
    for (int i = 0; i < 8; ++i) header[1 + i] = static_cast<unsigned char>(size >> (8 * i));
    // The exit code is 1 when the work threw or a write failed, so the parent rejects the answer
    // either way; _exit skips atexit handlers and static destructors copied from the parent.
    const bool sent = WriteAll(fd, reinterpret_cast<const char*>(header), sizeof header) &&
                      WriteAll(fd, answer.data(), answer.size());
    ::_exit(sent && ok ? 0 : 1);
}

// Reads everything the child sends until it closes its end or the time is up.
bool ReadAll(int fd, std::string& out, std::chrono::steady_clock::time_point deadline) {
    char buffer[65536];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        // Each poll waits at most one second, and the deadline is rechecked after it.
        const int ready = ::poll(&p, 1, static_cast<int>(std::min<int64_t>(left.count(), 1000)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return false;
        if (ready == 0) continue;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // End of file means the child closed its end, so everything it sent has arrived.
        if (n == 0) return true;
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace

bool IsolationAvailable() {
    return true;
}

std::optional<std::string> RunIsolated(const std::function<std::string()>& work,
                                       std::chrono::milliseconds timeout) {
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(fds[0]);
        ChildMain(fds[1], work);
    }
    ::close(fds[1]);
    std::string received;
    // The parent closed its copy of the write end just above; without that, read would never see
    // end of file.
    const bool whole = ReadAll(fds[0], received, std::chrono::steady_clock::now() + timeout);
    ::close(fds[0]);
    // After a timeout or read error the child may still be running; killing it keeps waitpid from
    // blocking.
    if (!whole) ::kill(child, SIGKILL);
    int status = 0;
    // Reaping the child, retried on EINTR, so it does not stay behind as a zombie.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!whole || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    if (received.size() < 9 || received[0] != 1) return std::nullopt;
    uint64_t size = 0;
    for (int i = 0; i < 8; ++i) {
        size |= static_cast<uint64_t>(static_cast<unsigned char>(received[1 + i])) << (8 * i);
    }
    // A length that disagrees with the bytes received means the answer arrived incomplete.
    if (size != received.size() - 9) return std::nullopt;
    return received.substr(9);
}

#else

bool IsolationAvailable() {
    return false;
}

// No timeout applies here; the work runs to its end in this process.
std::optional<std::string> RunIsolated(const std::function<std::string()>& work,
                                       std::chrono::milliseconds) {
    try {
        return work();
    } catch (...) {
        return std::nullopt;
    }
}

#endif

}  // namespace kombora
