// Particle files written by Python's plistlib are read key by key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <limits>

#include "engine/AutoreleasePool.h"
#include "engine/ParticleConfig.h"
#include "engine/Plist.h"
#include "engine/Values.h"

using namespace engine;

namespace {

// Each test gets its own files: the test runner runs tests of this program in parallel.
std::string writeWithPlistlib(const std::string& pythonDict) {
    // The running test's name makes the path unique, so each test may call this once; a second
    // call would overwrite the first file.
    std::string stem = std::string(BUBBLE_BINARY_DIR) + "/particle_config_peer_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::string path = stem + ".plist";
    std::string script = stem + ".py";
    // The argument is pasted in as Python source, so it may hold expressions such as 10**9. The
    // stream is a temporary that closes at the end of this statement, so the script is complete on
    // disk before Python runs it.
    std::ofstream(script) << "import plistlib\nd = " << pythonDict << "\nwith open('" << path
                          << "', 'wb') as f:\n    plistlib.dump(d, f)\n";
    // EXPECT and not ASSERT, since ASSERT can only be used in functions that return void. After a
    // failure the path is still returned, and the caller's read check runs.
    EXPECT_EQ(std::system(("python3 " + script).c_str()), 0);
    return path;
}

// A value and its variance differ, such as speed 120.5 and speedVariance 10, so a reader that
// swaps two keys is caught. Integers and reals are mixed on purpose of coverage: angle is written
// as 90.0 and angleVariance as 30, and both must arrive as floats.
TEST(ParticleConfigRead, ReadsEveryKeyOfADesignerFile) {
    std::string path = writeWithPlistlib(R"({
        'emitterType': 0, 'duration': 0.25, 'maxParticles': 40, 'angle': 90.0, 'angleVariance': 30,
        'speed': 120.5, 'speedVariance': 10, 'particleLifespan': 0.8, 'particleLifespanVariance': 0.2,
        'startParticleSize': 24, 'startParticleSizeVariance': 4, 'finishParticleSize': 2,
        'finishParticleSizeVariance': 1, 'rotationStart': 15, 'rotationStartVariance': 5,
        'rotationEnd': 180, 'rotationEndVariance': 20,
        'startColorRed': 1.0, 'startColorGreen': 0.5, 'startColorBlue': 0.25, 'startColorAlpha': 1.0,
        'startColorVarianceRed': 0.1, 'startColorVarianceGreen': 0.2, 'startColorVarianceBlue': 0.3,
        'startColorVarianceAlpha': 0.0, 'finishColorRed': 0.0, 'finishColorGreen': 0.1,
        'finishColorBlue': 0.9, 'finishColorAlpha': 0.0, 'finishColorVarianceRed': 0.05,
        'finishColorVarianceGreen': 0.06, 'finishColorVarianceBlue': 0.07, 'finishColorVarianceAlpha': 0.08,
        'gravityx': 3, 'gravityy': -250.0, 'radialAcceleration': -40, 'radialAccelVariance': 4,
        'tangentialAcceleration': 25, 'tangentialAccelVariance': 2.5, 'sourcePositionx': 160,
        'sourcePositiony': 240, 'sourcePositionVariancex': 12, 'sourcePositionVariancey': '7',
        'maxRadius': 100, 'maxRadiusVariance': 10, 'minRadius': 5, 'rotatePerSecond': 90,
        'rotatePerSecondVariance': 9, 'blendFuncSource': 770, 'blendFuncDestination': 1,
        'textureFileName': 'spark.png'})");
    // Declared before the read, so objects autoreleased while reading are let go when the test
    // ends.
    AutoreleasePool pool;
    ParticleConfig c;
    ASSERT_TRUE(readParticleConfig(dictionaryWithContentsOfFile(path), c));
    EXPECT_EQ(c.mode, EmitterMode::Gravity);
    EXPECT_FLOAT_EQ(c.duration, 0.25f);
    EXPECT_EQ(c.maxParticles, 40);
    EXPECT_FLOAT_EQ(c.angle, 90);
    EXPECT_FLOAT_EQ(c.angleVariance, 30);
    EXPECT_FLOAT_EQ(c.speed, 120.5f);
    EXPECT_FLOAT_EQ(c.speedVariance, 10);
    // Some fields have other names than their keys: particleLifespan fills life,
    // finishParticleSize fills endSize, and rotationStart fills startSpin.
    EXPECT_FLOAT_EQ(c.life, 0.8f);
    EXPECT_FLOAT_EQ(c.lifeVariance, 0.2f);
    EXPECT_FLOAT_EQ(c.startSize, 24);
    EXPECT_FLOAT_EQ(c.startSizeVariance, 4);
    EXPECT_FLOAT_EQ(c.endSize, 2);
    EXPECT_FLOAT_EQ(c.endSizeVariance, 1);
    EXPECT_FLOAT_EQ(c.startSpin, 15);
    EXPECT_FLOAT_EQ(c.startSpinVariance, 5);
    EXPECT_FLOAT_EQ(c.endSpin, 180);
    EXPECT_FLOAT_EQ(c.endSpinVariance, 20);
    EXPECT_FLOAT_EQ(c.startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(c.startColor.b, 0.25f);
    EXPECT_FLOAT_EQ(c.startColorVariance.b, 0.3f);
    EXPECT_FLOAT_EQ(c.endColor.b, 0.9f);
    EXPECT_FLOAT_EQ(c.endColorVariance.a, 0.08f);
    // Two separate keys, gravityx and gravityy, make one point.
    EXPECT_EQ(c.gravity, Point(3, -250));
    EXPECT_FLOAT_EQ(c.radialAcceleration, -40);
    EXPECT_FLOAT_EQ(c.radialAccelerationVariance, 4);
    EXPECT_FLOAT_EQ(c.tangentialAcceleration, 25);
    EXPECT_FLOAT_EQ(c.tangentialAccelerationVariance, 2.5f);
    EXPECT_EQ(c.sourcePosition, Point(160, 240));
    EXPECT_EQ(c.sourcePositionVariance, Point(12, 7)); // a number written as text counts too
    // The particle starts at maxRadius and ends at minRadius, so the larger number belongs to
    // startRadius.
    EXPECT_FLOAT_EQ(c.startRadius, 100);
    EXPECT_FLOAT_EQ(c.startRadiusVariance, 10);
    EXPECT_FLOAT_EQ(c.endRadius, 5);
    EXPECT_FLOAT_EQ(c.rotatePerSecond, 90);
    EXPECT_FLOAT_EQ(c.rotatePerSecondVariance, 9);
    // Depends on both blend keys of the file, 770 as source and 1 as destination.
    EXPECT_TRUE(c.isAdditive());
    EXPECT_EQ(c.textureFileName, "spark.png");
    EXPECT_FLOAT_EQ(c.emissionRate(), 50); // 40 particles over a 0.8 s life
}

TEST(ParticleConfigRead, ClampsImpossibleValuesAndRejectsNonParticleFiles) {
    // Python works out 10**9 before writing, so the file holds the integer 1000000000, which is
    // cut to the limit of 100000.
    std::string path = writeWithPlistlib(
        "{'emitterType': 1, 'maxParticles': 10**9, 'particleLifespan': -3.0, 'duration': -1}");
    AutoreleasePool pool;
    ParticleConfig c;
    ASSERT_TRUE(readParticleConfig(dictionaryWithContentsOfFile(path), c));
    EXPECT_EQ(c.mode, EmitterMode::Radius);
    EXPECT_EQ(c.maxParticles, 100000);
    // A negative life becomes 0, and the emission rate must then be 0 too instead of 10**5
    // particles divided by zero.
    EXPECT_EQ(c.life, 0);
    EXPECT_EQ(c.emissionRate(), 0);
    // A negative duration is kept as it is, unlike a negative life.
    EXPECT_EQ(c.duration, -1);

    // A missing dictionary, as a null pointer, and one without any keys are both turned down.
    EXPECT_FALSE(readParticleConfig(nullptr, c));
    EXPECT_FALSE(readParticleConfig(Dictionary::create(), c));
}

// Numbers outside the range of the field they go to are clamped into it (undefined behaviour
// before, which the sanitizer build reports).
TEST(ParticleConfigRead, OutOfRangeNumbersAreClampedIntoTheirFields) {
    // Covers each kind of number a file can hold: reals such as -1e20, the integer 7011111111,
    // which is above the int limit of 2147483647, and the text '1e300', which is clamped after it
    // has been read as a number.
    std::string path = writeWithPlistlib(
        "{'maxParticles': -1e20, 'emitterType': 1e20, 'blendFuncSource': 7011111111, "
        "'blendFuncDestination': -1e300, 'speed': 1e300, 'gravityx': -1e39, 'angle': '1e300'}");
    AutoreleasePool pool;
    ParticleConfig c;
    ASSERT_TRUE(readParticleConfig(dictionaryWithContentsOfFile(path), c));
    // The lower limit here is 0 and not the lowest int, since a particle count cannot be negative.
    EXPECT_EQ(c.maxParticles, 0);
    // 1e20 must not end up as type 1, which selects Radius in the test above.
    EXPECT_EQ(c.mode, EmitterMode::Gravity);
    EXPECT_EQ(c.blendSource, std::numeric_limits<int>::max());
    EXPECT_EQ(c.blendDestination, std::numeric_limits<int>::min());
    // 1e300 fits a double but not a float, whose largest value is about 3.4e38. The result must be
    // that largest value and not infinity.
    EXPECT_EQ(c.speed, std::numeric_limits<float>::max());
    // -1e39 lies only a little beyond the float range, and the sign has to survive the clamping.
    EXPECT_EQ(c.gravity.x, -std::numeric_limits<float>::max());
    EXPECT_EQ(c.angle, std::numeric_limits<float>::max());
}

} // namespace
