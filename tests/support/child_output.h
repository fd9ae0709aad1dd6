// For tests that start a child process: read its output to the end while waiting for it. A child that
// prints more than a pipe holds (64 KB) blocks in write until someone reads, so a parent that stops
// reading and waits would wait for ever.
#pragma once

#include <errno.h>
#include <unistd.h>

#include <string>

// Everything written to `fd` until every writer has closed it (the child ended); `fd` stays open.
inline std::string ReadToEnd(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            return text;
        }
    }
}
