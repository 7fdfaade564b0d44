#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>
#include <vector>

namespace fakes {

struct X509Deleter {
    void operator()(X509* cert) const { X509_free(cert); }
};
struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using CertificatePtr = std::unique_ptr<X509, X509Deleter>;
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyDeleter>;

// A certificate and its key, for a TLS fake.
struct ServerIdentity {
    CertificatePtr certificate;
    KeyPtr key;
};

// A certificate authority made at run time for one test process, so that no key is ever stored.
// Its certificates are valid from an hour ago for a day.
class TestCertificateAuthority {
  public:
    TestCertificateAuthority();

    // A server certificate for exactly these DNS names (no wildcards), signed by this authority.
    ServerIdentity issue(const std::vector<std::string>& hostNames) const;
    // The authority's certificate in PEM, for a client's CA file.
    std::string certificatePem() const;

  private:
    ServerIdentity root_;
};

} // namespace fakes
