#pragma once

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <stdexcept>

// Each of these changes the process while it lives, and undoes that however the test ends, so that a failure
// leaves the later tests as they would be.

// No file may grow beyond `bytes`: a disk as full as that.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : usual_signal_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &usual_);
        const rlimit limited{bytes, usual_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &usual_);
        std::signal(SIGXFSZ, usual_signal_);
    }

private:
    rlimit usual_{};
    void (*usual_signal_)(int);
};

// Standard error goes to the file.
class StandardErrorTo {
public:
    explicit StandardErrorTo(std::FILE* file) : usual_((std::fflush(stderr), dup(STDERR_FILENO))) {
        if (usual_ < 0 || dup2(fileno(file), STDERR_FILENO) < 0) throw std::runtime_error("cannot redirect stderr");
    }
    StandardErrorTo(const StandardErrorTo&) = delete;
    ~StandardErrorTo() {
        std::fflush(stderr);
        dup2(usual_, STDERR_FILENO);
        close(usual_);
    }

private:
    int usual_;
};

// This thread is held to the permissions of files as any player is, even when the tests run as root.
class WithoutOverride {
public:
    WithoutOverride() {
        if (syscall(SYS_capget, &header_, usual_) != 0) throw std::runtime_error("cannot read the capabilities");
        __user_cap_data_struct fewer[2] = {usual_[0], usual_[1]};
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
            fewer[capability / 32].effective &= ~(1u << (capability % 32));
        }
        if (syscall(SYS_capset, &header_, fewer) != 0) throw std::runtime_error("cannot drop the capabilities");
    }
    WithoutOverride(const WithoutOverride&) = delete;
    ~WithoutOverride() { syscall(SYS_capset, &header_, usual_); }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct usual_[2]{};
};
