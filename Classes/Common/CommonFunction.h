#pragma once
// Static helpers the whole game shares: random numbers on the C library's 48-bit generator,
// the volume curve of the settings sliders, local date strings, an angle helper, an
// integer-vector utility, raw file reading and writing, and the converters between plain and
// encrypted save dictionaries.
#include <cstddef>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "engine/Geometry.h"
#include "engine/RefPtr.h"
#include "engine/Values.h"

class CommonFunction {
public:
    // a + (b - a) * lrand48() * 2^-31 in single precision: in [a, b) for b > a, never b.
    static float random(float a, float b);
    // The same value from the integers, truncated toward zero; for b > a always in [a, b).
    static int random(int a, int b);

    // Slider position 0-100 (clamped) to an engine volume 0.0-1.0, a stepped falling curve.
    static float getSoundPercent(int v);

    // Today's local date from the engine's clock, "%d-%02d-%02d".
    static std::string getDateNow();
    // The local date `days` days from today (negative: back), "%d-%02d-%02d"; "" when that
    // date lies beyond what the C library can represent.
    static std::string dateAdd(int days);

    // Polar angle in degrees [0, 360) of `to` seen from `from`, counter-clockwise from +x;
    // 0 when the two share an x or a y.
    static float angleInScreen(engine::Point from, engine::Point to);

    // A copy of `v` without any element equal to `value`, others in order.
    static std::vector<int> removeVectorIntValue(std::vector<int> v, int value);

    // Always true; the promotion icon asks before it shows itself.
    static bool checkNetworking();

    // Writes `length` bytes to `path` ("wb"); false when the file cannot be opened or written.
    static bool writeFile(const std::string& path, const char* bytes, std::size_t length);
    // Replaces a downloaded picture: false for null bytes or an empty path; a file already at
    // `path` is deleted first (a failed delete is logged); true when all `length` (> 0) bytes
    // were written.
    static bool saveImgDataToFile(const char* bytes, std::size_t length, const std::string& path);
    // The file's bytes, or "" when it cannot be opened.
    static std::string readFile(const std::string& path);

    // Each key and each text value encrypted on its own (CryptoAes::encodeAES with `key`), in
    // the input's order; entries whose value is not text are left out. Null input gives an
    // empty dictionary. The input is not changed.
    static engine::RefPtr<engine::Dictionary> encryptDictionary(
        const engine::Dictionary* plain, const std::string& key = settings::kSaveFileKey);
    // The reverse with CryptoAes::decodeAES; same rules.
    static engine::RefPtr<engine::Dictionary> decryptDictionary(
        const engine::Dictionary* stored, const std::string& key = settings::kSaveFileKey);
};
