/*
 * Starts a program with its standard error on a pipe, times the first paint it announces there,
 * and picks its peak memory from the same text once the pipe has closed.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs a program to its end with its output discarded: the wall seconds until
// it reports its first paint, and the peak resident size in kB it reports of
// itself as it ends.
inline std::pair<double, long> runProcess(const QStringList &args)
{
    // argv points into these buffers, so they are all filled before the first pointer is taken.
    std::vector<QByteArray> bytes;
    for (const QString &a : args)
        bytes.push_back(QFile::encodeName(a));
    std::vector<char *> argv;
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0)
        return {0, 0};
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(fds[1], 2);
        close(fds[0]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The parent's write end has to go, or read() would never see the end of the pipe.
    close(fds[1]);
    QByteArray report;
    char buf[4096];
    double s = 0;
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) {
        report.append(buf, n);
        // Searches all the text so far, since the marker may be split between two reads.
        if (s == 0 && report.contains("painted\n"))
            s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (s == 0)
        s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    long peak = 0;
    // From "peak 51234 kB" the number 51234 is kept; the last such line counts.
    for (const QByteArray &line : report.split('\n'))
        if (line.startsWith("peak "))
            peak = line.mid(5).split(' ').value(0).toLong();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "  %s ended with status %d\n", argv[0], status);
    return {s, peak};
}
