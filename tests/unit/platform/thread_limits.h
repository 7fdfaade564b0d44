#pragma once
// Limits of another file system or of an ordinary user, laid on the system calls of one thread only:
// the test meets them as a user on such a file system would, and the rest of the process does not.

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <linux/capability.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

// What the file system of the step refuses.
enum class FileSystemLimit {
    NoHardLinks,                           // link() fails with EPERM, as on FAT, exFAT and many FUSE mounts
    NoHardLinksNorNoReplaceRename,         // and a rename told not to replace fails with EINVAL as well
    NoHardLinksNorNoReplaceRenameNorLocks, // and flock() fails with ENOLCK as well
};

namespace thread_limits {

inline sock_filter Statement(unsigned short code, unsigned value) {
    return BPF_STMT(code, value);
}

inline sock_filter JumpIf(unsigned short test, unsigned value, unsigned char skipWhenTrue,
                          unsigned char skipWhenFalse) {
    return BPF_JUMP(BPF_JMP | test | BPF_K, value, skipWhenTrue, skipWhenFalse);
}

// The filter that answers the refused calls with their error and lets every other call through.
inline std::vector<sock_filter> Filter(FileSystemLimit limit) {
    static_assert(std::endian::native == std::endian::little, "reads the low word of an argument");
    const unsigned refuseLink = SECCOMP_RET_ERRNO | EPERM;
    std::vector<sock_filter> filter{Statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
#ifdef SYS_link
    filter.push_back(JumpIf(BPF_JEQ, SYS_link, 0, 1));
    filter.push_back(Statement(BPF_RET | BPF_K, refuseLink));
#endif
    filter.push_back(JumpIf(BPF_JEQ, SYS_linkat, 0, 1));
    filter.push_back(Statement(BPF_RET | BPF_K, refuseLink));
    if (limit == FileSystemLimit::NoHardLinksNorNoReplaceRenameNorLocks) {
        filter.push_back(JumpIf(BPF_JEQ, SYS_flock, 0, 1));
        filter.push_back(Statement(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOLCK));
    }
    if (limit != FileSystemLimit::NoHardLinks) {
        filter.push_back(JumpIf(BPF_JEQ, SYS_renameat2, 0, 3));
        filter.push_back(Statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args) + 4 * sizeof(__u64)));
        filter.push_back(JumpIf(BPF_JSET, RENAME_NOREPLACE, 0, 1));
        filter.push_back(Statement(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EINVAL));
    }
    filter.push_back(Statement(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    return filter;
}

inline bool LimitThisThread(FileSystemLimit limit) {
    std::vector<sock_filter> filter = Filter(limit);
    sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
}

} // namespace thread_limits

// Runs the step on a thread of its own on which the calls the limit names fail; the limit ends with
// the thread.
inline void RunOnFileSystemWith(FileSystemLimit limit, const std::function<void()>& step) {
    bool limited = false;
    std::thread([&] {
        limited = thread_limits::LimitThisThread(limit);
        if (limited)
            step();
    }).join();
    ASSERT_TRUE(limited) << "the thread's system calls could not be limited";
}

// While it lives, the thread that made it cannot override file permissions, so that a folder without
// write permission refuses root too; as an ordinary user it changes nothing.
class NoPermissionOverride {
public:
    NoPermissionOverride() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        EXPECT_EQ(::syscall(SYS_capget, &header_, saved_), 0);
        __user_cap_data_struct limited[2] = {saved_[0], saved_[1]};
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            limited[capability / 32].effective &= ~(1u << (capability % 32));
        EXPECT_EQ(::syscall(SYS_capset, &header_, limited), 0);
    }
    ~NoPermissionOverride() { ::syscall(SYS_capset, &header_, saved_); }
    NoPermissionOverride(const NoPermissionOverride&) = delete;
    NoPermissionOverride& operator=(const NoPermissionOverride&) = delete;

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
};
