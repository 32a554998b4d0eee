#include "Common/CommonFunction.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// lrand48() yields 0 <= r < 2^31; this factor maps it onto [0, 1) before rounding.
constexpr float kDrawScale = 4.656613e-10f; // 2^-31

} // namespace

float CommonFunction::random(float a, float b) {
    float draw = static_cast<float>(lrand48());
    float value = a + (b - a) * draw * kDrawScale;
    // The largest draws round up to exactly b in single precision; keep them below it.
    if (b > a && !(value < b)) value = std::nextafter(b, a);
    return value;
}

int CommonFunction::random(int a, int b) {
    double value = std::trunc(static_cast<double>(random(static_cast<float>(a), static_cast<float>(b))));
    // Truncation toward zero can reach b when b <= 0, and the float form of a large int can
    // fall outside [a, b); the result stays a member of the half-open range either way.
    if (b > a) return static_cast<int>(std::clamp(value, static_cast<double>(a), static_cast<double>(b) - 1));
    return static_cast<int>(std::clamp(value, static_cast<double>(std::min(a, b)),
                                       static_cast<double>(std::max(a, b))));
}

float CommonFunction::getSoundPercent(int v) {
    v = std::clamp(v, 0, 100);
    if (v == 0) return 0.0f;
    int q = 100 / v;
    return (static_cast<float>(v) / 100.0f) / powf(1.2f, static_cast<float>(q - 1));
}

float CommonFunction::angleInScreen(engine::Point from, engine::Point to) {
    float dySingle = to.y - from.y;
    float dxSingle = to.x - from.x;
    double dy = dySingle;
    double dx = dxSingle;
    if (dx == 0 || dy == 0) return 0.0f;
    double t = std::atan(std::fabs(dy) / std::fabs(dx)) * 180.0 / M_PI;
    if (dy > 0 && dx > 0) return static_cast<float>(t);
    if (dy > 0 && dx < 0) return static_cast<float>(180.0 - t);
    if (dy < 0 && dx < 0) return static_cast<float>(180.0 + t);
    if (dy < 0 && dx > 0) return static_cast<float>(360.0 - t);
    return 0.0f; // not a number on either axis
}

std::vector<int> CommonFunction::removeVectorIntValue(std::vector<int> v, int value) {
    v.erase(std::remove(v.begin(), v.end(), value), v.end());
    return v;
}

bool CommonFunction::checkNetworking() { return true; }
