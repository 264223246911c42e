/*
 * Opens a file, judges it by its descriptor and only then reads it, up to a given bound. Checking
 * the open descriptor instead of the path means that the file judged is the file read. Every
 * failure leaves the text empty and returns a kind with a message, and Fd closes the descriptor on
 * each way out.
 */
#include "platform/content/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace sk {

namespace {

struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

using Kind = InputFileProblem::Kind;

InputFileProblem Failed(Kind kind, std::string message) { return {kind, std::move(message)}; }
InputFileProblem TooLarge(size_t maxBytes) {
    return Failed(Kind::TooLarge, "is larger than " + std::to_string(maxBytes) + " bytes");
}

}  // namespace

InputFileProblem ReadInputFile(const std::string& path, size_t maxBytes, std::string& text) {
    text.clear();
    // Not blocking: opening a pipe for reading would otherwise wait for a writer.
    Fd f{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (f.fd < 0) return Failed(Kind::CannotOpen, std::string("cannot be opened (") + std::strerror(errno) + ")");
    struct stat st {};
    if (::fstat(f.fd, &st) != 0)
        return Failed(Kind::CannotRead, std::string("cannot be read (") + std::strerror(errno) + ")");
    if (S_ISDIR(st.st_mode)) return Failed(Kind::Folder, "is a folder, not a file");
    if (!S_ISREG(st.st_mode)) return Failed(Kind::NotRegular, "is not a regular file (a device, pipe or socket)");
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) return TooLarge(maxBytes);
    // Read to the bound and one byte past it: a file that grows while being read is still caught.
    text.resize(static_cast<size_t>(st.st_size) + 1);
    size_t got = 0;
    // The reported size is only a first guess, as files under /proc may report 0. With a bound of
    // 1000 and a reported 600, the buffer starts at 601 and grows to min(1001, 1202) = 1001;
    // filling that proves the file too large. The spare byte lets an unchanged file reach its end
    // without growing the buffer.
    for (;;) {
        if (got == text.size()) {
            if (text.size() > maxBytes) break;
            text.resize(std::min(maxBytes + 1, text.size() * 2));
        }
        const ssize_t n = ::read(f.fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            text.clear();
            return Failed(Kind::CannotRead, std::string("cannot be read (") + std::strerror(errno) + ")");
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    if (got > maxBytes) {
        text.clear();
        return TooLarge(maxBytes);
    }
    text.resize(got);
    return {};
}

}  // namespace sk
