#pragma once

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

// A certificate for 127.0.0.1 that signs itself, and its key, made in the folder. Nothing trusts it but what is
// told to.
struct SelfSigned {
    explicit SelfSigned(const std::filesystem::path& folder)
        : certificate(folder / "certificate.pem"), key(folder / "key.pem") {
        const std::string command = fmt::format(
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=test "
            "-addext subjectAltName=IP:127.0.0.1 -out '{}' -keyout '{}' 2>/dev/null",
            certificate, key);
        if (std::system(command.c_str()) != 0) throw std::runtime_error("openssl could not make a certificate");
    }

    std::string certificate;
    std::string key;
};
