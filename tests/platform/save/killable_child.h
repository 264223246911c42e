#pragma once
// A child process for crash tests: it runs a body that reports on a pipe until it is killed with
// SIGKILL at a moment the test chooses. The body must not return.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

namespace sk::test {

class KillableChild {
public:
    template <class Body>
    explicit KillableChild(Body&& body) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
        if (pid_ == 0) {
            ::close(fds[0]);
            body(fds[1]);
            ::_exit(0);
        }
        ::close(fds[1]);
        fd_ = fds[0];
    }
    ~KillableChild() {
        if (pid_ > 0) Kill();
        ::close(fd_);
    }
    KillableChild(const KillableChild&) = delete;
    KillableChild& operator=(const KillableChild&) = delete;

    // The read end of the child's pipe.
    int fd() const { return fd_; }
    // The wait status of the killed child.
    int Kill() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
};

// Reads the child's pipe until the deadline (or its end when none), or until the buffer holds
// `enough` bytes.
inline void Drain(int fd, std::string& buffer, std::optional<std::chrono::steady_clock::time_point> deadline,
                  size_t enough = SIZE_MAX) {
    char chunk[4096];
    while (buffer.size() < enough) {
        int timeout_ms = -1;
        if (deadline) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0) return;
            timeout_ms = static_cast<int>(left);
        }
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, timeout_ms);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return;
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        buffer.append(chunk, static_cast<size_t>(n));
    }
}

}  // namespace sk::test
