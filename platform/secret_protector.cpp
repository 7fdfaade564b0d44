#include "platform/secret_protector.h"

#include "platform/exclusive_file.h"
#include "platform/private_folder.h"
#include "platform/program_paths.h"
#include "platform/system_error_text.h"

#include <QByteArray>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <memory>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr std::string_view kMark = "QVP1:";
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext NewContext() {
    return CipherContext(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
}

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// The mark is authenticated too, so a value cannot be moved to another format version.
bool AddMark(EVP_CIPHER_CTX* context) {
    int ignored = 0;
    return EVP_EncryptUpdate(context, nullptr, &ignored, Bytes(kMark), static_cast<int>(kMark.size())) == 1;
}

std::optional<std::string> Encrypt(const unsigned char* key, std::string_view plain) {
    std::string sealed(kNonceSize + plain.size() + kTagSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(sealed.data());
    CipherContext context = NewContext();
    int length = 0;
    int finalLength = 0;
    bool ok = context && RAND_bytes(out, kNonceSize) == 1 &&
              EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key, out) == 1 &&
              AddMark(context.get()) &&
              EVP_EncryptUpdate(context.get(), out + kNonceSize, &length, Bytes(plain),
                                static_cast<int>(plain.size())) == 1 &&
              EVP_EncryptFinal_ex(context.get(), out + kNonceSize + length, &finalLength) == 1 &&
              EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize,
                                  out + kNonceSize + plain.size()) == 1;
    if (!ok)
        return std::nullopt;
    return sealed;
}

std::optional<std::string> Decrypt(const unsigned char* key, const QByteArray& sealed) {
    if (sealed.size() < kNonceSize + kTagSize)
        return std::nullopt;
    const auto* in = reinterpret_cast<const unsigned char*>(sealed.constData());
    const int cipherSize = static_cast<int>(sealed.size()) - kNonceSize - kTagSize;
    std::string plain(static_cast<size_t>(cipherSize), '\0');
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    std::array<unsigned char, kTagSize> tag{};
    std::copy(in + kNonceSize + cipherSize, in + sealed.size(), tag.begin());
    CipherContext context = NewContext();
    int length = 0;
    int finalLength = 0;
    int ignored = 0;
    bool ok = context && EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key, in) == 1 &&
              EVP_DecryptUpdate(context.get(), nullptr, &ignored, Bytes(kMark),
                                static_cast<int>(kMark.size())) == 1 &&
              EVP_DecryptUpdate(context.get(), out, &length, in + kNonceSize, cipherSize) == 1 &&
              EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1 &&
              EVP_DecryptFinal_ex(context.get(), out + length, &finalLength) == 1;
    if (!ok)
        return std::nullopt;
    return plain;
}

// The file's bytes (at most one more than a key), or nothing with the condition that says why.
// A key that someone else could have read, changed or planted is not used: its folder and the file
// itself must be this user's alone, and the file is never reached through a link.
std::optional<std::string> ReadKeyFile(const fs::path& file, KeyCondition& condition) {
    condition = {};
    if (std::string problem = PrivateFolderProblem(file.parent_path()); !problem.empty()) {
        condition = {KeyState::Unsafe, file.parent_path().string() + ": " + problem};
        return std::nullopt;
    }
    // Non-blocking, so that a pipe in the key's place cannot hang the start.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        condition = errno == ENOENT ? KeyCondition{KeyState::Missing, {}}
                    : errno == ELOOP ? KeyCondition{KeyState::Unsafe, "シンボリックリンクです"}
                                     : KeyCondition{KeyState::Unreadable, SystemErrorText(errno)};
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        condition = {KeyState::Unreadable, "通常のファイルではありません"};
        return std::nullopt;
    }
    if (std::string problem = PrivateFileProblem(fd); !problem.empty()) {
        ::close(fd);
        condition = {KeyState::Unsafe, problem};
        return std::nullopt;
    }
    std::string bytes(33, '\0');
    ssize_t got = ::read(fd, bytes.data(), bytes.size());
    const int readError = errno;
    ::close(fd);
    if (got < 0) {
        condition = {KeyState::Unreadable, SystemErrorText(readError)};
        return std::nullopt;
    }
    bytes.resize(static_cast<size_t>(got));
    condition.state = bytes.size() == 32 ? KeyState::Usable : KeyState::Damaged;
    return bytes;
}

