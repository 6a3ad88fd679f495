#pragma once
// An X server of the test's own, started before the application object so that Qt connects to
// it. Xvfb chooses a free display itself and writes its number to a pipe (-displayfd): tests
// running side by side, and other programs' servers, never share a display.

#include <QString>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

class OwnXvfb {
public:
    OwnXvfb() {
        if (!OnPath("Xvfb")) {
            why_ = "Xvfb is not installed";
            return;
        }
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            why_ = "no pipe for Xvfb's display number";
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(pipeEnds[0]);
            const std::string fd = std::to_string(pipeEnds[1]);
            const int null = ::open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeEnds[1]);
        std::string number;
        pollfd in{pipeEnds[0], POLLIN, 0};
        char c = 0;
        // Xvfb writes the number and a line break once it accepts clients.
        while (pid_ > 0 && poll(&in, 1, 20000) > 0 && read(pipeEnds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(pipeEnds[0]);
        if (number.empty()) {
            why_ = "Xvfb did not start";
            Stop();
            return;
        }
        display_ = QString::fromStdString(":" + number);
    }
    ~OwnXvfb() { Stop(); }
    OwnXvfb(const OwnXvfb&) = delete;
    OwnXvfb& operator=(const OwnXvfb&) = delete;

    // ":N", or empty when there is no server; Why() says why not.
    const QString& Display() const { return display_; }
    const QString& Why() const { return why_; }

    static bool OnPath(const char* program) {
        const char* path = std::getenv("PATH");
        std::string folders = path ? path : "/usr/bin:/bin";
        for (size_t start = 0; start <= folders.size();) {
            const size_t end = std::min(folders.find(':', start), folders.size());
            const std::string candidate = folders.substr(start, end - start) + "/" + program;
            if (access(candidate.c_str(), X_OK) == 0) return true;
            start = end + 1;
        }
        return false;
    }

private:
    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    pid_t pid_ = -1;
    QString display_;
    QString why_;
};
