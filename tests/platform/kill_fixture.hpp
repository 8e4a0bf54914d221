#pragma once
// A write killed at each of its system calls in turn. The write runs in a child that this
// process traces; the child is killed as it enters its n-th call, for n = 1, 2 ... until the
// write runs to its end, and after each kill the caller looks at what the write left. So no
// moment of a write goes untried, however short it is.

#include <csignal>
#include <cstdint>
#include <functional>
#include <optional>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fixture {

/// How one try of a write ended.
struct KillTry {
    bool ranWhole = false; ///< it ended before its n-th call: there is none to kill it at
    bool wrote = false;    ///< it ran whole and said that it wrote
    bool traced = true;    ///< false when the child could not be traced at all
    long call = -1;        ///< the number of the system call it was killed entering
};

/// Runs `write` in a traced child, killed as it enters its n-th system call (from 1).
inline KillTry killAtCall(const std::function<bool()>& write, int n) {
    KillTry out;
    const pid_t child = ::fork();
    if (child < 0) {
        out.traced = false;
        return out;
    }
    if (child == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(4);
        ::raise(SIGSTOP);
        ::_exit(write() ? 0 : 3);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        out.traced = false;
        return out;
    }
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    int entered = 0;
    long pass = 0; // a signal the child met, handed on to it
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, child, nullptr, pass);
        pass = 0;
        if (::waitpid(child, &status, 0) != child) break;
        if (WIFEXITED(status)) {
            out.ranWhole = true;
            out.wrote = WEXITSTATUS(status) == 0;
            out.traced = WEXITSTATUS(status) != 4;
            return out;
        }
        if (WIFSIGNALED(status)) break;
        if (!WIFSTOPPED(status)) continue;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            pass = WSTOPSIG(status);
            continue;
        }
        __ptrace_syscall_info info{};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof info, &info) <= 0) continue;
        if (info.op != PTRACE_SYSCALL_INFO_ENTRY || ++entered < n) continue;
        out.call = static_cast<long>(info.entry.nr);
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return out;
    }
    out.traced = false;
    return out;
}

/// Kills `write` at each of its system calls in turn, with `afterKill(n, call)` after the n-th
/// kill; then lets it run whole once. The number of kills, or -1 when the write could not be
/// traced or did not say that it wrote when it ran whole.
inline int killAtEveryCall(const std::function<bool()>& write,
                           const std::function<void(int n, long call)>& afterKill,
                           int most = 5000) {
    for (int n = 1; n <= most; ++n) {
        const auto t = killAtCall(write, n);
        if (!t.traced) return -1;
        if (t.ranWhole) return t.wrote ? n - 1 : -1;
        afterKill(n, t.call);
    }
    return -1;
}

} // namespace fixture