// Makes the key file, never in place of one another process made meanwhile (that one is as good):
// "" when a key is there now, else why not, in the system's words.
std::string CreateKeyFile(const fs::path& file) {
    std::string key(32, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), static_cast<int>(key.size())) != 1)
        return "乱数を得られません";
    const int error = CreatePrivateFileExclusively(file, key);
    return error == 0 || error == EEXIST ? std::string() : SystemErrorText(error);
}

} // namespace

SecretProtector::SecretProtector() : SecretProtector(UserConfigFolder() / "secret.key") {}

SecretProtector::SecretProtector(fs::path keyFile) : keyFile_(std::move(keyFile)) {}

bool SecretProtector::IsProtected(std::string_view stored) {
    return stored.starts_with(kMark);
}

const SecretProtector::Key* SecretProtector::LoadKey(bool createWhenMissing) {
    if (key_)
        return &*key_;
    auto bytes = ReadKeyFile(keyFile_, condition_);
    if (condition_.state == KeyState::Missing && createWhenMissing && MayCreateKey()) {
        creationFailure_ = CreateKeyFile(keyFile_);
        if (creationFailure_.empty())
            bytes = ReadKeyFile(keyFile_, condition_);
    }
    // A damaged key file is left alone: replacing it would lose every secret it still protects.
    if (condition_.state != KeyState::Usable)
        return nullptr;
    key_.emplace();
    std::copy(bytes->begin(), bytes->end(), key_->begin());
    return &*key_;
}

// A new key in place of a missing one makes every value stored under the old key unreadable for good,
// even if the old file comes back; so it is made then only with the user's consent.
bool SecretProtector::MayCreateKey() {
    if (!protectedWithoutKey_)
        return true;
    if (!consentAnswer_)
        consentAnswer_ = consent_ && consent_();
    return *consentAnswer_;
}

KeyCondition SecretProtector::keyCondition() {
    LoadKey(false);
    if (condition_.state == KeyState::Missing && !creationFailure_.empty())
        return {KeyState::NotCreated, creationFailure_};
    return condition_;
}

std::optional<std::string> SecretProtector::protect(std::string_view plain) {
    if (plain.empty())
        return std::string();
    const Key* key = LoadKey(true);
    if (!key) {
        refusedForKey_ = true;
        return std::nullopt;
    }
    auto sealed = Encrypt(key->data(), plain);
    if (!sealed)
        return std::nullopt;
    QByteArray encoded =
        QByteArray::fromRawData(sealed->data(), static_cast<qsizetype>(sealed->size())).toBase64();
    return std::string(kMark) + encoded.toStdString();
}

UnprotectedSecret SecretProtector::unprotect(std::string_view stored) {
    if (!IsProtected(stored))
        return {SecretState::Plain, std::string(stored)};
    stored.remove_prefix(kMark.size());
    auto decoded =
        QByteArray::fromBase64Encoding(QByteArray(stored.data(), static_cast<qsizetype>(stored.size())),
                                       QByteArray::AbortOnBase64DecodingErrors);
    const Key* key = decoded ? LoadKey(false) : nullptr;
    if (decoded && condition_.state == KeyState::Missing)
        protectedWithoutKey_ = true;
    auto plain = key ? Decrypt(key->data(), *decoded) : std::nullopt;
    if (!plain)
        return {SecretState::Unreadable, std::string()};
    return {SecretState::Decrypted, std::move(*plain)};
}

} // namespace platform
