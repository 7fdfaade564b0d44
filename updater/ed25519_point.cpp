/*
 * Decides whether 32 bytes are a usable Ed25519 public key, using OpenSSL big numbers for the
 * field arithmetic. IsStrongEd25519Point reads y and the sign bit from the little-endian bytes,
 * asks Field to recover the matching x on the curve, then doubles the point three times. Field
 * owns its BN_CTX, the prime and d, and a fresh Field is built on each call.
 */
#include "updater/ed25519_point.h"

#include <openssl/bn.h>

#include <array>
#include <memory>

namespace updater {
namespace {

constexpr std::size_t kEncodedBytes = 32;

using Number = std::unique_ptr<BIGNUM, decltype(&BN_free)>;

Number NewNumber() { return {BN_new(), BN_free}; }

// The arithmetic of the field of 2^255 - 19 on affine points of -x^2 + y^2 = 1 + d x^2 y^2.
class Field {
public:
    // The prime is made by setting bit 255 on zero and subtracting 19. d is (p - 121665) times the
    // inverse of 121666, so d is already reduced mod p before any point arithmetic uses it.
    Field() : context_(BN_CTX_new(), BN_CTX_free), prime_(NewNumber()), d_(NewNumber()) {
        BN_set_bit(prime_.get(), 255);
        BN_sub_word(prime_.get(), 19);
        // d = -121665 / 121666
        Number denominator = NewNumber();
        BN_set_word(denominator.get(), 121666);
        BN_set_word(d_.get(), 121665);
        BN_sub(d_.get(), prime_.get(), d_.get());
        BN_mod_inverse(denominator.get(), denominator.get(), prime_.get(), context_.get());
        mul(d_.get(), d_.get(), denominator.get());
    }

    const BIGNUM* prime() const { return prime_.get(); }

    void mul(BIGNUM* out, const BIGNUM* a, const BIGNUM* b) { BN_mod_mul(out, a, b, prime_.get(), context_.get()); }
    void add(BIGNUM* out, const BIGNUM* a, const BIGNUM* b) { BN_mod_add(out, a, b, prime_.get(), context_.get()); }
    bool divide(BIGNUM* out, const BIGNUM* a, const BIGNUM* b) {
        Number inverse = NewNumber();
        if (!BN_mod_inverse(inverse.get(), b, prime_.get(), context_.get()))
            return false;
        mul(out, a, inverse.get());
        return true;
    }

    // The x of the point with this y and the sign bit; false when no point has this y.
    bool recoverX(BIGNUM* x, const BIGNUM* y, bool odd) {
        Number y2 = NewNumber();
        Number u = NewNumber();
        Number v = NewNumber();
        mul(y2.get(), y, y);
        BN_mod_sub(u.get(), y2.get(), BN_value_one(), prime_.get(), context_.get());
        mul(v.get(), d_.get(), y2.get());
        add(v.get(), v.get(), BN_value_one());
        Number x2 = NewNumber();
        // A y with no x fails here in either of two ways: 1 + d y^2 has no inverse, or (y^2 -
        // 1)/(1 + d y^2) has no square root mod p.
        if (!divide(x2.get(), u.get(), v.get()) || !BN_mod_sqrt(x, x2.get(), prime_.get(), context_.get()))
            return false;
        // x = 0 has no odd twin, so a set sign bit with it is a non-canonical encoding. Example: y
        // = 1 gives u = 0 and x = 0, which is accepted only with the bit clear.
        if (BN_is_zero(x))
            return !odd;
        // p is odd, so p - x has the other parity and is the other root.
        if (BN_is_odd(x) != odd)
            BN_sub(x, prime_.get(), x);
        return true;
    }

    // (x, y) doubled: x' = 2xy / (1 + d x^2 y^2), y' = (y^2 + x^2) / (1 - d x^2 y^2).
    bool doublePoint(BIGNUM* x, BIGNUM* y) {
        Number xy = NewNumber();
        Number dxy2 = NewNumber();
        Number squares = NewNumber();
        Number y2 = NewNumber();
        mul(xy.get(), x, y);
        mul(dxy2.get(), xy.get(), xy.get());
        mul(dxy2.get(), dxy2.get(), d_.get());
        mul(squares.get(), x, x);
        mul(y2.get(), y, y);
        add(squares.get(), squares.get(), y2.get());
        Number plus = NewNumber();
        Number minus = NewNumber();
        add(plus.get(), BN_value_one(), dxy2.get());
        BN_mod_sub(minus.get(), BN_value_one(), dxy2.get(), prime_.get(), context_.get());
        add(xy.get(), xy.get(), xy.get());
        return divide(x, xy.get(), plus.get()) && divide(y, squares.get(), minus.get());
    }

private:
    std::unique_ptr<BN_CTX, decltype(&BN_CTX_free)> context_;
    Number prime_;
    Number d_;
};

} // namespace

bool IsStrongEd25519Point(std::string_view encoded) {
    if (encoded.size() != kEncodedBytes)
        return false;
    std::array<unsigned char, kEncodedBytes> bytes{};
    std::copy(encoded.begin(), encoded.end(), bytes.begin());
    // The top bit of byte 31 is the sign of x, not part of y, so it is cleared before y is read
    // little-endian.
    const bool odd = (bytes.back() & 0x80) != 0;
    bytes.back() &= 0x7F;
    Field field;
    Number x = NewNumber();
    Number y = NewNumber();
    BN_lebin2bn(bytes.data(), static_cast<int>(bytes.size()), y.get());
    // A y equal to p or above is a second encoding of a smaller y, and it is refused.
    if (BN_cmp(y.get(), field.prime()) >= 0 || !field.recoverX(x.get(), y.get(), odd))
        return false;
    // Three doublings give eight times the point, which is the neutral point (0, 1) for each point
    // of small order. For y = 1 the point stays (0, 1) through every doubling, and the key is
    // refused at the end.
    for (int doubling = 0; doubling < 3; ++doubling) {
        if (!field.doublePoint(x.get(), y.get()))
            return false;
    }
    return !BN_is_zero(x.get());
}

} // namespace updater
