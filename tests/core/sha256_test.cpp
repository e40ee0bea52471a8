// The signature of cache files: SHA-256 and HMAC-SHA-256 against published test vectors.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/sha256.h"

namespace aegis::testing {
namespace {

// Compares digests with known answers as lowercase hex text, then checks keyed signatures and
// digest equality. bytesOf only views the string's bytes, so the string must outlive the call that
// reads them; the temporaries passed here last until the end of their full expression.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string hex(const Sha256Digest& digest) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    // The high four bits come first, so the byte 0xba gives digits[11] and digits[10], "ba".
    for (const std::uint8_t b : digest) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

TEST(Sha256, MatchesPublishedDigests) {
    EXPECT_EQ(hex(sha256(bytesOf(""))), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(hex(sha256(bytesOf("abc"))), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // 56 bytes: the padding no longer fits the first block.
    EXPECT_EQ(hex(sha256(bytesOf("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"))),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // A million bytes fill exactly 15625 blocks of 64, so the padding needs a block of its own.
    EXPECT_EQ(hex(sha256(bytesOf(std::string(1000000, 'a')))),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Sha256, HmacMatchesPublishedSignaturesAndSignsPartsAsOneRun) {
    const std::string key = "Jefe";
    EXPECT_EQ(hex(hmacSha256(bytesOf(key), {bytesOf("what do ya want for nothing?")})),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // A key longer than a block is hashed first.
    const std::string longKey(131, '\xaa');
    EXPECT_EQ(hex(hmacSha256(bytesOf(longKey), {bytesOf("Test Using Larger Than Block-Size Key - Hash Key First")})),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
    // The split must leave no mark: a separator or length mixed in between parts would change the
    // signature.
    EXPECT_EQ(hmacSha256(bytesOf(key), {bytesOf("what do ya "), bytesOf("want for nothing?")}),
              hmacSha256(bytesOf(key), {bytesOf("what do ya want for nothing?")}));

    Sha256Digest a = sha256(bytesOf("abc")), b = a;
    EXPECT_TRUE(sameDigest(a, b));
    // Flips one bit in the last byte, which a comparison that stopped short of all 32 bytes would
    // miss.
    b[31] ^= 1;
    EXPECT_FALSE(sameDigest(a, b));
}

}  // namespace
}  // namespace aegis::testing
