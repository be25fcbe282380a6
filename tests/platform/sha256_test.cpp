/*
 * Checks SHA-256 against known digests, and checks that a text fed in pieces gives the same digest
 * as one call.
 */
#include "platform/Sha256.h"

#include <gtest/gtest.h>

using platform::Sha256;

TEST(Sha256, KnownDigests)
{
    // The 56-byte input leaves its 64-byte block too little room for the padding and length, so a
    // second block is needed.
    struct Case {
        std::string input;
        const char* digest;
    } cases[] = {
        { "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855" },
        { "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad" },
        { "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1" },
        { std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0" },
    };
    for (auto& c : cases)
        EXPECT_EQ(Sha256::hex(c.input.data(), c.input.size()), c.digest) << c.input.size();
}

TEST(Sha256, PiecewiseEqualsWhole)
{
    std::string text(300, 'x');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = char('a' + i % 26);
    // Sizes just below, at and just above the 64-byte block make pieces end at shifting places
    // within a block.
    for (size_t step : { 1u, 7u, 63u, 64u, 65u }) {
        Sha256 h;
        // The last piece may be shorter: step 64 gives four pieces of 64 and one of 44.
        for (size_t i = 0; i < text.size(); i += step)
            h.update(text.data() + i, std::min(step, text.size() - i));
        EXPECT_EQ(h.finishHex(), Sha256::hex(text.data(), text.size())) << step;
    }
}
