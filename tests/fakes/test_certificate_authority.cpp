/*
 * Creates a throwaway certificate authority in memory and issues server certificates from it. The
 * constructor makes a P-256 key and a self-signed CA certificate; issue makes a fresh key per call
 * and signs a leaf certificate for the given names with the authority's key. certificatePem
 * exports only the authority's certificate. OpenSSL failures that Check covers become
 * std::runtime_error.
 */
#include "tests/fakes/test_certificate_authority.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <stdexcept>

namespace fakes {

namespace {

// Both offsets are counted from the moment NewCertificate runs: valid from an hour before it until
// a day after it.
constexpr long kValidFromSeconds = -3600;
constexpr long kValidForSeconds = 24 * 3600;

void Check(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("test certificate: ") + what);
}

KeyPtr NewKey() {
    KeyPtr key(EVP_EC_gen("P-256"));
    Check(key != nullptr, "key generation");
    return key;
}

long NextSerial() {
    // One atomic counter shared by the process gives each certificate, the authority's included, a
    // distinct serial starting at 1.
    static std::atomic<long> serial{1};
    return serial++;
}

void AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX context;
    // Passing issuer and subject lets "hash" use the subject's public key and "keyid:always" the
    // issuer's identifier, so the public key must be set first.
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    Check(extension != nullptr, "extension");
    // X509_add_ext stores its own copy, which is why the extension is freed right away.
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

CertificatePtr NewCertificate(EVP_PKEY* key, const std::string& commonName) {
    CertificatePtr cert(X509_new());
    Check(cert != nullptr, "allocation");
    // Version value 2 is X.509 v3, which the extensions added later require.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), NextSerial());
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), kValidFromSeconds);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), kValidForSeconds);
    X509_set_pubkey(cert.get(), key);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(cert.get()), "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    return cert;
}

std::string AltNames(const std::vector<std::string>& hostNames) {
    std::string names;
    // For {"a.localhost", "b.localhost"} this gives "DNS:a.localhost,DNS:b.localhost".
    for (const auto& host : hostNames)
        names += (names.empty() ? "DNS:" : ",DNS:") + host;
    return names;
}

} // namespace

TestCertificateAuthority::TestCertificateAuthority() {
    root_.key = NewKey();
    root_.certificate = NewCertificate(root_.key.get(), "Quorvel Test CA");
    X509* cert = root_.certificate.get();
    // Setting the issuer to its own subject makes the root self-signed; it must precede signing.
    X509_set_issuer_name(cert, X509_get_subject_name(cert));
    AddExtension(cert, cert, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert, cert, NID_key_usage, "critical,keyCertSign,cRLSign");
    AddExtension(cert, cert, NID_subject_key_identifier, "hash");
    Check(X509_sign(cert, root_.key.get(), EVP_sha256()) > 0, "signing the authority");
}

ServerIdentity TestCertificateAuthority::issue(const std::vector<std::string>& hostNames) const {
    Check(!hostNames.empty(), "no host name");
    ServerIdentity identity;
    identity.key = NewKey();
    // The first name becomes the common name; every name goes into subjectAltName below.
    identity.certificate = NewCertificate(identity.key.get(), hostNames.front());
    X509* cert = identity.certificate.get();
    X509* issuer = root_.certificate.get();
    X509_set_issuer_name(cert, X509_get_subject_name(issuer));
    AddExtension(cert, issuer, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(cert, issuer, NID_key_usage, "critical,digitalSignature,keyEncipherment");
    AddExtension(cert, issuer, NID_ext_key_usage, "serverAuth");
    AddExtension(cert, issuer, NID_subject_key_identifier, "hash");
    // Copies the subject key identifier the constructor put on the authority's certificate.
    AddExtension(cert, issuer, NID_authority_key_identifier, "keyid:always");
    AddExtension(cert, issuer, NID_subject_alt_name, AltNames(hostNames));
    // Signing comes last, since an extension added after it would not be covered by the signature.
    Check(X509_sign(cert, root_.key.get(), EVP_sha256()) > 0, "signing the server certificate");
    return identity;
}

std::string TestCertificateAuthority::certificatePem() const {
    BIO* memory = BIO_new(BIO_s_mem());
    Check(memory != nullptr && PEM_write_bio_X509(memory, root_.certificate.get()) == 1, "PEM");
    char* data = nullptr;
    // The memory BIO owns data, so it is copied into pem before BIO_free.
    const long length = BIO_get_mem_data(memory, &data);
    std::string pem(data, static_cast<size_t>(length));
    BIO_free(memory);
    return pem;
}

} // namespace fakes
