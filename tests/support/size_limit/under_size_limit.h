// Runs a step of a test while files may grow to a given size only, the
// limit's signal ignored, so a write past it fails part-way, as on a full
// disk; the limit and the signal's action are put back after the step.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <functional>

inline void UnderSizeLimit(rlim_t bytes, const std::function<void()>& step) {
    rlimit was{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
    struct sigaction ignore {
    }, saved{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &saved);
    rlimit limit = was;
    limit.rlim_cur = bytes;
    const bool limited = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    if (limited) step();
    setrlimit(RLIMIT_FSIZE, &was);
    sigaction(SIGXFSZ, &saved, nullptr);
    ASSERT_TRUE(limited) << "the file size limit could not be set";
}
