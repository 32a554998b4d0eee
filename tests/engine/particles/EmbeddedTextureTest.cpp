// Pictures carried inside particle files: base64 and gzip checked against Python's encoders.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "particles/EmbeddedTexture.h"

using namespace engine;

namespace {

std::string python(const std::string& code) {
    std::string command = "python3 -c \"" + code + "\"";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    char buffer[4096];
    size_t n;
    while (pipe && (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0) out.append(buffer, n);
    return out;
}

TEST(EmbeddedTexture, DecodesWhatPythonEncodes) {
    // 3000 bytes of a pattern, gzip'd and base64'd with line breaks by Python
    std::string encoded = python(
        "import base64, gzip, sys; data = bytes((i * 7) % 251 for i in range(3000)); "
        "sys.stdout.write(base64.encodebytes(gzip.compress(data)).decode())");
    ASSERT_FALSE(encoded.empty());
    std::string packed, plain;
    ASSERT_TRUE(decodeBase64(encoded, packed));
    ASSERT_TRUE(gunzip(packed, plain, 1 << 20));
    ASSERT_EQ(plain.size(), 3000u);
    for (size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(uint8_t(plain[i]), (i * 7) % 251) << i;

    EXPECT_FALSE(gunzip(packed, plain, 1000));                            // over the limit
    EXPECT_FALSE(gunzip(packed.substr(0, packed.size() / 2), plain, 1 << 20)); // cut short
    EXPECT_FALSE(gunzip("not gzip at all", plain, 1 << 20));
    EXPECT_FALSE(decodeBase64("abc$", packed));
    EXPECT_EQ(textureFromEmbeddedData("x.png", "!!!"), nullptr);
}

} // namespace
